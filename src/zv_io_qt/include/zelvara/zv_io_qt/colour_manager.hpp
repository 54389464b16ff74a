#pragma once
// Applies the syntax colours to every open script editor and to the command window's lexer, and
// keeps the colours in force in the "baseColor" group of the user colour file.

#include <zelvara/zv_io_qt/preferences/colour_settings.hpp>

#include <QObject>

class MainWindows;
class MScriptEditor;
class ZxDefaultColorSetting;
class ZxSelfDefine;

class ColorMgr : public QObject {
    Q_OBJECT

public:
    explicit ColorMgr(MainWindows* mainWindow);

    void ColorInit();
    void ColorInitSlot();
    // A predefined scheme: applied, then stored as the colours in force and the page's start.
    void ResponseDefaultColorClicked(ColorType colorType);
    // Applied only; neither file changes.
    void ResponseRecoverDefaultColor(ColorType colorType);
    void ResponseSelfDefineColor();
    // The colours in force for one new editor; the command window is left alone.
    void RealTimeSetCurrentTabScriptColor(MScriptEditor* editor);
    ZxSelfDefine* GetZxSelfDefinePtr() const { return selfDefine; }
    void SetDefaultColor(ColorType) {}

    // The "baseColor" group; a missing verification key reads as the user default.
    static ColorType readColoursInForce();

private:
    void applyEverywhere(const ColorType& colours);

    MainWindows* mainWindow;
    ZxSelfDefine* selfDefine = nullptr;
    ZxDefaultColorSetting* defaultColorSetting = nullptr;
};

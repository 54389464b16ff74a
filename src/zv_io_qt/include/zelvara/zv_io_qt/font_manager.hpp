#pragma once
// Keeps the fonts of the desktop's panels in step with fontSetting.ini: all five panels at start
// and after a restore, one panel after the font page's Apply or OK or after a zoom was stored, and
// one zoom step of the focused editor for the font-size indicator's buttons.

#include <zelvara/zv_io_qt/desktop_records.hpp>

#include <QFont>
#include <QObject>
#include <QString>

class MainWindows;
class ZxFontSettingWidget;

class FontMgr : public QObject {
    Q_OBJECT

public:
    explicit FontMgr(MainWindows* mainWindow);

    ZxFontSettingWidget* fontPage() const { return fontSettingWidget; }

public slots:
    // Re-reads the user's file and applies the one panel named; CURRENT_BTN is the font page's.
    void RealTimeChangefont(PUSHBUTTONFLAG fontFlag);
    void SetScriptFont(QFont chineseFont, QFont englishFont);
    void InitSlots();
    void RecoverDefault();
    // All five panels from the INI file at the path, which need not be the user's.
    void SetWholeFont(QString setPath);
    void InitFont();
    void SetFlag(PUSHBUTTONFLAG flag);
    void RealTimeFontMinus();
    void RealTimeFontPlus();

private:
    void applyPanel(int panel, const QString& path);
    void zoomFocused(int step);

    MainWindows* mainWindow;
    ZxFontSettingWidget* fontSettingWidget = nullptr;
};

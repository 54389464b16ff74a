#pragma once
// The fonts of the desktop's panels in the user's fontSetting.ini: one group per panel, read and
// written afresh on every call, and the hub that announces every font written through it.

#include "zelvara/zv_io_qt/desktop_records.hpp"

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>

class ZxFontSettingInterface {
public:
    // Group + "/Font", "/FontType", "/FontSize" of the first set bit in the order 1, 2, 8, 32, 4, 16.
    static QStringList GetKeyStr(FontClass fontClass);
    // A size of 5 pixels or less, or no number, gives the whole default font.
    static QFont TransStringToFont(const QString& family, const QString& fontType, const QString& fontSize);
    // The same rule with the style words translated in another context.
    static QFont TransStringToFont(const QString& family, const QString& fontType, const QString& fontSize,
                                   const char* context);
    // Stores the style name and pixel size (never the family) after announcing them on the hub.
    static void WriteFontSettingConfig(const QFont& font, FontClass fontClass);
    static QFont ReadFontSettingConfig(FontClass fontClass);
    static QString FilePath();
};

class FontChangedSingleClass : public QObject {
    Q_OBJECT

public:
    static FontChangedSingleClass* instance();
    explicit FontChangedSingleClass(QObject* parent = nullptr) : QObject(parent) {}

signals:
    void SendFontChangedSignal(FontClass fontClass, QString fontFamily, QString fontType, QString fontSize);

private:
    static FontChangedSingleClass* m_instance;
};

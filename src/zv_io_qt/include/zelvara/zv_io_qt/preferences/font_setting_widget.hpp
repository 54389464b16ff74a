#pragma once
// The language and font page of the preferences: the interface language for the next start, and
// the fonts of the five desktop panels with a live preview in which Chinese characters take the
// Chinese family and every other character the English one.

#include <zelvara/ZxViewBase/highlighter.hpp>
#include <zelvara/zv_io_qt/font_setting.hpp>

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class EditorBase;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class ZxInputBox;
class ZxPushButtonContainer;

class PreviewEditHighLight : public Highlighter {
    Q_OBJECT

public:
    explicit PreviewEditHighLight(QObject* parent = nullptr) : Highlighter(parent) {}

protected:
    void highlightBlock(const QString& text) override;
};

class ZxFontSettingWidget : public QWidget {
    Q_OBJECT

public:
    explicit ZxFontSettingWidget(QWidget* parent = nullptr);

    // Shows the script editor panel freshly read from the file.
    void InitCurrentSetFontType();
    void SetPushButtonFlag(QPushButton* button);
    void SetPreViewFont();
    void SetIniConfigFileChangedCurrentComboboxText(const QString& family, const QString& type, const QString& size);
    // Writes the default fonts of all five panels; the boxes are not touched.
    void SetDefault();
    QFont TransStringToFont(const QString& family, const QString& fontType, const QString& fontSize) const;
    QStringList GetKeyStr() const;
    QFont GetScriptFont() const;
    void setLanguageSetting();
    void getLanguageSetting();
    void SetUI();
    void SetStyle();
    void Init();
    void SignalAndSlots();

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The panel the boxes show; the font manager sets it too.
    PUSHBUTTONFLAG currentPushButtonFlag = MAIN_MENU_BTN;

signals:
    void SendApplyClicked(PUSHBUTTONFLAG fontFlag = CURRENT_SET_BTN);
    void SendConfirmClicked(PUSHBUTTONFLAG fontFlag = CURRENT_SET_BTN);
    void SendCancelClicked();
    void SendRecoverDefault();
    void SendCloseCustomTabWidget();

public slots:
    void ResponsePushButtonClicked();
    void ResponseConfirmPushButtonClicked();
    void ResponseApplyPushButtonClicked();
    void ResponseCancelPushButtonClicked();
    void WriteIniFile();
    // Reloads the shown panel from the file.
    void ReadIniFile();
    void ResponseRecoverDefault();
    void ResponseFontChanged(const QString& text);
    void ResponseFontSizeChanged();
    void ResponseFontSizeChangedIndex(int index);
    void ResponseConfigFileFontChanged(FontClass fontClass, const QString& fontFamily, const QString& fontType,
                                       const QString& fontSize);

private:
    QPushButton* buttonOfPanel(int panel) const;

    QList<QPushButton*> m_panelButtons;  // in panel order: menu bar, script, command, workspace, file tree
    ZxInputBox* m_chineseFontBox = nullptr;
    QLabel* m_englishFontLabel = nullptr;
    ZxInputBox* m_englishFontBox = nullptr;
    ZxInputBox* m_fontTypeBox = nullptr;
    ZxInputBox* m_fontSizeBox = nullptr;
    ZxPushButtonContainer* m_recoverButton = nullptr;
    ZxPushButtonContainer* m_confirmButton = nullptr;
    ZxPushButtonContainer* m_applyButton = nullptr;
    ZxPushButtonContainer* m_cancelButton = nullptr;
    EditorBase* m_preview = nullptr;
    ZxInputBox* m_languageBox = nullptr;
    int m_languageIndex = 0;
    QStringList m_languageCodes;
};

// A text field over a list of the installed families, each drawn in its own family.
class ZvFontComboBox : public QWidget {
    Q_OBJECT

public:
    explicit ZvFontComboBox(QWidget* parent = nullptr);

    void SetUi();
    void Init();
    void SignalAndSlot();

signals:
    void currentTextChanged(const QString& text);

private slots:
    void CurrentItemClicked(QListWidgetItem* item);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLineEdit* m_currentItemLineEdit = nullptr;
    QListWidget* m_downListWidget = nullptr;
};

/*
 * Declares an editor that keeps one colour in step across several notations and ties it to a
 * selected syntax element or custom slot. Number members hold the colour's components, while a
 * hash remembers what each button was painted with. Settings go through full keys, and the
 * confirm, apply and cancel signals tell listeners only that something was pressed.
 */
#pragma once
// The preferences page on which the user gives each syntax element a colour of their own: hex,
// RGBA and HSV boxes, a palette of seventy colours and twenty custom slots stored at once.

#include "zelvara/zv_io_qt/preferences/colour_settings.hpp"

#include <QColor>
#include <QHash>
#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class ZxInputBox;
class ZxPushButtonContainer;

class ZxSelfDefine : public QWidget {
    Q_OBJECT

public:
    explicit ZxSelfDefine(QWidget* parent = nullptr);
    ~ZxSelfDefine() override;

    // InitColorTypeDefault followed by InitSelfDefineBtnColor.
    void InitColorConfig();
    void InitColorTypeDefault();
    void InitSelfDefineBtnColor();

    // Settings of selfDefineColorSetting.ini by full key (group, slash, key).
    void WriteDefaultColor();
    void WriteBaseColorIniFile();
    void WriteDefaultColorIni();
    void WriteSelfDefineColorIni(const QString& key, const QString& value);
    // A full key such as "baseColor/keywordcolor" names the keyword colour in force; note the
    // lower-case c in that key.
    QString ReadIniFile(const QString& key);

    // By the rules in colour_settings.hpp, #BA4219 at alpha 128 gives "#80BA4219" as HEX with the
    // flag set, and plain "#BA4219" at alpha 255.
    static QString makeColorString(const QColor& colour, const QString& format, bool withAlpha);
    static float GetFloatFromString(const QString& text);

signals:
    // Carries no colours, unlike its counterpart on the scheme page, so a receiver has to fetch
    // them itself.
    void SendConfirmBtnClicked();
    void SendApplyBtnClicked();
    void SendCancelBtnClicked();
    // Declared for the colour manager; the page never emits it.
    void SendRecoverDefault(ColorType colorType);
    void SendCloseCustomTabWidget();

public slots:
    void ResponseConfirmPushButtonClicked();
    void ResponseApplyPushButtonClicked();
    void ResponseCancelPushButtonClicked();
    void ResponseRecoverDefaultSetting();
    void ResponseAddColorBtnClicked();
    void ResponseDeleteSelfDefineColor();
    void RemoveIniField(const QString& field);

private:
    void SetUi();
    void retranslateUi();
    void SaveButtonList();
    void SetStyle();
    void InitSignalSlots();

    void SetHtmlText(QLabel* label, const QString& name, const QString& colour);
    void SetRuleOfEdit(QLineEdit* edit);
    bool IsTextChanged(QLineEdit* edit);
    void RealTimeChangeColorType(QPushButton* button);
    void SetColorTypeColor();
    void ChangeRGBAandHSL();
    void ChangeHexandHSL();
    void ChangeHexandRGBA();
    void ChangeHsvFlag();
    void SetBaseColorTypeBtnUnChecked();
    void SetSelfDefineBtnUnChecked();
    void ResponseColorTypeBtnClicke();
    bool IsSelfButtonColorExit(QPushButton* button);

    // A button's colour is the one last given to it as its background.
    void paint(QPushButton* button, const QString& colourText);
    void paint(QPushButton* button, const QColor& colour);
    QColor colourOf(QPushButton* button) const;
    int elementIndexOfKey(const QString& key) const;
    void selectElement(int index);
    void selectSlot(QPushButton* slot);
    QLineEdit* edit(ZxInputBox* box) const;

    QString currentColorKey;
    QString currentColorText;
    // Starts as null, so code that acts on the selected slot has to allow for there being none.
    QPushButton* selectedSlotButton = nullptr;
    bool keepCurrentColorText = false;
    bool hsvEdited = false;
    int redValue = 0, greenValue = 0, blueValue = 0;
    // A fraction from 0 to 1, whereas red, green and blue are whole numbers up to 255.
    float alphaValue = 1.0f;
    // Percentages do not survive a round trip through colourOfHsv and percentOf, since both
    // truncate: 50 percent becomes 127, which reads back as 49.
    int hueValue = 0, saturationValue = 0, valueValue = 0;

    QList<QPushButton*> elementButtons;
    QList<QPushButton*> swatchButtons;
    QList<QLabel*> elementLabels;
    QList<QPushButton*> slotButtons;
    QList<QPushButton*> paletteButtons;
    // Keyed by button address, so an entry means nothing once its button is gone. Keeping the
    // QColor here spares parsing it back out of a style sheet.
    QHash<const QPushButton*, QColor> colours;

    QPushButton* defaultColorBtn = nullptr;
    QPushButton* currentColorBtn = nullptr;
    ZxInputBox* hexBox = nullptr;
    ZxInputBox* redBox = nullptr;
    ZxInputBox* greenBox = nullptr;
    ZxInputBox* blueBox = nullptr;
    ZxInputBox* alphaBox = nullptr;
    ZxInputBox* hueBox = nullptr;
    ZxInputBox* saturationBox = nullptr;
    ZxInputBox* valueBox = nullptr;
    ZxPushButtonContainer* deleteButton = nullptr;
    ZxPushButtonContainer* addButton = nullptr;
    ZxPushButtonContainer* recoverButton = nullptr;
    ZxPushButtonContainer* confirmButton = nullptr;
    ZxPushButtonContainer* applyButton = nullptr;
    ZxPushButtonContainer* cancelButton = nullptr;
};

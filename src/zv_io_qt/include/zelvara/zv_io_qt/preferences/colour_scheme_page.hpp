/*
 * Declares a widget that ties a scheme number to a pair of cards, each with its own radio
 * container. The colours of a scheme come from the settings helpers as a ColorType record, and the
 * confirm and apply signals carry that record to whoever is connected.
 */
#pragma once
// The preferences page that chooses one of the two predefined syntax colour schemes: two cards,
// OK, Apply and Cancel. The page only stores the choice and announces the chosen colours.

#include "zelvara/zv_io_qt/preferences/colour_settings.hpp"

#include <QWidget>

class QLabel;
class QPushButton;
class ZxImageButtonContainer;
class ZxPushButtonContainer;

class ZxDefaultColorSetting : public QWidget {
    Q_OBJECT

public:
    explicit ZxDefaultColorSetting(QWidget* parent = nullptr);
    ~ZxDefaultColorSetting() override;

    void WriteDefaultColor();
    void InitConfig();
    void SetUi();
    void SetStyle();

signals:
    // The colours travel in the signal itself, so a receiver needs no settings read to learn them;
    // the cancel signal has none to pass on.
    void SendConfirmBtnClidcked(ColorType colorType);
    void SendApplyBtnClidcked(ColorType colorType);
    void SendCancelBtnClidcked();
    void SendCloseCustomTabWidget();

public slots:
    void ResponseUpBtnClicked();
    void ResponseDownBtnClicked();
    void ResponseConfirmPushButtonClicked();
    void ResponseApplyPushButtonClicked();
    void ResponseCancelPushButtonClicked();
    ColorType ReadDefaultColor();

private:
    // Hands back two widgets: the card as the return value and its radio container through the
    // last parameter.
    QPushButton* makeCard(const char* name, const char* radioName, const char* labelName, const char* title,
                          const char* swatchPrefix, const char* labelPrefix, const ColorType& scheme, bool middle,
                          ZxImageButtonContainer** radio);
    void selectCard(int scheme);

    // Numbered as groupOfScheme expects: 0 is classical, 1 the product default.
    int currentScheme = 0;
    QPushButton* upCard = nullptr;
    QPushButton* downCard = nullptr;
    ZxImageButtonContainer* upRadio = nullptr;
    ZxImageButtonContainer* downRadio = nullptr;
    ZxPushButtonContainer* confirmButton = nullptr;
    ZxPushButtonContainer* applyButton = nullptr;
    ZxPushButtonContainer* cancelButton = nullptr;
};

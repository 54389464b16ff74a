/*
 * Builds a settings page that offers two colour schemes as cards, each with a radio button and
 * eight swatches, and sends the chosen colours out through signals. The constructor creates the
 * widgets, loads the style sheet, restores the saved choice and then connects the buttons. Clicks
 * on a card or its radio button end in selectCard, which keeps currentScheme and the four
 * checkable buttons in step. Only the confirm and apply handlers store the choice, because
 * ReadDefaultColor writes the flag as well as reading the colours.
 */
#include "zelvara/zv_io_qt/preferences/colour_scheme_page.hpp"

#include <zelvara/ZxViewBase/spd_log.hpp>
#include <zelvara/ZxViewBase/zx_buttons.hpp>

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using zaio::colour::Element;

// Swatch n of a card shows this field; columns left to right hold swatches 1-2, 3-4, 5-6, 7-8.
QString ColorType::* const kSwatchFields[8] = {
    &ColorType::commonColor, &ColorType::numberColor,   &ColorType::varColor,     &ColorType::charColor,
    &ColorType::functionColor, &ColorType::stringColor, &ColorType::keywordColor, &ColorType::commentColor,
};

// Finds the label by comparing member pointers, so the order of the element table need not match
// the order of the swatches. The table's verificationColor has a null label, but it is not among
// kSwatchFields, so makeCard never asks for it here.
const char* labelOf(QString ColorType::*field) {
    for (const Element& e : zaio::colour::elements())
        if (e.field == field) return e.label;
    return "";
}

// The three-argument arg() replaces all markers in one pass, so a percent sign inside name or code
// is not expanded again, and %3 fills both spans. The text is inserted as HTML without escaping,
// so callers must pass plain labels and colour codes.
QString twoLineLabel(const QString& name, const QString& code, bool middle) {
    const QString extra = middle ? QStringLiteral("vertical-align: middle; ") : QString();
    return QStringLiteral("<html><span style='color: #676767;font-family:Source Han Sans CN Regular;font-size:12px;"
                          "font-weight:400;%3'>%1</span><br><span style='color: #9A9A9A;font-family:Source Han "
                          "Sans CN Regular;font-size:12px;font-weight:400;%3'>%2</span></html>")
        .arg(name, code, extra);
}

}  // namespace

// SetUi has to run first: InitConfig and the connections dereference the cards, radio containers
// and buttons it creates. InitConfig sets the checks before the slots are connected.
ZxDefaultColorSetting::ZxDefaultColorSetting(QWidget* parent) : QWidget(parent) {
    SetUi();
    SetStyle();
    InitConfig();
    connect(upCard, &QPushButton::clicked, this, &ZxDefaultColorSetting::ResponseUpBtnClicked);
    connect(downCard, &QPushButton::clicked, this, &ZxDefaultColorSetting::ResponseDownBtnClicked);
    connect(downRadio->button, &QPushButton::clicked, this, &ZxDefaultColorSetting::ResponseDownBtnClicked);
    connect(upRadio->button, &QPushButton::clicked, this, &ZxDefaultColorSetting::ResponseUpBtnClicked);
    connect(confirmButton->button, &QPushButton::clicked, this,
            &ZxDefaultColorSetting::ResponseConfirmPushButtonClicked);
    connect(applyButton->button, &QPushButton::clicked, this, &ZxDefaultColorSetting::ResponseApplyPushButtonClicked);
    connect(cancelButton->button, &QPushButton::clicked, this,
            &ZxDefaultColorSetting::ResponseCancelPushButtonClicked);
    // A click on a swatch selects its card.
    for (QPushButton* card : {upCard, downCard})
        for (QPushButton* swatch : card->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
            connect(swatch, &QPushButton::clicked, card, &QPushButton::click);
}

ZxDefaultColorSetting::~ZxDefaultColorSetting() = default;

// Builds one card from the given object names and scheme, and hands its radio container back
// through the radio parameter. The card starts as a child of the page, and SetUi moves it into the
// main area afterwards. The object names matter to whatever looks widgets up by name, such as
// style sheet selectors.
QPushButton* ZxDefaultColorSetting::makeCard(const char* name, const char* radioName, const char* labelName,
                                             const char* title, const char* swatchPrefix, const char* labelPrefix,
                                             const ColorType& scheme, bool middle, ZxImageButtonContainer** radio) {
    auto* card = new QPushButton(this);
    card->setObjectName(QLatin1String(name));
    card->setCheckable(true);
    card->setFixedSize(616, 122);

    auto* column = new QVBoxLayout(card);
    auto* header = new QHBoxLayout;
    header->setSpacing(4);
    *radio = new ZxImageButtonContainer(ZxImageButton::RadioButton, card);
    (*radio)->setObjectName(QLatin1String(radioName));
    (*radio)->button->setCheckable(true);
    auto* heading = new QLabel(tr(title), card);
    heading->setObjectName(QLatin1String(labelName));
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->addWidget(*radio);
    header->addWidget(heading);
    header->addStretch();
    column->addLayout(header);

    auto* grid = new QHBoxLayout;
    for (int pair = 0; pair < 4; ++pair) {
        auto* rows = new QVBoxLayout;
        for (int half = 0; half < 2; ++half) {
            // Numbers run down each column before moving right: pair 2 with half 1 gives n = 6,
            // the lower swatch of the third column, which shows stringColor from index 5.
            const int n = pair * 2 + half + 1;
            QString ColorType::*field = kSwatchFields[n - 1];
            auto* swatch = new QPushButton(card);
            swatch->setObjectName(QStringLiteral("%1%2_").arg(QLatin1String(swatchPrefix)).arg(n));
            swatch->setFixedSize(30, 30);
            swatch->setStyleSheet(QStringLiteral("background-color:") + scheme.*field);
            auto* label = new QLabel(card);
            label->setObjectName(QStringLiteral("%1%2_").arg(QLatin1String(labelPrefix)).arg(n));
            label->setEnabled(false);
            // This applies to the eighth label alone, and only on the card built with middle set,
            // which is the lower one.
            const bool centred = middle && n == 8;
            label->setText(twoLineLabel(tr(labelOf(field)), scheme.*field, centred));
            if (centred) label->setAlignment(Qt::AlignVCenter);
            auto* row = new QHBoxLayout;
            row->setSpacing(8);
            row->addWidget(swatch);
            row->addWidget(label);
            rows->addLayout(row);
        }
        grid->addLayout(rows);
    }
    column->addLayout(grid);
    return card;
}

// Creates the page from top to bottom: the prompt, the two cards with stretches between them, and
// the button row. The upCard, downCard, upRadio, downRadio and button members are valid only after
// this has run.
void ZxDefaultColorSetting::SetUi() {
    auto* page = new QVBoxLayout(this);
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("mainWidget_"));
    main->setMinimumSize(650, 521);
    auto* body = new QVBoxLayout(main);
    auto* prompt = new QLabel(tr("请选择您更喜欢的色彩方案"), main);
    prompt->setObjectName(QStringLiteral("firstLabel_"));
    prompt->setFixedHeight(16);
    prompt->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    upCard = makeCard("upDefaultStyle_", "classicalStyleRadioBtn_", "classicalStyleLabel_", "经典颜色方案", "upBtn",
                      "upLabel", zaio::colour::classicalScheme(), false, &upRadio);
    downCard = makeCard("downDefaultStyle_", "zvStyleRadioBtn_", "zvStyleLabel_", "Zelvara默认方案", "downBtn",
                        "downLabel", zaio::colour::productScheme(), true, &downRadio);
    upCard->setParent(main);
    downCard->setParent(main);
    body->addWidget(prompt);
    body->addStretch();
    body->addWidget(upCard);
    body->addStretch();
    body->addWidget(downCard);
    page->addWidget(main);

    confirmButton = new ZxPushButtonContainer(tr("确定"), PUSH_SIZE_80, PUSH_FILLED, this, true);
    applyButton = new ZxPushButtonContainer(tr("应用"), PUSH_SIZE_80, PUSH_BLUE_BORDER, this, true);
    cancelButton = new ZxPushButtonContainer(tr("取消"), PUSH_SIZE_80, PUSH_BLUE_BORDER, this, true);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // The wide left margin pushes the three buttons towards the right edge of the page.
    buttons->setContentsMargins(373, 0, 0, 0);
    buttons->addWidget(confirmButton);
    buttons->addWidget(applyButton);
    buttons->addWidget(cancelButton);
    page->addLayout(buttons);
}

// A style sheet that cannot be opened is logged and leaves the page without it. The swatches still
// show their colours, since makeCard gives each one its own background rule.
void ZxDefaultColorSetting::SetStyle() {
    QFile file(QStringLiteral(":/css/zx_default_color.css"));
    if (!file.open(QIODevice::ReadOnly)) {
        SLog::SpdLogLoad::Instance()->PrintLog(SLog::LogDebug, "zx_default_color_setting", "SetStyle", __LINE__,
                                               "zx_default_color.css read error");
        return;
    }
    setStyleSheet(QString::fromUtf8(file.readAll()));
}

// Restores the selection from the flag in the scheme file. A missing or non-numeric flag counts as
// scheme 0, so the upper card is checked. A number other than 0 or 1, such as 2, leaves both cards
// unchecked.
void ZxDefaultColorSetting::InitConfig() {
    const auto choice = zaio::colour::choiceOfFlag(
        zaio::colour::readValue(zaio::colour::schemeFilePath(), QLatin1String(zaio::colour::kFlagKey)));
    if (choice.checked) {
        selectCard(choice.scheme);
        return;
    }
    // With nothing checked, confirm or apply would still use scheme 0.
    currentScheme = 0;
    upCard->setChecked(false);
    downCard->setChecked(false);
    upRadio->button->setChecked(false);
    downRadio->button->setChecked(false);
}

// A click has already toggled the checkable button it hit, so all four states are set outright;
// clicking the selected card again therefore leaves it selected. setChecked does not emit clicked,
// so the slots are not entered again.
void ZxDefaultColorSetting::selectCard(int scheme) {
    currentScheme = scheme;
    upCard->setChecked(scheme == 0);
    downCard->setChecked(scheme == 1);
    downRadio->button->setChecked(scheme == 1);
    upRadio->button->setChecked(scheme == 0);
}

void ZxDefaultColorSetting::ResponseUpBtnClicked() { selectCard(0); }
void ZxDefaultColorSetting::ResponseDownBtnClicked() { selectCard(1); }

// Rewrites both schemes and resets the stored flag to 0, while the selection shown on this page
// stays as it is.
void ZxDefaultColorSetting::WriteDefaultColor() { zaio::colour::writeSchemeFile(); }

// Also stores currentScheme as the flag in the scheme file, so calling this commits the choice.
ColorType ZxDefaultColorSetting::ReadDefaultColor() { return zaio::colour::readScheme(currentScheme); }

// The colours go out before the request to close, so directly connected receivers have them while
// the page is still open.
void ZxDefaultColorSetting::ResponseConfirmPushButtonClicked() {
    emit SendConfirmBtnClidcked(ReadDefaultColor());
    emit SendCloseCustomTabWidget();
}

void ZxDefaultColorSetting::ResponseApplyPushButtonClicked() { emit SendApplyBtnClidcked(ReadDefaultColor()); }

// Sends no colours and does not touch the scheme file, so a card picked without apply is not
// stored.
void ZxDefaultColorSetting::ResponseCancelPushButtonClicked() {
    emit SendCancelBtnClidcked();
    emit SendCloseCustomTabWidget();
}

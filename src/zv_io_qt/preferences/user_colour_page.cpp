/*
 * Builds a settings page where the user recolours eight text elements, and keeps the choices in a
 * user file. Most edits meet in the hex box: when its text changes, a handler repaints the current
 * colour and the selected element's swatch, then refills the number boxes. The colour of each
 * painted button is held in the colours map, not read back from its style sheet. Element colours
 * reach the file on OK or Apply, while custom slots are written as soon as they are added or
 * deleted. The owner calls InitColorConfig to load the saved colours into the page.
 */
#include "zelvara/zv_io_qt/preferences/user_colour_page.hpp"

#include <zelvara/ZxViewBase/input_box.hpp>
#include <zelvara/ZxViewBase/spd_log.hpp>
#include <zelvara/ZxViewBase/zx_buttons.hpp>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace colour = zaio::colour;

namespace {

// The eight elements in page order: columns of two, left to right.
struct PageElement {
    // The first three fields are object names: SetUi assigns them and SaveButtonList and
    // retranslateUi find the widgets by them, so a name is changed here and nowhere else.
    const char* button;
    const char* swatch;
    const char* label;
    // Names the element's entry in the settings groups. It must also be known to
    // colour::elementOfKey, because the callers dereference that result directly. The match is
    // case-sensitive.
    const char* key;
};
// The index in this table is the element's identity across the page: elementButtons, swatchButtons
// and elementLabels are filled in the same order and indexed alike.
const PageElement kElements[8] = {
    {"commonBtn_", "commonSmallBtn", "label", "commonColor"},
    {"numBtn_", "numSmallBtn_", "numLabel_", "numberColor"},
    {"varBtn_", "varSmallBtn_", "varLabel_", "varColor"},
    {"charBtn_", "charSmallBtn_", "charLabel_", "charColor"},
    {"functionBtn_", "functionSmallBtn_", "functionLabel_", "functionColor"},
    {"stringBtn_", "stringSmallBtn_", "stringLabel_", "stringColor"},
    {"keyBtn_", "keySmallBtn_", "keyLabel_", "keywordcolor"},
    {"commentBtn_", "commentSmallBtn_", "commentLabel_", "commentColor"},
};

// The palette by button number ("pushButton_1" first); the screen shows 41-50 above 31-40.
const char* const kPalette[70] = {
    "#E5EAF1", "#CFDAE8", "#B7C7DD", "#A1B6D3", "#8AA5C9", "#7393BE", "#5C82B4", "#436DA7", "#2F5FA0", "#184D95",
    "#E6F3F7", "#D1EAF2", "#BBE1EC", "#A6D7E7", "#90CEE2", "#7AC5DC", "#65BCD7", "#4EB2D1", "#3AAACD", "#24A0C7",
    "#F1E3FC", "#E6CAFD", "#DAB1FD", "#CF97FD", "#C47EFD", "#B965FE", "#AD4CFE", "#A132FE", "#9719FF", "#8B00FF",
    "#F9ECF0", "#F4D9E2", "#EEC5D3", "#E9B3C5", "#E4A0B6", "#DE8CA8", "#D97A9A", "#D3668B", "#CD537C", "#C8416E",
    "#E6F3E8", "#CCE6D0", "#B2D9B8", "#99CDA1", "#80C089", "#66B372", "#4CA659", "#339942", "#1A8D2B", "#008013",
    "#F8F3EE", "#F1E7DD", "#E9DBCC", "#E2CFBA", "#DAC3A9", "#D4B899", "#CCAB87", "#C59F75", "#BE9465", "#B78854",
    "#FFFFFF", "#E3E3E3", "#CACACA", "#B1B1B1", "#979797", "#7E7E7E", "#656565", "#4B4B4B", "#323232", "#191919",
};
// First button number of each grid row. Row 3, column 2 gives 41 + 2, so pushButton_43, which is
// painted with kPalette[42], "#B2D9B8".
const int kPaletteRows[7] = {1, 11, 21, 41, 31, 51, 61};

// White also marks a custom slot as free: ResponseAddColorBtnClicked looks for the first slot of
// this colour.
const QColor kWhite(255, 255, 255);

// Looks the text up in the "MainWindow" translation context, not in this class's own as tr()
// would, so translations of these captions have to be stored there.
QString small(const char* text) { return QCoreApplication::translate("MainWindow", text); }

}  // namespace

// The order matters: SaveButtonList finds the widgets SetUi named, and InitSignalSlots indexes the
// lists SaveButtonList filled and ends with a click that already needs the connections.
ZxSelfDefine::ZxSelfDefine(QWidget* parent) : QWidget(parent) {
    SetUi();
    SaveButtonList();
    SetStyle();
    InitSignalSlots();
}

ZxSelfDefine::~ZxSelfDefine() = default;

// The page passes "HEX" without alpha for the hex box and the slots, and "HEX" with alpha for
// element colours that are saved or reselected.
QString ZxSelfDefine::makeColorString(const QColor& c, const QString& format, bool withAlpha) {
    return colour::makeColorString(c, format, withAlpha);
}

float ZxSelfDefine::GetFloatFromString(const QString& text) { return colour::GetFloatFromString(text); }

// --- building -------------------------------------------------------------------------------

void ZxSelfDefine::SetUi() {
    // Creates the widgets and gives the ones needed later an object name. The slot names double as
    // settings keys, so renaming selfDefineBtn_N would detach colours users have already saved.
    auto* page = new QVBoxLayout(this);
    const bool chinese = QLocale::system().name() == QLatin1String("zh_CN");

    auto* elementGrid = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        const PageElement& e = kElements[i];
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(e.button));
        const int column = i / 2;
        // The two middle columns, elements 2 to 5, are wider outside the zh_CN locale.
        button->setFixedSize(!chinese && (column == 1 || column == 2) ? 168 : 140, 38);
        // The layout sits on the button itself, so swatch and label are drawn inside it as its
        // children.
        auto* row = new QHBoxLayout(button);
        row->setContentsMargins(4, 0, 0, 0);
        auto* swatch = new QPushButton(button);
        swatch->setObjectName(QLatin1String(e.swatch));
        swatch->setFixedSize(30, 30);
        auto* label = new QLabel(button);
        label->setObjectName(QLatin1String(e.label));
        label->setEnabled(false);
        row->addWidget(swatch);
        row->addWidget(label);
        row->addStretch();
        // Fills column by column: i = 5 lands in row 1, column 2.
        elementGrid->addWidget(button, i % 2, column);
    }
    page->addLayout(elementGrid);

    auto* area = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* baseLabel = new QLabel(this);
    baseLabel->setObjectName(QStringLiteral("baseColorLabel_"));
    left->addWidget(baseLabel);
    auto* palette = new QGridLayout;
    palette->setSpacing(4);
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 10; ++col) {
            auto* button = new QPushButton(this);
            button->setObjectName(QStringLiteral("pushButton_%1").arg(kPaletteRows[row] + col));
            button->setFixedSize(16, 16);
            palette->addWidget(button, row, col);
        }
    left->addLayout(palette);
    auto* slotLabel = new QLabel(this);
    slotLabel->setObjectName(QStringLiteral("selfDefineLabel_"));
    left->addWidget(slotLabel);
    auto* slotGrid = new QGridLayout;
    slotGrid->setSpacing(4);
    for (int i = 0; i < colour::kSlotCount; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("selfDefineBtn_%1").arg(i + 1));
        button->setFixedSize(16, 16);
        slotGrid->addWidget(button, i / 10, i % 10);
    }
    left->addLayout(slotGrid);
    area->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* previewLabel = new QLabel(this);
    previewLabel->setObjectName(QStringLiteral("colorShowLabel_"));
    right->addWidget(previewLabel);
    auto* swatches = new QHBoxLayout;
    defaultColorBtn = new QPushButton(this);
    defaultColorBtn->setObjectName(QStringLiteral("defaultColorBtn_"));
    defaultColorBtn->setFixedSize(40, 64);
    currentColorBtn = new QPushButton(this);
    currentColorBtn->setObjectName(QStringLiteral("currentColorBtn_"));
    currentColorBtn->setFixedSize(40, 64);
    swatches->addWidget(defaultColorBtn);
    swatches->addWidget(currentColorBtn);
    swatches->addStretch();
    right->addLayout(swatches);
    auto* caption = new QLabel(this);
    caption->setObjectName(QStringLiteral("defaultLabel_"));
    right->addWidget(caption);

    hexBox = new ZxInputBox(this, ZxInputBox::PlainInput, 28, 84);
    hexBox->setObjectName(QStringLiteral("lineEdit_Hex"));
    right->addWidget(hexBox);
    auto* numbers = new QGridLayout;
    // Takes the member pointer by reference and sets it to the new box. Each logical column spans
    // two grid columns, label then box, so H at column 1 uses grid columns 2 and 3.
    const auto numberBox = [this, numbers](ZxInputBox*& box, const char* letter, int row, int column) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("label_%1").arg(QLatin1String(letter)));
        box = new ZxInputBox(this, ZxInputBox::PlainInput, 28, 54);
        numbers->addWidget(label, row, column * 2);
        numbers->addWidget(box, row, column * 2 + 1);
    };
    numberBox(redBox, "R", 0, 0);
    numberBox(hueBox, "H", 0, 1);
    numberBox(greenBox, "G", 1, 0);
    numberBox(saturationBox, "S", 1, 1);
    numberBox(blueBox, "B", 2, 0);
    numberBox(valueBox, "V", 2, 1);
    numberBox(alphaBox, "A", 3, 0);
    right->addLayout(numbers);
    for (ZxInputBox* box : {hexBox, redBox, greenBox, blueBox, alphaBox, hueBox, saturationBox, valueBox})
        box->GetLineEditWdiget()->SetContextMenuOptions(false, false, false, false, false, false, false);

    deleteButton = new ZxPushButtonContainer(tr("删除颜色"), PUSH_SIZE_88, PUSH_BLUE_BORDER, this, true);
    addButton = new ZxPushButtonContainer(tr("添加到颜色"), PUSH_SIZE_88, PUSH_BLUE_BORDER, this, true);
    recoverButton = new ZxPushButtonContainer(tr("恢复默认"), PUSH_SIZE_88, PUSH_BLUE_BORDER, this, true);
    right->addWidget(deleteButton);
    right->addWidget(addButton);
    right->addWidget(recoverButton);
    area->addLayout(right);
    page->addLayout(area);

    confirmButton = new ZxPushButtonContainer(tr("确定"), PUSH_SIZE_80, PUSH_FILLED, this, true);
    applyButton = new ZxPushButtonContainer(tr("应用"), PUSH_SIZE_80, PUSH_BLUE_BORDER, this, true);
    cancelButton = new ZxPushButtonContainer(tr("取消"), PUSH_SIZE_80, PUSH_BLUE_BORDER, this, true);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    buttons->addWidget(confirmButton);
    buttons->addWidget(applyButton);
    buttons->addWidget(cancelButton);
    page->addLayout(buttons);

    // Comes last because the labels are looked up by name and must exist by then.
    retranslateUi();
}

void ZxSelfDefine::retranslateUi() {
    const struct {
        const char* name;
        const char* text;
    } labels[] = {{"baseColorLabel_", "基础颜色"}, {"selfDefineLabel_", "自定义颜色"}, {"colorShowLabel_", "颜色预览"},
                  {"defaultLabel_", "默认           当前"}, {"label_R", "R"}, {"label_G", "G"},
                  {"label_B", "B"}, {"label_A", "A"}, {"label_H", "H"}, {"label_S", "S"}, {"label_V", "V"}};
    for (const auto& l : labels)
        if (auto* label = findChild<QLabel*>(QLatin1String(l.name))) label->setText(small(l.text));
    // The element labels start with the classical scheme's values; InitColorTypeDefault replaces
    // them with the saved ones.
    const ColorType classical = colour::classicalScheme();
    for (const PageElement& e : kElements) {
        const colour::Element* element = colour::elementOfKey(QLatin1String(e.key));
        SetHtmlText(findChild<QLabel*>(QLatin1String(e.label)), tr(element->label), classical.*element->field);
    }
}

void ZxSelfDefine::SaveButtonList() {
    // Appending in table order keeps the three lists parallel to kElements.
    for (const PageElement& e : kElements) {
        elementButtons.append(findChild<QPushButton*>(QLatin1String(e.button)));
        swatchButtons.append(findChild<QPushButton*>(QLatin1String(e.swatch)));
        elementLabels.append(findChild<QLabel*>(QLatin1String(e.label)));
    }
    // Names count from 1 and list positions from 0, so slotButtons[0] is selfDefineBtn_1.
    for (int i = 1; i <= colour::kSlotCount; ++i)
        slotButtons.append(findChild<QPushButton*>(QStringLiteral("selfDefineBtn_%1").arg(i)));
    for (int i = 1; i <= 70; ++i) {
        QPushButton* button = findChild<QPushButton*>(QStringLiteral("pushButton_%1").arg(i));
        paletteButtons.append(button);
        // Painting also records the colour, which the palette click handler later fetches through
        // colourOf.
        paint(button, QString::fromLatin1(kPalette[i - 1]));
    }
    // Slots start as free without a style of their own; InitSelfDefineBtnColor fills in the saved
    // ones.
    for (QPushButton* slot : slotButtons) colours.insert(slot, kWhite);
}

void ZxSelfDefine::SetStyle() {
    QFile file(QStringLiteral(":/css/zx_self_define_color.css"));
    // If the resource can't be opened, the page logs it and carries on without this style sheet.
    if (!file.open(QIODevice::ReadOnly)) {
        SLog::SpdLogLoad::Instance()->PrintLog(SLog::LogDebug, "zx_self_define", "SetStyle", __LINE__,
                                               "zx_self_define.css read error");
        return;
    }
    setStyleSheet(QString::fromUtf8(file.readAll()));
}

void ZxSelfDefine::InitSignalSlots() {
    selectedSlotButton = nullptr;
    deleteButton->button->setEnabled(false);
    for (int i = 0; i < 8; ++i) {
        QPushButton* button = elementButtons[i];
        // A click on a checkable button toggles it, so selectElement unchecks all eight and checks
        // the chosen one again. Clicking the selected element therefore leaves it selected.
        button->setCheckable(true);
        connect(button, &QPushButton::clicked, this, [this, i] { selectElement(i); });
        // The swatch is a button lying on top of the element button and takes its own clicks, so
        // they are passed on.
        connect(swatchButtons[i], &QPushButton::clicked, button, &QPushButton::click);
    }
    for (QPushButton* button : paletteButtons)
        connect(button, &QPushButton::clicked, this, [this, button] {
            // Cleared before the hex text changes, so that the handler refills the H, S and V
            // boxes too. The text carries no alpha, so the value in the alpha box stays in force.
            hsvEdited = false;
            hexBox->SetCurrentText(makeColorString(colourOf(button), QStringLiteral("HEX"), false));
        });
    for (QPushButton* slot : slotButtons) {
        slot->setCheckable(true);
        connect(slot, &QPushButton::clicked, this, [this, slot] { selectSlot(slot); });
    }
    QLineEdit* hex = edit(hexBox);
    connect(hex, &QLineEdit::textChanged, this, &ZxSelfDefine::ChangeRGBAandHSL);
    // textEdited is emitted for typing but not for setText, so text set by the page doesn't clear
    // hsvEdited through this connection.
    connect(hex, &QLineEdit::textEdited, this, &ZxSelfDefine::ChangeHsvFlag);
    for (ZxInputBox* box : {redBox, greenBox, blueBox, alphaBox})
        connect(edit(box), &QLineEdit::editingFinished, this, &ZxSelfDefine::ChangeHexandHSL);
    // editingFinished isn't emitted by setText, so the handlers can refill each other's boxes
    // without starting a loop.
    for (ZxInputBox* box : {hueBox, saturationBox, valueBox})
        connect(edit(box), &QLineEdit::editingFinished, this, &ZxSelfDefine::ChangeHexandRGBA);
    connect(deleteButton->button, &QPushButton::clicked, this, &ZxSelfDefine::ResponseDeleteSelfDefineColor);
    connect(addButton->button, &QPushButton::clicked, this, &ZxSelfDefine::ResponseAddColorBtnClicked);
    connect(recoverButton->button, &QPushButton::clicked, this, &ZxSelfDefine::ResponseRecoverDefaultSetting);
    connect(confirmButton->button, &QPushButton::clicked, this, &ZxSelfDefine::ResponseConfirmPushButtonClicked);
    connect(applyButton->button, &QPushButton::clicked, this, &ZxSelfDefine::ResponseApplyPushButtonClicked);
    connect(cancelButton->button, &QPushButton::clicked, this, &ZxSelfDefine::ResponseCancelPushButtonClicked);
    // Selects the first element, which sets currentColorKey and fills the boxes before the user
    // touches anything.
    elementButtons[0]->click();
    defaultColorBtn->setEnabled(false);
}

// --- colours of buttons -----------------------------------------------------------------------

void ZxSelfDefine::paint(QPushButton* button, const QString& colourText) {
    // The style takes the text as given, while the map keeps the colour after eightBit. Text that
    // QColor can't parse yields an invalid colour.
    button->setStyleSheet(QStringLiteral("background-color:") + colourText);
    colours.insert(button, colour::eightBit(QColor::fromString(colourText)));
}

void ZxSelfDefine::paint(QPushButton* button, const QColor& c) {
    // Style and map both use the converted colour, so what is shown and what colourOf returns
    // agree.
    const QColor kept = colour::eightBit(c);
    button->setStyleSheet(QStringLiteral("background-color:") + makeColorString(kept, QStringLiteral("RGBA"), false));
    colours.insert(button, kept);
}

// A button without an entry gives a default QColor, which is invalid; WriteBaseColorIniFile relies
// on this to recognise an element without a colour.
QColor ZxSelfDefine::colourOf(QPushButton* button) const { return colours.value(button); }

QLineEdit* ZxSelfDefine::edit(ZxInputBox* box) const { return box->GetBaseLineEdit(); }

int ZxSelfDefine::elementIndexOfKey(const QString& key) const {
    for (int i = 0; i < 8; ++i)
        if (key == QLatin1String(kElements[i].key)) return i;
    return -1;
}

void ZxSelfDefine::SetHtmlText(QLabel* label, const QString& name, const QString& colourText) {
    // Both values go into a single arg() call, which replaces %1 and %2 in one pass, so a percent
    // sign in the name can't be taken for a placeholder.
    label->setText(tr("<html><span style='color: #676767;font-family:Source Han Sans CN Regular;font-size:12px;"
                      "font-weight:400;line-height: 1.2;'>%1</span><br><span style='color: #9A9A9A;font-family:"
                      "Source Han Sans CN Regular;font-size:12px;font-weight:400;line-height: 1.2;'>%2</span></html>")
                       .arg(name, colour::withoutAlpha(colourText)));
}

// --- the number boxes -------------------------------------------------------------------------

void ZxSelfDefine::SetRuleOfEdit(QLineEdit* line) {
    // Finds which box owns the line edit, lets checkBox judge its text, puts the corrected text
    // back if it was refused, and stores the value in the matching member. A line edit outside the
    // table changes nothing.
    const struct {
        ZxInputBox* box;
        colour::Box kind;
    } boxes[] = {{hueBox, colour::Box::Hue},          {redBox, colour::Box::Red},
                 {greenBox, colour::Box::Green},      {blueBox, colour::Box::Blue},
                 {saturationBox, colour::Box::Saturation}, {valueBox, colour::Box::Value},
                 {alphaBox, colour::Box::Alpha}};
    for (const auto& b : boxes) {
        if (edit(b.box) != line) continue;
        const colour::BoxRule rule = colour::checkBox(b.kind, line->text());
        if (!rule.accepted) line->setText(rule.text);
        const int whole = int(rule.value);
        switch (b.kind) {
        case colour::Box::Hue: hueValue = whole; break;
        case colour::Box::Red: redValue = whole; break;
        case colour::Box::Green: greenValue = whole; break;
        case colour::Box::Blue: blueValue = whole; break;
        case colour::Box::Saturation: saturationValue = whole; break;
        case colour::Box::Value: valueValue = whole; break;
        // Alpha is kept as a fraction; the other six members are whole numbers.
        case colour::Box::Alpha: alphaValue = float(rule.value); break;
        }
        return;
    }
}

bool ZxSelfDefine::IsTextChanged(QLineEdit* line) {
    // Compares the text with the last stored value, because editingFinished also fires when focus
    // leaves an untouched box. With redValue at 200, "200" counts as unchanged and "0200" as
    // changed. A null line, as when the sender is no QLineEdit, counts as unchanged.
    if (!line) return false;
    const QString text = line->text();
    if (line == edit(alphaBox)) return text != QString::number(alphaValue, 'g', 6);
    const struct {
        ZxInputBox* box;
        int value;
    } boxes[] = {{redBox, redValue},   {greenBox, greenValue},           {blueBox, blueValue},
                 {hueBox, hueValue},   {saturationBox, saturationValue}, {valueBox, valueValue}};
    for (const auto& b : boxes)
        if (edit(b.box) == line) return text != QString::number(b.value);
    return true;
}

void ZxSelfDefine::ChangeHsvFlag() { hsvEdited = false; }

// The hex text changed, typed or set: repaint the current colour and refill the number boxes.
void ZxSelfDefine::ChangeRGBAandHSL() {
    // Alpha comes from the alpha box, not from the hex text, so callers that change both must set
    // the alpha box first.
    QColor c = colour::colourOfText(hexBox->GetBoxText());
    c.setAlphaF(colour::alphaOfText(alphaBox->GetBoxText()));
    paint(currentColorBtn, c);
    // The selected element's swatch follows each edit at once; the file is not touched here.
    if (!currentColorKey.isEmpty()) SetColorTypeColor();

    // Read back from the map so that the boxes show the colour as it was stored, after eightBit.
    const QColor shown = colourOf(currentColorBtn);
    hueValue = shown.hsvHue();
    saturationValue = shown.hsvSaturation();
    valueValue = shown.value();
    redValue = shown.red();
    greenValue = shown.green();
    blueValue = shown.blue();
    alphaValue = float(shown.alpha()) / 255.0f;
    // Qt reports hue -1 for greys, black and white; the box shows 0 instead.
    if (hueValue < 1) hueValue = 0;

    redBox->SetCurrentText(QString::number(redValue));
    greenBox->SetCurrentText(QString::number(greenValue));
    blueBox->SetCurrentText(QString::number(blueValue));
    alphaBox->SetCurrentText(colour::alphaText(alphaValue));
    // While the user edits H, S or V, those boxes keep what was typed. With V at 0 the colour is
    // black whatever H and S are, so refilling from it would reset a typed hue of 200 to 0.
    if (hsvEdited) return;
    // Qt gives saturation and value as 0 to 255, while the boxes work in percent.
    saturationValue = colour::percentOf(saturationValue);
    valueValue = colour::percentOf(valueValue);
    hueBox->SetCurrentText(QString::number(hueValue));
    saturationBox->SetCurrentText(QString::number(saturationValue));
    valueBox->SetCurrentText(QString::number(valueValue));
}

void ZxSelfDefine::ChangeHexandHSL() {
    // Shared by the R, G, B and alpha boxes; sender() tells which one finished, so this only works
    // as a slot.
    if (!IsTextChanged(qobject_cast<QLineEdit*>(sender()))) return;
    hsvEdited = false;
    for (ZxInputBox* box : {redBox, greenBox, blueBox, alphaBox}) SetRuleOfEdit(edit(box));
    QColor c(redValue, greenValue, blueValue);
    c.setAlphaF(alphaValue);
    // Painted here as well as in the hex handler, because a change of alpha alone leaves the hex
    // text the same and textChanged is then not emitted.
    paint(currentColorBtn, c);
    // The hex box still holds the old text at this point. After an R, G or B edit the next line
    // changes it, and its handler repaints the swatch with the new colour.
    if (!currentColorKey.isEmpty()) SetColorTypeColor();
    hexBox->SetCurrentText(makeColorString(colourOf(currentColorBtn), QStringLiteral("HEX"), false));
    if (hueValue < 1) hueValue = 0;
    hueBox->SetCurrentText(QString::number(hueValue));
    saturationBox->SetCurrentText(QString::number(saturationValue));
    valueBox->SetCurrentText(QString::number(valueValue));
}

void ZxSelfDefine::ChangeHexandRGBA() {
    if (!IsTextChanged(qobject_cast<QLineEdit*>(sender()))) return;
    // Must be set before the hex text changes below, or ChangeRGBAandHSL would overwrite the H, S
    // and V boxes with values recomputed from the rounded colour.
    hsvEdited = true;
    // All three are checked first, since the colour is then built from the box texts, which may
    // have just been corrected.
    for (ZxInputBox* box : {hueBox, saturationBox, valueBox}) SetRuleOfEdit(edit(box));
    QColor c = colour::colourOfHsv(hueBox->GetBoxText().toInt(), saturationBox->GetBoxText().toInt(),
                                   valueBox->GetBoxText().toInt());
    c.setAlphaF(colour::alphaOfText(alphaBox->GetBoxText()));
    paint(currentColorBtn, c);
    if (!currentColorKey.isEmpty()) SetColorTypeColor();
    hexBox->SetCurrentText(makeColorString(colourOf(currentColorBtn), QStringLiteral("HEX"), false));
}

void ZxSelfDefine::SetColorTypeColor() {
    // Works from the texts of the hex and alpha boxes, not from currentColorBtn, so it shows
    // whatever those boxes hold when it is called.
    const int index = elementIndexOfKey(currentColorKey);
    if (index < 0) return;
    const QString hex = hexBox->GetBoxText();
    QColor c = colour::colourOfText(hex);
    c.setAlphaF(colour::alphaOfText(alphaBox->GetBoxText()));
    paint(swatchButtons[index], c);
    const colour::Element* element = colour::elementOfKey(currentColorKey);
    SetHtmlText(elementLabels[index], tr(element->label), hex);
}

// --- selections -------------------------------------------------------------------------------

void ZxSelfDefine::RealTimeChangeColorType(QPushButton* button) {
    // Sets which element later edits apply to, and its starting colour text. A button that is not
    // an element clears both, and the handlers then leave the swatches alone.
    const int index = elementButtons.indexOf(button);
    if (index < 0) {
        currentColorKey.clear();
        currentColorText.clear();
        return;
    }
    currentColorKey = QLatin1String(kElements[index].key);
    // One-shot flag from InitColorTypeDefault: currentColorText already holds the text read from
    // the file and must not be rebuilt from the swatch.
    if (index == 0 && keepCurrentColorText) {
        keepCurrentColorText = false;
        return;
    }
    currentColorText = makeColorString(colourOf(swatchButtons[index]), QStringLiteral("HEX"), true);
}

void ZxSelfDefine::ResponseColorTypeBtnClicke() {
    // The default swatch shows the element's colour in the saved group of the user file, that is,
    // the last one confirmed or applied. currentColorKey and currentColorText must already belong
    // to the new element.
    paint(defaultColorBtn, ReadIniFile(QLatin1String(colour::kSavedGroup) + QLatin1Char('/') + currentColorKey));
    paint(currentColorBtn, currentColorText);
}

void ZxSelfDefine::SetBaseColorTypeBtnUnChecked() {
    for (QPushButton* button : elementButtons) button->setChecked(false);
}

void ZxSelfDefine::SetSelfDefineBtnUnChecked() {
    for (QPushButton* slot : slotButtons) slot->setChecked(false);
}

void ZxSelfDefine::selectElement(int index) {
    QPushButton* button = elementButtons[index];
    // Has to run before the hex box changes: the hex handler paints the swatch of currentColorKey,
    // which would otherwise still be the previous element's.
    RealTimeChangeColorType(button);
    ResponseColorTypeBtnClicke();
    SetBaseColorTypeBtnUnChecked();
    button->setChecked(true);
    hsvEdited = false;
    QString text = currentColorText;
    // Nine characters means "#AARRGGBB". For "#80FF0000" the digits "80" go to the alpha box and
    // the text without alpha to the hex box; a text of another length gets alpha 1. Alpha goes
    // first because the hex handler reads it.
    if (text.size() == 9) {
        alphaBox->SetCurrentText(colour::alphaText(GetFloatFromString(text.mid(1, 2))));
        text = colour::withoutAlpha(text);
    } else {
        alphaBox->SetCurrentText(QStringLiteral("1"));
    }
    hexBox->SetCurrentText(text);
    // The handler runs once more so that an unchanged text still repaints.
    emit edit(hexBox)->textChanged(text);
}

bool ZxSelfDefine::IsSelfButtonColorExit(QPushButton* button) {
    // Asks the file, not the colour, so a slot in which white was saved still counts as filled.
    return !ReadIniFile(QLatin1String(colour::kSlotGroup) + QLatin1Char('/') + button->objectName()).isEmpty();
}

void ZxSelfDefine::selectSlot(QPushButton* slot) {
    // A filled slot hands its colour to the hex box, and so to the selected element. An empty one
    // only becomes the target of the next add.
    selectedSlotButton = slot;
    SetSelfDefineBtnUnChecked();
    slot->setChecked(true);
    if (IsSelfButtonColorExit(slot)) {
        hsvEdited = false;
        hexBox->SetCurrentText(makeColorString(colourOf(slot), QStringLiteral("HEX"), false));
        deleteButton->button->setEnabled(true);
    } else {
        deleteButton->button->setEnabled(false);
    }
}

void ZxSelfDefine::ResponseAddColorBtnClicked() {
    const QString text = makeColorString(colourOf(currentColorBtn), QStringLiteral("HEX"), false);
    QPushButton* slot = selectedSlotButton;
    // The selection is used up by one add, so a second add without a new click goes to the first
    // white slot.
    selectedSlotButton = nullptr;
    // Without a selected slot the first white one is taken, including one where white itself was
    // saved. If none is white, nothing is stored.
    if (!slot) {
        for (QPushButton* candidate : slotButtons)
            if (makeColorString(colourOf(candidate), QStringLiteral("HEX"), false) == QLatin1String("#FFFFFF")) {
                slot = candidate;
                break;
            }
        if (!slot) return;
    }
    paint(slot, text);
    // Written straight to the user file, so Cancel does not undo it.
    WriteSelfDefineColorIni(QLatin1String(colour::kSlotGroup) + QLatin1Char('/') + slot->objectName(), text);
}

void ZxSelfDefine::ResponseDeleteSelfDefineColor() {
    if (!selectedSlotButton) return;
    // White makes the slot free for the next add. The pointer is cleared last because its object
    // name is the key of the entry to remove.
    paint(selectedSlotButton, QStringLiteral("#FFFFFF"));
    RemoveIniField(QLatin1String(colour::kSlotGroup) + QLatin1Char('/') + selectedSlotButton->objectName());
    deleteButton->button->setEnabled(false);
    selectedSlotButton = nullptr;
}

void ZxSelfDefine::ResponseRecoverDefaultSetting() {
    // The flag in the scheme file names the group from which the selected element's value is read;
    // if no group matches, the hex box is emptied. Only this element is affected, and the result
    // is saved with OK or Apply.
    const QString flag = colour::readValue(colour::schemeFilePath(), QLatin1String(colour::kFlagKey));
    const QString group = colour::groupOfFlagText(flag);
    const QString value =
        group.isEmpty() ? QString() : colour::readValue(colour::schemeFilePath(), group + QLatin1Char('/') + currentColorKey);
    hexBox->SetCurrentText(value);
}

// --- OK, Apply, Cancel and loading ------------------------------------------------------------

void ZxSelfDefine::ResponseConfirmPushButtonClicked() {
    // The order counts: the second call copies the base group into the saved group, so swapped
    // they would save the previous colours. The signals follow the writes, so receivers can
    // already read the new values.
    WriteBaseColorIniFile();
    WriteDefaultColorIni();
    emit SendConfirmBtnClicked();
    emit SendCloseCustomTabWidget();
}

void ZxSelfDefine::ResponseApplyPushButtonClicked() {
    WriteBaseColorIniFile();
    WriteDefaultColorIni();
    emit SendApplyBtnClicked();
}

void ZxSelfDefine::ResponseCancelPushButtonClicked() {
    // Writes nothing and leaves the edited swatches as they are; InitColorConfig reloads them from
    // the file.
    emit SendCancelBtnClicked();
    emit SendCloseCustomTabWidget();
}

void ZxSelfDefine::InitColorConfig() {
    InitColorTypeDefault();
    InitSelfDefineBtnColor();
}

void ZxSelfDefine::InitColorTypeDefault() {
    // A missing user file is created first, so that the read below has a file to work on.
    if (!QFileInfo::exists(colour::userFilePath())) WriteDefaultColor();
    const ColorType saved =
        colour::readGroup(colour::userFilePath(), QLatin1String(colour::kSavedGroup), QString());
    for (int i = 0; i < 8; ++i) {
        const colour::Element* element = colour::elementOfKey(QLatin1String(kElements[i].key));
        const QString value = saved.*element->field;
        paint(swatchButtons[i], value);
        SetHtmlText(elementLabels[i], tr(element->label), value);
    }
    currentColorText = saved.commonColor;
    // Set right before the click, which consumes it, so that the first element starts with exactly
    // the text from the file. The swatches must be painted by then.
    keepCurrentColorText = true;
    elementButtons[0]->click();
}

void ZxSelfDefine::InitSelfDefineBtnColor() {
    for (QPushButton* slot : slotButtons) {
        const QString value = ReadIniFile(QLatin1String(colour::kSlotGroup) + QLatin1Char('/') + slot->objectName());
        if (value.isEmpty()) {
            // A free slot drops its own style and falls back to the page's style sheet, while the
            // map records it as white.
            slot->setStyleSheet(QString());
            colours.insert(slot, kWhite);
        } else {
            paint(slot, value);
        }
    }
}

void ZxSelfDefine::WriteDefaultColor() { colour::writeUserFile(); }

void ZxSelfDefine::WriteBaseColorIniFile() {
    ColorType base;
    // An element that shows no colour keeps its empty text.
    for (int i = 0; i < 8; ++i) {
        const QColor c = colourOf(swatchButtons[i]);
        // The arrow binds tighter than .*, so the field pointer is taken from the element first
        // and then applied to base. Colours are saved with their alpha.
        base.*colour::elementOfKey(QLatin1String(kElements[i].key))->field =
            c.isValid() ? makeColorString(c, QStringLiteral("HEX"), true) : QString();
    }
    base.verificationColor = QLatin1String(colour::kVerificationUser);
    colour::writeGroup(colour::userFilePath(), QLatin1String(colour::kBaseGroup), base);
}

void ZxSelfDefine::WriteDefaultColorIni() {
    // Reads the base group back from the file instead of using the swatches, so
    // WriteBaseColorIniFile must have run before.
    const ColorType base = colour::readGroup(colour::userFilePath(), QLatin1String(colour::kBaseGroup),
                                             QLatin1String(colour::kVerificationUser));
    colour::writeGroup(colour::userFilePath(), QLatin1String(colour::kSavedGroup), base);
}

// Keys have the form "group/name", here the slot group and the slot's object name. This and the
// two helpers below work on the user file; the page only reads the scheme file.
void ZxSelfDefine::WriteSelfDefineColorIni(const QString& key, const QString& value) {
    colour::writeValue(colour::userFilePath(), key, value);
}

QString ZxSelfDefine::ReadIniFile(const QString& key) { return colour::readValue(colour::userFilePath(), key); }

void ZxSelfDefine::RemoveIniField(const QString& field) { colour::removeValue(colour::userFilePath(), field); }

/*
 * Lets the user choose fonts for five panels, with a live preview, and holds the choice of
 * interface language. A click on a panel button makes that panel current and loads its values from
 * the INI file into the boxes; a change in a box updates the preview; Apply and Confirm write the
 * boxes back under the current panel's keys. currentPushButtonFlag ties these steps together,
 * since it decides which keys are read and written. The font list widget at the end works on its
 * own and reports a clicked family by signal.
 */
#include "zelvara/zv_io_qt/preferences/font_setting_widget.hpp"

#include "zelvara/zv_io_qt/preferences/font_page_rules.hpp"

#include <zelvara/ZxViewBase/editor_base.hpp>
#include <zelvara/ZxViewBase/input_box.hpp>
#include <zelvara/ZxViewBase/lexer_vezado.hpp>
#include <zelvara/ZxViewBase/spd_log.hpp>
#include <zelvara/ZxViewBase/zx_buttons.hpp>
#include <zelvara/ZxViewBase/zx_message_box.hpp>
#include <zelvara/zv_worker/settings_manager.hpp>

#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <string>

namespace {

const char* const kContext = "ZxFontSettingWidget";
const QString kDefaultFamily = QStringLiteral("Source Han Sans CN Regular");
const QString kDefaultEnglish = QStringLiteral("JetBrains Mono");
// SetPreViewFont stores the two fonts in the lexer under these style numbers and highlightBlock
// asks for them by the same numbers, so both sides must keep using the constants.
constexpr int kChineseStyle = 15;
constexpr int kEnglishStyle = 14;

const char* const kIdleButtonSheet = "background-color:#EDEDED;color:#676767;";
const char* const kChosenButtonSheet =
    "background-color:rgba(255,255,255,0.8);color:#353535;border-color:#CCCCCC;border-bottom:3px solid #FFFFFF;";

QLabel* rowLabel(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The layout is made without a parent; the caller has to add it to another layout, which then
// takes ownership of it.
QHBoxLayout* row(QLabel* label, QWidget* box) {
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(box);
    return layout;
}

}  // namespace

// Mixed text is split by character: each one gets a format that names just a font family, so a
// line such as "Zelvara 是" switches from the English to the Chinese family in the middle. The
// families are looked up again for every block, so a rehighlight picks up a changed font.
void PreviewEditHighLight::highlightBlock(const QString& text) {
    const QString english = GetFont(kEnglishStyle).family();
    const QString chinese = GetFont(kChineseStyle).family();
    for (int i = 0; i < text.size(); ++i) {
        QTextCharFormat format;
        format.setFontFamilies({zv::prefs::takesChineseFamily(text[i]) ? chinese : english});
        setFormat(i, 1, format);
    }
}

// SetUI has to come first because the other steps use its widgets without checking the pointers.
// Signals are connected last, so box changes made while Init prepares the preview do not reach the
// slots yet.
ZxFontSettingWidget::ZxFontSettingWidget(QWidget* parent) : QWidget(parent) {
    SetUI();
    SetStyle();
    Init();
    SignalAndSlots();
}

void ZxFontSettingWidget::SetUI() {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 12, 0, 0);
    page->setSpacing(0);

    auto* language = new QVBoxLayout;
    language->setContentsMargins(12, 0, 0, 0);
    language->setSpacing(0);
    auto* separator = new QFrame(this);
    separator->setFixedHeight(1);
    separator->setStyleSheet(QStringLiteral("background-color: #cccccc;"));
    language->addWidget(separator);
    language->addSpacing(8);
    auto* languageTitle = new QLabel(tr("界面语言"), this);
    languageTitle->setObjectName(QStringLiteral("m_titleLabel"));
    languageTitle->setFixedHeight(18);
    language->addWidget(languageTitle);
    language->addSpacing(12);
    auto* languageRow = new QHBoxLayout;
    languageRow->setContentsMargins(0, 0, 0, 0);
    languageRow->setSpacing(0);
    languageRow->setAlignment(Qt::AlignLeft);
    auto* languageLabel = new QLabel(tr("语言偏好:"), this);
    languageLabel->setObjectName(QStringLiteral("fontLabel_"));
    languageRow->addWidget(languageLabel);
    languageRow->addSpacing(4);
    m_languageBox = new ZxInputBox(this, ZxInputBox::SelectComboInput, 28, 210);
    m_languageBox->setObjectName(QStringLiteral("languageComboBox_"));
    // The entries and m_languageCodes are matched by index, so a language must be added to both at
    // the same position.
    m_languageBox->SetDropDownBoxContent({tr("中文"), tr("英文")});
    m_languageCodes = {QStringLiteral("zh_CN"), QStringLiteral("en_US")};
    m_languageBox->SetBoxEnable(false);
    languageRow->addWidget(m_languageBox);
    language->addLayout(languageRow);
    language->addSpacing(18);
    auto* fontTitle = new QLabel(tr("字体设置"), this);
    fontTitle->setObjectName(QStringLiteral("m_titleLabel"));
    fontTitle->setFixedHeight(18);
    language->addWidget(fontTitle);
    language->addSpacing(15);
    page->addLayout(language);

    // Panel buttons in the page's order; m_panelButtons is indexed by the panel flag instead.
    auto* first = new QWidget(this);
    first->setObjectName(QStringLiteral("firstWidget_"));
    first->setFixedSize(640, 24);
    auto* buttons = new QHBoxLayout(first);
    buttons->setContentsMargins(12, 0, 0, 0);
    buttons->setSpacing(8);
    struct ButtonRow {
        const char* text;
        const char* name;
        PUSHBUTTONFLAG panel;
    };
    // QT_TR_NOOP only marks the texts for the translation tools; the lookup itself happens in the
    // tr call of the loop below.
    const ButtonRow rows[] = {{QT_TR_NOOP("主菜单"), "mainMenuPushButton_", MAIN_MENU_BTN},
                              {QT_TR_NOOP("脚本编辑器"), "scriptEditPushButton_", SCRIPT_EDIT_BTN},
                              {QT_TR_NOOP("命令行窗口"), "commonEditPushButton_", COMMON_EDIT_BTN},
                              {QT_TR_NOOP("当前文件夹"), "fileTreePushButton_", FILE_TREE_BTN},
                              {QT_TR_NOOP("工作区"), "workSpacePushButton_", WORK_SPACE_BTN}};
    // Sized in advance because the loop assigns by flag, not in sequence. A sixth panel needs a
    // larger list here, a button row above and a row in kPanels.
    m_panelButtons = QList<QPushButton*>(5, nullptr);
    for (const ButtonRow& r : rows) {
        auto* button = new QPushButton(tr(r.text), first);
        button->setObjectName(QLatin1String(r.name));
        button->setFixedSize(88, 24);
        // Just the command window button may outgrow the common width: a size hint of 100 makes it
        // 120 wide, while a hint of 88 or less leaves it at 88.
        if (r.panel == COMMON_EDIT_BTN && button->sizeHint().width() > 88)
            button->setFixedSize(button->sizeHint().width() + 20, 24);
        buttons->addWidget(button);
        m_panelButtons[r.panel] = button;
    }
    buttons->addStretch();
    page->addWidget(first);
    page->addSpacing(4);

    auto* fonts = new QHBoxLayout;
    fonts->setContentsMargins(0, 0, 0, 0);
    fonts->setSpacing(0);
    fonts->addSpacing(12);
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 10, 0, 10);
    left->setSpacing(0);
    m_chineseFontBox = new ZxInputBox(this, ZxInputBox::FontComboInput, 28, 210);
    m_chineseFontBox->setObjectName(QStringLiteral("fontComboBox_"));
    left->addLayout(row(rowLabel(tr("中文字体："), "fontLabel_", this), m_chineseFontBox));
    left->addSpacing(7);
    m_englishFontLabel = rowLabel(tr("英文字体："), "m_englishFontLabel_", this);
    m_englishFontBox = new ZxInputBox(this, ZxInputBox::FontComboInput, 28, 210);
    m_englishFontBox->setObjectName(QStringLiteral("englishFontComboBox_"));
    left->addLayout(row(m_englishFontLabel, m_englishFontBox));
    fonts->addLayout(left);
    fonts->addSpacing(18);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 10, 0, 10);
    right->setSpacing(0);
    m_fontTypeBox = new ZxInputBox(this, ZxInputBox::SelectComboInput, 28, 92);
    m_fontTypeBox->setObjectName(QStringLiteral("fontTypeComboBox_"));
    // The text shown here is also what WriteIniFile stores and what TransStringToFont receives, so
    // new wording for an entry affects settings that are already saved.
    m_fontTypeBox->SetDropDownBoxContent({tr("常规"), tr("加粗"), tr("斜体"), tr("斜体加粗")});
    m_fontTypeBox->SetCurrentText(tr("常规"));
    right->addLayout(row(rowLabel(tr("字形："), "fontLabel_", this), m_fontTypeBox));
    right->addSpacing(7);
    m_fontSizeBox = new ZxInputBox(this, ZxInputBox::EditableComboInput, 28, 92);
    m_fontSizeBox->setObjectName(QStringLiteral("fontSizeComboBox_"));
    // Every entry passes fontSizeAccepted. Since the box is editable, other sizes can arrive as
    // well and are checked in ResponseFontChanged.
    m_fontSizeBox->SetDropDownBoxContent({"6",  "7",  "8",  "9",  "10", "11", "12", "14", "16", "18", "20",
                                          "22", "24", "26", "28", "30", "32", "34", "36", "38", "48", "72"});
    right->addLayout(row(rowLabel(tr("字号："), "fontSize_", this), m_fontSizeBox));
    fonts->addLayout(right);
    fonts->addStretch();
    page->addLayout(fonts);
    page->addSpacing(2);

    auto* preview = new QVBoxLayout;
    preview->setContentsMargins(12, 0, 0, 0);
    m_preview = new EditorBase(this);
    m_preview->setObjectName(QStringLiteral("m_previewLabel"));
    m_preview->setReadOnly(true);
    m_preview->EnableHighlightCurrentLine(false);
    m_preview->SetAutocompletionEnable(false);
    m_preview->setContextMenuPolicy(Qt::NoContextMenu);
    m_preview->setFixedSize(616, 194);
    preview->addWidget(m_preview);
    page->addLayout(preview);
    page->addSpacing(20);
    auto* line = new QLabel(this);
    line->setObjectName(QStringLiteral("m_lineLabel"));
    line->setFixedHeight(1);
    page->addWidget(line);
    page->addSpacing(4);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(12, 0, 11, 1);
    bottom->setSpacing(8);
    m_recoverButton = new ZxPushButtonContainer(tr("恢复默认"), PUSH_SIZE_80, PUSH_BLUE_BORDER, this, true);
    m_confirmButton = new ZxPushButtonContainer(tr("确定"), PUSH_SIZE_80, PUSH_FILLED, this, true);
    m_applyButton = new ZxPushButtonContainer(tr("应用"), PUSH_SIZE_80, PUSH_BLUE_BORDER, this, true);
    m_cancelButton = new ZxPushButtonContainer(tr("取消"), PUSH_SIZE_80, PUSH_BLUE_BORDER, this, true);
    bottom->addWidget(m_recoverButton);
    bottom->addSpacing(280);
    bottom->addWidget(m_confirmButton);
    bottom->addWidget(m_applyButton);
    bottom->addWidget(m_cancelButton);
    page->addLayout(bottom);
    page->addSpacing(16);
}

// A missing style sheet is not fatal: the failure is logged and the page keeps its default look.
void ZxFontSettingWidget::SetStyle() {
    QFile file(QStringLiteral(":/css/zx_font_setting.css"));
    if (!file.open(QIODevice::ReadOnly)) {
        SLog::SpdLogLoad::Instance()->PrintLog(SLog::LogDebug, "zx_font_setting_widget", "SetStyle", __LINE__,
                                               "zx_font_setting.css read error");
        return;
    }
    setStyleSheet(QString::fromUtf8(file.readAll()));
}

void ZxFontSettingWidget::Init() {
    if (QComboBox* size = m_fontSizeBox->GetBaseCombox()) {
        size->installEventFilter(this);
        // Typed sizes are checked, never added to the list.
        size->setInsertPolicy(QComboBox::NoInsert);
        if (QLineEdit* edit = size->lineEdit()) {
            edit->installEventFilter(this);
            // An editable combo box completes typed text by default, so a typed 1 could turn into
            // 10 before the user has finished.
            edit->setCompleter(nullptr);
        }
    }
    auto* highlighter = new PreviewEditHighLight(nullptr);
    auto* lexer = new LexerVezado(m_preview);
    lexer->SetHighlighter(highlighter);
    // SetPreViewFont reaches the fonts through the preview's lexer and skips them when there is
    // none, so the lexer must be attached before the call that ends this method.
    m_preview->SetLexer(lexer);
    m_preview->setPlainText(tr(
        "\tZelvara 是一款面向科学计算的数值计算环境，提供丰富的数学函数库，支持可视化与交互式数值计算，"
        "并通过 SDK 与 API 支持建模与仿真，为科学家和工程师提供高效的工具。\n\n"
        "\tZelvara is an integrated development environment for numerical computing, modelling and "
        "simulation.\n\n"
        "\t0123456789 ()[]{}\n"
        "\t+ - * / \\ ^ = < > ~ ! @ # $ % & | ; : , . ? ' \"\n"
        "\t!= := === >= <= -> => <- == /= ++ -- && || .* ./ .^"));
    // The preview has a pixel size from the start, which a refused size falls back to.
    SetPreViewFont();
}

void ZxFontSettingWidget::SignalAndSlots() {
    for (QPushButton* button : m_panelButtons)
        connect(button, &QPushButton::clicked, this, &ZxFontSettingWidget::ResponsePushButtonClicked);
    connect(m_confirmButton->button, &QPushButton::clicked, this,
            &ZxFontSettingWidget::ResponseConfirmPushButtonClicked);
    connect(m_applyButton->button, &QPushButton::clicked, this, &ZxFontSettingWidget::ResponseApplyPushButtonClicked);
    connect(m_cancelButton->button, &QPushButton::clicked, this,
            &ZxFontSettingWidget::ResponseCancelPushButtonClicked);
    connect(m_recoverButton->button, &QPushButton::clicked, this, &ZxFontSettingWidget::ResponseRecoverDefault);
    // The size box is left out because this slot checks the size at once. Reacting to every
    // keystroke there would refuse the 1 typed on the way to 12.
    for (ZxInputBox* box : {m_chineseFontBox, m_englishFontBox, m_fontTypeBox})
        connect(box, &ZxInputBox::SigTextChanged, this, &ZxFontSettingWidget::ResponseFontChanged);
    if (QComboBox* size = m_fontSizeBox->GetBaseCombox()) {
        if (QLineEdit* edit = size->lineEdit())
            connect(edit, &QLineEdit::editingFinished, this, &ZxFontSettingWidget::ResponseFontSizeChanged);
        // Choosing a different entry fires this signal and activated below, so the slot runs
        // twice; the second run sets the same preview fonts again.
        connect(size, &QComboBox::currentIndexChanged, this, &ZxFontSettingWidget::ResponseFontSizeChangedIndex);
        // Choosing the entry that is already current changes the text but not the index.
        connect(size, &QComboBox::activated, this, &ZxFontSettingWidget::ResponseFontSizeChangedIndex);
    }
    connect(FontChangedSingleClass::instance(), &FontChangedSingleClass::SendFontChangedSignal, this,
            &ZxFontSettingWidget::ResponseConfigFileFontChanged);
}

// Gives null for a number outside the list, so callers have to check the result.
QPushButton* ZxFontSettingWidget::buttonOfPanel(int panel) const {
    return panel >= 0 && panel < m_panelButtons.size() ? m_panelButtons[panel] : nullptr;
}

// Goes through a real click so that the slot has a sender and the usual loading path runs. The
// settings window calls this whenever it opens the page, which replaces unsaved box contents with
// stored values.
void ZxFontSettingWidget::InitCurrentSetFontType() {
    if (QPushButton* script = buttonOfPanel(SCRIPT_EDIT_BTN)) script->click();
}

// The button is taken from sender(), so this works only as a slot. Called directly it would find
// no button, paint all of them idle and fall back to the main menu panel.
void ZxFontSettingWidget::ResponsePushButtonClicked() {
    auto* chosen = qobject_cast<QPushButton*>(sender());
    for (QPushButton* button : m_panelButtons)
        button->setStyleSheet(QLatin1String(button == chosen ? kChosenButtonSheet : kIdleButtonSheet));
    // These two buttons must agree with the rows marked english in kPanels. Otherwise the box
    // could be edited for a panel that has no key to store the value.
    const bool english = chosen && (chosen == buttonOfPanel(SCRIPT_EDIT_BTN) || chosen == buttonOfPanel(COMMON_EDIT_BTN));
    m_englishFontBox->SetBoxEnable(english);
    m_englishFontLabel->setEnabled(english);
    // The flag has to change before the preview is drawn, because SetPreViewFont uses it to decide
    // whether the English box follows the Chinese one.
    SetPushButtonFlag(chosen);
    SetPreViewFont();
}

// Makes a panel current and fills the boxes from its stored values. If the settings file does not
// exist yet, defaults for all panels are written first, so there is something to read. Any unsaved
// edits for the previous panel are overwritten in the boxes.
void ZxFontSettingWidget::SetPushButtonFlag(QPushButton* button) {
    if (!QFileInfo::exists(ZxFontSettingInterface::FilePath())) SetDefault();
    // A null or unknown button is not found, which gives -1 and selects the main menu.
    const int panel = m_panelButtons.indexOf(button);
    currentPushButtonFlag = panel >= 0 ? PUSHBUTTONFLAG(panel) : MAIN_MENU_BTN;
    const QString group = zv::prefs::panelGroup(currentPushButtonFlag);
    QSettings settings(ZxFontSettingInterface::FilePath(), QSettings::IniFormat);
    const QString chinese = settings.value(group + QStringLiteral("/Font")).toString();
    QString english = chinese;
    // Panels without an English font show the Chinese family in both boxes. The same family fills
    // in when a script editor or command window entry has no English value.
    if (zv::prefs::panelHasEnglishFont(currentPushButtonFlag)) {
        english = settings.value(group + QStringLiteral("/EnglishFont")).toString();
        if (english.isEmpty()) english = chinese;
    }
    m_chineseFontBox->SetCurrentText(chinese);
    m_englishFontBox->SetCurrentText(english);
    m_fontTypeBox->SetCurrentText(settings.value(group + QStringLiteral("/FontType")).toString());
    m_fontSizeBox->SetCurrentText(settings.value(group + QStringLiteral("/FontSize")).toString());
}

// Reloads the current panel's values into the boxes and drops edits that were not applied. It does
// not call SetPreViewFont itself.
void ZxFontSettingWidget::ReadIniFile() { SetPushButtonFlag(buttonOfPanel(currentPushButtonFlag)); }

// Builds both fonts from the text in the boxes, not from the file, so the preview shows choices
// before they are saved. It does not check the size; ResponseFontChanged does that before calling
// here.
void ZxFontSettingWidget::SetPreViewFont() {
    const QString chineseText = m_chineseFontBox->GetBoxText();
    const QString englishText = m_englishFontBox->GetBoxText();
    QString type = m_fontTypeBox->GetBoxText();
    // A settings file without a style entry leaves this box empty, so the regular style is put in
    // and read back before the fonts are built.
    if (type.isEmpty()) {
        m_fontTypeBox->SetCurrentText(tr("常规"));
        type = m_fontTypeBox->GetBoxText();
    }
    const QString size = m_fontSizeBox->GetBoxText();
    const QFont chinese = TransStringToFont(chineseText, type, size);
    const QFont english = TransStringToFont(englishText, type, size);
    if (Lexer* lexer = m_preview->GetLexer()) {
        // The English font goes in first as the general one. The two numbered styles follow, so
        // that the Chinese style ends up with the Chinese font whatever the earlier calls changed.
        lexer->SetFont(english, -1);
        lexer->SetDefaultFont(english);
        lexer->SetFont(chinese, kChineseStyle);
        lexer->SetFont(english, kEnglishStyle);
    }
    // Keeps the disabled English box equal to the Chinese one. If the box signals this change,
    // ResponseFontChanged brings control back here, and the repeated call sets a text that is
    // already there.
    if (!zv::prefs::panelHasEnglishFont(currentPushButtonFlag)) m_englishFontBox->SetCurrentText(chineseText);
}

// The argument is only tested for being empty; the values come from the boxes. An accepted size
// updates the preview, while a refused one is replaced by the preview's pixel size: typing 5 over
// a 14 pixel preview puts 14 back. Empty text changes nothing.
void ZxFontSettingWidget::ResponseFontChanged(const QString& text) {
    if (text.isEmpty()) return;
    if (zv::prefs::fontSizeAccepted(m_fontSizeBox->GetBoxText()))
        SetPreViewFont();
    else
        m_fontSizeBox->SetCurrentText(QString::number(m_preview->font().pixelSize()));
}

void ZxFontSettingWidget::ResponseFontSizeChanged() { ResponseFontChanged(m_fontSizeBox->GetBoxText()); }

// The index is ignored because the box text decides, whether it was typed or picked from the list.
void ZxFontSettingWidget::ResponseFontSizeChangedIndex(int) { ResponseFontSizeChanged(); }

// Return in the size box applies the size here and is consumed, so neither the line edit nor a
// parent window acts on it. The keypad's Enter has a different key code and takes the normal
// route, where editingFinished does the same work.
bool ZxFontSettingWidget::eventFilter(QObject* watched, QEvent* event) {
    QComboBox* size = m_fontSizeBox ? m_fontSizeBox->GetBaseCombox() : nullptr;
    if (size && (watched == size || watched == size->lineEdit()) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
        ResponseFontSizeChanged();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Changes the boxes and the preview for the current panel only. The file stays as it is until
// Apply or Confirm, so Cancel still discards the defaults.
void ZxFontSettingWidget::ResponseRecoverDefault() {
    m_chineseFontBox->SetCurrentText(kDefaultFamily);
    m_englishFontBox->SetCurrentText(zv::prefs::panelHasEnglishFont(currentPushButtonFlag) ? kDefaultEnglish
                                                                                         : kDefaultFamily);
    m_fontTypeBox->SetCurrentText(tr("常规"));
    m_fontSizeBox->SetCurrentText(QStringLiteral("14"));
    SetPreViewFont();
}

// Stores the current panel alone. Edits made for another panel are lost on switching unless they
// were applied first, because the boxes are shared by all panels.
void ZxFontSettingWidget::WriteIniFile() {
    const QStringList keys = GetKeyStr();
    // No keys means the flag lies outside the panel table; the fixed positions used below would
    // then be out of range.
    if (keys.isEmpty()) return;
    // A size the box refuses is never stored: the box falls back to the previewed size first.
    if (!zv::prefs::fontSizeAccepted(m_fontSizeBox->GetBoxText())) ResponseFontSizeChanged();
    QSettings settings(ZxFontSettingInterface::FilePath(), QSettings::IniFormat);
    settings.setValue(keys[0], m_chineseFontBox->GetBoxText());
    settings.setValue(keys[1], m_fontTypeBox->GetBoxText());
    settings.setValue(keys[2], m_fontSizeBox->GetBoxText());
    // Only the script editor and command window have a fourth key; for other panels the English
    // box is a mirror and is not written.
    if (keys.size() == 4) settings.setValue(keys[3], m_englishFontBox->GetBoxText());
    // Writes the values out now, so that a receiver of the signal sent after this call can read
    // them from the file.
    settings.sync();
}

// Saving comes before the signal, so receivers find the new values already in the file. The page
// stays open.
void ZxFontSettingWidget::ResponseApplyPushButtonClicked() {
    WriteIniFile();
    setLanguageSetting();
    emit SendApplyClicked(CURRENT_SET_BTN);
}

// Does the same as Apply and then asks the surrounding window to close. The close request comes
// last, after receivers have been told about the new settings.
void ZxFontSettingWidget::ResponseConfirmPushButtonClicked() {
    WriteIniFile();
    setLanguageSetting();
    emit SendConfirmClicked(CURRENT_SET_BTN);
    emit SendCloseCustomTabWidget();
}

// Writes nothing. Edits may stay in the boxes, but the next opening of the page loads the stored
// values over them.
void ZxFontSettingWidget::ResponseCancelPushButtonClicked() {
    emit SendCancelClicked();
    emit SendCloseCustomTabWidget();
}

// Writes defaults for all five panels and leaves the boxes alone. SetPushButtonFlag relies on this
// when the settings file is missing.
void ZxFontSettingWidget::SetDefault() {
    const PUSHBUTTONFLAG remembered = currentPushButtonFlag;
    QSettings settings(ZxFontSettingInterface::FilePath(), QSettings::IniFormat);
    for (PUSHBUTTONFLAG panel : {MAIN_MENU_BTN, SCRIPT_EDIT_BTN, COMMON_EDIT_BTN, FILE_TREE_BTN, WORK_SPACE_BTN}) {
        // GetKeyStr takes its panel from this member, so it is moved through the panels and must
        // be restored after the loop. Without that, a later save would go to the last panel of the
        // list.
        currentPushButtonFlag = panel;
        const QStringList keys = GetKeyStr();
        settings.setValue(keys[0], kDefaultFamily);
        settings.setValue(keys[1], tr("常规"));
        // The number 16 and the text 14 differ only in type; both are read back through toString,
        // so the size box receives "16" or "14".
        if (panel == MAIN_MENU_BTN)
            settings.setValue(keys[2], 16);
        else
            settings.setValue(keys[2], QStringLiteral("14"));
        if (keys.size() == 4) settings.setValue(keys[3], kDefaultEnglish);
    }
    currentPushButtonFlag = remembered;
    settings.sync();
}

// The context passed along equals the class name, which is also the context in which tr translates
// the style names in the box.
QFont ZxFontSettingWidget::TransStringToFont(const QString& family, const QString& fontType,
                                             const QString& fontSize) const {
    return ZxFontSettingInterface::TransStringToFont(family, fontType, fontSize, kContext);
}

QStringList ZxFontSettingWidget::GetKeyStr() const { return zv::prefs::panelKeys(currentPushButtonFlag); }

// Reads the stored values, so edits that were not applied have no effect. It uses the first three
// keys, which means the family comes from Font and not from EnglishFont.
QFont ZxFontSettingWidget::GetScriptFont() const {
    const QStringList keys = zv::prefs::panelKeys(SCRIPT_EDIT_BTN);
    QSettings settings(ZxFontSettingInterface::FilePath(), QSettings::IniFormat);
    return TransStringToFont(settings.value(keys[0]).toString(), settings.value(keys[1]).toString(),
                             settings.value(keys[2]).toString());
}

// Takes over the size alone; the family and style boxes keep their text, and the preview is
// rebuilt from all of them.
void ZxFontSettingWidget::SetIniConfigFileChangedCurrentComboboxText(const QString&, const QString&,
                                                                     const QString& size) {
    m_fontSizeBox->SetCurrentText(size);
    SetPreViewFont();
}

// The boxes show one panel at a time, so a change reported for another font class is ignored. With
// the script editor current, a workspace change leaves the boxes alone.
void ZxFontSettingWidget::ResponseConfigFileFontChanged(FontClass fontClass, const QString& fontFamily,
                                                        const QString& fontType, const QString& fontSize) {
    if (int(currentPushButtonFlag) > FILE_TREE_BTN || fontClass != zv::prefs::panelFontClass(currentPushButtonFlag))
        return;
    SetIniConfigFileChangedCurrentComboboxText(fontFamily, fontType, fontSize);
}

void ZxFontSettingWidget::setLanguageSetting() {
    QComboBox* box = m_languageBox->GetBaseCombox();
    // Without a combo box the index equals the remembered one, so the next test ends the method
    // with nothing stored.
    const int index = box ? box->currentIndex() : m_languageIndex;
    if (index == m_languageIndex || index < 0 || index >= m_languageCodes.size()) return;
    // The suffix gives the two-part form that parseLanguageSetting splits again: index 1 is stored
    // as en_US.utf8 and read back as index 1.
    const std::string code = (m_languageCodes[index] + QStringLiteral(".utf8")).toStdString();
    try {
        zelv::SettingsManager::getInstance().set<std::string>("worker", "language", code);
    } catch (const std::exception& e) {
        // Nothing was stored, so there is nothing to take effect after a restart.
        SLog::SpdLogLoad::Instance()->PrintLog(SLog::LogDebug, "zx_font_setting_widget", "setLanguageSetting",
                                               __LINE__, "%s", e.what());
        return;
    }
    ZxMessageBox::information(QString(), tr("重启软件后生效"), ZxMessageBoxSatus::INFORMATION, true, false, false,
                              tr("确定"));
}

// A failed read leaves the setting empty, which parseLanguageSetting turns into index 0, so the
// first language is selected instead of an error reaching the caller.
void ZxFontSettingWidget::getLanguageSetting() {
    QString setting;
    try {
        setting = QString::fromStdString(zelv::SettingsManager::getInstance().get<std::string>("worker", "language"));
    } catch (const std::exception&) {
    }
    const zv::prefs::LanguageChoice choice = zv::prefs::parseLanguageSetting(setting, m_languageCodes);
    // A stored "C", in either case, matches no entry, so the box and the remembered index keep
    // their values.
    if (choice.posix) {
        SLog::SpdLogLoad::Instance()->PrintLog(SLog::LogDebug, "zx_font_setting_widget", "getLanguageSetting",
                                               __LINE__, "getLanguageSetting falid");
        return;
    }
    if (!choice.index) return;
    if (QComboBox* box = m_languageBox->GetBaseCombox()) box->setCurrentIndex(*choice.index);
    // Remembered as the stored language, so that setLanguageSetting can tell a real change from an
    // untouched box.
    m_languageIndex = *choice.index;
}

ZvFontComboBox::ZvFontComboBox(QWidget* parent) : QWidget(parent) {
    SetUi();
    Init();
    SignalAndSlot();
}

// The list sits below the field in the same layout, not in a popup. While hidden it takes no room;
// when shown, it pushes into the space of the widget.
void ZvFontComboBox::SetUi() {
    m_currentItemLineEdit = new QLineEdit(this);
    m_currentItemLineEdit->setObjectName(QStringLiteral("m_currentItemLineEdit"));
    m_downListWidget = new QListWidget(this);
    m_downListWidget->setObjectName(QStringLiteral("m_downListWidget"));
    auto* layout = new QVBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_currentItemLineEdit);
    layout->addWidget(m_downListWidget);
    setLayout(layout);
}

// Each family name is drawn in its own font, so the list doubles as a sample. It is filled once,
// so fonts installed later do not appear in it.
void ZvFontComboBox::Init() {
    for (const QString& family : QFontDatabase::families()) {
        auto* item = new QListWidgetItem(family);
        item->setFont(QFont(family));
        m_downListWidget->addItem(item);
    }
    m_downListWidget->hide();
    // A click in the field opens the list.
    m_currentItemLineEdit->installEventFilter(this);
}

void ZvFontComboBox::SignalAndSlot() {
    connect(m_downListWidget, &QListWidget::itemClicked, this, &ZvFontComboBox::CurrentItemClicked);
}

// This is the one place that emits currentTextChanged; text typed into the field is not reported.
// The list is hidden first, so receivers see the widget in its final state.
void ZvFontComboBox::CurrentItemClicked(QListWidgetItem* item) {
    if (!item) return;
    const QString text = item->text();
    m_currentItemLineEdit->setText(text);
    m_downListWidget->hide();
    emit currentTextChanged(text);
}

// The press is passed on after the list opens, so the field still gets its cursor and focus. An
// empty list stays hidden.
bool ZvFontComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_currentItemLineEdit && event->type() == QEvent::MouseButtonPress && m_downListWidget->count() > 0)
        m_downListWidget->show();
    return QWidget::eventFilter(watched, event);
}

/*
 * Shows one tab, or one row of the drop-down list, and turns the user's actions into signals. A
 * press on the title, the icon or the bare tab asks for a switch; closing has its own button, and
 * the context menu offers more, depending on the record's type. Renaming happens in place, in an
 * editor that stands in for the title. The child widgets must exist before the record fills them,
 * while menu and tooltip wait for their first use. The width follows the title unless the tab was
 * made fixed.
 */
#include "zelvara/ZxViewBase/custom_action.hpp"
#include "zelvara/ZxViewBase/utils.hpp"
#include "zelvara/ZxViewBase/zv_menu.hpp"
#include "zelvara/ZxViewBase/zv_tab.hpp"
#include "zelvara/ZxViewBase/zx_message_box.hpp"
#include "zelvara/ZxViewBase/zx_tips.hpp"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QMetaObject>
#include <QMouseEvent>
#include <QRegularExpression>

// Read when a tab is built, for its two edge strips, so a later change does not reach existing
// tabs.
int g_height = 24;

namespace {

// Title widths are measured with this font, not with the one set on the button. If the title were
// drawn in another font, the computed width would not suit it.
QFont titleFont() {
    QFont font("Source Han Sans CN Regular");
    font.setPixelSize(12);
    return font;
}

// The first character must be a letter or a Chinese character in the range given; digits and
// underscores may follow. "run_1" passes; "1run", "my-run" and an empty name do not.
bool acceptableName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z\u4e00-\u9fa5][a-zA-Z0-9_\u4e00-\u9fa5]*$"));
    return pattern.match(name).hasMatch() && !name.contains(QChar(0x2014));
}

}  // namespace

ZvTabItem::ZvTabItem(QWidget* parent, TabInfo info, bool fixedWidth) : QPushButton(parent) {
    SetUi();
    SetStyle();
    Init(info, fixedWidth);
    // The menu is built later but decides by this title, not by the one shown at that time.
    m_menuTitle = m_title->text();
    SignalAndSlots();
    m_lastWidth = width();
    // The tab filters its own events, so eventFilter sees enter, leave and tooltip events before
    // QPushButton handles them.
    installEventFilter(this);
}

// Neither the menu nor the tooltip is a child of the tab, so Qt would not destroy them with it.
ZvTabItem::~ZvTabItem() {
    delete m_menu;
    if (m_tipWidget) {
        m_tipWidget->hide();
        m_tipWidget->deleteLater();
    }
}

// The tooltip and the menu cost more than the rest of a tab; they are made when first needed.
Zx_ToolTipWidget* ZvTabItem::tipWidget() {
    if (!m_tipWidget) {
        m_tipWidget = new Zx_ToolTipWidget("null", "", "", false, nullptr);
        m_tipWidget->ResetContentText(m_tipText, "", "", false);
    }
    return m_tipWidget;
}

void ZvTabItem::setTipText(const QString& text) {
    // Kept even while no tooltip exists, so that one made later starts with the latest text.
    m_tipText = text;
    if (m_tipWidget) m_tipWidget->ResetContentText(text, "", "", false);
}

ZvMenu* ZvTabItem::menu() {
    if (!m_menu) SetMenu();
    return m_menu;
}

void ZvTabItem::SetUi() {
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    auto button = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(name);
        return b;
    };
    m_leftButton = button("m_leftButton");
    m_icon = button("m_icon");
    m_title = button("m_title");
    m_title->setContentsMargins(4, 0, 0, 0);
    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setObjectName("m_lineEdit");
    m_lineEdit->setContentsMargins(4, 0, 0, 0);
    // Turns off the editor's standard right-click menu; the signal sent in its place is not
    // connected here.
    m_lineEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    m_lineEdit->hide();
    m_close = button("m_close");
    m_rightButton = button("m_rightButton");
    m_rightButton->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w :
         {static_cast<QWidget*>(m_leftButton), static_cast<QWidget*>(m_icon), static_cast<QWidget*>(m_title),
          static_cast<QWidget*>(m_lineEdit), static_cast<QWidget*>(m_close), static_cast<QWidget*>(m_rightButton)})
        m_layout->addWidget(w);
}

void ZvTabItem::SetStyle() {
    // Read once and shared by all tabs.
    static const QString sheet = zelv::utils::qt::qss::readStyleSheet(":/zv_tab_item.css");
    if (!sheet.isEmpty()) setStyleSheet(sheet);
}

void ZvTabItem::Init(TabInfo info, bool fixedWidth) {
    // The record must be in place first, because SetBaseConfig reads its text, tooltip and icon.
    SetData(info);
    SetBaseConfig(fixedWidth);
    setCheckable(true);
    m_leftButton->setFixedSize(2, g_height);
    m_rightButton->setFixedSize(2, g_height);
    m_noMenu = false;
    setAttribute(Qt::WA_StyledBackground);
}

// An icon that is set but null counts as no icon.
bool ZvTabItem::hasIcon() const { return m_info.icon() && !m_info.icon()->isNull(); }

void ZvTabItem::SetBaseConfig(bool fixedWidth) {
    m_title->setText(m_info.text() ? *m_info.text() : QString());
    setTipText(m_info.hoverTitle() ? *m_info.hoverTitle() : QString());
    if (hasIcon())
        m_icon->setIcon(*m_info.icon());
    else
        m_icon->hide();
    m_icon->setFixedSize(20, 20);
    // A fixed tab is not fitted to its title here. ZvTabList builds its rows this way and then
    // sets its own width.
    if (fixedWidth) {
        setFixedWidth(197);
    } else {
        m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        RealTimeChangeItemWidthForTitle();
    }
}

void ZvTabItem::RealTimeChangeItemWidthForTitle() {
    const int w = QFontMetrics(titleFont()).horizontalAdvance(m_title->text());
    int extra = 25;
    // isHidden reports an explicit hide() and not whether the tab is on screen yet, so this works
    // while the tab is being built.
    if (!hasIcon() || m_icon->isHidden()) {
        m_layout->setContentsMargins(4, 0, 0, 0);
        extra = 15;
    } else {
        m_layout->setContentsMargins(0, 0, 0, 0);
    }
    m_title->setFixedWidth(w + 10);
    // For a title 50 pixels wide the tab becomes 107 wide with an icon (50 + 25 + 32) and 97
    // without (50 + 15 + 32).
    setFixedWidth(w + extra + 32);
}

void ZvTabItem::SetItemFixedHeight(int height, int iconSize) {
    setFixedHeight(height);
    m_title->setFixedHeight(height);
    m_icon->setFixedSize(height, height);
    m_icon->setIconSize(QSize(iconSize, iconSize));
    m_close->setIcon(QIcon(":/src/btn_titlebar_close_bling0_16.svg"));
    m_close->setIconSize(QSize(iconSize, iconSize));
    m_close->setFixedSize(iconSize, iconSize);
    // The sheet set below bypasses SetCloseBtnNormalStyle. As -1 equals neither look, the next
    // call there applies its own sheet instead of returning early.
    m_closeLook = -1;
    m_close->setStyleSheet(
        "QPushButton:hover {image:url(:src/btn_titlebar_close_normal_16.svg); "
        "background-color: rgba(204,204,204,0.2); }");
}

void ZvTabItem::SetTitleButtonFixedHeight(int height) { m_title->setFixedHeight(height); }

void ZvTabItem::SetInstallFilter(QObject* filter) { m_title->installEventFilter(filter); }

void ZvTabItem::HideButton(Button button) {
    if (button == CloseButton) m_close->hide();
    if (m_tipWidget) m_tipWidget->hide();
}

void ZvTabItem::SetCloseBtnNormalStyle(bool visible) {
    // The strip sets the look on every tab at each switch; parsing a sheet is what costs.
    if (m_closeLook == int(visible)) return;
    m_closeLook = int(visible);
    const char* image = visible ? ":src/btn_titlebar_close_grey_16.svg" : ":src/btn_titlebar_close_bling0_16.svg";
    m_close->setStyleSheet(QString("QPushButton{image:url(%1); background-color: transparent;}"
                                   "QPushButton:hover{image:url(:src/btn_titlebar_close_normal_16.svg); "
                                   "background-color: rgba(204,204,204,0.2);}")
                               .arg(image));
}

// Colours one edge strip and clears the other, so at most one is marked.
void ZvTabItem::ShowLeftRight(bool left) {
    m_leftButton->setStyleSheet(left ? "background-color:#24A0C7" : "background-color:transparent");
    m_rightButton->setStyleSheet(left ? "background-color:transparent" : "background-color:#24A0C7");
}

void ZvTabItem::HideLeftRight() {
    m_leftButton->setStyleSheet("background-color:transparent");
    m_rightButton->setStyleSheet("background-color:transparent");
}

void ZvTabItem::ChangeIcon(QIcon icon) {
    m_icon->setIcon(icon);
    // Shown before the width is worked out, since a hidden icon gets the narrower layout.
    m_icon->show();
    RealTimeChangeItemWidthForTitle();
    update();
}

void ZvTabItem::ChangeText(QString text, QString hoverTitle) {
    m_title->setText(text);
    setTipText(hoverTitle);
    RealTimeChangeItemWidthForTitle();
    update();
}

void ZvTabItem::SetMenu() {
    m_menu = new ZvMenu(nullptr, QString(), HEIGHT_24, WIDTH_180);
    auto make = [this](const char* text, const QString& shortcut = QString()) {
        auto* a = new CustomAction(tr(text), shortcut, m_menu, 24);
        // The name is the untranslated text, so action() finds an entry whatever language the menu
        // shows.
        a->setObjectName(text);
        a->ShowIcon();
        return a;
    };
    // All seven actions are made whatever the type, so the connections below and UpdateMenuState
    // can use them without null tests. The type only decides which ones enter the menu.
    m_closeAction = make("关闭", QKeySequence(Qt::CTRL | Qt::Key_W).toString(QKeySequence::NativeText));
    m_renameAction = make("重命名");
    m_copyPathAction = make("复制路径");
    m_openPathAction = make("打开所在位置");
    m_openPathAction->SetIcon(":/src/dropdown_open location_normal_16.svg");
    m_duplicateAction = make("生成副本");
    m_closeOthersAction = make("关闭其他");
    m_closeAllAction = make("关闭全部");

    const QString& title = m_menuTitle;
    if (m_info.type == 0) {
        m_menu->addActions({m_closeAction, m_closeOthersAction, m_closeAllAction});
    } else if (m_info.type == 1) {
        m_menu->addAction(m_duplicateAction);
        m_menu->addSeparator();
        m_menu->addActions({m_renameAction, m_closeAction, m_closeOthersAction, m_closeAllAction});
        // A title such as "s.a", "c{1}" or "f(2)" disables renaming and duplicating; "abc" leaves
        // both enabled.
        const bool plain = !title.contains('.') && !title.contains('{') && !title.contains('(');
        m_renameAction->setEnabled(plain);
        m_duplicateAction->setEnabled(plain);
    } else {
        m_menu->addActions({m_copyPathAction, m_openPathAction});
        m_menu->addSeparator();
        m_menu->addActions({m_renameAction, m_closeAction, m_closeOthersAction, m_closeAllAction});
    }
    connect(m_closeAction, &QAction::triggered, this, &ZvTabItem::ResponseCloseButtonClicked);
    connect(m_renameAction, &QAction::triggered, this, &ZvTabItem::ResponseRename);
    connect(m_copyPathAction, &QAction::triggered, this, &ZvTabItem::ResponseCopyPath);
    connect(m_openPathAction, &QAction::triggered, this, &ZvTabItem::ResponseOpenPath);
    connect(m_duplicateAction, &QAction::triggered, this, &ZvTabItem::ResponseDuplicatePath);
    connect(m_closeOthersAction, &QAction::triggered, this, &ZvTabItem::ResponsecloseAllWithOnePath);
    connect(m_closeAllAction, &QAction::triggered, this, &ZvTabItem::ResponseCloseAllPath);
}

// Builds the menu if need be. The result is null for an entry that this type's menu leaves out,
// such as the path entries for type 0.
CustomAction* ZvTabItem::action(const QString& text) {
    for (QAction* a : menu()->actions())
        if (a->objectName() == text) return qobject_cast<CustomAction*>(a);
    return nullptr;
}

void ZvTabItem::SignalAndSlots() {
    connect(m_close, &QPushButton::clicked, this, &ZvTabItem::ResponseCloseButtonClicked);
    // The title and icon buttons cover the tab and take the presses on them, so each needs its own
    // connection. Using pressed makes the switch happen before the button is released.
    connect(m_title, &QPushButton::pressed, this, &ZvTabItem::ResponseExchangeClicked);
    connect(m_icon, &QPushButton::pressed, this, &ZvTabItem::ResponseExchangeClicked);
    connect(this, &QPushButton::pressed, this, &ZvTabItem::ResponseExchangeClicked);
    // editingFinished comes on Return and also when the editor loses focus, so clicking elsewhere
    // ends a rename too.
    connect(m_lineEdit, &QLineEdit::editingFinished, this, &ZvTabItem::ResponseLineEditFinished);
}

void ZvTabItem::ResponseExchangeClicked() { emit ExchangeClicked(m_info); }

void ZvTabItem::ResponseCloseButtonClicked() {
    // Queued, so the signal goes out once the click has been handled and a receiver may delete
    // this tab. The call is made by name, so EmitCloseButtonClicked must stay known to the
    // meta-object system under that spelling.
    QMetaObject::invokeMethod(this, "EmitCloseButtonClicked", Qt::QueuedConnection);
}

void ZvTabItem::EmitCloseButtonClicked() { emit CloseButtonClicked(m_info); }

void ZvTabItem::ResponseCopyPath() {
    if (m_info.hoverTitle()) QApplication::clipboard()->setText(QFileInfo(*m_info.hoverTitle()).absoluteFilePath());
}

void ZvTabItem::ResponseOpenPath() {
    if (m_info.hoverTitle()) emit OpenDir(*m_info.hoverTitle());
}

void ZvTabItem::ResponseDuplicatePath() {
    if (m_info.text()) emit NewCopyVarSignal(*m_info.text());
}

void ZvTabItem::ResponsecloseAllWithOnePath() {
    if (m_info.hoverTitle()) emit CloseAllWithOneSignal(*m_info.hoverTitle());
}

void ZvTabItem::ResponseCloseAllPath() { emit CloseAllItemSignal(); }

void ZvTabItem::ResponseRename() {
    m_oldTitle = m_title->text();
    m_title->hide();
    // Only the last dot counts: "fit.v2.m" is edited as "fit.v2", and a title without a dot is
    // edited whole.
    const qsizetype dot = m_oldTitle.lastIndexOf('.');
    m_oldBaseName = dot < 0 ? m_oldTitle : m_oldTitle.left(dot);
    m_lineEdit->setText(m_oldBaseName);
    m_lineEdit->setFocus();
    m_lineEdit->selectAll();
    m_lineEdit->show();
}

void ZvTabItem::ResponseLineEditFinished() {
    // Hiding the editor would finish the edit a second time.
    const QSignalBlocker block(m_lineEdit);
    QString name = m_lineEdit->text();
    const QString path = m_info.hoverTitle() ? QFileInfo(*m_info.hoverTitle()).absoluteFilePath() : QString();
    bool cancelled = false;
    if (acceptableName(name)) {
        const QDir folder = QFileInfo(path).absoluteDir();
        // The folder is checked for a file of that name before anything is renamed. The tab's own
        // file is found as well, so an unchanged name also ends as cancelled.
        if (!path.isEmpty() && folder.entryList(QDir::Files).contains(name + ".m")) {
            cancelled = true;
            // Leaving "run.m" as "run" is no conflict, so it passes without a message.
            if (name + ".m" != m_oldTitle)
                ZxMessageBox::information("", tr("文件名冲突！"), ZxMessageBoxSatus::INFORMATION, true, false, false,
                                          "", "", "", nullptr, false, ZxMessageBoxSatus::CONFIRM_BTN);
            name = m_oldBaseName;
        }
    } else {
        cancelled = true;
        ZxMessageBox::information("", tr("无效脚本名！\n请以汉字或字母开头，后跟汉字、字母、数字或下划线。"),
                                  ZxMessageBoxSatus::INFORMATION, true, false, false, "", "", "", nullptr, false,
                                  ZxMessageBoxSatus::CONFIRM_BTN);
        name = m_oldBaseName;
    }
    // Types from 2 up stand for a file: they get the ".m" suffix back and the file on disk is
    // renamed. For other types only the title changes.
    const bool fileTab = m_info.type >= 2;
    QString title = fileTab ? name + ".m" : name;
    if (!cancelled && fileTab) {
        // The new path stays in the old folder. QFile::rename does not overwrite, so it also fails
        // if the target has appeared since the check.
        const QString target = QFileInfo(path).absoluteDir().filePath(title);
        // A file that could not be renamed keeps its tab's title.
        if (path.isEmpty() || !QFile::rename(path, target)) {
            cancelled = true;
            title = m_oldTitle;
        }
    }
    m_lineEdit->hide();
    m_title->setText(title);
    m_title->show();
    // Sent last, when title and file already have the new name, and not sent after a cancel. The
    // record's own text has not been changed here.
    if (!cancelled) emit RenameFinished(m_oldTitle, title, this);
}

void ZvTabItem::UpdateMenuState() {
    // Makes sure that the menu, and with it m_renameAction, exists.
    menu();
    if (m_info.type < 2) return;
    const QString title = m_title->text();
    // Renaming is disabled for a title that ends in a digit, such as "run1", but not for "run1.m".
    m_renameAction->setEnabled(title.isEmpty() || !title.back().isDigit());
}

void ZvTabItem::mouseReleaseEvent(QMouseEvent* event) {
    // With the menu off, the release does not reach QPushButton, so clicked is not emitted;
    // switching relies on pressed.
    if (m_noMenu) return;
    if (event->button() == Qt::RightButton) {
        UpdateMenuState();
        menu()->exec(QCursor::pos());
    }
    QPushButton::mouseReleaseEvent(event);
}

void ZvTabItem::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    // True only if the tab got narrower; a change of height alone sends false. The old width is
    // replaced after the signal, so the comparison still sees it.
    emit ItemWidthChangedSmaller(width() < m_lastWidth);
    m_lastWidth = width();
}

bool ZvTabItem::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this) {
        if (event->type() == QEvent::Enter) SetCloseBtnNormalStyle(true);
        // When the pointer leaves, the checked tab keeps the visible close button and the others
        // lose it.
        if (event->type() == QEvent::Leave) SetCloseBtnNormalStyle(isChecked());
        // The tooltip watches the tab through this filter, from the first time the pointer enters.
        if (event->type() == QEvent::Enter) tipWidget();
        // Swallows Qt's own tooltip request, so that only the custom tooltip appears.
        if (event->type() == QEvent::ToolTip) return true;
        if (m_tipWidget && m_tipWidget->eventFilter(this, event)) return true;
    }
    return QPushButton::eventFilter(watched, event);
}

// The frame's layouts: the two built-in arrangements of the five panels, the user's named ones in
// the 视图 menu, and the arrangement of the last run.
#include "zelvara/zv_io_qt/colour_manager.hpp"
#include "zelvara/zv_io_qt/layout_pop_widget.hpp"
#include "zelvara/zv_io_qt/main_frame.hpp"
#include "zelvara/zv_io_qt/main_windows.hpp"

#include <zelvara/ZxViewBase/custom_action.hpp>
#include <zelvara/ZxViewBase/zv_menu.hpp>
#include <zelvara/ZxViewBase/zx_message_box.hpp>
#include <zelvara/tarnwing/container_widget.hpp>
#include <zelvara/tarnwing/main_dock_widget.hpp>

#include <QApplication>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// "sec1" file browser, "sec2" assistant (put away behind the file browser), "sec3" workspace,
// "sec4" editor, "sec5" command window.
const char defaultState[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QtAdvancedDockingSystem Version=\"1\" UserVersion=\"1\" "
    "Containers=\"1\"><Container><Splitter Orientation=\"|\" Count=\"3\"><Area Tabs=\"1\" Current=\"sec1\">"
    "<Widget Name=\"sec1\" Visible=\"1\"/><Widget Name=\"sec2\" Visible=\"0\" preferredSectionIndex=\"1\"/></Area>"
    "<Splitter Orientation=\"-\" Count=\"2\"><Area Tabs=\"1\" Current=\"sec4\"><Widget Name=\"sec4\" Visible=\"1\"/>"
    "</Area><Area Tabs=\"1\" Current=\"sec5\"><Widget Name=\"sec5\" Visible=\"1\"/></Area><Sizes>615 235 </Sizes>"
    "</Splitter><Area Tabs=\"1\" Current=\"sec3\"><Widget Name=\"sec3\" Visible=\"1\"/></Area>"
    "<Sizes>296 1301 289 </Sizes></Splitter></Container></QtAdvancedDockingSystem>\n";

const char twoColumnState[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QtAdvancedDockingSystem Version=\"1\" UserVersion=\"1\" "
    "Containers=\"1\"><Container><Splitter Orientation=\"|\" Count=\"2\"><Splitter Orientation=\"-\" Count=\"2\">"
    "<Area Tabs=\"1\" Current=\"sec1\"><Widget Name=\"sec1\" Visible=\"1\"/><Widget Name=\"sec2\" Visible=\"0\" "
    "preferredSectionIndex=\"1\"/></Area><Area Tabs=\"1\" Current=\"sec3\"><Widget Name=\"sec3\" Visible=\"1\"/>"
    "</Area><Sizes>277 598 </Sizes></Splitter><Splitter Orientation=\"-\" Count=\"2\"><Area Tabs=\"1\" "
    "Current=\"sec4\"><Widget Name=\"sec4\" Visible=\"1\"/></Area><Area Tabs=\"1\" Current=\"sec5\"><Widget "
    "Name=\"sec5\" Visible=\"1\"/></Area><Sizes>633 242 </Sizes></Splitter><Sizes>319 1573 </Sizes></Splitter>"
    "</Container></QtAdvancedDockingSystem>\n";

const QString lastLayoutName = QStringLiteral("lastLayOut");

// Lines an entry's text up with the entries that show an icon.
void showBlankIcon(CustomAction* action) {
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    action->SetIconSize(QSize(16, 16));
    action->iconButton()->setIcon(QIcon(blank));
    action->ShowIcon();
}

void refuse(const QString& text) {
    ZxMessageBox::information(QStringLiteral("提示"), text, ZxMessageBoxSatus::INFORMATION, true, false, false);
}

}  // namespace

const QByteArray& ZelvMainWindow::defaultLayoutState() {
    static const QByteArray state = QString::fromUtf8(defaultState).toLocal8Bit();
    return state;
}

const QByteArray& ZelvMainWindow::twoColumnLayoutState() {
    static const QByteArray state = QString::fromUtf8(twoColumnState).toLocal8Bit();
    return state;
}

void ZelvMainWindow::storeBuiltInLayoutStates() {
    m_defaultLayoutState = defaultLayoutState();
    m_twoColumnLayoutState = twoColumnLayoutState();
    // The 视图 menu is the fourth of the frame's menus once they are built.
    attachLayoutMenu(m_menus.value(3));
}

void ZelvMainWindow::chooseBuiltInLayout(const QString& name) {
    applyLayoutState(name == tr("两列布局") ? m_twoColumnLayoutState : m_defaultLayoutState);
}

void ZelvMainWindow::saveAsCustomLayout() { saveCustomLayoutAs(); }

void ZelvMainWindow::attachLayoutMenu(QMenu* viewMenu) {
    m_layoutMenu = viewMenu;
    if (!viewMenu) return;
    const QStringList names = m_centerWidget->GetDockWidget()->getAllLayoutName(m_customLayoutConfigPath);
    for (const QString& name : names) viewMenu->addAction(getLayoutAction(name));
}

void ZelvMainWindow::recolourSoon() {
    QTimer::singleShot(500, this, [this] { m_centerWidget->colourManager()->ResponseSelfDefineColor(); });
}

void ZelvMainWindow::applyLayoutState(const QByteArray& state) {
    SetAllBankChecked();
    MainDockWidget* dock = m_centerWidget->GetDockWidget();
    m_centerWidget->SetWindowFocusFlag(6);
    // A restore marks every section's current tab active again: clearing them first would only
    // re-style each tab twice. A refused state changes nothing, and the tabs are cleared as before.
    if (!dock->restoreStateFromXml(state)) dock->SetActiveTab(QString());
    recolourSoon();
}

void ZelvMainWindow::chooseDefaultLayout() { chooseBuiltInLayout(tr("默认布局")); }

void ZelvMainWindow::chooseTwoColumnLayout() { chooseBuiltInLayout(tr("两列布局")); }

void ZelvMainWindow::saveCustomLayoutAs() {
    auto* pop = new LayoutPopWidget(tr("保存自定义布局"), XS, nullptr);
    pop->setWindowModality(Qt::ApplicationModal);
    pop->setAttribute(Qt::WA_DeleteOnClose);
    pop->ShowPop();
    pop->setInputBoxText(m_centerWidget->GetDockWidget()->generateLayoutName(m_customLayoutConfigPath));
    connect(pop, &LayoutPopWidget::sigClickedConfirm, this, [this, pop](const QString& name) {
        // The pop-up goes first: the refusal's box is modal and would sit under it.
        pop->close();
        saveCustomLayoutNamed(name);
    });
}

bool ZelvMainWindow::saveCustomLayoutNamed(const QString& name) {
    if (!m_centerWidget->GetDockWidget()->saveCustomLayout(name, m_customLayoutConfigPath, saveGeometry())) {
        refuse(QStringLiteral("添加失败,已存在同名布局"));
        return false;
    }
    if (m_layoutMenu) m_layoutMenu->addAction(getLayoutAction(name));
    return true;
}

CustomAction* ZelvMainWindow::getLayoutAction(QString actName) {
    auto* entry = new CustomAction(actName, QString(), nullptr, 32);
    entry->setParent(this);
    showBlankIcon(entry);
    auto* menu = new ZvMenu(nullptr, QCoreApplication::translate("ZvMenu", "菜单"), HEIGHT_32);
    menu->setObjectName(QStringLiteral("newFile"));
    menu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    menu->setAttribute(Qt::WA_TranslucentBackground);
    auto* choose = new CustomAction(QStringLiteral("选择此布局"), QString(), menu, 32);
    showBlankIcon(choose);
    auto* rename = new CustomAction(QStringLiteral("重命名"), QString(), menu, 32);
    showBlankIcon(rename);
    auto* remove = new CustomAction(QStringLiteral("删除此布局"), QString(), menu, 32);
    remove->SetIcon(QStringLiteral(":/src/mainwindow/layout_delete.svg"));
    remove->ShowIcon();
    menu->addAction(choose);
    menu->addAction(rename);
    menu->addAction(remove);
    entry->setMenu(menu);
    // The sub-menu has no parent: the entry takes it along when it goes.
    connect(entry, &QObject::destroyed, menu, &QObject::deleteLater);
    connect(choose, &QAction::triggered, this, [this, entry] { chooseCustomLayout(entry); });
    connect(rename, &QAction::triggered, this, [this, entry] { renameCustomLayout(entry); });
    connect(remove, &QAction::triggered, this, [this, entry] { deleteCustomLayout(entry); });
    return entry;
}

void ZelvMainWindow::chooseCustomLayout(CustomAction* entry) {
    if (!entry) return;
    SetAllBankChecked();
    MainDockWidget* dock = m_centerWidget->GetDockWidget();
    m_centerWidget->SetWindowFocusFlag(6);
    if (!dock->restoreCustomLayout(entry->fullText(), m_customLayoutConfigPath)) dock->SetActiveTab(QString());
    recolourSoon();
}

void ZelvMainWindow::renameCustomLayout(CustomAction* entry) {
    if (!entry) return;
    auto* pop = new LayoutPopWidget(tr("修改自定义布局名称"), XS, nullptr);
    pop->setWindowModality(Qt::ApplicationModal);
    pop->setAttribute(Qt::WA_DeleteOnClose);
    pop->ShowPop();
    pop->setInputBoxText(entry->fullText());
    // The entry may go (deleted from the menu) while the pop-up is open.
    QPointer<CustomAction> target(entry);
    connect(pop, &LayoutPopWidget::sigClickedConfirm, this, [this, pop, target](const QString& name) {
        pop->close();
        if (target) renameCustomLayoutTo(target, name);
    });
}

bool ZelvMainWindow::renameCustomLayoutTo(CustomAction* entry, const QString& newName) {
    if (!entry) return false;
    const QString oldName = entry->fullText();
    if (!m_centerWidget->GetDockWidget()->updateLayoutName(oldName, newName, m_customLayoutConfigPath)) {
        refuse(QStringLiteral("重命名失败,已存在同名布局"));
        return false;
    }
    // Names are unique, so the entry is the menu's only one with the old name.
    entry->setElideText(newName);
    return true;
}

void ZelvMainWindow::deleteCustomLayout(CustomAction* entry) {
    if (!entry) return;
    QPointer<CustomAction> target(entry);
    const int answer =
        ZxMessageBox::information(tr("提示"), tr("是否删除此布局"), ZxMessageBoxSatus::INFORMATION, true, true, false);
    if (answer != 0 || !target) return;
    m_centerWidget->GetDockWidget()->removeLayoutName(target->fullText(), m_customLayoutConfigPath);
    if (m_layoutMenu) m_layoutMenu->removeAction(target);
    target->deleteLater();
}

void ZelvMainWindow::recoverGeometryForWind() {
    // The frame is the timer's context: a frame gone within the wait runs nothing.
    QTimer::singleShot(300, this, &ZelvMainWindow::restoreLastLayout);
}

void ZelvMainWindow::restoreLastLayout() {
    // Re-docking moves the panels to new sections, which drops the keyboard focus: a line the
    // user started typing at start keeps going to the same panel.
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused && !isAncestorOf(focused)) focused = nullptr;
    MainDockWidget* dock = m_centerWidget->GetDockWidget();
    if (dock->restoreCustomLayout(lastLayoutName, m_layoutConfigPath)) {
        dock->TestFlag();
        if (!dock->GetAllHideWindowName().contains(MainWindows::assistantTitle()))
            if (m_centerWidget->startAssistantServer) m_centerWidget->startAssistantServer();
    } else {
        dock->restoreStateFromXml(m_defaultLayoutState);
    }
    dock->SetActiveTab(QString());
    if (focused && focused->isVisible()) focused->setFocus(Qt::OtherFocusReason);
}

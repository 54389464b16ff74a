// The main window's view-menu panel entries, its editing commands on the highlighted script and
// the lists and menus the frame's menus read.
#include "zelvara/zv_io_qt/main_windows.hpp"

#include "zelvara/zv_io_qt/desktop_context.hpp"
#include "zelvara/zv_io_qt/script_editor.hpp"

#include <zelvara/ZxViewBase/custom_action.hpp>
#include <zelvara/ZxViewBase/zv_menu.hpp>
#include <zelvara/ZxViewBase/zv_tab.hpp>
#include <zelvara/tarnwing/container_widget.hpp>
#include <zelvara/tarnwing/main_dock_widget.hpp>

#include <QMenu>
#include <QSettings>

namespace {

constexpr const char* kCheckImage = ":/src/mainwindow/dropdown_menubar_check_normal_16.svg";

// A null action is allowed, so panels can be switched without a menu entry. Unchecking passes an
// empty image name.
void setChecked(CustomAction* action, bool on) {
    if (action) action->SetRightImg(on ? QString::fromLatin1(kCheckImage) : QString(), 16, 16);
}

}  // namespace

// The view slots toggle by asking the dock whether the title is among its hidden windows, not by
// reading the menu's check mark. The dock's state thus decides, even if the panel was closed by
// other means. Hiding clears the layout flag and moves the focus value to 6, which marks no panel.
void MainWindows::viewFileTreeSlot(QList<int>&, QList<int>&, CustomAction* action, CustomAction*) {
    const QString title = fileBrowserTitle();
    if (dockWidget->GetAllHideWindowName().contains(title)) {
        setChecked(action, true);
        dockWidget->SetContentVisible(true, title);
        SetWindowFocusFlag(2);
    } else {
        SetStatusLayout(2, false);
        setChecked(action, false);
        dockWidget->SetContentVisible(false, title);
        SetWindowFocusFlag(6);
    }
    // A floating file browser stays on screen.
    if (dockWidget->GetTitleIsFloatWidget(title)) {
        dockWidget->SetContentVisible(true, title);
        // Replaces the 6 set while hiding, so a floating browser ends up marked as focused.
        SetWindowFocusFlag(2);
    }
}

// Toggles the workspace. The function-stack box is brought up to date only on the way to showing
// it.
void MainWindows::viewWorkspaceSlot(QList<int>&, QList<int>&, CustomAction* actCls) {
    const QString title = workspaceTitle();
    if (dockWidget->GetAllHideWindowName().contains(title)) {
        setChecked(actCls, true);
        // The function-stack box shows only while the interpreter debugs.
        syncFunctionStackBox();
        dockWidget->SetContentVisible(true, title);
        SetWindowFocusFlag(1);
    } else {
        SetStatusLayout(1, false);
        setChecked(actCls, false);
        SetWindowFocusFlag(6);
        dockWidget->SetContentVisible(false, title);
    }
    // Runs after both branches; for a floating workspace it changes the 1 set above to 6.
    dealFloatingFcous(title);
}

void MainWindows::viewScriptSlot(QList<int>&, QList<int>&, CustomAction* actCls) {
    const QString title = editorTitle();
    if (dockWidget->GetAllHideWindowName().contains(title)) {
        setChecked(actCls, true);
        dockWidget->SetContentVisible(true, title);
        SetWindowFocusFlag(0);
    } else {
        SetStatusLayout(0, false);
        setChecked(actCls, false);
        SetWindowFocusFlag(6);
        dockWidget->SetContentVisible(false, title);
    }
    dockWidget->SetActiveTab(title);
    dealFloatingFcous(title);
}

// Toggles the command window in the same way, with panel value 4, which also brings up the font
// size indicator in SetWindowFocusFlag.
void MainWindows::viewCmdSlot(QList<int>&, QList<int>&, CustomAction* actCls) {
    const QString title = commandTitle();
    if (dockWidget->GetAllHideWindowName().contains(title)) {
        setChecked(actCls, true);
        SetWindowFocusFlag(4);
        dockWidget->SetContentVisible(true, title);
    } else {
        SetStatusLayout(4, false);
        setChecked(actCls, false);
        SetWindowFocusFlag(6);
        dockWidget->SetContentVisible(false, title);
    }
    dealFloatingFcous(title);
}

// Works in both directions: a hidden assistant is shown and a shown one is hidden. As it shares a
// section with the file browser, showing it also needs its tab activated.
void MainWindows::hideAIChatSlot(QList<int>&, QList<int>&, CustomAction* action, CustomAction*) {
    const QString title = assistantTitle();
    if (dockWidget->GetAllHideWindowName().contains(title)) {
        setChecked(action, true);
        dockWidget->SetContentVisible(true, title);
        dockWidget->SetActiveTab(title);
        SetWindowFocusFlag(5);
        // The callback is optional and is called only if one has been set.
        if (startAssistantServer) startAssistantServer();
    } else {
        SetStatusLayout(5, false);
        setChecked(action, false);
        dockWidget->SetContentVisible(false, title);
        dockWidget->SetActiveTab(QString());
        SetWindowFocusFlag(6);
    }
    dealFloatingFcous(title);
}

// Shows the assistant whatever its state, so calling it on a visible panel never hides it. The
// start callback runs on every call, so it must cope with being called repeatedly.
void MainWindows::showAIChatSlot(QList<int>&, QList<int>&, CustomAction* action, CustomAction*) {
    const QString title = assistantTitle();
    setChecked(action, true);
    dockWidget->SetContentVisible(true, title);
    dockWidget->SetActiveTab(title);
    SetWindowFocusFlag(5);
    dealFloatingFcous(title);
    if (startAssistantServer) startAssistantServer();
}

// Null when there is no tab widget, no current page, or a page that is not a script editor. The
// editing commands below all go through here and do nothing in those cases.
MScriptEditor* MainWindows::getCurrentScript() {
    return scriptTab ? qobject_cast<MScriptEditor*>(scriptTab->GetCurrentHighLightTabInfo().widget()) : nullptr;
}

void MainWindows::signalCommedCodeSlot() {
    if (MScriptEditor* editor = getCurrentScript()) editor->singalCommendCode();
}
void MainWindows::multiCommendCodeSlot() {
    if (MScriptEditor* editor = getCurrentScript()) editor->multiLineCommentCode();
}
void MainWindows::slotCancelSignalCommend() {
    if (MScriptEditor* editor = getCurrentScript()) editor->slotsCancelSigleCommendCode();
}
void MainWindows::slotCancelMultiCommend() {
    if (MScriptEditor* editor = getCurrentScript()) editor->slotsCancelMultiCommendCode();
}
void MainWindows::undoSlot() {
    if (MScriptEditor* editor = getCurrentScript()) editor->undo();
}
void MainWindows::redoSlot() {
    if (MScriptEditor* editor = getCurrentScript()) editor->redo();
}
void MainWindows::copyFileSlot() {
    if (MScriptEditor* editor = getCurrentScript()) editor->copy();
}
void MainWindows::pasteFileSlot() {
    if (MScriptEditor* editor = getCurrentScript()) editor->pasteFileSlot();
}
void MainWindows::cutFileSlot() {
    if (MScriptEditor* editor = getCurrentScript()) editor->cutFileSlot();
}

QString MainWindows::getCurrentFileName() {
    if (!scriptTab) return QString();
    const TabInfo info = scriptTab->GetCurrentHighLightTabInfo();
    // The tab hands out its text as a pointer that may be null; callers get an empty string then.
    return info.text() ? *info.text() : QString();
}

// Reads both lists from position.ini on the first request and keeps them. The flag is set before
// reading, so a missing file or key gives empty lists and is not tried again; later changes to the
// file are not picked up here.
void MainWindows::loadRecentLists() {
    if (m_recentLoaded) return;
    m_recentLoaded = true;
    QSettings position(GetHomePath(QStringLiteral("/position.ini")), QSettings::IniFormat);
    m_recentFiles = position.value(QStringLiteral("recentFileList/files")).toStringList();
    m_recentDirs = position.value(QStringLiteral("recentDirsList/dirs")).toStringList();
}

// Both getters load on demand, so they may be called in any order.
QStringList MainWindows::gerRecentFilesList() {
    loadRecentLists();
    return m_recentFiles;
}

QStringList MainWindows::getRecentDirs() {
    loadRecentLists();
    return m_recentDirs;
}

// The panels' own menus; empty until the file browser and workspace views fill them.
QMenu* MainWindows::panelMenu(const char* name) {
    const QString objectName = QLatin1String(name);
    if (auto* menu = findChild<QMenu*>(objectName, Qt::FindDirectChildrenOnly)) return menu;
    auto* menu = new ZvMenu(this, QString(), HEIGHT_24, WIDTH_180);
    // Without this name the next call would not find the menu and would create another.
    menu->setObjectName(objectName);
    return menu;
}

QMenu* MainWindows::getNaviAddressMenuPtr() { return panelMenu("naviAddressMenu"); }
QMenu* MainWindows::getNaviTreeMenuPtr() { return panelMenu("naviTreeMenu"); }
QMenu* MainWindows::getWorkspaceMenuPtr() { return panelMenu("workspaceMenu"); }
QMenu* MainWindows::getNaviTreeSubMenuPtr() { return panelMenu("naviTreeSubMenu"); }

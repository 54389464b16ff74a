#pragma once
// The centre widget of the desktop frame: the five docked panels, their containers and the splitter
// rules.

#include "zelvara/zv_io_qt/desktop_records.hpp"

#include <QFont>
#include <QObject>
#include <QSplitter>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QPointer>

#include <functional>
#include <memory>

class ColorMgr;
class CustomAction;
class MScriptEditor;
class QMenu;
class CustomMenubar;
class FontMgr;
class FontScaleWidget;
class MainDockWidget;
class SectionWidget;
class ZvTab;
class ZxInputBox;
class ZxWidgetHeader;
class QVBoxLayout;

namespace KRN {
class CommandEditor;
}

// A panel's container; reports being squeezed to nothing and coming back.
class CenterWidget : public QWidget {
    Q_OBJECT
public:
    enum Kind : int { Editor = 0, Workspace = 1, FileBrowser = 2, Command = 4, Assistant = 5 };
    explicit CenterWidget(int kind, QWidget* parent = nullptr);
    int kind() const { return m_kind; }

signals:
    void widgetChangeSignal(int typeWidget, bool status);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_kind;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
};

class MainWindows;

// Keeps splitter parts from being dragged too small.
class SplitterMgr : public QObject {
    Q_OBJECT
public:
    explicit SplitterMgr(MainWindows* owner);

public slots:
    void VerticalSplitterRes(int pos, int index);
    void HorizentalSplitterRes(int pos, int index);

private:
    MainWindows* m_owner;
};

class MainWindows : public QWidget {
    Q_OBJECT
    Q_MOC_INCLUDE("zelvara/ZxViewBase/custom_action.hpp")
    Q_MOC_INCLUDE("zelvara/zv_io_qt/script_editor.hpp")
public:
    // The panel that has the focus; 6 is none.
    enum ProData : int { EDITOR_FOCUS = 0, WORKSPACE_FOCUS = 1, FILETREE_FOCUS = 2, COMMAND_FOCUS = 4,
                         ASSISTANT_FOCUS = 5, NO_FOCUS = 6 };
    Q_ENUM(ProData)

    explicit MainWindows(QWidget* parent = nullptr);
    ~MainWindows() override;

    QWidget* getNaviAddressWidget() const { return widget_naviAddress; }
    CenterWidget* getNaviTreeWidget() const { return widget_naviTree; }
    CenterWidget* getScriptWidget() const { return widget_script; }
    CenterWidget* getWorkSpaceWidget() const { return widget_workspace; }
    CenterWidget* getCommandWidget() const { return widget_cmd; }
    CenterWidget* getAssistantWidget() const { return widget_ai; }
    QSplitter* getHSplitter() const { return hSplitter; }
    QSplitter* getVSplitter() const { return vSplitter; }
    MainDockWidget* GetDockWidget() const { return dockWidget; }
    KRN::CommandEditor* getCommandEditor() const { return m_cmd; }
    ZvTab* getScriptTab() const { return scriptTab; }

    // ---- fonts, colours and the panel focus value ----
    FontMgr* fontManager() const { return fontMgr.get(); }
    ColorMgr* colourManager() const { return colorMgr.get(); }
    // The menu strip whose buttons and menus take the menu-bar font; none until the frame sets one.
    CustomMenubar* getMenuBar() const { return m_menuBar; }
    void setMenuBar(CustomMenubar* menuBar) { m_menuBar = menuBar; }
    void setWorkSpaceFont(const QFont& font);
    void setFileTreeFont(const QFont& font);
    // 0 editor, 1 workspace, 2 file browser, 4 command window, 5 assistant, 6 none.
    int focusValue() const { return m_focusValue; }
    // Marks the panel and header of the value "focus" and all others "nofocus"; 6 marks none.
    void SetWindowFocusFlag(int value);
    // Brings the panel to the front; a floating one leaves no panel focused.
    void dealFloatingFcous(const QString& title);
    void DealFocuseWork();
    void SetStatusLayout(int index, bool flag);
    bool statusLayout(int index) const { return index >= 0 && index < 6 ? m_layoutFlags[index] : false; }
    // ---- end fonts, colours and focus ----

    // ---- font-size indicator, function-stack box, search pop-up, assistant ----
    // The status bar's font-size indicator; the frame places it.
    FontScaleWidget* GetFontScaleWidget() const { return fontScaleWidget; }
    // The workspace's box of call-stack levels: shown while the interpreter debugs, else cleared
    // and hidden.
    ZxInputBox* getFunctionStackBox() const { return functionStackBox; }
    void syncFunctionStackBox();
    // The interpreter's debug state; 0 when it is not debugging.
    static int debugState();
    // The desktop-wide search's pop-up list; none until the search box places one.
    void setSearchResultList(QWidget* list) { m_searchList = list; }
    // Shows the search pop-up, or hides it when it is open.
    void ChangeSearchWidget(bool show);
    // Starts the assistant's local server when it is not running; set by the assistant panel.
    std::function<void()> startAssistantServer;
    // ---- end font-size indicator, function-stack box, search pop-up, assistant ----

    static QString fileBrowserTitle();
    static QString assistantTitle();
    static QString workspaceTitle();
    static QString editorTitle();
    static QString commandTitle();

signals:
    void closeMenuSignal();
    void changCurrentScriptPath(const QString& path);
    void hideFileTreePanalSignal();
    void hideAIChatPanalSignal();
    void hideWorkSpacePannalSignal();
    void hideEditorPannalSignal();
    void hideCommandPannalSignal();
    void CenterWidgetHideSignal(int typeWidget, bool status);
    void signalRunStatus(bool runStatus);
    void FocusModuleignal(MainWindows::ProData type);
    // ---- menus and tool bar ----
    void updateRecentFileListSignals();
    void updateRecentDirListSignals();
    void recoverBtnEnableSignal();
    void disableBtnSignal();
    void debugWaitSignal();
    void NotifyQuitDebuggerSignal();
    // ---- end menus and tool bar ----

public slots:
    // The font operations forward to the font manager.
    void RealTimeChangefont(PUSHBUTTONFLAG fontFlag = CURRENT_BTN);
    void RealTimeFontMinus();
    void RealTimeFontPlus();
    void SetScriptFont(QFont chineseFont, QFont englishFont);
    void InitFont();
    void RecoverDefault();
    void SetWholeFont(QString setPath);
    // ---- function-stack box, search boxes and colours ----
    void setVisibleFuncStatck(bool vis);
    // The search boxes come with the desktop-wide search; none until then.
    QWidget* getNaviTreeSearchBoxPtr() { return m_treeSearchBox; }
    QWidget* getGloabalSearchBoxPtr() { return m_globalSearchBox; }
    void ResponseSelfDefineColor();
    // ---- end function-stack box, search boxes and colours ----

    // ---- menus and tool bar ----
    // The view menu's panel entries: each shows its panel when hidden and hides it when shown.
    void viewFileTreeSlot(QList<int>& horLayout, QList<int>& verLayout, CustomAction* action,
                          CustomAction* exclusionAction);
    void hideAIChatSlot(QList<int>& horLayout, QList<int>& verLayout, CustomAction* action,
                        CustomAction* exclusionAction);
    void showAIChatSlot(QList<int>& horLayout, QList<int>& verLayout, CustomAction* action,
                        CustomAction* exclusionAction);
    void viewCmdSlot(QList<int>& horLayout, QList<int>& verLayout, CustomAction* actCls);
    void viewScriptSlot(QList<int>& horLayout, QList<int>& verLayout, CustomAction* actCls);
    void viewWorkspaceSlot(QList<int>& horLayout, QList<int>& verLayout, CustomAction* actCls);
    // The editing commands act on the highlighted script editor; without one they do nothing.
    MScriptEditor* getCurrentScript();
    void signalCommedCodeSlot();
    void multiCommendCodeSlot();
    void slotCancelSignalCommend();
    void slotCancelMultiCommend();
    void undoSlot();
    void redoSlot();
    void copyFileSlot();
    void pasteFileSlot();
    void cutFileSlot();
    // The title of the highlighted tab, empty without one.
    QString getCurrentFileName();
    QStringList gerRecentFilesList();
    QStringList getRecentDirs();
    QMenu* getNaviAddressMenuPtr();
    QMenu* getNaviTreeMenuPtr();
    QMenu* getWorkspaceMenuPtr();
    QMenu* getNaviTreeSubMenuPtr();
    // ---- end menus and tool bar ----

private slots:
    // Descending order.
    bool compare(int a, int b) { return a > b; }

private:
    void initUI();
    void initFocusSlots();
    QWidget* placeholder(QWidget* parent, const QString& title);

    SectionWidget* naviTreeSection = nullptr;
    SectionWidget* workspaceSection = nullptr;
    SectionWidget* scriptSection = nullptr;
    SectionWidget* commandSection = nullptr;
    QWidget* centralwidget = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* widget_naviaddress_search = nullptr;
    QWidget* widget_naviAddress = nullptr;
    QWidget* widget_search = nullptr;
    MainDockWidget* dockWidget = nullptr;
    QSplitter* hSplitter = nullptr;
    QSplitter* vSplitter = nullptr;
    CenterWidget* widget_naviTree = nullptr;
    CenterWidget* widget_ai = nullptr;
    CenterWidget* widget_script = nullptr;
    CenterWidget* widget_cmd = nullptr;
    CenterWidget* widget_workspace = nullptr;
    ZxWidgetHeader* treeHeader = nullptr;
    ZxWidgetHeader* scriptHeader = nullptr;
    ZxWidgetHeader* workspaceHeader = nullptr;
    ZxWidgetHeader* commandHeader = nullptr;
    ZvTab* scriptTab = nullptr;
    KRN::CommandEditor* m_cmd = nullptr;
    ZxInputBox* functionStackBox = nullptr;
    FontScaleWidget* fontScaleWidget = nullptr;
    QPointer<QWidget> m_searchList;
    QWidget* m_treeSearchBox = nullptr;
    QWidget* m_globalSearchBox = nullptr;
    std::shared_ptr<SplitterMgr> splitterMgr;
    std::shared_ptr<FontMgr> fontMgr;
    std::shared_ptr<ColorMgr> colorMgr;
    CustomMenubar* m_menuBar = nullptr;
    int m_focusValue = 6;
    unsigned char m_layoutFlags[6] = {};
    // ---- menus and tool bar ----
    QMenu* panelMenu(const char* name);
    // The recent lists as stored at the last close, read on first use.
    void loadRecentLists();
    bool m_recentLoaded = false;
    QStringList m_recentFiles;
    QStringList m_recentDirs;
    // ---- end menus and tool bar ----
};

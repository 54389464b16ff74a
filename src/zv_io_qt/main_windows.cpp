/*
 * Builds the main window's widget tree and joins the panels, dock, splitters, fonts and colours
 * together. Five CenterWidget panels go into one dock area under an address and search strip, and
 * the panel titles serve as the keys by which the dock and the window name a panel. The
 * constructor depends on its order: initUI creates the widgets, the splitter, font and colour
 * managers then work on them, and the focus handlers are connected last. Panels reduced to nothing
 * or hidden from the dock are reported through the window's own signals, while font requests are
 * passed on to the font manager.
 */
#include "zelvara/zv_io_qt/main_windows.hpp"

#include "zelvara/zv_io_qt/colour_manager.hpp"
#include "zelvara/zv_io_qt/command_editor.hpp"
#include "zelvara/zv_io_qt/export_registry.hpp"
#include "zelvara/zv_io_qt/font_manager.hpp"
#include "zelvara/zv_io_qt/font_scale_widget.hpp"
#include "zelvara/zv_io_qt/help_lookup.hpp"

#include <zelvara/ZxViewBase/input_box.hpp>
#include <zelvara/ZxViewBase/zv_tab.hpp>
#include <zelvara/ZxViewBase/zx_widget_header.hpp>
#include <zelvara/tarnwing/container_widget.hpp>
#include <zelvara/tarnwing/main_dock_widget.hpp>
#include <zelvara/tarnwing/section_content.hpp>

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {

// Yields an empty string when the resource cannot be opened, so a missing style sheet leaves the
// widget unstyled instead of stopping construction.
QString resourceText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
    return QString::fromUtf8(file.readAll());
}

// The numbers match the panel values that SetWindowFocusFlag takes: 0 script, 1 workspace, 2 file
// browser, 4 command, 5 assistant. Any other number, 3 included, gives null, and the caller must
// test for that.
const char* objectNameOf(int kind) {
    switch (kind) {
        case 0: return "widget_script";
        case 1: return "widget_workspace";
        case 2: return "widget_naviTree";
        case 4: return "widget_cmd";
        case 5: return "widget_ai";
        default: return nullptr;
    }
}

}  // namespace

// A panel container that knows its kind, so that one class can serve all five panels. The object
// name lets style sheet rules address a single panel; a kind without a name keeps the empty
// default.
CenterWidget::CenterWidget(int kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    if (const char* name = objectNameOf(kind)) setObjectName(QLatin1String(name));
    setStyleSheet(resourceText(QStringLiteral(":/css/mainwindow.css")));
}

// Turns size changes into "gone" (false) and "back" (true) reports. False is sent at every resize
// that has a zero side, so 0x300 followed by 0x310 reports twice; true is sent only when the
// remembered size held a zero.
void CenterWidget::resizeEvent(QResizeEvent* event) {
    const int w = event->size().width(), h = event->size().height();
    // These two can be squeezed in either direction, so both sides are remembered. Going from
    // 400x200 to 400x0 sends false and stores height 0; the next 400x150 finds that 0, sends true
    // and stores the new size.
    if (m_kind == Editor || m_kind == Command) {
        if (w == 0 || h == 0) {
            m_lastWidth = w;
            m_lastHeight = h;
            emit widgetChangeSignal(m_kind, false);
        } else if (w > 0 && h > 0) {
            // The test must read the old size before the next two lines overwrite it, or the
            // return from zero would go unnoticed.
            if (m_lastWidth == 0 || m_lastHeight == 0) emit widgetChangeSignal(m_kind, true);
            m_lastWidth = w;
            m_lastHeight = h;
        }
    } else if (m_kind == Workspace || m_kind == FileBrowser) {
        if (w == 0 || h == 0) {
            m_lastWidth = w;
            emit widgetChangeSignal(m_kind, false);
        } else if (w > 0 && h > 0) {
            if (m_lastWidth == 0) emit widgetChangeSignal(m_kind, true);
            m_lastWidth = w;
        }
    }
    QWidget::resizeEvent(event);
}

// A plain QWidget subclass does not draw its style sheet background by itself; drawing PE_Widget
// through the style makes the panel's rules visible.
void CenterWidget::paintEvent(QPaintEvent* event) {
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

// Keeps the splitter parts from being dragged too small. It has no QObject parent because the
// window holds it in a shared pointer, and a parent would delete it a second time. The owner's
// splitters must already exist, since they are connected here.
SplitterMgr::SplitterMgr(MainWindows* owner) : QObject(nullptr), m_owner(owner) {
    connect(owner->getVSplitter(), &QSplitter::splitterMoved, this, &SplitterMgr::VerticalSplitterRes);
    connect(owner->getHSplitter(), &QSplitter::splitterMoved, this, &SplitterMgr::HorizentalSplitterRes);
}

void SplitterMgr::VerticalSplitterRes(int, int) {
    QSplitter* splitter = m_owner->getVSplitter();
    QList<int> sizes = splitter->sizes();
    // A splitter with fewer parts than the rule names is left alone.
    if (sizes.size() < 2) return;
    // Heights up to 57 are raised to 58, so 40 becomes 58 while 58 stays. A part collapsed to 0 is
    // raised as well.
    if (sizes[0] <= 57) {
        sizes[0] = 58;
        splitter->setSizes(sizes);
    }
    if (sizes[1] <= 57) {
        sizes[1] = 58;
        splitter->setSizes(sizes);
    }
}

// Raises each of the first three widths to at least 120: 50, 800, 150 becomes 120, 800, 150. The
// sum may then exceed the space there is, and QSplitter shares out the difference by itself.
void SplitterMgr::HorizentalSplitterRes(int, int) {
    QSplitter* splitter = m_owner->getHSplitter();
    QList<int> sizes = splitter->sizes();
    // The bound follows the real number of parts, so a splitter with one or two is not indexed
    // past its end.
    for (int i = 0; i < std::min<int>(3, sizes.size()); ++i)
        if (sizes[i] < 120) sizes[i] = 120;
    splitter->setSizes(sizes);
}

// These five titles are more than labels: the dock is asked to show, hide and activate panels by
// them, and its signals are matched against them. Take a title from here instead of repeating the
// text, or the comparisons stop matching.
QString MainWindows::fileBrowserTitle() { return tr("当前文件夹"); }
QString MainWindows::assistantTitle() { return tr("智能助手"); }
QString MainWindows::workspaceTitle() { return tr("工作区"); }
QString MainWindows::editorTitle() { return tr("编辑器"); }
QString MainWindows::commandTitle() { return tr("命令行窗口"); }

// The steps depend on each other. SplitterMgr reads the splitters initUI made, InitFont forwards
// to fontMgr and so needs it created first, and the connections need m_cmd.
MainWindows::MainWindows(QWidget* parent) : QWidget(parent) {
    initUI();
    splitterMgr = std::make_shared<SplitterMgr>(this);
    // ---- fonts and colours ----
    fontMgr = std::make_shared<FontMgr>(this);
    colorMgr = std::make_shared<ColorMgr>(this);
    InitFont();
    colorMgr->ColorInit();
    fontMgr->SetFlag(MENUBAR_BTN);
    fontMgr->InitSlots();
    colorMgr->ColorInitSlot();
    connect(m_cmd, &KRN::CommandEditor::signalWriteFont, this, &MainWindows::RealTimeChangefont);
    // The frame places the indicator in its status bar; until then it has no parent.
    fontScaleWidget = new FontScaleWidget;
    // Whoever becomes the indicator's parent may destroy it before this window goes. Clearing the
    // pointer lets SetWindowFocusFlag and the destructor see that it is gone.
    connect(fontScaleWidget, &QObject::destroyed, this, [this] { fontScaleWidget = nullptr; });
    connect(fontScaleWidget, &FontScaleWidget::minusBtnClickedSig, this, &MainWindows::RealTimeFontMinus);
    connect(fontScaleWidget, &FontScaleWidget::plusBtnClickedSig, this, &MainWindows::RealTimeFontPlus);
    // The indicator is the context object here, so the connection ends with it and the lambda
    // cannot run on the cleared pointer.
    connect(m_cmd, &KRN::CommandEditor::FontSizeChangedSignal, fontScaleWidget,
            [this](int size) { fontScaleWidget->ResponseScaleChanged(size); });
    // ---- end fonts and colours ----
    initFocusSlots();
}

MainWindows::~MainWindows() {
    // Once placed in a parent, the indicator is deleted by that parent; only one that was never
    // placed belongs to this window.
    if (fontScaleWidget && !fontScaleWidget->parent()) delete fontScaleWidget;
}

// ---- fonts, colours and focus ----
void MainWindows::RealTimeChangefont(PUSHBUTTONFLAG fontFlag) { fontMgr->RealTimeChangefont(fontFlag); }
void MainWindows::RealTimeFontMinus() { fontMgr->RealTimeFontMinus(); }
void MainWindows::RealTimeFontPlus() { fontMgr->RealTimeFontPlus(); }
void MainWindows::SetScriptFont(QFont chineseFont, QFont englishFont) {
    fontMgr->SetScriptFont(chineseFont, englishFont);
}
void MainWindows::InitFont() { fontMgr->InitFont(); }
void MainWindows::RecoverDefault() { fontMgr->RecoverDefault(); }
void MainWindows::SetWholeFont(QString setPath) { fontMgr->SetWholeFont(setPath); }

// The panels' own views come later; their containers carry the font down to them.
void MainWindows::setWorkSpaceFont(const QFont& font) {
    widget_workspace->setFont(font);
    widget_workspace->update();
}
void MainWindows::setFileTreeFont(const QFont& font) { widget_naviTree->setFont(font); }

// ---- end fonts, colours and focus ----

// A panel whose content comes later keeps its place and title in the layout.
QWidget* MainWindows::placeholder(QWidget* parent, const QString& title) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("placeholder"));
    label->setAccessibleName(title);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Creates every widget once and must run before anything else in the constructor. Many widgets
// start without a parent and receive one when a layout that is installed on a panel takes them in.
void MainWindows::initUI() {
    centralwidget = new QWidget(this);
    verticalLayout_2 = new QVBoxLayout(centralwidget);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout_2->setSpacing(1);

    widget_naviaddress_search = new QWidget(centralwidget);
    widget_naviaddress_search->setObjectName(QStringLiteral("widget_naviaddress_search"));
    widget_naviaddress_search->setFixedHeight(31);
    auto* verticalLayout = new QVBoxLayout(widget_naviaddress_search);
    verticalLayout->setSpacing(12);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto* horizontalLayout = new QHBoxLayout;
    widget_naviAddress = new QWidget(widget_naviaddress_search);
    widget_naviAddress->setObjectName(QStringLiteral("widget_naviAddress"));
    widget_naviAddress->setFixedHeight(31);
    widget_search = new QWidget(widget_naviaddress_search);
    widget_search->setObjectName(QStringLiteral("widget_search"));
    widget_search->setFixedHeight(31);
    // The stretch factors share the width 5 to 1: of 1200 free pixels the address part gets about
    // 1000 and the search part 200.
    horizontalLayout->addWidget(widget_naviAddress, 1600);
    horizontalLayout->addWidget(widget_search, 320);
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 5, 0);
    verticalLayout->addLayout(horizontalLayout);

    dockWidget = new MainDockWidget(this);
    verticalLayout_2->addWidget(widget_naviaddress_search);
    hSplitter = new QSplitter(Qt::Horizontal, centralwidget);
    // The panels live in the dock, not in the splitters. The splitters still have to exist,
    // because SplitterMgr connects to both.
    hSplitter->hide();

    const char* focusStatus = "focusStatus";
    widget_naviTree = new CenterWidget(CenterWidget::FileBrowser);
    // Ignored makes the layout disregard the size hint, so the content cannot dictate the panel's
    // width.
    widget_naviTree->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    widget_ai = new CenterWidget(CenterWidget::Assistant);
    widget_ai->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    vSplitter = new QSplitter(Qt::Vertical, hSplitter);
    widget_script = new CenterWidget(CenterWidget::Editor);
    widget_script->setMinimumWidth(400);
    widget_cmd = new CenterWidget(CenterWidget::Command);
    widget_cmd->setMinimumHeight(130);
    widget_workspace = new CenterWidget(CenterWidget::Workspace);
    widget_workspace->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    widget_workspace->setMinimumWidth(192);
    // SetWindowFocusFlag compares against this property before restyling, so each panel starts
    // with a definite "nofocus" mark.
    for (QWidget* w : {static_cast<QWidget*>(widget_naviTree), static_cast<QWidget*>(widget_ai),
                       static_cast<QWidget*>(widget_script), static_cast<QWidget*>(widget_cmd),
                       static_cast<QWidget*>(widget_workspace)})
        w->setProperty(focusStatus, QStringLiteral("nofocus"));

    // Each call places a panel relative to a section returned earlier, so the order builds the
    // layout. The assistant shares the file browser's section as a tab and the workspace goes to
    // the right of it; the editor is then put left of the workspace, and the command window below
    // the editor. From left to right that gives browser, editor over command, workspace.
    naviTreeSection = dockWidget->AddDockWidgetContent(widget_naviTree, fileBrowserTitle(), nullptr, LeftDropArea);
    dockWidget->AddDockWidgetContent(widget_ai, assistantTitle(), naviTreeSection, CenterDropArea);
    workspaceSection =
        dockWidget->AddDockWidgetContent(widget_workspace, workspaceTitle(), naviTreeSection, RightDropArea);
    scriptSection = dockWidget->AddDockWidgetContent(widget_script, editorTitle(), workspaceSection, LeftDropArea);
    commandSection = dockWidget->AddDockWidgetContent(widget_cmd, commandTitle(), scriptSection, BottomDropArea);
    // The assistant's tab is put away behind the file browser's.
    dockWidget->SetActiveTab(fileBrowserTitle());

    // The dock reports one signal for all panels; the title decides which of the window's own
    // signals is sent on. An unknown title sends nothing.
    connect(dockWidget, &MainDockWidget::SighidePannal, this, [this](SectionContent::RefPtr content) {
        if (!content) return;
        const QString title = content->title();
        if (title == fileBrowserTitle()) emit hideFileTreePanalSignal();
        else if (title == workspaceTitle()) emit hideWorkSpacePannalSignal();
        else if (title == editorTitle()) emit hideEditorPannalSignal();
        else if (title == commandTitle()) emit hideCommandPannalSignal();
        else if (title == assistantTitle()) emit hideAIChatPanalSignal();
    });
    verticalLayout_2->addWidget(dockWidget);
    // The strip has a fixed height of 31, so additional height goes to the dock.
    verticalLayout_2->setStretchFactor(widget_naviaddress_search, 1);
    verticalLayout_2->setStretchFactor(dockWidget, 20);
    // The assistant is left out because CenterWidget::resizeEvent sends nothing for its kind.
    for (CenterWidget* w : {widget_naviTree, widget_script, widget_cmd, widget_workspace})
        connect(w, &CenterWidget::widgetChangeSignal, this, &MainWindows::CenterWidgetHideSignal);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(centralwidget);
    outer->setSpacing(0);
    outer->setContentsMargins(1, 0, 1, 0);

    // File browser: its header (hidden, the dock's title bar stands in) and its placeholder.
    treeHeader = new ZxWidgetHeader(resourceText(QStringLiteral(":/css/widgetHeaderLeft.css")), false, NormalTitle);
    treeHeader->setFixedHeight(30);
    treeHeader->setObjectName(QStringLiteral("treeHeader"));
    treeHeader->setTitleText(fileBrowserTitle());
    treeHeader->hide();
    // Leads to the same window signal as hiding the panel through the dock, so a receiver need not
    // tell the two apart. The other headers are connected alike.
    connect(treeHeader, &ZxWidgetHeader::hidePannalSiganl, this, &MainWindows::hideFileTreePanalSignal);
    auto* treeLayout = new QVBoxLayout(widget_naviTree);
    treeLayout->setSpacing(0);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(treeHeader);
    treeLayout->addWidget(placeholder(widget_naviTree, fileBrowserTitle()));

    auto* aiLayout = new QVBoxLayout(widget_ai);
    aiLayout->setSpacing(0);
    aiLayout->setContentsMargins(0, 0, 0, 0);
    aiLayout->addSpacing(3);
    aiLayout->addWidget(placeholder(widget_ai, assistantTitle()));

    workspaceHeader = new ZxWidgetHeader(resourceText(QStringLiteral(":/css/widgetHeadRight.css")));
    workspaceHeader->setFixedHeight(30);
    workspaceHeader->setTitleText(workspaceTitle());
    workspaceHeader->hide();
    connect(workspaceHeader, &ZxWidgetHeader::hidePannalSiganl, this, &MainWindows::hideWorkSpacePannalSignal);
    auto* workspaceLayout = new QVBoxLayout(widget_workspace);
    workspaceLayout->setSpacing(0);
    workspaceLayout->setContentsMargins(0, 0, 0, 0);
    workspaceLayout->addWidget(workspaceHeader);
    workspaceLayout->addSpacing(2);
    functionStackBox = new ZxInputBox(widget_workspace, ZxInputBox::SelectComboInput, 24, 120);
    functionStackBox->setObjectName(QStringLiteral("functionStackBox"));
    // Starts hidden; setVisibleFuncStatck shows it when the interpreter is in debug mode.
    functionStackBox->hide();
    workspaceLayout->addWidget(functionStackBox);
    workspaceLayout->addWidget(placeholder(widget_workspace, workspaceTitle()));

    scriptTab = new ZvTab(nullptr, DefaultType);
    scriptTab->setContentsMargins(2, 0, 2, 2);
    scriptTab->HideHideButton();
    scriptHeader = new ZxWidgetHeader(resourceText(QStringLiteral(":/css/widgetHeaderLeft.css")), true);
    scriptHeader->setFixedHeight(30);
    scriptHeader->setObjectName(QStringLiteral("scriptHeader"));
    scriptHeader->setTitleText(editorTitle());
    scriptHeader->hide();
    connect(scriptHeader, &ZxWidgetHeader::hidePannalSiganl, this, &MainWindows::hideEditorPannalSignal);
    auto* scriptLayout = new QVBoxLayout(widget_script);
    scriptLayout->setSpacing(0);
    scriptLayout->setContentsMargins(0, 0, 0, 0);
    scriptLayout->addWidget(scriptHeader);
    scriptLayout->addSpacing(2);
    scriptLayout->addWidget(scriptTab);
    scriptHeader->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    scriptTab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    commandHeader = new ZxWidgetHeader(resourceText(QStringLiteral(":/css/widgetHeadTop.css")));
    commandHeader->setFixedHeight(30);
    commandHeader->setTitleText(commandTitle());
    commandHeader->hide();
    connect(commandHeader, &ZxWidgetHeader::hidePannalSiganl, this, &MainWindows::hideCommandPannalSignal);
    m_cmd = new KRN::CommandEditor(nullptr);
    m_cmd->setObjectName(QStringLiteral("m_cmd"));
    auto* cmdLayout = new QVBoxLayout(widget_cmd);
    cmdLayout->setSpacing(0);
    cmdLayout->setContentsMargins(0, 0, 0, 0);
    commandHeader->setMinimumHeight(30);
    cmdLayout->addWidget(commandHeader, 1);
    cmdLayout->addSpacing(5);
    m_cmd->setMinimumHeight(0);
    // With its size hint ignored, the editor takes whatever the panel leaves it; the lower limit
    // is the 130 set on widget_cmd.
    m_cmd->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    cmdLayout->addWidget(m_cmd, 20);
    connect(m_cmd, &KRN::CommandEditor::signalRunStatus, this, &MainWindows::signalRunStatus);
    // The interpreter's "doc" requests open their help pages.
    auto& hooks = zelv::desktop::desktopHooks();
    // A handler installed earlier is kept. This one captures nothing, so it stays valid even after
    // the window is destroyed.
    if (!hooks.openDoc) hooks.openDoc = [](const QString& topic) { Help::help(topic); };
}

// The frame's tool bar: its button groups, the looks of the two split buttons, run and stop
// following the interpreter's busy state, and the debug group's states.
#include "zelvara/zv_io_qt/main_frame.hpp"

#include "zelvara/zv_io_qt/main_windows.hpp"
#include "zelvara/zv_io_qt/script_editor.hpp"

#include <zelvara/ZxViewBase/communicate.hpp>
#include <zelvara/ZxViewBase/custom_action.hpp>
#include <zelvara/ZxViewBase/zv_tab.hpp>
#include <zelvara/ZxViewBase/zx_message_box.hpp>
#include <zelvara/ZxViewBase/zx_tips.hpp>

#include <QEnterEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>

// Builds the frame's tool bar and keeps its buttons in step with the menu, the interpreter and the
// debugger. InitToolBar creates the buttons and their actions, lays them out in one row, forwards
// plain clicks to the centre widget, and calls connectToolBar once the buttons exist. From then on
// signals drive everything: hover and menu events change look properties on the split buttons, the
// busy signal switches run and stop, and the centre's debug signals move the debug group between
// idle, stepping and waiting. The debug and continue actions hold part of that state in their
// labels, which some handlers read back. Optional slots of the centre are looked up by signature
// at run time, so a centre without them still works.
void CustomToolButton::enterEvent(QEnterEvent* event) {
    emit EnterSignal();
    QToolButton::enterEvent(event);
}

// Emits LeaveEvent, which is a signal here, before passing the event on. The base call must stay,
// because QToolButton repaints an auto-raise button when the pointer leaves, and both arrow halves
// use auto-raise.
void CustomToolButton::leaveEvent(QEvent* event) {
    emit LeaveEvent();
    QToolButton::leaveEvent(event);
}

namespace {

// Names of the dynamic properties that hold a split button's look: kMain on the main half, kArrow
// on the arrow half. The values double as state: "TwoAry" is at rest, "ThreeAry" is hovered, and
// "oneAry" means the menu or pop-up is open. Each half must be written and read under its own
// name, or pressed() finds nothing.
constexpr const char* kMain = "clicktn";
constexpr const char* kArrow = "clickFileNew";
constexpr const char* kDisabledGrey = "QToolButton:disabled { color: #cccccc; }";

// Sets a look property and re-polishes that one button.
void setLook(QToolButton* button, const char* property, const char* value) {
    // Qt does not re-evaluate style rules when a dynamic property changes, so the style sheet is
    // set again afterwards. This also wipes any sheet the button has of its own, so setLook must
    // not be used on the run and stop buttons, which carry kDisabledGrey.
    button->setProperty(property, QString::fromLatin1(value));
    button->setStyleSheet(QString());
}

// True while the half's menu or pop-up is open. A property that was never set converts to an empty
// string and so counts as not pressed.
bool pressed(QToolButton* button, const char* property) {
    return button->property(property).toString() == QLatin1String("oneAry");
}

// Returns a fresh line with no parent. The layout it is added to gives it one, so each gap between
// groups needs its own call.
QFrame* separator() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(0);
    line->setMidLineWidth(1);
    line->setFixedHeight(56);
    line->setStyleSheet(QStringLiteral("color: #e1e1e1;"));
    return line;
}

// Stacks two widgets without a gap and makes the holder their parent. The caller must put the
// holder in a layout, since the holder itself starts without a parent.
QWidget* column(QWidget* top, QWidget* bottom, const QMargins& margins = {}) {
    auto* holder = new QWidget;
    auto* box = new QVBoxLayout(holder);
    box->setContentsMargins(margins);
    box->setSpacing(0);
    box->addWidget(top);
    box->addWidget(bottom);
    return holder;
}

// The centre's slot of that signature, or an invalid method when the centre has none.
QMetaMethod centreMethod(QObject* centre, const char* signature) {
    // The lookup uses the object's real class at run time, so this code needs no declaration of
    // the slot. The signature is normalized first because indexOfMethod compares exact text. A
    // miss gives -1 and becomes an invalid method, so callers test isValid() before they invoke.
    const QMetaObject* meta = centre->metaObject();
    const int index = meta->indexOfMethod(QMetaObject::normalizedSignature(signature).constData());
    return index < 0 ? QMetaMethod() : meta->method(index);
}

// Accepts a letter or a Chinese character first, then letters, digits, underscores or Chinese
// characters. "fit_1" passes; "1fit", "_fit" and "a.b" fail, and so does an empty name, because
// the first character is required.
bool validScriptName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z\u4e00-\u9fa5][a-zA-Z0-9_\u4e00-\u9fa5]*$"));
    return pattern.match(name).hasMatch() && !name.contains(QChar(0x2014));
}

}  // namespace

// Must run after the centre widget exists, because connectToolBar at the end dereferences it. The
// steps depend on each other: buttons first, then tips, layout and bindings, then the signal
// connections, and last the idle state of the debug steps.
void ZelvMainWindow::InitToolBar() {
    QToolBar* bar = zxGetToolBar();
    QList<QPair<QToolButton*, QString>> tipped;
    const auto makeAction = [this](const QString& label) {
        auto* action = new CustomAction(QString(), QString(), nullptr, 24);
        action->setParent(this);
        // Only the icon text is set. QAction::text() falls back to the icon text when an action
        // has no text of its own, so for such actions a later setIconText also changes what text()
        // returns. The continue handler relies on this.
        action->setIconText(label);
        return action;
    };
    const auto button = [&](QToolButton* b, const char* name, const QString& label, const char* icon, QSize iconSize,
                            Qt::ToolButtonStyle style, QAction* action = nullptr) {
        b->setObjectName(QLatin1String(name));
        // Callers that need the action later pass in their own and keep it in a member; the others
        // get one made here and reach it through defaultAction().
        if (!action) action = makeAction(label);
        else action->setIconText(label);
        action->setIcon(QIcon(QString::fromUtf8(icon)));
        b->setDefaultAction(action);
        b->setIconSize(iconSize);
        b->setToolButtonStyle(style);
        // setDefaultAction copies the action's tip to the button, so the clearing has to follow
        // it. Otherwise Qt's plain tip would show beside the styled one.
        b->setToolTip(QString());
        // Buttons without a label, the two arrow halves, get no styled tip.
        if (!label.isEmpty()) tipped.append({b, label});
        return b;
    };
    const QSize s32(32, 32);
    const auto under = Qt::ToolButtonTextUnderIcon;
    const auto beside = Qt::ToolButtonTextBesideIcon;

    m_newMainBtn = new CustomToolButton;
    button(m_newMainBtn, "newFileBtn", tr("新建"), ":/src/toolbar/btn_toolbar_new_normal_40.svg", {54, 40}, under);
    m_newMainBtn->setMinimumWidth(54);
    m_newMainBtn->setProperty(kMain, QStringLiteral("TwoAry"));
    m_toolNewMenu = new QMenu;
    // The menu has no parent, so it is deleted when the frame is destroyed. The pointer is
    // captured by value because the frame's members are already gone when destroyed() is emitted.
    // Using the menu as the context drops the connection if the menu dies first.
    connect(this, &QObject::destroyed, m_toolNewMenu, [menu = m_toolNewMenu] { delete menu; });
    m_toolNewMenu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_toolNewMenu->setAttribute(Qt::WA_TranslucentBackground);
    m_toolNewMenu->setFixedWidth(182);
    auto* newScript = new CustomAction(tr("脚本"), QString(), nullptr, 24);
    auto* newFunction = new CustomAction(tr("函数"), QString(), nullptr, 24);
    newScript->setParent(this);
    newFunction->setParent(this);
    m_toolNewMenu->addAction(newScript);
    m_toolNewMenu->addAction(newFunction);
    bindToCentre(newScript, "responseAddFile()");
    bindToCentre(newFunction, "createFunction()");

    m_newArrowBtn = new CustomToolButton;
    button(m_newArrowBtn, "newFileClickButton", QString(), ":/src/toolbar/btn_navbar_arrowdown_normal_16.svg", {54, 10},
           Qt::ToolButtonIconOnly);
    m_newArrowBtn->setFixedHeight(10);
    m_newArrowBtn->setAutoRaise(true);
    m_newArrowBtn->setArrowType(Qt::NoArrow);
    m_newArrowBtn->setMenu(m_toolNewMenu);
    // InstantPopup opens the menu on press without triggering the arrow's own action, so
    // aboutToShow and aboutToHide are the signals that mark this pair as pressed.
    m_newArrowBtn->setPopupMode(QToolButton::InstantPopup);
    m_newArrowBtn->setProperty(kArrow, QStringLiteral("TwoAry"));
    m_newMainBtn->setArrowType(Qt::NoArrow);

    auto* openBtn = button(new QToolButton, "openFile", tr("打开   "), ":src/toolbar/btn_toolbar_ open_normal_32.svg", s32, beside);
    auto* saveAsBtn = button(new QToolButton, "saveOther", tr("另存为"), ":src/toolbar/btn_toolbar_ saveas_normal_32.svg", s32, beside);
    // The two stacked buttons are lined up by giving the upper one the lower one's natural width
    // plus 8 pixels. The hint depends on label and icon, so it can only be read after button() has
    // set both. The pairs further down follow the same order.
    openBtn->setFixedWidth(saveAsBtn->sizeHint().width() + 8);
    auto* saveBtn = button(new QToolButton, "savetoolbtn", tr("保存"), ":/src/toolbar/btn_toolbar_ save_normal_40.svg", {40, 40}, under);
    saveBtn->setMinimumWidth(70);
    auto* singleBtn = button(new QToolButton, "singleComend", tr("单行注释"),
                             ":src/toolbar/btn_toolbar_singlelinecomments_normal_40.svg", {40, 40}, under);
    singleBtn->setMinimumWidth(54);
    auto* multiBtn = button(new QToolButton, "multiComend", tr("多行注释"),
                            ":src/toolbar/btn_toolbar_multilinecomments_normal_40.svg", {40, 41}, under);
    multiBtn->setMinimumWidth(54);
    auto* insertSecBtn = button(new QToolButton, "insertSecAct", tr("插入节"),
                                ":/src/toolbar/btn_toolbar_ insert section_normal_40.svg", {55, 41}, under);
    auto* runSecBtn = button(new QToolButton, "runSecAct", tr("运行节"), ":src/toolbar/btn_toolbar_ playsection_normal_40.svg",
                             {55, 41}, under);
    auto* runGoBtn = button(new QToolButton, "runAndGoSecAct", tr("运行节并前进"),
                            ":/src/toolbar/btn_toolbar_playsectionAndgoon_normal_32.svg", s32, beside);
    auto* runRestBtn = button(new QToolButton, "runAllNextSecAct", tr("运行剩余节    "),
                              ":src/toolbar/btn_toolbar_playremainingsection_normal_32.svg", s32, beside);
    runRestBtn->setFixedWidth(runGoBtn->sizeHint().width() + 8);
    m_toolRunAct = makeAction(tr("运行"));
    m_runBtn = button(new QToolButton, "run", tr("运行"), ":src/toolbar/btn_toolbar_ play_normal_40.svg", {50, 41}, under,
                      m_toolRunAct);
    // A sheet on the button itself, which greys the label while it is disabled.
    m_runBtn->setStyleSheet(QLatin1String(kDisabledGrey));
    m_toolStopAct = makeAction(tr("停止"));
    m_stopBtn = button(new QToolButton, "stop", tr("停止"), ":src/toolbar/btn_toolbar_ stop_normal_40.svg", {50, 41}, under,
                       m_toolStopAct);
    m_stopBtn->setStyleSheet(QLatin1String(kDisabledGrey));

    m_toolDebugAct = makeAction(tr("调试"));
    m_debugMainBtn = new CustomToolButton;
    button(m_debugMainBtn, "debug", tr("调试"), ":/src/toolbar/btn_toolbar_debug_normal_40.svg", {54, 40}, under,
           m_toolDebugAct);
    m_debugMainBtn->setMinimumWidth(54);
    m_debugMainBtn->setProperty(kMain, QStringLiteral("TwoAry"));
    m_toolDebugAct->setToolTip(QString());
    // Unlike the new-file arrow, this one has no menu. Its action is kept in a member so that its
    // triggered signal can open the debug pop-up and other handlers can enable or disable it.
    m_debugArrowAct = new CustomAction(QString(), QString(), nullptr, 24);
    m_debugArrowAct->setParent(this);
    m_debugArrowBtn = new CustomToolButton;
    button(m_debugArrowBtn, "newFileClickButtonDebug", QString(), ":/src/toolbar/btn_navbar_arrowdown_normal_16.svg",
           {12, 12}, Qt::ToolButtonIconOnly, m_debugArrowAct);
    m_debugArrowBtn->setFixedHeight(10);
    m_debugArrowBtn->setAutoRaise(true);
    m_debugArrowBtn->setProperty(kArrow, QStringLiteral("TwoAry"));

    m_toolContinueAct = makeAction(tr("继续调试"));
    m_continueBtn = button(new QToolButton, "debug_continue", tr("继续调试"),
                           ":src/toolbar/btn_toolbar_continue debug_normal_32.svg", s32, beside, m_toolContinueAct);
    m_toolNextAct = makeAction(tr("单步调试"));
    m_nextBtn = button(new QToolButton, "debug_next", tr("单步调试"), ":src/toolbar/btn_toolbar_onestep debug_normal_32.svg",
                       s32, beside, m_toolNextAct);
    // Copies the width of the continue button above it. That width changes with the label, so each
    // handler that relabels the continue action repeats this line.
    m_nextBtn->setFixedWidth(m_continueBtn->sizeHint().width());
    m_toolStepInAct = makeAction(tr("步入"));
    m_stepInBtn = button(new QToolButton, "debug_StepIn", tr("步入"), ":/src/toolbar/btn_toolbar_ step in_normal_32.svg",
                         s32, beside, m_toolStepInAct);
    m_toolStepOutAct = makeAction(tr("步出"));
    m_toolStepOutAct->setText(tr("步出"));
    m_stepOutBtn = button(new QToolButton, "debug_StepOut", tr("步出"), ":/src/toolbar/btn_toolbar_ step out_normal_32.svg",
                          s32, beside, m_toolStepOutAct);
    m_stepInBtn->setFixedWidth(m_stepOutBtn->sizeHint().width() + 15);
    for (QAction* step : {m_toolContinueAct, m_toolStepInAct, m_toolStepOutAct}) step->setToolTip(QString());

    m_toolPluginAct = makeAction(tr("插件"));
    auto* pluginBtn = button(new QToolButton, "pluginBtn", tr("插件"), ":/src/toolbar/btn-toolbar-plugin_normal_40.svg",
                             {55, 41}, under, m_toolPluginAct);
    pluginBtn->setMinimumWidth(54);
    m_toolToolboxAct = makeAction(tr("工具箱"));
    auto* toolBtn = button(new QToolButton, "toolBtn", tr("工具箱"), ":/src/toolbar/btn-toolbar-toolbox_normal_40.svg",
                           {55, 41}, under, m_toolToolboxAct);
    m_toolSimulationAct = makeAction(tr("ZelvaraQflow"));
    m_toolSimulationAct->setText(tr("ZelvaraQflow"));
    auto* flowBtn = button(new QToolButton, "siqmflow", tr("ZelvaraQflow"), ":/src/toolbar/btn_toolbar_zelvqfow_normal_40.svg",
                           {54, 40}, under, m_toolSimulationAct);
    m_toolHelpAct = makeAction(tr("帮助文档"));
    m_toolHelpAct->setText(tr("帮助文档"));
    auto* helpBtn = button(new QToolButton, "p_help", tr("帮助文档"), ":/src/toolbar/btn_toolbar_ help_normal_4001.svg",
                           {54, 41}, under, m_toolHelpAct);

    m_assistantBtn = new QToolButton;
    m_assistantBtn->setObjectName(QStringLiteral("p_ai"));
    m_assistantBtn->setText(tr("智能助手"));
    m_assistantBtn->setToolTip(tr("智能助手"));
    m_assistantBtn->setIcon(QIcon(QStringLiteral(":/src/toolbar/btn_toolbar_ai_logo_40.svg")));
    m_assistantBtn->setIconSize({40, 40});
    m_assistantBtn->setToolButtonStyle(under);
    // This button has no default action and keeps its own checked state. setChecked does not emit
    // clicked, so starting out checked runs no handler.
    m_assistantBtn->setCheckable(true);
    m_assistantBtn->setChecked(true);
    tipped.append({m_assistantBtn, tr("智能助手")});

    // Styled tips, deleted with their buttons.
    for (const auto& [b, label] : tipped) {
        // The tip has no parent and works as an event filter on its button. Using the tip as the
        // context of the connection means it cannot be deleted twice. Two tips are also kept in
        // members because the debug states change their wording.
        auto* tip = new Zx_ToolTipWidget(QString(), label, QString(), false, nullptr);
        b->installEventFilter(tip);
        connect(b, &QObject::destroyed, tip, [tip] { delete tip; });
        if (b == m_debugMainBtn) m_debugTip = tip;
        if (b == m_continueBtn) m_continueTip = tip;
    }

    // One row of groups.
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    // Wraps a small arrow button in a holder at least 54 pixels wide, the minimum width of the
    // main half, so that the arrow sits centred under it.
    const auto centredRow = [](QWidget* inner) {
        auto* holder = new QWidget;
        holder->setMinimumWidth(54);
        auto* box = new QHBoxLayout(holder);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        box->addWidget(inner, 0, Qt::AlignCenter);
        return holder;
    };
    line->addWidget(column(m_newMainBtn, centredRow(m_newArrowBtn), QMargins(10, 0, 0, 0)));
    // A negative spacing pulls neighbours closer than their sizes alone would allow. The spacings
    // are tuned per pair, so moving a group means moving the spacing calls around it too.
    line->addSpacing(-8);
    line->addWidget(column(openBtn, saveAsBtn));
    line->addSpacing(2);
    line->addWidget(saveBtn);
    line->addSpacing(8);
    line->addWidget(separator());
    line->addSpacing(7);
    line->addWidget(singleBtn);
    line->addSpacing(-5);
    line->addWidget(multiBtn);
    line->addSpacing(5);
    line->addWidget(separator());
    line->addSpacing(8);
    line->addWidget(insertSecBtn);
    line->addSpacing(-7);
    line->addWidget(runSecBtn);
    line->addSpacing(-7);
    line->addWidget(column(runGoBtn, runRestBtn));
    line->addSpacing(7);
    line->addWidget(separator());
    line->addSpacing(7);
    line->addWidget(m_runBtn);
    line->addSpacing(-6);
    line->addWidget(m_stopBtn);
    line->addSpacing(2);
    line->addWidget(separator());
    line->addSpacing(6);
    auto* debugGroup = new QWidget;
    debugGroup->setMinimumWidth(54);
    auto* debugLine = new QHBoxLayout(debugGroup);
    debugLine->setContentsMargins(0, 0, 0, 0);
    debugLine->setSpacing(0);
    debugLine->addWidget(column(m_debugMainBtn, centredRow(m_debugArrowBtn)));
    debugLine->addSpacing(2);
    debugLine->addWidget(column(m_continueBtn, m_nextBtn));
    debugLine->addSpacing(-3);
    debugLine->addWidget(column(m_stepInBtn, m_stepOutBtn));
    line->addWidget(debugGroup);
    line->addSpacing(7);
    line->addWidget(separator());
    line->addSpacing(6);
    line->addWidget(pluginBtn);
    line->addSpacing(2);
    line->addWidget(toolBtn);
    line->addSpacing(0);
    line->addWidget(separator());
    line->addSpacing(10);
    line->addWidget(flowBtn);
    line->addSpacing(10);
    line->addWidget(separator());
    line->addSpacing(7);
    line->addWidget(helpBtn);
    line->addWidget(separator());
    line->addSpacing(7);
    line->addWidget(m_assistantBtn);
    // The stretch takes up the spare width, which keeps the groups at the left when the window
    // grows.
    line->addStretch();
    // The bar receives the row as a single item, so a window that is too narrow affects the row as
    // a whole and not single buttons.
    bar->addWidget(row);

    // Plain forwards to the centre.
    bindToCentre(m_newMainBtn->defaultAction(), "responseAddFile()");
    bindToCentre(openBtn->defaultAction(), "openFileDialogue()");
    bindToCentre(saveAsBtn->defaultAction(), "saveAsFile()");
    bindToCentre(saveBtn->defaultAction(), "Save()");
    bindToCentre(singleBtn->defaultAction(), "signalCommedCodeSlot()");
    bindToCentre(multiBtn->defaultAction(), "multiCommendCodeSlot()");
    bindToCentre(insertSecBtn->defaultAction(), "insertSect()");
    bindToCentre(runSecBtn->defaultAction(), "runSection()");
    bindToCentre(runGoBtn->defaultAction(), "runSectionAndForword()");
    bindToCentre(runRestBtn->defaultAction(), "runNextAllSectionCode()");
    bindToCentre(m_toolHelpAct, "showHelpDialogue()");
    // Run, stop and the steps follow the interpreter's and the debugger's state; without the run
    // commands in this build a click on them does nothing.
    bindToCentre(m_toolRunAct, "runCode()", true);
    bindToCentre(m_toolStopAct, "stopRun()", true);
    bindToCentre(m_toolNextAct, "debugNext()", true);
    bindToCentre(m_toolStepInAct, "debugStepIn()", true);
    bindToCentre(m_toolStepOutAct, "debugStepOut()", true);
    // The plug-in page, the toolbox manager and the simulation tool are not part of this build.
    for (QAction* unbuilt : {m_toolPluginAct, m_toolToolboxAct, m_toolSimulationAct}) {
        unbuilt->setProperty("zvUnbound", true);
        // A tool button mirrors the enabled state of its default action, so disabling the action
        // also greys the button.
        unbuilt->setEnabled(false);
    }

    connectToolBar();
    // The group starts idle. The labels and icons are already the idle ones, so only the enabled
    // and visible states need setting; setDebugIdle does the full job after a session.
    for (QAction* step : {m_toolContinueAct, m_toolNextAct, m_toolStepInAct, m_toolStepOutAct}) step->setEnabled(false);
    for (QToolButton* step : {m_continueBtn, m_nextBtn, m_stepInBtn, m_stepOutBtn}) step->hide();
}

// Called once, from InitToolBar. A second call would double the lambda connections, so each click
// or signal would be handled twice.
void ZelvMainWindow::connectToolBar() {
    // Split-button looks.
    connect(m_newMainBtn, &CustomToolButton::EnterSignal, this, [this] {
        setLook(m_newArrowBtn, kArrow, "ThreeAry");
        setLook(m_newMainBtn, kMain, "ThreeAry");
    });
    connect(m_newMainBtn, &CustomToolButton::LeaveEvent, this, [this] {
        // While the menu is open the arrow half reads "oneAry", and leaving the button must not
        // undo that. The menu's aboutToHide returns both halves to rest.
        if (pressed(m_newArrowBtn, kArrow)) return;
        setLook(m_newArrowBtn, kArrow, "TwoAry");
        setLook(m_newMainBtn, kMain, "TwoAry");
    });
    connect(m_newArrowBtn, &CustomToolButton::EnterSignal, this, [this] { setLook(m_newMainBtn, kMain, "ThreeAry"); });
    connect(m_newArrowBtn, &CustomToolButton::LeaveEvent, this, [this] {
        if (!pressed(m_newMainBtn, kMain)) setLook(m_newMainBtn, kMain, "TwoAry");
    });
    connect(m_toolNewMenu, &QMenu::aboutToShow, this, [this] {
        setLook(m_newMainBtn, kMain, "oneAry");
        setLook(m_newArrowBtn, kArrow, "oneAry");
    });
    connect(m_toolNewMenu, &QMenu::aboutToHide, this, [this] {
        setLook(m_newMainBtn, kMain, "TwoAry");
        setLook(m_newArrowBtn, kArrow, "TwoAry");
    });
    connect(m_debugMainBtn, &CustomToolButton::EnterSignal, this, [this] {
        // The debug pair tells its halves apart: entering the main half gives "Hover" with
        // "fourAry" on the arrow, while entering the arrow gives "ThreeAry" on both. Neither
        // overrides "oneAry", which stays until resetDebugLook runs.
        if (pressed(m_debugMainBtn, kMain)) return;
        setLook(m_debugMainBtn, kMain, "Hover");
        setLook(m_debugArrowBtn, kArrow, "fourAry");
    });
    connect(m_debugMainBtn, &CustomToolButton::LeaveEvent, this, [this] {
        if (pressed(m_debugMainBtn, kMain)) return;
        setLook(m_debugMainBtn, kMain, "TwoAry");
        setLook(m_debugArrowBtn, kArrow, "TwoAry");
    });
    connect(m_debugArrowBtn, &CustomToolButton::EnterSignal, this, [this] {
        if (!pressed(m_debugMainBtn, kMain)) setLook(m_debugMainBtn, kMain, "ThreeAry");
        if (!pressed(m_debugArrowBtn, kArrow)) setLook(m_debugArrowBtn, kArrow, "ThreeAry");
    });
    connect(m_debugArrowBtn, &CustomToolButton::LeaveEvent, this, [this] {
        if (!pressed(m_debugArrowBtn, kArrow)) setLook(m_debugArrowBtn, kArrow, "TwoAry");
        if (!pressed(m_debugMainBtn, kMain)) setLook(m_debugMainBtn, kMain, "TwoAry");
    });
    // The function-debug pop-up is the centre's child when it is part of the build; without it
    // the arrow half opens nothing and its look stays as it is.
    connect(m_debugArrowAct, &QAction::triggered, this, [this] {
        // Looked up on each click, so a pop-up that is added to the centre later is still found.
        QWidget* popup = m_centerWidget->findChild<QWidget*>(QStringLiteral("functionDebug"));
        if (!popup) return;
        const TabInfo info = m_centerWidget->getScriptTab()->GetCurrentHighLightTabInfo();
        const QString path = info.hoverTitle() ? *info.hoverTitle() : QString();
        // The pop-up is told the current script before it is shown. The path is empty when the tab
        // has no hover title. The call goes by name, so the pop-up's class need not be known here.
        QMetaObject::invokeMethod(popup, "CurrentScriptChangeSlot", Q_ARG(QString, path));
        setLook(m_debugMainBtn, kMain, "oneAry");
        setLook(m_debugArrowBtn, kArrow, "oneAry");
        // Anchors at the arrow's lower left corner, one pixel up so that the two touch. The arrow
        // is 10 pixels high, so the local point is (0, 9), and the pop-up opens 4 pixels to the
        // right of it.
        const QPoint at = m_debugArrowBtn->mapToGlobal(QPoint(0, m_debugArrowBtn->height() - 1));
        popup->show();
        popup->move(at + QPoint(4, 0));
        QMetaObject::invokeMethod(popup, "SetUpBtnSize");
    });
    // This lookup happens only once, so the pop-up must already be a child of the centre when the
    // tool bar is set up, or its hiding will not reset the look. The signal is checked first
    // because a string-based connect can only fail at run time.
    if (QWidget* popup = m_centerWidget->findChild<QWidget*>(QStringLiteral("functionDebug"));
        popup && popup->metaObject()->indexOfSignal("HideSignal()") >= 0)
        connect(popup, SIGNAL(HideSignal()), this, SLOT(resetDebugLook()));

    // Run and stop follow the interpreter's busy state.
    Communicate* bridge = Communicate::getCommunicateInstance();
    connect(bridge, &Communicate::backStateChangedSignal, this, [this](bool& busy) {
        setActionEnabled(m_toolRunAct, !busy);
        setActionEnabled(m_runAct, !busy);
        // The button takes the state the action ended up with and not !busy directly, so the two
        // agree whatever setActionEnabled decided.
        m_runBtn->setEnabled(m_toolRunAct->isEnabled());
        setActionEnabled(m_toolStopAct, busy);
        setActionEnabled(m_stopRunAct, busy);
        m_stopBtn->setEnabled(m_toolStopAct->isEnabled());
    });
    // Looked up once, at connection time. When the centre has no such slot, nothing is connected.
    if (const QMetaMethod backStatus = centreMethod(m_centerWidget, "setBackStatus(bool&)"); backStatus.isValid())
        connect(bridge, &Communicate::backStateChangedSignal, this,
                [this, backStatus](bool& busy) { backStatus.invoke(m_centerWidget, Q_ARG(bool&, busy)); });

    // A run prompt while the run control is off gives the debugger its turn.
    connect(m_centerWidget, &MainWindows::signalRunStatus, this, [this](bool running) {
        // Goes on only when the prompt and the run control disagree. With running true and run
        // enabled it returns; with running true and run disabled it continues and emits the
        // debugger signal at the end.
        if (running == m_toolRunAct->isEnabled()) return;
        // During a debug session the label reads "退出调试", so this test keeps the handler from
        // disturbing the session's button states.
        if (m_toolDebugAct->text() != tr("调试")) return;
        setActionEnabled(m_toolRunAct, !running);
        setActionEnabled(m_toolDebugAct, !running);
        m_debugArrowAct->setEnabled(running);
        m_debugArrowBtn->setEnabled(running);
        if (running) emit DebuggerCLickSignal(true);
    });

    connect(m_toolDebugAct, &QAction::triggered, this, [this] {
        MScriptEditor* editor = m_centerWidget->getCurrentScript();
        // completeBaseName cuts only the last suffix: "fit_1.m" gives "fit_1", which passes, while
        // "a.b.m" gives "a.b", which is refused for its dot. Without an open editor the name is
        // empty and the same message appears.
        const QString name = editor ? QFileInfo(editor->getFileInfo().filePath).completeBaseName() : QString();
        if (!validScriptName(name)) {
            ZxMessageBox::information(QString(),
                                      tr("无效脚本名！\n请以汉字或字母开头，后跟汉字、字母、数字或下划线。"),
                                      ZxMessageBoxSatus::INFORMATION, true, false, true, tr("确认"));
            return;
        }
        if (const QMetaMethod start = centreMethod(m_centerWidget, "debugStart(QString)"); start.isValid())
            start.invoke(m_centerWidget, Q_ARG(QString, QString()));
        // The step buttons stay hidden until the centre reports through disableBtnSignal that the
        // session has begun.
        for (QToolButton* step : {m_continueBtn, m_nextBtn, m_stepInBtn, m_stepOutBtn}) step->hide();
    });

    connect(m_toolContinueAct, &QAction::triggered, this, [this] {
        if (const QMetaMethod search = centreMethod(m_centerWidget, "ChangeSearchWidget(bool)"); search.isValid())
            search.invoke(m_centerWidget, Q_ARG(bool, false));
        // The label decides what a click means. debugWaitSignal sets only the icon text to "重新调试",
        // and text() follows it because this action has no text of its own. Calling setText on it
        // would freeze the label seen here and make the restart branch wrong or unreachable. Both
        // sides must use the same translated string.
        if (m_toolContinueAct->text() == tr("继续调试")) {
            if (const QMetaMethod next = centreMethod(m_centerWidget, "debugContinue()"); next.isValid())
                next.invoke(m_centerWidget);
            return;
        }
        // Restart: the script is run again by its name.
        QString name = m_centerWidget->getCurrentFileName();
        name.remove(QStringLiteral(".m"));
        // For "demo.m" the text sent is "demo \n".
        Communicate::sendInstructPrintRst(QStringLiteral("%1 \n").arg(name));
    });

    // clicked arrives after the button has flipped, so checked is the new state: true shows the
    // chat and false hides it. Both calls get the same pane sizes and actions, so they work on
    // shared layout state.
    connect(m_assistantBtn, &QToolButton::clicked, this, [this](bool checked) {
        if (checked) m_centerWidget->showAIChatSlot(m_leftPaneSizes, m_rightPaneSizes, m_assistantAct, m_fileTreeAct);
        else m_centerWidget->hideAIChatSlot(m_leftPaneSizes, m_rightPaneSizes, m_assistantAct, m_fileTreeAct);
    });

    // The debug group's states.
    connect(m_centerWidget, &MainWindows::disableBtnSignal, this, [this] {
        m_runBtn->setEnabled(false);
        m_toolRunAct->setEnabled(false);
        setActionEnabled(m_toolDebugAct, true);
        m_debugArrowAct->setEnabled(true);
        // Enabled before it is hidden because setDebugIdle only shows the arrow again and does not
        // enable it.
        m_debugArrowBtn->setEnabled(true);
        m_debugArrowBtn->hide();
        for (QAction* step : {m_toolContinueAct, m_toolNextAct, m_toolStepInAct, m_toolStepOutAct}) step->setEnabled(true);
        for (QToolButton* step : {m_continueBtn, m_nextBtn, m_stepInBtn, m_stepOutBtn}) step->show();
        // Both texts are set: the icon text is what the button shows, and text() is what the
        // signalRunStatus handler compares.
        m_toolDebugAct->setText(tr("退出调试"));
        m_toolDebugAct->setIconText(tr("退出调试"));
        m_toolDebugAct->setIcon(QIcon(QStringLiteral(":/src/toolbar/btn_toolbar_debugclose_normal_40.svg")));
        // The casts give the braced list a single element type, which the range loop needs to
        // compile.
        for (QAction* off : {static_cast<QAction*>(m_runAct), static_cast<QAction*>(m_stopRunAct), m_toolRunAct,
                             m_toolStopAct})
            off->setEnabled(false);
        m_stopBtn->setEnabled(false);
        m_debugRunAct->setActionText(tr("退出调试"), QString());
        if (m_debugTip) m_debugTip->ResetContentText(QString(), tr("退出调试"), QString(), false);
        // An earlier wait may have left the restart label here, and with it the restart meaning of
        // a click.
        m_toolContinueAct->setIconText(tr("继续调试"));
        m_nextBtn->setFixedWidth(m_continueBtn->sizeHint().width());
        if (m_continueTip) m_continueTip->ResetContentText(QString(), tr("继续调试"), QString(), false);
    });
    // From here on a click on the continue button runs the script again instead of continuing. The
    // next disableBtnSignal or setDebugIdle puts the old label back.
    connect(m_centerWidget, &MainWindows::debugWaitSignal, this, [this] {
        m_toolContinueAct->setIconText(tr("重新调试"));
        m_nextBtn->setFixedWidth(m_continueBtn->sizeHint().width());
        if (m_continueTip) m_continueTip->ResetContentText(QString(), tr("重新调试"), QString(), false);
    });
    // Only the icon and the tip go back at this point. The label, the steps and the arrow stay as
    // they are until recoverBtnEnableSignal leads to setDebugIdle.
    connect(m_centerWidget, &MainWindows::NotifyQuitDebuggerSignal, this, [this] {
        if (const QMetaMethod stop = centreMethod(m_centerWidget, "debugStop()"); stop.isValid())
            stop.invoke(m_centerWidget);
        m_toolDebugAct->setIcon(QIcon(QStringLiteral(":/src/toolbar/btn_toolbar_debug_normal_40.svg")));
        if (m_debugTip) m_debugTip->ResetContentText(QString(), tr("调试"), QString(), false);
    });
    connect(m_centerWidget, &MainWindows::recoverBtnEnableSignal, this, &ZelvMainWindow::setDebugIdle);
}

// Returns the debug group to its idle state, and can be run repeatedly with the same result. Run
// and stop are left alone; they are switched by the busy-state handler.
void ZelvMainWindow::setDebugIdle() {
    for (QAction* step : {m_toolContinueAct, m_toolNextAct, m_toolStepInAct, m_toolStepOutAct}) step->setEnabled(false);
    for (QToolButton* step : {m_continueBtn, m_nextBtn, m_stepInBtn, m_stepOutBtn}) step->hide();
    m_toolDebugAct->setText(tr("调试"));
    m_toolDebugAct->setIconText(tr("调试"));
    m_toolDebugAct->setIcon(QIcon(QStringLiteral(":/src/toolbar/btn_toolbar_debug_normal_40.svg")));
    m_toolDebugAct->setToolTip(QString());
    // The button copies the action's tip again whenever the action changes, and an action without
    // a tip offers its text instead. The button's own tip is therefore cleared after the changes
    // above.
    m_debugMainBtn->setToolTip(QString());
    m_debugArrowBtn->show();
    m_debugRunAct->setActionText(tr("调试"), QString());
    if (m_debugTip) m_debugTip->ResetContentText(QString(), tr("调试"), QString(), false);
    m_toolContinueAct->setIconText(tr("继续调试"));
    m_nextBtn->setFixedWidth(m_continueBtn->sizeHint().width());
    if (m_continueTip) m_continueTip->ResetContentText(QString(), tr("继续调试"), QString(), false);
}

// Runs when the debug pop-up hides. It resets both halves without a pressed() test, because it is
// what ends the "oneAry" state that the hover handlers leave untouched.
void ZelvMainWindow::resetDebugLook() {
    setLook(m_debugMainBtn, kMain, "TwoAry");
    setLook(m_debugArrowBtn, kArrow, "TwoAry");
}

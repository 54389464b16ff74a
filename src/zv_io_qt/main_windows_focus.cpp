// Which panel of the main window has the focus, how it is painted and how clicks move it.
#include "zelvara/zv_io_qt/command_editor.hpp"
#include "zelvara/zv_io_qt/font_scale_widget.hpp"
#include "zelvara/zv_io_qt/font_setting.hpp"
#include "zelvara/zv_io_qt/main_windows.hpp"

#include <zelvara/ZxViewBase/zv_tab.hpp>
#include <zelvara/ZxViewBase/zx_widget_header.hpp>
#include <zelvara/tarnwing/container_widget.hpp>
#include <zelvara/tarnwing/main_dock_widget.hpp>

#include <QStyle>

// The one place that changes the focused panel. Slots called directly by the signal still find the
// previous m_focusValue, because it is stored only afterwards.
void MainWindows::SetWindowFocusFlag(int value) {
    emit FocusModuleignal(static_cast<ProData>(value));
    m_focusValue = value;
    // The indicator shows the size of the focused editor or command window, and only for those.
    const bool editorShown = value == 0 && !scriptTab->GetTabData().isEmpty();
    if (fontScaleWidget) {
        if (editorShown || value == 4) {
            // Only 0 and 4 reach this line, so anything but 0 means the command window.
            const FontClass fontClass = value == 0 ? SCRIPT_EDITOR_FONT : COMMAND_WIDGET_FONT;
            fontScaleWidget->ResponseScaleChanged(ZxFontSettingInterface::ReadFontSettingConfig(fontClass).pixelSize());
            fontScaleWidget->show();
        } else {
            fontScaleWidget->hide();
        }
    }
    // 3 and values above 6 name no panel and change no marking.
    if (value < 0 || value == 3 || value > 6) return;
    // Value 6 has no row, so it passes the range check and takes the mark from all panels. The
    // assistant has no header, hence the null.
    const struct {
        int value;
        CenterWidget* panel;
        ZxWidgetHeader* header;
    } rows[] = {{0, widget_script, scriptHeader},
                {1, widget_workspace, workspaceHeader},
                {2, widget_naviTree, treeHeader},
                {4, widget_cmd, commandHeader},
                {5, widget_ai, nullptr}};
    for (const auto& row : rows) {
        const bool focus = row.value == value;
        // A panel keeping its mark keeps its look: no second polish.
        const QLatin1String mark(focus ? "focus" : "nofocus");
        // Changing a dynamic property does not make Qt evaluate the style sheet again; unpolish
        // and polish force it, so they must follow setProperty.
        if (row.panel && row.panel->property("focusStatus").toString() != mark) {
            row.panel->setProperty("focusStatus", mark);
            row.panel->style()->unpolish(row.panel);
            row.panel->style()->polish(row.panel);
        }
        if (row.header) row.header->SetFlagStyle(focus);
    }
    if (value == 1 || value == 6) setFocusPolicy(Qt::NoFocus);
}

// Activates a panel and then, if it floats, withdraws the focus mark from the docked ones: value 6
// matches no panel, and the empty title names no tab. A click on a floating editor therefore sets
// 0 first and ends with 6.
void MainWindows::dealFloatingFcous(const QString& title) {
    dockWidget->SetActiveTab(title);
    if (dockWidget->GetTitleIsFloatWidget(title)) {
        SetWindowFocusFlag(6);
        dockWidget->SetActiveTab(QString());
    }
}

void MainWindows::DealFocuseWork() {
    SetWindowFocusFlag(1);
    dockWidget->SetActiveTab(workspaceTitle());
    dealFloatingFcous(workspaceTitle());
}

// Accepts panel numbers only; 3, 6 and anything out of range are ignored and never index the
// flags.
void MainWindows::SetStatusLayout(int index, bool flag) {
    if (index == 0 || index == 1 || index == 2 || index == 4 || index == 5) m_layoutFlags[index] = flag;
}

// Connects to the headers, the tab, the command editor and the dock, so initUI must have created
// them all.
void MainWindows::initFocusSlots() {
    // The later lambdas copy focusOn by value, which they must, as the connections outlive this
    // function.
    auto focusOn = [this](int value, const QString& title, bool floating) {
        SetWindowFocusFlag(value);
        dockWidget->SetActiveTab(title);
        if (floating) dealFloatingFcous(title);
    };
    connect(treeHeader, &ZxWidgetHeader::ClickStatusFocusSignal, this,
            [=] { focusOn(2, fileBrowserTitle(), false); });
    connect(workspaceHeader, &ZxWidgetHeader::ClickStatusFocusSignal, this,
            [=] { focusOn(1, workspaceTitle(), false); });
    connect(scriptHeader, &ZxWidgetHeader::ClickStatusFocusSignal, this, [=] { focusOn(0, editorTitle(), true); });
    // Besides the mark, the command editor gets the real keyboard focus, so typing goes there
    // after a click on the header.
    connect(commandHeader, &ZxWidgetHeader::ClickStatusFocusSignal, this, [=, this] {
        SetWindowFocusFlag(4);
        dockWidget->SetActiveTab(commandTitle());
        m_cmd->setFocus(Qt::OtherFocusReason);
        dealFloatingFcous(commandTitle());
    });
    connect(scriptTab, &ZvTab::TabClickFocusSignal, this, [=](bool clicked) {
        if (clicked) focusOn(0, editorTitle(), true);
    });
    connect(m_cmd, &KRN::CommandEditor::SignalClickArea, this, [=] { focusOn(4, commandTitle(), true); });
    connect(dockWidget, &MainDockWidget::SigClickedContent, this, [this](const QString& title) {
        const std::pair<QString, int> panels[] = {{fileBrowserTitle(), 2},
                                                  {assistantTitle(), 5},
                                                  {editorTitle(), 0},
                                                  {commandTitle(), 4},
                                                  {workspaceTitle(), 1}};
        // A title outside the table leaves the focus value as it is, but the tab is still
        // activated below and checked for floating.
        for (const auto& [name, value] : panels)
            if (title == name) {
                SetWindowFocusFlag(value);
                break;
            }
        dealFloatingFcous(title);
    });
}

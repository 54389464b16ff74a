// Breakpoints and the debugger's current-line marks in the line-number margin.
#include "zelvara/zv_io_qt/script_editor.hpp"

#include "zelvara/zv_io_qt/script_text_rules.hpp"

#include <zelvara/ZxViewBase/communicate.hpp>
#include <zelvara/ZxViewBase/custom_action.hpp>
#include <zelvara/ZxViewBase/zv_menu.hpp>
#include <zelvara/zv_logger/logger.hpp>

#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>

namespace {

// Clicks in any other margin area are ignored by appendBreakPoint, and the breakpoint and
// current-line icons are removed from this area.
constexpr int kLineMargin = 1;
const QString kBreakpointIcon = QStringLiteral(":/scriptEditor/breakpoint.svg");
const QString kConditionalIcon = QStringLiteral(":/scriptEditor/breakpoint_conditional.svg");
const QString kCurrentLineIcon = QStringLiteral(":/scriptEditor/current_line.svg");
const QString kSetIcon = QStringLiteral(":/scriptEditor/breakpoint_set.svg");
const QString kDeleteIcon = QStringLiteral(":/scriptEditor/breakpoint_delete.svg");
const QString kCleanIcon = QStringLiteral(":/src/scriptEditor/dropdown_cleanup_normal_16.svg");

CustomAction* menuItem(ZvMenu* menu, const QString& text, const QString& icon) {
    auto* action = new CustomAction(text, QString(), menu, 24);
    action->SetIcon(icon);
    action->SetIconSize(QSize(12, 12));
    action->ShowIcon();
    menu->addAction(action);
    return action;
}

}  // namespace

void MScriptEditor::sendBreakpointCommand(const char* name, int line, const QString& tail, bool printed) {
    const auto command = zelv::sced::debuggerCommand(QString::fromLatin1(name), m_filePath, line, tail);
    if (!command) {
        logger::Logger::LogPrintf(logger::WARN, "zv_io_qt/script_editor", __LINE__, "MScriptEditor", name, true,
                                  "%s", ("path holds a line break, no command sent: " + m_filePath).toUtf8().constData());
        return;
    }
    if (printed)
        Communicate::sendInstructPrintRst(*command);
    else
        Communicate::sendInstruct(*command);
}

void MScriptEditor::appendBreakPoint(int areaNumber, int lineNumber) {
    if (areaNumber != kLineMargin) return;
    gotoLine(lineNumber);
    // The mark in the margin, not m_breakpointLines, decides which way the toggle goes. The last
    // argument separates two kinds of mark: false for breakpoint icons, true for the debugger's
    // current line.
    if (IsText(kLineMargin, lineNumber, false)) {
        RemoveText(kLineMargin, lineNumber, false);
        sendBreakpointCommand("dbclear", lineNumber + 1, QStringLiteral("; \n"), true);
        // removeOne does nothing when the line is not listed, as can happen for marks painted by
        // updateBreakPointsByGivenPoints, which leaves the list alone.
        m_breakpointLines.removeOne(lineNumber + 1);
    } else {
        AddText(kLineMargin, lineNumber, kBreakpointIcon, false);
        m_breakpointLines.append(lineNumber + 1);
        sendBreakpointCommand("dbstop", lineNumber + 1, QStringLiteral("; \n"), true);
    }
}

// A left click toggles at once and a right click builds a menu for the line; other buttons do
// nothing. A line of -1 or a null event is ignored.
void MScriptEditor::appendBreakPointSlots(int areaNumber, int lineNumber, QMouseEvent* event) {
    if (lineNumber == -1 || !event) return;
    if (event->button() == Qt::LeftButton) {
        appendBreakPoint(areaNumber, lineNumber);
        return;
    }
    if (event->button() != Qt::RightButton) return;

    const QPoint global = event->globalPosition().toPoint();
    // The menu lives in a member because popup() returns while it is still open. The previous one
    // is therefore deleted here, at the next right click, and not at the end of the function.
    delete m_breakpointMenu;
    m_breakpointMenu = new ZvMenu(this, QString(), HEIGHT_24, WIDTH_180);
    ZvMenu* menu = m_breakpointMenu;
    menu->setToolTip(QString());
    menu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    menu->setAttribute(Qt::WA_TranslucentBackground);
    menu->setFixedHeight(74);

    // Line and position are captured by value, since the action may fire after this function has
    // returned. The line is stored zero-based, unlike in m_breakpointLines, and it is stored
    // before the dialog opens.
    auto conditional = [this, lineNumber, global] {
        m_conditionalBreakpointLines.append(lineNumber);
        if (m_companions.openConditionDialog) m_companions.openConditionDialog(lineNumber, global);
    };
    const bool set = m_breakpointLines.contains(lineNumber + 1);
    if (!set) {
        connect(menuItem(menu, tr("设置断点"), kSetIcon), &QAction::triggered, this,
                [this, lineNumber] { appendBreakPoint(kLineMargin, lineNumber); });
        connect(menuItem(menu, tr("设置条件断点"), kConditionalIcon), &QAction::triggered, this, conditional);
    } else {
        connect(menuItem(menu, tr("设置条件断点"), kConditionalIcon), &QAction::triggered, this, conditional);
        connect(menuItem(menu, tr("删除断点"), kDeleteIcon), &QAction::triggered, this,
                [this, lineNumber] { appendBreakPoint(kLineMargin, lineNumber); });
    }
    CustomAction* clear = menuItem(menu, tr("清除所有断点"), kCleanIcon);
    clear->setEnabled(!m_breakpointLines.isEmpty());
    // The signal goes out before the lists are cleared, so a directly connected receiver can still
    // read them. clearAllBreakPointsForBack depends on their contents to know which lines to send.
    connect(clear, &QAction::triggered, this, [this] {
        emit clearBreakPointSignal();
        clearAllBreakPointsForFront();
        m_breakpointLines.clear();
        m_conditionalBreakpointLines.clear();
    });
    // exec() blocks until the menu closes, while popup() returns immediately.
    if (m_breakpointMenuModal)
        menu->exec(global);
    else
        menu->popup(global);
}

// Sets the breakpoint afresh as a plain one: dbclear goes out before dbstop, and the old list
// entry is removed before the new one is appended so that the line does not gain a second entry.
// Both commands use the variant that does not print.
void MScriptEditor::changeCurrentBreakPointIcon(int areaNumber, int lineNumber) {
    sendBreakpointCommand("dbclear", lineNumber + 1, QStringLiteral(";\n"), false);
    m_breakpointLines.removeOne(lineNumber + 1);
    AddText(areaNumber, lineNumber, kBreakpointIcon, false);
    m_breakpointLines.append(lineNumber + 1);
    sendBreakpointCommand("dbstop", lineNumber + 1, QStringLiteral(";\n"), false);
}

void MScriptEditor::updateBreakPointsByGivenPoints(QList<BREAKPOINT> lineList) {
    for (const BREAKPOINT& point : lineList)
        AddText(kLineMargin, point.line - 1, point.unconditional ? kBreakpointIcon : kConditionalIcon, false);
}

void MScriptEditor::paintBreakPointsForFront(QList<BREAKPOINT> lineList) { updateBreakPointsByGivenPoints(lineList); }

// Unlike appendBreakPoint, this takes a one-based line. The marker is stored zero-based, ready for
// RemoveText, while ensureLineVisible gets the one-based number it expects.
void MScriptEditor::appendCurrentBreakPoint(int areaNumber, int lineNumber) {
    AddText(areaNumber, lineNumber - 1, kCurrentLineIcon, true);
    m_debugLineMarkers.append(lineNumber - 1);
    ensureLineVisible(this, lineNumber);
}

void MScriptEditor::removeCurrentBreakPoint() {
    // last() must not be called on an empty list.
    if (m_debugLineMarkers.isEmpty()) return;
    RemoveText(kLineMargin, m_debugLineMarkers.last(), true);
    m_debugLineMarkers.clear();
}

// Removes both kinds of mark, so the current-line icon goes too. The line lists are left as they
// are, and a caller that wants them empty must clear them itself, as the menu action does.
void MScriptEditor::clearAllBreakPointsForFront() {
    for (int line = 0; line < blockCount(); ++line) {
        RemoveText(kLineMargin, line, false);
        RemoveText(kLineMargin, line, true);
    }
}

// Sends dbclear for the stored lines without changing icons or lists. Plain lines are already
// one-based, conditional ones are zero-based and need the 1 added; a line on both lists is sent
// twice.
void MScriptEditor::clearAllBreakPointsForBack() {
    for (int line : m_breakpointLines) sendBreakpointCommand("dbclear", line, QString(), false);
    for (int line : m_conditionalBreakpointLines) sendBreakpointCommand("dbclear", line + 1, QString(), false);
    update();
}

// Takes a one-based line and moves the editor's caret to its start, so any selection is lost. A
// line past the end of the document gives an invalid block, and the caret then stays where it was.
void MScriptEditor::ensureLineVisible(QPlainTextEdit* editor, int line) {
    if (!editor) return;
    const QTextBlock target = editor->document()->findBlockByNumber(line - 1);
    if (!target.isValid()) return;
    QTextCursor cursor = editor->textCursor();
    cursor.movePosition(QTextCursor::StartOfBlock);
    const QRect before = editor->cursorRect(cursor);
    cursor.setPosition(target.position());
    editor->setTextCursor(cursor);
    editor->ensureCursorVisible();
    const QRect after = editor->cursorRect();
    if (!editor->viewport()->rect().contains(after.topLeft()))
        editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->value() + after.top() - before.top());
}

/*
 * The command window: an editor whose end holds a prompt and the typed input, with m_inputStart as
 * the border between them. Enter hands the input to SendInputText, which queues it for the kernel
 * and starts a run. Replies come in through AddOutputResult and CompleteNumberSlot, wait in
 * m_outputBuffer and are drawn piece by piece until a completion mark brings the next prompt
 * through AddRunPrompt. m_runState is 0 at the normal prompt, 1 in debug mode, 2 for the kernel's
 * uprompt and app states, and 3 during a run.
 */
#include "zelvara/zv_io_qt/command_editor.hpp"

#include "zelvara/zv_io_qt/command_highlighter.hpp"
#include "zelvara/zv_io_qt/help_lookup.hpp"
#include "zelvara/zv_io_qt/history_view.hpp"
#include "zelvara/zv_io_qt/search_menu.hpp"

#include <zelvara/ZxViewBase/communicate.hpp>
#include <zelvara/ZxViewBase/custom_action.hpp>
#include <zelvara/ZxViewBase/lexer_vezado.hpp>
#include <zelvara/ZxViewBase/utils.hpp>
#include <zelvara/ZxViewBase/zv_menu.hpp>
#include <zelvara/ZxViewBase/zx_tips.hpp>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringListModel>
#include <QUrl>
#include <QWheelEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>

#include <atomic>
#include <string>

// Set by the editor's constructor to the thread that creates it, and null until then.
QThread* g_pGuiThread = nullptr;

namespace {

// Lets the free function clear_cmd_window reach the editor. As the signal goes through a Qt
// connection, an emit from another thread is queued to the GUI thread.
KRN::SendSignal* g_pSendSignal = nullptr;
// Atomic because ZoomChange writes it on the GUI thread while cmd_window_width may be called from
// another.
std::atomic<int> g_iCmdWidth{0};

// Guards g_pendingInput, the text that waits for the next prompt. cmd_preload, ClearAllInput and
// RunScript put text there, and AddRunPrompt takes it out and inserts it as typed input.
QMutex g_pendingMutex;
QString g_pendingInput;

constexpr int chunk_size = 100000;
constexpr int chunk_lines = 3000;

const QRegularExpression& linkPattern() {
    // The first group is the link target, the second the text to show: <a href=x>y</a> gives x and
    // y. The dot matches no line end, so an element has to lie within one line.
    static const QRegularExpression pattern(QStringLiteral("<a href=(.+?)>(.*?)</a>"));
    return pattern;
}

bool queryFlag(const char* key) {
    // The answer is an untyped pointer whose real type depends on the key, so a key must go with
    // the helper of its type. A null answer counts as false, and as 0 or empty text in the two
    // helpers below.
    const void* answer = Communicate::queryBackInfo(QString::fromLatin1(key), nullptr);
    return answer && *static_cast<const bool*>(answer);
}

int queryInt(const char* key) {
    const void* answer = Communicate::queryBackInfo(QString::fromLatin1(key), nullptr);
    return answer ? *static_cast<const int*>(answer) : 0;
}

QString queryText(const char* key) {
    const void* answer = Communicate::queryBackInfo(QString::fromLatin1(key), nullptr);
    return answer ? QString::fromStdString(*static_cast<const std::string*>(answer)) : QString();
}

QString takePending() {
    QMutexLocker lock(&g_pendingMutex);
    QString text;
    // The swap empties the store under the lock, so a pending text is handed out once.
    text.swap(g_pendingInput);
    return text;
}

void parkPending(const QString& text) {
    QMutexLocker lock(&g_pendingMutex);
    // Replaces a text that already waits, whereas cmd_preload refuses in that case.
    g_pendingInput = text;
}

// QTextCursor::selectedText marks the end of a block with U+2029 instead of a line feed; the
// kernel and the history file get line feeds.
QString paragraphs(QString text) { return text.replace(QChar(0x2029), QLatin1Char('\n')); }

QTextCharFormat channelFormat(QTextCharFormat format, int channel) {
    // Channel 0 is drawn in black, 1 in orange and others in red.
    if (channel == 0) {
        format.setForeground(QColor(0, 0, 0));
    } else {
        format.setAnchor(true);
        format.setForeground(channel == 1 ? QColor(230, 81, 0) : QColor(211, 47, 47));
    }
    return format;
}

// Inserts text, drawing each link element as its underlined text.
void insertWithLinks(QTextCursor& cursor, const QString& text, const QTextCharFormat& base) {
    QTextCharFormat link = base;
    link.setAnchor(true);
    link.setForeground(QColor(92, 107, 192));
    link.setFontUnderline(true);
    // Marks the end of the last link drawn; the text before, between and after the links is
    // inserted in the base format.
    qsizetype at = 0;
    auto it = linkPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() > at) cursor.insertText(text.mid(at, m.capturedStart() - at), base);
        link.setAnchorHref(m.captured(1));
        cursor.insertText(m.captured(2), link);
        at = m.capturedEnd();
    }
    if (at < text.size()) cursor.insertText(text.mid(at), base);
}

// Where a long output text is cut: never inside a link element.
qsizetype chunkEnd(const QString& text) {
    // Searches backwards from the limit for the last link that starts at or before it. A link of
    // 40 characters starting at 99990 moves the cut to 100030; one that ends before 100000 leaves
    // the cut at 100000, and so does a link without its closing tag.
    const qsizetype start = text.lastIndexOf(QLatin1String("<a href="), chunk_size);
    if (start < 0) return chunk_size;
    static const QRegularExpression whole(QStringLiteral("<a href=.+?>.*?</a>"));
    const QRegularExpressionMatch m = whole.match(text, start);
    return m.hasMatch() ? std::max<qsizetype>(m.capturedEnd(), chunk_size) : chunk_size;
}

// A pass shows at most chunk_lines lines: the layout's cost follows the lines, and a pass of many
// short lines would hold the GUI thread. A link never spans a line, so a cut after a line end
// keeps every link whole.
qsizetype lineCut(const QString& text, qsizetype end) {
    int lines = 0;
    for (qsizetype i = 0; i < end; ++i)
        if (text[i] == QLatin1Char('\n') && ++lines == chunk_lines) return i + 1;
    return end;
}

}  // namespace

bool cmd_preload(void* text) {
    QMutexLocker lock(&g_pendingMutex);
    // Refuses null and refuses to overwrite a text still waiting. An empty text is stored but
    // reported as false. An accepted text appears with the next prompt, not at once.
    if (!text || !g_pendingInput.isEmpty()) return false;
    g_pendingInput = QString::fromUtf8(static_cast<const char*>(text));
    return !g_pendingInput.isEmpty();
}

void clear_cmd_window() {
    // The pointer is null before the first editor exists and after its destructor, and the call
    // then does nothing.
    if (g_pSendSignal) emit g_pSendSignal->signalClear();
}

int cmd_window_width() { return g_iCmdWidth.load(); }

namespace KRN {

CommandEditor::CommandEditor(QWidget* parent) : EditorBase(parent) {
    setFocusPolicy(Qt::StrongFocus);
    g_pGuiThread = QThread::currentThread();
    m_sendSignal = new SendSignal;
    g_pSendSignal = m_sendSignal;
    connect(m_sendSignal, &SendSignal::signalClear, this, &CommandEditor::clear);

    InteractiveModule* module = Communicate::getInteractInstance();
    connect(module, &InteractiveModule::signalSendInteractiveStruct, this, &CommandEditor::AddOutputResult);
    connect(module, &InteractiveModule::signalCompleteNumber, this, &CommandEditor::CompleteNumberSlot);
    connect(Communicate::getCommunicateInstance(), &Communicate::instructRstSignal, this,
            &CommandEditor::ForwardAndGetInstruction);

    m_currentFolder = QDir::currentPath() + QLatin1Char('/');
    EnableHighlightCurrentLine(false);
    SetAutocompletionEnable(false);
    QPalette p = palette();
    p.setColor(QPalette::Text, QColor(0x11, 0x22, 0x33));
    setPalette(p);
    setWordWrapMode(QTextOption::WordWrap);
    m_searchMenu = new SearchMenu(this, nullptr, POPUPSIZE(2));
    m_helpHint = new HelpHint(POPUPSIZE(1), this);
    m_helpHint->hide();
    // Has no parent, so the destructor deletes it by hand.
    m_historyView = new HistoryView(nullptr);
    m_historyView->setObjectName(QStringLiteral("historyView"));
    m_historyView->hide();
    document()->setObjectName(QStringLiteral("CommandEditor_Document"));
    connect(m_historyView, &HistoryView::signalSendText, this, &CommandEditor::GetHistoricalText);
    connect(m_historyView, &HistoryView::signalSendKey, this, &CommandEditor::GetHistoricalKey);
    connect(m_historyView, &HistoryView::signalHide, this, [this] {
        // The short delay lets the history view finish hiding before the editor takes the focus
        // back and the caret goes to the end.
        QTimer::singleShot(1, this, [this] {
            setFocus(Qt::OtherFocusReason);
            moveCursor(QTextCursor::End);
        });
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CommandEditor::CursorPositionChange);
    // Must exist before the lexer below, which is given this highlighter.
    m_highlighter = new CommandHighlighter(document());
    connect(this, &QPlainTextEdit::undoAvailable, this, [this](bool on) { m_undoAvailable = on; });
    connect(this, &QPlainTextEdit::redoAvailable, this, [this](bool on) { m_redoAvailable = on; });
    connect(this, &QPlainTextEdit::copyAvailable, this, [this](bool on) { m_copyAvailable = on; });
    InitCompleter();
    InitContextMenu();
    CreatHistory();
    AddRunPrompt(QString());
    m_lexer = new LexerVezado(this);
    m_lexer->SetHighlighter(m_highlighter);
    m_lexer->SetAutoIndentStyle(1);
    SetLexer(m_lexer);
    connect(m_lexer, &Lexer::defaultFontChanged, m_historyView, &HistoryView::SetFont);
    InitZoom();
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("selection-background-color: #24A0C7;"));
    connect(this, &CommandEditor::signalRunStatus, m_highlighter, &CommandHighlighter::slotSetRunStates);
}

CommandEditor::~CommandEditor() {
    ZxFontSettingInterface::WriteFontSettingConfig(font(), FONT_COMMAND_WIDGET);
    // Another editor may have registered its own signal object since; that one must stay.
    if (g_pSendSignal == m_sendSignal) g_pSendSignal = nullptr;
    delete m_sendSignal;
    delete m_searchMenu;
    qDeleteAll(m_contextActions);
    delete m_menu;
    delete m_historyView;
    delete m_zoomTip;
}

// Ends a run or starts a fresh input: it asks the kernel for its state, prints the matching
// prompt, sets the new input border and unlocks the window.
void CommandEditor::AddRunPrompt(const QString& prompt) {
    moveCursor(QTextCursor::End);
    setCurrentCharFormat(QTextCharFormat());
    emit signalRunStatus(true);
    QTextCursor cursor = textCursor();
    // The first state that holds wins: uprompt, then app, then debug mode, then the normal prompt.
    // During an app no prompt text is inserted, even if uprompt holds as well.
    if (queryFlag("get_state_is_uprompt")) {
        emit signalStatus(3);
        m_runState = 2;
        if (queryInt("get_state_app") == 0) cursor.insertText(queryText("get_state_uprompt"));
    } else if (queryInt("get_state_app") != 0) {
        emit signalStatus(3);
        m_runState = 2;
    } else if (queryInt("debug_mode") != 0) {
        emit signalStatus(1);
        m_runState = 1;
        cursor.insertText(m_debugPrompt);
    } else {
        emit signalStatus(0);
        m_runState = 0;
        // Output that did not end in a line feed would otherwise run into the prompt.
        if (!document()->lastBlock().text().isEmpty()) cursor.insertText(QStringLiteral("\n"));
        cursor.insertText(prompt.isEmpty() ? m_prompt : prompt);
    }
    setCursorWidth(1);
    moveCursor(QTextCursor::End);
    m_promptBlock = textCursor().blockNumber();
    // Taken after the prompt but before the pending text goes in, so that text counts as input and
    // can be edited and sent.
    m_inputStart = textCursor().position();
    // Without this, undo could take back the prompt or output and leave m_inputStart pointing at
    // the wrong place.
    document()->clearUndoRedoStacks();
    const QString pending = takePending();
    if (!pending.isEmpty()) {
        textCursor().insertText(pending);
        moveCursor(QTextCursor::End);
    }
    // Commands, requests and output that still wait are dropped here, so a caller in the middle of
    // a run abandons whatever is queued.
    m_commandQueue.clear();
    m_requests.clear();
    m_outputBuffer.clear();
}

QTextCursor CommandEditor::GetInputCursor() const {
    QTextCursor cursor(document());
    cursor.setPosition(m_inputStart);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    return cursor;
}

QString CommandEditor::GetInputText() const { return paragraphs(GetInputCursor().selectedText()); }

void CommandEditor::ClearAllInput() {
    QTextCursor cursor = GetInputCursor();
    // The typed text is parked first and comes back with the next prompt. Then the prompt itself
    // is erased too, so the output of a forwarded command starts at the beginning of the line.
    parkPending(paragraphs(cursor.selectedText()));
    cursor.removeSelectedText();
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_promptBlock = cursor.blockNumber();
    m_inputStart = cursor.position();
}

// Takes the prompt and input out of the document so that output can be appended at its end;
// restoreLastLine then puts them back. With a prompt of 3 characters starting at 100 and 5 typed
// characters, it keeps 8 characters and a promptLength of 3. After 20 characters of output the
// line returns at 120 and m_inputStart becomes 123.
void CommandEditor::saveLastLine(LastLineState& state) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    // An input of several lines belongs to the prompt line.
    QTextCursor start(document());
    // The anchor is the end of the document, so this limits m_inputStart to a valid position
    // before going to the start of its line.
    start.setPosition(std::min(m_inputStart, cursor.anchor()));
    start.movePosition(QTextCursor::StartOfBlock);
    cursor.setPosition(start.position());
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    state.lineFormat = cursor.charFormat();
    state.lineText = paragraphs(cursor.selectedText());
    state.promptLength = m_inputStart - start.position();
    cursor.removeSelectedText();
}

void CommandEditor::restoreLastLine(const LastLineState& state) {
    if (state.lineText.isEmpty()) return;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // Read before the insertion, since promptLength counts from the start of the restored line.
    const int lineStart = cursor.position();
    const int block = cursor.blockNumber();
    cursor.insertText(state.lineText, state.lineFormat);
    m_inputStart = lineStart + state.promptLength;
    m_promptBlock = block;
}

void CommandEditor::restoreLastPrompt(const LastLineState& state) {
    LastLineState prompt = state;
    // Keeps the prompt and leaves out the typed input.
    prompt.lineText = state.lineText.left(state.promptLength);
    restoreLastLine(prompt);
}

void CommandEditor::CursorPositionChange() {
    if (m_helpHint->isVisible()) m_helpHint->hide();
    const QTextCursor cursor = textCursor();
    // Remembers the last caret place within the input. Selections and clicks in the output above
    // do not change it, so RestoreCursorPosition can return there when the user types again.
    if (!cursor.hasSelection() && cursor.position() >= m_inputStart) m_lastInputPosition = cursor.position();
}

void CommandEditor::RestoreCursorPosition() {
    QTextCursor cursor = textCursor();
    if (cursor.position() >= m_inputStart) return;
    // Limits the target to the input. characterCount includes the closing block separator, so the
    // last valid position is one less.
    cursor.setPosition(std::min(std::max(m_lastInputPosition, m_inputStart), document()->characterCount() - 1));
    setTextCursor(cursor);
}

// Keeps edits out of the text above the input. With m_inputStart at 50, a selection from 10 to 30
// is dropped and the caret returns to the input, while one from 40 to 60 shrinks to 50 to 60.
void CommandEditor::SelectionProcessing() {
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    if (end < m_inputStart) {
        cursor.clearSelection();
        setTextCursor(cursor);
        RestoreCursorPosition();
    } else if (start < m_inputStart) {
        cursor.setPosition(m_inputStart);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
}


// True means the key has been dealt with. keyPressEvent asks here before its check for a run, so
// copying and interrupting work while the kernel is busy.
bool CommandEditor::IsShortcuts(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (event->key() == Qt::Key_F9) {
        RunSelectedSection();
        return true;
    }
    if (!ctrl) return false;
    switch (event->key()) {
        case Qt::Key_X:
            cut();
            return true;
        case Qt::Key_C:
            if (textCursor().hasSelection()) {
                copy();
                return true;
            }
            // Without a selection Ctrl+C interrupts a running command. In either state it then
            // opens a new prompt, which also discards the commands still queued.
            if (m_runState == 3) {
                m_runState = 0;
                Communicate::interruptBackEnd();
            }
            moveCursor(QTextCursor::End);
            textCursor().insertBlock();
            AddRunPrompt(QString());
            return true;
        case Qt::Key_V:
            paste();
            return true;
        case Qt::Key_A:
            selectAll();
            return true;
        case Qt::Key_F:
            m_searchMenu->show();
            m_searchMenu->raise();
            return true;
        case Qt::Key_Z:
            undo();
            return true;
        case Qt::Key_Y:
            redo();
            return true;
        case Qt::Key_Equal:
            FontZoom(1);
            return true;
        case Qt::Key_Minus:
            FontZoom(-1);
            return true;
        default:
            return false;
    }
}

void CommandEditor::keyPressEvent(QKeyEvent* event) {
    if (IsShortcuts(event)) return;
    // A cursor width of 0 marks a locked window: starting a run sets it and AddRunPrompt sets it
    // back to 1. Keys that are not shortcuts are swallowed meanwhile.
    if (cursorWidth() == 0) return;
    if (m_completer->popup()->isVisible()) {
        switch (event->key()) {
            case Qt::Key_Escape:
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // An ignored event lets QCompleter handle these keys itself, for example to accept
                // the chosen entry.
                event->ignore();
                return;
            default:
                m_completer->popup()->hide();
        }
    }
    QTextCursor cursor = textCursor();
    switch (event->key()) {
        case Qt::Key_Escape: {
            // The first Escape closes the hint; the next one clears the input.
            if (m_helpHint->isVisible()) {
                m_helpHint->hide();
                return;
            }
            QTextCursor input = GetInputCursor();
            input.removeSelectedText();
            return;
        }
        case Qt::Key_F1:
            ShowHelpHint();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            EnterLine(event);
            return;
        case Qt::Key_Home:
            // On the prompt line Home stops behind the prompt instead of at the start of the line;
            // Shift extends the selection to that place.
            if (cursor.blockNumber() == m_promptBlock &&
                (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::ShiftModifier)) {
                cursor.setPosition(m_inputStart, event->modifiers() == Qt::ShiftModifier ? QTextCursor::KeepAnchor
                                                                                        : QTextCursor::MoveAnchor);
                setTextCursor(cursor);
                return;
            }
            EditorBase::keyPressEvent(event);
            return;
        case Qt::Key_Down:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
            EditorBase::keyPressEvent(event);
            return;
        case Qt::Key_Left:
            // Left at the start of the input jumps over the prompt to the end of the line above,
            // and Right jumps back. With the prompt line at 100 and the input at 103, the caret
            // goes from 103 to 99 and back to 103.
            if (cursor.position() == m_inputStart && !cursor.hasSelection()) {
                cursor.setPosition(m_inputStart);
                cursor.movePosition(QTextCursor::StartOfBlock);
                if (cursor.position() > 0) cursor.movePosition(QTextCursor::PreviousCharacter);
                setTextCursor(cursor);
                return;
            }
            EditorBase::keyPressEvent(event);
            return;
        case Qt::Key_Right: {
            QTextCursor promptLine(document());
            promptLine.setPosition(m_inputStart);
            promptLine.movePosition(QTextCursor::StartOfBlock);
            if (promptLine.position() > 0 && cursor.position() == promptLine.position() - 1) {
                cursor.setPosition(m_inputStart);
                setTextCursor(cursor);
                return;
            }
            EditorBase::keyPressEvent(event);
            return;
        }
        default:
            // Keys that may change text come through here, so the caret or selection is first
            // brought into the input.
            if (cursor.hasSelection()) SelectionProcessing(); else RestoreCursorPosition();
            SpecialKeyPress(event);
    }
}

void CommandEditor::SpecialKeyPress(QKeyEvent* event) {
    QTextCursor cursor = textCursor();
    switch (event->key()) {
        case Qt::Key_Backspace:
            // Another step back would delete the prompt.
            if (cursor.position() <= m_inputStart && !cursor.hasSelection()) return;
            break;
        case Qt::Key_Delete:
            if (cursor.position() < m_inputStart) return;
            break;
        case Qt::Key_Tab:
            if (cursor.hasSelection()) {
                cursor.removeSelectedText();
                setTextCursor(cursor);
            }
            CompletionDisplay();
            return;
        case Qt::Key_Up:
            // Up opens the history from the prompt line or above; on later lines of a longer input
            // it moves the caret as usual.
            if (cursor.blockNumber() <= m_promptBlock) {
                ShowHistory();
                return;
            }
            break;
        default:
            break;
    }
    EditorBase::keyPressEvent(event);
}

void CommandEditor::inputMethodEvent(QInputMethodEvent* event) {
    // Text from an input method does not pass through keyPressEvent, so the run check and the
    // caret correction are repeated here. Pasted and dropped text needs the same in
    // insertFromMimeData.
    if (cursorWidth() == 0) return;
    if (textCursor().hasSelection()) SelectionProcessing(); else RestoreCursorPosition();
    EditorBase::inputMethodEvent(event);
}

void CommandEditor::insertFromMimeData(const QMimeData* source) {
    if (cursorWidth() == 0) return;
    if (textCursor().hasSelection()) SelectionProcessing(); else RestoreCursorPosition();
    EditorBase::insertFromMimeData(source);
}

void CommandEditor::EnterLine(QKeyEvent* event) {
    if (textCursor().hasSelection()) {
        RunSelectedSection();
        return;
    }
    // At the end, Enter adds a line instead of splitting the input. The text is read before the
    // key is handled, so it does not contain that new line end.
    moveCursor(QTextCursor::End);
    const QString text = GetInputText();
    EditorBase::keyPressEvent(event);
    if (text.isEmpty()) {
        // In state 2 an empty line still has to reach the kernel, and goes as a single space.
        // Otherwise an empty line just gives a new prompt.
        if (m_runState == 2) SendInputText(QStringLiteral(" "));
        else AddRunPrompt(QString());
        return;
    }
    WriteHistory(text + QLatin1Char('\n'));
    if (text == QLatin1String("pathtool")) {
        emit signalOpenPathManagement();
        AddRunPrompt(QString());
    } else if (text == QLatin1String("quit")) {
        // This closes the windows and sends nothing to the kernel. If a window refuses to close,
        // the prompt that follows keeps this one usable.
        SendInputText(text);
        AddRunPrompt(QString());
    } else if (text == QLatin1String("dbon")) {
        SendInputText(text);
        Communicate::SetVsDebugStatus(true);
    } else if (text == QLatin1String("dbquit")) {
        Communicate::SetQfDebugStatus(false);
        Communicate::SetVsDebugStatus(false);
        SendInputText(text);
    } else {
        // With the Qf flag on alone, other commands first end that debugging. The dbquit starts a
        // run, so the SendInputText below finds state 3 and merely queues the text, which is sent
        // once dbquit has completed.
        if (Communicate::GetQfDebugStatus() && !Communicate::GetVsDebugStatus()) {
            emit Communicate::getCommunicateInstance()->NotifyZelvqflowQuitDebugSig();
            Communicate::SetQfDebugStatus(false);
            SendInputText(QStringLiteral("dbquit"));
        }
        SendInputText(text);
    }
}

void CommandEditor::setUndoRedo(bool on) { setUndoRedoEnabled(on); }

// Locks the window for a run: no undo, no caret and state 3. AddRunPrompt sets the state and the
// caret again.
void CommandEditor::StartRun() {
    emit signalRunStatus(false);
    emit signalStatus(2);
    setUndoRedo(false);
    m_runState = 3;
    setCursorWidth(0);
}

void CommandEditor::SendQueued() {
    if (m_commandQueue.isEmpty()) return;
    const QString command = m_commandQueue.takeFirst();
    // Keeps the number that sendInstruct returns; later replies are matched to the request by it.
    m_requests.append({Communicate::sendInstruct(command), false});
}

void CommandEditor::SendInputText(const QString& text) {
    if (text == QLatin1String("quit") || text == QLatin1String("exit")) {
        QApplication::closeAllWindows();
        if (text == QLatin1String("exit")) AddRunPrompt(QString());
        return;
    }
    m_commandQueue.append(text);
    // During a run the command stays in the queue, and DrawNextOutput sends it when it reaches the
    // next completion mark.
    if (m_runState == 3) return;
    emit signalRunStatus(false);
    emit signalStatus(2);
    SendQueued();
    setUndoRedo(false);
    m_runState = 3;
    setCursorWidth(0);
}

void CommandEditor::ForwardInstruction(QString instruction) {
    // Outside a run the half-typed input is parked, so it returns with the next prompt.
    if (m_runState != 3) ClearAllInput();
    SendInputText(instruction);
}

void CommandEditor::ForwardAndGetInstruction(QString instruction, int* index) {
    // Unlike SendInputText, this sends the whole queue even during a run, because the caller wants
    // the number of the request at once. The instruction was appended last, so the last request is
    // its own.
    m_commandQueue.append(instruction);
    if (m_runState != 3) {
        ClearAllInput();
        StartRun();
    }
    while (!m_commandQueue.isEmpty()) SendQueued();
    if (index && !m_requests.isEmpty()) *index = m_requests.last().num;
}

void CommandEditor::RunSelectedSection() {
    const QString text = paragraphs(textCursor().selectedText());
    if (text.isEmpty()) return;
    ForwardInstruction(text);
}

void CommandEditor::RunScript(QString ScriptPath) {
    // Needs a folder, a name and the extension. From /work/run1.m the name is run1; /work/1run.m
    // passes this pattern but fails the next one, as a name may not start with a digit.
    static const QRegularExpression pattern(QStringLiteral("(.+)/([\\w\\x{4e00}-\\x{9fa5}]+)\\.m"));
    const QRegularExpressionMatch m = pattern.match(ScriptPath);
    if (!m.hasMatch()) return;
    const QString name = m.captured(2);
    // A script runs by its name, which must be a name of the language.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z\\x{4e00}-\\x{9fa5}][\\w\\x{4e00}-\\x{9fa5}]*$"));
    if (!valid.match(name).hasMatch()) return;
    if (document()->lastBlock().text().isEmpty()) AddRunPrompt(QString());
    QTextCursor input = GetInputCursor();
    // The insertion below replaces the selected input with the script's name, so the typed text is
    // parked first.
    parkPending(paragraphs(input.selectedText()));
    input.insertText(name + QLatin1Char('\n'));
    setTextCursor(input);
    WriteHistory(name + QLatin1Char('\n'));
    SendInputText(name + QLatin1Char('\n'));
}

// Doubles the quotes inside the text so that they do not end the literal: it's becomes 'it''s'.
QString CommandEditor::quotedLiteral(const QString& text) {
    QString body = text;
    body.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + body + QLatin1Char('\'');
}

QString CommandEditor::doubleQuotedLiteral(const QString& text) {
    QString body = text;
    body.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + body + QLatin1Char('"');
}

void CommandEditor::MoveActiveFolder(QString folder) {
    // Goes straight to the kernel without a queue entry or a request, so the window does not enter
    // a run.
    Communicate::sendInstruct(QStringLiteral("cd %1").arg(quotedLiteral(folder)));
}

void CommandEditor::QuitDebug() {
    Communicate::SetQfDebugStatus(false);
    Communicate::SetVsDebugStatus(false);
    SendInputText(QStringLiteral("dbquit"));
}

void CommandEditor::appendOutput(const QString& text, int channel) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // One edit block, so the layout sees one change and not one per line. Under the run's throttle
    // the highlighter would walk every new line to format the first at most (none while it holds
    // back): the text goes in past it and the first line is handed to it alone.
    const bool bypass = m_highlighter && m_highlighter->throttles();
    // When the highlighter holds back, not even the first line is formatted.
    const bool formatFirst = bypass && !m_highlighter->holdsBack();
    // Taken before the insertion, because the new text begins in the block that is the last one
    // now.
    const QTextBlock first = cursor.block();
    // The slot is a private one of QSyntaxHighlighter, reached by its name and signature. The
    // connect below must restore the same pair, or the highlighter would no longer follow changes
    // to the document.
    if (bypass)
        disconnect(document(), SIGNAL(contentsChange(int,int,int)), m_highlighter, SLOT(_q_reformatBlocks(int,int,int)));
    cursor.beginEditBlock();
    insertWithLinks(cursor, text, channelFormat(cursor.charFormat(), channel));
    // The document reports the change when the edit block ends, so this has to come before the
    // highlighter is connected again.
    cursor.endEditBlock();
    if (bypass)
        connect(document(), SIGNAL(contentsChange(int,int,int)), m_highlighter, SLOT(_q_reformatBlocks(int,int,int)));
    if (formatFirst && !text.isEmpty()) m_highlighter->passChangeAt(first);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

// Draws at once, past m_outputBuffer, and puts the prompt and input back below the text.
void CommandEditor::SyncOutput(const QString& text, int channel) {
    if (text.isEmpty()) return;
    LastLineState state;
    saveLastLine(state);
    appendOutput(text + QLatin1Char('\n'), channel);
    restoreLastLine(state);
}

void CommandEditor::AppendForendInfo(QString instruction, int m_type) {
    // In state 0 the line feed stands in for the prompt text, so the message starts on a line of
    // its own. The real prompt follows at the end.
    AddRunPrompt(QStringLiteral("\n"));
    QTextCharFormat format;
    if (m_type == 1 || m_type == 2) {
        format.setAnchor(true);
        format.setForeground(QColor(m_type == 1 ? "#E65100" : "#D32F2F"));
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    insertWithLinks(cursor, instruction, format);
    setUndoRedo(true);
    AddRunPrompt(QString());
}

// During a run, a reply with a number above the first request shows that the older requests are
// over. With 4, 5 and 6 open, a reply for 5 removes 4, marks 5 as finished and queues its text; a
// reply for 3 is ignored. A reply above all of them empties the list and queues a completion mark.
// Other records, such as those outside a run, are drawn directly above the prompt.
void CommandEditor::AddOutputResult(InteractiveStruct record) {
    if (m_runState == 3 && !m_requests.isEmpty() && record.requestId >= 0) {
        while (!m_requests.isEmpty()) {
            OperationMessage& first = m_requests.first();
            if (first.num >= record.requestId) {
                if (first.num == record.requestId && record.channel <= 2) {
                    first.finished = true;
                    if (!record.resultStr.contains(QLatin1String("Sim_debugger")))
                        QueueOutput(record.channel, record.resultStr);
                }
                return;
            }
            m_requests.removeFirst();
            if (m_requests.isEmpty()) {
                QueueOutput(-1, QStringLiteral("ProcessingComplete"));
                return;
            }
        }
        return;
    }
    if (record.resultStr.isEmpty() || record.channel > 2) return;
    QString text = record.resultStr;
    if (!text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
    // The typed input and the cursor's place in it survive the insertion.
    const int offset = textCursor().position() - m_inputStart;
    LastLineState state;
    saveLastLine(state);
    appendOutput(text, record.channel);
    restoreLastLine(state);
    if (offset >= 0) {
        QTextCursor cursor = textCursor();
        cursor.setPosition(std::min(m_inputStart + offset, document()->characterCount() - 1));
        setTextCursor(cursor);
    }
}

void CommandEditor::CompleteNumberSlot(int num) {
    // Runs for any number, -1 included, so the folder is brought up to date and a run gets its
    // completion mark. The mark is drawn later by a posted call, after the loop below has marked
    // the request as finished.
    ProcessingComplete();
    if (m_runState != 3 || m_requests.isEmpty() || num == -1) return;
    while (!m_requests.isEmpty()) {
        OperationMessage& first = m_requests.first();
        if (first.num >= num) {
            if (first.num == num) first.finished = true;
            return;
        }
        m_requests.removeFirst();
    }
}

void CommandEditor::ProcessingComplete() {
    const void* answer = Communicate::queryBackInfo(QStringLiteral("pwd"), nullptr);
    if (answer) {
        // The closing slash matches the form set in the constructor, so the signal goes out on a
        // real change of folder alone.
        const QString folder = QString::fromStdString(*static_cast<const std::string*>(answer)) + QLatin1Char('/');
        if (folder != m_currentFolder) {
            m_currentFolder = folder;
            emit signalDirectoryChange(folder);
        }
    }
    if (m_runState == 3) QueueOutput(-1, QStringLiteral("ProcessingComplete"));
}

void CommandEditor::QueueOutput(int channel, const QString& text) {
    // Text and marks share one list, so a completion or clc mark takes effect after the output
    // queued before it.
    m_outputBuffer.append({channel, text});
    PostDrain();
}

// While output waits, each pass of the event loop draws one chunk of it: a posted call rather
// than a timer, because the event loop runs the due timers (and input and painting) between two
// posted calls, while a timer that is always due holds the other timers back.
void CommandEditor::PostDrain() {
    if (m_drainPosted) return;
    m_drainPosted = true;
    QMetaObject::invokeMethod(this, &CommandEditor::TempTextAppend, Qt::QueuedConnection);
}

void CommandEditor::TempTextAppend() {
    // Reset before drawing, so that output queued meanwhile can post the next pass.
    m_drainPosted = false;
    DrawNextOutput();
    if (!m_outputBuffer.isEmpty()) PostDrain();
}

void CommandEditor::DrawNextOutput() {
    if (m_outputBuffer.isEmpty()) return;
    ResultData& item = m_outputBuffer.first();
    if (item.channel == -1 && item.result == QLatin1String("ProcessingComplete")) {
        m_moveToEnd = true;
        // A waiting command is sent and the run goes on. With none waiting, the prompt returns
        // once no request is left or the last one is finished. With other requests still open the
        // mark is just dropped.
        if (!m_commandQueue.isEmpty()) {
            SendQueued();
            m_outputBuffer.removeFirst();
            if (!m_requests.isEmpty() && m_requests.first().finished) m_requests.removeFirst();
        } else if (m_requests.isEmpty() || (m_requests.size() == 1 && m_requests.first().finished)) {
            setUndoRedo(true);
            // This empties m_outputBuffer along with item, so item must not be used afterwards and
            // no removal is needed.
            AddRunPrompt(QString());
        } else {
            m_outputBuffer.removeFirst();
        }
        return;
    }
    // Handled in turn, so output queued before the clear is wiped and output queued after it
    // stays.
    if (item.channel == -1 && item.result == QLatin1String("clc")) {
        QPlainTextEdit::clear();
        m_outputBuffer.removeFirst();
        return;
    }
    QString chunk;
    // Copied because item refers into the buffer and is gone after removeFirst.
    const int channel = item.channel;
    const qsizetype cut = lineCut(item.result, item.result.size() <= chunk_size ? item.result.size() : chunkEnd(item.result));
    if (cut >= item.result.size()) {
        chunk = item.result;
        m_outputBuffer.removeFirst();
    } else {
        chunk = item.result.left(cut);
        // The rest stays first in the buffer and is drawn by the next pass.
        item.result.remove(0, cut);
    }
    appendOutput(chunk, channel);
    // Set by a completion mark, so the caret moves to the end once, with the next output, and not
    // for each chunk.
    if (m_moveToEnd) {
        moveCursor(QTextCursor::End);
        m_moveToEnd = false;
    }
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void CommandEditor::clear() {
    // During a run the clear waits its turn behind the output already queued; otherwise it happens
    // at once and a new prompt follows.
    if (m_runState == 3) {
        QueueOutput(-1, QStringLiteral("clc"));
        return;
    }
    QPlainTextEdit::clear();
    AddRunPrompt(QString());
}

void CommandEditor::resizeEvent(QResizeEvent* event) {
    EditorBase::resizeEvent(event);
    ZoomChange();
}

QString CommandEditor::historyPath() {
    const QString folder = zelv::utils::path::AppDataPath();
    const QString base = folder.isEmpty() ? QDir::homePath() + QStringLiteral("/.config/zelvara") : folder;
    return base + QStringLiteral("/HistoricalOperation.txt");
}

void CommandEditor::CreatHistory() {
    QFile file(historyPath());
    if (file.exists()) return;
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Opening creates an empty file, whose size of 0 makes WriteHistory put a date line first.
    if (!file.open(QIODevice::WriteOnly)) qDebug("HistoricalFile WriterOnly Open Error");
}

void CommandEditor::WriteHistory(const QString& text) {
    QFile file(historyPath());
    const QFileInfo info(file);
    // Read before the file is opened for writing, as the append changes the modification date. A
    // date line thus heads the first entry of a new day.
    const bool dateDue = !info.exists() || info.size() == 0 || info.lastModified().date() != QDate::currentDate();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qDebug("HistoricalFile WriterOnly Open Error");
        return;
    }
    if (dateDue)
        file.write(QStringLiteral("%-- %1 --%\n").arg(QDateTime::currentDateTime().toString(Qt::TextDate)).toUtf8());
    file.write(text.toUtf8());
}

// Shows a command as if it had been typed at the prompt. The last line is taken out, its prompt
// alone put back and the command written behind it; then the full line with the user's unfinished
// input returns below.
void CommandEditor::RecordChangeCommandToHistory(const QString& text) {
    const QString line = text + QLatin1Char('\n');
    LastLineState state;
    saveLastLine(state);
    restoreLastPrompt(state);
    appendOutput(line, 0);
    restoreLastLine(state);
    WriteHistory(line);
}

}  // namespace KRN

namespace KRN {

void CommandEditor::ZoomChange() {
    const int advance = fontMetrics().horizontalAdvance(QLatin1Char('a'));
    // Counts columns with one extra pixel per character, less one column: a width of 900 and an
    // advance of 8 give 900 / 9 - 1 = 99.
    g_iCmdWidth = width() / (advance + 1) - 1;
}

}  // namespace KRN

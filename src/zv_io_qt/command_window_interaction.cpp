// The command window's completion, help hint, history list, context menu, clipboard, zoom, links
// and dropped files.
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
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <string>

namespace KRN {
namespace {

// The semicolons at both ends keep the first and last keyword from merging with words joined on
// either side; SortedWords drops the empty parts.
const QString language_keywords = QStringLiteral(
    ";break;case;catch;continue;else;elseif;end;for;function;global;if;otherwise;persistent;return;switch;try;"
    "while;");

// Works only for keys whose answer is a std::string, since the pointer comes back untyped. The
// "help" answer is read as char text in ShowHelpHint and must not go through here. A null answer
// gives an empty string.
QString answerText(const char* key) {
    const auto* answer = static_cast<const std::string*>(Communicate::queryBackInfo(QString::fromLatin1(key), nullptr));
    return answer ? QString::fromStdString(*answer) : QString();
}

// Override cursors form a stack in Qt, so each push needs its pop. The destructor does this on
// every way out of the scope.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// ---- completion and help hint ----

void CommandEditor::InitCompleter() { m_completer = Completer(); }

// Turns a semicolon list into sorted words without duplicates. Sorting comes first because
// std::unique removes only neighbours: ";end;x;;end;" splits into end, x, end, sorts to end, end,
// x and leaves end, x.
QStringList CommandEditor::SortedWords(const QString& text) {
    static const QRegularExpression separators(QStringLiteral(";+"));
    QStringList words = text.split(separators, Qt::SkipEmptyParts);
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// The model is a child of the completer. QCompleter::setModel deletes a previous model that it
// owns, so each new list replaces the last one without piling up.
QAbstractItemModel* CommandEditor::ModelFromString(const QString& text) {
    if (text.isEmpty()) return new QStringListModel(m_completer);
    WaitCursor wait;
    return new QStringListModel(SortedWords(text), m_completer);
}

// The model has to be set before the prefix, and completionModel() then holds just the matching
// rows. Both the preselected first row and the width below refer to those rows, not to the full
// list.
void CommandEditor::OpenCompletion(QAbstractItemModel* model, const QString& prefix) {
    m_completer->setModel(model);
    m_completer->setCompletionPrefix(prefix);
    QAbstractItemView* popup = m_completer->popup();
    popup->setCurrentIndex(m_completer->completionModel()->index(0, 0));
    // The widest entry as the sum of its characters' advances, each measured once: asking the view
    // for every row's size hint, or shaping every text, costs more than the whole list.
    const QAbstractItemModel* shown = m_completer->completionModel();
    const QFontMetrics metrics(popup->font());
    QHash<char16_t, int> advances;
    int widest = 0;
    bool latin = true;
    for (int row = 0, rows = shown->rowCount(); row < rows; ++row) {
        int width = 0;
        for (const QChar ch : shown->index(row, 0).data().toString()) {
            auto it = advances.find(ch.unicode());
            if (it == advances.end()) it = advances.insert(ch.unicode(), metrics.horizontalAdvance(ch));
            width += *it;
            // One character from 0x100 upwards turns this off for the whole list, and the view
            // then measures its rows individually.
            latin = latin && ch.unicode() < 0x100;
        }
        widest = std::max(widest, width);
    }
    // Rows of Latin text in one font are all one line high: the view then measures one row, not
    // every one. Other scripts may fall back to fonts of other heights.
    if (auto* list = qobject_cast<QListView*>(popup)) list->setUniformItemSizes(latin);
    const int margin = 2 * (popup->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, popup) + 1);
    QRect rect = cursorRect();
    // QCompleter takes the popup's width from this rectangle, so room for the frame margins and
    // the scroll bar is added to the text.
    rect.setWidth(widest + margin + popup->verticalScrollBar()->sizeHint().width());
    m_completer->complete(rect);
}

// Chooses between folder names and words from the current statement, that is, the input up to the
// caret after its last semicolon. With "x=1; cd('src/m" the statement is " cd('src/m", the pattern
// takes " cd(" and IncompletePath gets "'src/m" with its quote, which it needs to tell the quoting
// style.
void CommandEditor::CompletionDisplay() {
    QTextCursor cursor(document());
    cursor.setPosition(m_inputStart);
    cursor.setPosition(std::max(textCursor().position(), m_inputStart), QTextCursor::KeepAnchor);
    // selectedText() separates lines with U+2029 instead of a line feed.
    QString text = cursor.selectedText().replace(QChar(0x2029), QLatin1Char('\n'));
    text = text.mid(text.lastIndexOf(QLatin1Char(';')) + 1);
    static const QRegularExpression folderCommand(
        QStringLiteral("^ *(?:cd|addpath)(?: *\\((?=['\"])| +(?=[^(]|$))"));
    const QRegularExpressionMatch m = folderCommand.match(text);
    if (m.hasMatch()) IncompletePath(text.mid(m.capturedEnd()));
    else StringListCompletion();
}

// Completes the last part of a path that is still being typed. The leading quote is dropped, so a
// second one of the same kind means the path is already closed and nothing is offered. An unquoted
// path also stops at a space.
void CommandEditor::IncompletePath(const QString& text) {
    static const QRegularExpression inSingle(QStringLiteral("['\"*<?>|]"));
    static const QRegularExpression inDouble(QStringLiteral("[\"*<?>|]"));
    static const QRegularExpression bare(QStringLiteral("[ \"*<?>|]"));
    QString path = text;
    if (path.startsWith(QLatin1Char('\''))) {
        path.remove(0, 1);
        if (path.contains(inSingle)) return;
    } else if (path.startsWith(QLatin1Char('"'))) {
        path.remove(0, 1);
        if (path.contains(inDouble)) return;
    } else if (path.contains(bare)) {
        return;
    }
    static const QRegularExpression separator(QStringLiteral("[/\\\\]"));
    // The folder keeps its separator: "a/b/ma" gives "a/b/" and "ma", and "/us" gives "/" rather
    // than an empty folder, which would mean the current one. Without a separator cut is -1, so
    // the prefix is the whole path.
    const qsizetype cut = path.lastIndexOf(separator);
    const QString prefix = path.mid(cut + 1);
    const QString folder = path.left(cut + 1);
    // A relative folder is the interpreter's; the process's own working folder is left alone, since
    // the interpreter thread shares it.
    const QDir base(m_currentFolder);
    const QDir dir(folder.isEmpty() ? base.path() : base.absoluteFilePath(folder));
    QString words;
    // QDir::Dirs includes "." and "..", so these are offered as well. The slash at the end of each
    // name lets the next completion continue inside the chosen folder.
    for (const QString& name : dir.entryList(QDir::Dirs)) words += name + QStringLiteral("/;");
    OpenCompletion(ModelFromString(words), prefix);
}

// Offers variables, the interpreter's keywords and the language's own for the word before the
// caret. Combining marks count as part of a word, so an accented letter written as two characters
// does not cut it short.
void CommandEditor::StringListCompletion() {
    const QTextCursor cursor = textCursor();
    const QString line = cursor.block().text().left(cursor.positionInBlock());
    qsizetype start = line.size();
    while (start > 0 && (line[start - 1].isLetterOrNumber() || line[start - 1] == QLatin1Char('_') ||
                         line[start - 1].category() == QChar::Mark_NonSpacing))
        --start;
    // The word never reaches back over the prompt.
    const int inputColumn = m_inputStart - cursor.block().position();
    if (inputColumn > 0) start = std::max<qsizetype>(start, inputColumn);
    const QString prefix = line.mid(start);
    // Also covers a caret left of the input, where start lies past the end of line and mid()
    // returns an empty string.
    if (prefix.isEmpty()) return;
    QString words;
    static const QRegularExpression name(QStringLiteral("NAME:(\\w+)"));
    for (auto it = name.globalMatch(answerText("variable_brief")); it.hasNext();)
        words += it.next().captured(1) + QLatin1Char(';');
    words += answerText("keyword_list");
    words += language_keywords;
    OpenCompletion(ModelFromString(words), prefix);
}

// Shows help for the word under the mouse pointer, not under the text caret. If there is no word
// there, the hint stays as it was.
void CommandEditor::ShowHelpHint() {
    const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    QTextCursor cursor = cursorForPosition(at);
    cursor.select(QTextCursor::WordUnderCursor);
    const QString word = cursor.selectedText();
    if (word.isEmpty()) return;
    // Kept in a local because the query receives a raw pointer into its buffer; a temporary would
    // have to outlive the call by luck of the expression it stands in.
    const QByteArray utf8 = word.toUtf8();
    const auto* answer =
        static_cast<const char*>(Communicate::queryBackInfo(QStringLiteral("help"), const_cast<char*>(utf8.constData())));
    m_helpHint->label()->setText(answer ? QString::fromUtf8(answer) : tr("无此帮助信息"));
    m_helpHint->adjustSize();
    m_helpHint->show();
    cursor.clearSelection();
    m_helpHint->move(viewport()->mapToGlobal(cursorRect(cursorForPosition(at)).bottomRight()));
}

// ---- history list ----

void CommandEditor::ShowHistory() {
    m_historyView->SetJudgmentText(GetInputText());
    QTextCursor start(document());
    start.setPosition(m_inputStart);
    const QRect rect = cursorRect(start);
    const int w = qRound(width() / 3.0) * 2;
    const int h = qRound(height() / 3.0) * 2;
    m_historyView->setFixedSize(w, h);
    m_historyView->show();
    const QPoint topLeft = viewport()->mapToGlobal(rect.topLeft());
    int top = topLeft.y() - m_historyView->height();
    // In screen coordinates a negative top lies above the screen's origin. With the input at y 200
    // and a list 400 high, top would be -200, so the list goes below the line instead. The size
    // must be set before this, as height() enters the sum.
    if (top < 0) top = viewport()->mapToGlobal(rect.bottomLeft()).y();
    m_historyView->move(topLeft.x(), top);
}

void CommandEditor::GetHistoricalText(QString historicalText) {
    QTextCursor input = GetInputCursor();
    // insertText() replaces anything the cursor has selected and leaves it behind the new text.
    // The editor's own caret only follows once the cursor is set back.
    input.insertText(historicalText);
    setTextCursor(input);
}

// Sends the key through this editor's own handler, so it acts as if typed here.
void CommandEditor::GetHistoricalKey(QKeyEvent* event) { keyPressEvent(event); }

// ---- context menu and clipboard ----

void CommandEditor::InitContextMenu() {
    m_menu = new ZvMenu(nullptr);
    m_menu->setTitle(ZvMenu::tr("菜单"));
    m_menu->setToolTip(QString());
    m_menu->setWindowFlags(m_menu->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // Together with the frameless flag this lets the rounded corners of the style sheet show
    // without a square background behind them.
    m_menu->setAttribute(Qt::WA_TranslucentBackground);
    m_menu->setStyleSheet(
        QStringLiteral("QMenu{background:#fafafa;border:1px solid rgba(204, 204, 204, 1);padding:0px;font-size:14px;"
                       "border-radius:4px;margin:0px;}"
                       "QMenu::right-arrow{image:url(:/action/btn_routebar_ right_normal_12px.svg);width:14px;height:14px;}"
                       "QMenu::item{background:transparent;padding-left:34px;min-width:%1px;max-width:%1px;"
                       "min-height:%2px;max-height:%2px;border-radius:4px;margin:0px;text-align:right;color:#010203;}"
                       "QMenu::item:selected,QMenu::item:pressed{background:rgba(204,204,204,0.2);border-radius:4px;}"
                       "QMenu::item:disabled{background:transparent;color:rgba(204,204,204,1);border-radius:4px;}")
            .arg(200)
            .arg(32));
    struct Entry {
        const char* text;
        const char* shortcut;
        const char* icon;
        void (CommandEditor::*slot)();
        bool separatorAfter;
    };
    // The order of the rows is fixed by UpdateContextActions, which addresses the first six by
    // index. A row added or moved among them needs the same change there. The slots are this
    // class's own, so copy, cut and paste from the menu keep their checks on the prompt and the
    // input.
    static const Entry entries[] = {
        {QT_TRANSLATE_NOOP("KRN::CommandEditor", "运行选中部分"), "F9", nullptr, &CommandEditor::RunSelectedSection, true},
        {QT_TRANSLATE_NOOP("KRN::CommandEditor", "撤销"), "Ctrl+Z", ":/src/scriptEditor/dropdown_withdrawn_normal_16.svg",
         &CommandEditor::undo, false},
        {QT_TRANSLATE_NOOP("KRN::CommandEditor", "恢复"), "Ctrl+Y", ":/src/scriptEditor/dropdown_recovery_normal_16.svg",
         &CommandEditor::redo, true},
        {QT_TRANSLATE_NOOP("KRN::CommandEditor", "复制"), "Ctrl+C", nullptr, &CommandEditor::copy, false},
        {QT_TRANSLATE_NOOP("KRN::CommandEditor", "剪切"), "Ctrl+X", nullptr, &CommandEditor::cut, false},
        {QT_TRANSLATE_NOOP("KRN::CommandEditor", "粘贴"), "Ctrl+V", nullptr, &CommandEditor::paste, true},
        {QT_TRANSLATE_NOOP("KRN::CommandEditor", "清空命令行窗口"), "", ":/src/scriptEditor/dropdown_cleanup_normal_16.svg",
         &CommandEditor::clear, false},
    };
    for (const Entry& entry : entries) {
        auto* action = new CustomAction(tr(entry.text), QString::fromLatin1(entry.shortcut), nullptr, 24);
        if (entry.icon) action->SetIcon(QString::fromLatin1(entry.icon));
        connect(action, &QAction::triggered, this, entry.slot);
        m_menu->addAction(action);
        if (entry.separatorAfter) m_menu->addSeparator();
        m_contextActions.append(action);
    }
    for (CustomAction* action : m_contextActions) action->ShowIcon();
}

// Runs each time before the menu opens, because the clipboard is looked at only here. The last
// entry, which clears the window, is left enabled.
void CommandEditor::UpdateContextActions() {
    const bool selected = m_copyAvailable;
    m_contextActions[0]->setEnabled(selected);
    m_contextActions[1]->setEnabled(m_undoAvailable);
    m_contextActions[2]->setEnabled(m_redoAvailable);
    m_contextActions[3]->setEnabled(selected);
    m_contextActions[4]->setEnabled(selected);
    m_contextActions[5]->setEnabled(!QApplication::clipboard()->text().isEmpty());
}

void CommandEditor::contextMenuEvent(QContextMenuEvent* event) {
    UpdateContextActions();
    // exec() blocks until the menu closes, so the states have to be right before it.
    m_menu->exec(event->globalPos());
}

// The base class is named in these three because an unqualified call would find the same method
// again and recurse without end.
void CommandEditor::undo() { QPlainTextEdit::undo(); }
void CommandEditor::redo() { QPlainTextEdit::redo(); }
void CommandEditor::selectAll() { QPlainTextEdit::selectAll(); }

// Cuts only from the current input. With m_inputStart at 100, a selection from 90 to 110 reaches
// into earlier output and nothing happens, while 100 to 110 is cut. The menu enables this entry
// for either. A cursor width of 0 blocks cut and paste, but not copy.
void CommandEditor::cut() {
    if (cursorWidth() == 0) return;
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection() && cursor.selectionStart() >= m_inputStart) QPlainTextEdit::cut();
}

void CommandEditor::copy() {
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) return;
    QString text = cursor.selectedText();
    // The debug prompt goes first: if it contains the plain prompt, removing the plain one first
    // would leave a remnant that no longer matches.
    text.remove(m_debugPrompt);
    text.remove(m_prompt);
    text.replace(QChar(0x2029), QLatin1Char('\n'));
    QApplication::clipboard()->setText(text);
}

void CommandEditor::paste() {
    if (cursorWidth() == 0) return;
    // Selection and caret are dealt with before the base paste, which inserts at the caret or
    // replaces whatever is selected at that moment.
    if (textCursor().hasSelection()) SelectionProcessing();
    else RestoreCursorPosition();
    QPlainTextEdit::paste();
}

// ---- zoom ----

void CommandEditor::InitZoom() {
    m_zoomTip = new Zx_ToolTipWidget(tr("当前缩放文字"), QString(), QString(), false, nullptr);
    m_zoomFrame = new QWidget(this, Qt::Tool | Qt::FramelessWindowHint);
    m_zoomFrame->setMouseTracking(false);
    m_zoomFrame->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(m_zoomFrame);
    layout->setContentsMargins(8, 9, 8, 7);
    layout->setSpacing(0);
    m_zoomFrame->setStyleSheet(QStringLiteral("background:#fafafa;border:0.5px solid #cccccc;border-radius:2px;"));
    // Not a single-shot timer, so ZoomTipTimeout has to stop it.
    m_zoomTimer = new QTimer(this);
    connect(m_zoomTimer, &QTimer::timeout, this, &CommandEditor::ZoomTipTimeout);
}

// One zoom step. The font size is read after the lexer has taken the step, so the signal and the
// tip use the value that holds from then on.
void CommandEditor::FontZoom(int delta) {
    if (GetLexer()) GetLexer()->ZoomChange(delta);
    const int pixels = font().pixelSize();
    emit FontSizeChangedSignal(pixels);
    // The flag suppresses the tip for a single step and is reset below. Such a step does not start
    // the timer either, so by itself it does not lead to the font being saved.
    if (!m_hideNextZoomTip) {
        m_zoomTip->ResetContentText(tr("当前缩放字号：%1pt").arg(pixels), QString(), QString(), false);
        m_zoomTip->move(mapToGlobal(QPoint(width() / 2 - m_zoomFrame->width() / 2, height() / 2 - m_zoomFrame->height() / 2)));
        m_zoomTip->setFocusPolicy(Qt::NoFocus);
        m_zoomTip->show();
        // Starting a running timer begins its two seconds anew. Steps at 0, 500 and 1000 ms
        // therefore lead to one timeout at 3000 ms, and the font setting is written once for the
        // series.
        m_zoomTimer->start(2000);
        m_zoomFrame->clearFocus();
        // Showing the tip can take the focus, and wheelEvent zooms only while the editor has it.
        setFocus(Qt::OtherFocusReason);
    }
    m_hideNextZoomTip = false;
    // The interpreter formats its output for the new font at once, whatever made the step.
    ZoomChange();
}

void CommandEditor::ZoomTipTimeout() {
    m_zoomTip->hide();
    m_zoomFrame->hide();
    m_zoomTimer->stop();
    ZxFontSettingInterface::WriteFontSettingConfig(font(), FONT_COMMAND_WIDGET);
    emit signalWriteFont(COMMON_EDIT_BTN);
}

// Without focus the event is ignored, which passes it to the parent widget. The modifier test is
// exact: Ctrl alone zooms, while Ctrl with Shift goes to the base class like a plain scroll.
void CommandEditor::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    if (event->modifiers() == Qt::ControlModifier) {
        FontZoom(event->angleDelta().y());
        event->accept();
        return;
    }
    EditorBase::wheelEvent(event);
}

// Fits the images in the caret's line to the font height; other lines are left alone. The new
// format is a copy of the old one with another size, so the image name survives setCharFormat,
// which replaces the entire format.
void CommandEditor::ResizeImage() {
    const int pixels = font().pixelSize();
    const QTextBlock block = textCursor().block();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        QTextCharFormat format = fragment.charFormat();
        if (!format.isImageFormat()) continue;
        QTextImageFormat image = format.toImageFormat();
        image.setWidth(pixels);
        image.setHeight(pixels);
        QTextCursor range(document());
        range.setPosition(fragment.position());
        range.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        range.setCharFormat(image);
    }
}

// ---- links ----

void CommandEditor::OpenLink(const QString& anchor) {
    static const QRegularExpression fileLink(QStringLiteral("\"file://(.*?)\" data-lineno=\"(.*?)\""));
    static const QRegularExpression docLink(QStringLiteral("\"doc://(.*?)\""));
    static const QRegularExpression docrefLink(QStringLiteral("\"docref://(.*?)\""));
    if (anchor.startsWith(QLatin1String("\"file://"))) {
        const QRegularExpressionMatch m = fileLink.match(anchor);
        if (!m.hasMatch()) return;
        bool ok = false;
        const int line = m.captured(2).toInt(&ok, 10);
        // The receiver gets a line counted from zero: data-lineno="12" is sent as 11. A value that
        // is not a number is sent as -1.
        emit signalErrorLocation(QDir::fromNativeSeparators(m.captured(1)), ok ? line - 1 : -1);
    } else if (anchor.startsWith(QLatin1String("\"doc://"))) {
        const QRegularExpressionMatch m = docLink.match(anchor);
        if (!m.hasMatch()) return;
        const QString server = Help::serverAddress();
        if (!server.isEmpty()) QDesktopServices::openUrl(QUrl(server + QLatin1Char('/') + m.captured(1)));
    } else if (anchor.startsWith(QLatin1String("\"docref://"))) {
        const QRegularExpressionMatch m = docrefLink.match(anchor);
        if (!m.hasMatch()) return;
        SqliteOperator db;
        const QList<w2dba> rows = db.queryFuncInfoByName(m.captured(1));
        if (rows.isEmpty()) return;
        const QString server = Help::serverAddress();
        // Only the first row found counts, and its url serves when pageUrl is empty. Address and
        // page are joined as they are, without the slash that the doc branch adds.
        const QString page = rows.first().pageUrl.isEmpty() ? rows.first().url : rows.first().pageUrl;
        if (!server.isEmpty()) QDesktopServices::openUrl(QUrl(server + page));
    } else {
        QString address = anchor;
        address.remove(QLatin1Char('"'));
        QDesktopServices::openUrl(QUrl(address));
    }
}

// The base handler runs even after a link was opened, so the click still places the caret.
void CommandEditor::mousePressEvent(QMouseEvent* event) {
    emit SignalClickArea();
    if (event->button() == Qt::LeftButton) {
        const QString anchor = anchorAt(zelv::utils::qt::compatibility::positionOf(event));
        if (!anchor.isEmpty()) OpenLink(anchor);
    }
    EditorBase::mousePressEvent(event);
}

void CommandEditor::mouseMoveEvent(QMouseEvent* event) {
    const bool overLink = !anchorAt(zelv::utils::qt::compatibility::positionOf(event)).isEmpty();
    // The shape is set only when it has to change, and leaving a link resets just the hand, so
    // other shapes are not overwritten.
    const Qt::CursorShape shape = viewport()->cursor().shape();
    if (overLink && shape != Qt::PointingHandCursor) viewport()->setCursor(Qt::PointingHandCursor);
    else if (!overLink && shape == Qt::PointingHandCursor) viewport()->setCursor(Qt::IBeamCursor);
    EditorBase::mouseMoveEvent(event);
}

// ---- dropped files ----

void CommandEditor::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list"))) event->acceptProposedAction();
    else event->ignore();
}

// Qt asks again with each move after the entry, so the same test is repeated here; otherwise the
// base class would decide by its own rules.
void CommandEditor::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list"))) event->acceptProposedAction();
    else event->ignore();
}

// Turns each dropped file into a command according to its suffix. The comparison is
// case-sensitive, and a file with another suffix is passed over. The base handler is not called,
// so the file's address is not inserted as text.
void CommandEditor::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasFormat(QStringLiteral("text/uri-list"))) return;
    for (const QUrl& url : event->mimeData()->urls()) {
        const QString path = url.toLocalFile();
        // toLocalFile() is empty for an address that is not a local file.
        if (path.isEmpty()) continue;
        const QString suffix = QFileInfo(path).suffix();
        if (suffix == QLatin1String("m")) {
            RunScript(path);
        } else if (suffix == QLatin1String("mat")) {
            ForwardInstruction(QStringLiteral("load(%1);").arg(doubleQuotedLiteral(path)));
        } else if (suffix == QLatin1String("csv") || suffix == QLatin1String("xls") || suffix == QLatin1String("xlsx") ||
                   suffix == QLatin1String("txt")) {
            ForwardInstruction(QStringLiteral("readmatrix(%1);").arg(doubleQuotedLiteral(path)));
        }
    }
    event->acceptProposedAction();
}

// ---- focus and visibility ----

void CommandEditor::focusOutEvent(QFocusEvent* event) {
    if (m_helpHint->isVisible()) m_helpHint->hide();
    EditorBase::focusOutEvent(event);
}

void CommandEditor::hideEvent(QHideEvent* event) {
    // The hint and the history list are placed in screen coordinates, not inside the editor, so
    // they are hidden explicitly with it. These widgets must exist before the first hide event
    // arrives.
    m_helpHint->hide();
    m_historyView->hide();
    m_searchMenu->hide();
    EditorBase::hideEvent(event);
}

}  // namespace KRN

// Search and replace, and drops of files and of moved code, in the script editor.
#include "zelvara/zv_io_qt/script_editor.hpp"

#include "zelvara/zv_io_qt/script_text_rules.hpp"

#include <zelvara/ZxViewBase/lexer_vezado.hpp>
#include <zelvara/ZxViewBase/zx_message_box.hpp>

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// The pattern and its paper colour must be set under the same style number, and recoverReg resets
// the pattern under it as well.
constexpr int kSearchStyle = 13;
const QColor kSearchPaper(167, 217, 232);
const QColor kSelection(36, 160, 199);
const QString kUriList = QStringLiteral("text/uri-list");

QTextDocument::FindFlags findFlags(bool backward, bool matchCase) {
    QTextDocument::FindFlags flags;
    if (backward) flags |= QTextDocument::FindBackward;
    if (matchCase) flags |= QTextDocument::FindCaseSensitively;
    return flags;
}

QRegularExpression expressionFor(const QString& str, bool matchCase) {
    return QRegularExpression(str, matchCase ? QRegularExpression::NoPatternOption
                                             : QRegularExpression::CaseInsensitiveOption);
}

}  // namespace

// The pattern is always compiled as a regular expression, so plain text must arrive escaped:
// search turns a.b into a\.b before calling this.
void MScriptEditor::setSearchHighlight(const QString& pattern, bool caseSensitive) {
    Highlighter::MatchPattern p;
    p.startPattern = QRegularExpression(pattern, caseSensitive ? QRegularExpression::NoPatternOption
                                                               : QRegularExpression::CaseInsensitiveOption);
    m_lexer->SetPatter({p}, kSearchStyle);
    m_lexer->SetPaper(kSearchPaper, kSearchStyle);
}

// A found match is shown as the editor's selection, so these are selection colours. Setting them
// for all colour groups keeps the match visible when the focus is in another window.
void MScriptEditor::setSearchPalette() {
    QPalette p = palette();
    p.setColor(QPalette::All, QPalette::Highlight, kSelection);
    p.setColor(QPalette::All, QPalette::HighlightedText, Qt::white);
    setPalette(p);
}

// Selects the next match and returns 1, or returns 0 when there is none. A backward search that
// had to wrap around also returns 0 although it selected a match, so a caller must check the
// selection too, as replace does.
int MScriptEditor::search(QString str, bool backward, bool matchCase, bool regExp) {
    const QString text = toPlainText();
    QTextCursor cursor = textCursor();
    // A regular expression is tested and highlighted as one; plain text literally.
    const QRegularExpression re = expressionFor(str, matchCase);
    const bool asExpression = regExp && re.isValid();
    auto occurs = [&](bool exactCase) {
        if (asExpression) return expressionFor(str, exactCase).match(text).hasMatch();
        return text.contains(str, exactCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    };
    const QString pattern = asExpression ? str : QRegularExpression::escape(str);
    // An empty string, an invalid expression and text found in no letter case all end here with
    // the selection cleared. For an invalid expression the pattern was escaped above, so the lexer
    // still receives one that compiles.
    if (str.isEmpty() || (regExp && !re.isValid()) || !occurs(false)) {
        setSearchHighlight(pattern, true);
        cursor.clearSelection();
        setTextCursor(cursor);
        return 0;
    }
    setSearchHighlight(pattern, matchCase);
    viewport()->update();
    // The text occurs, but only in another letter case: with matchCase on, searching Foo where
    // only foo exists stops here.
    if (matchCase && !occurs(true)) {
        cursor.clearSelection();
        setTextCursor(cursor);
        return 0;
    }
    setSearchPalette();
    const auto flags = findFlags(backward, matchCase);
    auto find = [&](const QTextCursor& from) {
        return asExpression ? document()->find(re, from, flags) : document()->find(str, from, flags);
    };
    // When the cursor has a selection, QTextDocument::find starts beyond it, after its end going
    // forward and before its start going backward. Repeated calls therefore step from match to
    // match.
    QTextCursor found = find(cursor);
    if (!found.isNull()) {
        setTextCursor(found);
        return 1;
    }
    // Wrap around: from the last line backward, or from the first line forward.
    QTextCursor from = cursor;
    from.clearSelection();
    from.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    found = find(from);
    // This can be reached even though the text check above succeeded: find looks inside one block
    // at a time, while toPlainText joins the lines, so an expression that crosses a line break
    // matches only there.
    if (found.isNull()) return 0;
    setTextCursor(found);
    return backward ? 0 : 1;
}

int MScriptEditor::SearchText(QString str) { return toPlainText().contains(str, Qt::CaseSensitive) ? 1 : 0; }

// Replaces the current selection and then selects the next match; search is called first only when
// nothing is selected. The replacement is inserted literally, even when str1 is a regular
// expression.
bool MScriptEditor::replace(QString str1, QString str2, bool backward, bool matchCase, bool regExp) {
    if (str1 == str2) return false;
    // The second selection test is needed for a backward search that wrapped around, which returns
    // 0 with a match selected.
    if (!textCursor().hasSelection() && search(str1, backward, matchCase, regExp) == 0 && !textCursor().hasSelection())
        return false;
    setSearchPalette();
    QTextCursor cursor = textCursor();
    // End and length must be read before insertText, which consumes the selection.
    const int end = cursor.selectionEnd();
    const int length = cursor.selectionEnd() - cursor.selectionStart();
    cursor.beginEditBlock();
    cursor.insertText(str2);
    cursor.endEditBlock();
    // Going backward, the caret returns to the start of the replaced text so that the next search
    // does not look inside the insertion. A selection from 10 to 13 puts it at 13 - 3 = 10. Going
    // forward, it already stands behind the insertion.
    if (backward) cursor.setPosition(end - length);
    setTextCursor(cursor);
    search(str1, backward, matchCase, regExp);
    emit replaceResult(true);
    return true;
}

// Replaces every match and reports through both the return value and replaceAllResult. Equal
// strings return early without the signal, but by then the caret has already moved to the start;
// in the other cases it ends at the end of the document.
bool MScriptEditor::replaceAll(QString str1, QString str2, bool matchCase, bool regExp) {
    QTextCursor cursor = textCursor();
    cursor.setPosition(0);
    setTextCursor(cursor);
    if (str1 == str2) return false;
    const auto cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int n = 0;
    // The whole document is exchanged within one edit block, so a single undo brings back the old
    // text. It is called only when something matched, which keeps an unsuccessful run out of the
    // undo history.
    auto setWhole = [this](const QString& text) {
        QTextCursor all = textCursor();
        all.beginEditBlock();
        all.select(QTextCursor::Document);
        all.insertText(text);
        all.endEditBlock();
    };
    if (str1.isEmpty()) {
        n = 0;
    } else if (regExp) {
        const QRegularExpression re = expressionFor(str1, matchCase);
        if (!re.isValid()) {
            n = 0;
        } else {
            QString text = toPlainText();
            for (auto it = re.globalMatch(text); it.hasNext(); it.next()) ++n;
            // Here str2 may refer to captured groups, such as \1, because QString::replace expands
            // them for a regular expression.
            if (n > 0) setWhole(text.replace(re, str2));
        }
    } else {
        // One pass over the text: every occurrence present now is replaced once and the
        // inserted text is never searched again.
        QString text = toPlainText();
        // count() includes overlapping occurrences while replace() does not: aaa holds aa twice,
        // but only one is replaced. That is harmless because n is only compared with zero.
        n = int(text.count(str1, cs));
        if (n > 0) setWhole(text.replace(str1, str2, cs));
    }
    cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    emit replaceAllResult(n != 0);
    return n > 0;
}

// matchCount is the number of matches that start before the caret. After a forward search the
// caret is at the end of the selected match, so that match is included and the value is its
// ordinal.
void MScriptEditor::countAndMatch(QString text, QString str, int& count, int& matchCount, bool caseSensitive) {
    const auto r = zelv::sced::countMatches(text, str, textCursor().position(), caseSensitive);
    count = r.count;
    matchCount = r.before;
}

void MScriptEditor::recoverReg() {
    // The earlier blocking state is kept and restored, so a caller that had already blocked the
    // signals finds them still blocked.
    const bool blocked = blockSignals(true);
    Highlighter::MatchPattern p;
    p.startPattern = QRegularExpression(QString());
    m_lexer->SetPatter({p}, kSearchStyle);
    blockSignals(blocked);
}

// ---- drops ----

void MScriptEditor::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasFormat(kUriList) || e->mimeData()->hasText()) e->acceptProposedAction();
}

void MScriptEditor::dragMoveEvent(QDragMoveEvent* e) {
    // QMimeData also reports text for a list of URLs, so file drags pass this test.
    if (e->mimeData()->hasText()) e->acceptProposedAction();
}

// Measures whole lines, even if the selection starts in the middle of one. Blank lines add no
// entry, so the list can be shorter than the number of selected lines.
void MScriptEditor::getSelectedLinesRelativePositions(QList<int>& positions) {
    const QTextCursor cursor = textCursor();
    QStringList lines;
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    for (QTextBlock b = document()->findBlock(cursor.selectionStart()); b.isValid(); b = b.next()) {
        lines << b.text();
        if (b == last) break;
    }
    positions << zelv::sced::firstNonBlankColumns(lines);
}

QString MScriptEditor::removeLeadingSpaces(QString& selectedText) {
    selectedText = zelv::sced::removeLeadingSpaces(selectedText);
    return selectedText;
}

QString MScriptEditor::insertSpace(QString& text, int count, QList<int>& preSpace) {
    // Runs from last to first so that preSpace[0] keeps its value until all others have been
    // reduced: 4, 8, 6 become 0, 4, 2. The same step in zelv::sced::insertSpace then subtracts 0
    // and changes nothing.
    for (int i = int(preSpace.size()) - 1; i >= 0; --i) preSpace[i] -= preSpace[0];
    return zelv::sced::insertSpace(text, count, preSpace);
}

void MScriptEditor::dropEvent(QDropEvent* e) {
    const QMimeData* data = e->mimeData();
    if (!data->hasText()) return;
    // Only a file list is a file drop: moved code such as "a/b" also passes the path test.
    if (data->hasFormat(kUriList) && zelv::sced::looksLikePath(data->text())) {
        QList<QUrl> dataFiles;
        bool script = false;
        static const char* const endings[] = {"csv", "mat", "xlsx", "xls"};
        // Files that are not data files are announced as they are met. Data files are collected,
        // because they are announced only when there is exactly one.
        for (const QUrl& url : data->urls()) {
            const QString path = url.toLocalFile();
            bool isData = false;
            for (const char* ending : endings) isData = isData || path.endsWith(QLatin1String(ending));
            if (isData) {
                dataFiles << url;
                continue;
            }
            script = script || path.endsWith(QLatin1Char('m'));
            emit dragFileSignal(url);
        }
        if (dataFiles.size() > 1) {
            const QString text = script ? tr("m脚本已成功打开！\n不支持一次性导入多个数据文件(csv、xlsx、xls、mat)！")
                                        : tr("不支持一次性导入多个数据文件(csv、xlsx、xls、mat)！");
            ZxMessageBox::information(QString(), text, ZxMessageBoxSatus::INFORMATION, true, false, true,
                                      QStringLiteral("确认"));
        } else if (dataFiles.size() == 1) {
            emit dragFileSignal(dataFiles.first());
        }
        return;
    }
    // The columns have to be read before the selection is removed below, and trimmed() strips the
    // first line's indentation from the moved text, so the selection is the source for the
    // relative depths.
    QList<int> positions;
    getSelectedLinesRelativePositions(positions);
    QString moved = data->text().trimmed();
    removeLeadingSpaces(moved);
    QTextCursor selection = textCursor();
    if (selection.hasSelection()) selection.removeSelectedText();
    // Looked up after the removal, so that the position refers to the shortened text.
    QTextCursor at = cursorForPosition(e->position().toPoint());
    const int p = at.position();
    const int column = p - at.block().position();
    // Lines that began at columns 4 and 8, dropped at column 2, keep their distance: the first
    // starts at column 2 and the second gets 2 + 4 = 6 blanks.
    const QString inserted = insertSpace(moved, column, positions);
    at.insertText(inserted);
    at.setPosition(p);
    at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, int(inserted.size()));
    setTextCursor(at);
    e->acceptProposedAction();
}

/*
 * Supplies the editor's completion words: the lexer's keywords, the words answered by the
 * "keyword_list" query, and the names assigned in the script. The first two are fetched once, at
 * construction. Each document change patches the per-line record of assigned names, and the
 * text-change slot that follows joins the parts again when those names differ.
 */
#include "zelvara/zv_io_qt/script_editor/code_prompt.hpp"

#include "zelvara/zv_io_qt/script_editor/editor_rules.hpp"

#include <zelvara/ZxViewBase/communicate.hpp>
#include <zelvara/ZxViewBase/editor_base.hpp>
#include <zelvara/ZxViewBase/lexer.hpp>

#include <QTextBlock>
#include <QTextDocument>

#include <string>

CodePrompt::CodePrompt(QWidget* editor) : QWidget(nullptr) {
    initScript(qobject_cast<EditorBase*>(editor));
    if (!m_editor) return;
    m_lexerWords = getEditorBuildInFuncList();
    m_kernelWords = getKeywordListFromEnd();
    setKeyWordStr(m_lexerWords + ";" + m_kernelWords);
    connect(m_editor, &QPlainTextEdit::textChanged, this, &CodePrompt::update);
    watchDocument();
}

QString CodePrompt::getEditorBuildInFuncList() const {
    const Lexer* lexer = m_editor ? m_editor->GetLexer() : nullptr;
    // A missing lexer or a null keyword set yields an empty string.
    const char* words = lexer ? lexer->Keywords(1) : nullptr;
    return QString::fromUtf8(words ? words : "");
}

QString CodePrompt::getKeywordListFromEnd() {
    // The answer comes untyped, so whoever serves this query must return a pointer to a
    // std::string; null counts as no words.
    const auto* answer = static_cast<const std::string*>(Communicate::queryBackInfo(QStringLiteral("keyword_list"), nullptr));
    return answer ? QString::fromStdString(*answer) : QString();
}

void CodePrompt::setKeyWordStr(const QString& words) {
    if (m_editor) m_editor->SetWordString(words);
}

void CodePrompt::getVarList() {
    // Reads the whole text directly, apart from the record of names that update() uses.
    m_variables = m_editor ? zaio::editor::variableWordString(m_editor->toPlainText()) : QStringLiteral(";");
}

void CodePrompt::watchDocument() {
    QTextDocument* doc = m_editor ? m_editor->document() : nullptr;
    if (doc == m_document) return;
    if (m_document) disconnect(m_document, nullptr, this, nullptr);
    m_document = doc;
    m_namesStale = true;
    if (doc) connect(doc, &QTextDocument::contentsChange, this, &CodePrompt::linesChanged);
}

// Runs before the editor's text-change signal; only the changed lines are read again.
void CodePrompt::linesChanged(int position, int, int charsAdded) {
    if (m_namesStale || !m_document) return;
    const auto splice = zaio::editor::changedLines(m_document, m_names.lineCount(), position, charsAdded);
    std::vector<QString> lines;
    if (splice) {
        lines.reserve(size_t(splice->newCount));
        for (QTextBlock b = m_document->findBlockByNumber(splice->first); b.isValid() && int(lines.size()) < splice->newCount;
             b = b.next())
            lines.push_back(b.text());
    }
    // A change that does not fit the known lines leads to a full read in update().
    if (!splice || !m_names.replaceLines(splice->first, splice->oldCount, lines)) m_namesStale = true;
}

// The list is rebuilt only when the assigned names changed: the same names give the same list.
void CodePrompt::update() {
    if (!m_editor) return;
    watchDocument();
    const QTextDocument* doc = m_document;
    if (m_namesStale || m_names.lineCount() != doc->blockCount()) {
        m_names.reset(zaio::editor::PlainLines(doc->toRawText(), QChar::ParagraphSeparator));
        m_namesStale = false;
    }
    if (m_listed && !m_names.changed()) return;
    const QString before = m_variables;
    m_variables = m_names.words();
    // The names may have been marked changed and still give the same string; the editor's list is
    // then left alone.
    if (m_listed && before == m_variables) return;
    m_listed = true;
    // No separator is needed before m_variables, which begins with one itself, as in ";x;y;".
    setKeyWordStr(m_lexerWords + ";" + m_kernelWords + m_variables);
}

#include "zelvara/zv_io_qt/script_editor/code_prompt.hpp"

#include "zelvara/zv_io_qt/script_editor/editor_rules.hpp"

#include <zelvara/ZxViewBase/communicate.hpp>
#include <zelvara/ZxViewBase/editor_base.hpp>
#include <zelvara/ZxViewBase/lexer.hpp>

#include <string>

CodePrompt::CodePrompt(QWidget* editor) : QWidget(nullptr) {
    initScript(qobject_cast<EditorBase*>(editor));
    if (!m_editor) return;
    m_lexerWords = getEditorBuildInFuncList();
    m_kernelWords = getKeywordListFromEnd();
    setKeyWordStr(m_lexerWords + ";" + m_kernelWords);
    connect(m_editor, &QPlainTextEdit::textChanged, this, &CodePrompt::update);
}

QString CodePrompt::getEditorBuildInFuncList() const {
    const Lexer* lexer = m_editor ? m_editor->GetLexer() : nullptr;
    const char* words = lexer ? lexer->Keywords(1) : nullptr;
    return QString::fromUtf8(words ? words : "");
}

QString CodePrompt::getKeywordListFromEnd() {
    const auto* answer = static_cast<const std::string*>(Communicate::queryBackInfo(QStringLiteral("keyword_list"), nullptr));
    return answer ? QString::fromStdString(*answer) : QString();
}

void CodePrompt::setKeyWordStr(const QString& words) {
    if (m_editor) m_editor->SetWordString(words);
}

void CodePrompt::getVarList() {
    m_variables = m_editor ? zaio::editor::variableWordString(m_editor->toPlainText()) : QStringLiteral(";");
}

// The list is rebuilt only when the assigned names changed: the same names give the same list.
void CodePrompt::update() {
    const QString before = m_variables;
    getVarList();
    if (m_listed && before == m_variables) return;
    m_listed = true;
    setKeyWordStr(m_lexerWords + ";" + m_kernelWords + m_variables);
}

#pragma once
// The word list of a script editor's completion pop-up: the lexer's keywords, the names the
// interpreter lists and the names assigned in the editor's text, kept up to date as it changes.

#include "zelvara/zv_io_qt/script_editor/editor_rules.hpp"

#include <QPointer>
#include <QString>
#include <QWidget>

class EditorBase;
class QTextDocument;

class CodePrompt : public QWidget {
    Q_OBJECT

public:
    // `editor` must be an EditorBase; it owns this object.
    explicit CodePrompt(QWidget* editor);

    void initScript(EditorBase* editor) { m_editor = editor; }
    QString getEditorBuildInFuncList() const;
    static QString getKeywordListFromEnd();
    void setKeyWordStr(const QString& words);
    void getVarList();
    const QString& variableWords() const { return m_variables; }

private:
    void update();
    void watchDocument();
    void linesChanged(int position, int charsRemoved, int charsAdded);

    EditorBase* m_editor = nullptr;
    QString m_lexerWords;
    QString m_kernelWords;
    QString m_variables;
    bool m_listed = false;
    // The assigned names line by line, following the editor's document.
    QPointer<QTextDocument> m_document;
    zaio::editor::AssignedNames m_names;
    bool m_namesStale = true;
};

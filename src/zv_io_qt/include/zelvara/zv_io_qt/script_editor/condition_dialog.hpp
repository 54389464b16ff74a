#pragma once
// The pop-up in which the user types a breakpoint's condition: on confirmation it sends the
// conditional-breakpoint command, marks the line in the editor and hides.

#include <zelvara/ZxViewBase/zx_pop_up_base.hpp>

#include <QList>
#include <QObject>

class EditorBase;
class QLabel;
class QPushButton;
class ZxInputBox;
class ZxPushButtonContainer;

class Condition : public ZxPopUpBase {
    Q_OBJECT

public:
    static constexpr int kConditionMarker = 1;

    Condition(EditorBase* editor, ZxPopUpBase* parent = nullptr);

    void intiLine(const int& line) { m_line = line; }
    int line() const { return m_line; }
    void setLineNumber(int);
    void setLabelText(const QString& text);
    void setPath(const QString& path);
    // The editor's file name, as its file record holds it (e.g. "demo.m").
    void setFileName(const QString& name) { m_fileName = name; }
    QList<int> getAllCondBreaks() const { return m_confirmed; }
    void confirmSlot();
    void initSlots();

    ZxInputBox* conditionBox() const { return m_condition; }
    ZxPushButtonContainer* confirmButton() const { return m_confirm; }
    ZxPushButtonContainer* cancelButton() const { return m_cancel; }
    QLabel* pathLabel() const { return m_pathLabel; }
    QLabel* lineLabel() const { return m_lineLabel; }

private:
    void setupUi();
    void retranslateUi();
    QString conditionText() const;

    EditorBase* m_editor;
    int m_line = 0;
    QString m_fileName;
    QList<int> m_confirmed;
    QLabel* m_leftLabel = nullptr;
    QLabel* m_lineLabel = nullptr;
    QLabel* m_rightLabel = nullptr;
    QLabel* m_alert = nullptr;
    QLabel* m_freeText = nullptr;
    QLabel* m_pathLabel = nullptr;
    QPushButton* m_help = nullptr;
    ZxInputBox* m_condition = nullptr;
    ZxPushButtonContainer* m_confirm = nullptr;
    ZxPushButtonContainer* m_cancel = nullptr;
};

// Declared beside the dialog for the meta-type system; it has no operations.
class ScriptDebugMgr : public QObject {
    Q_OBJECT

public:
    explicit ScriptDebugMgr(EditorBase* editor) : m_editor(editor) {}

private:
    EditorBase* m_editor;
    QList<int> m_lines;
};

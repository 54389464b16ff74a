#pragma once
// The command window: a transcript whose last prompt line holds the editable input, the commands
// sent through the bridge, their output drained in order on a short timer, and the history file.

#include <zelvara/ZxViewBase/editor_base.hpp>
#include <zelvara/ZxViewBase/interactive_module.hpp>

#include <QList>
#include <QObject>
#include <QString>
#include <QTextCharFormat>
#include <QTimer>

class QThread;

// Called by the desktop's answers to the kernel's keys, on the interpreter thread.
bool cmd_preload(void* text);
void clear_cmd_window();
int cmd_window_width();

extern QThread* g_pGuiThread;

namespace KRN {

struct ResultData {
    int channel = -1;
    QString result;
};

class SendSignal : public QObject {
    Q_OBJECT
signals:
    void signalClear();
    void signalNewWidget(void*& widget);
};

class CommandEditor : public EditorBase {
    Q_OBJECT

public:
    enum INFOTYPE : int { Plain = 0, Warning = 1, Error = 2 };

    struct LastLineState {
        QString lineText;
        QTextCharFormat lineFormat;
        int promptLength = 0;
    };

    struct OperationMessage {
        int num = -1;
        bool finished = false;
    };

    explicit CommandEditor(QWidget* parent = nullptr);
    ~CommandEditor() override;

    void AddRunPrompt(const QString& prompt);
    QTextCursor GetInputCursor() const;
    QString GetInputText() const;
    void ClearAllInput();
    void saveLastLine(LastLineState& state);
    void restoreLastLine(const LastLineState& state);
    void restoreLastPrompt(const LastLineState& state);
    bool ReturnFocusIdentify() const { return hasFocus(); }

    void SendInputText(const QString& text);
    void appendOutput(const QString& text, int channel);
    void SyncOutput(const QString& text, int channel);
    void WriteHistory(const QString& text);
    void RecordChangeCommandToHistory(const QString& text);
    void QuitDebug();

    int runState() const { return m_runState; }
    int inputStart() const { return m_inputStart; }
    int lastInputPosition() const { return m_lastInputPosition; }
    const QList<ResultData>& outputBuffer() const { return m_outputBuffer; }
    // The history file; empty when the user data folder is unknown.
    static QString historyPath();

    // A single-quoted literal of the language holding the text.
    static QString quotedLiteral(const QString& text);

signals:
    void signalDirectoryChange(QString directoryStr);
    void signalRunStatus(bool runStatus);
    void signalStatus(int flag);
    void signalOpenPathManagement();
    void signalOpenZelvqflow();
    void SignalClickArea();

public slots:
    void clear();
    void RunScript(QString ScriptPath);
    void RunSelectedSection();
    void MoveActiveFolder(QString folder);
    void ForwardInstruction(QString instruction);
    void ForwardAndGetInstruction(QString instruction, int* index);
    void AppendForendInfo(QString instruction, int m_type = 0);

private slots:
    void CursorPositionChange();
    void AddOutputResult(InteractiveStruct resultStr);
    void CompleteNumberSlot(int num);
    void ProcessingComplete();
    void TempTextAppend();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool IsShortcuts(QKeyEvent* event);
    void SpecialKeyPress(QKeyEvent* event);
    void RestoreCursorPosition();
    void SelectionProcessing();
    void EnterLine(QKeyEvent* event);
    void StartRun();
    void SendQueued();
    void CreatHistory();
    void setUndoRedo(bool on);

    int m_runState = 0;
    int m_lastInputPosition = 0;
    int m_promptBlock = 0;
    int m_inputStart = 0;
    QString m_prompt = QStringLiteral(">> ");
    QString m_debugPrompt = QStringLiteral("K>> ");
    QString m_currentFolder;
    QList<ResultData> m_outputBuffer;
    QTimer* m_outputTimer = nullptr;
    QList<QString> m_commandQueue;
    QList<OperationMessage> m_requests;
    bool m_moveToEnd = true;
    SendSignal* m_sendSignal = nullptr;
};

}  // namespace KRN

#pragma once
// The command window: a transcript whose last prompt line holds the editable input, the commands
// sent through the bridge, their output drained in order on a short timer, and the history file.

#include "zelvara/zv_io_qt/font_setting.hpp"

#include <zelvara/ZxViewBase/editor_base.hpp>
#include <zelvara/ZxViewBase/interactive_module.hpp>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <QTimer>

class CustomAction;
class LexerVezado;
class QCompleter;
class QThread;
class ZvMenu;
class Zx_ToolTipWidget;

// Called by the desktop's answers to the kernel's keys, on the interpreter thread.
bool cmd_preload(void* text);
void clear_cmd_window();
int cmd_window_width();

extern QThread* g_pGuiThread;

namespace KRN {

class CommandHighlighter;
class HelpHint;
class HistoryView;
class SearchMenu;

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
    // A double-quoted literal of the language holding the text.
    static QString doubleQuotedLiteral(const QString& text);
    // The ";"-separated words, without empty ones and duplicates, sorted by UTF-16 code units.
    static QStringList SortedWords(const QString& text);

    void CompletionDisplay();
    void IncompletePath(const QString& text);
    void StringListCompletion();
    QAbstractItemModel* ModelFromString(const QString& text);
    void ShowHelpHint();
    void ShowHistory();
    void FontZoom(int delta);
    void ResizeImage();

    HelpHint* helpHint() const { return m_helpHint; }
    HistoryView* historyView() const { return m_historyView; }
    SearchMenu* searchMenu() const { return m_searchMenu; }
    CommandHighlighter* highlighter() const { return m_highlighter; }
    ZvMenu* contextMenu() const { return m_menu; }
    const QList<CustomAction*>& contextActions() const { return m_contextActions; }
    Zx_ToolTipWidget* zoomTip() const { return m_zoomTip; }
    QTimer* zoomTimer() const { return m_zoomTimer; }

signals:
    void signalDirectoryChange(QString directoryStr);
    void signalRunStatus(bool runStatus);
    void signalStatus(int flag);
    void signalOpenPathManagement();
    void signalOpenZelvqflow();
    void signalWriteFont(PUSHBUTTONFLAG fontFlag);
    void signalErrorLocation(QString path, int line);
    void SignalClickArea();
    void FontSizeChangedSignal(int fontSize);

public slots:
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void selectAll();
    void clear();
    void RunScript(QString ScriptPath);
    void RunSelectedSection();
    void MoveActiveFolder(QString folder);
    void ForwardInstruction(QString instruction);
    void ForwardAndGetInstruction(QString instruction, int* index);
    void AppendForendInfo(QString instruction, int m_type = 0);
    void SetHideToolTip(bool hide) { m_hideNextZoomTip = hide; }

private slots:
    void CursorPositionChange();
    void AddOutputResult(InteractiveStruct resultStr);
    void CompleteNumberSlot(int num);
    void ProcessingComplete();
    void GetHistoricalText(QString historicalText);
    void GetHistoricalKey(QKeyEvent* event);
    void ZoomChange();
    void TempTextAppend();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void hideEvent(QHideEvent* event) override;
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
    void QueueOutput(int channel, const QString& text);
    void DrawNextOutput();
    void PostDrain();
    void CreatHistory();
    void setUndoRedo(bool on);
    void InitCompleter();
    void InitContextMenu();
    void InitZoom();
    void UpdateContextActions();
    void OpenCompletion(QAbstractItemModel* model, const QString& prefix);
    void ZoomTipTimeout();
    void OpenLink(const QString& anchor);

    int m_runState = 0;
    int m_lastInputPosition = 0;
    int m_promptBlock = 0;
    int m_inputStart = 0;
    QString m_prompt = QStringLiteral(">> ");
    QString m_debugPrompt = QStringLiteral("K>> ");
    QString m_currentFolder;
    QList<ResultData> m_outputBuffer;
    bool m_drainPosted = false;
    QList<QString> m_commandQueue;
    QList<OperationMessage> m_requests;
    bool m_moveToEnd = true;
    SendSignal* m_sendSignal = nullptr;

    QCompleter* m_completer = nullptr;
    HelpHint* m_helpHint = nullptr;
    HistoryView* m_historyView = nullptr;
    SearchMenu* m_searchMenu = nullptr;
    CommandHighlighter* m_highlighter = nullptr;
    LexerVezado* m_lexer = nullptr;
    ZvMenu* m_menu = nullptr;
    QList<CustomAction*> m_contextActions;
    QWidget* m_zoomFrame = nullptr;
    Zx_ToolTipWidget* m_zoomTip = nullptr;
    QTimer* m_zoomTimer = nullptr;
    bool m_hideNextZoomTip = false;
    bool m_undoAvailable = false;
    bool m_redoAvailable = false;
    bool m_copyAvailable = false;
};

}  // namespace KRN

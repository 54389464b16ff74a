/*
 * Gives separate parts of the program one shared QObject to emit from and connect to, with static
 * calls and flags that need no instance in hand. The constructor is private, so outside code gets
 * the object through getCommunicateInstance instead of making its own. Most signals just carry
 * values outwards, but a few take a bool by reference so that a receiver can answer the sender.
 */
#pragma once
// The process-wide signal hub of the desktop's panels, the simulation tool and the interpreter.

#include <QDataStream>
#include <QMetaType>
#include <QObject>
#include <QString>

class InteractiveModule;
class QWidget;

extern QObject* g_pInteractiveModule;

class Communicate : public QObject {
    Q_OBJECT
public:
    enum HighLight {
        LibraryBrowser = 0,
        ModelBrowser = 1,
        Canvas = 2,
        DiagnosticViewer = 3,
        BlockParameters = 4,
        DataManagement = 5,
    };
    // Registers the names with Qt's meta-object system, so values can be turned into text and
    // back.
    Q_ENUM(HighLight)

    ~Communicate() override;

    static Communicate* getCommunicateInstance();
    static InteractiveModule* getInteractInstance();
    // Adds a 20 ms watcher of the interpreter's busy state.
    static void getBackendStatus();
    static void interruptBackEnd();
    static void SetQfDebugStatus(bool value) { QF_Debug_Status = value; }
    static bool GetQfDebugStatus() { return QF_Debug_Status; }
    static void SetVsDebugStatus(bool value) { VS_Debug_Status = value; }
    static bool GetVsDebugStatus() { return VS_Debug_Status; }
    static void sendPrintRst(const QString& text, int* index);
    static void* queryBackInfo(const QString& key, void* argument);
    static void sendInstructPrintRst(const QString& text);
    // The request id, or -1 for an empty text.
    static int sendInstruct(const QString& text);

    static Communicate* communicateInstance;
    static bool b_state;
    // One value for the whole process, reached through the setter and getter above.
    static bool QF_Debug_Status;
    static bool VS_Debug_Status;

signals:
    void readyStatusSignal();
    // A receiver can write its answer into b only over a direct connection, as a queued one cannot
    // carry a non-const reference.
    void backStateChangedSignal(bool& b);
    void instructNeedRstSignal(const QString& instructionsStr);
    void instructRstSignal(const QString& instructionsStr, int* index);
    void SetStatusProgress(const QString& description, int val);
    void SendDebugTime(double val);
    void SPlitterGetFocusSignal(int pos, int index);
    void TabWidgetClicked();
    void ZelvqflowDebugOverSignal();
    void ZvOutPutSignal(void* addr, const QString& data);
    void NotifyZelvqflowQuitDebugSig();
    void CMDNotifyZelvqflowQuitSig();
    void GetZvDebugStatusSignal(bool&);
    void UpdateZvDebugDataSignal();
    void NotifyHideProgressBar();
    void HighLightWidget(Communicate::HighLight, bool);
    void SwitchWidget(bool, QWidget*);
    void ImportDataParamSignal(QString name);
    void DataWidgetShow(bool);

private:
    Communicate();
};

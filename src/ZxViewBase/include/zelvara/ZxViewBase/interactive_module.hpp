#pragma once
// The GUI side of the kernel's mailbox: commits command lines, polls the output channels and
// routes every output text to the request that caused it.

#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class QThread;
class QTimer;

// One queued command and the latest result routed to it.
struct InteractiveStruct {
    int channel = -1;
    int requestId = -1;
    // Written by the input thread while the GUI thread may read them.
    std::atomic<int> firstNo{-1};
    std::atomic<int> lastNo{-1};
    int resultNo = -1;
    QString resultStr;

    InteractiveStruct() = default;
    InteractiveStruct(int channel_, int request, int first, int last, int result, QString text)
        : channel(channel_), requestId(request), firstNo(first), lastNo(last), resultNo(result),
          resultStr(std::move(text)) {}
    InteractiveStruct(const InteractiveStruct& o) { *this = o; }
    InteractiveStruct& operator=(const InteractiveStruct& o) {
        channel = o.channel;
        requestId = o.requestId;
        firstNo = o.firstNo.load();
        lastNo = o.lastNo.load();
        resultNo = o.resultNo;
        resultStr = o.resultStr;
        return *this;
    }
    // Whether the command number lies in the request's range; a range that wrapped (or whose end
    // is not set yet) holds the numbers from its start on and up to its end.
    bool holds(int number) const;
};
Q_DECLARE_METATYPE(InteractiveStruct)
Q_DECLARE_METATYPE(InteractiveStruct*)

namespace zelv::bridge {

// The kernel's state keys; the readers answer false or 0 when a key gives no result.
bool get_state_in();
void set_state_in(bool value);
bool get_state_out();
void set_state_out(bool value);
bool get_state_quit();
void set_state_quit(bool value);
std::int32_t get_state_no();
void set_state_no(std::int32_t value);
std::int32_t increase_state_no();
void commit_input(const std::string& line);
void interrupt();

// The GUI-side busy flag: a committed line not yet seen to finish.
bool GetOldStateIn();
void SetOldStateIn(bool value);

extern const int POLLING_INTERVAL;

}  // namespace zelv::bridge

class InputData : public QObject {
    Q_OBJECT
public:
    explicit InputData(QObject* parent = nullptr);
    // The local number after meeting the kernel's: each side's wrap is told by thirds of the range.
    static std::int32_t SyncCommandNo(std::int32_t local, std::int32_t kernel);
    // Waits for the previous line to finish (or for the stop), then commits this one.
    void SendInputData(const QString& line);
    std::atomic<bool> stopping{false};

public slots:
    void CallCalculation(const QString& calculationStr, InteractiveStruct* interactiveStruct);

private:
    std::int32_t commandNo;
};

class OutputData : public QObject {
    Q_OBJECT
public:
    explicit OutputData(QObject* parent = nullptr);

signals:
    void signalSendResult(const QString& resultStr, int id, int num);
    void signalAllowInput();
    void signalCalculate();
    void signalCloseWindows();
    void signalCompleteNumber(int num);

public slots:
    void GetOutputData();

public:
    // Runs GetOutputData on the object's thread soon; calls made before it runs come to one.
    void Wake();

private:
    std::atomic<bool> wakePending{false};
};

class InteractiveModule : public QObject {
    Q_OBJECT
public:
    static InteractiveModule* CreatInteractiveModule(QObject* parent = nullptr);
    static InteractiveModule* s_pInteractiveModule;
    ~InteractiveModule() override;

    // The request id, or -1 for an empty text.
    int SendInstructions(const QString& text);
    InteractiveStruct GetInteractiveStruct(int id) const;
    QList<InteractiveStruct*> GetInteractiveStructQueue();

signals:
    void signalCallCalculation(const QString& calculationStr, InteractiveStruct* interactiveStruct);
    void signalSendInteractiveStruct(InteractiveStruct interactiveStruct);
    void signalSendResult(const QString& resultStr, int id);
    void signalAllowInput();
    void signalCalculate();
    void signalCompleteNumber(int num);

public slots:
    void CloseWindowsSlot();

private slots:
    void GetResult(const QString& resultStr, int id, int num);
    void GetCompleteNumber(int num);
    void Completion();

public:
    // Ends the state waiter and waits for it (at most one bounded wait).
    void StopStateWaiter();

private:
    explicit InteractiveModule(QObject* parent);

    QThread* inputThread = nullptr;
    QThread* outputThread = nullptr;
    InputData* inputData = nullptr;
    OutputData* outputData = nullptr;
    QTimer* pollTimer = nullptr;
    // Waits on the kernel's state changes and wakes the output side at each.
    std::thread stateWaiter;
    std::atomic<bool> stopWaiting{false};
    // The held record holding the command number, oldest first, or null.
    InteractiveStruct* holding(int number) const;
    // Marks the record finished; finished records beyond the latest few are let go (no output
    // carries their numbers again, and the input side is done with them).
    void retire(InteractiveStruct* record);

    struct HeldRecord {
        std::unique_ptr<InteractiveStruct> record;
        bool finished = false;
    };
    mutable QMutex queueMutex;
    std::int32_t nextId = 0;
    // In request order: every request not yet finished and the latest finished ones.
    std::deque<HeldRecord> records_;
    int finishedHeld = 0;
};

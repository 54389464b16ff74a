/*
 * Runs commands in the kernel and brings their output back without blocking the caller's thread.
 * SendInstructions files a record and hands the text to the input thread, where CallCalculation
 * gives it a command number and commits it once the previous command is done. On the output thread
 * GetOutputData reads the channels and notices the end of a command; the module then finds the
 * record by that number and signals the result or the completion. The two threads take turns
 * through g_OldStateIn, and queueMutex guards the list of records.
 */
#include "zelvara/ZxViewBase/interactive_module.hpp"

#include "zelvara/ZxViewBase/communicate.hpp"
#include "zelvara/ZxViewBase/kernel_query.hpp"

#include <zelvara/zv_worker/query_registry.hpp>

#include <QApplication>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace zelv::bridge {
namespace {

// The state keys: readers take the answer's value, writers pass the address of theirs.
template <class T>
T read_key(const char* key) {
    const void* answer = gui::queryKernel(QString::fromLatin1(key));
    return answer ? *static_cast<const T*>(answer) : T{};
}

template <class T>
void write_key(const char* key, T value) {
    gui::queryKernel(QString::fromLatin1(key), &value);
}

QMutex g_Mutex;
// True from the commit of a line until the output thread has reported its end; the input thread
// waits for it to clear, so one line is in flight at a time.
bool g_OldStateIn = false;

}  // namespace

const int POLLING_INTERVAL = 50;

bool get_state_in() { return read_key<bool>("get_state_in"); }
void set_state_in(bool value) { write_key("set_state_in", value); }
bool get_state_out() { return read_key<bool>("get_state_out"); }
void set_state_out(bool value) { write_key("set_state_out", value); }
bool get_state_quit() { return read_key<bool>("get_state_quit"); }
void set_state_quit(bool value) { write_key("set_state_quit", value); }
std::int32_t get_state_no() { return read_key<std::int32_t>("get_state_no"); }
void set_state_no(std::int32_t value) { write_key("set_state_no", value); }
std::int32_t increase_state_no() { return read_key<std::int32_t>("increase_state_no"); }
void commit_input(const std::string& line) { gui::queryKernel("commit_input", const_cast<std::string*>(&line)); }
void interrupt() { gui::queryKernel("interrupt"); }

bool GetOldStateIn() {
    QMutexLocker lock(&g_Mutex);
    return g_OldStateIn;
}

void SetOldStateIn(bool value) {
    QMutexLocker lock(&g_Mutex);
    g_OldStateIn = value;
}

}  // namespace zelv::bridge

using namespace zelv::bridge;

namespace {

constexpr std::int32_t one_third = 715827882;
constexpr std::int32_t two_thirds = 1431655764;
constexpr int channel_count = 6;
// Finished requests whose records stay readable.
constexpr int finished_records_kept = 32;

// Command numbers wrap in two's complement.
std::int32_t next_no(std::int32_t n) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 1u); }

bool closed_windows_once = false;

const char* const state_wait_key = "wait_state_change";
// Bounds each wait, so that the module's end never waits longer on the waiting thread.
constexpr unsigned state_wait_ms = 100;

// The kernel's count of state changes after waiting up to ms for it to leave seen.
unsigned wait_state_change(unsigned seen, unsigned ms) {
    unsigned request[2] = {seen, ms};
    zelv::gui::queryKernel(QString::fromLatin1(state_wait_key), request);
    return request[0];
}

// exit() destroys no module, but does destroy the kernel's statics: a state waiter still waiting
// on the kernel's mailbox then blocks the exit for good.
void stop_state_waiters_at_exit() {
    if (InteractiveModule* m = InteractiveModule::s_pInteractiveModule) m->StopStateWaiter();
}

// The record pointer crosses to the input thread in a queued signal, which needs the type
// registered by name.
const int registered_types = [] {
    qRegisterMetaType<InteractiveStruct>("InteractiveStruct");
    qRegisterMetaType<InteractiveStruct*>("InteractiveStruct*");
    return 0;
}();

}  // namespace

bool InteractiveStruct::holds(int number) const {
    const int first = firstNo.load(), last = lastNo.load();
    if (first <= last) return first <= number && number <= last;
    // A range that runs past the largest number has first above last: from 2147483646 to
    // -2147483648 it holds 2147483647, but not 5.
    return number >= first || number <= last;
}

InputData::InputData(QObject* parent) : QObject(parent), commandNo(get_state_no()) {}

// Picks the later of two counts that may have wrapped. With 7 and 9 it gives 9, but with a local 5
// and a kernel 2147483640 it gives 5, as a small number beside one in the top third is taken to
// have passed the wrap.
std::int32_t InputData::SyncCommandNo(std::int32_t local, std::int32_t kernel) {
    if (local < kernel) return local < one_third && kernel > two_thirds ? local : kernel;
    return local > two_thirds && kernel < one_third ? kernel : local;
}

void InputData::CallCalculation(const QString& calculationStr, InteractiveStruct* interactiveStruct) {
    // The whole text is one line, so a text with line breaks is committed as one unit.
    const QStringList lines{calculationStr};
    // The local count can be ahead: a request numbered while the kernel is still on command 7
    // keeps the local 8 rather than taking 7 again.
    commandNo = SyncCommandNo(commandNo, get_state_no());
    interactiveStruct->firstNo = commandNo;
    for (const QString& line : lines) {
        if (stopping) return;
        // Set before the commit: a fast command may finish before this thread runs again.
        interactiveStruct->lastNo = commandNo;
        SendInputData(line + QLatin1Char('\n'));
        commandNo = next_no(commandNo);
    }
}

void InputData::SendInputData(const QString& line) {
    // Shutdown never waits on a command that will not finish.
    while (GetOldStateIn()) {
        if (stopping || get_state_quit()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(POLLING_INTERVAL));
    }
    if (stopping) return;
    commit_input(line.toStdString());
    // Raised before the old state: in the other order an output pass falling between the two calls
    // would find the kernel idle and the old state set, and report the command done too early.
    set_state_in(true);
    SetOldStateIn(true);
}

OutputData::OutputData(QObject* parent) : QObject(parent) {}

void OutputData::GetOutputData() {
    if (get_state_quit()) emit signalCloseWindows();
    // Output is read before the end of the command is looked at, so the last text goes out with
    // its own number ahead of the completion.
    for (int channel = 0; channel < channel_count; ++channel) {
        bool empty = true;
        if (!zelv::gui::queryKernelInplace("io_is_empty", &channel, &empty) || empty) continue;
        std::string text;
        zelv::gui::queryKernelInplace("read_io_clear", &channel, &text);
        if (!text.empty()) emit signalSendResult(QString::fromStdString(text), channel, get_state_no());
    }
    if (get_state_out()) set_state_out(false);
    if (!get_state_in() && GetOldStateIn()) {
        emit signalCompleteNumber(get_state_no());
        // Called only after the completion was emitted with the old number. Clearing the old state
        // comes last, since it frees the input thread to commit the next line.
        increase_state_no();
        emit signalAllowInput();
        SetOldStateIn(false);
    }
}

void OutputData::Wake() {
    // Wakes that arrive before the queued pass has started fold into that one pass. It is queued
    // so that it runs on this object's thread, not on the waiting thread that calls Wake.
    if (wakePending.exchange(true)) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first: a change seen while this runs asks for another pass.
            wakePending = false;
            GetOutputData();
        },
        Qt::QueuedConnection);
}

InteractiveModule* InteractiveModule::s_pInteractiveModule = nullptr;

InteractiveModule* InteractiveModule::CreatInteractiveModule(QObject* parent) {
    if (!s_pInteractiveModule) s_pInteractiveModule = new InteractiveModule(parent);
    return s_pInteractiveModule;
}

InteractiveModule::InteractiveModule(QObject* parent) : QObject(parent) {
    (void)registered_types;
    inputData = new InputData;
    inputThread = new QThread;
    inputData->moveToThread(inputThread);
    inputThread->start(QThread::InheritPriority);
    connect(this, &InteractiveModule::signalCallCalculation, inputData, &InputData::CallCalculation);

    outputData = new OutputData;
    outputThread = new QThread;
    outputData->moveToThread(outputThread);
    outputThread->start(QThread::InheritPriority);
    connect(outputData, &OutputData::signalSendResult, this, &InteractiveModule::GetResult);
    connect(outputData, &OutputData::signalAllowInput, this, &InteractiveModule::Completion);
    connect(outputData, &OutputData::signalCalculate, this, &InteractiveModule::signalCalculate);
    connect(outputData, &OutputData::signalCompleteNumber, this, &InteractiveModule::GetCompleteNumber);
    connect(outputData, &OutputData::signalCloseWindows, this, &InteractiveModule::CloseWindowsSlot);

    pollTimer = new QTimer(this);
    connect(pollTimer, &QTimer::timeout, outputData, &OutputData::GetOutputData);
    pollTimer->start(50);

    // A finished command or output waiting for its acknowledgement is a change of the kernel's
    // state: answered at once rather than on the next poll. The poll still reads output written
    // while the state stays, and is all there is for a kernel without the key.
    if (zelv::has_export_function(state_wait_key)) {
        // The count as it stands now, not when the thread first runs: a change in between would
        // otherwise be taken as already seen.
        static const bool stopped_at_exit = (std::atexit(stop_state_waiters_at_exit), true);
        (void)stopped_at_exit;
        stateWaiter = std::thread([this, seen = wait_state_change(0, 0)]() mutable {
            while (!stopWaiting && zelv::has_export_function(state_wait_key)) {
                const unsigned now = wait_state_change(seen, state_wait_ms);
                if (now != seen && !stopWaiting) outputData->Wake();
                seen = now;
            }
        });
    }
}

// The order matters: the state waiter is joined first because it calls into outputData, and
// stopping is set before quit because quit takes effect only once a running CallCalculation has
// returned from its wait. The workers are deleted after their threads have ended, when nothing
// runs on them.
InteractiveModule::~InteractiveModule() {
    if (s_pInteractiveModule == this) s_pInteractiveModule = nullptr;
    if (g_pInteractiveModule == this) g_pInteractiveModule = nullptr;
    pollTimer->stop();
    StopStateWaiter();
    inputData->stopping = true;
    inputThread->quit();
    inputThread->wait();
    delete inputData;
    delete inputThread;
    outputThread->quit();
    outputThread->wait();
    delete outputData;
    delete outputThread;
}

void InteractiveModule::StopStateWaiter() {
    stopWaiting = true;
    if (stateWaiter.joinable() && stateWaiter.get_id() != std::this_thread::get_id()) stateWaiter.join();
}

int InteractiveModule::SendInstructions(const QString& text) {
    if (text.isEmpty()) return -1;
    QMutexLocker lock(&queueMutex);
    // After 2147483647 the count turns negative and restarts at 0, which keeps -1 free as the
    // answer for empty text.
    if (nextId < 0) nextId = 0;
    // Held by pointer so that the record's address stays the same as the list changes; the input
    // thread writes to it through that address.
    records_.push_back({std::make_unique<InteractiveStruct>(), false});
    InteractiveStruct* record = records_.back().record.get();
    record->requestId = nextId;
    emit signalCallCalculation(text, record);
    const int id = nextId;
    nextId = next_no(nextId);
    return id;
}

InteractiveStruct InteractiveModule::GetInteractiveStruct(int id) const {
    QMutexLocker lock(&queueMutex);
    for (const HeldRecord& held : records_)
        if (held.record->requestId == id) return *held.record;
    return InteractiveStruct();
}

// The caller uses these pointers outside the lock, and each stays valid only until retire drops
// its record.
QList<InteractiveStruct*> InteractiveModule::GetInteractiveStructQueue() {
    QMutexLocker lock(&queueMutex);
    QList<InteractiveStruct*> queue;
    queue.reserve(static_cast<qsizetype>(records_.size()));
    for (const HeldRecord& held : records_) queue.append(held.record.get());
    return queue;
}

// The caller must hold queueMutex for the search and for as long as it uses the pointer.
InteractiveStruct* InteractiveModule::holding(int number) const {
    for (const HeldRecord& held : records_)
        if (held.record->holds(number)) return held.record.get();
    return nullptr;
}

void InteractiveModule::retire(InteractiveStruct* record) {
    for (HeldRecord& held : records_) {
        if (held.record.get() != record) continue;
        if (!held.finished) {
            held.finished = true;
            ++finishedHeld;
        }
        break;
    }
    // With 33 finished records the one nearest the front goes; unfinished ones are kept however
    // old, as the input thread may still write to them.
    while (finishedHeld > finished_records_kept) {
        const auto oldest = std::find_if(records_.begin(), records_.end(), [](const HeldRecord& h) { return h.finished; });
        records_.erase(oldest);
        --finishedHeld;
    }
}

// Here id is the channel and num the command number. A record keeps only the latest text, and
// output that no record claims still goes out in a struct of its own. The signal carries a copy
// and is sent after the lock is released, so a receiver may call the module's locking methods.
void InteractiveModule::GetResult(const QString& resultStr, int id, int num) {
    emit signalSendResult(resultStr, id);
    InteractiveStruct routed(id, -1, -1, -1, num, resultStr);
    {
        QMutexLocker lock(&queueMutex);
        if (InteractiveStruct* record = holding(num)) {
            record->channel = id;
            record->resultNo = num;
            record->resultStr = resultStr;
            routed = *record;
        }
    }
    emit signalSendInteractiveStruct(routed);
}

// Signals the request's id once its last line is done: with a last number of 9, the end of 8 is
// passed over and the end of 9 is reported. A number that no record holds signals -1.
void InteractiveModule::GetCompleteNumber(int num) {
    int finished = -1;
    {
        QMutexLocker lock(&queueMutex);
        InteractiveStruct* record = holding(num);
        if (record) {
            const int last = record->lastNo.load();
            if (last == -1 || last > num) return;
            finished = record->requestId;
            retire(record);
        }
    }
    emit signalCompleteNumber(finished);
}

void InteractiveModule::Completion() { emit signalAllowInput(); }

void InteractiveModule::CloseWindowsSlot() {
    // GetOutputData asks for this on every pass while the quit state is set, hence the one-time
    // flag.
    if (closed_windows_once) return;
    closed_windows_once = true;
    QApplication::closeAllWindows();
}

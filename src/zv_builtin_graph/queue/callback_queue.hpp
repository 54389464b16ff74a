#pragma once
// Figure work from the interpreter thread to the GUI thread: requests queued to a worker thread,
// which hands each to the front-end ("callback") to run on the GUI thread and waits for it.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace zelv::graph {

struct FigureRequest {
    // An object whose widget is to be made or updated, -1 for none.
    std::int32_t object = -1;
    // -1: the current figure.
    std::int32_t figure = -1;
    // 0 close the window; 1 apply the object's properties only; other values show or update.
    std::int32_t mode = -1;
};

// The record of the front-end query "callback": the function to run on the GUI thread and its
// argument.
struct GuiCallRecord {
    void (*function)(void*);
    void* context;
};

class CallBack {
public:
    static CallBack& instance();

    // Queues {object, figure of handle, mode}; a close (mode 0) marks the queue busy. The caller
    // holds graphicsMutex (the figure is looked up).
    void post(std::int32_t handle, std::int32_t mode, std::int32_t object);
    void postRequest(std::int32_t object, std::int32_t figure, std::int32_t mode);
    // Sends one request at once and returns after the GUI thread handled it; never under the lock.
    void postToGui(std::int32_t object, std::int32_t figure, std::int32_t mode);
    // Returns once no queued close is pending; never under the lock.
    void waitIdle();
    // Returns once every queued request has been handled; never under the lock.
    void waitDrained();

    CallBack(const CallBack&) = delete;
    CallBack& operator=(const CallBack&) = delete;
    // Stops the worker after the request it is forwarding, dropping the rest, and joins it. The
    // front-end's "callback" answer is used until then: its state has to be made before the first
    // post, so that it is destroyed after this.
    ~CallBack();

private:
    CallBack();
    void run();
    bool stopRequested();

    // Guards the queue and the three flags.
    std::mutex queueMutex_;
    std::condition_variable wakeWorker_;
    std::condition_variable idleCondition_;
    std::vector<FigureRequest> queue_;
    bool stopping_ = false;
    bool busy_ = false;
    // A batch is being forwarded.
    bool forwarding_ = false;
    std::thread worker_;
};

// Runs one request on the GUI thread (the function of the "callback" record).
void handleFigureRequest(void* request);

}  // namespace zelv::graph

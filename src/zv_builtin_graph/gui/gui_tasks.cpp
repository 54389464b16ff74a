#include "gui/gui_tasks.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace zelv::graph {

namespace {

struct TaskList {
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
};

TaskList& taskList() {
    static TaskList list;
    return list;
}

// The pipe whose reading end the GUI thread watches; it stays open for the life of the process,
// so that a post after the application ended writes into it harmlessly.
int wakeFds[2] = {-1, -1};
std::atomic<bool> running{false};

void wake() {
    const char byte = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t n = ::write(wakeFds[1], &byte, 1);
}

void onWake() {
    char bytes[64];
    while (::read(wakeFds[0], bytes, sizeof bytes) > 0) {
    }
    runGuiTasks();
}

}  // namespace

void startGuiTasks() {
    if (running.load() || !QCoreApplication::instance()) return;
    if (wakeFds[0] < 0 && ::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, &onWake);
    QObject::connect(notifier, &QObject::destroyed, [] { running.store(false); });
    running.store(true);
    onWake();
}

bool postToGuiThread(std::function<void()> task) {
    if (!running.load()) return false;
    bool first = false;
    {
        TaskList& list = taskList();
        std::lock_guard lock(list.mutex);
        first = list.tasks.empty();
        list.tasks.push_back(std::move(task));
    }
    if (first) wake();
    return true;
}

void runGuiTasks() {
    std::vector<std::function<void()>> tasks;
    {
        TaskList& list = taskList();
        std::lock_guard lock(list.mutex);
        tasks.swap(list.tasks);
    }
    for (auto& task : tasks) task();
}

}  // namespace zelv::graph

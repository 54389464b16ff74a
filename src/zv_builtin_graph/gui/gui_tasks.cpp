#include "gui/gui_tasks.hpp"

#include <mutex>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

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
}  // namespace

bool hasGuiApplication() { return QCoreApplication::instance() != nullptr; }

bool onGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool postToGuiThread(std::function<void()> task) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    bool wake = false;
    {
        TaskList& list = taskList();
        std::lock_guard lock(list.mutex);
        wake = list.tasks.empty();
        list.tasks.push_back(std::move(task));
    }
    // The event carries nothing: the tasks travel through the list, under its mutex.
    if (wake) QMetaObject::invokeMethod(app, &runGuiTasks, Qt::QueuedConnection);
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

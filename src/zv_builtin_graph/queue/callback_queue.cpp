#include "queue/callback_queue.hpp"

#include <chrono>
#include <functional>
#include <utility>

#include <QWidget>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zvx/zvx.hpp>

#include "gui/gui_tasks.hpp"
#include "gui/screens.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"

namespace zelv::graph {

namespace {

constexpr auto pollSlice = std::chrono::milliseconds(10);

void forward(FigureRequest& request) {
    GuiCallRecord record{&handleFigureRequest, &request};
    zxK2FQuery("callback", &record);
}

// The roots take the screens once, on the GUI thread.
void readScreensOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        const ScreenList screens = collectScreens();
        std::lock_guard lock(graphicsMutex);
        HandleRegistry& registry = HandleRegistry::instance();
        registry.root(false).updateScreenProperties(screens);
        registry.root(true).updateScreenProperties(screens);
    });
}

}  // namespace

CallBack::CallBack() : worker_([this] { run(); }) {}

CallBack::~CallBack() {
    {
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    wakeWorker_.notify_all();
    if (worker_.joinable()) worker_.join();
}

CallBack& CallBack::instance() {
    static CallBack queue;
    return queue;
}

void CallBack::post(std::int32_t handle, std::int32_t mode, std::int32_t object) {
    postRequest(object, figureOf(handle), mode);
}

void CallBack::postRequest(std::int32_t object, std::int32_t figure, std::int32_t mode) {
    bool first;
    {
        std::lock_guard lock(queueMutex_);
        first = queue_.empty();
        // The same update right behind itself adds nothing: the first, not yet begun, reads the
        // state when it runs. A close is always kept.
        const bool repeated = !first && mode != 0 && queue_.back().object == object &&
                              queue_.back().figure == figure && queue_.back().mode == mode;
        if (!repeated) queue_.push_back({object, figure, mode});
        if (mode == 0) busy_ = true;
    }
    // A request behind others finds the worker woken for the first and not yet past its swap.
    if (first) wakeWorker_.notify_one();
}

void CallBack::postToGui(std::int32_t object, std::int32_t figure, std::int32_t mode) {
    FigureRequest request{object, figure, mode};
    forward(request);
}

void CallBack::waitIdle() {
    std::unique_lock lock(queueMutex_);
    while (busy_ && !stopping_) idleCondition_.wait_for(lock, pollSlice);
}

void CallBack::waitDrained() {
    std::unique_lock lock(queueMutex_);
    while ((!queue_.empty() || forwarding_) && !stopping_) idleCondition_.wait_for(lock, pollSlice);
}

bool CallBack::stopRequested() {
    std::lock_guard lock(queueMutex_);
    return stopping_;
}

void CallBack::run() {
    for (;;) {
        std::vector<FigureRequest> batch;
        {
            std::unique_lock lock(queueMutex_);
            wakeWorker_.wait(lock, [this] { return !queue_.empty() || stopping_; });
            if (stopping_) return;
            batch.swap(queue_);
            forwarding_ = true;
        }
        bool hadClose = false;
        for (FigureRequest& request : batch) {
            // The process is ending: what is left is dropped.
            if (stopRequested()) return;
            hadClose = hadClose || request.mode == 0;
            forward(request);
        }
        {
            std::lock_guard lock(queueMutex_);
            forwarding_ = false;
            if (busy_ && hadClose) busy_ = false;
        }
        idleCondition_.notify_all();
    }
}

void handleFigureRequest(void* context) {
    const FigureRequest request = *static_cast<const FigureRequest*>(context);
    startGuiTasks();
    readScreensOnce();
    // Window calls run after the lock is released: they deliver events whose handlers take it.
    std::vector<std::function<void()>> windowCalls;
    {
        // Most requests only show or update a window for changes counted when their builtin
        // ended; the steps that change objects count themselves.
        ReadingLock lock;
        HandleRegistry& registry = HandleRegistry::instance();
        if (request.mode == 1) {
            GraphicsBase* object = registry.find(request.object);
            if (!object) return;
            graphicsMutex.noteChange();
            if (!object->window) object->createWindow();
            if (!object->window) return;
            object->reapplyProperties();
            return;
        }
        Figure* figure = nullptr;
        if (request.figure != -1) {
            figure = registry.findFigure(request.figure);
            if (!figure) {
                write_to_cout_flush(msg::tr("指定的Figure不存在。\n"));
                return;
            }
        } else {
            // No figure is made here: a request for a figure that is gone does nothing.
            figure = registry.findFigure(registry.root(false).currentChild);
            if (!figure) return;
        }
        if (!figure->window) {
            graphicsMutex.noteChange();
            figure->createWindow();
        }
        if (request.object != -1) {
            GraphicsBase* object = registry.find(request.object);
            if (object) graphicsMutex.noteChange();
            if (object && !object->window) object->createWindow();
            if (object && object->window) object->reapplyProperties();
        }
        QWidget* window = figure->window;
        if (!window) return;
        const std::int32_t handle = figure->handle;
        if (request.mode == 0) {
            windowCalls.push_back([window] { window->close(); });
        } else if (!figure->visible) {
            windowCalls.push_back([window] { window->hide(); });
        } else {
            const bool raise = figure->raiseOnShow;
            const bool place = figure->geometryPending;
            windowCalls.push_back([window, raise] {
                if (!window->isVisible())
                    window->show();
                else
                    window->update();
                if (raise) {
                    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                    window->activateWindow();
                }
            });
            if (place) windowCalls.push_back([handle] { Figure::placeFigureWindow(handle); });
        }
    }
    for (auto& call : windowCalls) call();
}

}  // namespace zelv::graph

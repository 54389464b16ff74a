/*
 * Runs pending graphics tasks, exports a figure's image to a file, and lists the open figure
 * numbers. Registry reads happen inside short ReadingLock scopes that end before any slow or
 * locking work starts. An export turns the number into a handle here, then the handle into a
 * window on the GUI thread, and passes its outcome back through a shared ExportCall.
 */
#include <mutex>
#include <string>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zvx/zvx.hpp>

#include "builtins/graph_builtins.hpp"
#include "objects/figure.hpp"
#include "objects/function_resample.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "objects/value_text.hpp"
#include "queue/callback_queue.hpp"
#include "queue/deferred.hpp"
#include "window/canvas_window.hpp"

namespace zelv::graph {

namespace {

struct ExportCall {
    std::int32_t figure;
    QString path;
    bool written = false;
};

void exportOnGuiThread(void* context) {
    auto& call = *static_cast<ExportCall*>(context);
    CanvasWindow* window = nullptr;
    {
        ReadingLock lock;
        // The handle is looked up again because the figure may have closed since the call was
        // made; without a window, written stays false.
        if (Figure* f = HandleRegistry::instance().findFigure(call.figure)) window = static_cast<CanvasWindow*>(f->window);
    }
    // The capture paints a frame, which takes the lock itself.
    if (window) call.written = window->exportImage(call.path);
}

}  // namespace

void app_callback(inputs_t& in, outputs_t& out) {
    if (!in.empty()) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // The tasks are taken under the lock and run after it: user callbacks never run holding it.
    runPendingTasks();
    reportResampleFailure(out);
}

void exportFigureImage(inputs_t& in, outputs_t& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    const long number = in[0]->as_int();
    const auto path = textOf(*in[1]);
    bool written = false;
    if (path && !path->empty()) {
        // Waits for the callback queue first, so that updates posted earlier are not missed by the
        // picture.
        CallBack::instance().waitDrained();
        std::int32_t handle = -1;
        {
            ReadingLock lock;
            handle = HandleRegistry::instance().figureHandleOfNumber(static_cast<int>(number));
        }
        if (handle != -1) {
            // Both records live on this stack and written is read right after the query, so this
            // relies on the query returning only once the GUI side has finished with them.
            ExportCall call{handle, QString::fromStdString(*path)};
            GuiCallRecord record{&exportOnGuiThread, &call};
            if (zxK2FQuery("callback", &record)) written = call.written;
        }
    }
    if (!out.empty()) out[0] = std::make_shared<za_obj>(written);
}

void openFigureNumbers(inputs_t& in, outputs_t& out) {
    if (!in.empty()) msg::core_arg_error("输入参数过多。");
    std::vector<double> numbers;
    {
        ReadingLock lock;
        for (int n : HandleRegistry::instance().figureNumberList()) numbers.push_back(n);
    }
    if (!out.empty()) out[0] = std::make_shared<za_obj>(numbers.data(), 1L, static_cast<long>(numbers.size()));
}

}  // namespace zelv::graph

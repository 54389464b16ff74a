// A figure from the figure builtin to its first painted frame, and the export of that 800x636
// figure to PNG: through the update queue, its worker and the test front-end's GUI calls, as a
// script's `figure` and `%!export` go. Needs an X server (run it under tests/support/with_xvfb.sh).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include <QApplication>
#include <QDir>
#include <QOpenGLWidget>
#include <QSurfaceFormat>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "support/gui_bench.hpp"
#include "objects/figure.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "queue/callback_queue.hpp"
#include "window/canvas_window.hpp"

namespace {

using namespace zelv::graph;
using Clock = std::chrono::steady_clock;

using Shown = bench::ShownFigure;
using bench::newestFigure;

// Times figures on a live GUI, each pass measuring its own span with Clock and handing it to
// SetIterationTime, so that set-up and closing stay out of the result. The benchmark's thread
// plays the GUI thread: it calls startGui first and then pumps events whenever it waits for a
// window, a frame or a close. Figures are closed by posting to the callback queue and pumping
// until the handle has left the registry, so a pass does not start with the last one's figure
// still registered.
void closeFigure(std::int32_t handle) {
    {
        // The lock covers the post alone. Held through the wait below, it would block any other
        // thread that needs it to carry out the close.
        std::lock_guard lock(graphicsMutex);
        CallBack::instance().post(handle, 0, -1);
    }
    bench::pumpUntil([handle] {
        std::lock_guard lock(graphicsMutex);
        return !HandleRegistry::instance().contains(handle);
    });
}

// Runs the builtin on a second thread, as a script would, while the calling thread pumps events.
// The time written to seconds runs from just before that thread starts until newestFigure reports
// a window.
std::int32_t makeShownFigure(double& seconds) {
    const zelv::BuiltinFunction figure = zelv::lookup_builtin_function("figure");
    const auto start = Clock::now();
    std::thread interpreter([figure] {
        std::vector<std::shared_ptr<const zelv::za_obj>> in;
        std::vector<std::shared_ptr<zelv::za_obj>> out{zelv::za_obj::make_void(1)};
        figure(in, out);
    });
    Shown shown;
    // The assignment inside the test keeps the result of the last poll, so shown holds the found
    // figure once the wait ends.
    bench::pumpUntil([&] { return (shown = newestFigure()).window != nullptr; });
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Joined only after the wait, since joining first would stop this thread from pumping GUI
    // events while the builtin runs.
    interpreter.join();
    return shown.handle;
}

void FigureToFirstFrame(benchmark::State& state) {
    bench::startGui("figure_frame_bench");
    for (auto _ : state) {
        double seconds = 0;
        const std::int32_t handle = makeShownFigure(seconds);
        state.SetIterationTime(seconds);
        closeFigure(handle);
    }
}

void ExportPng(benchmark::State& state) {
    bench::startGui("figure_frame_bench");
    double ignored = 0;
    const std::int32_t handle = makeShownFigure(ignored);
    CanvasWindow* window = nullptr;
    {
        std::lock_guard lock(graphicsMutex);
        // makeShownFigure returned only once the figure had a window, so there is one to fetch
        // here. The pointer is used after the lock is released and is good only until closeFigure
        // below.
        window = static_cast<CanvasWindow*>(HandleRegistry::instance().findFigure(handle)->window);
    }
    // The process id keeps two benchmark processes from writing to the same file. Every pass
    // writes to this one path, which is removed after the loop.
    const QString path = QDir::temp().filePath(QStringLiteral("zv_export_bench_%1.png").arg(QCoreApplication::applicationPid()));
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!window->exportImage(path)) state.SkipWithError("export failed");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    QFile::remove(path);
    closeFigure(handle);
}

void Capture(benchmark::State& state) {
    bench::startGui("figure_frame_bench");
    double ignored = 0;
    const std::int32_t handle = makeShownFigure(ignored);
    CanvasWindow* window = nullptr;
    {
        std::lock_guard lock(graphicsMutex);
        window = static_cast<CanvasWindow*>(HandleRegistry::instance().findFigure(handle)->window);
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        // Argument 0 times Qt's own framebuffer grab and argument 1 the window's captureCanvas, on
        // the same kind of figure.
        if (state.range(0) == 0) benchmark::DoNotOptimize(window->grabFramebuffer());
        else benchmark::DoNotOptimize(window->captureCanvas());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    closeFigure(handle);
}
// UseManualTime makes the library report the values given to SetIterationTime instead of its own
// wall clock.
BENCHMARK(Capture)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The figure builtin alone: the object made and its window asked for.
void FigureBuiltin(benchmark::State& state) {
    bench::startGui("figure_frame_bench");
    const zelv::BuiltinFunction figure = zelv::lookup_builtin_function("figure");
    for (auto _ : state) {
        std::vector<std::shared_ptr<const zelv::za_obj>> in;
        std::vector<std::shared_ptr<zelv::za_obj>> out{zelv::za_obj::make_void(1)};
        const auto start = Clock::now();
        // Called on this thread, with no events pumped until it returns, so the span holds the
        // builtin's own work and not the wait for the window.
        figure(in, out);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        // The reported time is already set; the pause keeps the wait and the close out of the CPU
        // time too.
        state.PauseTiming();
        Shown shown;
        // The handle comes from newestFigure, so the window must be up before this pass can close
        // its figure.
        bench::pumpUntil([&] { return (shown = newestFigure()).window != nullptr; });
        closeFigure(shown.handle);
        state.ResumeTiming();
    }
}

// A frame of a figure already on screen, from the request to its arrival on screen.
void Repaint(benchmark::State& state) {
    bench::startGui("figure_frame_bench");
    double ignored = 0;
    const std::int32_t handle = makeShownFigure(ignored);
    CanvasWindow* window = nullptr;
    {
        std::lock_guard lock(graphicsMutex);
        window = static_cast<CanvasWindow*>(HandleRegistry::instance().findFigure(handle)->window);
    }
    int frames = 0;
    // The handler writes to a local through a reference, so it must not fire after this function
    // has returned.
    QObject::connect(window, &QOpenGLWidget::frameSwapped, window, [&frames] { ++frames; });
    for (auto _ : state) {
        // Noted before the request, so only a later swap ends the wait. The call to update()
        // merely schedules a paint, which then happens while events are pumped.
        const int before = frames;
        const auto start = Clock::now();
        window->update();
        bench::pumpUntil([&] { return frames > before; });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    closeFigure(handle);
}

// The floor under FigureToFirstFrame: a bare top-level QOpenGLWidget of the figure window's size
// and surface format, from its making to its first frame on screen.
void BareWidgetToFirstFrame(benchmark::State& state) {
    bench::startGui("figure_frame_bench");
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    for (auto _ : state) {
        const auto start = Clock::now();
        auto* widget = new QOpenGLWidget;
        // The format has to be set before the widget is shown, because its GL context is created
        // from it then.
        widget->setFormat(format);
        bool swapped = false;
        QObject::connect(widget, &QOpenGLWidget::frameSwapped, widget, [&swapped] { swapped = true; });
        widget->resize(800, 706);
        widget->show();
        bench::pumpUntil([&swapped] { return swapped; });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        // Deleting the widget drops the connection while swapped is still in scope. The events
        // left over are then handled outside the measured span.
        delete widget;
        QCoreApplication::processEvents();
    }
}

// Three repetitions of 20 passes each let the library add mean, median and deviation rows, which
// show how steady the times are.
BENCHMARK(BareWidgetToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(FigureBuiltin)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20)->Repetitions(3);
BENCHMARK(Repaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(FigureToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(ExportPng)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

}  // namespace

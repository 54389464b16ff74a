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

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "gui_calls.hpp"
#include "objects/figure.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "queue/callback_queue.hpp"
#include "window/canvas_window.hpp"

namespace {

using namespace zelv::graph;
using Clock = std::chrono::steady_clock;

void* frontEnd(const std::string& key, void* in) {
    static int yes = 1;
    if (key == "callback") {
        const auto* record = static_cast<const GuiCallRecord*>(in);
        return zelv::figtest::guiCalls().run(record->function, record->context) ? &yes : nullptr;
    }
    return key == "commit_input" ? &yes : nullptr;
}

void* kernel(const std::string&, void*) { return nullptr; }

void startGui() {
    if (QCoreApplication::instance()) return;
    zelv::global::set_core_query_function(&kernel, &frontEnd);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    static int argc = 1;
    static char name[] = "figure_frame_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    zelv::figtest::guiCalls().start();
}

template <class F> void pumpUntil(F done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// The newest figure's window once it has painted a frame.
struct Shown {
    std::int32_t handle = -1;
    CanvasWindow* window = nullptr;
};

Shown newestFigure() {
    std::lock_guard lock(graphicsMutex);
    HandleRegistry& registry = HandleRegistry::instance();
    Figure* f = registry.findFigure(registry.root(false).currentChild);
    if (!f) return {};
    // The window clears the flag that the figure builtin sets when it paints.
    return {f->handle, f->raiseOnShow ? nullptr : static_cast<CanvasWindow*>(f->window)};
}

void closeFigure(std::int32_t handle) {
    {
        std::lock_guard lock(graphicsMutex);
        CallBack::instance().post(handle, 0, -1);
    }
    pumpUntil([handle] {
        std::lock_guard lock(graphicsMutex);
        return !HandleRegistry::instance().contains(handle);
    });
}

std::int32_t makeShownFigure(double& seconds) {
    const zelv::BuiltinFunction figure = zelv::lookup_builtin_function("figure");
    const auto start = Clock::now();
    std::thread interpreter([figure] {
        std::vector<std::shared_ptr<const zelv::za_obj>> in;
        std::vector<std::shared_ptr<zelv::za_obj>> out{zelv::za_obj::make_void(1)};
        figure(in, out);
    });
    Shown shown;
    pumpUntil([&] { return (shown = newestFigure()).window != nullptr; });
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    interpreter.join();
    return shown.handle;
}

void FigureToFirstFrame(benchmark::State& state) {
    startGui();
    for (auto _ : state) {
        double seconds = 0;
        const std::int32_t handle = makeShownFigure(seconds);
        state.SetIterationTime(seconds);
        closeFigure(handle);
    }
}

void ExportPng(benchmark::State& state) {
    startGui();
    double ignored = 0;
    const std::int32_t handle = makeShownFigure(ignored);
    CanvasWindow* window = nullptr;
    {
        std::lock_guard lock(graphicsMutex);
        window = static_cast<CanvasWindow*>(HandleRegistry::instance().findFigure(handle)->window);
    }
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
    startGui();
    double ignored = 0;
    const std::int32_t handle = makeShownFigure(ignored);
    CanvasWindow* window = nullptr;
    {
        std::lock_guard lock(graphicsMutex);
        window = static_cast<CanvasWindow*>(HandleRegistry::instance().findFigure(handle)->window);
    }
    for (auto _ : state) {
        const auto start = Clock::now();
        if (state.range(0) == 0) benchmark::DoNotOptimize(window->grabFramebuffer());
        else benchmark::DoNotOptimize(window->captureCanvas());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    closeFigure(handle);
}
BENCHMARK(Capture)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The figure builtin alone: the object made and its window asked for.
void FigureBuiltin(benchmark::State& state) {
    startGui();
    const zelv::BuiltinFunction figure = zelv::lookup_builtin_function("figure");
    for (auto _ : state) {
        std::vector<std::shared_ptr<const zelv::za_obj>> in;
        std::vector<std::shared_ptr<zelv::za_obj>> out{zelv::za_obj::make_void(1)};
        const auto start = Clock::now();
        figure(in, out);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        state.PauseTiming();
        Shown shown;
        pumpUntil([&] { return (shown = newestFigure()).window != nullptr; });
        closeFigure(shown.handle);
        state.ResumeTiming();
    }
}

// A frame of a figure already on screen, from the request to its arrival on screen.
void Repaint(benchmark::State& state) {
    startGui();
    double ignored = 0;
    const std::int32_t handle = makeShownFigure(ignored);
    CanvasWindow* window = nullptr;
    {
        std::lock_guard lock(graphicsMutex);
        window = static_cast<CanvasWindow*>(HandleRegistry::instance().findFigure(handle)->window);
    }
    int frames = 0;
    QObject::connect(window, &QOpenGLWidget::frameSwapped, window, [&frames] { ++frames; });
    for (auto _ : state) {
        const int before = frames;
        const auto start = Clock::now();
        window->update();
        pumpUntil([&] { return frames > before; });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    closeFigure(handle);
}

BENCHMARK(FigureBuiltin)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20)->Repetitions(3);
BENCHMARK(Repaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(FigureToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);
BENCHMARK(ExportPng)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

}  // namespace

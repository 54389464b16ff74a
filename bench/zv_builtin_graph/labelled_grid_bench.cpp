// A figure of 100 axes in a 10-by-10 grid, each with a title, x and y labels and a colour bar,
// exported to PNG; beside it, the export of the same figure once built, and the builds alone. Needs
// an X server (run it under tests/support/with_xvfb.sh).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <QApplication>
#include <QDir>
#include <QFile>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "builtins/colorbar_builtin.hpp"
#include "builtins/label_text.hpp"
#include "support/gui_bench.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/value_text.hpp"
#include "plotting/name_value.hpp"
#include "queue/callback_queue.hpp"
#include "window/canvas_window.hpp"

namespace {

using namespace zelv::graph;
using Clock = std::chrono::steady_clock;
using In = std::vector<std::shared_ptr<const zelv::za_obj>>;
using Out = std::vector<std::shared_ptr<zelv::za_obj>>;

using Shown = bench::ShownFigure;
using bench::newestFigure;

void closeFigure(std::int32_t handle) {
    {
        std::lock_guard lock(graphicsMutex);
        CallBack::instance().post(handle, 0, -1);
    }
    bench::pumpUntil([handle] {
        std::lock_guard lock(graphicsMutex);
        return !HandleRegistry::instance().contains(handle);
    });
}

Shown showFigure() {
    const zelv::BuiltinFunction figure = zelv::lookup_builtin_function("figure");
    std::thread interpreter([figure] {
        In in;
        Out out{zelv::za_obj::make_void(1)};
        figure(in, out);
    });
    Shown shown;
    bench::pumpUntil([&] { return (shown = newestFigure()).window != nullptr; });
    interpreter.join();
    return shown;
}

// The 100 labelled axes, made as the builtins make them.
void buildGrid(std::int32_t figureHandle) {
    std::lock_guard lock(graphicsMutex);
    for (int k = 0; k < 100; ++k) {
        auto* axes = new Axes(figureHandle, "Axes", true);
        // The cell of the grid, as set(ax, 'OuterPosition', ...) fixes it.
        NameValueMap cell;
        cell.set("OuterPosition", rowValue({0.1 * (k % 10), 0.1 * (k / 10), 0.1, 0.1}));
        axes->applyProperties(cell);
        const auto target = handleValueOf(*axes);
        Out out{zelv::za_obj::make_void(1)};
        In title{target, textValue("T")};
        setAxesTitle(title, out, "title");
        In x_label{target, textValue("x")};
        axisLabelBuiltin(x_label, out, "xlabel");
        In y_label{target, textValue("y")};
        axisLabelBuiltin(y_label, out, "ylabel");
        In bar{target};
        colorbar(bar, out);
    }
    CallBack::instance().post(figureHandle, -1, -1);
}

QString exportPath() {
    return QDir::temp().filePath(QStringLiteral("zv_labelled_grid_%1.png").arg(QCoreApplication::applicationPid()));
}

// Build and export of a new figure each time.
void BuildAndExport(benchmark::State& state) {
    bench::startGui("labelled_grid_bench");
    const QString path = exportPath();
    for (auto _ : state) {
        const Shown shown = showFigure();
        const auto start = Clock::now();
        buildGrid(shown.handle);
        if (!shown.window->exportImage(path)) state.SkipWithError("export failed");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        closeFigure(shown.handle);
    }
    QFile::remove(path);
}

// The export alone, of a figure already built.
void ExportOnly(benchmark::State& state) {
    bench::startGui("labelled_grid_bench");
    const QString path = exportPath();
    const Shown shown = showFigure();
    buildGrid(shown.handle);
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!shown.window->exportImage(path)) state.SkipWithError("export failed");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    closeFigure(shown.handle);
    // ZV_BENCH_KEEP keeps the image for a look.
    if (!std::getenv("ZV_BENCH_KEEP")) QFile::remove(path);
}

BENCHMARK(BuildAndExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ExportOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// Mouse gestures on a figure on screen: one wheel-zoom step on plot(1:1e6) and one pan-drag step
// on plot(1:1e5), each from the event to the repainted frame's arrival (new limits, view update,
// one repaint). Needs an X server; run by view_gesture_side_by_side.sh beside view_gesture_peer.py.
#include <benchmark/benchmark.h>

#include <chrono>
#include <mutex>
#include <thread>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "support/gui_bench.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "queue/callback_queue.hpp"
#include "window/canvas_window.hpp"

namespace {

using namespace zelv::graph;
using Clock = std::chrono::steady_clock;

// What plotted hands to the benchmarks; the defaults hold until the figure has been found on
// screen.
struct Shown {
    std::int32_t handle = -1;
    CanvasWindow* window = nullptr;
    int frames = 0;
};

// figure; plot(1:n) from an interpreter thread, then the window once it has painted.
Shown plotted(long n) {
    bench::startGui("view_gesture_bench");
    std::thread interpreter([n] {
        auto* m = new zelv::matrix<double>(std::vector<long>{1, n});
        for (long k = 0; k < n; ++k) (*m)(k) = static_cast<double>(k + 1);
        std::vector<std::shared_ptr<const zelv::za_obj>> in{std::make_shared<zelv::za_obj>(static_cast<int>(zelv::ZA_DOUBLE), m)};
        std::vector<std::shared_ptr<zelv::za_obj>> out{zelv::za_obj::make_void(1)};
        std::vector<std::shared_ptr<const zelv::za_obj>> none;
        // figure runs first so that plot draws into a fresh figure; both calls share the one
        // output slot, whose content is not read.
        zelv::lookup_builtin_function("figure")(none, out);
        zelv::lookup_builtin_function("plot")(in, out);
    });
    // This thread is blocked here and handles no GUI events, so both builtins must finish without
    // waiting for it; what they leave for it is handled by the pumping below.
    interpreter.join();
    Shown shown;
    bench::pumpUntil([&] {
        std::lock_guard lock(graphicsMutex);
        HandleRegistry& registry = HandleRegistry::instance();
        Figure* f = registry.findFigure(registry.root(false).currentChild);
        // Pumping goes on while there is no figure, raiseOnShow is still set, or the window or the
        // children are missing. The null test has to stay first, since the rest reads through f.
        if (!f || f->raiseOnShow || !f->window || f->children.empty()) return false;
        shown.handle = f->handle;
        shown.window = static_cast<CanvasWindow*>(f->window);
        return true;
    });
    return shown;
}

// Closed as the close builtin does, waiting until the figure is gone, so that no request is
// left for the GUI thread when the program ends.
void closeFigure(std::int32_t handle) {
    {
        // Held for the post alone; the check below takes the same mutex itself while events are
        // being pumped.
        std::lock_guard lock(graphicsMutex);
        CallBack::instance().post(handle, 0, -1);
    }
    bench::pumpUntil([handle] {
        std::lock_guard lock(graphicsMutex);
        return !HandleRegistry::instance().contains(handle);
    });
}

// Finds the middle of the current axes' plot box in widget coordinates. The box is measured from
// the bottom while Qt counts y from the top, so y is flipped: with a box of {100, 50, 400, 300} in
// a viewport 500 high, x is 100 + 200 = 300 and y is 500 - 50 - 150 = 300. The figure must still
// be open and have current axes.
QPoint plotBoxCentre(const Shown& s) {
    std::lock_guard lock(graphicsMutex);
    Figure* f = HandleRegistry::instance().findFigure(s.handle);
    const auto* a = dynamic_cast<Axes*>(HandleRegistry::instance().find(f->currentAxes()));
    return QPoint(a->plotBoxRect[0] + a->plotBoxRect[2] / 2, a->viewportHeight - a->plotBoxRect[1] - a->plotBoxRect[3] / 2);
}

void WheelZoomStep(benchmark::State& state) {
    const Shown s = plotted(1000000);
    int frames = 0;
    // Rises once per swapped frame. The lambda holds a reference to this local, so the connection
    // is cut before closeFigure pumps more events and before the function returns.
    auto connection = QObject::connect(s.window, &QOpenGLWidget::frameSwapped, s.window, [&frames] { ++frames; });
    const QPointF at = plotBoxCentre(s);
    int k = 0;
    for (auto _ : state) {
        // Read before the event is sent, so a frame swapped while the handler runs counts as well.
        const int before = frames;
        // In and out in turn, so the limits stay the same from round to round.
        QWheelEvent event(at, s.window->mapToGlobal(at), QPoint(), QPoint(0, ++k % 2 ? 120 : -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        const auto start = Clock::now();
        QApplication::sendEvent(s.window, &event);
        bench::pumpUntil([&] { return frames > before; });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    QObject::disconnect(connection);
    closeFigure(s.handle);
}

void PanDragStep(benchmark::State& state) {
    const Shown s = plotted(100000);
    int frames = 0;
    auto connection = QObject::connect(s.window, &QOpenGLWidget::frameSwapped, s.window, [&frames] { ++frames; });
    // Clicked only if the strip has the button and the mode is not 2 yet, so a mode that is
    // already set is left alone.
    if (auto* pan = s.window->toolStrip()->findChild<QPushButton*>("glTranslation"); pan && s.window->toolMode() != 2) pan->click();
    const QPointF centre = plotBoxCentre(s);
    const QPointF global = s.window->mapToGlobal(centre);
    // One press opens the drag that every move in the loop belongs to; it is released once the
    // loop is done.
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s.window, &press);
    int k = 0;
    for (auto _ : state) {
        const int before = frames;
        // Odd steps go 10 pixels right of the centre and even steps back to it, so each later move
        // covers 10 pixels and, with 30 iterations, the last one ends where the release is sent.
        const QPointF to = centre + QPointF(++k % 2 ? 10 : 0, 0);
        QMouseEvent move(QEvent::MouseMove, to, s.window->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        const auto start = Clock::now();
        QApplication::sendEvent(s.window, &move);
        bench::pumpUntil([&] { return frames > before; });
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(s.window, &release);
    QObject::disconnect(connection);
    closeFigure(s.handle);
}

// The pan step's model work alone: the event handled (new limits and view), no frame waited for.
void PanDragModel(benchmark::State& state) {
    const Shown s = plotted(100000);
    if (auto* pan = s.window->toolStrip()->findChild<QPushButton*>("glTranslation"); pan && s.window->toolMode() != 2) pan->click();
    const QPointF centre = plotBoxCentre(s);
    QMouseEvent press(QEvent::MouseButtonPress, centre, s.window->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(s.window, &press);
    int k = 0;
    for (auto _ : state) {
        const QPointF to = centre + QPointF(++k % 2 ? 10 : 0, 0);
        QMouseEvent move(QEvent::MouseMove, to, s.window->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        const auto start = Clock::now();
        // sendEvent returns when the handler has run, and the loop itself does not pump, so what
        // the handler posts for later stays outside the measured time.
        QApplication::sendEvent(s.window, &move);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    QMouseEvent release(QEvent::MouseButtonRelease, centre, s.window->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(s.window, &release);
    closeFigure(s.handle);
}

// The measured time is the one each loop sets itself, and the count of 30 is even, so the
// alternating steps come out in pairs.
BENCHMARK(WheelZoomStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(PanDragStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(PanDragModel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

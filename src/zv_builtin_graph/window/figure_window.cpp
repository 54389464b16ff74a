// The figure's side of its window: making it on the GUI thread, placing it, window actions, and
// the callback signals.
#include <GL/gl.h>

#include <algorithm>
#include <mutex>

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QScreen>

#include "gui/gui_tasks.hpp"
#include "objects/figure.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "queue/deferred.hpp"
#include "window/canvas_window.hpp"

namespace zelv::graph {

namespace {

using Signal = void (CanvasWindow::*)();

// Per callback entry; DeleteFcn (entry 2) has none.
constexpr Signal entrySignals[Figure::callbackCount] = {
    &CanvasWindow::buttonDownFcnSignal,        &CanvasWindow::createFcnSignal,
    nullptr,                                   &CanvasWindow::keyPressFcnSignal,
    &CanvasWindow::keyReleaseFcnSignal,        &CanvasWindow::closeRequestFcnSignal,
    &CanvasWindow::sizeChangedFcnSignal,       &CanvasWindow::windowButtonDownFcnSignal,
    &CanvasWindow::windowButtonMotionFcnSignal, &CanvasWindow::windowButtonUpFcnSignal,
    &CanvasWindow::windowKeyPressFcnSignal,    &CanvasWindow::windowKeyReleaseFcnSignal,
    &CanvasWindow::windowScrollWheelFcnSignal,
};

// Gives null once the figure is gone or while it has no window. The lock covers the lookup alone,
// not what the caller then does with the pointer, and widget work belongs on the GUI thread.
CanvasWindow* canvasOf(std::int32_t figure) {
    ReadingLock lock;
    Figure* f = HandleRegistry::instance().findFigure(figure);
    return f ? static_cast<CanvasWindow*>(f->window) : nullptr;
}

}  // namespace

// Codes 7 and 8 set the modality, 10 to 13 the window state, and other codes do nothing. The state
// is replaced as a whole, not added to. Qt applies a new modality only when the window is next
// shown.
void applyWindowStyleState(QWidget* window, int code) {
    if (!window) return;
    switch (code) {
        case 7: window->setWindowModality(Qt::NonModal); break;
        case 8: window->setWindowModality(Qt::WindowModal); break;
        case 10: window->setWindowState(Qt::WindowNoState); break;
        case 11: window->setWindowState(Qt::WindowMinimized); break;
        case 12: window->setWindowState(Qt::WindowMaximized); break;
        case 13: window->setWindowState(Qt::WindowFullScreen); break;
        default: break;
    }
}

void Figure::postWindowCall(std::int32_t figure, std::function<void(CanvasWindow&)> call) {
    // Carries the handle and not the window pointer. The lookup happens when the task runs, so a
    // call for a figure closed in the meantime is dropped.
    postToGuiThread([figure, call = std::move(call)] {
        if (CanvasWindow* window = canvasOf(figure)) call(*window);
    });
}

// Captures the number alone, so the queued task does not depend on this Figure object still being
// alive.
void Figure::postWindowAction(int action) const { postWindowCall(handle, [action](CanvasWindow& w) { applyWindowStyleState(&w, action); }); }

// Acts at once on the calling thread, unlike postWindowAction(), so it has to be called on the GUI
// thread. A missing window arrives as null and is ignored.
void Figure::applyWindowAction(std::int32_t figure, int action) { applyWindowStyleState(canvasOf(figure), action); }

void Figure::connectCallbackSignal(int entry) {
    // The table is indexed without a check: entry must lie from 0 to Figure::callbackCount - 1.
    const Signal signal = entrySignals[entry];
    if (!signal || !window) return;
    // The slot keeps the handle and the serial instead of this. The serial tells this figure from
    // a later object under the same handle, and a mismatch ends the slot without queueing.
    const std::int32_t self = handle;
    const std::uint64_t id = serial;
    // Key and wheel callbacks carry the event data of the event that queued them: the window
    // writes it just before it emits, and the queued call keeps that copy. The window emits these
    // signals without the lock.
    const bool withEventData = entry == 3 || entry == 4 || entry == 10 || entry == 11 || entry == 12;
    const auto slot = [self, id, entry, withEventData] {
        if (!withEventData) {
            eval_call_back(self, id, static_cast<std::size_t>(entry), false);
            return;
        }
        value_ptr invocation;
        {
            // Only the fetch is locked; the queueing below runs with the lock released.
            std::lock_guard lock(graphicsMutex);
            const GraphicsBase* object = HandleRegistry::instance().find(self);
            if (!object || object->serial != id || static_cast<std::size_t>(entry) >= object->callbacks.size()) return;
            invocation = object->callbacks[static_cast<std::size_t>(entry)];
        }
        queue_invocation(self, id, invocation);
    };
    // A direct connection runs the slot inside the emit, which is how it reads the entry before
    // another event writes to it. Naming the window as context ends the connection when the window
    // is destroyed.
    QObject::connect(static_cast<CanvasWindow*>(window), signal, window, slot, Qt::DirectConnection);
}

void Figure::createWindow() {
    // A second call leaves the existing window alone.
    if (window) return;
    auto* canvas = new CanvasWindow(isUi() ? 1 : 0);
    canvas->setFigureHandle(handle);
    // Has to be set before the callbacks are bound, because connectCallbackSignal() connects
    // nothing while window is null.
    window = canvas;
    if (canvas->isToolStripVisible() != toolStripShown) canvas->showToolStrip(toolStripShown);
    // Read after the tool strip has been shown or hidden, so the stored height belongs to the
    // strip's final state.
    barsHeight = canvas->headerHeight();
    if (isUi()) bindCallbacks();
    const std::vector<double> rect = getDoubleVectorProperty(isUi() ? "Position" : "OuterPosition");
    // Four zeros count as not placed; one value other than zero is enough to count as placed.
    const bool placed = rect.size() == 4 && std::any_of(rect.begin(), rect.end(), [](double v) { return v != 0; });
    // A figure placed already keeps its rectangle; else the window's first size is reported back.
    const bool blocked = canvas->blockSignals(placed);
    canvas->resize(800, 706);
    // Puts back the earlier blocking state. Left blocked, the create signal at the end would be
    // lost.
    canvas->blockSignals(blocked);
    // Writes the value back onto itself, so that the property's setter runs now that the window
    // exists.
    if (const value_ptr resize = getPropertyValue("Resize")) setProperty("Resize", resize);
    emit canvas->createFcnSignal();
}

void Figure::placeFigureWindow(std::int32_t figure) {
    CanvasWindow* window = canvasOf(figure);
    if (!window) return;
    // The figure's values are copied under the lock and the lock is released before the window or
    // OpenGL is used.
    std::vector<int> rect;
    int maxWidth = -1, maxHeight = -1;
    double screenBottom = 0;
    {
        ReadingLock lock;
        Figure* f = HandleRegistry::instance().findFigure(figure);
        if (!f || f->windowRect.size() != 4) return;
        rect = f->windowRect;
        maxWidth = f->maxTextureWidth;
        maxHeight = f->maxTextureHeight;
        const std::vector<double> screen = HandleRegistry::instance().root(f->isUi()).getDoubleVectorProperty("ScreenSize");
        if (screen.size() >= 4) screenBottom = screen[3];
    }
    // A negative limit means it has not been asked for yet. The answer is stored at the end, so
    // later placements skip the switch of GL context.
    if (maxWidth < 0 || maxHeight < 0) {
        GLint size = 0;
        window->makeCurrent();
        // Without a current context size stays 0, and the fallback of 16384 is used.
        if (QOpenGLContext::currentContext()) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
        window->doneCurrent();
        maxWidth = maxHeight = size > 0 ? size : 16384;
    }
    // Limited before the position is worked out, so the bottom edge stays where the rectangle puts
    // it. On a screen 1080 high starting at 0, [100 200 800 600] puts the top at 1080 - 600 - 200
    // = 280.
    const int h = std::min(rect[3], maxHeight);
    // The inverse of the window's geometry report, which counts y from the screen's height.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(rect[0], screen->geometry().y() + screen->geometry().height() - h - rect[1]);
    else
        window->move(rect[0], static_cast<int>(screenBottom - (h + rect[1])));
    window->resize(std::min(rect[2], maxWidth), h);
    std::lock_guard lock(graphicsMutex);
    // Looked up again, since the figure may have been removed while the lock was free.
    if (Figure* f = HandleRegistry::instance().findFigure(figure)) {
        f->maxTextureWidth = maxWidth;
        f->maxTextureHeight = maxHeight;
        f->geometryPending = false;
    }
}

}  // namespace zelv::graph

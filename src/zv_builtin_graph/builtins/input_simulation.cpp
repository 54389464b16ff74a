// User input for a figure window from a script of the test front-end: wheel notches and clicks at
// data points, tool-strip buttons and keys, delivered on the GUI thread as the window's events.
#include <cmath>
#include <mutex>
#include <sstream>
#include <string>

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zvx/zvx.hpp>

#include "builtins/graph_builtins.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "objects/value_text.hpp"
#include "queue/callback_queue.hpp"
#include "window/canvas_window.hpp"

namespace zelv::graph {

namespace {

// Turns one line of text, such as "click 2 5" or "key Ctrl+S", into Qt events for a figure's
// window. simulateFigureInput checks the arguments, waits for queued callbacks, resolves the
// figure number to a handle and hands an InputCall on its own stack to inputOnGuiThread through
// zxK2FQuery. That handler looks up the window, parses the words and sends the events with
// sendEvent, which returns only after each is handled. It sets done only on reaching its end, so
// an early return reports false. graphicsMutex guards just the registry and axes lookups.
struct InputCall {
    std::int32_t figure;
    std::string text;
    bool done = false;
};

// The point of a data point of the figure's current cartesian axes in its drawing area (y down).
bool windowPointOf(std::int32_t figure, double x, double y, QPointF& out) {
    std::lock_guard lock(graphicsMutex);
    HandleRegistry& registry = HandleRegistry::instance();
    Figure* f = registry.findFigure(figure);
    auto* axes = f ? dynamic_cast<Axes*>(registry.find(f->currentAxes())) : nullptr;
    if (!axes) return false;
    double z = 0;
    dataToScaled(x, y, z, axes);
    const Point3 w = axes->scaledToScreen({x, y, z});
    // A NaN or infinite position counts as no point. out is written only on success, and the wheel
    // branch relies on that to keep its default position.
    if (!std::isfinite(w.x) || !std::isfinite(w.y)) return false;
    out = QPointF(w.x, w.y);
    return true;
}

void sendKey(CanvasWindow& window, const QString& keys) {
    const QKeySequence sequence = QKeySequence::fromString(keys, QKeySequence::PortableText);
    if (sequence.isEmpty()) return;
    // A key sequence can hold several chords; only the first is sent.
    const QKeyCombination combination = sequence[0];
    const Qt::Key key = combination.key();
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    QString text;
    // Only printable ASCII keys without Ctrl or Meta carry text. Letter key codes are the
    // upper-case characters, so "A" is lowered to "a" and "Shift+A" gives "A"; "Shift+1" still
    // gives "1", since toUpper changes letters only.
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde && !(modifiers & (Qt::ControlModifier | Qt::MetaModifier))) {
        text = QString(QChar(static_cast<char16_t>(key)));
        text = modifiers & Qt::ShiftModifier ? text.toUpper() : text.toLower();
    }
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&window, &release);
}

void inputOnGuiThread(void* context) {
    auto& call = *static_cast<InputCall*>(context);
    CanvasWindow* window = nullptr;
    {
        // The lock ends with this block, because windowPointOf takes the same mutex itself and the
        // window's event handlers should not run under it.
        std::lock_guard lock(graphicsMutex);
        if (Figure* f = HandleRegistry::instance().findFigure(call.figure)) window = static_cast<CanvasWindow*>(f->window);
    }
    if (!window) return;
    std::istringstream words(call.text);
    std::string kind;
    words >> kind;
    if (kind == "wheel") {
        double x = 0, y = 0, notches = 0;
        // The window's centre is the fallback when the data point can't be placed, so a wheel turn
        // still goes out; a click has no such fallback.
        QPointF at(window->width() / 2.0, window->height() / 2.0);
        if (!(words >> x >> y >> notches)) return;
        // windowPointOf answers in drawing-area coordinates, so drawingTop moves the point down
        // into window coordinates.
        if (windowPointOf(call.figure, x, y, at)) at.ry() += window->drawingTop();
        // Qt counts 120 units of angle delta per wheel notch: 1.5 notches become 180, and -1
        // becomes -120.
        QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, static_cast<int>(std::lround(notches * 120))),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window, &event);
    } else if (kind == "click") {
        double x = 0, y = 0;
        QPointF at;
        if (!(words >> x >> y) || !windowPointOf(call.figure, x, y, at)) return;
        at.ry() += window->drawingTop();
        const QPointF global = window->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &press);
        // The buttons argument is the state after the event, so the press lists the left button
        // and the release lists none.
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window, &release);
    } else if (kind == "tool") {
        std::string name;
        if (!(words >> name) || !window->toolStrip()) return;
        auto* button = window->toolStrip()->findChild<QPushButton*>(QString::fromStdString(name));
        if (!button) return;
        button->click();
    } else if (kind == "key") {
        std::string keys;
        // Extraction stops at white space, so the keys must be written as one word, such as
        // "Ctrl+S".
        if (!(words >> keys)) return;
        window->activateWindow();
        QApplication::setActiveWindow(window);
        window->setFocus(Qt::OtherFocusReason);
        sendKey(*window, QString::fromStdString(keys));
    } else {
        return;
    }
    call.done = true;
}

}  // namespace

void simulateFigureInput(inputs_t& in, outputs_t& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    const long number = in[0]->as_int();
    const auto text = textOf(*in[1]);
    bool done = false;
    if (text && !text->empty()) {
        // Waiting comes before graphicsMutex is taken, so queued callbacks that need the mutex can
        // still finish.
        CallBack::instance().waitDrained();
        std::int32_t handle = -1;
        {
            std::lock_guard lock(graphicsMutex);
            handle = HandleRegistry::instance().figureHandleOfNumber(static_cast<int>(number));
        }
        if (handle != -1) {
            // call must outlive the query, since the GUI side writes done through the pointer in
            // record; done is read only when the query succeeds.
            InputCall call{handle, *text};
            GuiCallRecord record{&inputOnGuiThread, &call};
            if (zxK2FQuery("callback", &record)) done = call.done;
        }
    }
    if (!out.empty()) out[0] = std::make_shared<za_obj>(done);
}

}  // namespace zelv::graph

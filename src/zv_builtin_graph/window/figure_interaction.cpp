// The user's hand on a figure window: the tool strip and its four tools, the grid toggle, the view
// restore and the copy, and the mouse, wheel and key handlers with their callback event data.
#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/event_data.hpp"
#include "objects/figure.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "objects/units.hpp"
#include "objects/value_text.hpp"
#include "objects/view_gestures.hpp"
#include "window/canvas_window.hpp"
#include "window/title_bar.hpp"

namespace zelv::graph {

namespace {

// std::lround() rounds halves away from zero, so 10.5 becomes 11 and -10.5 becomes -11; a plain
// cast would cut both towards zero.
QPoint rounded(const QPointF& p) { return QPoint(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))); }

// Both the type name and the dynamic type must match. The callers use static_cast to Axes on the
// strength of this test, so loosening either half would make those casts invalid. Null gives
// false.
bool isCartesian(const GraphicsBase* object) {
    return object && (object->typeName == "Axes" || object->typeName == "UIAxes") && dynamic_cast<const Axes*>(object);
}

// The current axes of the window's figure when it is cartesian; the caller holds the lock.
Axes* currentCartesian(std::int32_t figureHandle) {
    // The pointer returned here is good only while the caller keeps the lock, so the handlers ask
    // again for each event instead of storing it.
    HandleRegistry& registry = HandleRegistry::instance();
    Figure* figure = registry.findFigure(figureHandle);
    if (!figure) return nullptr;
    GraphicsBase* axes = registry.find(figure->currentAxes());
    return isCartesian(axes) ? static_cast<Axes*>(axes) : nullptr;
}

// Window rectangle (left, top, right, bottom; y down) of an axes' plot box.
std::array<int, 4> plotBoxWindowRect(const Axes& axes) {
    // Flips y, since plotBoxRect counts from the bottom and mouse points from the top. With a
    // viewport 600 high and a plot box of {80, 60, 400, 300}, the result is {80, 240, 480, 540}.
    const int H = axes.viewportHeight;
    const std::int32_t* r = axes.plotBoxRect;
    return {r[0], H - r[1] - r[3], r[0] + r[2], H - r[1]};
}

// The hit rectangle of an axes of any kind, as [x y w h] with y up from the canvas bottom.
std::array<double, 4> hitRect(const Axis& axes) {
    // Only the type name "Axes" is hit by its plot box. A UIAxes passes the cast but fails the
    // name test, and so goes by its OuterPosition like the other kinds.
    if (const auto* cartesian = dynamic_cast<const Axes*>(&axes); cartesian && axes.typeName == "Axes") {
        const std::int32_t* r = cartesian->plotBoxRect;
        return {double(r[0]), double(r[1]), double(r[2]), double(r[3])};
    }
    const std::vector<double> p = convertPosition(axes.getDoubleVectorProperty("OuterPosition"),
                                                  {double(axes.viewportWidth), double(axes.viewportHeight)},
                                                  axes.getStringProperty("Units"), "pixels");
    // An empty rectangle is a miss for every point, because hits() compares strictly and no x lies
    // both above and below 0.
    if (p.size() != 4) return {0, 0, 0, 0};
    return {p[0], p[1], p[2], p[3]};
}

// Takes a point with y down from the top of the drawing and flips the rectangle to match. The
// border itself does not count: {80, 60, 400, 300} in a viewport 600 high is hit for x from 81 to
// 479 and y from 241 to 539.
bool hits(const Axis& axes, const QPoint& p) {
    const auto [x, y, w, h] = hitRect(axes);
    const double H = axes.viewportHeight;
    return x < p.x() && p.x() < x + w && H - y - h < p.y() && p.y() < H - y;
}

// "x", "y" or "z" when the press lies near that ruler, else "all".
std::string pickPanAxis(const Axes& axes, const QPoint& p) {
    // The first ruler near the press wins, so x goes before y, and y before z, where two of them
    // meet at a corner. A ruler without exactly two end points on screen is passed over.
    for (const char* name : {"x", "y", "z"}) {
        const std::vector<Point3> ends = axes.axisScreenSegment(name);
        if (ends.size() != 2) continue;
        if (gesture::nearRuler(p.x(), p.y(), ends[0].x, ends[0].y, ends[1].x, ends[1].y)) return name;
    }
    return "all";
}

// The callback entry of a figure property.
constexpr int keyPressEntry = 3, keyReleaseEntry = 4, windowKeyPressEntry = 10, windowKeyReleaseEntry = 11,
              wheelEntry = 12;

// Stores the event data in the figure's callback entry; false when the entry carries none.
bool writeEventData(Figure& figure, int entry, const EventFields& fields) {
    // The caller holds graphicsMutex, as the entry is read and replaced here. An index past the
    // stored callbacks reports false instead of reaching outside the vector.
    if (static_cast<std::size_t>(entry) >= figure.callbacks.size()) return false;
    // A null result means there was nothing to fill in. The entry then stays as it was, and the
    // caller uses the false to hold back the signal.
    value_ptr with = withEventFields(figure.callbacks[static_cast<std::size_t>(entry)], fields);
    if (!with) return false;
    figure.callbacks[static_cast<std::size_t>(entry)] = std::move(with);
    return true;
}

// The order of the names is fixed by the tests and not by the order in which the keys went down:
// Ctrl then Shift still gives "shift", "control". Without modifiers the list is empty.
std::vector<std::string> modifierNames(Qt::KeyboardModifiers modifiers) {
    std::vector<std::string> names;
    if (modifiers & Qt::ShiftModifier) names.emplace_back("shift");
    if (modifiers & Qt::ControlModifier) names.emplace_back("control");
    if (modifiers & Qt::AltModifier) names.emplace_back("alt");
    if (modifiers & Qt::MetaModifier) names.emplace_back("meta");
    return names;
}

// One row of the tool strip. A mode above 0 is the value selectTool() stores in toolMode_ for the
// mouse handlers; 0 marks a button that acts at once and is wired by its name.
struct ToolButtonSpec {
    const char* name;
    const char* tip;
    bool checkable;
    int mode;
};

}  // namespace

void CanvasWindow::buildToolStrip() {
    toolStrip_ = new QWidget(this);
    toolStrip_->setObjectName("glToolWidget");
    toolStrip_->setFixedHeight(toolStripFixedHeight);
    auto* layout = new QHBoxLayout(toolStrip_);
    layout->setContentsMargins(12, 1, 12, 1);
    // The modes must agree with the switches in the mouse handlers: 1 rotates, 2 pans, 3 zooms in
    // and 4 zooms out. QT_TR_NOOP only marks the text for translation; the lookup happens in tr()
    // below.
    const ToolButtonSpec specs[] = {
        {"glExport", QT_TR_NOOP("导出"), false, 0},         {"glGrid", QT_TR_NOOP("网格"), false, 0},
        {"glAmplify", QT_TR_NOOP("放大"), true, 3},         {"glEduce", QT_TR_NOOP("缩小"), true, 4},
        {"glTranslation", QT_TR_NOOP("平移"), true, 2},     {"glRevolve", QT_TR_NOOP("旋转"), true, 1},
        {"glRestore", QT_TR_NOOP("还原视图"), false, 0},    {"glCopy", QT_TR_NOOP("复制图窗"), false, 0},
    };
    for (const ToolButtonSpec& spec : specs) {
        auto* button = new QPushButton(toolStrip_);
        button->setObjectName(spec.name);
        button->setToolTip(tr(spec.tip));
        // A button that took the focus would silence the key callbacks, since keyEventCallbacks()
        // needs the canvas itself to have it.
        button->setFocusPolicy(Qt::NoFocus);
        button->setCheckable(spec.checkable);
        // Auto-exclusive buttons under one parent form a group, so checking one tool unchecks the
        // one before. The action buttons stay out of the group.
        button->setAutoExclusive(spec.checkable);
        layout->addWidget(button);
        // As a std::string the name is compared by its text; comparing the const char* values
        // would compare addresses.
        const std::string name = spec.name;
        if (spec.mode > 0) {
            // Copied into a local so that the lambda keeps its own value after the specs array has
            // gone out of scope.
            const int mode = spec.mode;
            connect(button, &QPushButton::clicked, this, [this, mode, button] { selectTool(mode, button); });
        } else if (name == "glExport") {
            connect(button, &QPushButton::clicked, this, [this] { exportImage(); });
        } else if (name == "glGrid") {
            connect(button, &QPushButton::clicked, this, &CanvasWindow::toggleGrid);
        } else if (name == "glRestore") {
            connect(button, &QPushButton::clicked, this, &CanvasWindow::restoreView);
        } else {
            // Each name not matched above lands here, so a new action button needs a branch of its
            // own or it will copy the figure.
            connect(button, &QPushButton::clicked, this, &CanvasWindow::copyFigure);
        }
    }
    layout->addStretch();
    QFile sheet(":/zvx_glgraph_tool/gl_tool_widget.qss");
    // If the style sheet cannot be opened the strip keeps its default look and still works.
    if (sheet.open(QIODevice::ReadOnly)) toolStrip_->setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

// Clicking the active tool again switches it off. From mode 0, a click on pan gives 2, a second
// click gives 0 again, and a click on zoom in while panning gives 3, with the group unchecking the
// pan button.
void CanvasWindow::selectTool(int mode, QPushButton* button) {
    if (toolMode_ == mode) {
        toolMode_ = 0;
        // An exclusive button cannot be unchecked by itself.
        button->setAutoExclusive(false);
        button->setChecked(false);
        // Back in the group, or the button would stay checked beside the next tool chosen.
        button->setAutoExclusive(true);
        return;
    }
    toolMode_ = mode;
    button->setChecked(true);
}

void CanvasWindow::toggleGrid() {
    {
        // The lock covers the reading and the writing of the grid properties together, so no other
        // holder of it can change them in between. The repaint is asked for after it is released.
        std::lock_guard lock(graphicsMutex);
        HandleRegistry& registry = HandleRegistry::instance();
        Figure* figure = registry.findFigure(figureHandle_);
        GraphicsBase* axes = figure ? registry.find(figure->currentAxes()) : nullptr;
        if (!axes) return;
        std::vector<std::string> names = {"XGrid", "YGrid", "ZGrid", "XMinorGrid", "YMinorGrid", "ZMinorGrid"};
        if (axes->typeName == "PolarAxes") names = {"RGrid", "ThetaGrid"};
        if (axes->typeName == "HeatmapChart") names = {"GridVisible"};
        // One grid line that is on is enough to turn the whole set off. With XGrid on and YGrid
        // off, the first click clears both and the second switches both on.
        bool anyOn = false;
        for (const std::string& n : names) anyOn = anyOn || (axes->hasProperty(n) && axes->getStringProperty(n) == "on");
        const std::string next = anyOn ? "off" : "on";
        for (const std::string& n : names) {
            // Minor grids come on only for a ruler with a log scale: the first letter of
            // "XMinorGrid" leads to "XScale". Turning off skips this test, so minor lines are
            // cleared on linear rulers as well.
            if (n.find("MinorGrid") != std::string::npos && next == "on" &&
                !equalsIgnoringCase(axes->getStringProperty(std::string(1, n[0]) + "Scale"), "log"))
                continue;
            // Caught for each name separately, so that one refused property does not stop the rest
            // from being set.
            try {
                axes->setProperty(n, textValue(next));
            } catch (const std::exception&) {
                // A name this kind does not have.
            }
        }
    }
    update();
}

void CanvasWindow::restoreView() {
    {
        std::lock_guard lock(graphicsMutex);
        Axes* axes = currentCartesian(figureHandle_);
        // Without cartesian current axes there is no view to restore, and no repaint is requested.
        if (!axes) return;
        axes->restoreHomeView();
    }
    update();
}

void CanvasWindow::copyFigure() {
    const QImage image = captureCanvas();
    // A failed capture leaves the clipboard's earlier content in place.
    if (!image.isNull()) QApplication::clipboard()->setImage(image);
}

// Works in two locked steps with the signals between them: first whether the figure exists, then
// which axes was hit. The callbacks are emitted with the lock released, so the figure may have
// changed or gone by the second step and is looked up again.
void CanvasWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint p = rounded(event->position());
    bool haveFigure = false;
    {
        std::lock_guard lock(graphicsMutex);
        haveFigure = HandleRegistry::instance().findFigure(figureHandle_) != nullptr;
    }
    if (!haveFigure) {
        QOpenGLWidget::mousePressEvent(event);
        return;
    }
    if (kind_ == 1) {
        QWidget* under = childAt(p);
        // No child under the point means the press fell on the canvas itself, which then takes the
        // focus that the key callbacks rely on.
        if (!under) setFocus(Qt::MouseFocusReason);
        // Presses on the title bar or on something inside it belong to the window frame and raise
        // neither callback.
        if (under != titleBar_ && !(under && titleBar_->isAncestorOf(under))) {
            emit windowButtonDownFcnSignal();
            if (hasFocus()) emit buttonDownFcnSignal();
        }
        buttonPressed_ = true;
    }
    bool repaint = false;
    // Mouse points count from the top of the widget and the axes from the top of the drawing area.
    // With drawingTop() at 40, a press at (100, 150) becomes (100, 110).
    const QPoint q = p - QPoint(0, drawingTop());
    {
        std::lock_guard lock(graphicsMutex);
        HandleRegistry& registry = HandleRegistry::instance();
        Figure* figure = registry.findFigure(figureHandle_);
        // A copy of the child list, empty when the figure is gone. The loop then does not run, and
        // its use of figure needs no further null test.
        const std::vector<std::int32_t> kids = figure ? figure->children : std::vector<std::int32_t>{};
        bool currentSet = false;
        // Walks from the last child to the first, so where two axes overlap the later one is tried
        // first.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            auto* axis = dynamic_cast<Axis*>(registry.find(*it));
            if (!axis || axis->className != "Axis" || !hits(*axis, q)) continue;
            // The first axes hit becomes the current one whatever its kind. The search then goes
            // on past a kind that is not cartesian, looking for one that can take the tool.
            if (!currentSet) {
                figure->setCurrentAxes(*it);
                currentSet = true;
            }
            if (!isCartesian(axis)) continue;
            auto* axes = static_cast<Axes*>(axis);
            dragging_ = true;
            // The anchor stays at the press for the zoom box, while lastPoint_ follows the mouse.
            lastPoint_ = anchorPoint_ = q;
            axes->clearHomeViewPending();
            switch (toolMode_) {
                case 1: axes->resetCameraModes(); break;
                // Chosen once per press, so a pan that starts on the x ruler stays on x even when
                // the mouse wanders off it.
                case 2: panAxis_ = pickPanAxis(*axes, q); break;
                case 4:
                    // Zooming out acts at the press. Zooming in waits for the release, because
                    // only then is it known whether a box was drawn.
                    axes->zoomAt(q.x(), q.y(), 0.5);
                    repaint = true;
                    break;
                case 0: axes->commitOnPress(); break;
                default: break;
            }
            // One axes takes the press: an axes under an inset is left alone.
            break;
        }
    }
    if (repaint) update();
    QOpenGLWidget::mousePressEvent(event);
}

void CanvasWindow::mouseMoveEvent(QMouseEvent* event) {
    bool haveFigure = false;
    {
        std::lock_guard lock(graphicsMutex);
        haveFigure = HandleRegistry::instance().findFigure(figureHandle_) != nullptr;
    }
    if (!haveFigure) {
        if (dragging_ && toolMode_ != 0) return;
        QOpenGLWidget::mouseMoveEvent(event);
        return;
    }
    if (kind_ == 1) emit windowButtonMotionFcnSignal();
    if (dragging_ && toolMode_ != 0) {
        const QPoint c = rounded(event->position()) - QPoint(0, drawingTop());
        bool moved = false;
        {
            std::lock_guard lock(graphicsMutex);
            if (Axes* axes = currentCartesian(figureHandle_)) {
                moved = true;
                switch (toolMode_) {
                    // Each move passes just the step since the last one, so lastPoint_ has to
                    // advance here or earlier steps would be applied again.
                    case 1: axes->rotateDrag(lastPoint_.x(), lastPoint_.y(), c.x(), c.y()); lastPoint_ = c; break;
                    case 2: axes->panDrag(panAxis_, lastPoint_.x(), lastPoint_.y(), c.x(), c.y()); lastPoint_ = c; break;
                    case 3: {
                        const std::vector<double> view = axes->getDoubleVectorProperty("View");
                        // The band is turned on only in a flat view and stays on until the
                        // release, which hands the flag to zoomBoxCorners().
                        if (view.size() >= 2 && gesture::isFlatView(view[0], view[1])) rubberBand_ = true;
                        const auto [left, top, right, bottom] = plotBoxWindowRect(*axes);
                        // Keeps the moving corner inside the plot box: with edges at 80 and 480, a
                        // mouse at x = 520 is stored as 480.
                        lastPoint_ = QPoint(std::clamp(c.x(), left, right), std::clamp(c.y(), top, bottom));
                        break;
                    }
                    default: lastPoint_ = c; break;
                }
            }
        }
        if (moved) update();
    }
    QOpenGLWidget::mouseMoveEvent(event);
}

void CanvasWindow::mouseReleaseEvent(QMouseEvent* event) {
    bool haveFigure = false;
    {
        std::lock_guard lock(graphicsMutex);
        haveFigure = HandleRegistry::instance().findFigure(figureHandle_) != nullptr;
    }
    if (!haveFigure) {
        QOpenGLWidget::mouseReleaseEvent(event);
        return;
    }
    if (dragging_) {
        // Cleared before the tool work, so the drag is over even on the early return below.
        dragging_ = false;
        if (toolMode_ != 0) {
            bool cartesian = false;
            {
                std::lock_guard lock(graphicsMutex);
                Axes* axes = currentCartesian(figureHandle_);
                cartesian = axes != nullptr;
                if (axes && toolMode_ == 3) {
                    const auto [left, top, right, bottom] = plotBoxWindowRect(*axes);
                    // A result without a box counts as a plain click and zooms in by 2 around the
                    // press point, not around the point of release.
                    const auto box = gesture::zoomBoxCorners(anchorPoint_.x(), anchorPoint_.y(), lastPoint_.x(),
                                                             lastPoint_.y(), {double(left), double(top), double(right), double(bottom)},
                                                             rubberBand_);
                    if (box)
                        axes->zoomToRect((*box)[0], (*box)[1], (*box)[2], (*box)[3]);
                    else
                        axes->zoomAt(anchorPoint_.x(), anchorPoint_.y(), 2.0);
                }
            }
            if (!cartesian) return;
            rubberBand_ = false;
            if (toolMode_ == 3) update();
        }
    }
    if (buttonPressed_) {
        // Only a press in a window with kind_ 1 sets this flag.
        buttonPressed_ = false;
        if (kind_ == 1) {
            if (rect().contains(rounded(event->position())))
                emit windowButtonUpFcnSignal();
            else
                emit windowButtonMotionFcnSignal();
        }
    } else {
        emit windowButtonUpFcnSignal();
    }
    QOpenGLWidget::mouseReleaseEvent(event);
}

void CanvasWindow::wheelEvent(QWheelEvent* event) {
    // A common wheel notch reports 120. The integer division below gives 2 for 240 and 0 for a
    // fine step of 60, while the zoom uses the undivided delta.
    const int delta = event->angleDelta().y();
    bool haveFigure = false, wheelSignal = false, repaint = false;
    {
        std::lock_guard lock(graphicsMutex);
        Figure* figure = HandleRegistry::instance().findFigure(figureHandle_);
        haveFigure = figure != nullptr;
        if (figure && kind_ == 1)
            wheelSignal = writeEventData(*figure, wheelEntry,
                                         {{"VerticalScrollCount", std::make_shared<const za_obj>(double(delta / 120))},
                                          {"VerticalScrollAmount", std::make_shared<const za_obj>(3.0)}});
        if (Axes* axes = figure ? currentCartesian(figureHandle_) : nullptr) {
            const double H = axes->viewportHeight;
            const std::vector<double> p = convertPosition(axes->getDoubleVectorProperty("Position"),
                                                          {double(axes->viewportWidth), H},
                                                          axes->getStringProperty("Units"), "pixels");
            const QPointF at = event->position() - QPointF(0, drawingTop());
            if (p.size() == 4) {
                const int left = static_cast<int>(p[0]);
                const int top = static_cast<int>(H - p[1] - p[3]);
                // The QRect built from two corners includes both, hence the -1. A pixel Position
                // of [50 60 400 300] in a viewport 600 high gives x from 50 to 449 and y from 240
                // to 539.
                const QRect box(QPoint(left, top), QPoint(left + static_cast<int>(p[2]) - 1, top + static_cast<int>(p[3]) - 1));
                if (box.contains(rounded(at))) {
                    // The factor grows with the wheel step: 120 gives 1.12 and -120 gives 0.88.
                    axes->zoomAt(at.x(), at.y(), 1 + delta / 1000.0);
                    repaint = true;
                }
            }
        }
    }
    if (!haveFigure) {
        QOpenGLWidget::wheelEvent(event);
        return;
    }
    // Must stay outside the locked block: the slot for this entry runs inside the emit and takes
    // graphicsMutex itself.
    if (wheelSignal) emit windowScrollWheelFcnSignal();
    if (repaint) update();
    QOpenGLWidget::wheelEvent(event);
}

void CanvasWindow::keyEventCallbacks(QKeyEvent* event, bool press) {
    const std::string character = event->text().toStdString();
    // The portable key name in lower case, for example "a" or "return"; it does not depend on the
    // language of the interface.
    const std::string key = QKeySequence(event->key()).toString(QKeySequence::PortableText).toLower().toStdString();
    const value_ptr modifier = textCellRow(modifierNames(event->modifiers()));
    // Fixes the order of the two callbacks: on a press the window's entry goes before the
    // figure's, on a release the figure's goes first.
    const int first = press ? windowKeyPressEntry : keyReleaseEntry;
    const int second = press ? keyPressEntry : windowKeyReleaseEntry;
    bool emitFirst = false, emitSecond = false;
    {
        std::lock_guard lock(graphicsMutex);
        Figure* figure = HandleRegistry::instance().findFigure(figureHandle_);
        if (!figure) return;
        // Updated on every press, ahead of the tests below, so the property follows the keyboard
        // even when no key callback is set.
        if (press && figure->hasProperty("CurrentCharacter"))
            figure->setProperty("CurrentCharacter", std::make_shared<const za_obj>(character));
        // The stored callback entries: set ones are invocation cells of three or more elements.
        const auto isSet = [figure](int entry) {
            const value_ptr& v = figure->callbacks[static_cast<std::size_t>(entry)];
            return v && v->type() == ZA_CELL && v->has_payload() && v->payload<cell_array>().size() >= 3;
        };
        const bool wanted = isSet(first) || isSet(second);
        // One set entry is enough to go on; writeEventData() then decides for each entry whether
        // its signal is sent.
        if (!wanted || !hasFocus()) return;
        const EventFields fields = {{"Character", std::make_shared<const za_obj>(character)},
                                    {"Key", std::make_shared<const za_obj>(key)},
                                    {"Modifier", modifier}};
        emitFirst = writeEventData(*figure, first, fields);
        emitSecond = writeEventData(*figure, second, fields);
    }
    // The slots copy the callback with this event's data before the next event can overwrite it.
    const auto signalOf = [](int entry) {
        // Entry 11 is served by the default branch, so a new key entry needs its own case.
        switch (entry) {
            case keyPressEntry: return &CanvasWindow::keyPressFcnSignal;
            case keyReleaseEntry: return &CanvasWindow::keyReleaseFcnSignal;
            case windowKeyPressEntry: return &CanvasWindow::windowKeyPressFcnSignal;
            default: return &CanvasWindow::windowKeyReleaseFcnSignal;
        }
    };
    if (emitFirst) emit(this->*signalOf(first))();
    if (emitSecond) emit(this->*signalOf(second))();
}

void CanvasWindow::keyPressEvent(QKeyEvent* event) {
    // The callbacks go out before the base class handles the key. With another kind_ only the base
    // class sees it.
    if (kind_ == 1) keyEventCallbacks(event, true);
    QOpenGLWidget::keyPressEvent(event);
}

void CanvasWindow::keyReleaseEvent(QKeyEvent* event) {
    if (kind_ == 1) keyEventCallbacks(event, false);
    QOpenGLWidget::keyReleaseEvent(event);
}

}  // namespace zelv::graph

/*
 * Holds a figure's state: its handle, property values, callback cells, children, dialogs and
 * canvas size. Construction takes a free handle, registers the object and fills the defaults;
 * later changes enter through setProperty, which routes some names to the callback table, unit
 * conversion or the window besides the plain store. Geometry runs both ways: applyPosition records
 * a rectangle the window is to take, and onWindowGeometry writes the window's rectangle back into
 * the properties and lays the axes out again. Calls on the window are posted for the GUI thread
 * and not made directly. Size changes advance a scene revision, which sceneStampOf pairs with the
 * lock's epoch.
 */
#include "objects/figure.hpp"

#include "objects/axes.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "gui/screens.hpp"
#include "objects/callbacks.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/units.hpp"
#include "objects/value_text.hpp"
#include "properties/colors.hpp"
#include "queue/deferred.hpp"
#include "window/canvas_window.hpp"

namespace zelv::graph {

namespace {

// The index of an entry in the table below is also its index in callbacks and connected_, so the
// order is fixed: deleteFcnEntry is 2 and setCallbackProperty tests SizeChangedFcn as 6.
struct CallbackEntry {
    const char* property;
    const char* event;
};

// In entry order; the window's signals follow the same order (none for DeleteFcn).
constexpr CallbackEntry callbackEntries[Figure::callbackCount] = {
    {"ButtonDownFcn", "ButtonDown"},
    {"CreateFcn", ""},
    {"DeleteFcn", "ObjectBeingDestroyed"},
    {"KeyPressFcn", "KeyPress"},
    {"KeyReleaseFcn", "KeyRelease"},
    {"CloseRequestFcn", "Close"},
    {"SizeChangedFcn", "SizeChanged"},
    {"WindowButtonDownFcn", "WindowMousePress"},
    {"WindowButtonMotionFcn", "WindowMouseMotion"},
    {"WindowButtonUpFcn", "WindowMouseRelease"},
    {"WindowKeyPressFcn", "WindowKeyPress"},
    {"WindowKeyReleaseFcn", "WindowKeyRelease"},
    {"WindowScrollWheelFcn", "WindowScrollWheel"},
};

// The screen's width and height from the root's "ScreenSize"; zeros before the screens are read.
std::vector<double> screenReference(bool ui) {
    // Width and height are the third and fourth elements, so a shorter vector counts as not read
    // yet.
    const std::vector<double> size = HandleRegistry::instance().root(ui).getDoubleVectorProperty("ScreenSize");
    if (size.size() < 4) return {0, 0};
    return {size[2], size[3]};
}

// Codes as taken by applyWindowStyleState; -1 means that no action is posted, as for "docked". The
// match is case-sensitive.
int windowStyleAction(const std::string& style) {
    if (style == "normal") return 7;
    if (style == "modal") return 8;
    return -1;
}

// Same scheme as windowStyleAction: a state outside these four gives -1 and the window is left
// alone.
int windowStateAction(const std::string& state) {
    if (state == "normal") return 10;
    if (state == "minimized") return 11;
    if (state == "maximized") return 12;
    if (state == "fullscreen") return 13;
    return -1;
}

}  // namespace

// The single argument is the kind, not a number: Figure(1) makes an app figure, Figure(1, 0) a
// plain figure that asks for number 1.
Figure::Figure(int ui) { construct(-1, ui); }
Figure::Figure(int requestedNumber, int ui) { construct(requestedNumber, ui); }
Figure::~Figure() = default;

// App figures count down from -3 because -2 is the UI root and -1 is the "none" result, so -1 can
// never be mistaken for a handle that was found.
std::int32_t Figure::freeHandle(bool ui) {
    HandleRegistry& registry = HandleRegistry::instance();
    if (ui) {
        for (std::int32_t h = -3; h >= -1000; --h)
            if (!registry.contains(h)) return h;
    } else {
        for (std::int32_t h = 1; h <= 1000; ++h)
            if (!registry.contains(h)) return h;
    }
    return -1;
}

void Figure::construct(int requestedNumber, int ui) {
    className = role = "Figure";
    typeName = ui ? "UIFigure" : "Figure";
    uiSide = ui ? 1 : 0;
    parent = ui ? -2 : 0;
    colorOrder.assign(defaultColorOrder.begin(), defaultColorOrder.end());
    // Clip space is two units wide, so this is its share per pixel; setCanvasSize replaces it once
    // the real size is known.
    ndcScale[0] = 2.0 / 800;
    ndcScale[1] = 2.0 / 690;
    for (int k = 0; k < 3; ++k) ranges[k] = emptyRange();
    // Looked up before the registry is touched, so that the error below leaves no entry pointing
    // to an object whose construction failed.
    const std::int32_t free = freeHandle(ui != 0);
    if (free == -1) msg::arg_error("创建的 Figure 对象超出最大限制数目！");
    handle = free;
    initProperties(typeName);
    deleteChildren();
    callbacks.assign(callbackCount, nullptr);
    HandleRegistry& registry = HandleRegistry::instance();
    registry.insert(handle, this);
    initDefaults();
    if (!ui) {
        number = registry.assignFigureNumber(handle, requestedNumber);
        // The number member is set in either case; only the visible property depends on
        // NumberTitle. The base setter stores it without the side effects of Figure::setProperty.
        if (equalsIgnoringCase(getStringProperty("NumberTitle"), "on"))
            GraphicsBase::setProperty("Number", std::make_shared<const za_obj>(static_cast<double>(number)));
    }
    // Only a plain figure expects a first geometry report whose bars must be taken from
    // newWindowBars instead of barsHeight.
    geometryPending = false;
    firstGeometry = !ui;
    toolStripShown = !ui;
}

// The Alphamap is an even ramp of 64 values: k = 0 gives 0 and k = 63 gives exactly 1. The base
// setter is used, so the ramp is not passed on to child axes.
void Figure::initDefaults() {
    updateParentProperty();
    std::vector<double> alpha(64);
    for (int k = 0; k < 64; ++k) alpha[static_cast<std::size_t>(k)] = k / 63.0;
    GraphicsBase::setProperty("Alphamap", rowValue(alpha));
}

// Only remembers the grid. addChild copies it to each axes as it is added, so it must be set
// before the axes it is meant for; axes already in the figure keep their own cells.
void Figure::setGridLayout(int rows, int columns, const std::vector<int>& cells) {
    gridRows_ = rows;
    gridColumns_ = columns;
    gridCells_ = cells;
}

// Returns false for a null value or when the base class refuses the property; values that break a
// rule raise an error before they are stored. Branches that return early do their own store, and
// all others reach the common store further down, whose follow-up steps read the new value.
bool Figure::setProperty(const std::string& name, const value_ptr& value) {
    if (!value) return false;
    const auto text = textOf(*value);
    if (isUi()) {
        // Does not return here: after the entry is filled, the value is also stored as a property
        // below, which is where bindCallbacks finds it again.
        if (name.find("Fcn") != std::string::npos) setCallbackProperty(name, value, true);
        if (equalsIgnoringCase(name, "AutoResizeChildren") && text && equalsIgnoringCase(*text, "off") && window) {
            // No component kind exists yet whose rectangle would widen the content.
            const int w = static_cast<int>(margin), h = static_cast<int>(margin);
            // The lambda runs later on the GUI thread, so it holds plain copies and the window is
            // found by handle; a captured this could be gone by then.
            const std::int32_t self = handle;
            postWindowCall(self, [w, h](CanvasWindow& calls) { calls.setContentMinimumSize(w, h); });
        }
    } else if (name == "DockControls" && text && *text == "off" && getStringProperty("WindowStyle") == "docked") {
        msg::arg_error("WindowStyle 属性值为 'docked' ,不可将DockControls的值设置为 'off' 。");
    }
    if (equalsIgnoringCase(name, "Resize")) {
        if (!text) msg::arg_error("属性 Resize 的值只能是 'on' 或 'off'。");
        // Without a window the value is only stored.
        if (window) {
            const bool on = equalsIgnoringCase(*text, "on");
            postWindowCall(handle, [on](CanvasWindow& calls) { calls.setResizable(on); });
        }
        return GraphicsBase::setProperty(name, value);
    }
    if (equalsIgnoringCase(name, "ContextMenu")) {
        // The menu must already be registered and be a child of this very figure; both are checked
        // before the store, so a refused menu leaves the old one in place.
        const GraphicsBase* menu = HandleRegistry::instance().find(handleOfValue(*value));
        if (!menu || menu->typeName != "ContextMenu") msg::arg_error("指定的 ContextMenu 不存在。");
        if (menu->parent != handle) msg::arg_error("UIContextMenu 的父级图窗与此对象的父级图窗不相同。");
        return GraphicsBase::setProperty(name, value);
    }
    if (equalsIgnoringCase(name, "Units")) {
        if (!hasProperty(name)) return false;
        // The old unit has to be read, and the rectangles converted, before the new unit is stored
        // at the end; in the reverse order both names would be the same and the numbers would keep
        // their old scale.
        const std::string from = getStringProperty("Units");
        const std::string to = text ? *text : std::string();
        const std::vector<double> reference = screenReference(isUi());
        if (!isUi())
            GraphicsBase::setProperty("OuterPosition",
                                      rowValue(convertPosition(getDoubleVectorProperty("OuterPosition"), reference, from, to)));
        const value_ptr position = rowValue(convertPosition(getDoubleVectorProperty("Position"), reference, from, to));
        // The base setter is needed: the override would call applyPosition and make a mere change
        // of units look like a new rectangle for the window.
        GraphicsBase::setProperty("Position", position);
        GraphicsBase::setProperty("InnerPosition", position);
        return GraphicsBase::setProperty(name, value);
    }
    // Everything below is a consequence of a successful store.
    if (!GraphicsBase::setProperty(name, value)) return false;
    if (equalsIgnoringCase(name, "Colormap") || equalsIgnoringCase(name, "Alphamap")) {
        HandleRegistry& registry = HandleRegistry::instance();
        // The loop runs over a copy of the list, so a change of children during the calls cannot
        // invalidate it. Each axes gets its own copy of the value.
        for (std::int32_t h : std::vector<std::int32_t>(children))
            if (GraphicsBase* child = registry.find(h); child && child->className == "Axis")
                child->setProperty(name, std::make_shared<const za_obj>(*value));
        return true;
    }
    int action = -1;
    // Read back from the store rather than from the argument, so the action follows what the
    // property now holds.
    if (name == "WindowStyle") action = windowStyleAction(getStringProperty("WindowStyle"));
    if (name == "WindowState") action = windowStateAction(getStringProperty("WindowState"));
    if (action != -1 && window) postWindowAction(action);
    // Only a plain figure's OuterPosition counts the window's bars; Position, InnerPosition and an
    // app figure's OuterPosition are taken as the area without them.
    if (equalsIgnoringCase(name, "Position") || equalsIgnoringCase(name, "OuterPosition") ||
        equalsIgnoringCase(name, "InnerPosition"))
        applyPosition(numbersOf(*value), !isUi() && equalsIgnoringCase(name, "OuterPosition"));
    // A value that is not the text "on", in whatever case, hides the figure.
    if (equalsIgnoringCase(name, "Visible")) visible = text && equalsIgnoringCase(*text, "on");
    return true;
}

// With validate a malformed value raises an error; without it the same value is skipped silently,
// which lets bindCallbacks run over every stored property. Null and void values leave the entry as
// it was.
void Figure::setCallbackProperty(const std::string& name, const value_ptr& value, bool validate) {
    if (!value || value->type() == ZA_VOID) return;
    const auto text = textOf(*value);
    const bool closeRequest = equalsIgnoringCase(name, "CloseRequestFcn");
    if (validate) {
        // CloseRequestFcn is the one callback that may be text, and then only 'closereq'.
        if (closeRequest && text) {
            if (!equalsIgnoringCase(*text, "closereq"))
                msg::arg_error("属性 CloseRequestFcn 的 value 必须为第一个参数是函数句柄的 cell 类型数据或者 'closereq'。");
        } else if (!isCallbackCell(*value)) {
            msg::arg_error("属性 %s 的 value 必须为第一个参数是函数句柄的 cell 类型数据。", name.c_str());
        }
    }
    int entry = -1;
    for (int k = 0; k < callbackCount; ++k)
        if (equalsIgnoringCase(name, callbackEntries[k].property)) {
            entry = k;
            break;
        }
    // A name that contains "Fcn" but is not in the table has no entry to fill.
    if (entry < 0) return;
    // 'closereq' is read by the window's close handling itself.
    if (closeRequest && text) return;
    if (!isCallbackCell(*value)) return;
    makeEventData(callbacks[static_cast<std::size_t>(entry)], *value, *this, callbackEntries[entry].event);
    // The bit makes sure a signal is connected once, however often its callback is replaced; a
    // second connection would queue the callback twice per event. DeleteFcn has no signal and is
    // started by runDeleteCallback.
    if (window && entry != deleteFcnEntry && !connected_[static_cast<std::size_t>(entry)]) {
        connected_[static_cast<std::size_t>(entry)] = true;
        connectCallbackSignal(entry);
    }
    // Entry 6 is SizeChangedFcn. The cell has been stored by now; the user is only warned.
    if (entry == 6 && equalsIgnoringCase(getStringProperty("AutoResizeChildren"), "on"))
        write_to_cout_flush(msg::tr("警告: 当 'AutoResizeChildren' 设置为 'on' 时，'SizeChangedFcn' 回调将不会执行。 \n"));
}

// Callbacks set before the window existed could not be connected then. Storing them again once
// there is a window makes up for that, and the connected_ bits make a repeated call harmless.
void Figure::bindCallbacks() {
    if (!window) return;
    const std::vector<PropertyMap::Entry> entries = properties.entries();
    for (const auto& e : entries)
        if (e.name.find("Fcn") != std::string::npos) setCallbackProperty(e.name, e.value, false);
}

// An axes receives the grid and the canvas size before it joins the children, and becomes the
// current axes. One still being made is not laid out here; its viewport size is already set.
void Figure::addChild(std::int32_t child) {
    GraphicsBase* object = HandleRegistry::instance().find(child);
    if (auto* axes = dynamic_cast<Axis*>(object); axes && axes->className == "Axis") {
        axes->gridRow = gridRows_;
        axes->gridColumn = gridColumns_;
        axes->gridSpan = gridCells_;
        axes->setViewportSize(canvasWidth, drawingHeight());
        if (!axes->beingMade) axes->relayout();
    }
    GraphicsBase::addChild(child);
    if (object && object->className == "Axis") {
        ++axesCount_;
        currentAxes_ = child;
    }
    if (object) {
        object->ndcScale[0] = ndcScale[0];
        object->ndcScale[1] = ndcScale[1];
    }
}

// The base call comes first: the child is still registered at this point, so resetCurrentAxes
// would choose it again if it were still in the list.
void Figure::removeChild(std::int32_t child) {
    GraphicsBase::removeChild(child);
    if (child == currentAxes_) resetCurrentAxes();
}

// The most recently added axes left takes over: with axes 3 and 5 remaining, 5 becomes current.
// When none is left, the grid goes back to a single cell.
void Figure::resetCurrentAxes() {
    HandleRegistry& registry = HandleRegistry::instance();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (const GraphicsBase* c = registry.find(*it); c && c->className == "Axis") {
            currentAxes_ = *it;
            return;
        }
    currentAxes_ = -1;
    gridRows_ = gridColumns_ = 1;
    gridCells_.clear();
    axesCount_ = 0;
    currentChild = -1;
}

// The figure owns its children and dialogs and destroys them here, each one's own children first.
// No delete callback runs; callers that want them use runDeleteCallback or clear.
void Figure::deleteChildren() {
    HandleRegistry& registry = HandleRegistry::instance();
    // The handle leaves the registry before the object is destroyed, so a lookup during the
    // destructor cannot return it. A null object is fine and just clears the stale handle.
    const auto drop = [&registry](std::int32_t h, GraphicsBase* object) {
        registry.insert(h, nullptr);
        registry.erase(h);
        delete object;
    };
    // A copy, because removeChild changes the list during the loop.
    for (std::int32_t h : std::vector<std::int32_t>(children)) {
        GraphicsBase* child = registry.find(h);
        if (!child) {
            drop(h, nullptr);
            continue;
        }
        removeChild(h);
        child->deleteChildren();
        drop(h, child);
    }
    // Dialogs are kept apart from the children, so removeChild does not apply and the list is
    // emptied in one go afterwards.
    for (std::int32_t h : std::vector<std::int32_t>(dialogs)) {
        GraphicsBase* dialog = registry.find(h);
        if (dialog) dialog->deleteChildren();
        drop(h, dialog);
    }
    dialogs.clear();
}

void Figure::runDeleteCallback() {
    // Also for a figure that never had a window: its DeleteFcn is the user's, not the window's.
    if (deleteHookDone) return;
    // Set before anything is queued, so that a nested or repeated call returns at once.
    deleteHookDone = true;
    const value_ptr& own = callbacks[deleteFcnEntry];
    // The figure's own callback takes precedence: when it holds a cell, the children and dialogs
    // are not asked here.
    if (own && own->type() == ZA_CELL) {
        deleteCallbackQueued = true;
        eval_call_back(*this, deleteFcnEntry, true);
        return;
    }
    HandleRegistry& registry = HandleRegistry::instance();
    for (std::int32_t h : std::vector<std::int32_t>(children)) {
        GraphicsBase* child = registry.find(h);
        if (!child) continue;
        child->runOwnDeleteCallback = false;
        child->runDeleteCallback();
        // The first child that queues a callback ends the search among the children; the dialogs
        // below are all asked.
        if (child->deleteCallbackQueued) {
            deleteCallbackQueued = true;
            break;
        }
    }
    for (std::int32_t h : std::vector<std::int32_t>(dialogs))
        if (GraphicsBase* dialog = registry.find(h)) {
            dialog->runDeleteCallback();
            deleteCallbackQueued = deleteCallbackQueued || dialog->deleteCallbackQueued;
        }
    if (deleteCallbackQueued) eval_call_back(*this, deleteFcnEntry, true);
}

// Unlike deleteChildren, this runs each object's delete callback before deleting it. Any scope but
// "all" leaves the figure's properties alone.
void Figure::clear(const std::string& scope) {
    HandleRegistry& registry = HandleRegistry::instance();
    // Cleared first, so that a removeChild during the loop finds no match and does not pick a new
    // current axes that is about to go as well.
    currentAxes_ = -1;
    const auto clearOne = [&registry](std::int32_t h) {
        if (GraphicsBase* object = registry.find(h)) {
            object->runDeleteCallback();
            delete_object_call_back(h);
        } else {
            // A handle without an object has nothing to call back; only its registry entry is
            // dropped.
            registry.insert(h, nullptr);
            registry.erase(h);
        }
    };
    for (std::int32_t h : std::vector<std::int32_t>(children)) clearOne(h);
    for (std::int32_t h : std::vector<std::int32_t>(dialogs)) clearOne(h);
    dialogs.clear();
    clearChildren();
    if (scope == "all") {
        // The schema values come first because initDefaults writes the parent and the Alphamap on
        // top of them.
        initProperties(typeName);
        initDefaults();
        // The number stays the figure's: the window title and the figure builtins name it by it.
        if (!isUi() && equalsIgnoringCase(getStringProperty("NumberTitle"), "on"))
            GraphicsBase::setProperty("Number", std::make_shared<const za_obj>(static_cast<double>(number)));
    }
    // A single cell again, so the next axes added fills the whole drawing area.
    gridRows_ = gridColumns_ = 1;
    gridCells_.clear();
}

// Other values, such as "add", keep what the figure holds.
void Figure::applyFigureNextPlot() {
    const std::string next = getStringProperty("NextPlot");
    if (equalsIgnoringCase(next, "replacechildren"))
        clear("children");
    else if (equalsIgnoringCase(next, "replace"))
        clear("all");
}

// Puts the figure back to its starting size and properties and destroys its children without
// running their delete callbacks, in contrast to clear.
void Figure::reset() {
    gridRows_ = gridColumns_ = 1;
    gridCells_.clear();
    currentChild = -1;
    canvasWidth = 800;
    canvasHeight = 706;
    axesCount_ = 0;
    for (int k = 0; k < 3; ++k) ranges[k] = emptyRange();
    initProperties(typeName);
    deleteChildren();
    callbacks.resize(callbackCount);
}

// The rectangles are [x, y, width, height] in the same unit. Equality allows one machine epsilon
// per element, and a rectangle with fewer than four elements that is not equal counts as apart.
int Figure::comparePosition(const GraphicsBase& object, const std::vector<double>& rect, const std::string& name) {
    if (rect.empty()) return 2;
    const std::vector<double> own = object.getDoubleVectorProperty(name);
    if (own.size() == rect.size()) {
        bool equal = true;
        for (std::size_t k = 0; k < rect.size(); ++k)
            equal = equal && std::abs(own[k] - rect[k]) <= std::numeric_limits<double>::epsilon();
        if (equal) return 2;
    }
    if (own.size() < 4 || rect.size() < 4) return 0;
    const double x = own[0], y = own[1], w = own[2], h = own[3];
    const double x2 = rect[0], y2 = rect[1], w2 = rect[2], h2 = rect[3];
    // The bounds are inclusive, so touching counts: [0 0 100 100] and [100 0 50 50] give 1, while
    // a second x of 101 gives 0.
    return x2 <= x + w && y2 <= y + h && x <= x2 + w2 && y <= y2 + h2 ? 1 : 0;
}

// Expects the rectangle in the figure's current Units and turns it into whole pixels, cutting off
// fractions. Anything but four elements is ignored.
void Figure::applyPosition(const std::vector<double>& rect, bool outer) {
    if (rect.size() != 4) return;
    const std::vector<double> pixels = convertPosition(rect, screenReference(isUi()), getStringProperty("Units"), "pixels");
    const int x = static_cast<int>(pixels[0]), y = static_cast<int>(pixels[1]);
    const int w = static_cast<int>(pixels[2]);
    int h = static_cast<int>(pixels[3]);
    // Before its window exists, the bars that window will have, so that its report of them
    // gives back this rectangle. Without a GUI no window comes.
    if (!outer) h += window ? barsHeight : !isUi() && guiApplicationRunning() ? newWindowBars() : 32;
    // The height now includes the bars: a Position height of 420 on a plain figure awaiting its
    // window, tool strip shown, becomes 490, and the first report takes the 70 off again.
    canvasWidth = w;
    canvasHeight = h;
    windowRect = {x, y, w, h};
    // Until the window has taken windowRect, this flag keeps onWindowGeometry from overwriting
    // Position with the older rectangle.
    geometryPending = true;
}

// Takes the outer rectangle, bars included. A mere move does not advance the scene revision, since
// the picture depends on the size alone.
void Figure::onWindowGeometry(const std::vector<double>& rect) {
    if (rect.size() != 4) return;
    if (static_cast<int>(rect[2]) != canvasWidth || static_cast<int>(rect[3]) != canvasHeight) markSceneChanged(*this);
    canvasWidth = static_cast<int>(rect[2]);
    canvasHeight = static_cast<int>(rect[3]);
    if (!window) return;
    const std::vector<double> reference = screenReference(isUi());
    const std::string units = getStringProperty("Units");
    // Stored through the base setter; the override would treat the window's own report as a new
    // request and send it back to the window.
    GraphicsBase::setProperty("OuterPosition", rowValue(convertPosition(rect, reference, "pixels", units)));
    int bars = barsHeight;
    // On the first report barsHeight may not have been filled yet, so the bars a new window has
    // are used once.
    if (firstGeometry) {
        firstGeometry = false;
        bars = newWindowBars();
    }
    // A rectangle set on the figure that the window has not taken yet is newer than the one the
    // window reports.
    if (geometryPending) {
        relayoutAxes();
        return;
    }
    // The bars sit at the top and y counts from the bottom, so only the height shrinks: [100 100
    // 560 490] with 70 of bars gives [100 100 560 420].
    const std::vector<double> inner = {rect[0], rect[1], rect[2], std::max(0.0, rect[3] - bars)};
    const value_ptr position = rowValue(convertPosition(inner, reference, "pixels", units));
    GraphicsBase::setProperty("Position", position);
    GraphicsBase::setProperty("InnerPosition", position);
    relayoutAxes();
}

// At least 1, which keeps divisions by this height valid. With the default canvas of 706, a plain
// figure awaiting its window with the tool strip shown gets 636; without a GUI it gets the full
// 706.
int Figure::drawingHeight() const {
    // Before the window has reported its bars, those it will have, so that a layout made before
    // the window comes is the one it draws. Without a GUI, figures get no window.
    if (window) return std::max(1, canvasHeight - barsHeight - toolbarAreaHeight);
    const int bars = !isUi() && guiApplicationRunning() ? newWindowBars() : 0;
    return std::max(1, canvasHeight - bars);
}

int Figure::newWindowBars() const {
    return toolStripShown ? firstWindowBars : firstWindowBars - CanvasWindow::toolStripFixedHeight;
}

// A zero size is ignored, as the scales below divide by it. The axes are laid out again even when
// the size is unchanged.
void Figure::setCanvasSize(int width, int height) {
    if (width == 0 || height == 0) return;
    if (width != canvasWidth || height != canvasHeight) markSceneChanged(*this);
    canvasWidth = width;
    canvasHeight = height;
    ndcScale[0] = 2.0 / width;
    ndcScale[1] = 2.0 / height;
    relayoutAxes();
}

// Climbs the parent chain to the enclosing figure and advances its revision; an object outside any
// figure changes nothing. The figure is fetched again from the registry because the chain is
// walked through const pointers.
void markSceneChanged(const GraphicsBase& object) {
    HandleRegistry& registry = HandleRegistry::instance();
    const GraphicsBase* o = &object;
    // Bounded: a parent chain never runs deeper than a few containers.
    for (int depth = 0; o && depth < 64; ++depth) {
        if (o->className == "Figure") {
            if (Figure* figure = registry.findFigure(o->handle)) ++figure->sceneRevision;
            return;
        }
        o = registry.find(o->parent);
    }
}

SceneStamp sceneStampOf(const Figure& figure) { return {figure.sceneRevision, graphicsMutex.epoch()}; }

}  // namespace zelv::graph

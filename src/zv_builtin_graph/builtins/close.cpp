// close, and the removal of every figure when the desktop shuts down.
#include <algorithm>
#include <cmath>
#include <complex>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QThread>
#include <QWidget>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/graph_builtins.hpp"
#include "builtins/object_deletion.hpp"
#include "gui/gui_tasks.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/value_text.hpp"
#include "plotting/handle_args.hpp"
#include "queue/deferred.hpp"

namespace zelv::graph {

namespace {

// Because this never returns, callers can use a pointer right after checking it, with no else
// branch.
[[noreturn]] void invalidFigure() { msg::arg_error("图窗句柄无效。"); }

// This is a substring test, so every type name that contains "Figure" counts as a figure.
bool isFigureType(const GraphicsBase& object) { return object.typeName.find("Figure") != std::string::npos; }

// Collects what all arguments of one close call ask for before anything is closed, so an argument
// that throws leaves every window open. Names are turned into objects only after the last argument
// has been parsed.
struct CloseArguments {
    std::vector<GraphicsBase*> objects;
    std::vector<std::string> names;
    bool all = false;

    // Figures may only follow figures, a progress dialog only its own type.
    bool fits(const GraphicsBase& object) const {
        // Comparing with the last object is enough: each entry was checked when it was added, so
        // the list holds either only figures or only one other type. A progress dialog after a
        // figure is refused, and so is the reverse.
        if (objects.empty()) return true;
        const GraphicsBase& last = *objects.back();
        return (isFigureType(last) && isFigureType(object)) || last.typeName == object.typeName;
    }
};

// The test relies on the order of the type codes: whatever lies between these two constants counts
// as numeric, so a new code placed in that range would be accepted too.
bool isNumeric(int t) { return t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE; }

// The elements as doubles; a complex element counts by its real part.
std::vector<double> numericElements(const za_obj& value) {
    std::vector<double> out;
    // A complex value without a payload skips both complex branches and goes to numbersOf, since
    // there is no matrix to read.
    if (value.type() == ZA_COMPLEX_DOUBLE && value.has_payload()) {
        const auto& m = value.payload<matrix<std::complex<double>>>();
        for (long k = 0; k < m.size(); ++k) out.push_back(m(k).real());
    } else if (value.type() == ZA_COMPLEX_SINGLE && value.has_payload()) {
        const auto& m = value.payload<matrix<std::complex<float>>>();
        for (long k = 0; k < m.size(); ++k) out.push_back(m(k).real());
    } else {
        out = numbersOf(value);
    }
    return out;
}

void parseHandleValue(const value_ptr& value, CloseArguments& args) {
    std::vector<value_ptr> structs;
    // A struct stands for one handle; any other handle value is unpacked into its elements.
    if (value->type() == ZA_STRUCT)
        structs.push_back(value);
    else
        structs = cellElements(value);
    HandleRegistry& registry = HandleRegistry::instance();
    for (const value_ptr& s : structs) {
        GraphicsBase* object = registry.find(handleOfValue(*s));
        // One unusable handle rejects the whole call, whereas parseNumbers skips bad entries as
        // long as one is good.
        if (!object) invalidFigure();
        if (!isFigureType(*object) && object->typeName != "ProgressDialog") invalidFigure();
        if (!args.fits(*object)) invalidFigure();
        args.objects.push_back(object);
    }
}

void parseNumbers(const za_obj& value, CloseArguments& args) {
    HandleRegistry& registry = HandleRegistry::instance();
    bool appended = false, rejected = false;
    for (double x : numericElements(value)) {
        const double r = std::round(x);
        GraphicsBase* object = nullptr;
        // Only whole numbers are looked up: 3 finds handle 3, while 2.5 rounds to 3, differs by
        // 0.5 and finds nothing. The range test must come before the cast, because converting a
        // double that does not fit into 32 bits is undefined.
        if (std::isfinite(x) && std::fabs(x - r) <= 2.220446049250313e-16 && std::fabs(r) <= 2147483647.0)
            object = registry.find(static_cast<std::int32_t>(r));
        // Handles 0 and -2 are refused even when the registry has an object for them.
        const bool accepted = object && object->handle != 0 && object->handle != -2 &&
                              (isFigureType(*object) || object->typeName == "ProgressDialog") && args.fits(*object);
        if (!accepted) {
            rejected = true;
            continue;
        }
        args.objects.push_back(object);
        appended = true;
    }
    // It is an error only when every number failed. If figure 1 exists and 99 does not, [1 99]
    // closes figure 1 quietly and [99] throws. An empty array sets neither flag and adds nothing.
    if (!appended && rejected) invalidFigure();
}

void parseArgument(const value_ptr& value, CloseArguments& args, bool insideCell) {
    // Handles are tested first because they can arrive as structs or cells, and a cell of handles
    // must not reach the general cell branch below.
    if (isHandleValue(value)) {
        parseHandleValue(value, args);
        return;
    }
    const int t = value->type();
    if (isNumeric(t)) {
        parseNumbers(*value, args);
        return;
    }
    if (t == ZA_CELL && !insideCell) {
        const std::vector<value_ptr> elements = cellElements(value);
        // All elements are checked before the first is parsed. Only handles and numbers may stand
        // in a cell, which rules out text and nested cells.
        for (const value_ptr& e : elements)
            if (!isHandleValue(e) && !isNumeric(e->type())) invalidFigure();
        for (const value_ptr& e : elements) parseArgument(e, args, true);
        return;
    }
    const auto text = t == ZA_CHAR || t == ZA_STRING ? textOf(*value) : std::nullopt;
    if (!text || insideCell) invalidFigure();
    // The word all sets a flag, hidden and force are accepted without being taken for names, and
    // any other text is kept as a figure name.
    if (equalsIgnoringCase(*text, "all"))
        args.all = true;
    else if (!equalsIgnoringCase(*text, "hidden") && !equalsIgnoringCase(*text, "force"))
        args.names.push_back(*text);
}

// The figures among the root's children whose Name is one of the names, exactly; each once.
void addNamedFigures(CloseArguments& args) {
    HandleRegistry& registry = HandleRegistry::instance();
    for (std::int32_t h : registry.root(false).children) {
        GraphicsBase* child = registry.find(h);
        if (!child || child->beingDeleted || !isFigureType(*child)) continue;
        const std::string name = child->getStringProperty("Name");
        bool named = false;
        for (const std::string& n : args.names) named = named || n == name;
        if (!named) continue;
        // This is stricter than fits: a named figure must have exactly the type name of the last
        // object, not just be some kind of figure.
        if (!args.objects.empty() && args.objects.back()->typeName != child->typeName) invalidFigure();
        args.objects.push_back(child);
    }
    // Names that match nothing are an error only when no handle or number supplied an object
    // either.
    if (args.objects.empty()) invalidFigure();
}

}  // namespace

void close(inputs_t& in, outputs_t& out) {
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (in.empty()) {
        closeCurrentFigure();
        return;
    }
    CloseArguments args;
    for (const value_ptr& v : in) parseArgument(v, args, false);
    if (!args.names.empty()) addNamedFigures(args);
    HandleRegistry& registry = HandleRegistry::instance();
    // Objects take precedence over the word all: close(fig,'all') closes just that figure. With
    // neither objects nor all, the call acts like close without arguments.
    if (args.objects.empty()) {
        if (!args.all) {
            closeCurrentFigure();
            return;
        }
        // The loop runs over a copy because closing a figure can change the root's list of
        // children. Children that are not figures, or are already being deleted, are skipped.
        for (std::int32_t h : std::vector<std::int32_t>(registry.root(false).children))
            if (Figure* figure = registry.findFigure(h); figure && !figure->beingDeleted) requestFigureClose(*figure);
        return;
    }
    // The same object named twice is closed once.
    std::vector<std::int32_t> handles;
    // Handles are kept instead of pointers, in order of first mention: closing one object may
    // remove a later one, and the lookup in the next loop then finds null instead of touching
    // freed memory.
    for (const GraphicsBase* o : args.objects)
        if (std::find(handles.begin(), handles.end(), o->handle) == handles.end()) handles.push_back(o->handle);
    for (std::int32_t h : handles) {
        GraphicsBase* object = registry.find(h);
        if (!object) continue;
        if (auto* figure = dynamic_cast<Figure*>(object); figure && isFigureType(*object)) {
            requestFigureClose(*figure);
        } else {
            // An object that is not a figure has no close request to go through, so its children
            // are deleted first and then the object itself.
            object->deleteChildren();
            deleteObject(h);
        }
    }
}

void closeAllGraphWindows(inputs_t&, outputs_t&) {
    std::vector<QWidget*> windows;
    {
        // No builtin touches the tree meanwhile; the update queue is not waited for.
        std::lock_guard lock(graphicsMutex);
        HandleRegistry& registry = HandleRegistry::instance();
        // Both roots are emptied, each through a copy of its child list, and handle -1 is left
        // out. The widgets are only collected here; they are taken down after the lock is
        // released.
        for (bool ui : {false, true})
            for (std::int32_t h : std::vector<std::int32_t>(registry.root(ui).children))
                if (h != -1) destroyWindowTree(h, windows);
    }
    // The windows' handlers take the lock and find no figure any more.
    const auto takeDown = [windows] {
        for (QWidget* w : windows) {
            if (w->isVisible()) w->hide();
            // Deletion is left to the event loop, so a widget is not destroyed while one of its
            // own events is still being handled.
            w->deleteLater();
        }
    };
    // Widgets may only be touched on the GUI thread. A call already on that thread acts at once;
    // any other call posts the work, and only if there are windows.
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        takeDown();
    else if (!windows.empty())
        postToGuiThread(takeDown);
}

}  // namespace zelv::graph

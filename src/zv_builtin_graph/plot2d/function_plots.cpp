// The evaluation of a plot object's function through the interpreter, and the sampling of the
// function lines that fplot makes.
#include "plot2d/function_plots.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "builtins/entry_frame.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/function_surface_object.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_lock.hpp"
#include "objects/handle_registry.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/handle_args.hpp"

namespace zelv::graph {

namespace {

// Evaluates the user's function for a plot object and turns it into the stored points of function
// lines. sampleFunctionLines picks a sampler per object. The sampler builds a row of parameter
// values, has evaluatePlotFunction compute the coordinates, may thin a straight result, and hands
// the rows to storeLine. Handles go through callPlotFunction, which makes the object's axes
// current and raises the shared graphicsCallDepth around the interpreter call. User code can
// delete graphics objects while it runs, so a pointer held across such a call is paired with its
// handle and serial and checked with alive before it is used again.
bool isNumber(const value_ptr& v) { return v && v->type() >= ZA_INT8 && v->type() <= ZA_COMPLEX_SINGLE; }
bool isHandle(const value_ptr& v) { return v && v->type() == ZA_FUNCTION_HANDLE; }

// Raised for as long as user code of a function plot runs, lowered on every way out.
class CallDepthScope {
public:
    CallDepthScope() { ++graphicsCallDepth; }
    ~CallDepthScope() { --graphicsCallDepth; }
    // Copying is barred because a second destructor would lower the shared counter twice for one
    // raise.
    CallDepthScope(const CallDepthScope&) = delete;
    CallDepthScope& operator=(const CallDepthScope&) = delete;
};

// Gives a new double array of the same dimensions as shape with v in each element; a shape without
// dimensions becomes 0-by-0.
value_ptr filledLike(const za_obj& shape, double v) {
    std::vector<long> dims = valueDims(shape);
    if (dims.empty()) dims = {0, 0};
    auto* m = new matrix<double>(dims);
    for (long k = 0, n = m->size(); k < n; ++k) m->data()[k] = v;
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

// A value that is already double is returned as the same shared object, so nothing is copied;
// other types are converted element by element into the same dimensions. v must not be null.
value_ptr asDouble(const value_ptr& v) {
    if (v->type() == ZA_DOUBLE) return v;
    std::vector<long> dims = valueDims(*v);
    if (dims.empty()) dims = {0, 0};
    const std::vector<double> numbers = realElements(*v);
    auto* m = new matrix<double>(dims);
    for (long k = 0, n = m->size(); k < n && k < static_cast<long>(numbers.size()); ++k) m->data()[k] = numbers[k];
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

// An object with the handle and serial it had when it was taken, so that a deleted one is never
// read through its pointer.
struct Tracked {
    GraphicsBase* object = nullptr;
    std::int32_t handle = 0;
    std::uint64_t serial = 0;
};

// A null object gives an empty record, which alive reports as gone.
Tracked track(GraphicsBase* object) { return object ? Tracked{object, object->handle, object->serial} : Tracked{}; }

// Whether the object is still the one registered under its handle.
bool alive(const Tracked& t) {
    const GraphicsBase* now = HandleRegistry::instance().find(t.handle);
    // The pointer comparison comes before any read through now: once it matches a non-null
    // t.object, now is known to be valid. The serial then tells apart a newer object that happens
    // to have the same address and handle.
    return t.object && now == t.object && now->serial == t.serial && !now->beingDeleted;
}

}  // namespace

value_ptr makeRowValue(const std::vector<double>& numbers) { return rowValue(numbers); }

namespace {

// What it takes to put a function plot object back after the user's function replaced the
// contents of its axes.
struct ObjectCopy {
    // Everything is held by value, since the object it describes may no longer exist when rebuild
    // reads it.
    std::int32_t parent = -1;
    std::string objectType, plotType;
    std::vector<PropertyMap::Entry> entries;
    std::vector<SurfaceContourLine> contours;
};

// Creates a new object of the recorded class under the recorded parent, then replays the saved
// properties through its setter. A type name outside the four function plot classes ends in the
// error.
void rebuild(const ObjectCopy& copy, Axis& axes) {
    // Beside what the user's function drew, not replacing it.
    NextPlotScope scope(axes);
    // Has to be cleared before the constructor runs, so that the new object is added to the axes
    // with no replacement pending.
    axes.nextPlotPending = false;
    GraphicsBase* object = nullptr;
    if (copy.objectType == "FunctionLine")
        object = new FunctionLineObject(copy.parent, copy.objectType, copy.plotType);
    else if (copy.objectType == "ParameterizedFunctionLine")
        object = new ParameterizedFunctionLineObject(copy.parent, copy.objectType, copy.plotType);
    else if (copy.objectType == "FunctionSurface")
        object = new FunctionSurfaceObject(copy.parent, copy.objectType, copy.plotType);
    else if (copy.objectType == "ParameterizedFunctionSurface")
        object = new ParameterizedFunctionSurfaceObject(copy.parent, copy.objectType, copy.plotType);
    else
        msg::arg_error("函数句柄错误。");
    // Contour lines are a plain member and not part of the property entries, so the loop below
    // would not bring them back.
    if (auto* surface = dynamic_cast<FunctionSurfaceBase*>(object)) surface->contourLines = copy.contours;
    for (const PropertyMap::Entry& e : copy.entries) {
        // The parent was already given to the constructor, and the type follows from the class
        // chosen above.
        if (!e.value || e.name == "Parent" || e.name == "Children" || e.name == "Type") continue;
        try {
            object->setProperty(e.name, e.value);
        } catch (const std::exception&) {
            // A value the new object refuses (read-only state) keeps its default.
        }
    }
}

}  // namespace

// Works in three stages: remember the current figure, the current axes and the object's contents;
// run the function; then judge the first output. Everything needed afterwards is read before the
// call, because object may be dangling once feval returns.
void callPlotFunction(std::vector<value_ptr>& inputs, std::vector<std::shared_ptr<za_obj>>& outputs,
                      GraphicsBase* object) {
    HandleRegistry& registry = HandleRegistry::instance();
    const std::int32_t axesHandle = object ? object->parent : -1;
    auto* axes = dynamic_cast<Axis*>(registry.find(axesHandle));
    Figure* figure = axes ? registry.findFigure(axes->parent) : nullptr;
    const bool uiSide = object && object->uiSide != 0;
    const std::int32_t figureHandle = figure ? figure->handle : -1;
    // Both are read before the block below overwrites them; the rebuild branch puts them back.
    const std::int32_t previousFigure = registry.root(uiSide).currentChild;
    const std::int32_t previousAxes = figure ? figure->currentAxes() : -1;
    if (axes && figure) {
        // Plotting commands inside the user's function reach this axes.
        registry.root(uiSide).currentChild = figure->handle;
        figure->setCurrentAxes(axes->handle);
    }
    ObjectCopy copy;
    if (object) {
        copy.parent = object->parent;
        copy.objectType = object->typeName;
        copy.plotType = object->role;
        copy.entries = object->properties.entries();
        if (const auto* surface = dynamic_cast<const FunctionSurfaceBase*>(object)) copy.contours = surface->contourLines;
    }
    const Tracked tracked = track(object);
    {
        // The inner block ends the scope right after feval, so the errors thrown and the rebuild
        // done below already run at the former depth.
        CallDepthScope depth;
        feval(inputs, outputs);
    }
    const std::shared_ptr<za_obj>& r = outputs.empty() ? nullptr : outputs[0];
    // A missing result gets type -1, which matches none of the tests below and so reaches the
    // final error.
    const int t = r ? r->type() : -1;
    // An error value from the interpreter is tested first and travels on inside the exception, so
    // the user's own message is not replaced by a general one.
    if (t == ZA_ERROR) throw UserFunctionFailure{r};
    const bool complex = t == ZA_COMPLEX_DOUBLE || t == ZA_COMPLEX_SINGLE;
    // The numeric type range ends with the complex types, so they have to be excluded separately.
    if (r && ((t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE) || t == ZA_LOGICAL) && !complex) return;
    // The user's function drew into the axes and so replaced their children, this object among
    // them: it is put back, unless the axes or their figure are gone as well.
    auto* axesNow = dynamic_cast<Axis*>(registry.find(axesHandle));
    // With no object there is nothing to restore, so null does not count as gone.
    const bool objectGone = object && !alive(tracked);
    // Rebuilding needs a graphics handle as the result, a surviving axes and figure, and a lost
    // object. With NextPlot "add" it is skipped. The call still ends in an error afterwards, since
    // a handle is no plottable value.
    if (r && isHandleValue(r) && axesNow && objectGone && registry.findFigure(figureHandle) &&
        !equalsIgnoringCase(axesNow->getStringProperty("NextPlot"), "add")) {
        rebuild(copy, *axesNow);
        // The earlier figure and axes are looked up again by handle, because the user's function
        // may have closed them.
        if (registry.findFigure(previousFigure)) registry.root(uiSide).currentChild = previousFigure;
        if (Figure* f = registry.findFigure(figureHandle); f && registry.find(previousAxes)) f->setCurrentAxes(previousAxes);
    }
    if (complex) msg::arg_error("暂不支持复数数据绘制！");
    msg::arg_error("函数句柄错误。");
}

value_ptr evaluatePlotFunction(value_ptr& result, const value_ptr& function, const value_ptr& x, const value_ptr& extra,
                               GraphicsBase* object) {
    if (isHandle(function)) {
        const int n = functionHandleArgumentCount(*function);
        std::vector<value_ptr> inputs{function, x};
        // A handle reporting -1 or 1 arguments gets x alone. Any other count gets a second input,
        // which is x again when no extra was given.
        if (n != -1 && n != 1) inputs.push_back(extra ? extra : x);
        std::vector<std::shared_ptr<za_obj>> outputs{za_obj::make_void(0)};
        callPlotFunction(inputs, outputs, object);
        const value_ptr y = asDouble(outputs[0]);
        const long count = numelOf(*y), samples = numelOf(*x);
        // For 300 samples, 300 results are taken as they are, a single 5 is spread to 300 fives,
        // and 2 results are refused. The equal-count test comes first, so one result for one
        // sample keeps its own shape.
        if (count == samples)
            result = y;
        else if (count == 1)
            result = filledLike(*x, realElements(*y)[0]);
        else
            msg::arg_error("函数句柄计算结果数据与输入数据维度不一致，暂不支持绘制！");
        return result;
    }
    if (isNumber(function)) {
        const std::vector<double> v = realElements(*function);
        // Only the first element of a numeric constant counts; an empty one plots as zero.
        result = filledLike(*x, v.empty() ? 0.0 : v[0]);
        return result;
    }
    result = x;
    return result;
}

// Compares each step with the first one and replaces both rows only if all of them match, by equal
// step sizes or by equal slope. The function is only tested for null.
void thinStraightLine(std::vector<value_ptr>& data, const value_ptr& function) {
    if (data.size() != 2 || !function || !data[0] || !data[1]) return;
    const std::vector<double> x = realElements(*data[0]), y = realElements(*data[1]);
    const std::size_t n = x.size();
    // The sampler gives at least 20 points; fewer, or unequal lengths, stay as they are.
    if (n < 20 || y.size() != n) return;
    const double dx0 = std::abs(x[1] - x[0]), dy0 = std::abs(y[1] - y[0]);
    const double tolerance = 1e-10;
    for (std::size_t i = 1; i < n; ++i) {
        const double dx = std::abs(x[i - 1] - x[i]), dy = std::abs(y[i - 1] - y[i]);
        // Written so that a comparison with NaN counts as alike.
        const bool sameSteps = !(std::abs(dx - dx0) > tolerance) && !(std::abs(dy - dy0) > tolerance);
        // Slopes cover samples that are unevenly spaced along the same line. On a vertical line
        // both slopes are infinite, their difference is NaN, and the step still counts as alike.
        const bool sameSlope = !(std::abs(dy / dx - dy0 / dx0) > tolerance);
        if (!sameSteps && !sameSlope) return;
    }
    std::vector<double> keptX, keptY;
    for (const std::size_t i : straightLineSamples(n, 20)) {
        keptX.push_back(x[i]);
        keptY.push_back(y[i]);
    }
    data[0] = makeRowValue(keptX);
    data[1] = makeRowValue(keptY);
}

namespace {

// Needs n of at least 2, as the step divides by n - 1. Each value is computed from its index, so
// rounding does not add up along the row: from -5 to 5 with 300 samples the step is 10/299.
value_ptr sampleRow(double a, double b, long n) {
    std::vector<double> t(static_cast<std::size_t>(n));
    const double step = (b - a) / static_cast<double>(n - 1);
    for (long i = 0; i < n; ++i) t[static_cast<std::size_t>(i)] = static_cast<double>(i) * step + a;
    return makeRowValue(t);
}

std::vector<double> rangeOf(const GraphicsBase& object, const char* name) {
    std::vector<double> r = object.getDoubleVectorProperty(name);
    // A missing or incomplete range falls back to -5 to 5, so callers can read two elements
    // unchecked.
    if (r.size() < 2) r = {-5, 5};
    return r;
}

// Stores the data, unless the user's function deleted the object meanwhile.
void storeLine(const Tracked& tracked, const std::vector<value_ptr>& data) {
    if (!alive(tracked)) return;
    GraphicsBase* object = tracked.object;
    object->setProperty("XData", data[0]);
    object->setProperty("YData", data[1]);
    // As long as XData, so that a thinned line keeps one z per point.
    object->setProperty("ZData", makeRowValue(std::vector<double>(static_cast<std::size_t>(numelOf(*data[0])), 0.0)));
}

void sampleFunctionLine(GraphicsBase* object) {
    const Tracked tracked = track(object);
    auto* axes = dynamic_cast<Axis*>(HandleRegistry::instance().find(object->parent));
    std::vector<double> range = rangeOf(*object, "XRange");
    // An automatic range follows the axes only while their limits are set by hand; otherwise the
    // line keeps its own XRange.
    if (axes && object->getStringProperty("XRangeMode") == "auto" &&
        equalsIgnoringCase(axes->getStringProperty("XLimMode"), "manual")) {
        const std::vector<double> lim = axes->getDoubleVectorProperty("XLim");
        if (lim.size() >= 2 && std::isfinite(lim[0]) && std::isfinite(lim[1]) && lim[0] <= lim[1]) {
            range = {lim[0], lim[1]};
            // Stored past the object's setter, so that the mode stays "auto" and later limits
            // are followed too.
            object->GraphicsBase::setProperty("XRange", makeRowValue(range));
        }
    }
    const value_ptr f = object->getPropertyValue("Function");
    if (!f || f->type() == ZA_VOID) return;
    const bool handle = isHandle(f);
    // A constant needs few points. It also skips thinning, which would keep all 20 of them anyway.
    const long n = handle ? 300 : 20;
    const value_ptr x = sampleRow(range[0], range[1], n);
    value_ptr y;
    evaluatePlotFunction(y, f, x, nullptr, object);
    std::vector<value_ptr> data{x, y};
    if (handle) thinStraightLine(data, f);
    storeLine(tracked, data);
}

void sampleParameterizedLine(GraphicsBase* object) {
    const Tracked tracked = track(object);
    const value_ptr fx = object->getPropertyValue("XFunction"), fy = object->getPropertyValue("YFunction");
    if (!fx || !fy || fx->type() == ZA_VOID || fy->type() == ZA_VOID) return;
    // One constant coordinate keeps the curve on a horizontal or vertical line, so 20 samples are
    // used for both functions and thinning is skipped.
    const bool constant = isNumber(fx) || isNumber(fy);
    const long n = constant ? 20 : 300;
    const std::vector<double> range = rangeOf(*object, "TRange");
    const value_ptr t = sampleRow(range[0], range[1], n);
    value_ptr x, y;
    evaluatePlotFunction(x, fx, t, nullptr, object);
    // The first function may have deleted the object, and the second evaluation would read its
    // parent through the pointer.
    if (!alive(tracked)) return;
    evaluatePlotFunction(y, fy, t, nullptr, object);
    std::vector<value_ptr> data{x, y};
    if (!constant) thinStraightLine(data, fx);
    storeLine(tracked, data);
}

}  // namespace

void sampleFunctionLines(const std::vector<GraphicsBase*>& objects, const std::unordered_map<std::string, value_ptr>&) {
    // Copied: the user's functions may change the axes' children and so the caller's list.
    const std::vector<GraphicsBase*> list(objects);
    std::vector<Tracked> entries;
    for (GraphicsBase* o : list)
        if (o) entries.push_back(track(o));
    for (const Tracked& entry : entries) {
        // Liveness is tested before the role, which is read through the pointer. A function run
        // for an earlier entry may have deleted this one.
        if (!alive(entry) || entry.object->role != "Fplot") continue;
        GraphicsBase* object = entry.object;
        if (object->typeName == "FunctionLine")
            sampleFunctionLine(object);
        else
            sampleParameterizedLine(object);
    }
}

std::vector<std::size_t> functionLineMarkerIndices(std::size_t points, long meshDensity, std::size_t allUpTo) {
    std::vector<std::size_t> out;
    if (points == 0) return out;
    // A density below 2 would make the divisor m - 1 zero or negative, so all points are marked
    // instead.
    if (points <= allUpTo || meshDensity < 2) {
        for (std::size_t i = 0; i < points; ++i) out.push_back(i);
        return out;
    }
    const std::size_t m = static_cast<std::size_t>(meshDensity);
    // For 300 points and a density of 23 the stride is 300 / 22 = 13: the loop gives 0, 13, up to
    // 273, and the last point 299 makes 23.
    const std::size_t s = points / (m - 1);
    for (std::size_t k = 0; k + 1 < m; ++k) out.push_back(std::min(k * s, points - 1));
    out.push_back(points - 1);
    return out;
}

std::vector<std::size_t> straightLineSamples(std::size_t n, std::size_t divisor) {
    std::vector<std::size_t> kept;
    if (n == 0) return kept;
    // The stride is at least 1, or the loop would not advance. With n = 300 and divisor 20 it is
    // 15, giving 0, 15, up to 285, and then 299: 21 indices. The loop stops short of n - 1, so the
    // last index is not entered twice.
    const std::size_t k = std::max<std::size_t>(1, n / divisor);
    for (std::size_t i = 0; i + 1 < n; i += k) kept.push_back(i);
    kept.push_back(n - 1);
    return kept;
}

void warnMeshDensityOnce(GraphicsBase* line) {
    // Points at the flag of whichever class the object belongs to; for other classes it stays null
    // and nothing is printed.
    bool* armed = nullptr;
    if (auto* f = dynamic_cast<FunctionLineObject*>(line)) armed = &f->warnMeshDensity;
    if (auto* p = dynamic_cast<ParameterizedFunctionLineObject*>(line)) armed = &p->warnMeshDensity;
    if (auto* s = dynamic_cast<FunctionSurfaceBase*>(line)) armed = &s->warnMeshDensity;
    if (!armed || !*armed) return;
    *armed = false;
    write_to_cout_flush(msg::text(
        "警告：更新 %s 时出错。索引超过数组元素的数量，可通过增大 'MeshDensity' 的值解决该问题。\n", line->typeName.c_str()));
}

}  // namespace zelv::graph

// subplot: the axes of one cell (or block of cells) of an m-by-n grid of a figure, reused, replaced
// or moved there, with the axes it covers deleted; an axes at a normalized rectangle; or an
// existing axes made current.
#include <algorithm>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/axes_builtins.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/value_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

const char* const tooFew = "参数过少，至少包含 m, n, p。";
const char* const staleChild = "您操作的图窗或坐标区已不存在。";

// Cell numbers are 1-based, and parseSubplotGrid leaves them sorted with duplicates kept, so two
// grids can be matched by comparing the vectors directly.
struct Grid {
    int rows = 0, columns = 0;
    std::vector<int> cells;
};

// Only std::invalid_argument from the conversion is turned into the given message; other
// exceptions pass through. Zero and negative numbers are refused with the same message.
int positiveInteger(const value_ptr& v, const char* error) {
    long x = 0;
    try {
        x = v->as_int();
    } catch (const std::invalid_argument&) {
        msg::arg_error(error);
    }
    // The upper bound is the largest 32-bit int, so the cast below cannot change the value.
    if (x <= 0 || x > 0x7fffffff) msg::arg_error(error);
    return static_cast<int>(x);
}

// Reads m, n and p from the first three inputs, so the caller must have made sure there are at
// least three. Each cell must lie in 1..m*n: for a 2-by-3 grid, 6 passes and 7 is refused.
Grid parseSubplotGrid(const inputs_t& in) {
    Grid g;
    g.rows = positiveInteger(in[0], "m 必须为正整数标量。");
    g.columns = positiveInteger(in[1], "n 必须为正整数标量。");
    za_obj cells;
    try {
        cells = in[2]->as_int_mat();
    } catch (const std::invalid_argument&) {
        msg::arg_error("p 必须为索引范围内的正数数值矩阵。");
    }
    if (cells.type() != ZA_INT32 || !cells.has_payload()) msg::arg_error("p 必须为索引范围内的正数数值矩阵。");
    const auto& m = cells.payload<matrix<int>>();
    if (m.size() == 0) msg::arg_error("p 不可为空。");
    // One factor is widened to long first, so the product is not formed in int, where large row
    // and column counts could overflow.
    const long count = static_cast<long>(g.rows) * g.columns;
    for (long k = 0; k < m.size(); ++k) {
        if (m(k) <= 0) msg::arg_error("索引值必须为大于 0 的正数。");
        if (m(k) > count) msg::arg_error("索引超出子图数目。");
        g.cells.push_back(m(k));
    }
    // Sorting makes the order of p irrelevant: [3 1] and [1 3] both become {1, 3} and match the
    // same axes. Duplicates stay, so [1 1] does not match [1].
    std::sort(g.cells.begin(), g.cells.end());
    return g;
}

bool sameGrid(const Axis& a, const Grid& g) { return a.gridRow == g.rows && a.gridColumn == g.columns && a.gridSpan == g.cells; }

// The grid fields and autoLayout are stored before layoutPositions is called, because that call
// gets only the figure and the axes and no grid of its own.
void place(Axis& axes, const Grid& g, Figure* figure) {
    axes.gridRow = g.rows;
    axes.gridColumn = g.columns;
    axes.gridSpan = g.cells;
    axes.autoLayout = true;
    layoutPositions(figure, &axes);
}

// Null and an axes already being deleted are ignored, so a repeated request does no harm. The
// handle is copied first because the object is gone after destroyObject; the owner drops the child
// before that and refreshes its children property after it. An axes whose parent no longer
// resolves is still destroyed.
void deleteAxes(Axis* axes) {
    if (!axes || axes->beingDeleted) return;
    const std::int32_t h = axes->handle;
    GraphicsBase* owner = HandleRegistry::instance().find(axes->parent);
    if (owner) owner->removeChild(h);
    destroyObject(h);
    if (owner) owner->updateChildrenProperty();
}

// The handles of the axis children of the figure, in order; a child that no longer resolves is
// refused.
std::vector<std::int32_t> axesChildren(const Figure& figure) {
    HandleRegistry& registry = HandleRegistry::instance();
    std::vector<std::int32_t> list;
    for (std::int32_t h : std::vector<std::int32_t>(figure.children)) {
        GraphicsBase* o = registry.find(h);
        if (!o) msg::arg_error(staleChild);
        if (o->className == "Axis" && dynamic_cast<Axis*>(o)) list.push_back(h);
    }
    return list;
}

// Null when the handle no longer resolves or is not an axes. The loops below walk a list of
// handles taken earlier and look each one up again, since a deletion may have removed an object in
// the meantime.
Axis* axesOf(std::int32_t h) { return dynamic_cast<Axis*>(HandleRegistry::instance().find(h)); }

// Picks the axes for the grid cells in three stages: look for one with exactly this grid, else
// take the given axes or create a new one, then delete the axes that get in its way. A given axes
// is moved, and it skips the last stage.
Axis* gridForm(const inputs_t& in, std::size_t leading, const NameValueMap& pairs, Axis* given) {
    const Grid g = parseSubplotGrid(in);
    for (const std::string& name : pairs.order)
        if (equalsIgnoringCase(name, "Position")) msg::arg_error("指定 m, n, p 时，请不要使用 'Position' 键值对。");
    bool replace = false;
    // The fourth argument is either the word 'replace' or an axes that the caller has already
    // resolved into `given`; everything else is refused here.
    if (leading == 4) {
        const auto text = textOf(*in[3]);
        if (text && equalsIgnoringCase(*text, "replace"))
            replace = true;
        else if (!given)
            msg::arg_error("第 4 个参数必须为坐标区图像句柄或字符串 'replace' 。");
    }
    HandleRegistry& registry = HandleRegistry::instance();
    bool created = false;
    // A given axes stays in the figure that holds it, which need not be the current one.
    Figure* figure = given ? registry.findFigure(given->parent) : &currentFigure(created, false);
    if (!figure) msg::arg_error(staleChild);
    figure->setGridLayout(g.rows, g.columns, g.cells);

    // Taken before a new axes is created, so the list holds only axes that were there beforehand,
    // `given` among them if it is a child of this figure.
    const std::vector<std::int32_t> others = axesChildren(*figure);
    Axis* chosen = nullptr;
    for (std::int32_t h : others) {
        Axis* a = axesOf(h);
        if (!a || a == given || a->gridSpan != g.cells || a->gridRow != g.rows) continue;
        // With 'replace' an exact match is passed over, so `chosen` stays null and a new axes is
        // made below; the old one is then left to the overlap test at the end.
        if (a->gridColumn != g.columns || replace) continue;
        // The axes already in these cells gives way to the given one; without a given axes it is
        // simply reused and made current.
        if (given) {
            deleteAxes(a);
            place(*given, g, figure);
            chosen = given;
        } else {
            chosen = a;
        }
        figure->setCurrentAxes(chosen->handle);
        break;
    }
    if (!chosen && given) chosen = given;
    if (!chosen) {
        chosen = new Axes(figure->handle, "Axes", true);
        place(*chosen, g, figure);
    } else if (!sameGrid(*chosen, g)) {
        place(*chosen, g, figure);
    }
    if (given) return chosen;
    // Read after placement, because the overlap test needs the final rectangle.
    const std::vector<double> mine = chosen->getDoubleVectorProperty("Position");
    for (std::int32_t h : others) {
        Axis* other = axesOf(h);
        if (!other || other == chosen) continue;
        const bool covered = Figure::comparePosition(*other, mine, "Position") != 0;
        // An axes with no grid span was not placed by a grid, so only the overlap test can remove
        // it.
        const bool otherGrid =
            !other->gridSpan.empty() && (other->gridRow != chosen->gridRow || other->gridColumn != chosen->gridColumn);
        if (covered || otherGrid) deleteAxes(other);
    }
    return chosen;
}

// Handles subplot('Position', pos, ...). In a figure that already existed, comparePosition decides
// for each axes: 2 makes that axes current and returns it, 1 deletes it, and another result leaves
// it alone. Without a reusable axes a new one is created at pos.
Axis* subplotAtPosition(const inputs_t& in) {
    const char* const usage = "当不指定 m n p 时，输入形式必须为 subplot('Position',pos,name,value)，其中 pos 必须为 size 为 4 ，"
                              "取值范围为 [0,1] 的数值矩阵。";
    const auto word = textOf(*in[0]);
    if (!word || !equalsIgnoringCase(*word, "position") || in.size() < 2) msg::arg_error(usage);
    const std::vector<double> pos = numbersOf(*in[1]);
    if (pos.size() != 4 || in[1]->type() == ZA_LOGICAL) msg::arg_error(usage);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    for (double x : pos)
        if (!(x >= 0 && x <= 1)) msg::arg_error(usage);
    HandleRegistry& registry = HandleRegistry::instance();
    // Looked up before currentFigure, which can create a figure; afterwards the two cases could
    // not be told apart this way.
    const bool existed = registry.findFigure(registry.root(false).currentChild) != nullptr;
    bool created = false;
    Figure& figure = currentFigure(created, false);
    if (existed && !created) {
        for (std::int32_t h : axesChildren(figure)) {
            Axis* a = axesOf(h);
            if (!a) continue;
            const int relation = Figure::comparePosition(*a, pos, "Position");
            if (relation == 2) {
                figure.setCurrentAxes(a->handle);
                return a;
            }
            if (relation == 1) deleteAxes(a);
        }
    }
    figure.setGridLayout(figure.gridRows(), figure.gridColumns(), {});
    auto* axes = new Axes(figure.handle, "Axes", true);
    axes->setProperty("Position", rowValue(pos));
    axes->autoLayout = false;
    const std::vector<double> inset = axes->normalizedInsets();
    const double l = inset[0], b = inset[1], r = inset[2], t = inset[3];
    // The outer rectangle is the position grown by the insets on each side. With pos [0.1 0.1 0.8
    // 0.8] and insets 0.05, 0.05, 0.02, 0.03 it is [0.05 0.05 0.87 0.88].
    axes->setProperty("OuterPosition", rowValue({pos[0] - l, pos[1] - b, pos[2] + l + r, pos[3] + b + t}));
    return axes;
}

}  // namespace

void subplot(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    HandleRegistry& registry = HandleRegistry::instance();
    std::string type = "Axes";
    Axis* given = nullptr;
    // The axes is resolved before the name-value pairs are read, because its type name is passed
    // to that step.
    if (in.size() >= 4 && isLiveAxesValue(in[3])) {
        given = dynamic_cast<Axis*>(registry.find(handleOfValue(*in[3])));
        if (given) type = given->typeName;
        if (given && given->uiSide) {
            const GraphicsBase* owner = registry.find(given->parent);
            if (owner && equalsIgnoringCase(owner->getStringProperty("AutoResizeChildren"), "on"))
                msg::arg_error("不支持将子图添加到 'AutoResizeChildren' 属性设置为 'on' 的容器。");
        }
    }
    NameValueMap pairs;
    std::size_t leading = in.size();
    const std::vector<value_ptr> args(in.begin(), in.end());
    // Sets `leading` to the number of arguments in front of the pairs, which selects the form: 0
    // is a position, 1 an axes to make current, 3 a grid, 4 a grid with 'replace' or an axes.
    applyNameValuePairs(args, type, leading, pairs);
    if (leading > 4) msg::arg_error("未知的命令选项。");
    if (leading == 2) msg::arg_error(tooFew);
    if (leading == 1) {
        if (!isLiveAxesValue(in[0])) msg::arg_error(tooFew);
        auto* axes = dynamic_cast<Axis*>(registry.find(handleOfValue(*in[0])));
        if (!axes) msg::arg_error("图形句柄不存在。");
        if (auto* figure = registry.findFigure(axes->parent)) figure->setCurrentAxes(axes->handle);
        if (!pairs.order.empty()) axes->applyProperties(pairs);
        CallBack::instance().post(axes->parent, -1, -1);
        return;
    }
    Axis* axes = leading == 0 ? subplotAtPosition(in) : gridForm(in, leading, pairs, leading == 4 ? given : nullptr);
    if (!pairs.order.empty()) axes->applyProperties(pairs);
    if (GraphicsBase* owner = registry.find(axes->parent)) owner->setProperty("NextPlot", textValue("add"));
    if (!noOutputWanted(out)) out[0] = handleValueOf(*axes);
    // Runs after the properties have been applied, so the layout works from their final values,
    // and the callback is posted last.
    axes->relayout();
    CallBack::instance().post(figureOf(axes->handle), -1, -1);
}

}  // namespace zelv::graph

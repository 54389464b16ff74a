// bar and barh: the argument grammar, the series of one call as one bar group, the group layout
// (positions, slots, stacking, ticks, colours, corners, end points, ranges) and the painting.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/bar_area_objects.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/bar_plots.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"
#include "queue/deferred.hpp"
#include "render/opengl_render.hpp"
#include "render/patches.hpp"

namespace zelv::graph {

namespace {

// A data or width argument as doubles in its 2-D shape.
struct BarData {
    // Elements are stored column by column, so row r of column c is v[r + c * rows]; numel()
    // counts v itself, not rows times cols.
    long rows = 0, cols = 0;
    std::vector<double> v;
    long numel() const { return static_cast<long>(v.size()); }
    // 1x1 counts as a vector, while 1x0 and 0x1 do not.
    bool isVector() const { return (rows == 1 && cols >= 1) || (cols == 1 && rows >= 1); }
};

bool isText(const value_ptr& v) { return v && isTextScalar(*v); }

// barBody uses this to tell a bar width from data; a null value or one without payload is simply
// not a scalar.
bool isArrayScalar(const value_ptr& v) {
    if (!v || !v->has_payload()) return false;
    const int t = v->type();
    return (is_dense(t) || t == ZA_STRING) && numelOf(*v) == 1;
}

// The value as real doubles; a complex value sets `complex`.
BarData toBarData(const value_ptr& v, bool& complex) {
    if (!v || !is_dense(v->type())) msg::arg_error("仅支持实数数值矩阵的输入。");
    // The flag is only ever raised here, never lowered, so the caller resets it for each list of
    // arguments and warns once per list.
    if (v->type() == ZA_COMPLEX_DOUBLE || v->type() == ZA_COMPLEX_SINGLE) complex = true;
    BarData d;
    d.rows = rowsOf(*v);
    d.cols = colsOf(*v);
    d.v = realElements(*v);
    return d;
}


// The p values of series i of a data entry: one element for all, a column or row for every
// series, or the series' column (P rows) or row (P columns) of a matrix.
std::vector<double> seriesValues(const BarData& d, long i, long p) {
    std::vector<double> out(static_cast<std::size_t>(p), std::numeric_limits<double>::quiet_NaN());
    // An index outside the data yields the first value already stored, which is NaN while j is 0.
    const auto at = [&](long k) { return k >= 0 && k < d.numel() ? d.v[static_cast<std::size_t>(k)] : out[0]; };
    for (long j = 0; j < p; ++j) {
        double& o = out[static_cast<std::size_t>(j)];
        // With P=3, point 2 of series 1 is element 2+1*3=5 of a 3x2 matrix and element 1+2*2=5 of
        // a 2x3 one. Rows are tested first, so a square matrix is read by columns.
        if (d.numel() == 1)
            o = d.v[0];
        else if (d.rows == p)
            o = at(d.cols == 1 ? j : j + i * d.rows);
        else if (d.cols == p)
            o = at(d.rows == 1 ? j : i + j * d.rows);
    }
    return out;
}

bool hasRepeats(const std::vector<double>& x) {
    std::unordered_set<double> seen;
    for (double d : x)
        if (!std::isnan(d) && !seen.insert(d + 0.0).second) return true;
    return false;
}

// Series count S and points P of the data; refuses sizes that do not match.
void formSeries(const std::vector<BarData>& data, long& s, long& p) {
    if (data.size() == 1) {
        const BarData& y = data[0];
        // A lone vector is one series in either orientation; a matrix gives one series per column,
        // and an empty 0x0 value gives S=0 and P=0.
        if (y.isVector()) {
            s = 1;
            p = y.numel();
        } else {
            s = y.cols;
            p = y.rows;
        }
        return;
    }
    const BarData &x = data[0], &y = data[1];
    // From here on the checks depend on which argument is smaller, not on which is X; with equal
    // counts Y takes the smaller role.
    const bool xSmaller = x.numel() < y.numel();
    const BarData &sm = xSmaller ? x : y, &lg = xSmaller ? y : x;
    const char* mismatch = "所有向量输入的长度必须与所有二维矩阵输入的行数或列数相匹配。";
    if (sm.numel() == 1) {
        if (!lg.isVector()) msg::arg_error(mismatch);
    } else if (sm.isVector()) {
        if (sm.numel() != lg.rows && sm.numel() != lg.cols) msg::arg_error(mismatch);
    } else if (sm.rows != lg.rows || sm.cols != lg.cols) {
        msg::arg_error(mismatch);
    }
    s = lg.cols;
    p = lg.rows;
    // A scalar paired with N values makes N series of one point each, not one series of N points.
    if (sm.numel() == 1) {
        s = lg.numel();
        p = 1;
    } else if (sm.isVector() && sm.numel() == lg.cols) {
        s = lg.rows;
        p = lg.cols;
    }
    // All series share these positions, so one check is enough.
    if (x.isVector() || x.numel() <= 1) {
        if (hasRepeats(x.v)) msg::arg_error("XData 值必须是唯一的。");
        return;
    }
    for (long i = 0; i < s; ++i) {
        std::vector<double> xs;
        for (long j = 0; j < p; ++j) {
            // With a matrix X each series is checked on its own, so the same position may occur in
            // different series. Columns are the series unless X is non-square and S equals its row
            // count.
            const long k = (x.rows == x.cols || s != x.rows) ? j + i * x.rows : i + j * x.rows;
            if (k < x.numel()) xs.push_back(x.v[static_cast<std::size_t>(k)]);
        }
        if (hasRepeats(xs)) msg::arg_error("XData 值必须是唯一的。");
    }
}

// The colour of the call's line specifications; refuses markers and drawn line styles.
value_ptr optionColour(const std::vector<std::string>& options, NameValueMap& pairs) {
    // The first colour found is kept; later ones are parsed but ignored.
    value_ptr colour;
    for (const std::string& option : options) {
        std::string word = option;
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Needs no property, since layoutMember treats every layout other than "stacked" as
        // grouped.
        if (word == "grouped") continue;
        if (word == "stacked") {
            // A BarLayout given as a name-value pair, in any letter case, takes precedence over
            // the bare word.
            bool given = false;
            for (const std::string& n : pairs.order) given = given || equalsIgnoringCase(n, "BarLayout");
            if (!given) pairs.set("BarLayout", textValue("stacked"));
            continue;
        }
        if (word == "histc" || word == "hist")
            msg::arg_error("暂不支持 “histc” 与 “hist” ，显示直方图更好的方法是调用 histogram 函数。\n");
        NameValueMap spec;
        parseLineSpec(option, spec, false);
        for (const std::string& name : spec.order) {
            const value_ptr v = spec.find(name);
            // The colour may come under either name, and a LineStyle of "none" passes; any other
            // entry of the specification is refused.
            if (name == "Color" || name == "MarkerEdgeColor") {
                if (!colour) colour = v;
            } else if (!(name == "LineStyle" && v && textOf(*v).value_or("") == "none")) {
                msg::arg_error("无效属性数据");
            }
        }
    }
    return colour;
}

bool isOn(const GraphicsBase& o, const char* name) { return equalsIgnoringCase(o.getStringProperty(name), "on"); }

// Creates the layout record on first use, and also replaces private data of another type, so the
// caller gets a valid reference either way.
BarPrivateData& barRecord(BarObject& bar) {
    auto* record = dynamic_cast<BarPrivateData*>(bar.privateData.get());
    if (!record) {
        bar.privateData = std::make_unique<BarPrivateData>();
        record = static_cast<BarPrivateData*>(bar.privateData.get());
    }
    return *record;
}

// The smallest positive difference of the distinct finite positions; 1 with fewer than two.
double categorySpacing(std::vector<double> x) {
    // Non-finite values must go before the sort, because NaN breaks the ordering std::sort depends
    // on.
    x.erase(std::remove_if(x.begin(), x.end(), [](double d) { return !std::isfinite(d); }), x.end());
    std::sort(x.begin(), x.end());
    double d = std::numeric_limits<double>::infinity();
    // Equal neighbours are skipped so that the spacing is never zero: {1, 2, 2, 4} gives 1. With
    // no pair left d stays infinite and 1 is returned.
    for (std::size_t i = 1; i < x.size(); ++i)
        if (x[i] > x[i - 1]) d = std::min(d, x[i] - x[i - 1]);
    return std::isfinite(d) ? d : 1.0;
}

// At most 15 positions, all whole numbers to within rounding; NaN and infinities fail the
// comparison. {1, 2, 5} qualifies, {1, 1.5} does not.
bool tickable(const std::vector<double>& x) {
    if (x.size() > 15) return false;
    return std::all_of(x.begin(), x.end(), [](double v) { return std::fabs(v - std::round(v)) <= 2.220446049250313e-16; });
}

// Lays out member k of m. stacks is shared by the whole group and grows with each call, so stacked
// bars pile up in the order the members are visited.
void layoutMember(BarObject& bar, long k, long m, std::unordered_map<double, std::pair<double, double>>& stacks) {
    auto* axes = dynamic_cast<Axes*>(HandleRegistry::instance().find(bar.parent));
    const bool horizontal = isOn(bar, "Horizontal");
    const std::vector<double> y = bar.getDoubleVectorProperty("YData");
    std::vector<double> x = bar.getDoubleVectorProperty("XData");
    double d = 1;
    bool ticks;
    if (equalsIgnoringCase(bar.getStringProperty("XDataMode"), "auto")) {
        x.resize(y.size());
        for (std::size_t i = 0; i < x.size(); ++i) x[i] = static_cast<double>(i + 1);
        // The qualified call goes straight to the base class version, bypassing any override in
        // BarObject. The spacing d stays 1 for these positions.
        bar.GraphicsBase::setProperty("XData", rowValue(x));
        ticks = y.size() <= 15;
    } else {
        d = categorySpacing(x);
        ticks = tickable(x);
    }
    // The category axis is y for horizontal bars. Each member that qualifies sets the ticks, so
    // the last one decides.
    if (ticks && axes) axes->setProperty(horizontal ? "YTick" : "XTick", rowValue(x));
    // Runs before FaceColor is read, because CData may be filled from that colour below.
    if (axes) bar.applyAutoColor();
    const value_ptr cdata = bar.getPropertyValue("CData");
    // Only an empty CData is filled, with one copy of a numeric FaceColor per position; existing
    // rows stay as they are.
    if (!cdata || numelOf(*cdata) == 0) {
        const value_ptr face = bar.getPropertyValue("FaceColor");
        if (face && face->type() == ZA_DOUBLE) {
            const std::vector<double> fc = numbersOf(*face);
            bar.GraphicsBase::setProperty("CData", makeRowsMatrixValue(std::vector<std::vector<double>>(x.size(), fc)));
        }
    }
    BarPrivateData& record = barRecord(bar);
    record.spacing = d;
    const bool stacked = equalsIgnoringCase(bar.getStringProperty("BarLayout"), "stacked");
    // Offset in slots and slot width. A single or stacked series takes the full spacing. Otherwise
    // the spacing is cut into m+1.5 slots with 0.75 left free at each side: m=2 and d=1 give
    // w=0.286 and offsets 0.75 and 1.75.
    double o = 0, w = d;
    if (m > 1 && !stacked) {
        o = static_cast<double>(k) + 0.75;
        w = d / (static_cast<double>(m) + 1.5);
    }
    const double base = bar.getDoubleProperty("BaseValue"), bw = bar.getDoubleProperty("BarWidth");
    // The layout runs again after property changes, so the old rectangles have to go first.
    record.xCorners.clear();
    record.yCorners.clear();
    record.points.clear();
    std::vector<double> centres, tops;
    const double inf = std::numeric_limits<double>::infinity();
    // An inverted range means nothing has been added yet; widen ignores non-finite values, and the
    // test near the end relies on that.
    std::pair<double, double> category{inf, -inf}, value{inf, -inf};
    const auto widen = [](std::pair<double, double>& r, double v) {
        if (!std::isfinite(v)) return;
        r.first = std::min(r.first, v);
        r.second = std::max(r.second, v);
    };
    // A finite base value is always part of the value range, even if every bar lies well away from
    // it.
    widen(value, base);
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Centres the bar in its slot. For x=1, d=1, the first of two members and a BarWidth of
        // 0.8, it runs from 0.743 to 0.971 with its centre at 0.857.
        const double start = x[i] - d / 2 + o * w + (1 - bw) * w / 2, end = start + bw * w;
        centres.push_back(start + bw * w / 2);
        widen(category, centres.back());
        const double v = y[i];
        // A non-finite value gets no rectangle, though its centre is already recorded and counted
        // in the category range.
        if (!std::isfinite(v)) continue;
        double bottom = base, top = v;
        if (stacked) {
            // One pair of running sums per position, for values from zero up and for negative
            // ones; a new key starts at (0, 0).
            std::pair<double, double>& acc = stacks[x[i] + 0.0];
            double& side = v >= 0 ? acc.first : acc.second;
            // The first bar on a side starts at the base, later ones at the sum so far. With base
            // 0, the values 2, 3 and -1 span 0 to 2, 2 to 5 and 0 to -1.
            bottom = side != 0 ? side : base;
            side += v;
            top = side;
        }
        tops.push_back(top);
        widen(value, top);
        // Corners go round the rectangle; horizontal bars use the same two lists with x and y
        // exchanged.
        std::vector<double> along{start, start, end, end}, across{bottom, top, top, bottom};
        record.xCorners.push_back(horizontal ? across : along);
        record.yCorners.push_back(horizontal ? along : across);
        // Keeps the index in the original data, which drawBarOn needs for the colour row once
        // values have been skipped.
        record.points.push_back(i);
    }
    bar.GraphicsBase::setProperty("XEndPoints", rowValue(centres));
    bar.GraphicsBase::setProperty("YEndPoints", rowValue(tops));
    // Adds half a slot, not half a bar, on both sides: a single series at 1, 2, 3 covers 0.5 to
    // 3.5.
    if (category.first <= category.second) category = {category.first - w / 2, category.second + w / 2};
    bar.rangeFromData = false;
    // ranges[0] is x and ranges[1] is y, hence the exchange for horizontal bars.
    bar.ranges[0] = horizontal ? value : category;
    bar.ranges[1] = horizontal ? category : value;
}

void onBarPropertiesSet(const std::vector<GraphicsBase*>& objects, const std::unordered_map<std::string, value_ptr>&) {
    // Marks every member of a group once it has been laid out, so setting a property on three bars
    // of one group lays it out once. A bar without a group is treated as a group of one.
    std::unordered_set<std::int32_t> done;
    for (GraphicsBase* o : objects) {
        auto* bar = dynamic_cast<BarObject*>(o);
        if (!bar || !done.insert(bar->handle).second) continue;
        std::vector<std::int32_t> group = bar->seriesGroup;
        if (group.empty()) group.push_back(bar->handle);
        for (std::int32_t h : group) done.insert(h);
        layoutBarGroup(group);
    }
}

void drawBarObject(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawBarOn(*render, object);
}

// Unlike the feather row, this one fills the third slot, so property changes lead to a new layout.
const TypeHandlerRow barTypeHandlers[] = {
    {"Bar", &drawBarObject, &onBarPropertiesSet},
};
const int barTypeHandlersEntered = (registerTypeHandlers(barTypeHandlers), 0);

// The bars of the current call: barBody empties it first, then uses it for the rollback, the group
// list and the result.
CreatedObjects barCallObjects;

bool isNone(const value_ptr& v) { return isText(v) && equalsIgnoringCase(textOf(*v).value_or(""), "none"); }

}  // namespace

// Handles that no longer lead to a bar are dropped before counting, so the remaining members share
// the space: a group of three with one deleted is laid out as two.
void layoutBarGroup(const std::vector<std::int32_t>& group) {
    std::vector<BarObject*> members;
    for (std::int32_t h : group)
        if (auto* bar = dynamic_cast<BarObject*>(HandleRegistry::instance().find(h))) members.push_back(bar);
    // Fresh for every layout, so stacked sums start from zero, yet shared by all members, so each
    // one builds on those before it.
    std::unordered_map<double, std::pair<double, double>> stacks;
    const long m = static_cast<long>(members.size());
    for (long k = 0; k < m; ++k) layoutMember(*members[static_cast<std::size_t>(k)], k, m, stacks);
}

// Sorts the arguments into data, width, options and pairs, and checks them before any axes are
// requested. It then creates one bar per series and lays the group out once all bars exist,
// because the slot width depends on their number.
void barBody(inputs_t& in, outputs_t& out, int horizontal) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    barCallObjects.clear();
    const std::size_t a = isAxesValue(in[0]) ? 1 : 0;
    NameValueMap pairs;
    std::size_t count = 0;
    // count ends up as the number of arguments ahead of the name-value pairs, the axes included.
    applyNameValuePairs(in, "Bar", count, pairs);
    if (count > a + 5) msg::arg_error("输入参数过多");
    if (count < a + 1) msg::core_arg_error("输入参数过少。");
    const value_ptr& first = in[a];
    if (!first || first->type() < ZA_INT8 || first->type() > ZA_COMPLEX_SINGLE) msg::arg_error("输入参数必须为数值");
    std::vector<value_ptr> dataArgs{first}, widthArgs;
    std::vector<std::string> options;
    for (std::size_t k = a + 1; k < count; ++k) {
        const value_ptr& v = in[k];
        if (isText(v)) {
            if (options.size() == 4) msg::arg_error("属性-值对的输入数不对");
            options.push_back(textOf(*v).value_or(""));
            continue;
        }
        // Once an option word has been seen, no further numeric argument may follow.
        if (!options.empty()) msg::arg_error("属性-值对的输入数不对");
        // A scalar after a non-scalar is provisionally the width, as in bar(y, 0.5); two arrays or
        // two scalars are X and Y.
        if (k == a + 1) {
            (isArrayScalar(v) && !isArrayScalar(first) ? widthArgs : dataArgs).push_back(v);
        } else if (k == a + 2) {
            if (!isArrayScalar(v)) msg::arg_error("输入参数过多");
            // A third number settles the matter: it is the width, and a scalar held as the width
            // was Y after all. For bar([1 2 3], 2, 0.5), the 2 moves to the data and 0.5 becomes
            // the width.
            if (widthArgs.size() == 1) {
                dataArgs.push_back(widthArgs.front());
                widthArgs.clear();
            }
            widthArgs.push_back(v);
        } else {
            msg::arg_error("输入参数过多");
        }
    }
    if (horizontal) {
        for (const std::string& n : pairs.order)
            if (equalsIgnoringCase(n, "Horizontal"))
                write_to_cout_flush(msg::tr("警告: 不支持将 'Horizontal' 属性作为 barh 的输入。请改用 bar。 "));
        // Set after the warning, so barh stays horizontal whatever the caller passed.
        pairs.set("Horizontal", textValue("on"));
    }
    std::vector<BarData> data, width;
    for (auto* list : {&dataArgs, &widthArgs}) {
        bool complex = false;
        auto& target = list == &dataArgs ? data : width;
        for (const value_ptr& v : *list) target.push_back(toBarData(v, complex));
        if (complex) write_to_cout_flush(msg::tr("警告: 复数参数的虚部已忽略。\n"));
    }
    for (const value_ptr& v : dataArgs)
        if (ndimsOf(*v) > 2) msg::arg_error("输入必须为二维。");
    long s = 0, p = 0;
    formSeries(data, s, p);
    const value_ptr colour = optionColour(options, pairs);
    const bool hasWidth = !width.empty() && width[0].numel() >= 1;
    Axis* axes = targetAxes(a ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    {
        NextPlotScope scope(*axes);
        try {
            // Empty data creates no bars, but the call still goes through with its axes.
            for (long i = 0; i < s && p > 0; ++i) {
                auto* bar = new BarObject(axes->handle, "Bar", "Bar");
                barCallObjects.push_back(bar);
                axes->nextPlotPending = false;
                // Colour, width and data come first and the pairs last, so a BarWidth pair
                // overrides the positional width.
                if (colour) bar->setProperty("FaceColor", colour);
                if (hasWidth) bar->setProperty("BarWidth", makeScalarValue(width[0].v[0]));
                // Without X the property is left unset here, and layoutMember numbers the
                // positions itself while XDataMode is "auto".
                if (data.size() == 2) bar->setProperty("XData", rowValue(seriesValues(data[0], i, p)));
                bar->setProperty("YData", rowValue(seriesValues(data.back(), i, p)));
                bar->applyProperties(pairs);
                if (pairs.contains("SeriesIndex"))
                    axes->GraphicsBase::setProperty("NextSeriesIndex",
                                                    makeScalarValue(axes->getDoubleProperty("NextSeriesIndex") - 1));
            }
        } catch (...) {
            // A refused series takes the whole call back: no bar of it stays.
            for (const GraphicsBase* o : barCallObjects) deleteObject(o->handle);
            // The list outlives the call, so it must not keep pointers to the bars just deleted.
            barCallObjects.clear();
            throw;
        }
    }
    std::vector<std::int32_t> group;
    for (const GraphicsBase* o : barCallObjects) group.push_back(o->handle);
    // Each bar carries the handles of the whole group, which lets onBarPropertiesSet lay out all
    // of them when one changes.
    for (const GraphicsBase* o : barCallObjects) const_cast<BarObject*>(static_cast<const BarObject*>(o))->seriesGroup = group;
    layoutBarGroup(group);
    finishPlotCall(*axes, out, barCallObjects);
}

// Paints the rectangles stored by the last layout and computes no positions of its own; the base
// line is drawn even when there are no rectangles.
void drawBarOn(OpenglRender& render, GraphicsBase* object) {
    auto* bar = dynamic_cast<BarObject*>(object);
    if (!bar || equalsIgnoringCase(bar->getStringProperty("Visible"), "off")) return;
    const bool horizontal = isOn(*bar, "Horizontal");
    double base = bar->getDoubleProperty("BaseValue");
    const auto* axes = dynamic_cast<const Axes*>(HandleRegistry::instance().find(bar->parent));
    // An infinite base is resolved only while painting, so it follows the current limits: minus
    // infinity becomes the lower limit, plus infinity the upper one.
    if (std::isinf(base) && axes) {
        const std::vector<double> lim = horizontal ? axes->xLim() : axes->yLim();
        if (lim.size() >= 2) base = base <= 0 ? lim[0] : lim[1];
    }
    const bool clip = !equalsIgnoringCase(bar->getStringProperty("Clipping"), "off");
    const auto* record = dynamic_cast<const BarPrivateData*>(bar->privateData.get());
    if (record && !record->xCorners.empty() && record->xCorners.size() == record->yCorners.size()) {
        const DrawRecord style = bar->lineStyleRecord();
        LineDrawStyle line;
        line.lineWidth = style.lineWidth;
        line.lineStyle = style.lineStyle;
        line.markerStyle.faceAlpha = style.style.faceAlpha;
        line.markerStyle.edgeColor = style.style.edgeColor;
        const bool fill = style.style.faceColor && !isNone(style.style.faceColor);
        const bool outline = style.style.edgeColor && !isNone(style.style.edgeColor) &&
                             !equalsIgnoringCase(style.lineStyle, "none");
        const std::vector<std::array<double, 3>> colours = colourList(style.style.faceColor);
        for (std::size_t k = 0; k < record->xCorners.size(); ++k) {
            const std::vector<double>&xs = record->xCorners[k], &ys = record->yCorners[k];
            if (xs.size() != 4 || ys.size() != 4) continue;
            std::vector<Point3> points(4);
            for (std::size_t j = 0; j < 4; ++j) {
                double px = xs[j], py = ys[j];
                // Only the coordinate along the value axis is replaced, where an infinite base has
                // left its mark in the corners.
                if (horizontal && std::isinf(px)) px = base;
                if (!horizontal && std::isinf(py)) py = base;
                points[j] = {px, py, 0};
            }
            if (fill) {
                // A single colour serves all bars. Otherwise the original data index picks the
                // row: for y = {2, NaN, 5} the second rectangle is point 2 and takes colour row 2,
                // not row 1.
                const std::size_t row = colours.size() == 1 ? 0 : k < record->points.size() ? record->points[k] : k;
                line.markerStyle.faceColor =
                    row < colours.size() ? rowValue(std::vector<double>{colours[row][0], colours[row][1], colours[row][2]}) : style.style.faceColor;
                drawFaces(render, points, line, true, false, clip, true);
            }
            // Drawn after the fill so that the outline lies on top of it.
            if (outline) drawFaces(render, points, line, false, false, clip, true);
        }
    }
    if (axes && isOn(*bar, "ShowBaseLine")) {
        // The line crosses the full current range of the category axis. It uses a default
        // DrawRecord, so the bar's own line style does not affect it.
        const std::vector<double> box = horizontal ? axes->yLim() : axes->xLim();
        if (box.size() >= 2) {
            const std::vector<Point3> points = horizontal
                                                   ? std::vector<Point3>{{base, box[0], 0}, {base, box[1], 0}}
                                                   : std::vector<Point3>{{box[0], base, 0}, {box[1], base, 0}};
            render.drawLines(points, lineDrawStyleOf(DrawRecord()), false, clip, true);
        }
    }
}

}  // namespace zelv::graph

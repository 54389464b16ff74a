// area: filled series of one call stacked on each other, each filled between its stacked edge and
// the edge below it (the base for the first), split at points without a finite value.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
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
#include "queue/callback_queue.hpp"
#include "queue/deferred.hpp"
#include "render/opengl_render.hpp"
#include "render/patches.hpp"

namespace zelv::graph {

namespace {

CreatedObjects areaCallObjects;

const std::pair<double, double> noRange{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};

void widen(std::pair<double, double>& r, double v) {
    if (!std::isfinite(v)) return;
    r.first = std::min(r.first, v);
    r.second = std::max(r.second, v);
}

std::pair<double, double> xLimits(std::pair<double, double> r) {
    if (r.first > r.second) return {0, 1};
    if (r.first == r.second) return {r.first - 1, r.second + 1};
    return r;
}

std::pair<double, double> yLimits(std::pair<double, double> r, double base) {
    const bool finiteBase = std::isfinite(base);
    if (r.first > r.second) return finiteBase ? std::pair{std::min(0.0, base), std::max(1.0, base)} : std::pair{0.0, 1.0};
    if (r.first == r.second) {
        if (r.first == base) return {r.first - 1, r.second + 1};
        if (finiteBase) return {std::min(r.first, base), std::max(r.second, base)};
    }
    return r;
}

void onAreaPropertiesSet(const std::vector<GraphicsBase*>& objects, const std::unordered_map<std::string, value_ptr>& changed) {
    bool relevant = false;
    for (const auto& [name, value] : changed)
        relevant = relevant || equalsIgnoringCase(name, "YData") || equalsIgnoringCase(name, "BaseValue");
    if (!relevant || objects.empty()) return;
    auto* area = dynamic_cast<AreaObject*>(objects.front());
    if (!area) return;
    stackAreaGroup(area->seriesGroup.empty() ? std::vector<std::int32_t>{area->handle} : area->seriesGroup);
}

void drawAreaObject(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawAreaOn(*render, object);
}

const TypeHandlerRow areaTypeHandlers[] = {
    {"Area", &drawAreaObject, &onAreaPropertiesSet},
};
const int areaTypeHandlersEntered = (registerTypeHandlers(areaTypeHandlers), 0);

bool isNumeric(const value_ptr& v) { return v && v->type() >= ZA_INT8 && v->type() <= ZA_COMPLEX_SINGLE; }

bool isVector(const za_obj& v) {
    const long r = rowsOf(v), c = colsOf(v);
    return ndimsOf(v) == 2 && ((r == 1 && c >= 1) || (c == 1 && r >= 1));
}

std::optional<double> scalarOf(const value_ptr& v) {
    if (!isNumeric(v) || numelOf(*v) != 1) return std::nullopt;
    return realElements(*v).at(0);
}

value_ptr countingRow(long n) {
    std::vector<double> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 1.0);
    return rowValue(v);
}

value_ptr columnRow(const std::vector<double>& y, long rows, long c) {
    return rowValue(std::vector<double>(y.begin() + c * rows, y.begin() + (c + 1) * rows));
}

// The value as doubles in its own shape (real parts of complex values).
value_ptr asDouble(const value_ptr& v) {
    if (v->type() == ZA_DOUBLE) return v;
    const std::vector<double> e = realElements(*v);
    const long r = rowsOf(*v), c = colsOf(*v);
    if (r == 1) return rowValue(e);
    std::vector<std::vector<double>> rows(static_cast<std::size_t>(r), std::vector<double>(static_cast<std::size_t>(c)));
    for (long i = 0; i < r; ++i)
        for (long j = 0; j < c; ++j) rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = e[static_cast<std::size_t>(i + j * r)];
    return makeRowsMatrixValue(rows);
}

}  // namespace

namespace {

// A correction at a run border: the values of every series so far that end (or start) a run there,
// and of the series before the current one only.
struct GapStep {
    double all = 0, below = 0;
};
using GapSteps = std::map<std::int32_t, GapStep>;

// The drawn runs of one stacked series, walked over the sorted points. A series after the first
// applies the group's corrections: at the last point before a gap the upper edge drops by the
// values that end there and the lower edge by those of the series below; at the first point after
// a gap both rise the same way. So the edges step at a gap of the series below instead of sloping
// across it, and the lower edge never runs below the stack it sits on. A run of fewer than two
// data points is not drawn, whatever corrections it holds.
std::vector<AreaSegment> walkRuns(const std::vector<double>& xs, const std::vector<double>& ys,
                                  const std::vector<double>& upper, const std::vector<double>& lower,
                                  const GapSteps& drops, const GapSteps& rises) {
    std::vector<AreaSegment> segments;
    AreaSegment run;
    std::size_t dataPoints = 0;
    auto drop = drops.begin();
    auto rise = rises.begin();
    const auto flush = [&] {
        if (dataPoints >= 2) segments.push_back(std::move(run));
        run = AreaSegment{};
        dataPoints = 0;
    };
    const std::size_t n = xs.size();
    for (std::size_t k = 0; k < n; ++k) {
        const bool endHere = drop != drops.end() && static_cast<std::size_t>(drop->first) == k;
        const bool finite = std::isfinite(ys[k]);
        if (!finite) {
            if (endHere) ++drop;
            if (rise != rises.end() && static_cast<std::size_t>(rise->first) == k) ++rise;
            flush();
            continue;
        }
        if (rise != rises.end() && static_cast<std::size_t>(rise->first) == k) {
            run.upper.push_back({xs[k], upper[k] - rise->second.all, 0});
            run.lower.push_back({xs[k], lower[k] - rise->second.below, 0});
            ++rise;
        }
        run.upper.push_back({xs[k], upper[k], 0});
        run.lower.push_back({xs[k], lower[k], 0});
        ++dataPoints;
        if (endHere) {
            run.upper.push_back({xs[k], upper[k] - drop->second.all, 0});
            run.lower.push_back({xs[k], lower[k] - drop->second.below, 0});
            ++drop;
        }
    }
    flush();
    return segments;
}

}  // namespace

void stackAreaGroup(const std::vector<std::int32_t>& group) {
    std::vector<AreaObject*> members;
    for (std::int32_t h : group)
        if (auto* a = dynamic_cast<AreaObject*>(HandleRegistry::instance().find(h))) members.push_back(a);
    if (members.empty()) return;
    // One ordering by the first member's finite X for every series: stacks, gap tests and
    // corrections all go by sorted position, so unsorted X pairs each point with itself.
    const std::vector<double> x = members.front()->getDoubleVectorProperty("XData");
    std::vector<std::size_t> points;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (std::isfinite(x[i])) points.push_back(i);
    std::stable_sort(points.begin(), points.end(), [&](std::size_t a, std::size_t b) { return x[a] < x[b]; });
    const double base = members.front()->getDoubleProperty("BaseValue");
    const std::size_t n = points.size();
    std::vector<double> xs(n);
    for (std::size_t p = 0; p < n; ++p) xs[p] = x[points[p]];
    std::vector<double> acc(n, 0.0), prev(n, 0.0);
    const std::vector<double> baseEdge(n, base);
    // Run-end drops and run-start rises of every series so far, by sorted position.
    GapSteps drops, rises;
    for (std::size_t s = 0; s < members.size(); ++s) {
        AreaObject& area = *members[s];
        const std::vector<double> y = area.getDoubleVectorProperty("YData");
        std::vector<double> ys(n);
        for (std::size_t p = 0; p < n; ++p)
            ys[p] = points[p] < y.size() ? y[points[p]] : std::numeric_limits<double>::quiet_NaN();
        // Only finite values enter the stack, run by run; a gap keeps the stack below.
        std::set<std::int32_t> ends, starts;
        std::ptrdiff_t last = -1;
        const auto addRun = [&](std::ptrdiff_t from, std::ptrdiff_t to) {
            for (std::ptrdiff_t j = from; j < to; ++j) acc[j] += ys[j];
        };
        for (std::size_t i = 0; i < n; ++i) {
            const auto k = static_cast<std::ptrdiff_t>(i);
            if (std::isfinite(ys[i])) {
                if (i == n - 1) addRun(last + 1, k + 1);
                continue;
            }
            if (k - last >= 2) {
                addRun(last + 1, k);
                ends.insert(static_cast<std::int32_t>(k - 1));
            }
            last = k;
            if (i < n - 1) starts.insert(static_cast<std::int32_t>(k + 1));
        }
        for (auto* steps : {&drops, &rises})
            for (auto& [k, step] : *steps) step.below = step.all;
        for (std::int32_t k : ends) drops[k].all += ys[k];
        for (std::int32_t k : starts) rises[k].all += std::isfinite(ys[k]) ? ys[k] : acc[k] - acc[k - 1];
        auto record = std::make_unique<AreaData>();
        std::pair<double, double> xr = noRange, yr = noRange;
        for (std::size_t p = 0; p < n; ++p) {
            widen(xr, xs[p]);
            widen(yr, s == 0 ? ys[p] : acc[p]);
            widen(yr, s == 0 ? base : prev[p]);
        }
        // The first series keeps its own edge over the base and applies no corrections, so
        // nothing is drawn below its base.
        static const GapSteps none;
        record->segments = s == 0 ? walkRuns(xs, ys, ys, baseEdge, none, none) : walkRuns(xs, ys, acc, prev, drops, rises);
        prev = acc;
        area.rangeFromData = false;
        area.ranges[0] = xLimits(xr);
        area.ranges[1] = yLimits(yr, base);
        area.privateData = std::move(record);
    }
}

void areaBody(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    areaCallObjects.clear();
    const std::size_t a = isAxesValue(in[0]) ? 1 : 0;
    if (!a && !isNumeric(in[0])) msg::arg_error("第一个参数无效。");
    NameValueMap pairs;
    std::size_t count = 0;
    applyNameValuePairs(in, "Area", count, pairs);
    std::vector<value_ptr> data;
    for (std::size_t k = a; k < count; ++k) {
        if (!isNumeric(in[k])) msg::arg_error("除了位于尾部的键值对参数，其余输入必须为数值类型的矩阵。");
        if (ndimsOf(*in[k]) > 2) msg::arg_error("数据的维度不能超过二维。");
        data.push_back(in[k]);
    }
    bool complex = false;
    for (const value_ptr& v : data) complex = complex || v->type() == ZA_COMPLEX_DOUBLE || v->type() == ZA_COMPLEX_SINGLE;
    if (data.size() > 3) msg::arg_error("输入的数值数据参数过多。");
    double base = 0;
    value_ptr xArg, yArg;
    if (data.size() == 1) {
        yArg = data[0];
    } else if (data.size() == 2) {
        if (const auto b = scalarOf(data[1])) {
            yArg = data[0];
            base = *b;
        } else {
            xArg = data[0];
            yArg = data[1];
        }
    } else if (data.size() == 3) {
        const auto b = scalarOf(data[2]);
        if (!b) msg::arg_error("baseValue 必须为数值标量。");
        xArg = data[0];
        yArg = data[1];
        base = *b;
    }
    // The series as (XData, YData) pairs, every size checked before any object exists.
    std::vector<std::pair<value_ptr, value_ptr>> series;
    if (yArg && !xArg && numelOf(*yArg) > 0) {
        const long r = rowsOf(*yArg), c = colsOf(*yArg);
        const std::vector<double> y = realElements(*yArg);
        if (r == 1) {
            series.emplace_back(countingRow(c), asDouble(yArg));
        } else {
            for (long j = 0; j < c; ++j) series.emplace_back(countingRow(r), columnRow(y, r, j));
        }
    } else if (xArg) {
        if (!isVector(*xArg)) msg::arg_error("X 必须为向量。");
        const value_ptr xs = asDouble(xArg);
        if (isVector(*yArg)) {
            if (numelOf(*xArg) != numelOf(*yArg)) msg::arg_error("X 和 Y 的长度必须相同。");
            series.emplace_back(xs, asDouble(yArg));
        } else {
            const long r = rowsOf(*yArg), c = colsOf(*yArg);
            if (numelOf(*xArg) != r) msg::arg_error("X 的长度必须与 Y 的行数匹配。");
            const std::vector<double> y = realElements(*yArg);
            for (long j = 0; j < c; ++j) series.emplace_back(xs, columnRow(y, r, j));
        }
    }
    Axis* axes = targetAxes(a ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    {
        NextPlotScope scope(*axes);
        try {
            for (auto& [xs, ys] : series) {
                auto* area = new AreaObject(axes->handle, "Area", "Area");
                areaCallObjects.push_back(area);
                axes->nextPlotPending = false;
                area->setProperty("XData", xs);
                area->setProperty("YData", ys);
                area->setProperty("BaseValue", makeScalarValue(base));
                area->applyProperties(pairs);
                if (pairs.contains("SeriesIndex"))
                    axes->GraphicsBase::setProperty("NextSeriesIndex",
                                                    makeScalarValue(axes->getDoubleProperty("NextSeriesIndex") - 1));
            }
        } catch (...) {
            // A refused series takes the whole call back.
            for (const GraphicsBase* o : areaCallObjects) deleteObject(o->handle);
            areaCallObjects.clear();
            CallBack::instance().post(axes->parent, -1, -1);
            throw;
        }
    }
    if (complex) write_to_cout_flush(msg::tr("警告: 复数 X 和/或 Y 参数的虚部已忽略。\n"));
    std::vector<std::int32_t> group;
    for (const GraphicsBase* o : areaCallObjects) group.push_back(o->handle);
    for (const GraphicsBase* o : areaCallObjects) const_cast<AreaObject*>(static_cast<const AreaObject*>(o))->seriesGroup = group;
    stackAreaGroup(group);
    finishPlotCall(*axes, out, areaCallObjects);
}

namespace {

// The band between two edges over the same increasing x, reduced to one step per half-pixel
// column: each column's lowest and highest point of either edge, at the column's first x, and
// the last column again at the last x.
std::pair<std::vector<Point3>, std::vector<Point3>> columnBand(const std::vector<Point3>& upper,
                                                               const std::vector<Point3>& lower, double width) {
    std::vector<Point3> top, bottom;
    const double x0 = upper[0].x;
    std::size_t i = 0;
    while (i < upper.size()) {
        const long column = static_cast<long>((upper[i].x - x0) / width);
        double lo = std::min(upper[i].y, lower[i].y), hi = std::max(upper[i].y, lower[i].y);
        const double x = upper[i].x;
        std::size_t j = i + 1;
        for (; j < upper.size() && static_cast<long>((upper[j].x - x0) / width) == column; ++j) {
            lo = std::min({lo, upper[j].y, lower[j].y});
            hi = std::max({hi, upper[j].y, lower[j].y});
        }
        top.push_back({x, hi, upper[i].z});
        bottom.push_back({x, lo, lower[i].z});
        if (j == upper.size() && j - 1 > i) {
            top.push_back({upper[j - 1].x, hi, upper[j - 1].z});
            bottom.push_back({upper[j - 1].x, lo, lower[j - 1].z});
        }
        i = j;
    }
    return {top, bottom};
}

}  // namespace

void drawAreaOn(OpenglRender& render, GraphicsBase* object) {
    auto* area = dynamic_cast<AreaObject*>(object);
    if (!area || equalsIgnoringCase(area->getStringProperty("Visible"), "off")) return;
    const auto* record = dynamic_cast<const AreaData*>(area->privateData.get());
    if (!record) return;
    double base = area->getDoubleProperty("BaseValue");
    if (std::isinf(base))
        if (const auto* axes = dynamic_cast<const Axes*>(HandleRegistry::instance().find(area->parent))) {
            const std::vector<double> lim = axes->yLim();
            if (lim.size() >= 2) base = base > 0 ? lim[1] : lim[0];
        }
    const DrawRecord style = area->lineStyleRecord();
    LineDrawStyle line;
    line.lineWidth = style.lineWidth;
    line.lineStyle = style.lineStyle;
    line.markerStyle.faceColor = style.style.faceColor;
    line.markerStyle.faceAlpha = style.style.faceAlpha;
    line.markerStyle.edgeColor = style.style.edgeColor;
    line.markerStyle.edgeAlpha = style.style.edgeAlpha;
    const bool clip = equalsIgnoringCase(area->getStringProperty("Clipping"), "on");
    for (const AreaSegment& seg : record->segments) {
        std::vector<Point3> upper = seg.upper, lower = seg.lower;
        for (Point3& p : lower)
            if (std::isinf(p.y)) p.y = base;
        // Many points to a pixel column: the band as its extent in each half-pixel column, the
        // outline through each edge's column extremes; the same pixels with a few vertices each.
        if (const double width = halfPixelColumn(render, *area, upper); width > 0) {
            std::tie(upper, lower) = columnBand(upper, lower, width);
            const double x0 = seg.upper[0].x;
            const auto columnOf = [&](const std::vector<Point3>& edge) {
                return [&edge, x0, width](std::size_t i) { return static_cast<long>((edge[i].x - x0) / width); };
            };
            std::vector<Point3> lowerEdge = seg.lower;
            for (Point3& p : lowerEdge)
                if (std::isinf(p.y)) p.y = base;
            std::vector<Point3> outline = keepColumnExtremes(seg.upper, columnOf(seg.upper));
            const std::vector<Point3> back = keepColumnExtremes(lowerEdge, columnOf(lowerEdge));
            outline.insert(outline.end(), back.rbegin(), back.rend());
            fillBand(render, upper, lower, line, clip);
            drawFaces(render, outline, line, false, false, clip, true);
            continue;
        }
        std::vector<Point3> polygon = upper;
        polygon.insert(polygon.end(), lower.rbegin(), lower.rend());
        // A band over sorted x is two triangles a step; the tessellator only for other outlines.
        if (!fillBand(render, upper, lower, line, clip)) drawFaces(render, polygon, line, true, false, clip, true);
        drawFaces(render, polygon, line, false, false, clip, true);
    }
}

}  // namespace zelv::graph

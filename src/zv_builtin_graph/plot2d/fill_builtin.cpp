// fill: groups (X, Y, C) cut into polygons; every check runs before the axes are found, so a
// refused call makes nothing.
#include "plot2d/fill_builtin.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/patch_object.hpp"
#include "objects/value_text.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"

namespace zelv::graph {

namespace {

// Shared by one fill call: fillBody clears it, createGroup appends each patch as soon as it is
// built, and finishPlotCall receives it. Without the clear, a call would also hand over the
// patches of the call before it.
CreatedObjects fillResultList;

// One group of positional arguments: X, Y (and Z), the properties of a colour text or RGB
// triple, and indexed colour values in the order the polygons and their vertices are walked.
struct FillGroup {
    // The coordinate arguments in call order, X then Y and for fill3 then Z. They must be in place
    // before classifyColour runs, because the colour checks read their shapes.
    std::vector<value_ptr> data;
    NameValueMap styles;
    // Stays empty for a text colour or an RGB triple, which go into styles instead, so a group has
    // either indexed values or a FaceColor entry here.
    std::vector<double> colorValues;
};

// A 1x1 value counts as a vector too, so callers that treat scalars apart must test numelOf first.
// An empty value is neither a vector nor a matrix.
bool isVectorValue(const za_obj& v) {
    const long r = rowsOf(v), c = colsOf(v);
    return r * c > 0 && (r == 1 || c == 1);
}
bool isMatrixValue(const za_obj& v) { return numelOf(v) > 0 && !isVectorValue(v); }

void checkTwoDimensions(const value_ptr& v) {
    if (ndimsOf(*v) > 2) msg::arg_error("数据的维度不能超过二维。");
}

// C's elements row by row.
std::vector<double> rowMajor(const za_obj& c) {
    const std::vector<double> e = realElements(c);
    const long r = rowsOf(c), n = colsOf(c);
    std::vector<double> out;
    out.reserve(e.size());
    for (long i = 0; i < r; ++i)
        for (long j = 0; j < n; ++j) out.push_back(e[static_cast<std::size_t>(i + j * r)]);
    return out;
}

bool sameShape(const za_obj& a, const za_obj& b) { return rowsOf(a) == rowsOf(b) && colsOf(a) == colsOf(b); }

// The colour values of a numeric C, ordered as the polygons and their vertices are walked.
std::vector<double> indexedColours(const std::vector<value_ptr>& data, const za_obj& c) {
    const za_obj &x = *data[0], &y = *data[1];
    const long nC = numelOf(c);
    const bool v = isVectorValue(c);
    const long nX = numelOf(x), nY = numelOf(y);
    auto refuse = [] { msg::arg_error("向量长度必须相同。"); };
    if (isVectorValue(x) && isVectorValue(y)) {
        // One value colours the whole polygon, and otherwise each vertex needs its own.
        if (nC != 1 && nC != nX) refuse();
        return realElements(c);
    }
    if (isVectorValue(x) && isMatrixValue(y)) {
        // One value per polygon: a 4-element X with a 4x3 Y gives 12 / 4 = 3 polygons. The
        // division truncates, so a mismatched pair can get past this line; validateGroup refuses
        // it afterwards. nX is above 0 because X is a vector.
        if (v && nY / nX == nC) return realElements(c);
        if (!sameShape(c, y)) refuse();
        // When X matches the rows of Y the polygons are its columns, which is already storage
        // order. Otherwise they are its rows, and C has to be reordered so that each polygon's
        // values lie side by side.
        return nX == rowsOf(y) ? realElements(c) : rowMajor(c);
    }
    if (isMatrixValue(x) && isVectorValue(y)) {
        if (v && nX / nY == nC) return realElements(c);
        if (!sameShape(c, x)) refuse();
        return nY == rowsOf(x) ? realElements(c) : rowMajor(c);
    }
    // With two matrices each column is a polygon, so a vector C needs one value per column.
    if (v && nC == colsOf(x)) return realElements(c);
    if (!sameShape(c, x)) refuse();
    return realElements(c);
}

using ColourValuesOf = std::vector<double> (*)(const std::vector<value_ptr>& data, const za_obj& c);

// Sorts the colour argument into one of three forms: a text goes through the LineSpec parser, a
// 1x3 row is an RGB triple, and other numeric values go to the colourValues function of the
// calling builtin. Text is tested first, and only when the value is not numeric.
void classifyColour(const value_ptr& c, FillGroup& group, ColourValuesOf colourValues) {
    if (const std::optional<std::string> text = textOf(*c); text && !isNumericValue(c)) {
        parseLineSpec(*text, group.styles, true);
        // The parsed colour is moved from the marker edge to the face. The name must leave both
        // entries and order, since patch creation walks order and looks each name up in entries.
        if (value_ptr edge = group.styles.find("MarkerEdgeColor")) {
            group.styles.entries.erase("MarkerEdgeColor");
            auto& order = group.styles.order;
            order.erase(std::remove(order.begin(), order.end(), "MarkerEdgeColor"), order.end());
            group.styles.set("FaceColor", edge);
        }
        for (const value_ptr& d : group.data) checkTwoDimensions(d);
        return;
    }
    if (!isNumericValue(c)) msg::arg_error("无效的参数组合，请详细对照帮助信息。");
    checkTwoDimensions(c);
    for (const value_ptr& d : group.data) checkTwoDimensions(d);
    // Only a 1x3 row is read as RGB. Three polygons that should get the indexed values 1, 2 and 3
    // therefore need a 3x1 column, as the row would be refused here for values above 1.
    if (rowsOf(*c) == 1 && colsOf(*c) == 3) {
        const std::vector<double> rgb = realElements(*c);
        for (double e : rgb)
            if (e < 0 || e > 1) msg::arg_error("RGB 三元组无效。指定由 0 到 1 之间的值组成的三元素向量。");
        group.styles.set("FaceColor", makeColumnsMatrixValue(rgb));
        return;
    }
    group.colorValues = colourValues(group.data, *c);
}

// Groups of `coordinates` data arguments and a colour, up to the trailing pairs.
void parseGroups(const inputs_t& in, std::size_t coordinates, ColourValuesOf colourValues,
                 std::vector<FillGroup>& groups, NameValueMap& pairs, bool& hasAxes) {
    hasAxes = isAxesValue(in[0]);
    if (!hasAxes && !isNumericValue(in[0])) msg::arg_error("第一个参数无效。");
    std::size_t count = 0;
    // After this call count marks the end of the positional arguments. For an axes, X, Y, C and
    // one name-value pair it is 4, so the loop starts at 1, takes one group and stops.
    applyNameValuePairs(in, "Patch", count, pairs);
    for (std::size_t d = hasAxes ? 1 : 0; d < count; d += coordinates + 1) {
        // The colour of the group stands at d + coordinates, so that index must lie below count. X
        // and Y without a C end here.
        if (d + coordinates >= count) msg::arg_error("无效的参数组合，请详细对照帮助信息。");
        FillGroup g;
        for (std::size_t k = 0; k < coordinates; ++k) {
            if (!isNumericValue(in[d + k])) msg::arg_error("无效的参数组合，请详细对照帮助信息。");
            g.data.push_back(in[d + k]);
        }
        classifyColour(in[d + coordinates], g, colourValues);
        groups.push_back(std::move(g));
    }
}

// Settles every X and Y combination that createGroup relies on, which slices the elements without
// checking bounds again. Two empty values of the same shape pass and later give no polygon.
void validateGroup(const FillGroup& g) {
    const za_obj &x = *g.data[0], &y = *g.data[1];
    const long nX = numelOf(x), nY = numelOf(y);
    const char* scalarRule = "如果 X 或 Y 之一为标量，另一个必须为向量。";
    const char* sizeRule = "矩阵大小必须相同。";
    const char* dimRule = "如果 X 或 Y 中的一个是向量而另一个是矩阵，则矩阵的各维中必须有一维与向量的长度相等。";
    if (isVectorValue(y)) {
        // A scalar is stretched over the other vector, so no length has to match. A scalar Y with
        // a matrix or empty X is refused.
        if (nX == 1 || nY == 1) {
            if (nY == 1 && !isVectorValue(x)) msg::arg_error(scalarRule);
        } else if (nX == 0) {
            if (!sameShape(x, y)) msg::arg_error(sizeRule);
        } else if (isMatrixValue(x)) {
            if (nY != rowsOf(x) && nY != colsOf(x)) msg::arg_error(dimRule);
        } else if (nX != nY) {
            msg::arg_error("向量长度必须相同。");
        }
        return;
    }
    // Y is a matrix or empty from here on, and a scalar X can be paired with neither.
    if (nX == 1) msg::arg_error(scalarRule);
    // Covers matrix with matrix and the cases with an empty side. What is left for the next branch
    // is a vector X with a matrix Y, where either dimension of Y may match.
    if (!isVectorValue(x) || nY == 0) {
        if (!sameShape(x, y)) msg::arg_error(sizeRule);
    } else if (nX != rowsOf(y) && nX != colsOf(y)) {
        msg::arg_error(dimRule);
    }
}

// The colour range of a call; NaN values are skipped wherever they stand.
// fill widens a single value by 1 each way and takes in the colour limits of held axes.
void colourRange(const std::vector<FillGroup>& groups, Axis& axes, bool widen, double& cmin, double& cmax) {
    std::vector<double> values;
    for (const FillGroup& g : groups) values.insert(values.end(), g.colorValues.begin(), g.colorValues.end());
    cmin = 0;
    cmax = 1;
    if (values.empty()) return;
    bool any = false;
    for (double v : values) {
        // A NaN must be skipped before the comparison: if it became the first minimum, std::min
        // and std::max would keep it.
        if (std::isnan(v)) continue;
        cmin = any ? std::min(cmin, v) : v;
        cmax = any ? std::max(cmax, v) : v;
        any = true;
    }
    // Only NaN values: the range of no values.
    if (!any) {
        cmin = 0;
        cmax = 1;
        return;
    }
    if (!widen) return;
    // Held axes can only extend the range: the value 5 with limits 0 and 1 gives 0 to 5. On axes
    // that are not held, a lone 5 becomes 4 to 6, which keeps the range from having zero width.
    if (axes.getStringProperty("NextPlot") == "add") {
        const std::vector<double> lim = axes.effectiveCLim();
        if (lim.size() >= 2) {
            if (lim[0] < cmin) cmin = lim[0];
            if (lim[1] > cmax) cmax = lim[1];
        }
    } else if (cmin == cmax) {
        const double v = cmin;
        cmin = v - 1;
        cmax = v + 1;
    }
}

value_ptr columnValue(const std::vector<double>& numbers) {
    const long n = static_cast<long>(numbers.size());
    auto* m = new matrix<double>(n, 1);
    for (long k = 0; k < n; ++k) (*m)(k, 0) = numbers[static_cast<std::size_t>(k)];
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

// One polygon: its coordinates and, with indexed colours, "interp" or "flat" colour data.
struct Polygon {
    std::vector<double> x, y;
};

// Cuts one validated group into polygons, then makes a patch for each. The polygon order must stay
// the one indexedColours used, because colours are matched to polygons by position alone.
void createGroup(const FillGroup& g, Axis& axes, const NameValueMap& pairs, double cmin, double cmax) {
    const za_obj &X = *g.data[0], &Y = *g.data[1];
    const long nX = numelOf(X), nY = numelOf(Y);
    if (nX == 0 || nY == 0) return;
    const std::vector<double> xe = realElements(X), ye = realElements(Y);
    const long rX = rowsOf(X), cX = colsOf(X), rY = rowsOf(Y), cY = colsOf(Y);
    // Column j is one unbroken run in storage, from j * rows up to (j + 1) * rows, while a row has
    // to be gathered in steps of rows.
    auto column = [](const std::vector<double>& e, long rows, long j) {
        return std::vector<double>(e.begin() + j * rows, e.begin() + (j + 1) * rows);
    };
    auto row = [](const std::vector<double>& e, long rows, long cols, long i) {
        std::vector<double> r(static_cast<std::size_t>(cols));
        for (long j = 0; j < cols; ++j) r[static_cast<std::size_t>(j)] = e[static_cast<std::size_t>(i + j * rows)];
        return r;
    };
    std::vector<Polygon> polygons;
    // The numbers of colour values that mean one per vertex and one per polygon. They stay at -1
    // for the scalar case, where no count can match and CData is left alone.
    long interpCount = -1, flatCount = -1;
    if (nX == 1 || nY == 1) {
        const long n = std::max(nX, nY);
        Polygon p;
        p.x = nX == 1 ? std::vector<double>(static_cast<std::size_t>(n), xe[0]) : xe;
        p.y = nX == 1 ? ye : std::vector<double>(static_cast<std::size_t>(n), ye[0]);
        polygons.push_back(std::move(p));
    } else if (isVectorValue(X) && isVectorValue(Y)) {
        polygons.push_back({xe, ye});
        interpCount = nY;
        flatCount = 1;
    } else if (isVectorValue(X)) {
        // Columns win when both dimensions match, as with a square Y. indexedColours makes the
        // same choice, and the two must agree.
        const bool byColumns = nX == rY;
        const long count = byColumns ? cY : rY;
        for (long j = 0; j < count; ++j) polygons.push_back({xe, byColumns ? column(ye, rY, j) : row(ye, rY, cY, j)});
        interpCount = nY;
        flatCount = count;
    } else if (isVectorValue(Y)) {
        const bool byColumns = nY == rX;
        const long count = byColumns ? cX : rX;
        for (long j = 0; j < count; ++j) polygons.push_back({byColumns ? column(xe, rX, j) : row(xe, rX, cX, j), ye});
        interpCount = nX;
        flatCount = count;
    } else {
        for (long j = 0; j < cX; ++j) polygons.push_back({column(xe, rX, j), column(ye, rY, j)});
        interpCount = nX;
        flatCount = cX;
    }
    const long nC = static_cast<long>(g.colorValues.size());
    for (std::size_t j = 0; j < polygons.size(); ++j) {
        auto* patch = new PatchObject(axes.handle, "Patch", "Fill");
        fillResultList.push_back(patch);
        // Cleared after each new patch, so that the next polygon of this call goes beside it
        // instead of replacing it.
        axes.nextPlotPending = false;
        const Polygon& p = polygons[j];
        patch->buildGeometry({{"XData", makeColumnsMatrixValue(p.x)}, {"YData", makeColumnsMatrixValue(p.y)}});
        const std::size_t m = p.x.size();
        if (nC > 0 && nC == interpCount) {
            // Each polygon owns m consecutive values: with 4 vertices, polygon 2 takes the values
            // 8 to 11.
            const auto first = g.colorValues.begin() + static_cast<long>(m * j);
            patch->setProperty("CData", columnValue(std::vector<double>(first, first + static_cast<long>(m))));
            patch->setProperty("FaceColor", std::make_shared<const za_obj>(std::string("interp")));
        } else if (nC > 0 && nC == flatCount) {
            patch->setProperty("CData", makeScalarValue(g.colorValues[j]));
            patch->setProperty("FaceColor", std::make_shared<const za_obj>(std::string("flat")));
        }
        patch->setLimits(cmin, cmax);
        // A LineSpec colour names the face; the line colour it also gives has no patch property.
        for (const std::string& name : g.styles.order)
            if (name != "Color") patch->setProperty(name, g.styles.entries.at(name));
        // Applied last, so a pair given by the caller wins over the face colour and colour data
        // set above.
        if (!pairs.order.empty()) patch->applyProperties(pairs);
    }
}

// ---- fill3 ----

// The first matrix and the first vector of X, Y and Z (null when there is none).
struct Fill3Shape {
    const za_obj* matrix = nullptr;
    const za_obj* vector = nullptr;
    int vectors = 0;
};
// An empty coordinate is counted as a matrix here, since isVectorValue is false for it. With fewer
// than three vectors, matrix is therefore set.
Fill3Shape fill3Shape(const std::vector<value_ptr>& data) {
    Fill3Shape s;
    for (const value_ptr& d : data) {
        if (isVectorValue(*d)) {
            ++s.vectors;
            if (!s.vector) s.vector = d.get();
        } else if (!s.matrix) {
            s.matrix = d.get();
        }
    }
    return s;
}

// Polygons along the columns of the first matrix, or its rows when only they match the vector.
bool fill3ByColumns(const Fill3Shape& s) { return !s.vector || rowsOf(*s.matrix) == numelOf(*s.vector); }

// The fill3 counterpart of indexedColours, likewise run before the shapes are checked. With a 3x5
// matrix and a 3-element vector it accepts 15 / 3 = 5 values, or a C shaped like the matrix.
std::vector<double> fill3Colours(const std::vector<value_ptr>& data, const za_obj& c) {
    const Fill3Shape s = fill3Shape(data);
    const long nC = numelOf(c);
    auto refuse = [] { msg::arg_error("向量长度必须相同。"); };
    if (s.vectors == 3) {
        if (nC != 1 && nC != numelOf(*data[0])) refuse();
        return realElements(c);
    }
    if (s.vectors > 0) {
        const long nV = numelOf(*s.vector);
        const long polygons = nV > 0 ? numelOf(*s.matrix) / nV : 0;
        if (isVectorValue(c) && nC == polygons) return realElements(c);
        if (!sameShape(c, *s.matrix)) refuse();
        return rowsOf(*s.matrix) == nV ? realElements(c) : rowMajor(c);
    }
    if (isMatrixValue(c) && sameShape(c, *data[0])) return realElements(c);
    if (isVectorValue(c) && nC == colsOf(*data[0])) return realElements(c);
    refuse();
    return {};
}

// All three pairs are compared because two can pass while the third fails: a 3-element X fits both
// a 3x4 Y and a 4x3 Z, yet Y and Z differ in shape.
void checkFill3Shapes(const FillGroup& g) {
    const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& p : pairs) {
        const za_obj &a = *g.data[static_cast<std::size_t>(p[0])], &b = *g.data[static_cast<std::size_t>(p[1])];
        const bool va = isVectorValue(a), vb = isVectorValue(b);
        if (va && vb) {
            if (numelOf(a) != numelOf(b)) msg::arg_error("向量长度必须相同。");
        } else if (va || vb) {
            const za_obj &v = va ? a : b, &m = va ? b : a;
            if (numelOf(v) != rowsOf(m) && numelOf(v) != colsOf(m))
                msg::arg_error("数据由向量和矩阵组成时，矩阵的各维中必须有一维与向量的长度相等。");
        } else if (!sameShape(a, b)) {
            msg::arg_error("矩阵大小必须相同。");
        }
    }
}

// The fill3 list, used in the same way as fillResultList: cleared by fill3Body and filled by
// createFill3Group.
CreatedObjects fill3ResultList;

// Cuts along the first matrix; coordinates given as vectors are reused whole for every polygon.
// checkFill3Shapes must have run, since the indexing below assumes equal matrix shapes and fitting
// vector lengths.
void createFill3Group(const FillGroup& g, Axis& axes, const NameValueMap& pairs, double cmin, double cmax) {
    for (const value_ptr& d : g.data)
        if (numelOf(*d) == 0) return;
    const Fill3Shape s = fill3Shape(g.data);
    const bool byColumns = !s.matrix || fill3ByColumns(s);
    const long rM = s.matrix ? rowsOf(*s.matrix) : 1, cM = s.matrix ? colsOf(*s.matrix) : 1;
    const long polygons = !s.matrix ? 1 : byColumns ? cM : rM;
    const long vertices = !s.matrix ? numelOf(*g.data[0]) : byColumns ? rM : cM;
    std::vector<std::vector<double>> elements;
    for (const value_ptr& d : g.data) elements.push_back(realElements(*d));
    const long nC = static_cast<long>(g.colorValues.size());
    const char* names[3] = {"XData", "YData", "ZData"};
    for (long k = 0; k < polygons; ++k) {
        auto* patch = new PatchObject(axes.handle, "Patch", "Fill3");
        fill3ResultList.push_back(patch);
        axes.nextPlotPending = false;
        std::unordered_map<std::string, value_ptr> geometry;
        for (std::size_t a = 0; a < 3; ++a) {
            const za_obj& d = *g.data[a];
            if (!s.matrix || isVectorValue(d)) {
                geometry[names[a]] = makeColumnsMatrixValue(elements[a]);
                continue;
            }
            std::vector<double> slice(static_cast<std::size_t>(vertices));
            // For a 3x4 matrix with a 4-element vector the polygons are the 3 rows, and polygon 1
            // reads the elements 1, 4, 7 and 10.
            for (long i = 0; i < vertices; ++i)
                slice[static_cast<std::size_t>(i)] =
                    elements[a][static_cast<std::size_t>(byColumns ? i + rM * k : k + rM * i)];
            geometry[names[a]] = makeColumnsMatrixValue(slice);
        }
        patch->buildGeometry(geometry);
        const long interpCount = s.matrix ? numelOf(*s.matrix) : numelOf(*g.data[1]);
        const long flatCount = s.matrix ? polygons : 1;
        if (nC > 0 && nC == interpCount) {
            // Works for rows as well as columns because fill3Colours has already put the values in
            // polygon order.
            const auto first = g.colorValues.begin() + vertices * k;
            patch->setProperty("CData", columnValue(std::vector<double>(first, first + vertices)));
            patch->setProperty("FaceColor", std::make_shared<const za_obj>(std::string("interp")));
        } else if (nC > 0 && nC == flatCount) {
            patch->setProperty("CData", makeScalarValue(g.colorValues[static_cast<std::size_t>(k)]));
            patch->setProperty("FaceColor", std::make_shared<const za_obj>(std::string("flat")));
        }
        patch->setLimits(cmin, cmax);
        for (const std::string& name : g.styles.order)
            if (name != "Color") patch->setProperty(name, g.styles.entries.at(name));
        if (!pairs.order.empty()) patch->applyProperties(pairs);
    }
}

}  // namespace

// Parses and validates everything first, then finds the axes, fixes one colour range and creates
// the patches. The range is taken before any patch exists, so held limits are those from before
// this call.
void fillBody(inputs_t& in, outputs_t& out) {
    if (in.size() < 3) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    fillResultList.clear();
    bool hasAxes = false;
    NameValueMap pairs;
    std::vector<FillGroup> groups;
    parseGroups(in, 2, &indexedColours, groups, pairs, hasAxes);
    for (const FillGroup& g : groups) validateGroup(g);
    // Collected over all groups, so the warning is printed at most once per call.
    bool complexData = false;
    for (const FillGroup& g : groups)
        for (const value_ptr& d : g.data) complexData = complexData || isComplexValue(d);
    if (complexData) write_to_cout_flush(msg::tr("警告: 复数 X 和/或 Y 参数的虚部已忽略。\n"));
    Axis* axes = targetAxes(hasAxes ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    double cmin = 0, cmax = 1;
    colourRange(groups, *axes, true, cmin, cmax);
    {
        NextPlotScope scope(*axes);
        for (const FillGroup& g : groups) createGroup(g, *axes, pairs, cmin, cmax);
    }
    finishPlotCall(*axes, out, fillResultList);
}

// Follows the steps of fillBody with three coordinates, but passes false to colourRange, so a
// single colour value is not widened and held limits are not taken in.
void fill3Body(inputs_t& in, outputs_t& out) {
    if (in.size() < 4) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    fill3ResultList.clear();
    bool hasAxes = false;
    NameValueMap pairs;
    std::vector<FillGroup> groups;
    parseGroups(in, 3, &fill3Colours, groups, pairs, hasAxes);
    for (const FillGroup& g : groups) checkFill3Shapes(g);
    bool complexData = false;
    for (const FillGroup& g : groups)
        for (const value_ptr& d : g.data) complexData = complexData || isComplexValue(d);
    if (complexData) write_to_cout_flush(msg::tr("警告: 复数 X 和/或 Y 和/或 Z 参数的虚部已忽略。\n"));
    Axis* axes = targetAxes(hasAxes ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    double cmin = 0, cmax = 1;
    colourRange(groups, *axes, false, cmin, cmax);
    {
        NextPlotScope scope(*axes);
        for (const FillGroup& g : groups) createFill3Group(g, *axes, pairs, cmin, cmax);
    }
    // Skipped when every group was empty and no patch was made.
    if (!fill3ResultList.empty()) applyNextPlot(axes, 0);
    finishPlotCall(*axes, out, fill3ResultList);
}

}  // namespace zelv::graph

// plot3: data triples with plot's grammar, cut into lines of type "Plot3", and their drawing.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "objects/type_handlers.hpp"
#include "plot2d/plot_series.hpp"
#include "plot3d/plots3d.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

namespace {

CreatedObjects plot3ResultList;

struct Triple {
    value_ptr data[3];
    NameValueMap lineSpec;
};

// Two dimensions, one of them 1, at least one element.
bool isDataVector(const za_obj& v) {
    return ndimsOf(v) == 2 && numelOf(v) > 0 && (rowsOf(v) == 1 || colsOf(v) == 1);
}

void groupTriples(const inputs_t& in, std::size_t start, std::vector<Triple>& groups, NameValueMap& pairs) {
    if (start == 0 && !isNumericValue(in[0])) msg::arg_error("第一个参数无效。");
    std::vector<value_ptr> args;
    extractMarkerIndices(in, args, pairs);
    std::size_t count = 0;
    applyNameValuePairs(args, "Line", count, pairs);
    for (std::size_t c = start; c < count;) {
        if (c + 2 >= count || !isNumericValue(args[c]) || !isNumericValue(args[c + 1]) || !isNumericValue(args[c + 2]))
            msg::arg_error("输入的数值参数数目不足。");
        Triple g{{args[c], args[c + 1], args[c + 2]}, {}};
        c += 3;
        if (c < count && isTextScalar(*args[c])) {
            parseLineSpec(*textOf(*args[c]), g.lineSpec, true);
            // A marker without a line style draws markers only.
            if (g.lineSpec.contains("Marker") && !g.lineSpec.contains("LineStyle"))
                g.lineSpec.set("LineStyle", textValue("none"));
            ++c;
        }
        groups.push_back(std::move(g));
    }
}

void checkPair(const za_obj& a, const za_obj& b) {
    const bool va = isDataVector(a), vb = isDataVector(b);
    if (va && vb) {
        if (numelOf(a) != numelOf(b)) msg::arg_error("向量长度必须相同。");
    } else if (va || vb) {
        const za_obj& v = va ? a : b;
        const za_obj& m = va ? b : a;
        if (rowsOf(m) != numelOf(v) && colsOf(m) != numelOf(v))
            msg::arg_error("数据由向量和矩阵组成时，矩阵的各维中必须有一维与向量的长度相等。");
    } else {
        const bool same = rowsOf(a) == rowsOf(b) && colsOf(a) == colsOf(b);
        const bool swapped = rowsOf(a) == colsOf(b) && colsOf(a) == rowsOf(b);
        if (!same && !swapped) msg::arg_error("矩阵大小必须相同或互为转置。");
    }
}

void checkTriples(const std::vector<Triple>& groups) {
    bool complex = false;
    for (const Triple& g : groups) {
        for (const value_ptr& v : g.data) {
            complex = complex || isComplexValue(v);
            if (ndimsOf(*v) > 2) msg::arg_error("数据的维度不能超过二维。");
        }
        checkPair(*g.data[0], *g.data[1]);
        checkPair(*g.data[0], *g.data[2]);
        checkPair(*g.data[1], *g.data[2]);
    }
    if (complex) write_to_cout_flush(msg::tr("警告: 复数 X 和/或 Y 和/或 Z 参数的虚部已忽略。\n"));
}

// One argument as doubles, in storage order, with its shape.
struct Data {
    value_ptr value;
    std::vector<double> numbers;
    long rows, cols;
    bool vector;
};

Data readData(const value_ptr& v) {
    return {v, realElements(*v), rowsOf(*v), colsOf(*v), isDataVector(*v)};
}

// A vector keeps its orientation; a double one is shared as it is.
value_ptr wholeVector(const Data& d) {
    if (d.value->type() == ZA_DOUBLE) return d.value;
    auto* m = new matrix<double>(d.rows, d.cols);
    std::copy(d.numbers.begin(), d.numbers.end(), m->data());
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

// Column i (byColumn) or row i of a matrix as a 1-by-n double row.
value_ptr sliceOf(const Data& d, bool byColumn, long i) {
    const long n = byColumn ? d.rows : d.cols;
    auto* m = new matrix<double>(1, n);
    double* out = m->data();
    if (byColumn)
        std::copy(d.numbers.begin() + i * d.rows, d.numbers.begin() + (i + 1) * d.rows, out);
    else
        for (long k = 0; k < n; ++k) out[k] = d.numbers[static_cast<std::size_t>(i + k * d.rows)];
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

// The lines of one triple: three vectors give one; otherwise the first matrix M is cut by
// columns (no vector, or its rows match the first vector) or rows, every other matrix alike or,
// when it is M transposed, the other way, and the vectors are shared by every line.
void buildTriple(Axis& axes, const Triple& g, const NameValueMap& pairs, CreatedObjects& created) {
    static const char* const names[3] = {"XData", "YData", "ZData"};
    const Data d[3] = {readData(g.data[0]), readData(g.data[1]), readData(g.data[2])};
    int first = -1, firstVector = -1;
    for (int k = 2; k >= 0; --k) (d[k].vector ? firstVector : first) = k;
    if (first < 0) {
        DataEntries entries;
        for (int k = 0; k < 3; ++k) entries.emplace_back(names[k], wholeVector(d[k]));
        addSeriesLine(axes, "Plot3", std::move(entries), &g.lineSpec, pairs, created, true);
        return;
    }
    const Data& m = d[first];
    const bool byColumn = firstVector < 0 || m.rows == static_cast<long>(d[firstVector].numbers.size());
    const long lines = byColumn ? m.cols : m.rows;
    value_ptr shared[3];
    for (int k = 0; k < 3; ++k)
        if (d[k].vector) shared[k] = wholeVector(d[k]);
    for (long i = 0; i < lines; ++i) {
        DataEntries entries;
        for (int k = 0; k < 3; ++k) {
            value_ptr v = shared[k];
            if (!v) v = sliceOf(d[k], d[k].rows == m.rows ? byColumn : !byColumn, i);
            entries.emplace_back(names[k], std::move(v));
        }
        addSeriesLine(axes, "Plot3", std::move(entries), &g.lineSpec, pairs, created, true);
    }
}

}  // namespace

void plot3Body(inputs_t& in, outputs_t& out) {
    if (in.size() < 3) msg::core_arg_error("输入参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    plot3ResultList.clear();
    const bool leadingAxes = isAxesValue(in[0]);
    std::vector<Triple> groups;
    NameValueMap pairs;
    groupTriples(in, leadingAxes ? 1 : 0, groups, pairs);
    checkTriples(groups);
    Axis* axes = targetAxes(leadingAxes ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    {
        NextPlotScope scope(*axes);
        for (const Triple& g : groups) buildTriple(*axes, g, pairs, plot3ResultList);
    }
    if (!plot3ResultList.empty()) applyNextPlot(axes, 0);
    finishPlotCall(*axes, out, plot3ResultList);
}

// Markers at the chosen MarkerIndices, then the polyline through every point, up to the shortest
// of the three data vectors.
void drawPlot3SeriesOn(OpenglRender& render, GraphicsBase* object) { drawPlotLineOn(render, object); }

namespace {

void drawPlot3Series(GraphicsBase* object) {
    if (!object) return;
    if (OpenglRender* render = renderTargetOf(object)) drawPlot3SeriesOn(*render, object);
}

const TypeHandlerRow plot3TypeHandlers[] = {{"Plot3", &drawPlot3Series, nullptr}};
const int plot3TypeHandlersEntered = (registerTypeHandlers(plot3TypeHandlers), 0);

}  // namespace

}  // namespace zelv::graph

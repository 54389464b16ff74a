// hist: counts per column over bins given by their centres; with no output requested it draws
// each column's counts as one patch of bars, and unevenly spaced centres as markers on the x axis.
#include <cfloat>
#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/graph_message.hpp"
#include "objects/line_objects.hpp"
#include "objects/patch_object.hpp"
#include "objects/property_map.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/histogram_bins.hpp"
#include "plot2d/histogram_plots.hpp"
#include "plot2d/patch_draw.hpp"
#include "plot2d/plot_series.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"
#include "queue/callback_queue.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

namespace {

// Absolute slack for two tests: whether given centres are evenly spaced, and whether a data range
// has shrunk to a point and must be widened.
constexpr double tolerance = 2.220446049250313e-16;
using complexd = std::complex<double>;

// NaN fails the comparison, so it counts as not finite, just like the infinities.
bool isFinite(double v) { return std::fabs(v) <= DBL_MAX; }
bool isNumeric(const value_ptr& v) { return v && v->type() >= ZA_INT8 && v->type() <= ZA_COMPLEX_SINGLE; }
// Dereferences without a null check, so it is called after isNumeric has accepted the value.
bool isComplex(const value_ptr& v) { return v->type() == ZA_COMPLEX_DOUBLE || v->type() == ZA_COMPLEX_SINGLE; }
// A scalar counts as a vector, while an array with a zero dimension does not.
bool isVectorShape(const za_obj& v) {
    if (ndimsOf(v) > 2) return false;
    const long r = rowsOf(v), c = colsOf(v);
    return (r == 1 && c >= 1) || (c == 1 && r >= 1);
}

// Whatever is not ZA_COMPLEX_DOUBLE is read as single-precision complex, so callers must test
// isComplex first.
std::vector<complexd> complexElements(const value_ptr& v) {
    std::vector<complexd> out;
    if (v->type() == ZA_COMPLEX_DOUBLE) {
        const auto& m = v->payload<matrix<complexd>>();
        for (long k = 0; k < m.size(); ++k) out.push_back(m(k));
    } else {
        const auto& m = v->payload<matrix<std::complex<float>>>();
        for (long k = 0; k < m.size(); ++k) out.push_back(complexd(m(k)));
    }
    return out;
}

// Carries one call through its steps: parseArguments fills the data and options, computeEdges the
// edges and any centres not given, and countColumns the counts, which the outputs or the patches
// then read.
struct HistState {
    DoubleElements x;
    std::vector<complexd> complexX;
    long rows = 0;
    // Columns as counted: size(X,2) times the pages; beyond three dimensions everything past the
    // first dimension.
    long columns = 0;
    // size(X,2) after a row became a column; decides the output shapes and the bar layout.
    long dataColumns = 0;
    long binCount = 10;
    // There are binCount + 1 edges and, once computed or given, binCount centres.
    std::vector<double> edges, centres;
    // When not empty, these replace centres as the second output.
    std::vector<complexd> complexCentres;
    // Stored column after column, binCount entries each, so bin k of column g is at g * binCount +
    // k. Empty data give a single column of zeros.
    std::vector<double> counts;
    bool equalSpacing = true;
    bool givenCentres = false;
};

// first is 1 after an axes argument.
void parseArguments(const inputs_t& in, HistState& s, bool drawing, std::size_t& first) {
    first = isAxesValue(in[0]) ? 1 : 0;
    const std::size_t n = in.size() - first;
    if (n == 0) msg::arg_error("输入参数过少。");
    const value_ptr& x = in[first];
    if (!isNumeric(x)) msg::arg_error(" X 必须为数值数组。");
    const std::vector<long> dims = internal::getDimVec(x);
    long r = dims.size() > 0 ? dims[0] : 0, c = dims.size() > 1 ? dims[1] : 0;
    long pages = 1;
    for (std::size_t k = 2; k < dims.size(); ++k) pages *= dims[k];
    // A 1-by-5 row becomes one column of five values. Only two-dimensional input is turned; a
    // 1-by-5-by-2 array keeps its five one-element columns per page.
    if (dims.size() == 2 && r == 1 && c >= 1) std::swap(r, c);
    if (isComplex(x)) {
        if (drawing) {
            if (isVectorShape(*x)) msg::arg_error(" 不支持复数值。");
            if (numelOf(*x) > 0) write_to_cout_flush(msg::tr("警告: 仅使用复数数据的实部。\n"));
        }
        s.complexX = complexElements(x);
    }
    s.x = doubleElementsOf(x);
    s.rows = r;
    // A 5-by-3-by-2 array gives 3 data columns and 6 counted columns. For 5-by-3-by-2-by-2 both
    // are 12, since there the pages are folded into the columns.
    s.dataColumns = dims.size() > 3 ? c * pages : c;
    s.columns = c * pages;
    if (n >= 2) {
        const value_ptr& a = in[first + 1];
        if (!isNumeric(a)) msg::arg_error(" 输入参数必须为数值数组。");
        const std::vector<double> values = realElements(*a);
        // One value is always a number of bins, so a single bin centre cannot be given.
        if (values.size() == 1) {
            if (isComplex(a)) write_to_cout_flush(msg::tr("警告: 仅使用复数数据的实部。\n"));
            // The fraction is dropped, so 10.7 asks for 10 bins, while 0.5 becomes 0 and is
            // refused below. The negated comparison there also catches NaN.
            const double v = std::trunc(values[0]);
            // A count that truncates to no bin is refused with the others.
            if (!(values[0] > 0) || !isFinite(values[0]) || v < 1) msg::arg_error(" nBins 必须为正数数值标量。");
            // Past 2^31 bins no edge list fits in memory.
            if (v > 2147483647.0) msg::run_error("内存不足。");
            // The limit above keeps the value within a 32-bit long.
            s.binCount = static_cast<long>(v);
        } else {
            // Empty arrays and matrices stop here. As a single value was handled above, at least
            // two centres remain, which the reads of cen[1] here and the edge formulas rely on.
            if (!isVectorShape(*a)) msg::arg_error(" 输入参数格式错误。");
            const std::vector<double>& cen = values;
            const std::size_t k = cen.size();
            if (!isFinite(cen[0])) {
                // Selects the message only, as both paths refuse: Inf before a number is reported
                // as not increasing, NaN or -Inf before a finite number as not finite.
                if (cen[0] >= cen[1]) msg::arg_error(" 值必须为递增的数值向量。");
                msg::arg_error(" 值必须仅包含有限值");
            }
            for (std::size_t i = 0; i + 1 < k; ++i) {
                // NaN passes this comparison and is caught by the next line, as is a final Inf.
                // After the loop all centres are finite and strictly increasing.
                if (cen[i + 1] <= cen[i]) msg::arg_error(" 值必须为递增的数值向量。");
                if (!isFinite(cen[i + 1])) msg::arg_error(" 值必须仅包含有限值");
                // Every gap is compared with the first one. Centres 1, 2, 4 have gaps 1 and 2, so
                // they are uneven and get markers when drawn.
                if (std::fabs((cen[i + 1] - cen[i]) - (cen[1] - cen[0])) > tolerance) s.equalSpacing = false;
            }
            if (isComplex(a)) {
                if (drawing) write_to_cout_flush(msg::tr("警告: 仅使用复数数据的实部。\n"));
                // The bins are built from the real parts in centres; the complex values are kept
                // only to be returned as the second output.
                s.complexCentres = complexElements(a);
            }
            s.centres = cen;
            s.binCount = static_cast<long>(k);
            s.givenCentres = true;
        }
        if (n >= 3)
            write_to_cout(msg::format(msg::tr("警告：超过第 %s 个的参数未使用。\n"),
                                      std::to_string(static_cast<unsigned long>(first + 2)).c_str()));
    }
}

// [re low, im low, re high, im high] of the least and greatest finite modulus; false when none is
// finite.
bool complexRange(const std::vector<complexd>& z, double range[4]) {
    double least = 0, greatest = 0;
    long a = -1, b = -1;
    for (long k = 0; k < static_cast<long>(z.size()); ++k) {
        const double m = std::sqrt(z[k].real() * z[k].real() + z[k].imag() * z[k].imag());
        if (!isFinite(m)) continue;
        // An index of -1 means no finite element has been seen yet. The strict comparisons keep
        // the first of several elements with equal modulus.
        if (a < 0 || m < least) least = m, a = k;
        if (b < 0 || m > greatest) greatest = m, b = k;
    }
    if (a < 0) return false;
    range[0] = z[a].real();
    range[1] = z[a].imag();
    range[2] = z[b].real();
    range[3] = z[b].imag();
    if (std::fabs(least - greatest) < tolerance) {
        // Only the real parts are widened. A lone 3+4i gives real parts from -2.5 to 7.5, with
        // both imaginary parts left at 4.
        range[0] -= 5.5;
        range[2] += 4.5;
    }
    return true;
}

void realRange(const HistState& s, double& lo, double& hi) {
    if (s.x.values.empty()) {
        // Without data the edges run from 0.5 to binCount + 0.5, which puts the centres on 1, 2,
        // and so on up to binCount.
        lo = 0.5;
        hi = static_cast<double>(s.binCount) + 0.5;
        return;
    }
    if (!finiteRange(s.x.values, lo, hi)) {
        lo = -5.5;
        hi = 4.5;
    } else if (std::fabs(lo - hi) < tolerance) {
        // A constant 3 with ten bins gives -2.5 to 7.5, so the step is 1, the centres are -2 to 7
        // and the value sits on the sixth.
        lo -= 5.5;
        hi += 4.5;
    }
}

void computeEdges(HistState& s) {
    const long m = s.binCount;
    std::vector<double>& e = s.edges;
    // The sum is formed as a double because binCount may be 2147483647, where adding 1 would
    // overflow a 32-bit long.
    reserveEdges(e, static_cast<double>(m) + 1);
    e.assign(static_cast<std::size_t>(m) + 1, 0.0);
    if (s.givenCentres) {
        const std::vector<double>& c = s.centres;
        // Inner edges lie midway between neighbouring centres, and each outer edge lies half the
        // nearest gap outside. Centres 1, 2, 4 give edges 0.5, 1.5, 3, 5.
        e[0] = c[0] - (c[1] - c[0]) / 2;
        for (long i = 1; i < m; ++i) e[i] = c[i - 1] + (c[i] - c[i - 1]) / 2;
        e[m] = c[m - 1] + (c[m - 1] - c[m - 2]) / 2;
        return;
    }
    double range[4];
    // Complex data without any finite modulus fall through to the real range below.
    if (!s.complexX.empty() && complexRange(s.complexX, range)) {
        const double stepRe = (range[2] - range[0]) / m, stepIm = (range[3] - range[1]) / m;
        // The imaginary edges serve only to form the complex centres; counting uses the real edges
        // in s.edges.
        std::vector<double> im(static_cast<std::size_t>(m));
        for (long i = 0; i < m; ++i) {
            e[i] = range[0] + i * stepRe;
            im[i] = range[1] + i * stepIm;
            if (i >= 1) s.complexCentres.push_back({(e[i - 1] + e[i]) / 2, (im[i - 1] + im[i]) / 2});
        }
        e[m] = range[2];
        s.complexCentres.push_back({(e[m - 1] + range[2]) / 2, range[3] - stepIm / 2});
        return;
    }
    double lo, hi;
    realRange(s, lo, hi);
    double step = (hi - lo) / static_cast<double>(m);
    if (step == 0) step = 1;
    for (long i = 0; i < m; ++i) {
        e[i] = lo + static_cast<double>(i) * step;
        // Each round adds the centre of the bin before it, so the last centre follows after the
        // loop. A range of 0 to 10 with five bins gives centres 1, 3, 5, 7, 9.
        if (i >= 1) s.centres.push_back((e[i - 1] + e[i]) / 2);
    }
    // Set to hi itself, so that rounding in lo + m * step cannot shift the upper end.
    e[m] = hi;
    s.centres.push_back((e[m - 1] + hi) / 2);
}

void countColumns(HistState& s) {
    const std::size_t m = static_cast<std::size_t>(s.binCount);
    // Empty data yield one column of zeros whatever columns says, and writeOutputs sizes its
    // result from that.
    if (s.x.values.empty()) {
        s.counts.assign(m, 0.0);
        return;
    }
    try {
        s.counts.assign(m * static_cast<std::size_t>(s.columns), 0.0);
    } catch (const std::bad_alloc&) {
        msg::run_error("内存不足。");
    }
    const std::size_t r = static_cast<std::size_t>(s.rows);
    // Column g starts at g * rows in the data and at g * m in the counts. In a 5-by-3-by-2 array,
    // g = 4 is the second column of the second page.
    for (long g = 0; g < s.columns; ++g)
        countIntoBins(s.x.values.subspan(static_cast<std::size_t>(g) * r, r), s.edges, BinSide::rightOpenEnds,
                      s.counts.data() + static_cast<std::size_t>(g) * m);
}

void writeOutputs(const HistState& s, outputs_t& out) {
    const long m = s.binCount;
    const bool oneColumn = s.dataColumns == 1;
    const bool empty = s.x.values.empty();
    // One data column, or no data, gives all counts in a single row; otherwise there is one row
    // per bin and one column per counted column.
    const long rows = oneColumn || empty ? 1 : m, cols = oneColumn || empty ? static_cast<long>(s.counts.size()) : s.columns;
    auto* counts = new matrix<double>(rows, cols);
    std::copy(s.counts.begin(), s.counts.end(), counts->data());
    out[0] = std::make_shared<za_obj>(ZA_DOUBLE, counts);
    if (out.size() < 2) return;
    const long n = static_cast<long>(s.complexCentres.empty() ? s.centres.size() : s.complexCentres.size());
    const long r = oneColumn ? 1 : n, c = oneColumn ? n : 1;
    if (s.complexCentres.empty()) {
        auto* centres = new matrix<double>(r, c);
        std::copy(s.centres.begin(), s.centres.end(), centres->data());
        out[1] = std::make_shared<za_obj>(ZA_DOUBLE, centres);
    } else {
        auto* centres = new matrix<complexd>(r, c);
        for (long k = 0; k < n; ++k) (*centres)(k) = s.complexCentres[static_cast<std::size_t>(k)];
        out[1] = std::make_shared<za_obj>(ZA_COMPLEX_DOUBLE, centres);
    }
}

// Storage runs down the columns, so entries 4k to 4k+3 are the corners of bin k. The list must
// hold 4 * bins values.
value_ptr fourRows(long bins, const std::vector<double>& values) {
    auto* m = new matrix<double>(4, bins);
    std::copy(values.begin(), values.end(), m->data());
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

// One patch of the column's bars; g is the column counted from 0.
void addColumnPatch(Axis& axes, const HistState& s, long g, bool fullWidth, bool oneColumn) {
    const long m = s.binCount;
    std::vector<double> xs(4 * m), ys(4 * m), cs(4 * m, s.x.values.empty() ? 1.0 : static_cast<double>(g + 1));
    for (long k = 0; k < m; ++k) {
        const double a = s.edges[k], b = s.edges[k + 1];
        double x1 = a, x2 = b;
        if (!fullWidth) {
            // The bin is cut into columns + 2 strips and the outer two stay free as gaps. With
            // three columns and a bin from 0 to 1, w is 0.2 and the bars start at 0.2, 0.4 and
            // 0.6.
            const double w = (b - a) / static_cast<double>(s.columns + 2);
            x1 = a + static_cast<double>(g + 1) * w;
            x2 = a + static_cast<double>(g + 2) * w;
        }
        const double h = s.x.values.empty() ? 0.0 : s.counts[static_cast<std::size_t>(g * m + k)];
        // The corners go round the bar from bottom left over the top to bottom right, so they form
        // a closed outline.
        const double col[4][2] = {{x1, 0}, {x1, h}, {x2, h}, {x2, 0}};
        for (int i = 0; i < 4; ++i) {
            xs[4 * k + i] = col[i][0];
            ys[4 * k + i] = col[i][1];
        }
    }
    auto* patch = new PatchObject(axes.handle, "Patch", "Hist");
    axes.nextPlotPending = false;
    const value_ptr cdata = fourRows(m, cs);
    patch->buildGeometry({{"XData", fourRows(m, xs)}, {"YData", fourRows(m, ys)}, {"CData", cdata}});
    patch->setProperty("CData", cdata);
    if (oneColumn) patch->colorDataMax += 1;
    patch->setProperty("FaceColor", textValue("flat"));
}

void drawColumns(Axis& axes, HistState& s) {
    const bool oneColumn = s.dataColumns == 1;
    if (s.x.values.empty()) {
        addColumnPatch(axes, s, 0, true, oneColumn);
    } else {
        // Data without columns would make the division below divide by zero.
        const long c = s.dataColumns > 0 ? s.dataColumns : 1;
        const long pages = s.columns / c;
        const bool fullWidth = s.dataColumns < 2;
        // The last column is created first, with all its pages together: for 5-by-3-by-2 data g
        // runs 2, 5, 1, 4, 0, 3. Place and colour depend on g, not on this order.
        for (long col = c - 1; col >= 0; --col)
            for (long p = 0; p < pages; ++p) addColumnPatch(axes, s, p * c + col, fullWidth, oneColumn);
    }
}

void addCentreMarkers(Axis& axes, const HistState& s) {
    auto* line = new LineObject(axes.handle, "Line", "Hist");
    axes.nextPlotPending = false;
    // Only x values are stored; drawHistOn puts the markers at y = 0.
    line->setProperty("XData", rowValue(s.centres));
    line->setProperty("LineStyle", textValue("none"));
    line->setProperty("Marker", textValue("*"));
    line->setProperty("SeriesIndex", makeScalarValue(1));
}

void drawHistObject(GraphicsBase* object) {
    if (OpenglRender* render = object ? renderTargetOf(object) : nullptr) drawHistOn(*render, object);
}

const TypeHandlerRow histTypeHandlers[] = {{"Hist", &drawHistObject, nullptr}};
// The comma expression lets the initialiser of a static variable do the registration, so no
// function has to call it.
const int histTypeHandlersEntered = (registerTypeHandlers(histTypeHandlers), 0);

}  // namespace

void drawHistOn(OpenglRender& render, GraphicsBase* object) {
    // Bars and centre markers are both created with the type "Hist", so the class of the object
    // tells them apart.
    if (dynamic_cast<PatchObject*>(object)) {
        drawPatchOn(render, object);
        return;
    }
    auto* line = dynamic_cast<LineObject*>(object);
    if (!line || equalsIgnoringCase(line->getStringProperty("Visible"), "off")) return;
    std::vector<Point3> points;
    for (double x : line->getDoubleVectorProperty("XData"))
        if (isFinite(x)) points.push_back({x, 0, 0});
    const bool clip = equalsIgnoringCase(line->getStringProperty("Clipping"), "on");
    if (!points.empty()) render.drawMarkers(points, markerDrawStyleOf(line->lineStyleRecord()), clip, true);
}

void histBody(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.size() > 2) msg::core_arg_error("输出参数过多。");
    const bool drawing = noOutputWanted(out);
    HistState s;
    std::size_t first = 0;
    parseArguments(in, s, drawing, first);
    if (!drawing) {
        computeEdges(s);
        countColumns(s);
        writeOutputs(s, out);
        return;
    }
    // The arguments were parsed before this, so a refused one is reported without any axes being
    // looked up. An axes argument that is not Cartesian is replaced by a null value.
    Axis* axes = targetAxes(first == 1 && isCartesianAxesValue(in[0]) ? in[0] : value_ptr(), cartesianAxesKind, true);
    if (!axes) msg::arg_error("图形句柄不存在。");
    {
        NextPlotScope scope(*axes);
        // The markers can be made before computeEdges because uneven spacing arises only from
        // given centres, which parseArguments has already stored.
        if (!s.equalSpacing) addCentreMarkers(*axes, s);
        computeEdges(s);
        countColumns(s);
        drawColumns(*axes, s);
    }
    axes->refresh();
    CallBack::instance().post(axes->parent, -1, -1);
}

}  // namespace zelv::graph

// rgb2gray: a true-colour image (m-by-n-by-3) or a colormap (m-by-3) to gray by one weighted sum.
#include <cmath>
#include <complex>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/graph_builtins.hpp"
#include "objects/graph_message.hpp"

namespace zelv::graph {

namespace {

// Turns RGB data into gray by one weighted sum per pixel or colormap row. rgb2gray checks the
// argument counts and the type code, then jumps through grayBodies to the body for that class.
// Real classes are widened to double, summed in grayFromRgb and handed back in their own class;
// complex ones go through grayFromComplexRgb. The bodies check the shape first, because the sums
// index three planes or columns without bounds tests. The weights add up to just under 1, so an
// input with equal channels keeps its level to within rounding.
constexpr double wr = 0.298936021293775, wg = 0.587043074451121, wb = 0.114020904255103;

double weighted(double r, double g, double b) { return (wr * r + wg * g) + wb * b; }

// Floating images and colormaps stay within [0, 1]; integer results saturate in their own cast.
enum class Clamp { unit, none };

// NaN has to be caught first: it fails both comparisons below and would pass through unchanged.
// With Clamp::unit 1.2 becomes 1 and -0.1 becomes 0; with Clamp::none 300 stays 300.
double finish(double g, Clamp clamp) {
    if (std::isnan(g)) return 0;
    if (clamp == Clamp::unit) return g < 0 ? 0 : (g > 1 ? 1 : g);
    return g;
}

bool isColormapShape(const matrix_base& m) { return m.ndims() < 3 && !m.is_empty() && m.cols() == 3; }

std::shared_ptr<za_obj> doubleValue(matrix<double>* m) {
    return std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), m);
}

// The gray of the first m-by-n-by-3 block (an image) or of every row (a colormap, gray in all
// three columns).
std::shared_ptr<za_obj> grayFromRgb(const matrix<double>& rgbIn, Clamp clamp) {
    const matrix<double> rgb = rgbIn.contiguous();
    const double* d = rgb.data();
    const long rows = rgb.rows();
    if (rgb.ndims() < 3) {
        auto* out = new matrix<double>(matrix<double>::for_overwrite({rows, 3}));
        auto value = doubleValue(out);
        double* o = out->data();
        for (long i = 0; i < rows; ++i)
            o[i] = o[i + rows] = o[i + 2 * rows] = finish(weighted(d[i], d[i + rows], d[i + 2 * rows]), Clamp::unit);
        return value;
    }
    // The channels lie one after another, a page apart: in a 4-by-5-by-3 image page is 20, so
    // green starts at element 20 and blue at 40.
    const long page = rows * rgb.cols();
    auto* out = new matrix<double>(matrix<double>::for_overwrite({rows, rgb.cols()}));
    auto value = doubleValue(out);
    double* o = out->data();
    const double *r = d, *g = d + page, *b = d + 2 * page;
    if (clamp == Clamp::unit)
        for (long k = 0; k < page; ++k) o[k] = finish(weighted(r[k], g[k], b[k]), Clamp::unit);
    else
        for (long k = 0; k < page; ++k) o[k] = finish(weighted(r[k], g[k], b[k]), Clamp::none);
    return value;
}

// Real parts and imaginary parts are weighted apart; the result is complex when some element
// has a non-zero imaginary sum (an element whose imaginary sum is not finite gives 0 and does
// not count), or when there are no elements.
std::shared_ptr<za_obj> grayFromComplexRgb(const matrix<std::complex<double>>& rgbIn) {
    const matrix<std::complex<double>> rgb = rgbIn.contiguous();
    const std::complex<double>* d = rgb.data();
    const long rows = rgb.rows();
    const bool map = rgb.ndims() < 3;
    const long count = map ? rows : rows * rgb.cols();
    // Distance from one channel to the next, equal to the element count in both shapes: 4 for a
    // 4-by-3 map, 10 for a 2-by-5-by-3 image.
    const long step = count;
    const std::vector<long> dims = map ? std::vector<long>{rows, 3} : std::vector<long>{rows, rgb.cols()};
    // Both results are filled side by side because only the end of the loop tells which one is
    // returned. Elements the loop skips keep what this constructor gave them, so for_overwrite
    // would not do here.
    auto* complexOut = new matrix<std::complex<double>>(dims);
    auto complexValue = std::make_shared<za_obj>(static_cast<int>(ZA_COMPLEX_DOUBLE), complexOut);
    auto* realOut = new matrix<double>(dims);
    auto realValue = doubleValue(realOut);
    bool imaginary = count == 0;
    for (long k = 0; k < count; ++k) {
        const std::complex<double> r = d[k], g = d[k + step], b = d[k + 2 * step];
        const double re = finish(weighted(r.real(), g.real(), b.real()), Clamp::unit);
        const double im = weighted(r.imag(), g.imag(), b.imag());
        // Skipping drops the real part too: an element with an infinite imaginary sum ends as 0
        // even if its real sum is 0.5.
        if (!std::isfinite(im)) continue;
        if (im != 0) imaginary = true;
        const long columns = map ? 3 : 1;
        for (long c = 0; c < columns; ++c) {
            complexOut->data()[k + c * rows] = {re, im};
            realOut->data()[k + c * rows] = re;
        }
    }
    return imaginary ? complexValue : realValue;
}

template <int Code> void rgb2grayTyped(const value_ptr& arg, outputs_t& out) {
    const auto& shape = arg->payload<matrix_base>();
    if (shape.ndims() < 3) {
        if (!isColormapShape(shape)) msg::arg_error("MAP 必须为 cx3 的数组。");
        if (Code != ZA_DOUBLE) msg::arg_error("MAP 应为值介于 [0,1] 范围之间的双精度 m x 3 的数组。");
    } else if (shape.dim(2) != 3) {
        msg::arg_error("RGB 必须为 mxnx3 的数组。");
    }
    const auto asDouble = internal::matrix_numeric_cast<ZA_DOUBLE>(arg);
    // Integer classes keep their own scale, which a clamp to 1 would flatten: uint8 (200, 100, 50)
    // sums to about 124.19 and must reach the cast back with that value.
    const Clamp clamp = Code == ZA_DOUBLE || Code == ZA_SINGLE ? Clamp::unit : Clamp::none;
    std::shared_ptr<za_obj> gray = grayFromRgb(asDouble->payload<matrix<double>>(), clamp);
    if constexpr (Code == ZA_DOUBLE)
        out[0] = std::move(gray);
    else
        out[0] = internal::matrix_numeric_cast<Code>(gray);
}

void rgb2grayComplex(const value_ptr& arg, outputs_t& out) {
    const auto& shape = arg->payload<matrix_base>();
    if (shape.ndims() < 3) {
        if (!isColormapShape(shape)) msg::arg_error("RGB 必须为 mxnx3 的数组。");
        if (arg->type() == ZA_COMPLEX_SINGLE) msg::arg_error("MAP 应为值介于 [0,1] 范围之间的双精度 m x 3 的数组。");
    } else if (shape.dim(2) != 3) {
        msg::arg_error("RGB 必须为 mxnx3 的数组。");
    }
    const auto asComplex = internal::matrix_numeric_cast<ZA_COMPLEX_DOUBLE>(arg);
    // Nothing is cast back here, so complex single images also give a double-precision result.
    out[0] = grayFromComplexRgb(asComplex->payload<matrix<std::complex<double>>>());
}

using GrayBody = void (*)(const value_ptr&, outputs_t&);

// By type code; the ten real classes share one template.
constexpr GrayBody grayBodies[] = {
    nullptr,
    &rgb2grayTyped<ZA_INT8>,
    &rgb2grayTyped<ZA_INT16>,
    &rgb2grayTyped<ZA_INT32>,
    &rgb2grayTyped<ZA_INT64>,
    &rgb2grayTyped<ZA_UINT8>,
    &rgb2grayTyped<ZA_UINT16>,
    &rgb2grayTyped<ZA_UINT32>,
    &rgb2grayTyped<ZA_UINT64>,
    &rgb2grayTyped<ZA_DOUBLE>,
    &rgb2grayTyped<ZA_SINGLE>,
    &rgb2grayComplex,
    &rgb2grayComplex,
};
// Checks the length only; the entries must also stand in type code order, since the code is the
// index.
static_assert(std::size(grayBodies) == ZA_COMPLEX_SINGLE + 1);

}  // namespace

void rgb2gray(inputs_t& in, outputs_t& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 1) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const int type = in[0]->type();
    // The range test keeps the index inside grayBodies and off its null first entry.
    if (type < ZA_INT8 || type > ZA_COMPLEX_SINGLE || !in[0]->has_payload()) msg::arg_error("输入参数必须为数组。");
    if (out.empty()) out.resize(1);
    grayBodies[type](in[0], out);
}

}  // namespace zelv::graph

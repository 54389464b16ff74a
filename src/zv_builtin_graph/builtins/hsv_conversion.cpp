// rgb2hsv and hsv2rgb: one body, the direction chosen by the builtin's name.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/graph_builtins.hpp"
#include "objects/graph_message.hpp"

namespace zelv::graph {

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

[[noreturn]] void labelled(const std::string& label, const char* text) {
    throw std::invalid_argument(label + msg::tr(text));
}

// The hue of the largest channel `top` (0 red, 1 green, 2 blue) from the other two, in formula
// order, as a fraction of a turn.
double hueOf(int top, double x, double y, double delta) {
    const double hp = ((x - y) * 60) / delta + 120.0 * top;
    return hp < 0 ? (hp + 360) / 360 : hp / 360;
}

// NaN channels take part in neither the largest nor the smallest; ties go to the first channel.
void rgbToHsvWithNaN(double r, double g, double b, double& h, double& s, double& v) {
    const double c[3] = {r, g, b};
    double hi = -inf, lo = inf;
    int top = -1;
    for (int k = 0; k < 3; ++k) {
        if (c[k] > hi) hi = c[k], top = k;
        if (c[k] < lo) lo = c[k];
    }
    const double delta = hi - lo;
    // The two channels of the hue formula of the largest channel, in formula order.
    static constexpr int pair[3][2] = {{1, 2}, {2, 0}, {0, 1}};
    if (top < 0) {
        h = 0;
    } else {
        const double x = c[pair[top][0]], y = c[pair[top][1]];
        if (delta == 0)
            h = hi == 0 || lo == 1 ? 0 : (std::isnan(x) || std::isnan(y) ? nan : 0);
        else
            h = hueOf(top, x, y, delta);
    }
    s = hi == 0 ? 0 : delta / hi;
    v = std::isinf(hi) ? nan : hi;
}

inline void rgbToHsv(double r, double g, double b, double& h, double& s, double& v) {
    if (!(r == r && g == g && b == b)) {
        rgbToHsvWithNaN(r, g, b, h, s, v);
        return;
    }
    double hi = r, lo = r;
    int top = 0;
    if (g > hi) hi = g, top = 1;
    if (b > hi) hi = b, top = 2;
    lo = std::min(lo, std::min(g, b));
    const double delta = hi - lo;
    if (delta == 0)
        h = 0;
    else
        h = top == 0 ? hueOf(0, g, b, delta) : top == 1 ? hueOf(1, b, r, delta) : hueOf(2, r, g, delta);
    s = hi == 0 ? 0 : delta / hi;
    v = hi;
}

void hsvToRgb(double h, double s, double v, double& r, double& g, double& b) {
    if (std::isnan(h) || std::isnan(s) || std::isnan(v)) {
        r = g = b = nan;
        return;
    }
    const double h6 = 6 * h;
    const double i = std::floor(h6);
    const double f = h6 - i;
    const double p = (1 - s) * v, q = (1 - s * f) * v, t = (1 - s * (1 - f)) * v;
    switch (static_cast<int>(i)) {
        case 0: r = v, g = t, b = p; break;
        case 1: r = q, g = v, b = p; break;
        case 2: r = p, g = v, b = t; break;
        case 3: r = p, g = q, b = v; break;
        case 4: r = t, g = p, b = v; break;
        case 5: r = v, g = p, b = q; break;
        // H = 1 is the red of H = 0.
        default: r = v, g = p, b = t; break;
    }
}

// The argument checks of both directions but the range of the values (checked as they are
// converted); the input as double and its own type code.
std::shared_ptr<za_obj> validateColorInput(const value_ptr& arg, bool toHsv, int& type) {
    const std::string label = toHsv ? "RGB" : "HSV";
    type = arg->type();
    if (!(type >= ZA_INT8 && type <= ZA_COMPLEX_SINGLE) && type != ZA_LOGICAL) msg::arg_error("输入参数必须为数组。");
    if (type == ZA_COMPLEX_DOUBLE || type == ZA_COMPLEX_SINGLE) msg::arg_error("%s 应为 实数。", label.c_str());
    std::shared_ptr<za_obj> data = internal::matrix_numeric_cast<ZA_DOUBLE>(arg);
    const auto& m = data->payload<matrix<double>>();
    if (m.ndims() < 3) {
        if (m.is_empty() || m.cols() != 3) labelled(toHsv ? "rgb" : "hsv", "map 必须为 cx3 的数组。");
        if (toHsv && type != ZA_DOUBLE) labelled(label, "Map 应为以下类型之一: double");
    } else {
        if (m.dim(2) != 3) msg::arg_error("%s 必须为 mxnx3 的数组。", label.c_str());
        if (toHsv && type != ZA_UINT8 && type != ZA_UINT16 && type != ZA_DOUBLE && type != ZA_SINGLE)
            msg::arg_error("RGB 应为以下类型之一: uint8, uint16, double, single");
    }
    if (!toHsv && type != ZA_DOUBLE && type != ZA_SINGLE && type != ZA_LOGICAL)
        labelled(label, "Map 应为以下类型之一: double, single, logical");
    return data;
}

bool outsideUnit(double x) { return x < 0 || x > 1; }

// Converts count triples (channels step apart); with Check, also tells whether a value read lies
// outside [0, 1] (NaN does not), without a branch per value.
template <void (*Convert)(double, double, double, double&, double&, double&), bool Check>
bool convertTriples(const double* in, double* out, long count, long step) {
    int outside = 0;
    for (long k = 0; k < count; ++k) {
        const double a = in[k], b = in[k + step], c = in[k + 2 * step];
        if constexpr (Check) outside |= static_cast<int>(outsideUnit(a)) | static_cast<int>(outsideUnit(b)) | static_cast<int>(outsideUnit(c));
        Convert(a, b, c, out[k], out[k + step], out[k + 2 * step]);
    }
    return outside != 0;
}

template <void (*Convert)(double, double, double, double&, double&, double&)>
bool convertAll(const double* in, double* out, long count, bool check) {
    return check ? convertTriples<Convert, true>(in, out, count, count) : convertTriples<Convert, false>(in, out, count, count);
}

}  // namespace

void convertColorSpace(inputs_t& in, outputs_t& out, const char* name) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 1) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const bool toHsv = std::string(name) == "rgb2hsv";
    int type = 0;
    const auto data = validateColorInput(in[0], toHsv, type);
    const matrix<double> src = data->payload<matrix<double>>().contiguous();
    const bool map = src.ndims() < 3;
    // Blocks beyond the first m-by-n-by-3 stay 0.
    auto* result = src.ndims() == 3 || map ? new matrix<double>(matrix<double>::for_overwrite(src.dim_vec()))
                                           : new matrix<double>(src.dim_vec());
    auto value = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), result);
    const long count = map ? src.rows() : src.rows() * src.cols();
    // Floating values must lie in [0, 1]: those of the converted block are checked on the way,
    // the blocks after it here. Nothing is stored before the check has passed.
    const bool check = type == ZA_DOUBLE || type == ZA_SINGLE;
    bool outside = false;
    for (long k = 3 * count; check && k < src.size(); ++k) outside = outside || outsideUnit(src.data()[k]);
    if (toHsv)
        outside |= convertAll<&rgbToHsv>(src.data(), result->data(), count, check);
    else
        outside |= convertAll<&hsvToRgb>(src.data(), result->data(), count, check);
    if (outside) msg::arg_error("颜色值必须在 [0,1] 范围内。");
    if (out.empty()) out.resize(1);
    out[0] = std::move(value);
}

}  // namespace zelv::graph

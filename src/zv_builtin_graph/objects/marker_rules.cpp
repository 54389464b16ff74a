/*
 * Turns size and alpha data into marker sizes and opacities, and refuses values that break the
 * marker objects' rules. The functions keep no state and take plain numbers and dimension lists,
 * so a caller unpacks its property values first. Refusals go through msg::arg_error, while the
 * mapping functions return a result or rewrite their argument in place.
 */
#include "objects/marker_rules.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "objects/graph_message.hpp"

namespace zelv::graph::marker {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTiny = 2.220446049250313e-16;  // 2^-52
}  // namespace

// Diameter of the circle whose area is sizeData: 36 gives 2 * sqrt(36 / pi), about 6.77.
double scatterMarkerSize(double sizeData) {
    if (std::isnan(sizeData)) return sizeData;
    return 2.0 * std::sqrt(sizeData / kPi);
}

void checkScatterSizeData(const std::vector<double>& sizeData) {
    // Zero and negative values are refused; positive infinity passes.
    for (double v : sizeData)
        if (!std::isnan(v) && !(v > 0)) msg::arg_error("大小数据必须为正的数值类型的向量或为 nan。");
}

void updateSizeDataRange(const std::vector<double>& sizeData, std::pair<double, double>& range) {
    if (sizeData.empty()) return;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (double v : sizeData) {
        if (!std::isfinite(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Still infinite means that no finite value was found.
    if (std::isinf(lo)) {
        range = {0.0, 1.0};
        return;
    }
    // Sizes 5 and 5 give [4, 5], so the range keeps a width to interpolate over.
    if (hi - lo < kTiny) lo -= 1.0;
    range = {lo, hi};
}

double bubbleMarkerSize(double d, std::pair<double, double> limits, std::pair<double, double> sizes) {
    const auto [l0, l1] = limits;
    const auto [r0, r1] = sizes;
    // These two exits clamp d and also keep equal limits from reaching the division. With limits 0
    // to 10 and sizes 5 to 25, d = 5 gives 15.
    if (d <= l0) return r0;
    if (d >= l1) return r1;
    return r0 + (d - l0) * (r1 - r0) / (l1 - l0);
}

void normalizeToUnitRange(std::vector<double>& values) {
    if (values.empty()) return;
    const auto [mn, mx] = std::minmax_element(values.begin(), values.end());
    // Copied before the loop, because mn and mx point into the vector being overwritten.
    const double lo = *mn, span = *mx - *mn;
    for (double& v : values) v = (v - lo) / span;
}

std::vector<double> mappedAlphas(const std::vector<double>& alphaData, const std::string& mapping,
                                 std::pair<double, double> alim) {
    std::vector<double> out(alphaData);
    std::string m(mapping);
    std::transform(m.begin(), m.end(), m.begin(), [](unsigned char c) { return std::tolower(c); });
    if (m == "none") {
        for (double& v : out) v = v >= 1 ? 1.0 : (v <= 0 ? 0.0 : v);
        return out;
    }
    const double span = alim.second - alim.first;
    for (double& v : out) {
        // With alim 2 to 6, a value of 3 becomes 0.25.
        v = (v - alim.first) / span;
        if (v < 0) v = 0;
        if (v > 1) v = 1;
    }
    return out;
}

void checkRgbTriple(const std::vector<double>& rgb) {
    bool ok = rgb.size() == 3;
    // NaN fails both comparisons and is refused too.
    for (double v : rgb) ok = ok && v >= 0 && v <= 1;
    if (!ok) msg::arg_error("RGB 三元组无效。指定由 0 到 1 之间的值组成的三元素向量。");
}

void checkNumBubbles(const std::vector<double>& value) {
    if (value.size() != 1) msg::arg_error("NumBubbles 必须是数值标量。");
    if (value[0] != 2 && value[0] != 3) msg::arg_error("NumBubbles 必须是 2 或者 3。");
}

void checkLimitLabels(bool textList, std::size_t count) {
    if (!textList) msg::arg_error("limitLabels 必须是字符串数组或字符向量元胞数组。");
    if (count != 2 && count != 3) msg::arg_error("limitLabels 元素个数必须是 2 或者 3。");
}

void checkQuiverGrid(const std::vector<long>& xDims, const std::vector<long>& uDims) {
    if (xDims == uDims) return;
    long n = 1, nonUnit = 0;
    for (long d : xDims) {
        n *= d;
        if (d != 1) ++nonUnit;
    }
    const long cols = uDims.size() >= 2 ? uDims[1] : 1;
    // Either orientation fits: for a 3-by-4 U, X may be 1-by-4 or 4-by-1.
    if (xDims.size() == 2 && nonUnit <= 1 && n == cols) return;
    msg::arg_error("X 的大小必须与 U 的大小或 U 的列数匹配。");
}

void checkQuiverDataDims(const std::string& name, const std::vector<long>& dims) {
    if (dims.size() > 3) msg::arg_error("%s 不支持维度超过 3 的数据", name.c_str());
}

}  // namespace zelv::graph::marker

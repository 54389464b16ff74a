// accum_naive(subs, vals, n): sums vals into the n bins that subs name; subscripts outside
// 1..n are skipped. Only the first rows(subs) subscripts are read.
#include "module_frame.hpp"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

const char* const k_name = "accum_naive";

}  // namespace

extern "C" void zvxFunction(int nlhs, zxArray* plhs[], int nrhs, const zxArray* prhs[])
{
    require_inputs(k_name, nrhs, 3);
    const double n = zxGetScalar(prhs[2]);
    // Checked before anything is created: no array of that length can exist.
    if (!(n > -1.0) || n >= 0x1p60)
        throw std::length_error(std::string(k_name) + ": 输出长度无效。");
    // Truncated toward zero by the conversion: 0 for n in (-1, 1).
    const auto length = static_cast<std::size_t>(static_cast<std::int64_t>(n));
    const auto count = static_cast<std::int32_t>(zxGetM(prhs[0]));
    const std::size_t m = count > 0 ? static_cast<std::size_t>(count) : 0;
    const double* subs = doubles(k_name, prhs[0], m);
    const double* vals = doubles(k_name, prhs[1], m);

    zxArray* out = zxCreateDoubleMatrix(length, 1, 0);
    double* sums = zxGetDoubles(out);
    for (std::size_t i = 0; i < m; ++i) {
        // The subscript truncated toward zero: below 2^63 the conversion truncates exactly, and
        // the integer converts back exactly; anything at or above that exceeds every n.
        const double x = subs[i];
        if (!(x >= 1.0 && x < 0x1p63)) continue;
        const auto s = static_cast<std::int64_t>(x);
        if (static_cast<double>(s) <= n) sums[static_cast<std::size_t>(s) - 1] += vals[i];
    }
    plhs[0] = out;
    (void)nlhs;
}

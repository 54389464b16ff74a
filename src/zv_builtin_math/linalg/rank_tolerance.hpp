#pragma once
// The default tolerance of the rank decisions (rank, pinv, null, orth, rref): max(m, n) units of
// the input's own precision R at a scale, so that single rounding noise is not counted as rank.
#include <algorithm>
#include <cmath>
#include <limits>

namespace zelv::internal::linalg {

// The distance from |x| to the next larger number of precision R; the smallest subnormal below
// the normal range, the last gap below the largest finite number at it, NaN for NaN.
template <class R> double spacing(double x) {
    using lim = std::numeric_limits<R>;
    const R a = static_cast<R>(std::fabs(x));
    if (std::isnan(a)) return a;
    if (a < lim::min()) return lim::denorm_min();
    if (a >= lim::max()) return static_cast<double>(lim::max()) - std::nextafter(lim::max(), R(0));
    return static_cast<double>(std::nextafter(a, lim::infinity())) - static_cast<double>(a);
}

enum class tolerance_unit { spacing, relative };

// max(m, n) times the spacing of R at scale (the largest singular value), or times eps(R)·scale
// (a norm of the matrix).
template <class R> double rank_tolerance(long m, long n, double scale, tolerance_unit unit) {
    const double size = static_cast<double>(std::max(m, n));
    if (unit == tolerance_unit::spacing) return size * spacing<R>(scale);
    return size * static_cast<double>(std::numeric_limits<R>::epsilon()) * scale;
}

}  // namespace zelv::internal::linalg

// One-dimensional interpolation: the per-line caches, the raw and cached evaluators and the line
// evaluation. Quantities formed from coordinates alone stay in T; differences, slopes and
// coefficients are formed with ordinary promotion and kept in U.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <lapacke.h>

#include "arith/elementwise_impl.hpp"
#include "interp/grid_interp.hpp"
#include "interp/kernel_detail.hpp"
#include "message.hpp"

namespace zelv::gridInter {

namespace detail {

// Throws a std::string by value, so a handler for std::exception does not catch it.
void unknown_error() { throw std::string(internal::msg::tr("未知错误")); }

}  // namespace detail

namespace {

using namespace detail;

template <class U> constexpr U nan_of() { return std::numeric_limits<U>::quiet_NaN(); }

// The three-point end slope with its two shape tests.
template <class U, class T> U pchip_end(T h0, T h1, U d0, U d1) {
    // Starts from a three-point estimate weighted by the widths. A result whose sign opposes the
    // end difference becomes 0: widths 1 and 1 with d0 = 1, d1 = 5 give -1, hence 0. If the two
    // differences disagree in sign, the size is capped at 3 * |d0|: d0 = 1, d1 = -4 gives 3.5,
    // hence 3.
    U s = static_cast<U>(((2 * h0 + h1) * d0 - h0 * d1) / (h0 + h1));
    if (s * d0 < 0) s = 0;
    else if (d0 * d1 < 0 && std::abs(s) > 3 * std::abs(d0)) s = static_cast<U>(3 * d0);
    return s;
}

// Slope rules at point j of n; h(i) gives the width and d(i) the divided difference of interval i.
template <class U, class H, class D> U pchip_slope(long j, long n, const H& h, const D& d) {
    // Both end rules read two intervals, so n must be at least 3; callers turn two-point lines
    // into linear ones first.
    if (j == 0) return pchip_end<U>(h(0), h(1), d(0), d(1));
    // The right end is the mirror image of the left: the outermost interval is passed first, then
    // its inner neighbour.
    if (j == n - 1) return pchip_end<U>(h(n - 2), h(n - 3), d(n - 2), d(n - 3));
    const U d0 = d(j - 1), d1 = d(j);
    if (d0 * d1 <= 0) return 0;  // an extremum or a flat side; a NaN product takes the formula
    // A harmonic mean of the two differences, weighted by the widths, which leans towards the
    // flatter side. With equal widths, differences 1 and 3 give 6 / (3 + 1) = 1.5 rather than 2.
    const auto w1 = 2 * h(j) + h(j - 1), w2 = h(j) + 2 * h(j - 1);
    return static_cast<U>((w1 + w2) / (w1 / d0 + w2 / d1));
}

// Takes no widths because the formulas hold for equal spacing only. They are exact for a parabola:
// samples 0, 1, 4 at unit spacing have differences 1 and 3, and the slopes come out as 0, 2 and 4.
// Needs n of at least 3.
template <class U, class D> U cubic_slope(long j, long n, const D& d) {
    if (j == 0) return static_cast<U>((3 * d(0) - d(1)) * 0.5);
    if (j == n - 1) return static_cast<U>((3 * d(n - 2) - d(n - 3)) * 0.5);
    return static_cast<U>((d(j) + d(j - 1)) * 0.5);
}

// Divided differences extended by two on each side (k from -2 to n).
template <class U, class D> U makima_delta(long k, long n, const D& d) {
    // Values outside the real range continue the outer two differences in a straight line, so n
    // must be at least 3. With n = 3 and differences 1, 3 the extended row is -3, -1, 1, 3, 5, 7.
    // The outermost entry on each side is built from the one next to it, so the recursion goes one
    // level deep.
    if (k >= 0 && k <= n - 2) return d(k);
    if (k == -1) return static_cast<U>(2 * d(0) - d(1));
    if (k == -2) return static_cast<U>(2 * makima_delta<U>(-1, n, d) - d(0));
    if (k == n - 1) return static_cast<U>(2 * d(n - 2) - d(n - 3));
    return static_cast<U>(2 * makima_delta<U>(n - 1, n, d) - d(n - 2));
}

// Reads e from j - 2 to j + 1, which is why the differences must be extended by two on each side.
// Each neighbouring difference is weighted by the roughness of the opposite side, so the slope
// follows the smoother side: 0, 0, 1, 1 gives right = 1, left = 0 and a slope of 0.
template <class U, class E> U makima_slope(long j, const E& e) {
    const U a = e(j - 2), b = e(j - 1), c = e(j), f = e(j + 1);
    const U right = static_cast<U>(std::abs(f - c) + std::abs(f + c) * 0.5);
    const U left = static_cast<U>(std::abs(b - a) + std::abs(b + a) * 0.5);
    const U sum = right + left;
    // The sum is zero only when all four differences are zero; without this test a flat stretch
    // would divide 0 by 0 and yield NaN.
    if (sum == 0) return 0;
    return static_cast<U>((right * b + left * c) / sum);
}

// Coefficients in ascending powers of the offset from the segment's left point: a + b*t + c*t^2 +
// d*t^3.
template <class U> struct segment {
    U a, b, c, d;
};

// Builds the cubic that starts at y0, has slopes s0 and s1 at its ends and rises by delta * h.
// With y0 = 0, s0 = 0, s1 = 2, delta = 1 and h = 1 the result is c = 1, d = 0, which is t^2.
template <class U, class T> segment<U> hermite(U y0, U s0, U s1, U delta, T h) {
    return {y0, s0, static_cast<U>((3 * delta - 2 * s0 - s1) / h), static_cast<U>((s0 + s1 - 2 * delta) / (h * h))};
}

// Here t is the distance from the segment's left point, not from the start of the line. It is
// negative when the first segment is extended to the left.
template <class U, class T> U segment_value(const segment<U>& s, T t) {
    return static_cast<U>(s.a + (s.b * t + (s.d * t * t * t + s.c * t * t)));
}

// Segment i of a cubic method from the points it needs; `hu` is the uniform width of "cubic".
template <class T, class U> segment<U> raw_segment(std::uint32_t m, const T* x, const U* y, long n, long i, T hu) {
    if (m == cubic) {
        // Every interval is divided by the same width, whatever the real spacing of x;
        // build_coefficients does the same, so raw and cached results rest on the same slopes.
        auto d = [&](long k) { return static_cast<U>((y[k + 1] - y[k]) / hu); };
        return hermite(y[i], cubic_slope<U>(i, n, d), cubic_slope<U>(i + 1, n, d), d(i), hu);
    }
    auto h = [&](long k) { return static_cast<T>(x[k + 1] - x[k]); };
    auto d = [&](long k) { return static_cast<U>((y[k + 1] - y[k]) / h(k)); };
    if (m == pchip) return hermite(y[i], pchip_slope<U>(i, n, h, d), pchip_slope<U>(i + 1, n, h, d), d(i), h(i));
    // Differences are computed on demand, so one query touches only the samples around segment i
    // instead of the whole line.
    auto e = [&](long k) { return makima_delta<U>(k, n, d); };
    return hermite(y[i], makima_slope<U>(i, e), makima_slope<U>(i + 1, e), d(i), h(i));
}

// The line through points k-1 and k at x.
template <class T, class U> U two_point_line(const T* x, const U* y, long k, T q) {
    // Also serves extrapolation, where one weight exceeds 1 and the other is negative: points (0,
    // 10) and (2, 20) at q = 3 give 20 * 1.5 - 0.5 * 10 = 25.
    const T h = x[k] - x[k - 1];
    return static_cast<U>(y[k] * ((q - x[k - 1]) / h) + ((x[k] - q) / h) * y[k - 1]);
}

// The segment that serves a query: 0 on the left, n-2 on the right, else from the lower search.
template <class T> long segment_of(int where, const T* x, long n, T q) {
    if (where == left_side) return 0;
    if (where == right_side) return n - 2;
    const long k = lower_search(x, n, q);
    // Index 0 has no interval to its left, so it is served by segment 0 instead of -1.
    return k == 0 ? 0 : k - 1;
}

template <class T, class U> U cached_eval(int where, std::uint32_t m, const interp_cache<T, U>& c, T q) {
    const T* x = c.grid;
    const U* y = c.values;
    const long n = c.npoints;
    // Must come before the coefficient lookup: make_interp_cache leaves coefs empty for a
    // two-point cubic method, so reading them would run out of bounds.
    if (n == 2 && is_cubic(m)) return raw_eval(where, linear, x, y, n, q, static_cast<T>(x[1] - x[0]));
    if (m > none) unknown_error();
    // The n - 1 midpoints split the line into n zones, so the search result indexes the samples
    // directly. Outside the grid the call goes on to raw_eval, which returns the end sample.
    if (m == nearest && where == inside_grid) return y[upper_search(c.midpoints[0].data(), n - 1, q)];
    if (is_cubic(m)) {
        const long i = segment_of(where, x, n, q);
        const segment<U> s{c.coefs[0][i], c.coefs[1][i], c.coefs[2][i], c.coefs[3][i]};
        return segment_value(s, static_cast<T>(q - x[i]));
    }
    // The methods that reach this point need no prepared data, so the cache only supplies the
    // grid, the samples and the count.
    return raw_eval(where, m, x, y, n, q, static_cast<T>(x[1] - x[0]));
}

// Not-a-knot spline slopes, n >= 4.
template <class T, class U>
std::vector<U> spline_slopes(const T* x, const std::vector<T>& h, const std::vector<U>& d, long n) {
    // Sets up one equation per point with the slopes as unknowns. Interior row j reads h[j] *
    // s[j-1] + 2 * (h[j-1] + h[j]) * s[j] + h[j-1] * s[j+1] = rhs[j], which makes the second
    // derivative continuous there. For x^2 sampled at 0, 1, 2, 3, row 1 is 0 + 4 * 2 + 4 = 12 = 3
    // * (1 + 3).
    std::vector<U> upper(n - 1), diagonal(n), lower(n - 1), rhs(n);
    const U first_span = static_cast<U>(x[2] - x[0]);
    const U last_span = static_cast<U>(x[n - 1] - x[n - 3]);
    upper[0] = first_span;
    for (long j = 1; j < n - 1; ++j) upper[j] = static_cast<U>(h[j - 1]);
    // The first and last rows carry the not-a-knot condition: the third derivative is continuous
    // at the second and the next-to-last point. They use two intervals at each end, not just the
    // outermost one.
    diagonal[0] = static_cast<U>(h[1]);
    for (long j = 1; j < n - 1; ++j) diagonal[j] = static_cast<U>(2 * (h[j - 1] + h[j]));
    diagonal[n - 1] = static_cast<U>(h[n - 3]);
    // lower[j] belongs to row j + 1, hence the shifted width index; the last entry is part of the
    // closing row and is set separately.
    for (long j = 0; j < n - 2; ++j) lower[j] = static_cast<U>(h[j + 1]);
    lower[n - 2] = last_span;
    rhs[0] = static_cast<U>(((2 * first_span + h[0]) * h[1] * d[0] + h[0] * h[0] * d[1]) / first_span);
    for (long j = 1; j < n - 1; ++j) rhs[j] = static_cast<U>(3 * (h[j] * d[j - 1] + h[j - 1] * d[j]));
    rhs[n - 1] = static_cast<U>(((2 * last_span + h[n - 2]) * h[n - 3] * d[n - 2] + h[n - 2] * h[n - 2] * d[n - 3]) /
                                last_span);
    return solve_tridiagonal(upper, diagonal, lower, rhs);
}

template <class T, class U> void build_coefficients(std::uint32_t m, interp_cache<T, U>& c) {
    const T* x = c.grid;
    const U* y = c.values;
    const long n = c.npoints;
    // Starts out as zeros, which the three-point spline relies on: it never writes D, so its cubic
    // term stays 0.
    c.coefs.assign(4, std::vector<U>(n - 1));
    std::vector<U>& A = c.coefs[0];
    std::vector<U>& B = c.coefs[1];
    std::vector<U>& C = c.coefs[2];
    std::vector<U>& D = c.coefs[3];
    if (m == spline && n == 3) {
        // The one parabola through the three points, expanded about x_0 and x_1.
        const T p = x[1] - x[0], q = x[2] - x[0];
        // Divisor of the parabola fit; it is nonzero as long as the three grid points differ. With
        // x = 0, 1, 2 and y = 0, 1, 4: p = 1, q = 2, v = 2, so B[0] = 0, C[0] = 1 and B[1] = 2.
        const T v = p * q * (q - p);
        const U y1 = y[1] - y[0], y2 = y[2] - y[0];
        A[0] = y[0];
        B[0] = static_cast<U>((q * q * y1 - p * p * y2) / v);
        C[0] = static_cast<U>((p * y2 - q * y1) / v);
        A[1] = y[1];
        B[1] = static_cast<U>(B[0] + 2 * C[0] * (x[1] - x[0]));
        C[1] = C[0];
        return;
    }
    const T hu = x[1] - x[0];
    // For cubic the first width stands for all intervals; the other methods overwrite it with the
    // real ones.
    std::vector<T> h(n - 1, hu);
    if (m != cubic)
        for (long i = 0; i < n - 1; ++i) h[i] = x[i + 1] - x[i];
    std::vector<U> d(n - 1);
    for (long i = 0; i < n - 1; ++i) d[i] = static_cast<U>((y[i + 1] - y[i]) / h[i]);
    auto hf = [&](long i) { return h[i]; };
    auto df = [&](long i) { return d[i]; };
    std::vector<U> s(n);
    if (m == pchip) {
        for (long j = 0; j < n; ++j) s[j] = pchip_slope<U>(j, n, hf, df);
    } else if (m == cubic) {
        for (long j = 0; j < n; ++j) s[j] = cubic_slope<U>(j, n, df);
    } else if (m == makima) {
        // Holds the differences for k = -2 to n, which is n + 3 values stored with an offset of 2;
        // ef undoes that offset.
        std::vector<U> e(n + 3);
        for (long k = -2; k <= n; ++k) e[k + 2] = makima_delta<U>(k, n, df);
        auto ef = [&](long k) { return e[k + 2]; };
        for (long j = 0; j < n; ++j) s[j] = makima_slope<U>(j, ef);
    } else {
        s = spline_slopes(x, h, d, n);
    }
    for (long i = 0; i < n - 1; ++i) {
        // Neighbouring segments share the slope s[i + 1], which keeps the first derivative
        // continuous across grid points.
        const segment<U> g = hermite(y[i], s[i], s[i + 1], d[i], h[i]);
        A[i] = g.a;
        B[i] = g.b;
        C[i] = g.c;
        D[i] = g.d;
    }
}

template <class V, class Solve>
std::vector<V> solve_with(const std::vector<V>& upper, const std::vector<V>& diagonal, const std::vector<V>& lower,
                          const std::vector<V>& rhs, Solve solve) {
    // The matrix comes from the grid widths alone; a NaN sample spreads over the whole line, as
    // it would through the elimination, where the solver would report it as a zero pivot.
    if (std::any_of(rhs.begin(), rhs.end(), [](V v) { return std::isnan(v); }))
        return std::vector<V>(rhs.size(), std::numeric_limits<V>::quiet_NaN());
    // The LAPACK solver overwrites its band arrays and replaces the right-hand side with the
    // solution, so it works on copies. Any nonzero status, such as a zero pivot, becomes an
    // exception.
    std::vector<V> du(upper), d(diagonal), dl(lower), b(rhs);
    const lapack_int n = static_cast<lapack_int>(d.size());
    if (solve(LAPACK_COL_MAJOR, n, 1, dl.data(), d.data(), du.data(), b.data(), n) != 0) unknown_error();
    return b;
}

}  // namespace

// The two overloads select the LAPACK routine by element type, which lets spline_slopes make one
// call for either precision of U.
std::vector<float> solve_tridiagonal(const std::vector<float>& upper, const std::vector<float>& diagonal,
                                     const std::vector<float>& lower, const std::vector<float>& rhs) {
    return solve_with(upper, diagonal, lower, rhs, LAPACKE_sgtsv);
}

std::vector<double> solve_tridiagonal(const std::vector<double>& upper, const std::vector<double>& diagonal,
                                      const std::vector<double>& lower, const std::vector<double>& rhs) {
    return solve_with(upper, diagonal, lower, rhs, LAPACKE_dgtsv);
}

// The cache stores the caller's grid and values pointers, not copies, so both arrays must outlive
// it. The grid needs at least two points. An unknown method throws before anything is computed.
template <class T, class U>
std::shared_ptr<interp_cache<T, U>> make_interp_cache(std::uint32_t m, const T* grid, const U* values, long n) {
    auto c = std::make_unique<interp_cache<T, U>>();
    c->grid = grid;
    c->values = values;
    c->npoints = n;
    if (m > none) unknown_error();
    // These cases leave midpoints and coefs empty; cached_eval sends them to raw_eval.
    if (needs_nothing(m) || (n == 2 && is_cubic(m))) return c;
    if (m == nearest) {
        auto& mid = c->midpoints.emplace_back(n - 1);
        for (long i = 0; i < n - 1; ++i) mid[i] = static_cast<T>((grid[i + 1] + grid[i]) * static_cast<T>(0.5));
    } else {
        build_coefficients(m, *c);
    }
    return c;
}

namespace detail {

// The caller has already classified q: inside_grid promises x[0] <= q <= x[n-1], and the searches
// and index arithmetic below depend on it. first_width is used by cubic alone.
template <class T, class U>
U raw_eval(int where, std::uint32_t m, const T* x, const U* y, long n, T q, T first_width) {
    if (n == 2 && is_cubic(m)) m = linear;
    switch (m) {
        case next:
            if (where == left_side) return y[0];
            if (where == right_side) return nan_of<U>();
            return y[lower_search(x, n, q)];
        case previous:
            if (where == left_side) return nan_of<U>();
            if (where == right_side) return y[n - 1];
            // Inside the grid at least the first point lies at or below q, so the index after
            // subtracting 1 does not fall below 0.
            return y[upper_search(x, n, q) - 1];
        case nearest: {
            if (where == left_side) return y[0];
            if (where == right_side) return y[n - 1];
            const long k = lower_search(x, n, q);
            if (k == 0) return y[0];
            // A tie goes to the right-hand point: between 0 and 2, q = 1 compares 1 > 1, which is
            // false, and returns y[k].
            return (x[k] - q) > (q - x[k - 1]) ? y[k - 1] : y[k];
        }
        case linear: {
            if (where == left_side) return two_point_line(x, y, 1, q);
            if (where == right_side) return two_point_line(x, y, n - 1, q);
            const long k = lower_search(x, n, q);
            if (k == 0) return y[0];
            // Returning the sample directly keeps it exact and stops a NaN or infinite left
            // neighbour from spoiling it, since 0 times such a value is NaN.
            if (q == x[k]) return y[k];
            return two_point_line(x, y, k, q);
        }
        case none: return nan_of<U>();
        case spline: {
            // A spline slope depends on every sample of the line, so even one query has to solve
            // the whole system. That is why eval_line_impl never takes the raw path when the
            // method is spline.
            const auto c = make_interp_cache(spline, x, y, n);
            return cached_eval(where, spline, *c, q);
        }
        case pchip:
        case cubic:
        case makima: {
            const long i = segment_of(where, x, n, q);
            return segment_value(raw_segment(m, x, y, n, i, first_width), static_cast<T>(q - x[i]));
        }
        default: unknown_error();
    }
}

// Writes n slopes to the caller's buffer, one per grid point, without building segments except in
// the three-point case.
template <class T, class U> void spline_line_slopes(const T* x, const U* y, long n, U* slopes) {
    if (n == 2) {
        slopes[0] = slopes[1] = static_cast<U>((y[1] - y[0]) / (x[1] - x[0]));
        return;
    }
    if (n == 3) {
        const auto c = make_interp_cache(spline, x, y, n);
        slopes[0] = c->coefs[1][0];
        slopes[1] = c->coefs[1][1];
        // There are only two segments, so the slope at the last point comes from differentiating
        // the second one at its right end: for samples 0, 1, 4 at unit spacing, 2 + 2 * 1 * 1 = 4.
        slopes[2] = static_cast<U>(c->coefs[1][1] + 2 * c->coefs[2][1] * (x[2] - x[1]));
        return;
    }
    std::vector<T> h(n - 1);
    std::vector<U> d(n - 1);
    for (long i = 0; i < n - 1; ++i) {
        h[i] = x[i + 1] - x[i];
        d[i] = static_cast<U>((y[i + 1] - y[i]) / h[i]);
    }
    const std::vector<U> s = spline_slopes(x, h, d, n);
    std::copy(s.begin(), s.end(), slopes);
}

template <class T, class U>
U point_value(std::uint32_t method, std::uint32_t extrap, const T* x, const U* y, long n, T q, T first_width) {
    // NaN fails both comparisons below and would otherwise be treated as lying inside the grid.
    // Both end points count as inside, so they use the method and not the extrapolation.
    if (std::isnan(q)) return nan_of<U>();
    if (q < x[0]) return raw_eval(left_side, extrap, x, y, n, q, first_width);
    if (q > x[n - 1]) return raw_eval(right_side, extrap, x, y, n, q, first_width);
    return raw_eval(inside_grid, method, x, y, n, q, first_width);
}

template <class T, class U>
void eval_line_impl(const T* x, const U* y, long n, const T* queries, U* out, long m, std::uint32_t method,
                    std::uint32_t extrap, bool split) {
    // Preparing a cache costs work over all n points, so it is skipped when there are no more
    // queries than points or when neither method needs prepared data. With n = 1000, pchip runs
    // raw for 10 queries and cached for 5000.
    const bool raw = method != spline && (m <= n || (needs_nothing(method) && needs_nothing(extrap)));
    std::shared_ptr<interp_cache<T, U>> inner, outer;
    if (!raw) {
        inner = make_interp_cache(method, x, y, n);
        // One cache serves both roles when the methods agree, which avoids a second solve.
        outer = extrap == method ? inner : make_interp_cache(extrap, x, y, n);
    }
    const T width = x[1] - x[0];
    // Handles the half-open range [first, last). It only reads the caches and writes only out[j]
    // of its own range, so separate ranges can run at the same time.
    auto run = [&](long first, long last) {
        if (raw) {
            for (long j = first; j < last; ++j) out[j] = point_value(method, extrap, x, y, n, queries[j], width);
            return;
        }
        for (long j = first; j < last; ++j) {
            const T q = queries[j];
            // Same order of tests as point_value, with NaN first, so both paths classify a query
            // alike.
            if (std::isnan(q)) out[j] = nan_of<U>();
            else if (q < x[0]) out[j] = cached_eval(left_side, extrap, *outer, q);
            else if (q > x[n - 1]) out[j] = cached_eval(right_side, extrap, *outer, q);
            else out[j] = cached_eval(inside_grid, method, *inner, q);
        }
    };
    // Short lines stay on the calling thread even when splitting is allowed, and m = 0 writes
    // nothing.
    if (split && m > parallel_queries) internal::engine::parallel_items(m, run);
    else if (m > 0) run(0, m);
}

}  // namespace detail

// The side is taken on trust in this and the next two functions: x is not compared with the grid,
// which must have at least two points.
template <class T, class U> U eval_left(std::uint32_t m, const T* grid, const U* values, long n, T x) {
    return raw_eval(left_side, m, grid, values, n, x, static_cast<T>(grid[1] - grid[0]));
}
template <class T, class U> U eval_right(std::uint32_t m, const T* grid, const U* values, long n, T x) {
    return raw_eval(right_side, m, grid, values, n, x, static_cast<T>(grid[1] - grid[0]));
}
template <class T, class U> U eval_inside(std::uint32_t m, const T* grid, const U* values, long n, T x) {
    return raw_eval(inside_grid, m, grid, values, n, x, static_cast<T>(grid[1] - grid[0]));
}
// In the cached variants m must be the method the cache was built with, because cached_eval reads
// the midpoints or coefficients that belong to m.
template <class T, class U> U eval_left_cached(std::uint32_t m, cache_ptr<T, U> cache, T x) {
    return cached_eval(left_side, m, *cache, x);
}
template <class T, class U> U eval_right_cached(std::uint32_t m, cache_ptr<T, U> cache, T x) {
    return cached_eval(right_side, m, *cache, x);
}
template <class T, class U> U eval_inside_cached(std::uint32_t m, cache_ptr<T, U> cache, T x) {
    return cached_eval(inside_grid, m, *cache, x);
}

template <class T, class U>
void eval_line(const T* grid, const U* values, long n, const T* queries, U* out, long m, std::uint32_t method,
               std::uint32_t extrap) {
    // Passes split as false, so the whole line is evaluated on the calling thread.
    eval_line_impl(grid, values, n, queries, out, m, method, extrap, false);
}

// The template bodies live in this source file, so other sources can link only against the type
// pairs instantiated here. A new pair, or a new template used elsewhere, has to be added to this
// list.
#define ZV_GRID_INTERP_KERNELS(T, U)                                                                            \
    template std::shared_ptr<interp_cache<T, U>> make_interp_cache(std::uint32_t, const T*, const U*, long);   \
    template U eval_left(std::uint32_t, const T*, const U*, long, T);                                         \
    template U eval_right(std::uint32_t, const T*, const U*, long, T);                                        \
    template U eval_inside(std::uint32_t, const T*, const U*, long, T);                                       \
    template U eval_left_cached(std::uint32_t, cache_ptr<T, U>, T);                                           \
    template U eval_right_cached(std::uint32_t, cache_ptr<T, U>, T);                                          \
    template U eval_inside_cached(std::uint32_t, cache_ptr<T, U>, T);                                         \
    template void eval_line(const T*, const U*, long, const T*, U*, long, std::uint32_t, std::uint32_t);      \
    template U detail::raw_eval(int, std::uint32_t, const T*, const U*, long, T, T);                          \
    template void detail::spline_line_slopes(const T*, const U*, long, U*);                                   \
    template U detail::point_value(std::uint32_t, std::uint32_t, const T*, const U*, long, T, T);             \
    template void detail::eval_line_impl(const T*, const U*, long, const T*, U*, long, std::uint32_t,         \
                                         std::uint32_t, bool);

ZV_GRID_INTERP_KERNELS(float, float)
ZV_GRID_INTERP_KERNELS(float, double)
ZV_GRID_INTERP_KERNELS(double, float)
ZV_GRID_INTERP_KERNELS(double, double)

}  // namespace zelv::gridInter

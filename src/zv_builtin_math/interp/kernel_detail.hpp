#pragma once
// Pieces of the one-dimensional kernels that the N-dimensional drivers share.
#include <cstdint>

namespace zelv::gridInter::detail {

enum region : int { left_side, inside_grid, right_side };

// The "未知错误" text, thrown as a std::string.
[[noreturn]] void unknown_error();

// A raw evaluation in one region; `first_width` is x_1 - x_0 of the whole line (the width
// "cubic" uses everywhere), so that a window of the line evaluates as the whole line does.
template <class T, class U>
U raw_eval(int where, std::uint32_t m, const T* grid, const U* values, long n, T x, T first_width);

// A query located and evaluated raw: NaN gives NaN, outside goes to the extrapolation method.
template <class T, class U>
U point_value(std::uint32_t method, std::uint32_t extrap, const T* grid, const U* values, long n, T x,
              T first_width);

// eval_line; with `split` the queries of the line are divided over the threads.
template <class T, class U>
void eval_line_impl(const T* grid, const U* values, long n, const T* queries, U* out, long m, std::uint32_t method,
                    std::uint32_t extrap, bool split);

// The slopes of the not-a-knot spline through a line at its n points (n >= 2).
template <class T, class U> void spline_line_slopes(const T* grid, const U* values, long n, U* slopes);

// The first of n grid points at which `right` fails (n when it holds everywhere); `right` holds
// on a leading run. On a short grid, which stays in the nearest cache, the steps select instead of
// branching, as their outcomes are unpredictable; on a long one they branch, so the processor
// runs ahead and starts the loads of the next steps early.
template <class T, class Right> long halving_search(const T* grid, long n, const Right& right) {
    const T* base = grid;
    if (n > 4096) {
        while (n > 0) {
            const long half = n / 2;
            if (right(base[half])) {
                base += half + 1;
                n -= half + 1;
            } else {
                n = half;
            }
        }
        return base - grid;
    }
    if (n <= 0) return 0;
    while (n > 1) {
        const long half = n / 2;
        base += static_cast<long>(right(base[half - 1])) * half;
        n -= half;
    }
    return (base - grid) + static_cast<long>(right(*base));
}

// First grid point not less than x / first grid point greater than x. A NaN x gives 0 and n, as
// every comparison with it fails.
template <class T> long lower_search(const T* grid, long n, T x) {
    return halving_search(grid, n, [x](T g) { return x > g; });
}
template <class T> long upper_search(const T* grid, long n, T x) {
    return halving_search(grid, n, [x](T g) { return !(x < g); });
}

}  // namespace zelv::gridInter::detail

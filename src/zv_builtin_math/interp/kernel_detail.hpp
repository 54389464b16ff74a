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

// First grid point not less than x / first grid point greater than x (n when there is none). The
// halving steps select instead of branching, as their outcomes are unpredictable; a NaN x gives 0
// and n, as every comparison with it fails.
template <class T> long lower_search(const T* grid, long n, T x) {
    if (n <= 0) return 0;
    const T* base = grid;
    while (n > 1) {
        const long half = n / 2;
        base += static_cast<long>(base[half - 1] < x) * half;
        n -= half;
    }
    return (base - grid) + static_cast<long>(*base < x);
}
template <class T> long upper_search(const T* grid, long n, T x) {
    if (n <= 0) return 0;
    const T* base = grid;
    while (n > 1) {
        const long half = n / 2;
        base += static_cast<long>(!(x < base[half - 1])) * half;
        n -= half;
    }
    return (base - grid) + static_cast<long>(!(x < *base));
}

}  // namespace zelv::gridInter::detail

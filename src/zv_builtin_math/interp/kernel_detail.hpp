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

// First grid point not less than x / first grid point greater than x.
template <class T> long lower_search(const T* grid, long n, T x) {
    long f = 0, c = n;
    while (c > 0) {
        const long half = c / 2;
        if (x > grid[f + half]) {
            f += half + 1;
            c -= half + 1;
        } else {
            c = half;
        }
    }
    return f;
}
template <class T> long upper_search(const T* grid, long n, T x) {
    long f = 0, c = n;
    while (c > 0) {
        const long half = c / 2;
        if (!(x < grid[f + half])) {
            f += half + 1;
            c -= half + 1;
        } else {
            c = half;
        }
    }
    return f;
}

}  // namespace zelv::gridInter::detail

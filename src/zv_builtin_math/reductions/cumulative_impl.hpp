#pragma once
// The driver and line walker of the cumulative operations, instantiated once per operation in
// its own file with that operation's element rule. A rule gives the start value of a line and
// the join of the running value with the next element.
#include <omp.h>

#include <algorithm>
#include <complex>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../constructors/typed_result.hpp"
#include "../minmax/slice_geometry.hpp"
#include "cumulative.hpp"
#include "reduce_common.hpp"

namespace zelv::internal::cumulative {

using reduce::is_complex_v;
using reduce::is_nan;
using reduce::is_native_int_v;

// Up to this many elements the calling thread runs alone.
constexpr long serial_limit = 100000;

// Logical inputs accumulate into doubles.
template <class T> using out_elem = std::conditional_t<std::is_same_v<T, bool>, double, T>;

// Lines first .. last-1 (before-index fastest). Along the first dimension a line is a run of
// memory; along any other, the lines of one after-index lie side by side, so a block of them is
// walked row by row over consecutive elements, each row joining the row before it in the output.
template <class Rule, bool Reverse, bool Omit, class Tin, class Tout>
void walk_lines(const Tin* in, Tout* out, long before, long len, long first, long last) {
    const Tout start = Rule::template start<Tout>();
    if (before == 1) {
        for (long k = first; k < last; ++k) {
            const Tin* x = in + k * len;
            Tout* y = out + k * len;
            Tout r = start;
            if constexpr (Reverse) {
                for (long i = len - 1; i >= 0; --i) y[i] = r = Rule::template join<Omit, Tout>(r, x[i]);
            } else {
                for (long i = 0; i < len; ++i) y[i] = r = Rule::template join<Omit, Tout>(r, x[i]);
            }
        }
        return;
    }
    for (long k = first; k < last;) {
        const long a = k / before, b0 = k % before;
        const long width = std::min(before - b0, last - k);
        const long base = a * before * len + b0;
        const Tin* x = in + base;
        Tout* y = out + base;
        const long i0 = Reverse ? len - 1 : 0;
        const long step = Reverse ? -before : before;
        {
            const Tin* xr = x + i0 * before;
            Tout* yr = y + i0 * before;
            for (long b = 0; b < width; ++b) yr[b] = Rule::template join<Omit, Tout>(start, xr[b]);
        }
        for (long j = 1; j < len; ++j) {
            const long i = Reverse ? len - 1 - j : j;
            const Tin* xr = x + i * before;
            Tout* yr = y + i * before;
            const Tout* prev = yr - step;
            for (long b = 0; b < width; ++b) yr[b] = Rule::template join<Omit, Tout>(prev[b], xr[b]);
        }
        k += width;
    }
}

template <class Rule, bool Reverse, bool Omit, class Tin, class Tout>
void run_lines(const Tin* in, Tout* out, long before, long len, long after, int threads) {
    if (before < 1 || after < 1 || len < 1) return;
    const long total = before * after;
    // Each thread takes one run of consecutive lines, the first total % T threads one line more.
#pragma omp parallel num_threads(threads)
    {
        const split_range part = static_split(total, omp_get_num_threads(), omp_get_thread_num());
        if (part.count > 0) walk_lines<Rule, Reverse, Omit>(in, out, before, len, part.first, part.first + part.count);
    }
}

template <class Rule, class Tin>
void drive(cum_choice choice, const std::shared_ptr<const za_obj>& in, za_obj& out, std::int64_t dim, int threads) {
    using Tout = out_elem<Tin>;
    const matrix<Tin> a = in->payload<matrix<Tin>>().contiguous();
    const reduce::geometry g = reduce::make_geometry(a.dim_vec(), dim == 0 ? -1 : dim);
    if (g.beyond) {
        out = *in;
        return;
    }
    matrix<Tout>* r = nullptr;
    {
        // The kernels write every element.
        const blocks_for_overwrite unwritten;
        r = new matrix<Tout>(g.dims);
    }
    za_obj result(matrix_elem_traits<Tout>::code, r);
    if (!r->is_empty()) {
        if (threads <= 0) threads = a.size() > serial_limit ? omp_get_max_threads() : 1;
        // Integers and logicals have no NaN: one instance serves both flags.
        constexpr bool has_nan = std::is_floating_point_v<Tin> || is_complex_v<Tin>;
        auto go = [&]<bool Reverse, bool Omit>() {
            run_lines<Rule, Reverse, Omit && has_nan>(a.data(), r->data(), g.inner, g.n, g.outer, threads);
        };
        const bool omit = has_nan && !choice.include_nan;
        if (choice.reverse) {
            if (omit) go.template operator()<true, true>();
            else go.template operator()<true, false>();
        } else {
            if (omit) go.template operator()<false, true>();
            else go.template operator()<false, false>();
        }
    }
    out = std::move(result);
}

// The element rule of each operation, given in the operation's own file.
template <cum_op Op> struct rule_of;

// The saturated value of an integer result that overflowed, given the sign it would have had.
template <class T> T clamp_toward(bool negative) {
    return negative ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

}  // namespace zelv::internal::cumulative

namespace zelv::internal {

template <cum_op Op>
void cumulative_driver(int type, cum_choice choice, const std::shared_ptr<const za_obj>& in, za_obj& out,
                       std::int64_t dim, int threads) {
    using Rule = typename cumulative::rule_of<Op>::type;
    with_dense_type(type, [&]<class T>() { cumulative::drive<Rule, T>(choice, in, out, dim, threads); });
}

}  // namespace zelv::internal

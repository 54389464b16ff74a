#pragma once
// Definition of the elementwise engine; included only by the units that instantiate it, in
// this library or in another one that links it.
//
// Equal shapes over contiguous operands run as one flat pass. Anything else recurses over the
// dimensions above the second; inside a plane the walk is one flat run when no operand expands
// there, 32x32 tiles when the operands expand in different directions (a column against a row),
// and otherwise one strided block. Each loop above the threshold runs as one OpenMP region whose
// threads take contiguous shares of the items.
#include <algorithm>
#include <complex>
#include <exception>
#include <type_traits>

#include <omp.h>

#include <zelvara/zv_builtin_math/elementwise_engine.hpp>

namespace zelv::internal::engine {

// Runs body(first, last) on contiguous, disjoint shares of 0..n-1, one per thread of a team of
// `threads` (0: the whole team): thread k of t takes n div t items, one more for each of the first
// n mod t threads. An exception leaves the region as the first one caught and is rethrown on the
// calling thread.
template <class Body> void parallel_items(long n, const Body& body, int threads = 0) {
    std::exception_ptr failure;
#pragma omp parallel num_threads(threads > 0 ? threads : omp_get_max_threads())
    {
        const long t = omp_get_num_threads();
        const long k = omp_get_thread_num();
        const long q = n / t, r = n % t;
        const long count = k < r ? q + 1 : q;
        const long first = k < r ? k * (q + 1) : r + k * q;
        if (count > 0) {
            try {
                body(first, first + count);
            } catch (...) {
#pragma omp critical(zv_elementwise_failure)
                if (!failure) failure = std::current_exception();
            }
        }
    }
    if (failure) std::rethrow_exception(failure);
}

template <class Body> void run_items(long n, long threshold, const Body& body) {
    if (n <= 0) return;
    if (elementwise_in_parallel(n, threshold)) parallel_items(n, body, elementwise_team_size(n, threshold));
    else body(0, n);
}

// A rule whose elements never throw may say so (static constexpr bool vectorizable = true, or a
// vectorizable_for<L, R> per operand pair): its unit-step loops are then vectorized whatever the
// compiler's cost model, with the same results, as each element is computed on its own.
template <class Rule, class L, class R> constexpr bool vectorizable() {
    if constexpr (requires { Rule::vectorizable; }) return Rule::vectorizable;
    else if constexpr (requires { Rule::template vectorizable_for<L, R>; }) return Rule::template vectorizable_for<L, R>;
    else return false;
}

// o[i] = f(i) for i in first..last-1.
template <bool Simd, class F> inline void each_index(long first, long last, F&& f) {
    if constexpr (Simd) {
#pragma omp simd
        for (long i = first; i < last; ++i) f(i);
    } else {
        for (long i = first; i < last; ++i) f(i);
    }
}

// Each loop is one function, called from the serial and the parallel paths and from every walk
// alike, rather than a copy inlined into each.
template <class Rule, class L, class R, class Out> struct kernels {
    static constexpr bool simd = vectorizable<Rule, L, R>();

    [[gnu::noinline]] static void flat(const Rule& rule, const L* __restrict a, const R* __restrict b,
                                       Out* __restrict o, long first, long last) {
        each_index<simd>(first, last, [&](long i) { o[i] = rule.template apply<Out>(a[i], b[i]); });
    }

    // Rows i0..i1-1 of one column; a row step of 0 repeats an operand's single row.
    [[gnu::noinline]] static void column(const Rule& rule, long i0, long i1, const L* __restrict a, long a_rs,
                                         const R* __restrict b, long b_rs, Out* __restrict o) {
        if (a_rs == 1 && b_rs == 1) {
            each_index<simd>(i0, i1, [&](long i) { o[i] = rule.template apply<Out>(a[i], b[i]); });
        } else if (a_rs == 0 && b_rs == 1) {
            const L x = a[0];
            each_index<simd>(i0, i1, [&](long i) { o[i] = rule.template apply<Out>(x, b[i]); });
        } else if (a_rs == 1 && b_rs == 0) {
            const R y = b[0];
            each_index<simd>(i0, i1, [&](long i) { o[i] = rule.template apply<Out>(a[i], y); });
        } else {
            for (long i = i0; i < i1; ++i) o[i] = rule.template apply<Out>(a[i * a_rs], b[i * b_rs]);
        }
    }

    // Positions first..last-1 (column-major) of a rows x cols block.
    [[gnu::noinline]] static void block(const Rule& rule, long rows, long first, long last, const L* a, long a_rs,
                                        long a_cs, const R* b, long b_rs, long b_cs, Out* o, long ld) {
        long j = first / rows, i = first % rows, left = last - first;
        while (left > 0) {
            const long stop = std::min(rows, i + left);
            column(rule, i, stop, a + j * a_cs, a_rs, b + j * b_cs, b_rs, o + j * ld);
            left -= stop - i;
            i = 0;
            ++j;
        }
    }
};

// A rule may carry its own parallel threshold (a static constexpr long parallel_threshold);
// otherwise integer and complex results count as compute-bound, the rest as memory-bound.
template <class T> inline constexpr bool complex_result = false;
template <class T> inline constexpr bool complex_result<std::complex<T>> = true;
template <class T>
inline constexpr bool compute_bound_result =
    (std::is_integral_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, bool>) || complex_result<T>;

template <class Rule, class Out> constexpr long threshold_of() {
    if constexpr (requires { Rule::parallel_threshold; }) return Rule::parallel_threshold;
    else if constexpr (compute_bound_result<Out>) return compute_bound_parallel_threshold;
    else return memory_bound_parallel_threshold;
}

template <class Rule, class L, class R, class Out> struct walker {
    using K = kernels<Rule, L, R, Out>;
    static constexpr long threshold = threshold_of<Rule, Out>();
    const Rule& rule;
    const matrix<L>& a;
    const matrix<R>& b;
    matrix<Out>& out;

    void flat(long n, const L* pa, const R* pb, Out* po) const {
        run_items(n, threshold, [&](long first, long last) { K::flat(rule, pa, pb, po, first, last); });
    }

    void recurse(const plane_plan& plan, long level, const L* pa, const R* pb, Out* po) const {
        if (level > 2) {
            const long d = level - 1;
            const long sa = a.dim(d) == 1 ? 0 : a.stride(d);
            const long sb = b.dim(d) == 1 ? 0 : b.stride(d);
            const long so = out.stride(d);
            const long extent = out.dim(d);
            for (long k = 0; k < extent; ++k) recurse(plan, level - 1, pa + k * sa, pb + k * sb, po + k * so);
            return;
        }
        plane(plan, pa, pb, po);
    }

    void plane(const plane_plan& p, const L* pa, const R* pb, Out* po) const {
        const long rows = p.rows, cols = p.cols;
        switch (p.walk) {
        case plane_walk::none: return;
        case plane_walk::flat: flat(rows * cols, pa, pb, po); return;
        case plane_walk::tiles: tiles(rows, cols, pa, p.a_rs, p.a_cs, pb, p.b_rs, p.b_cs, po, rows); return;
        case plane_walk::block: break;
        }
        run_items(rows * cols, threshold, [&](long first, long last) {
            K::block(rule, rows, first, last, pa, p.a_rs, p.a_cs, pb, p.b_rs, p.b_cs, po, rows);
        });
    }

    // A column against a row: 32x32 tiles keep both operands' lines in cache.
    void tiles(long rows, long cols, const L* pa, long a_rs, long a_cs, const R* pb, long b_rs, long b_cs, Out* po,
               long ld) const {
        constexpr long T = 32;
        const long rt = (rows + T - 1) / T, ct = (cols + T - 1) / T;
        auto tile_range = [&](long first, long last) {
            for (long k = first; k < last; ++k) {
                const long p = k % rt, q = k / rt;
                const long tr = std::min(T, rows - p * T), tc = std::min(T, cols - q * T);
                K::block(rule, tr, 0, tr * tc, pa + T * (p * a_rs + q * a_cs), a_rs, a_cs,
                         pb + T * (p * b_rs + q * b_cs), b_rs, b_cs, po + T * (p + q * ld), ld);
            }
        };
        if (elementwise_in_parallel(rows * cols, threshold))
            parallel_items(rt * ct, tile_range, elementwise_team_size(rows * cols, threshold));
        else tile_range(0, rt * ct);
    }
};

}  // namespace zelv::internal::engine

namespace zelv::internal {

template <class Rule, class L, class R, class Out>
void elementwise<Rule, L, R, Out>::run(const matrix<L>& a, const matrix<R>& b, matrix<Out>& out, const Rule& rule) {
    if (out.size() == 0) return;
    const engine::walker<Rule, L, R, Out> w{rule, a, b, out};
    if (a.dim_vec() == b.dim_vec() && a.is_contiguous() && b.is_contiguous()) {
        w.flat(out.size(), a.data(), b.data(), out.data());
        return;
    }
    const engine::plane_plan plan =
        plan_elementwise_plane(a.dim_vec(), a.stride_vec(), b.dim_vec(), b.stride_vec(), out.dim_vec());
    w.recurse(plan, std::max(a.ndims(), b.ndims()), a.data(), b.data(), out.data());
}

}  // namespace zelv::internal

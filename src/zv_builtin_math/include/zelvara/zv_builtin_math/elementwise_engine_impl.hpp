#pragma once
// Definition of the elementwise engine; included only by the units that instantiate it, in
// this library or in another one that links it. An instance is its column kernel; the walks
// around it (arith/elementwise.cpp) are the same plain functions for every instance.
#include <algorithm>
#include <atomic>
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
    // The thread that claims this first stores its exception; the region's closing barrier makes
    // the store seen by the calling thread. No lock: an OpenMP critical section's lock would be a
    // variable of each library this is built into.
    std::atomic<bool> claimed{false};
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
                if (!claimed.exchange(true)) failure = std::current_exception();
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

// A rule may have its kernel made for AVX2 only (static constexpr bool avx2 = true); its caller
// runs it where has_avx2() holds and takes another rule elsewhere.
template <class Rule> constexpr bool avx2_only() {
    if constexpr (requires { Rule::avx2; }) return Rule::avx2;
    else return false;
}
inline bool has_avx2() { return __builtin_cpu_supports("avx2"); }

// o[i] = f(i) for i in first..last-1.
template <bool Simd, class F> inline void each_index(long first, long last, F&& f) {
    if constexpr (Simd) {
#pragma omp simd
        for (long i = first; i < last; ++i) f(i);
    } else {
        for (long i = first; i < last; ++i) f(i);
    }
}

// The column loop of one rule and element classes, the only typed function of an instance: the
// walks (flat runs, blocks, tiles, the dimensions above the second) call it for every piece.
template <class Rule, class L, class R, class Out> struct kernels {
    static constexpr bool simd = vectorizable<Rule, L, R>();

    [[gnu::always_inline]] static inline void loop(const Rule& rule, long i0, long i1, const L* __restrict a, long a_rs,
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

    [[gnu::noinline]] static void column(const void* rule, long i0, long i1, const void* a, long a_rs, const void* b,
                                         long b_rs, void* o) {
        loop(*static_cast<const Rule*>(rule), i0, i1, static_cast<const L*>(a), a_rs, static_cast<const R*>(b), b_rs,
             static_cast<Out*>(o));
    }
    [[gnu::noinline, gnu::target("avx2")]] static void column_avx2(const void* rule, long i0, long i1, const void* a,
                                                                   long a_rs, const void* b, long b_rs, void* o) {
        loop(*static_cast<const Rule*>(rule), i0, i1, static_cast<const L*>(a), a_rs, static_cast<const R*>(b), b_rs,
             static_cast<Out*>(o));
    }
    static constexpr column_kernel kernel() {
        if constexpr (avx2_only<Rule>()) return &column_avx2;
        else return &column;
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

}  // namespace zelv::internal::engine

namespace zelv::internal {

template <class Rule, class L, class R, class Out>
void elementwise<Rule, L, R, Out>::run(const matrix<L>& a, const matrix<R>& b, matrix<Out>& out, const Rule& rule) {
    using K = engine::kernels<Rule, L, R, Out>;
    if (out.size() == 0) return;
    // One element (scalar operands, as in a loop condition): straight to the kernel.
    if (out.size() == 1) return K::kernel()(&rule, 0, 1, a.data(), 1, b.data(), 1, out.data());
    const engine::typed_column k{K::kernel(), &rule,
                                 engine::threshold_of<Rule, Out>(), sizeof(L), sizeof(R), sizeof(Out)};
    elementwise_run(k, engine::operand_of(a), engine::operand_of(b), out.dim_vec(), out.size(), out.data());
}

}  // namespace zelv::internal

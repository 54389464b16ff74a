// erfcx by a fixed rational substitution t = (a - K) / (a + K), one Chebyshev-derived polynomial
// of (1 + 2a) erfcx(a) - 1 in t, and a corrected division; negative arguments by the reflection
// erfcx(x) = 2 exp(x^2) - erfcx(-x). Every fused step is an explicit fma and nothing else is
// contracted, so non-negative arguments give the same bits on every build.
#include <zelvara/zv_builtin_math/erfcx.hpp>

#include "unary/erfcx_array.hpp"

#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

// Checked builds optimise too little to vectorize; the loop is then an ordinary one.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wpass-failed"
#endif

namespace zelv {

namespace {

template <class T> struct erfcx_table;

template <> struct erfcx_table<double> {
    static constexpr double K = 4;
    // Highest power first.
    static constexpr double c[] = {
        8.982030553119014e-10,   1.5764464777959401e-09,  -1.2155985739342269e-08, -1.638675378387779e-08,
        1.058579401187672e-07,   7.119042317170094e-08,   -8.204038971275206e-07,  2.979616531562594e-07,
        5.705982214445983e-06,   -1.1225056665965572e-05, -2.4397380523258482e-05, 0.00015062307184282616,
        -0.00019925728768782324, -0.0007577736979101852,  0.005031970102594528,    -0.01619773398351995,
        0.037167515521269866,    -0.0663303658200391,     0.09373283499953854,     -0.10103906603588378,
        0.0680970542546518,      0.015379652102610957,    -0.13962111684056208,    0.2329951186255525,
    };
};

template <> struct erfcx_table<float> {
    static constexpr float K = 2;
    static constexpr float c[] = {
        5.9247017e-05f, 0.00016122455f, -0.00034648177f, -0.0013968123f, 0.0012058838f, 0.008690144f,
        -0.008013874f,  -0.054212295f,  0.16404852f,     -0.16603108f,   -0.092763714f, 0.2769784f,
    };
};

static_assert(std::size(erfcx_table<double>::c) == 24 && std::size(erfcx_table<float>::c) == 12);

// The polynomial by Horner's scheme with fused steps from the highest coefficient, unrolled.
template <class T, std::size_t... I> [[gnu::always_inline]] inline T horner(T t, std::index_sequence<I...>) {
    T p = erfcx_table<T>::c[0];
    ((p = std::fma(p, t, erfcx_table<T>::c[I + 1])), ...);
    return p;
}

// erfcx(|x|) for a finite or NaN x, with |x| taken as fmax(x, -x) would take it (a NaN stays
// NaN); an infinite x gives NaN here and is settled by erfcx_finish.
template <class T> [[gnu::always_inline]] inline T erfcx_of_magnitude(T x) {
    using table = erfcx_table<T>;
    constexpr T K = table::K;
    const T a = std::fabs(x);
    const T m = T(1) / (a + K);
    const T q = (a - K) * m;
    // q corrected to the accurately rounded (a - K) / (a + K).
    const T u = std::fma(q + T(1), -K, a);
    const T v = std::fma(q, -a, u);
    const T t = std::fma(m, v, q);
    const T p = horner<T>(t, std::make_index_sequence<std::size(table::c) - 1>{});
    // (1 + p) / (1 + 2a), with the residual of the quotient folded back in.
    const T d = (T(1) / (a + T(0.5))) * T(0.5);
    const T s = std::fma(p, d, d);
    const T w = (p - s) + std::fma(s + s, -a, T(1));
    return std::fma(w, d, s);
}

// erfcx(x) = 2 exp(x^2) - erfcx(-x) for x < 0, from r = erfcx(-x).
template <class T> [[gnu::always_inline]] inline T erfcx_reflected(T x, T r) {
    const T s2 = x * x;
    const T e = std::exp(s2);
    if (e > std::numeric_limits<T>::max()) return e;
    // exp(x^2) is about e * (1 + delta), delta the rounding error of x^2.
    const T delta = std::fma(x, x, -s2);
    return e + std::fma(e, delta + delta, e - r);
}

// erfcx(x) from r = erfcx_of_magnitude(x): 0 for an infinite magnitude, then the reflection
// for a negative x.
template <class T> [[gnu::always_inline]] inline T erfcx_finish(T x, T r) {
    if (std::fabs(x) > std::numeric_limits<T>::max()) r = 0;
    return x < 0 ? erfcx_reflected(x, r) : r;
}

template <class T> [[gnu::always_inline]] inline T erfcx_steps(T x) { return erfcx_finish(x, erfcx_of_magnitude(x)); }

// The magnitudes in one loop that vectorizes (no branch, no call), the rest after it.
template <class T> [[gnu::always_inline]] inline void erfcx_loop(const T* __restrict in, T* __restrict out, long n) {
#pragma omp simd
    for (long i = 0; i < n; ++i) out[i] = erfcx_of_magnitude(in[i]);
    for (long i = 0; i < n; ++i) out[i] = erfcx_finish(in[i], out[i]);
}

// The fused steps are one instruction where the processor has it and a library call elsewhere;
// the values are the same.
[[gnu::target_clones("fma", "default")]] double erfcx_double(double x) { return erfcx_steps(x); }
[[gnu::target_clones("fma", "default")]] float erfcx_float(float x) { return erfcx_steps(x); }
[[gnu::target_clones("fma", "default")]] void erfcx_double_array(const double* in, double* out, long n) {
    erfcx_loop(in, out, n);
}
[[gnu::target_clones("fma", "default")]] void erfcx_float_array(const float* in, float* out, long n) {
    erfcx_loop(in, out, n);
}

}  // namespace

template <class T> T erfcx(T x) {
    if constexpr (sizeof(T) == sizeof(double)) return erfcx_double(x);
    else return erfcx_float(x);
}

template double erfcx<double>(double);
template float erfcx<float>(float);

namespace internal {
void erfcx_array(const double* in, double* out, long n) { erfcx_double_array(in, out, n); }
void erfcx_array(const float* in, float* out, long n) { erfcx_float_array(in, out, n); }
}  // namespace internal

}  // namespace zelv

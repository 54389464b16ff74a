#pragma once
// The one-dimensional rational filter along one dimension of an array, in the element type's
// own arithmetic: IEEE for floating and complex types; exact for integers, saturated wherever
// a value is brought back to the type.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>

namespace zelv::internal::signal {

template <class T> struct filter_math {
    using acc = T;
    static void add_product(acc& s, T c, T v) { s = s + c * v; }
    static void sub_product(acc& s, T c, T v) { s = s - c * v; }
    static T add(T q, T y) { return q + y; }
    static T product(T c, T v) { return c * v; }
    static bool is_zero(T v) { return v == T(0); }

    // Division by the first denominator coefficient; by a power of two it is a multiplication
    // by the exact reciprocal, which rounds the same.
    struct divisor {
        explicit divisor(T a0) : a0_(a0) {
            if constexpr (std::is_floating_point_v<T>) {
                int e = 0;
                const T m = std::frexp(a0, &e);
                const T inv = T(1) / a0;
                power_of_two_ = std::isfinite(a0) && (m == T(0.5) || m == T(-0.5)) && std::isnormal(inv);
                inv_ = inv;
                unit_ = a0 == T(1);
            }
        }
        T operator()(acc s) const {
            if constexpr (std::is_floating_point_v<T>) {
                // s * 1 is s: a sum comes from additions, so it holds no signalling NaN to quiet.
                if (unit_) return s;
                if (power_of_two_) return s * inv_;
            }
            return s / a0_;
        }
        T a0_;
        T inv_{};
        bool power_of_two_ = false;
        bool unit_ = false;
    };
};

using i128 = __int128;
inline constexpr i128 i128_max = ~(i128(1) << 127);
inline constexpr i128 i128_min = i128(1) << 127;

template <class T> T saturate(i128 v) {
    using L = std::numeric_limits<T>;
    if (v < static_cast<i128>(L::min())) return L::min();
    if (v > static_cast<i128>(L::max())) return L::max();
    return static_cast<T>(v);
}

inline i128 saturating_add(i128 a, i128 b) {
    i128 r = 0;
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? i128_max : i128_min;
    return r;
}

inline i128 saturating_mul(i128 a, i128 b) {
    i128 r = 0;
    if (__builtin_mul_overflow(a, b, &r)) return (a < 0) == (b < 0) ? i128_max : i128_min;
    return r;
}

// Integers: sums and products exact (128 bits, saturated beyond), each sum brought to T by
// saturation before it is divided, the quotient truncated toward zero.
template <class T>
    requires std::is_integral_v<T>
struct filter_math<T> {
    using acc = i128;
    static void add_product(acc& s, T c, T v) { s = saturating_add(s, saturating_mul(c, v)); }
    static void sub_product(acc& s, T c, T v) { s = saturating_add(s, -saturating_mul(c, v)); }
    static T add(T q, T y) { return saturate<T>(i128(q) + i128(y)); }
    static T product(T c, T v) { return saturate<T>(saturating_mul(c, v)); }
    static bool is_zero(T v) { return v == 0; }
    struct divisor {
        explicit divisor(T a0) : a0_(a0) {}
        T operator()(acc s) const { return saturate<T>(i128(saturate<T>(s)) / i128(a0_)); }
        T a0_;
    };
};

// q + 0, the sum of a quotient with the zero a sample of y holds before it is written: only
// -0 changes (to 0). Real floats take a branch that is almost never taken instead of the
// addition or a select, so that the recurrence does not wait for either; the empty asm keeps
// the branch a branch.
template <class T> T plus_zero(T q) {
    if constexpr (std::is_floating_point_v<T>) {
        if (__builtin_expect(q == T(0), 0)) {
            asm volatile("");
            q = T(0);
        }
        return q;
    } else {
        return filter_math<T>::add(q, T(0));
    }
}

// Samples j >= L-1 of one signal when b and a both have L coefficients: the same sums in the
// same order, with the lag loop unrolled. The previous output stays in a register: the
// recurrence does not wait for it to come back from memory.
template <int L, class T>
void steady_samples(const T* b, long, const T* a, long, const typename filter_math<T>::divisor& divide, const T* xs,
                    T* ys, long S, long N) {
    using M = filter_math<T>;
    if (N < L) return;
    T previous = ys[(L - 2) * S];
    for (long j = L - 1; j < N; ++j) {
        typename M::acc acc{};
        M::add_product(acc, b[0], xs[j * S]);
        M::add_product(acc, b[1], xs[(j - 1) * S]);
        M::sub_product(acc, a[1], previous);
#pragma GCC unroll 16
        for (int t = 2; t < L; ++t) {
            M::add_product(acc, b[t], xs[(j - t) * S]);
            M::sub_product(acc, a[t], ys[(j - t) * S]);
        }
        previous = plus_zero(divide(acc));
        ys[j * S] = previous;
    }
}

// Samples j >= L-1 of one signal for any nb and na: every lag is in reach, so the sums of the
// first samples without their bounds, the previous output held as in steady_samples.
template <class T>
void steady_any(const T* b, long nb, const T* a, long na, const typename filter_math<T>::divisor& divide,
                const T* xs, T* ys, long S, long N) {
    using M = filter_math<T>;
    const long L = std::max(nb, na), both = std::min(nb, na);
    if (N < L) return;
    T previous = L >= 2 ? ys[(L - 2) * S] : T(0);
    const auto y_at = [&](long j, long u) { return u == 1 ? previous : ys[(j - u) * S]; };
    for (long j = L - 1; j < N; ++j) {
        typename M::acc acc{};
        M::add_product(acc, b[0], xs[j * S]);
        long t = 1;
        for (; t < both; ++t) {
            M::add_product(acc, b[t], xs[(j - t) * S]);
            M::sub_product(acc, a[t], y_at(j, t));
        }
        for (long u = t; u < nb; ++u) M::add_product(acc, b[u], xs[(j - u) * S]);
        for (long u = t; u < na; ++u) M::sub_product(acc, a[u], y_at(j, u));
        previous = plus_zero(divide(acc));
        ys[j * S] = previous;
    }
}

// Samples j >= nb-1 of a filter without feedback (na 1) along contiguous real floats: several
// samples at a time in the lanes of two vectors, each lane with the sums of steady_any.
template <class T>
void steady_fir(const T* b, long nb, const T*, long, const typename filter_math<T>::divisor& divide, const T* xs,
                T* ys, long, long N) {
    using vec [[gnu::vector_size(16)]] = T;
    constexpr long width = 16 / sizeof(T);
    const auto load = [](const T* p) {
        vec v;
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    long j = nb - 1;
    for (; j + 2 * width <= N; j += 2 * width) {
        vec lo = vec{} + b[0] * load(xs + j), hi = vec{} + b[0] * load(xs + j + width);
        for (long u = 1; u < nb; ++u) {
            lo = lo + b[u] * load(xs + j - u);
            hi = hi + b[u] * load(xs + j + width - u);
        }
        for (long k = 0; k < width; ++k) {
            ys[j + k] = plus_zero(divide(lo[k]));
            ys[j + width + k] = plus_zero(divide(hi[k]));
        }
    }
    for (; j < N; ++j) {
        T acc{};
        acc = acc + b[0] * xs[j];
        for (long u = 1; u < nb; ++u) acc = acc + b[u] * xs[j - u];
        ys[j] = plus_zero(divide(acc));
    }
}

// Samples j in [begin, N) of W neighbouring real signals at once, signal k of the group in lane
// k (sample j of lane k at xs[j * stride + k]), every lane with the sums of steady_any in the
// same order: one signal's samples wait on each other, so the lanes fill the time between.
template <class T, int W>
void steady_lanes(const T* b, long nb, const T* a, long na, const typename filter_math<T>::divisor& divide,
                  const T* xs, T* ys, long stride, long begin, long N) {
    using vec [[gnu::vector_size(16)]] = T;
    constexpr int width = 16 / sizeof(T), K = W / width;
    static_assert(K >= 1 && K * width == W);
    const auto load = [](const T* p, int k) {
        vec v;
        std::memcpy(&v, p + k * width, sizeof v);
        return v;
    };
    const long L = std::max(nb, na), both = std::min(nb, na);
    vec previous[K], acc[K];
#pragma GCC unroll 8
    for (int k = 0; k < K; ++k) previous[k] = L >= 2 ? load(ys + (begin - 1) * stride, k) : vec{};
    for (long j = begin; j < N; ++j) {
        const T* x0 = xs + j * stride;
        const T* y0 = ys + j * stride;
#pragma GCC unroll 8
        for (int k = 0; k < K; ++k) acc[k] = vec{} + b[0] * load(x0, k);
        const auto add_x = [&](long u) {
#pragma GCC unroll 8
            for (int k = 0; k < K; ++k) acc[k] = acc[k] + b[u] * load(x0 - u * stride, k);
        };
        const auto sub_y = [&](long u) {
#pragma GCC unroll 8
            for (int k = 0; k < K; ++k) acc[k] = acc[k] - a[u] * load(y0 - u * stride, k);
        };
        const auto sub_previous = [&] {
#pragma GCC unroll 8
            for (int k = 0; k < K; ++k) acc[k] = acc[k] - a[1] * previous[k];
        };
        long t = 1;
        if (both > 1) {
            add_x(1);
            sub_previous();
            for (t = 2; t < both; ++t) {
                add_x(t);
                sub_y(t);
            }
        }
        for (long u = t; u < nb; ++u) add_x(u);
        long u = t;
        if (u == 1 && na > 1) {
            sub_previous();
            u = 2;
        }
        for (; u < na; ++u) sub_y(u);
        bool zero = false;
#pragma GCC unroll 8
        for (int k = 0; k < K; ++k) {
            if (!divide.unit_) acc[k] = divide.power_of_two_ ? acc[k] * divide.inv_ : acc[k] / divide.a0_;
#pragma GCC unroll 8
            for (int e = 0; e < width; ++e) zero |= acc[k][e] == T(0);
        }
        // q + 0 turns -0 into 0 and keeps every other value: taken only when a lane is zero.
        if (__builtin_expect(zero, 0)) {
            asm volatile("");
#pragma GCC unroll 8
            for (int k = 0; k < K; ++k) acc[k] = acc[k] + vec{};
        }
#pragma GCC unroll 8
        for (int k = 0; k < K; ++k) {
            previous[k] = acc[k];
            std::memcpy(ys + j * stride + k * width, &acc[k], sizeof(vec));
        }
    }
}

template <class T>
using steady_kernel = void (*)(const T*, long, const T*, long, const typename filter_math<T>::divisor&, const T*, T*,
                               long, long);

// The kernel of the samples that every lag reaches.
template <class T> steady_kernel<T> steady_for(long nb, long na, long S) {
    if constexpr (std::is_floating_point_v<T>) {
        if (na == 1 && S == 1) return steady_fir<T>;
        if (nb == na) {
            switch (nb) {
                case 2: return steady_samples<2, T>;
                case 3: return steady_samples<3, T>;
                case 4: return steady_samples<4, T>;
                case 5: return steady_samples<5, T>;
                case 6: return steady_samples<6, T>;
                case 7: return steady_samples<7, T>;
                case 8: return steady_samples<8, T>;
                case 9: return steady_samples<9, T>;
                case 10: return steady_samples<10, T>;
                case 11: return steady_samples<11, T>;
                case 12: return steady_samples<12, T>;
                default: break;
            }
        }
    }
    return steady_any<T>;
}

// The steady samples of columns [p0, P) of the signals along columns (S 1), W columns at a time
// through blocks copied lane by lane; returns the first column left over.
template <class T, int W>
long steady_columns(const T* b, long nb, const T* a, long na, const typename filter_math<T>::divisor& divide,
                    const T* x, T* y, long N, long p0, long P) {
    constexpr long B = 256;
    const long H = std::max(nb, na) - 1;
    if (P - p0 >= W) {
        std::vector<T> xb((B + H) * W), yb((B + H) * W);
        for (; p0 + W <= P; p0 += W)
            for (long j0 = H; j0 < N; j0 += B) {
                const long n = std::min(B, N - j0);
                for (long k = 0; k < W; ++k) {
                    const T* xs = x + (p0 + k) * N + j0 - H;
                    const T* ys = y + (p0 + k) * N + j0 - H;
                    for (long r = 0; r < H + n; ++r) xb[r * W + k] = xs[r];
                    for (long r = 0; r < H; ++r) yb[r * W + k] = ys[r];
                }
                steady_lanes<T, W>(b, nb, a, na, divide, xb.data(), yb.data(), W, H, H + n);
                for (long k = 0; k < W; ++k) {
                    T* ys = y + (p0 + k) * N + j0 - H;
                    for (long r = H; r < H + n; ++r) ys[r] = yb[r * W + k];
                }
            }
    }
    return p0;
}

// Filters the S*P signals of x (N samples each, stride S, signal c = i + S*p starting at
// p*S*N + i) into y (x's layout, the first L-1 samples of each signal 0, the rest unset) and,
// when zf is given, their final states into zf (L-1 per signal, signal c's from c*(L-1)). zi:
// none, one shared state vector, or one column per signal.
template <class T>
void filter_signals(const T* b, long nb, const T* a, long na, const T* x, long S, long N, long P, const T* zi,
                    bool zi_shared, T* y, T* zf) {
    using M = filter_math<T>;
    const typename M::divisor divide(a[0]);
    const long L = std::max(nb, na), nz = L - 1;
    const steady_kernel<T> steady = steady_for<T>(nb, na, S);
    const auto initial = [&](long c) { return zi ? (zi_shared ? zi : zi + c * nz) : nullptr; };
    // The first samples, which not every lag reaches.
    for (long p = 0; p < P; ++p) {
        for (long i = 0; i < S; ++i) {
            const T* xs = x + p * S * N + i;
            T* ys = y + p * S * N + i;
            const T* z0 = initial(i + S * p);
            if (z0)
                for (long j = 0; j < std::min(nz, N); ++j) ys[j * S] = M::add(ys[j * S], z0[j]);
            const long direct_end = std::min(N, L - 1);
            for (long j = 0; j < direct_end; ++j) {
                const long lags = std::min(j + 1, L);
                const long both = std::min({nb, na, lags});
                typename M::acc acc{};
                M::add_product(acc, b[0], xs[j * S]);
                long t = 1;
                for (; t < both; ++t) {
                    M::add_product(acc, b[t], xs[(j - t) * S]);
                    M::sub_product(acc, a[t], ys[(j - t) * S]);
                }
                for (long u = t; u < std::min(nb, lags); ++u) M::add_product(acc, b[u], xs[(j - u) * S]);
                for (long u = t; u < std::min(na, lags); ++u) M::sub_product(acc, a[u], ys[(j - u) * S]);
                ys[j * S] = M::add(divide(acc), ys[j * S]);
            }
        }
    }
    // The samples every lag reaches: real floating signals side by side in the lanes of vectors,
    // eight, four or two neighbours along a later dimension, or as many columns; filters without
    // feedback down columns keep steady_fir, which fills its lanes along the signal.
    bool by_lanes = false;
    if constexpr (std::is_floating_point_v<T>) {
        constexpr bool pairs = sizeof(T) == 8;
        by_lanes = N > L - 1 && (na > 1 || S > 1);
        if (by_lanes && S == 1) {
            long p = steady_columns<T, 8>(b, nb, a, na, divide, x, y, N, 0, P);
            p = steady_columns<T, 4>(b, nb, a, na, divide, x, y, N, p, P);
            if constexpr (pairs) p = steady_columns<T, 2>(b, nb, a, na, divide, x, y, N, p, P);
            for (; p < P; ++p) steady(b, nb, a, na, divide, x + p * N, y + p * N, 1, N);
        }
        if (by_lanes && S > 1)
            for (long p = 0; p < P; ++p) {
                const auto group = [&]<int W>(long& i) {
                    for (; i + W <= S; i += W)
                        steady_lanes<T, W>(b, nb, a, na, divide, x + p * S * N + i, y + p * S * N + i, S, L - 1, N);
                };
                long i = 0;
                group.template operator()<8>(i);
                group.template operator()<4>(i);
                if constexpr (pairs) group.template operator()<2>(i);
                for (; i < S; ++i) steady(b, nb, a, na, divide, x + p * S * N + i, y + p * S * N + i, S, N);
            }
    }
    if (!by_lanes)
        for (long c = 0; c < S * P; ++c) {
            const long offset = (c / S) * S * N + c % S;
            steady(b, nb, a, na, divide, x + offset, y + offset, S, N);
        }
    if (!zf) return;
    for (long p = 0; p < P; ++p) {
        for (long i = 0; i < S; ++i) {
            const long c = i + S * p;
            const T* xs = x + p * S * N + i;
            const T* ys = y + p * S * N + i;
            const T* z0 = initial(c);
            T* zs = zf + c * nz;
            for (long s = 0; s < nz; ++s) {
                typename M::acc acc{};
                for (long t = s + 1; t <= N + s && t < L; ++t) {
                    const long k = (N + s - t) * S;
                    if (t < nb) M::add_product(acc, b[t], xs[k]);
                    if (t < na) M::sub_product(acc, a[t], ys[k]);
                }
                zs[s] = divide(acc);
            }
            // The initial states the signal does not reach move on into the final ones.
            if (z0)
                for (long s = 0; s + N < nz; ++s) zs[s] = M::add(zs[s], z0[s + N]);
        }
    }
}

}  // namespace zelv::internal::signal

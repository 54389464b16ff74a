#pragma once
// vecnorm: the norm kinds and the rules its dense and sparse kernels share.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>

#include <zelvara/zv_builtin_math/elementwise_engine_impl.hpp>

#include "reduction_builtins.hpp"

namespace zelv::internal {

enum class vecnorm_kind { one, two, infinity, general };

// Above this many elements the vectors are shared among threads, each thread taking at least
// half of it. Measured (bench/zv_builtin_math/vecnorm_bench.cpp, the threshold rows): a vector
// element costs about 1.1 ns on one thread either way, and two threads first win at 128 x 128
// (16 us against 11 along dimension 1, 31 against 18 along 2); waking a team costs about 20 us a
// thread, which a share of 16384 elements pays for.
inline constexpr long vecnorm_parallel_threshold = 32768;

// Runs body(first, last) over count vectors holding elements elements in all, the vectors shared
// among a team above the threshold; the library is then called per vector from inside the team
// and so never threads itself.
template <class Body> void for_vectors(long count, long elements, const Body& body) {
    if (!elementwise_in_parallel(elements, vecnorm_parallel_threshold)) return body(0, count);
    const long team = std::min<long>(count, elementwise_team_size(elements, vecnorm_parallel_threshold));
    engine::parallel_items(count, body, static_cast<int>(team));
}

namespace vecnorm_rules {

template <class T> auto modulus(const T& x) {
    if constexpr (std::is_floating_point_v<T>) return std::fabs(x);
    else return std::abs(x);
}

// One more p-th power in the running sum, the power taken in double and the sum rounded to R.
template <class R> R add_power(R sum, R a, double p) {
    return static_cast<R>(static_cast<double>(sum) + std::pow(static_cast<double>(a), p));
}

// The sum of (a/m)^p over the moduli a of n elements at stride inc.
template <class T> double scaled_power_sum(long n, const T* x, long inc, double m, double p) {
    double s = 0;
    for (long i = 0; i < n; ++i) s += std::pow(static_cast<double>(modulus(x[i * inc])) / m, p);
    return s;
}

// The general p-norm from the plain sum of powers and the largest modulus. When the plain sum
// (or the power of the largest modulus) overflows, the moduli are summed again divided by the
// largest one, which no finite norm can overflow: scaled_sum(m) gives the sum of (a/m)^p.
template <class R, class Rescan> R general_norm(R sum, R largest, double p, Rescan&& scaled_sum) {
    if (std::isinf(largest)) return largest;
    const double m = static_cast<double>(largest);
    if (!std::isinf(sum) && !std::isinf(std::pow(m, p))) return static_cast<R>(std::pow(static_cast<double>(sum), 1.0 / p));
    return static_cast<R>(m * std::pow(scaled_sum(m), 1.0 / p));
}

}  // namespace vecnorm_rules

// The result lands in out[0]; dim is -1 when none was given.
template <class T>
void vecnorm_sparse(const reduction_inputs& in, reduction_outputs& out, std::int64_t dim, double p, vecnorm_kind kind);
// A dimension beyond A's: every vector is one element, so the norm is abs(A).
void vecnorm_beyond(const reduction_inputs& in, reduction_outputs& out);

void builtin_vecnorm(reduction_inputs& in, reduction_outputs& out);

}  // namespace zelv::internal

#pragma once
// The one elementwise engine of the arithmetic operators: out = rule(a, b) element by element,
// with implicit expansion of singleton dimensions. Instances are made in the dispatch units.
#include <zelvara/zv_core/matrix.hpp>

namespace zelv::internal {

// Loops of more than this many items run as one OpenMP region. Measured on double plus, the
// cheapest rule: a team of 8 or 16 threads starts to beat the serial loop near 10000 elements.
inline constexpr long elementwise_parallel_threshold = 9999;

// Whether a loop of n items runs in parallel, under the calling thread's execution mode; the
// automatic mode goes parallel above the threshold.
bool elementwise_in_parallel(long n, long threshold = elementwise_parallel_threshold);

template <class Rule, class L, class R, class Out> struct elementwise {
    // a and b may be strided views; out is contiguous and already has the broadcast dimensions.
    static void run(const matrix<L>& a, const matrix<R>& b, matrix<Out>& out, const Rule& rule = Rule{});
};

}  // namespace zelv::internal

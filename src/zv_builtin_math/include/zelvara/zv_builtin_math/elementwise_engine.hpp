#pragma once
// The one elementwise engine of the arithmetic operators: out = rule(a, b) element by element,
// with implicit expansion of singleton dimensions. Instances are made in the dispatch units.
#include <zelvara/zv_core/matrix.hpp>

namespace zelv::internal {

// Loops of more than their kernel class's threshold run as one OpenMP region; at or below it they
// run on the calling thread with no region at all. Each thread of a region takes at least half a
// threshold of items, so a loop just above it wakes a small team. Measured with sleeping idle
// threads (bench/zv_builtin_math/elementwise_bench.cpp, the threshold rows, 15 cores under load):
// waking a team costs 20 us for 2 threads and 0.3 ms for 15, which double plus takes 20 us and
// 0.3 ms to beat on one thread at 2e4 and 5e5 elements; int8 with double takes 17 ns an element.
// Memory-bound: a few instructions per element (double plus, times, compare, logical, negation).
inline constexpr long memory_bound_parallel_threshold = 262144;
// Compute-bound: tens of cycles per element (integer results with rounding, complex results).
inline constexpr long compute_bound_parallel_threshold = 32768;
inline constexpr long elementwise_parallel_threshold = memory_bound_parallel_threshold;

// Whether a loop of n items runs in parallel, under the calling thread's execution mode; the
// automatic mode goes parallel above the threshold.
bool elementwise_in_parallel(long n, long threshold = elementwise_parallel_threshold);

// Threads for a parallel loop of n items: the team, cut so that each takes at least half a
// threshold (the whole team in the forced parallel mode).
int elementwise_team_size(long n, long threshold);

namespace engine {

// How each plane (the first two dimensions) of a result is walked: one flat run when no operand
// expands there, 32x32 tiles when the operands expand in different directions (a column against
// a row), otherwise one strided block. Row and column steps are in elements; 0 repeats an
// operand's single row or column. The same for every plane and every element class.
enum class plane_walk { none, flat, tiles, block };
struct plane_plan {
    plane_walk walk;
    long rows, cols;
    long a_rs, a_cs, b_rs, b_cs;
};

}  // namespace engine

// Outside the engine's namespace, whose kernel instances stay local to this library; the engine
// instances other libraries make call it.
engine::plane_plan plan_elementwise_plane(const std::vector<long>& a_dims, const std::vector<long>& a_strides,
                                          const std::vector<long>& b_dims, const std::vector<long>& b_strides,
                                          const std::vector<long>& out_dims);

template <class Rule, class L, class R, class Out> struct elementwise {
    // a and b may be strided views; out is contiguous and already has the broadcast dimensions.
    static void run(const matrix<L>& a, const matrix<R>& b, matrix<Out>& out, const Rule& rule = Rule{});
};

}  // namespace zelv::internal

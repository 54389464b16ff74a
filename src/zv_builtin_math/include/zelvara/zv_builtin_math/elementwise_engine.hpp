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

// The one typed part of an engine instance: its column kernel, which computes rows i0..i1-1 of
// one column with row steps in elements (0 repeats an operand's single row), over the rule and
// operands behind the untyped pointers. The walks around it are plain functions over byte
// addresses, the same for every rule and element class.
using column_kernel = void (*)(const void* rule, long i0, long i1, const void* a, long a_rs, const void* b, long b_rs,
                               void* o);
struct typed_column {
    column_kernel column;
    const void* rule;
    long threshold;
    long a_bytes, b_bytes, out_bytes;
};

// An operand as the walks read it: its shape, first element, and its strides and contiguity
// through functions made once per element class.
struct operand_ref {
    const std::vector<long>* dims;
    const void* data;
    const void* array;
    long (*stride)(const void* array, long k);
    bool (*contiguous)(const void* array);
};

template <class T> long stride_of(const void* m, long k) { return static_cast<const matrix<T>*>(m)->stride(k); }
template <class T> bool contiguous_of(const void* m) { return static_cast<const matrix<T>*>(m)->is_contiguous(); }
template <class T> operand_ref operand_of(const matrix<T>& m) {
    return {&m.dim_vec(), m.data(), &m, &stride_of<T>, &contiguous_of<T>};
}

}  // namespace engine

// Outside the engine's namespace, whose kernel instances stay local to this library; the engine
// instances other libraries make call them.
engine::plane_plan plan_elementwise_plane(const std::vector<long>& a_dims, const std::vector<long>& a_strides,
                                          const std::vector<long>& b_dims, const std::vector<long>& b_strides,
                                          const std::vector<long>& out_dims);
// out (n elements, contiguous, already of the broadcast dimensions) from a and b, which may be
// strided views: one flat pass for contiguous operands of one shape, otherwise the walks.
void elementwise_run(const engine::typed_column& k, const engine::operand_ref& a, const engine::operand_ref& b,
                     const std::vector<long>& out_dims, long n, void* out);

template <class Rule, class L, class R, class Out> struct elementwise {
    // a and b may be strided views; out is contiguous and already has the broadcast dimensions.
    static void run(const matrix<L>& a, const matrix<R>& b, matrix<Out>& out, const Rule& rule = Rule{});
};

}  // namespace zelv::internal

#pragma once
// var and std: the options their entry reads and the type paths behind it.
#include <algorithm>
#include <complex>
#include <cstdint>
#include <vector>

#include <omp.h>

#include "../minmax/slice_geometry.hpp"
#include "reduction_builtins.hpp"

namespace zelv::internal {

struct variance_options {
    std::vector<long> dims;
    // 1-based; 0 the whole array; -1 a dimension that does not reduce.
    std::int64_t dim = 0;
    std::vector<double> weights;
    // 0 divides by N-1, 1 by N, 2 weighs by weights.
    std::int64_t weight_mode = 0;
    bool include_nan = true;
};

// Fills out[0] with the variance and, when with_mean, out[1] with the mean.
template <class T, bool with_mean> void var_path(const reduction_inputs& in, reduction_outputs& out, variance_options& opt);

// Above this element count the slices are shared among threads.
inline constexpr long variance_parallel_threshold = 1000;

// Runs work(first, last) over count positions, on the default team when parallel: one
// contiguous block per thread, the first (count mod threads) taking one more.
template <class Work> void split_static(long count, bool parallel, Work&& work) {
    if (!parallel) return work(0, count);
#pragma omp parallel
    {
        const split_range part = static_split(count, omp_get_num_threads(), omp_get_thread_num());
        work(part.first, part.first + part.count);
    }
}

void builtin_var(reduction_inputs& in, reduction_outputs& out);
void builtin_std(reduction_inputs& in, reduction_outputs& out);

}  // namespace zelv::internal

#pragma once
// Slices of an array along one dimension, and the static split of a range of slices or blocks
// over the threads of a parallel region; shared by max/min, maxk/mink and median.
#include <cstddef>
#include <vector>

namespace zelv {

struct dim_geometry {
    long inner = 1;   // elements between neighbours of a slice
    long extent = 1;  // length of the dimension
    long outer = 1;   // outer blocks
};

// dim is 0-based; dimensions beyond dims have length 1.
inline dim_geometry geometry_of(const std::vector<long>& dims, long dim) {
    dim_geometry g;
    const long nd = static_cast<long>(dims.size());
    for (long d = 0; d < dim && d < nd; ++d) g.inner *= dims[static_cast<std::size_t>(d)];
    g.extent = dim < nd ? dims[static_cast<std::size_t>(dim)] : 1;
    for (long d = dim + 1; d < nd; ++d) g.outer *= dims[static_cast<std::size_t>(d)];
    return g;
}

struct split_range {
    long first = 0;
    long count = 0;
};

// The share of thread `thread` of `threads` in [0, total): the first total % threads threads
// take one item more.
inline split_range static_split(long total, long threads, long thread) {
    const long q = total / threads, r = total % threads;
    if (thread < r) return {thread * (q + 1), q + 1};
    return {thread * q + r, q};
}

}  // namespace zelv

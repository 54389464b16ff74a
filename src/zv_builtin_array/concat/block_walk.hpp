#pragma once
// The block walk shared by the fill steps whose elements are copied one by one: src's
// element (i, j, k) goes to dst's (r0 + i, c0 + j, k), clipped at dst's edges, both read
// through their strides.
#include <algorithm>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>

namespace zelv::internal {

inline long page_count(const std::vector<long>& d) {
    long p = 1;
    for (std::size_t k = 2; k < d.size(); ++k) p *= d[k];
    return p;
}

template <class D, class S, class F> void walk_block(matrix<D>& dst, long r0, long c0, const matrix<S>& src, F&& f) {
    const long rend = std::min(dst.rows(), r0 + src.rows());
    const long cend = std::min(dst.cols(), c0 + src.cols());
    const long pages = std::min(page_count(dst.dim_vec()), page_count(src.dim_vec()));
    if (pages < 1 || r0 >= rend || c0 >= cend) return;
    const long dsp = dst.ndims() > 2 ? dst.stride(2) : 0, ssp = src.ndims() > 2 ? src.stride(2) : 0;
    const long d0 = dst.row_stride(), d1 = dst.col_stride(), s0 = src.row_stride(), s1 = src.col_stride();
    for (long k = 0; k < pages; ++k)
        for (long j = c0; j < cend; ++j) {
            D* d = dst.data() + j * d1 + k * dsp;
            const S* s = src.data() + (j - c0) * s1 + k * ssp;
            for (long i = r0; i < rend; ++i) f(d[i * d0], s[(i - r0) * s0]);
        }
}

}  // namespace zelv::internal

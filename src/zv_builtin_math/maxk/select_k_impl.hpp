#pragma once
// select_k<T, Ordering>: each slice is copied into a reused work vector, std::nth_element brings the
// k first elements to its front and std::sort orders them; positions are selected the same way
// on a list of slice positions, so both make the same moves and agree element for element.
#include <algorithm>
#include <complex>
#include <numeric>
#include <vector>

#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "../minmax/slice_geometry.hpp"
#include "../minmax/work_buffer.hpp"
#include "maxk_orderings.hpp"
#include "select_k.hpp"

namespace zelv::maxk {

// values[0, n) hold the slice; afterwards values[0, k) and, when wanted, positions[0, k) hold
// the k first elements and their 0-based slice positions in order.
template <class T, class Ord>
void select_k_in_slice(T* values, long* positions, long n, long k, bool want_positions) {
    const Ord ord{};
    if (want_positions) {
        std::iota(positions, positions + n, 0L);
        const auto by_element = [&](long p, long q) { return ord(values[p], values[q]); };
        if (k < n) std::nth_element(positions, positions + k, positions + n, by_element);
        std::sort(positions, positions + k, by_element);
    }
    if (k < n) std::nth_element(values, values + k, values + n, ord);
    std::sort(values, values + k, ord);
}

template <class T, class Ord>
void select_k_along_dim(const std::shared_ptr<const za_obj>& a, outputs_t& out, std::int64_t k, std::int64_t dim) {
    const matrix<T> in = a->payload<matrix<T>>().contiguous();
    std::vector<long> dims = in.dim_vec();
    if (dim > static_cast<std::int64_t>(dims.size())) {
        // Every slice along a dimension beyond the array is one element: B is A, whatever k.
        out[0] = std::make_shared<za_obj>(*a);
        if (out.size() > 1) {
            auto* ones = new matrix<double>(dims);
            std::fill(ones->data(), ones->data() + ones->size(), 1.0);
            out[1] = std::make_shared<za_obj>(ZA_DOUBLE, ones);
        }
        return;
    }
    long w = 0;
    if (dim > 0) {
        w = static_cast<long>(dim - 1);
    } else {
        while (w < static_cast<long>(dims.size()) && dims[static_cast<std::size_t>(w)] == 1) ++w;
        if (w == static_cast<long>(dims.size())) w = 0;
    }
    const dim_geometry g = geometry_of(dims, w);
    const long inner = g.inner, n = g.extent, count = static_cast<long>(std::min<std::int64_t>(k, n));
    dims[static_cast<std::size_t>(w)] = count;
    std::shared_ptr<za_obj> values_out, positions_out;
    {
        // Every element of B and I is written below.
        internal::blocks_for_overwrite overwrite;
        values_out = std::make_shared<za_obj>(a->type(), new matrix<T>(dims));
        if (out.size() > 1) positions_out = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(dims));
    }
    matrix<T>* b = &values_out->payload<matrix<T>>();
    matrix<double>* ip = positions_out ? &positions_out->payload<matrix<double>>() : nullptr;
    if (count > 0 && inner > 0 && g.outer > 0) {
        const T* src = in.data();
        T* dst = b->data();
        double* pos = ip ? ip->data() : nullptr;
        const work_buffer<T> values(static_cast<std::size_t>(n));
        const work_buffer<long> positions(pos ? static_cast<std::size_t>(n) : 0);
        T* v = values.get();
        for (long o = 0; o < g.outer; ++o)
            for (long i = 0; i < inner; ++i) {
                const T* slice = src + o * inner * n + i;
                if (inner == 1) std::copy(slice, slice + n, v);
                else
                    for (long j = 0; j < n; ++j) v[j] = slice[j * inner];
                select_k_in_slice<T, Ord>(v, positions.get(), n, count, pos != nullptr);
                const long at = o * inner * count + i;
                for (long j = 0; j < count; ++j) dst[at + j * inner] = v[j];
                if (pos)
                    for (long j = 0; j < count; ++j) pos[at + j * inner] = static_cast<double>(positions.get()[j] + 1);
            }
    }
    out[0] = std::move(values_out);
    if (ip) out[1] = std::move(positions_out);
}

template <class T, int Method, bool Largest>
constexpr select_k_kernel member() {
    return &select_k_along_dim<T, ordering_t<T, Method, Largest>>;
}

template <class T>
select_k_members members_of() {
    return {{{member<T, 0, false>(), member<T, 0, true>()},
             {member<T, 1, false>(), member<T, 1, true>()},
             {member<T, 2, false>(), member<T, 2, true>()}}};
}

}  // namespace zelv::maxk

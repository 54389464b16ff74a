#pragma once
// select_k<T, Ordering>: each slice goes into a reused work vector, std::nth_element brings the
// k first elements to its front and std::sort orders them; positions are selected the same way
// on a list of slice positions, so both make the same moves and agree element for element.
#include <algorithm>
#include <complex>
#include <numeric>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>

#include "../minmax/slice_geometry.hpp"
#include "maxk_orderings.hpp"
#include "select_k.hpp"

namespace zelv::maxk {

template <class T, class Ord>
void select_k_in_slice(std::vector<T>& values, std::vector<long>& positions, long k, bool want_positions) {
    const Ord ord{};
    const long n = static_cast<long>(values.size());
    if (want_positions) {
        positions.resize(static_cast<std::size_t>(n));
        std::iota(positions.begin(), positions.end(), 0L);
        const auto by_element = [&](long p, long q) { return ord(values[p], values[q]); };
        if (k < n) std::nth_element(positions.begin(), positions.begin() + k, positions.end(), by_element);
        std::sort(positions.begin(), positions.begin() + k, by_element);
    }
    if (k < n) std::nth_element(values.begin(), values.begin() + k, values.end(), ord);
    std::sort(values.begin(), values.begin() + k, ord);
}

template <class T, class Ord>
void select_k_along_dim(const std::shared_ptr<const za_obj>& a, outputs_t& out, std::int64_t k, std::int64_t dim) {
    const matrix<T> in = a->payload<matrix<T>>().contiguous();
    std::vector<long> dims = in.dim_vec();
    long w = 0;
    if (dim > 0) {
        w = static_cast<long>(dim - 1);
        // A dimension beyond the array has length 1.
        if (w >= static_cast<long>(dims.size())) dims.resize(static_cast<std::size_t>(w) + 1, 1);
    } else {
        while (w < static_cast<long>(dims.size()) && dims[static_cast<std::size_t>(w)] == 1) ++w;
        if (w == static_cast<long>(dims.size())) w = 0;
    }
    const dim_geometry g = geometry_of(dims, w);
    const long inner = g.inner, n = g.extent, count = static_cast<long>(std::min<std::int64_t>(k, n));
    dims[static_cast<std::size_t>(w)] = count;
    auto* b = new matrix<T>(dims);
    auto values_out = std::make_shared<za_obj>(a->type(), b);
    matrix<double>* ip = nullptr;
    std::shared_ptr<za_obj> positions_out;
    if (out.size() > 1) {
        ip = new matrix<double>(dims);
        positions_out = std::make_shared<za_obj>(ZA_DOUBLE, ip);
    }
    if (count > 0 && inner > 0 && g.outer > 0) {
        const T* src = in.data();
        T* dst = b->data();
        double* pos = ip ? ip->data() : nullptr;
        std::vector<T> values;
        values.reserve(static_cast<std::size_t>(n));
        std::vector<long> positions;
        for (long o = 0; o < g.outer; ++o)
            for (long i = 0; i < inner; ++i) {
                const T* slice = src + o * inner * n + i;
                values.clear();
                for (long j = 0; j < n; ++j) values.push_back(slice[j * inner]);
                select_k_in_slice<T, Ord>(values, positions, count, pos != nullptr);
                const long at = o * inner * count + i;
                for (long j = 0; j < count; ++j) dst[at + j * inner] = values[static_cast<std::size_t>(j)];
                if (pos)
                    for (long j = 0; j < count; ++j)
                        pos[at + j * inner] = static_cast<double>(positions[static_cast<std::size_t>(j)] + 1);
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

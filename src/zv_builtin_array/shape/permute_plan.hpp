#pragma once
// Copy plan of one permutation: output dims that are neighbours in the source too are merged
// into groups; group g is copied by walking group g-1 along the source stride.
#include <algorithm>
#include <memory>
#include <vector>

#include "element_kinds.hpp"

namespace zelv::internal::shape {

struct permute_plan {
    long last_group = 0;
    std::vector<long> extents;  // per group, in output order
    std::vector<long> strides;  // source stride of each group, in elements
    bool transposed_pair = false;

    // dims: the source dims extended to the order's length; order: zero-based.
    permute_plan(const std::vector<long>& dims, const std::vector<long>& order);

    // Copies group g with all groups below it; returns the destination behind the last element.
    template <class T>
    T* copy_group(const T* src, T* dst, long g) const {
        const long e0 = extents[0];
        if (g == 0) {
            const long s0 = strides[0];
            if (s0 == 1) {
                copy_run(dst, src, e0);
            } else {
                for (long t = 0; t < e0; ++t) copy_elem(dst[t], src[t * s0]);
            }
            return dst + e0;
        }
        if (g == 1 && transposed_pair) {
            // result[x + y*X] = source[y + x*Y], in 32 x 32 tiles
            const long x_len = e0, y_len = extents[1];
            constexpr long tile = 32;
            for (long y0 = 0; y0 < y_len; y0 += tile) {
                const long y1 = std::min(y_len, y0 + tile);
                for (long x0 = 0; x0 < x_len; x0 += tile) {
                    const long x1 = std::min(x_len, x0 + tile);
                    for (long y = y0; y < y1; ++y)
                        for (long x = x0; x < x1; ++x) copy_elem(dst[x + y * x_len], src[y + x * y_len]);
                }
            }
            return dst + x_len * y_len;
        }
        const long stride = strides[static_cast<std::size_t>(g)];
        for (long t = 0, e = extents[static_cast<std::size_t>(g)]; t < e; ++t) dst = copy_group(src + t * stride, dst, g - 1);
        return dst;
    }
};

std::vector<long> parse_dim_order(const std::vector<std::shared_ptr<const za_obj>>& in);
std::shared_ptr<za_obj> permute_value(const za_obj& a, std::vector<long> order, bool inverse);
std::shared_ptr<za_obj> permute_sparse(const za_obj& a, const std::vector<long>& order);

}  // namespace zelv::internal::shape

#pragma once
// The one gather routine of indexed reference: copies the selected elements of a contiguous
// source into a result already shaped by the plan.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "subscript_state.hpp"

namespace zelv::internal {

struct assign_copy {
    template <class E> void operator()(E& dst, const E& src) const { dst = src; }
};

// Value-handle elements: the result's fresh element object takes the source's payload.
struct handle_copy {
    template <class E> void operator()(E& dst, const E& src) const { *dst = *src; }
};

// n consecutive elements; plain ones as one block.
template <class E, class Copy> void copy_run(E* dst, const E* src, long n, Copy copy) {
    if constexpr (std::is_trivially_copyable_v<E> && !std::is_same_v<Copy, handle_copy>) {
        if (n > 0) std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src), n * sizeof(E));
    } else {
        for (long k = 0; k < n; ++k) copy(dst[k], src[k]);
    }
}

template <class E, class Copy = assign_copy>
void gather(const E* src, long src_rows, long src_cols, long src_numel, E* dst, long dst_rows,
            const array_subscript_state& p, Copy copy = {}) {
    const long* pos = p.positions.data();
    const long np = static_cast<long>(p.positions.size());
    switch (p.mode) {
    case mode_colon:
    case mode_colon_colon:
    case mode_all_colons:
        copy_run(dst, src, src_numel, copy);
        return;
    case mode_colon_list:
        for (long q = 0; q < np; ++q) copy_run(dst + q * dst_rows, src + pos[q] * src_rows, src_rows, copy);
        return;
    case mode_list_colon:
        for (long j = 0; j < src_cols; ++j)
            for (long q = 0; q < np; ++q) copy(dst[q + dst_rows * j], src[pos[q] + src_rows * j]);
        return;
    case mode_list_list:
        if (p.positions.empty()) {
            // Column by column; a run of rows is one block.
            const long r = static_cast<long>(p.row_list.size());
            const long* rl = p.row_list.data();
            for (std::size_t q = 0; q < p.col_list.size(); ++q) {
                const E* col = src + p.col_list[q] * src_rows;
                E* out = dst + static_cast<long>(q) * dst_rows;
                if (p.rows_run) copy_run(out, col + rl[0], r, copy);
                else
                    for (long i = 0; i < r; ++i) copy(out[i], col[rl[i]]);
            }
            return;
        }
        for (long q = 0; q < np; ++q) copy(dst[q], src[pos[q]]);
        return;
    case mode_linear:
        if (p.linear_range) {
            const E* from = src + p.range_start;
            if (p.range_step == 1) copy_run(dst, from, p.range_count, copy);
            else
                for (long k = 0; k < p.range_count; ++k) copy(dst[k], from[k * p.range_step]);
            return;
        }
        if (p.values) {
            const double* v = p.values;
            for (long k = 0; k < p.value_count; ++k) copy(dst[k], src[static_cast<long>(v[k]) - 1]);
            return;
        }
        if (p.mask) {
            const bool* m = p.mask;
            long w = 0;
            if constexpr (std::is_trivially_copyable_v<E> && !std::is_same_v<Copy, handle_copy>) {
                // Every element up to the last true one is written, the count advancing by the
                // mask: no branch, and no write past the result.
                for (long k = 0; k <= p.mask_last; ++k) {
                    copy(dst[w], src[k]);
                    w += m[k];
                }
            } else {
                for (long k = 0; k <= p.mask_last; ++k)
                    if (m[k]) copy(dst[w++], src[k]);
            }
            return;
        }
        [[fallthrough]];
    case mode_nd_general:
        for (long q = 0; q < np; ++q) copy(dst[q], src[pos[q]]);
        return;
    default:
        return;  // per-subscript kinds never reach a finished plan
    }
}

// Plain elements travel as byte blocks of their size, so one routine serves each byte size.
template <std::size_t N> struct raw_elem {
    unsigned char b[N];
};
struct raw_copy {
    template <class E> void operator()(E& dst, const E& src) const { std::memcpy(&dst, &src, sizeof(E)); }
};

template <class T>
void gather_plain(const T* src, long src_rows, long src_cols, long src_numel, T* dst, long dst_rows,
                  const array_subscript_state& p) {
    using W = raw_elem<sizeof(T)>;
    gather(reinterpret_cast<const W*>(src), src_rows, src_cols, src_numel, reinterpret_cast<W*>(dst), dst_rows, p,
           raw_copy{});
}

}  // namespace zelv::internal

#pragma once
// The unit store of the multifrontal LU's numeric phase (LuNumeric::mem_pool): stored factors
// grow from the head, elements, tuple lists and the current front are tail blocks. A tail block
// is a header unit {body size, body size of the block below} and its body; a free block has a
// negative size. The pool ends with a marker block (header at pool_size - 2, size 1).
//
// Names used for the same routines and fields elsewhere:
//   LAP_LU_mem_alloc_tail -> LAP_LU_tail_alloc       LAP_LU_mem_free_tail -> LAP_LU_tail_free
//   LAP_LU_realloc_front -> LAP_LU_grow_pool         LAP_LU_compact_memory -> LAP_LU_compact_pool
//   LAP_LU_build_reference_lists -> LAP_LU_build_tuples
//   LAP_LU_reference_list_lengths -> LAP_LU_tuple_lengths
//   reference list / reference -> tuple list / tuple
//   work_memory / memory_units -> mem_pool / pool_size     tail_start / tail_used -> tail_top /
//   tail_units_used     realloc_count / moved_realloc_count / compaction_count ->
//   pool_reallocations / pool_costly_reallocations / pool_compactions
//   row_degree / col_degree -> row_perm / col_perm (the degrees while factorizing)
//   row_refs / row_ref_count -> u_start / u_count (row tuple start and length), columns l_start /
//   l_count     first_tracked -> first_non_singleton     element_loc -> element_start
//   prior_element -> previous_element     front_rows / front_cols (counts) -> front_row_count /
//   front_col_count     row_capacity / col_capacity -> front_row_capacity / front_col_capacity
//   pending_pivots -> front_pivot_count     front_entries -> front_space_entries
//   front_col_list -> front_cols     col_position -> col_pos     c_block -> contrib_block
//   element record col_mark / row_mark / rows / cols / next -> ext_col_deg / ext_row_deg /
//   row_count / col_count / next_son
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "lap_lu.hpp"

namespace zelv::LAP {

// Element record: the first four units of an element's body.
struct LuElement {
    long ext_col_deg;
    long ext_row_deg;
    long rows_left;
    long cols_left;
    long row_count;
    long col_count;
    long next_son;
    long reserved;
};
static_assert(sizeof(LuElement) == 4 * sizeof(LuUnit));

inline constexpr long lu_element_header_units = 4;
inline constexpr long lu_pool_limit = (1L << 60) - 2;  // largest pool a growth may ask for
inline constexpr long lu_pool_cap = 1L << 59;          // growth target when the sum overflows

namespace lu_mem {

// ceil(n * bytes / 16) in checked arithmetic; false when it cannot be represented.
inline bool units(long n, long bytes, long& out)
{
    long prod;
    if (n < 0 || __builtin_mul_overflow(n, bytes, &prod) || __builtin_add_overflow(prod, 15L, &prod)) return false;
    out = prod / 16;
    return true;
}

inline long units_or_max(long n, long bytes)
{
    long u;
    return units(n, bytes, u) ? u : std::numeric_limits<long>::max();
}

template <class T> constexpr long entry_bytes = static_cast<long>(sizeof(T));

inline long& size_of(LuUnit* pool, long h) { return pool[h].a; }
inline long& below_of(LuUnit* pool, long h) { return pool[h].b; }

}  // namespace lu_mem

// A block of an element: its body position (0 on failure), body size plus the header once the
// allocation was tried, and its parts.
template <class T> struct LuElementBlock {
    long position = 0;
    long size = 0;
    LuElement* header = nullptr;
    long* cols = nullptr;
    long* rows = nullptr;
    T* values = nullptr;
};

// The parts of the element whose record is at unit position.
template <class T> LuElementBlock<T> lu_element_at(LuNumeric<T>& N, long position)
{
    LuElementBlock<T> b;
    b.position = position;
    b.header = reinterpret_cast<LuElement*>(N.mem_pool + position);
    b.cols = reinterpret_cast<long*>(N.mem_pool + position + lu_element_header_units);
    b.rows = b.cols + b.header->col_count;
    b.values = reinterpret_cast<T*>(N.mem_pool + position + lu_element_header_units +
                                    lu_mem::units_or_max(b.header->row_count + b.header->col_count, 8));
    return b;
}

// A pool of n units, counted; n >= 2^60 raises "问题规模太大。" (-4).
template <class R> LuUnit* LAP_LU_pool_alloc(lap_common<R>& c, long n)
{
    if (n < 0 || n >= (1L << 60)) lap_error(c, LAP_INVALID, "问题规模太大。", site::malloc_size);
    lap_allocation_gate(c);
    LuUnit* p = new LuUnit[static_cast<std::size_t>(n)];
    lap_count<char>(c, static_cast<std::uint64_t>(n) * sizeof(LuUnit));
    return p;
}

// A new numeric record with its arrays and its pool into *out (set before anything else, so that
// the caller releases a partly built record). The pool holds -pool_ratio units for a negative
// ratio, else the analysis's peak estimate times the ratio plus 1, never below the units the
// kernel initialisation needs, at most 2^59; a pool that cannot be had is retried 5% smaller
// down to that minimum. False when an array or the pool is missing.
template <class T>
bool LAP_LU_numeric_alloc(lap_common<typename lap_value_of<T>::real>& c, LuNumeric<T>** out,
                          const LuSymbolic<typename lap_value_of<T>::real>& S, bool scale, double pool_ratio)
{
    using R = typename lap_value_of<T>::real;
    *out = nullptr;
    LuNumeric<T>* N = lu_new_numeric<T>(c);
    *out = N;
    N->nrow = S.nrow;
    N->ncol = S.ncol;
    auto idx = [&](long n) { return lap_malloc<long>(c, static_cast<std::uint64_t>(n)); };
    N->pivot_values = lap_malloc<T>(c, static_cast<std::uint64_t>(std::min(S.nrow, S.ncol) + 1));
    N->row_perm = idx(S.nrow + 1);
    N->row_l_pos = idx(S.nrow + 1);
    N->u_count = idx(S.nrow + 1);
    N->u_start = idx(S.nrow + 1);
    N->col_perm = idx(S.ncol + 1);
    N->l_count = idx(S.ncol + 1);
    N->l_start = idx(S.ncol + 1);
    N->col_u_pos = idx(S.ncol + 1);
    N->scale_mode = scale ? 1 : 0;
    if (scale) N->row_scale = lap_malloc<R>(c, static_cast<std::uint64_t>(S.nrow));
    const double minimum = static_cast<double>(S.numeric_init_units);
    double u = pool_ratio < 0 ? -pool_ratio : static_cast<double>(S.numeric_peak_estimate) * pool_ratio + 1;
    u = std::max(u, minimum);
    long size = u < static_cast<double>(lu_pool_cap) ? static_cast<long>(u) : lu_pool_cap;
    for (;;) {
        try {
            N->mem_pool = LAP_LU_pool_alloc(c, size);
            N->pool_size = size;
            return true;
        } catch (const std::bad_alloc&) {
            if (static_cast<double>(size) <= minimum) return false;
            size = std::max(S.numeric_init_units, static_cast<long>(static_cast<double>(size) * 0.95));
        }
    }
}

// The arrays of one numeric factorization's Work, sized from the analysis.
template <class T>
bool LAP_LU_work_alloc(lap_common<typename lap_value_of<T>::real>& c, LuWork<T>& W,
                       const LuSymbolic<typename lap_value_of<T>::real>& S)
{
    const long nrow = S.nrow, ncol = S.ncol, s = S.singleton_count, nn = std::max(nrow, ncol);
    W.nrow = nrow;
    W.ncol = ncol;
    W.block_size = S.block_size;
    W.front_count = S.front_count;
    W.first_non_singleton = s;
    W.max_rows = std::min(nrow, S.largest_chain_rows + S.block_size);
    W.max_cols = std::min(ncol, S.largest_chain_cols + S.block_size);
    auto idx = [&](long n) { return lap_malloc<long>(c, static_cast<std::uint64_t>(n)); };
    W.outer_col_values = lap_malloc<T>(c, static_cast<std::uint64_t>(W.max_rows + 1));
    W.inner_col_values = lap_malloc<T>(c, static_cast<std::uint64_t>(W.max_rows + 1));
    W.row_pos = idx(nrow + 1);
    W.l_pattern = idx(nrow + 1);
    W.col_pos = idx(ncol + 1);
    W.row_fill_count = idx(nn + 1);
    W.col_mark = idx(std::max(ncol, W.max_rows) + 1);
    W.front_rows = idx(W.max_rows + 1);
    W.pattern_work = idx(W.max_rows + 1);
    W.front_cols = idx(W.max_cols + 1);
    W.outer_row_cols = idx(W.max_cols + 1);
    W.inner_row_cols = idx(W.max_cols + 1);
    W.offset_work = idx(std::max(W.max_rows, W.max_cols) + 1);
    W.element_capacity = (ncol - s) + (nrow - s) + std::min(ncol - s, nrow - s) + 1;
    W.element_start = idx(W.element_capacity);
    W.front_next_row = idx(S.front_count + 1);
    if (S.diagonal_preferred) {
        W.col_preferred_row = idx(nn);
        W.row_preferred_col = idx(nn);
    }
    W.u_pattern = idx(ncol + 1);
    return true;
}

template <class T> void LAP_LU_pool_init(LuNumeric<T>& N)
{
    N.pool_compactions = N.pool_reallocations = N.pool_costly_reallocations = 0;
    N.largest_free = -1;
    N.tail_top = N.pool_size - 2;
    lu_mem::size_of(N.mem_pool, N.tail_top) = 1;
    lu_mem::below_of(N.mem_pool, N.tail_top) = 0;
    N.tail_units_used = 2;
    N.head_top = 1;
    N.peak_usage = N.initial_usage = 3;
}

template <class T> void lu_note_peak(LuNumeric<T>& N)
{
    N.peak_usage = std::max(N.peak_usage, N.head_top + N.tail_units_used);
}

// n units from the head; 0 when the head would run into the tail.
template <class T> long LAP_LU_head_alloc(LuNumeric<T>& N, long n)
{
    if (n < 0 || N.tail_top - N.head_top < n) return 0;
    const long p = N.head_top;
    N.head_top += n;
    lu_note_peak(N);
    return p;
}

// A tail block of n body units (its body position), or 0 when there is no room.
template <class T> long LAP_LU_tail_alloc(LuNumeric<T>& N, long n)
{
    using namespace lu_mem;
    LuUnit* m = N.mem_pool;
    if (n <= 0) return 0;
    long h, used;
    if (N.largest_free != -1 && -size_of(m, N.largest_free) >= n) {
        h = N.largest_free;
        const long b = -size_of(m, h);
        if (b - n - 1 > 3) {
            size_of(m, h) = n;
            const long rest = h + 1 + n;
            size_of(m, rest) = -(b - n - 1);
            below_of(m, rest) = n;
            below_of(m, h + 1 + b) = b - n - 1;
            N.largest_free = rest;
            used = n;
        } else {
            size_of(m, h) = b;
            N.largest_free = -1;
            used = b;
        }
    } else {
        if (n >= N.tail_top - N.head_top) return 0;
        below_of(m, N.tail_top) = n;
        N.tail_top -= n + 1;
        h = N.tail_top;
        size_of(m, h) = n;
        below_of(m, h) = 0;
        used = n;
    }
    N.tail_units_used += used + 1;
    lu_note_peak(N);
    return h + 1;
}

// Frees the tail block whose body is at position; 0 and -1 are ignored.
template <class T> void LAP_LU_tail_free(LuNumeric<T>& N, long position)
{
    using namespace lu_mem;
    if (position == 0 || position == -1) return;
    LuUnit* m = N.mem_pool;
    long h = position - 1;
    long s = size_of(m, h);
    N.tail_units_used -= s + 1;
    const long up = h + 1 + s;
    if (size_of(m, up) < 0) {
        // The remembered block is swallowed: its header is gone.
        if (N.largest_free == up) N.largest_free = -1;
        s += 1 - size_of(m, up);
    }
    if (h > N.tail_top) {
        const long low = h - 1 - below_of(m, h);
        if (size_of(m, low) < 0) {
            s += 1 - size_of(m, low);
            h = low;
        }
    }
    if (h == N.tail_top) {
        N.tail_top = h + 1 + s;
        below_of(m, N.tail_top) = 0;
        if (N.largest_free != -1 && N.largest_free <= N.tail_top) N.largest_free = -1;
    } else {
        if (N.largest_free == -1 || -size_of(m, N.largest_free) < s) N.largest_free = h;
        below_of(m, h + 1 + s) = s;
        size_of(m, h) = -s;
    }
}

// Body units of an element of rows x cols entries; false when the count cannot be represented.
template <class T> bool lu_element_units(long rows, long cols, long& out)
{
    long idx, vals, entries, sum;
    if (rows < 0 || cols < 0 || __builtin_add_overflow(rows, cols, &sum) || !lu_mem::units(sum, 8, idx) ||
        __builtin_mul_overflow(rows, cols, &entries) || !lu_mem::units(entries, lu_mem::entry_bytes<T>, vals) ||
        __builtin_add_overflow(idx, vals, &sum) || __builtin_add_overflow(sum, lu_element_header_units, &out))
        return false;
    return true;
}

// A new element of rows x cols entries with its record set; position 0 when it does not fit
// (size is then the units it would have needed, or the largest count for an impossible size).
template <class T> LuElementBlock<T> LAP_LU_element_alloc(LuNumeric<T>& N, long rows, long cols)
{
    LuElementBlock<T> b;
    long size;
    if (!lu_element_units<T>(rows, cols, size) || size == std::numeric_limits<long>::max()) {
        b.size = std::numeric_limits<long>::max();
        return b;
    }
    b.size = size;
    const long position = LAP_LU_tail_alloc(N, size);
    b.size = size + 1;
    if (position == 0) return b;
    LuElement* e = reinterpret_cast<LuElement*>(N.mem_pool + position);
    *e = LuElement{0, 0, rows, cols, rows, cols, -1, 0};
    LuElementBlock<T> made = lu_element_at(N, position);
    made.size = b.size;
    return made;
}

// Adds to the tuple counts one per element listing the row or column, and returns the units the
// tuple lists of all non-pivotal rows and columns need, with the same sum as a real.
template <class T> std::pair<long, double> LAP_LU_tuple_lengths(LuNumeric<T>& N, LuWork<T>& W)
{
    const long first = W.first_non_singleton;
    for (long e = 1; e <= W.element_count; ++e) {
        if (W.element_start[e] == 0) continue;
        const LuElementBlock<T> b = lu_element_at(N, W.element_start[e]);
        for (long f = 0; f < b.header->row_count; ++f)
            if (b.rows[f] >= first) ++N.u_count[b.rows[f]];
        for (long f = 0; f < b.header->col_count; ++f)
            if (b.cols[f] >= first) ++N.l_count[b.cols[f]];
    }
    long units = 0;
    double estimate = 0;
    auto add = [&](long len) {
        const long u = std::max(len, 3L) + 2;
        units = units > std::numeric_limits<long>::max() - u ? std::numeric_limits<long>::max() : units + u;
        estimate += std::ceil(static_cast<double>(std::max(len, 3L)) + 2.0);
    };
    for (long c = first; c < W.ncol; ++c)
        if (N.col_perm[c] >= 0) add(N.l_count[c]);
    for (long r = first; r < W.nrow; ++r)
        if (N.row_perm[r] >= 0) add(N.u_count[r]);
    return {units, estimate};
}

// A tuple list for every non-pivotal row and column, holding one tuple {element, position} per
// element that lists it. False as soon as a list does not fit (the lists made stay).
template <class T> bool LAP_LU_build_tuples(LuNumeric<T>& N, LuWork<T>& W)
{
    const long first = W.first_non_singleton;
    for (long r = first; r < W.nrow; ++r) {
        if (N.row_perm[r] < 0) continue;
        const long p = LAP_LU_tail_alloc(N, std::max(N.u_count[r] + 1, 4L));
        if (p == 0) return false;
        N.u_start[r] = p;
        N.u_count[r] = 0;
    }
    for (long c = W.ncol - 1; c >= first; --c) {
        if (N.col_perm[c] < 0) continue;
        const long p = LAP_LU_tail_alloc(N, std::max(N.l_count[c] + 1, 4L));
        if (p == 0) return false;
        N.l_start[c] = p;
        N.l_count[c] = 0;
    }
    for (long e = 1; e <= W.element_count; ++e) {
        if (W.element_start[e] == 0) continue;
        const LuElementBlock<T> b = lu_element_at(N, W.element_start[e]);
        for (long f = 0; f < b.header->col_count; ++f) {
            const long c = b.cols[f];
            if (c >= first && N.col_perm[c] >= 0) N.mem_pool[N.l_start[c] + N.l_count[c]++] = LuUnit{e, f};
        }
        for (long f = 0; f < b.header->row_count; ++f) {
            const long r = b.rows[f];
            if (r >= first && N.row_perm[r] >= 0) N.mem_pool[N.u_start[r] + N.u_count[r]++] = LuUnit{e, f};
        }
    }
    return true;
}

// Points the four parts of the current front into its block.
template <class T> void lu_point_front(LuNumeric<T>& N, LuWork<T>& W)
{
    const long nb = W.block_size;
    W.lu_block = reinterpret_cast<T*>(N.mem_pool + W.element_start[0]);
    W.l_block = W.lu_block + nb * nb;
    W.u_block = W.l_block + W.front_row_capacity * nb;
    W.contrib_block = W.u_block + nb * W.front_col_capacity;
}

namespace lu_mem {

// Packs the current front (block body at pos) to rows x cols of capacity in place and returns
// its new body size in units.
template <class T> long pack_front(LuNumeric<T>& N, LuWork<T>& W, long pos, long rows_cap, long cols_cap)
{
    const long nb = W.block_size, p = W.front_pivot_count, m = W.front_row_count, n = W.front_col_count;
    const long R = W.front_row_capacity, S = W.front_col_capacity;
    T* base = reinterpret_cast<T*>(N.mem_pool + pos);
    T* L0 = base + nb * nb;
    T* U0 = L0 + R * nb;
    T* C0 = U0 + nb * S;
    T* L1 = base + nb * nb;
    T* U1 = L1 + rows_cap * nb;
    T* C1 = U1 + nb * cols_cap;
    // Every entry moves to a lower or equal offset in the same order: a forward copy is safe.
    for (long k = 0; k < p; ++k)
        for (long i = 0; i < m; ++i) L1[k * rows_cap + i] = L0[k * R + i];
    for (long k = 0; k < p; ++k)
        for (long j = 0; j < n; ++j) U1[k * cols_cap + j] = U0[k * S + j];
    for (long j = 0; j < n; ++j)
        for (long i = 0; i < m; ++i) C1[j * rows_cap + i] = C0[j * R + i];
    return std::max(units_or_max((rows_cap + nb) * (cols_cap + nb), entry_bytes<T>), 1L);
}

// Drops the assembled rows and columns of the element at pos in place; returns its new body size.
template <class T> long pack_element(LuNumeric<T>& N, long pos)
{
    LuElementBlock<T> b = lu_element_at(N, pos);
    const LuElement e = *b.header;
    const long rl = e.rows_left, cl = e.cols_left;
    if ((rl < e.row_count || cl < e.col_count) && e.col_count > 0) {
        long w = 0;
        for (long j = 0; j < e.col_count; ++j) {
            if (b.cols[j] < 0) continue;
            for (long i = 0; i < e.row_count; ++i)
                if (b.rows[i] >= 0) b.values[w++] = b.values[j * e.row_count + i];
        }
        long q = 0;
        for (long j = 0; j < e.col_count; ++j)
            if (b.cols[j] >= 0) b.cols[q++] = b.cols[j];
        for (long i = 0; i < e.row_count; ++i)
            if (b.rows[i] >= 0) b.cols[q++] = b.rows[i];
    }
    return units_or_max(rl * cl, entry_bytes<T>) + units_or_max(rl + cl, 8) + lu_element_header_units;
}

}  // namespace lu_mem

// Gathers the free space of the tail between head and tail: tuple lists are dropped, elements
// renumbered without holes (previous_element follows), assembled rows and columns leave the
// elements and the current front keeps rows_keep x cols_keep of capacity.
template <class T>
void LAP_LU_compact_pool(LuNumeric<T>& N, LuWork<T>& W, long rows_keep, long cols_keep, bool recompute_positions)
{
    using namespace lu_mem;
    LuUnit* m = N.mem_pool;
    ++N.pool_compactions;
    for (long r = 0; r < W.nrow; ++r)
        if (N.row_perm[r] >= 0 && N.u_start[r] != 0) {
            size_of(m, N.u_start[r] - 1) = -size_of(m, N.u_start[r] - 1);
            N.u_start[r] = 0;
        }
    for (long c = 0; c < W.ncol; ++c)
        if (N.col_perm[c] >= 0 && N.l_start[c] != 0) {
            size_of(m, N.l_start[c] - 1) = -size_of(m, N.l_start[c] - 1);
            N.l_start[c] = 0;
        }
    long number = 0;
    for (long e = 0; e <= W.element_count; ++e) {
        if (W.element_start[e] == 0) continue;
        const long given = e == 0 ? 0 : ++number;
        size_of(m, W.element_start[e] - 1) = given;
        W.element_start[e] = 0;
        if (e == W.previous_element) W.previous_element = given;
    }
    W.element_count = number;

    long dest = N.pool_size - 2;
    long h = dest - 1 - below_of(m, dest);
    auto place = [&](long old_body, long new_size, long data_units) {
        const long body = dest - new_size;
        std::memmove(m + body, m + old_body, static_cast<std::size_t>(data_units) * sizeof(LuUnit));
        return body;
    };
    while (h >= N.tail_top) {
        const long tag = size_of(m, h);
        const long next_size = below_of(m, h);
        const long next = h - 1 - next_size;
        long body = 0, new_size = 0;
        if (tag == 0) {
            long r2 = rows_keep + (rows_keep % 2 == 0 ? 1 : 0);
            r2 = std::min(r2, W.front_row_capacity);
            const long c2 = cols_keep;
            new_size = pack_front(N, W, h + 1, r2, c2);
            body = place(h + 1, new_size, new_size);
            if (recompute_positions)
                for (long j = 0; j < W.front_col_count; ++j) W.col_pos[W.front_cols[j]] = j * r2;
            W.front_row_capacity = r2;
            W.front_col_capacity = c2;
            W.front_space_entries = (r2 + W.block_size) * (c2 + W.block_size);
            W.element_start[0] = body;
        } else if (tag > 0) {
            const LuElement e = *reinterpret_cast<LuElement*>(m + h + 1);
            new_size = pack_element(N, h + 1);
            const long rl = e.rows_left, cl = e.cols_left;
            const long idx_units = units_or_max(rl + cl, 8);
            const long val_units = units_or_max(rl * cl, entry_bytes<T>);
            const long old_values = h + 1 + lu_element_header_units + units_or_max(e.row_count + e.col_count, 8);
            body = dest - new_size;
            std::memmove(m + body + lu_element_header_units + idx_units, m + old_values,
                         static_cast<std::size_t>(val_units) * sizeof(LuUnit));
            std::memmove(m + body + lu_element_header_units, m + h + 1 + lu_element_header_units,
                         static_cast<std::size_t>(idx_units) * sizeof(LuUnit));
            *reinterpret_cast<LuElement*>(m + body) = LuElement{e.ext_col_deg, e.ext_row_deg, rl, cl, rl, cl, -1, 0};
            W.element_start[tag] = body;
        }
        if (new_size > 0) {
            size_of(m, body - 1) = new_size;
            below_of(m, body - 1) = 0;
            below_of(m, dest) = new_size;
            dest = body - 1;
        }
        h = next;
    }
    N.tail_top = dest;
    below_of(m, dest) = 0;
    N.tail_units_used = N.pool_size - N.tail_top;
    N.largest_free = -1;
    for (long k = W.element_count + 1; k < W.element_capacity; ++k) W.element_start[k] = 0;
    if (W.element_start[0] != 0) lu_point_front(N, W);
}

// Enlarges the pool by 1.2 times what it needs for needed_units more, compacts it and rebuilds
// the tuple lists; the result is that of the rebuild. Raises "问题规模太大。" (-3) for a size
// beyond 2^60 - 2 units and "内存不足。" (-2) when the new pool cannot be had.
template <class T>
bool LAP_LU_grow_pool(lap_common<typename lap_value_of<T>::real>& c, LuNumeric<T>& N, LuWork<T>& W,
                      long needed_units, long rows_keep, long cols_keep, bool recompute_positions)
{
    for (long r = 0; r < W.nrow; ++r)
        if (N.row_perm[r] >= 0) N.u_count[r] = 0;
    for (long j = 0; j < W.ncol; ++j)
        if (N.col_perm[j] >= 0) N.l_count[j] = 0;
    const auto [t, t_est] = LAP_LU_tuple_lengths(N, W);
    const long old = N.pool_size;
    long min_size = 0, new_size;
    const bool fits = !__builtin_add_overflow(old, std::max(needed_units, 0L), &min_size) &&
                      !__builtin_add_overflow(min_size, t, &min_size) && !__builtin_add_overflow(min_size, 2L, &min_size);
    const double est = (static_cast<double>(old) + t_est + static_cast<double>(needed_units) + 2.0) * 1.2 + 1.0;
    const double grown = 1.2 * static_cast<double>(min_size);
    if (!fits || !(est <= static_cast<double>(lu_pool_cap)) || grown > static_cast<double>(lu_pool_cap)) {
        new_size = lu_pool_cap;
    } else {
        new_size = std::max(static_cast<long>(grown), min_size);
    }
    new_size = std::max(new_size, old);
    N.largest_free = -1;
    if (new_size - old < 2) {
        std::printf("size unchanged, nothing to do: old size  %ld\tnew size %ld\n", old, old);
        std::fflush(stdout);
    } else {
        if (new_size > lu_pool_limit) lap_error(c, LAP_TOO_LARGE, "问题规模太大。", site::realloc_size);
        LuUnit* fresh;
        try {
            fresh = LAP_LU_pool_alloc(c, new_size);
        } catch (const std::bad_alloc&) {
            lap_error(c, LAP_OUT_OF_MEMORY, "内存不足。", site::realloc_memory);
        }
        std::memcpy(fresh, N.mem_pool, static_cast<std::size_t>(old) * sizeof(LuUnit));
        const bool moved = fresh != N.mem_pool;
        delete[] N.mem_pool;
        lap_uncount<char>(c, static_cast<std::uint64_t>(old) * sizeof(LuUnit));
        N.mem_pool = fresh;
        if (W.element_start && W.element_start[0] != 0) lu_point_front(N, W);
        const long extra = new_size - old;
        lu_mem::size_of(fresh, old - 2) = extra - 1;
        lu_mem::size_of(fresh, new_size - 2) = 1;
        lu_mem::below_of(fresh, new_size - 2) = extra - 1;
        N.pool_size = new_size;
        N.tail_units_used += extra;
        LAP_LU_tail_free(N, old - 1);
        ++N.pool_reallocations;
        if (moved) ++N.pool_costly_reallocations;
    }
    LAP_LU_compact_pool(N, W, rows_keep, cols_keep, recompute_positions);
    return LAP_LU_build_tuples(N, W);
}

}  // namespace zelv::LAP

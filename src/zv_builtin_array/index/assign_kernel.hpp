#pragma once
// The one dense assignment kernel: the walk of an array_subscript_state times one element
// conversion, plus growth and the deletion step. Instantiated per type pair in the
// assign_members_*.cpp files.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include <memory>

#include <zelvara/zv_core/compact_value.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "../message.hpp"
#include "element_convert.hpp"
#include "subscript_state.hpp"

namespace zelv::internal {

[[noreturn]] void size_mismatch_error();
[[noreturn]] void bad_mode_error();
[[noreturn]] void not_vector_error();

template <class T> inline constexpr bool is_handle_elem = std::is_same_v<T, std::shared_ptr<za_obj>>;

// How one element of V lands in A: converted for arrays; for cell elements the target's own
// element object takes the value's payload, so no two arrays share an element object.
template <class T, class S> struct store_rule {
    static T prepare(const S& s) { return convert_element<T, S>(s); }
    static void put(T& d, const T& x) { d = x; }
    static void spread(T* d, long n, const T& x) { std::fill(d, d + n, x); }
};
template <> struct store_rule<std::shared_ptr<za_obj>, std::shared_ptr<za_obj>> {
    using H = std::shared_ptr<za_obj>;
    static const H& prepare(const H& s) { return s; }
    static void put(H& d, const H& x);
    static void spread(H* d, long n, const H& x) {
        for (long k = 0; k < n; ++k) put(d[k], x);
    }
};

// Dims in the array's normal form: at least two, no trailing 1s beyond the second.
std::vector<long> normal_dims(std::vector<long> dims);

// Whether every element of shape from keeps its linear position in shape to.
bool keeps_linear_order(const std::vector<long>& from, const std::vector<long>& to);

// Grows (or keeps) the array to dims, existing elements at their subscripts, new ones fill.
// Appends along the linear order reuse spare capacity, so x(end+1) = v is amortised O(1).
template <class T> void grow_to(matrix<T>& a, const std::vector<long>& dims, const T& fill) {
    std::vector<long> nd = normal_dims(dims);
    if (nd == a.dim_vec()) return;
    const long count = checked_product(nd);
    check_byte_size(count, sizeof(T));
    const long old = a.size();
    if (count >= old && keeps_linear_order(a.dim_vec(), nd) && a.is_standard_format()) {
        if (count > a.capacity()) {
            // Spare room only for what looks like an append; a jump far ahead gets what it asks.
            long want = count;
            if (count <= 2 * old + 16) want = std::max(count, old + old / 2 + 8);
            check_byte_size(want, sizeof(T));
            a.reserve(want);
        }
        T* d = a.data();
        if constexpr (is_handle_elem<T>) {
            // Every new element gets an empty value of its own, as a resized cell's new elements do.
            for (long i = old; i < count; ++i) d[i] = make_compact_value<double>(nullptr, 0, 0);
        } else {
            std::fill(d + old, d + count, fill);
        }
        a.reshape(nd);
        return;
    }
    if constexpr (is_handle_elem<T>)
        a.conservative_resize(nd);  // every new element gets a value object of its own
    else
        a.conservative_resize(nd, fill);
}

// Kernels write through the data pointer: a view or a shared block is replaced by a private copy.
template <class T> void make_standard(matrix<T>& a) {
    if (a.is_standard_format()) return;
    const matrix<T> src = a.contiguous();
    matrix<T> c(src.dim_vec());
    std::copy(src.data(), src.data() + src.size(), c.data());
    a = std::move(c);
}

// Removes the plan's positions (ascending, unique) and gives the array the plan's dims.
template <class T> void delete_elements(matrix<T>& a, const array_subscript_state& p, const T& fill) {
    if constexpr (!is_handle_elem<T>) make_standard(a);
    if (p.mode == mode_all_colons || (p.mode == mode_nd_general && p.positions.empty())) {
        if constexpr (is_handle_elem<T>)
            a.conservative_resize(p.target_dims);
        else
            a.conservative_resize(p.target_dims, fill);
        a.compress_dims();
        return;
    }
    if (p.mode != mode_nd_general) bad_mode_error();
    const long n = a.size();
    const long* pos = p.positions.data();
    const long np = static_cast<long>(p.positions.size());
    const long kept = n - np;
    if constexpr (std::is_trivially_copyable_v<T>) {
        // In place: each run between removed positions moves down as one block.
        T* d = a.data();
        long w = pos[0];
        for (long k = 0; k < np; ++k) {
            const long from = pos[k] + 1;
            const long to = k + 1 < np ? pos[k + 1] : n;
            if (to > from) {
                std::memmove(static_cast<void*>(d + w), static_cast<const void*>(d + from),
                             static_cast<std::size_t>(to - from) * sizeof(T));
                w += to - from;
            }
        }
        a.reshape(normal_dims(p.target_dims));
        // A large cut gives the storage back instead of keeping it as spare capacity.
        if (kept < a.capacity() / 2) {
            matrix<T> c(a.dim_vec());
            std::copy(a.data(), a.data() + kept, c.data());
            a = std::move(c);
        }
    } else {
        matrix<T> c(p.target_dims);
        T* d = a.data();
        T* out = c.data();
        long k = 0, w = 0;
        for (long r = 0; r < n; ++r) {
            if (k < np && pos[k] == r) {
                ++k;
                continue;
            }
            out[w++] = std::move(d[r]);
        }
        a = std::move(c);
    }
    a.compress_dims();
}

// The value's elements in standard form with its shape, as the kernel reads them.
template <class S> struct value_elements {
    const S* data;
    long size, rows, cols, ndims;
};

// The walk behind assign_elements. A scalar value of another type reaches only the kernel of
// the target's own type, converted once, so the other pairs hold no scalar paths.
template <class T, class S>
void assign_values(matrix<T>& a, const value_elements<S>& v, const array_subscript_state& p, bool defined,
                   const T& fill) {
    if constexpr (!is_handle_elem<T>) make_standard(a);
    const S* vd = v.data;
    const long nv = v.size;
    const long vr = v.rows, vc = v.cols;
    const bool scalar = std::is_same_v<T, S> && nv == 1;
    const bool vector_value = vr == 1 || vc == 1;
    const long np = static_cast<long>(p.positions.size());
    const long* pos = p.positions.data();

    using R = store_rule<T, S>;

    auto write_whole = [&] {
        T* d = a.data();
        const long n = a.size();
        if (scalar) {
            const auto& x = R::prepare(vd[0]);
            R::spread(d, n, x);
        } else {
            for (long m = 0; m < n; ++m) R::put(d[m], R::prepare(vd[m]));
        }
    };
    auto copy_new = [&] {
        T* d = a.data();
        const long n = std::min(nv, a.size());
        for (long m = 0; m < n; ++m) R::put(d[m], R::prepare(vd[m]));
    };

    switch (p.mode) {
    case mode_colon:
    case mode_all_colons:
        if (!defined) {
            if (p.mode == mode_colon) {
                if (v.ndims != 2 || !((vr == 1 && vc > 0) || (vc == 1 && vr > 0))) not_vector_error();
                a.resize(std::vector<long>{1, nv});
                copy_new();
            } else {
                a.resize(p.target_dims);
                a.compress_dims();
                copy_new();
            }
            return;
        }
        if (nv != a.size() && !scalar) size_mismatch_error();
        grow_to(a, p.target_dims, fill);
        write_whole();
        return;
    case mode_colon_colon:
        if (!defined) {
            a.resize(p.target_dims);
            a.compress_dims();
            copy_new();
            return;
        }
        if (!scalar && (vr != p.target_rows || vc != p.target_cols)) size_mismatch_error();
        grow_to(a, p.target_dims, fill);
        write_whole();
        return;
    case mode_colon_list: {
        if (!scalar) {
            // Cells read a vector over several columns as rows x columns, arrays as a run along a row.
            const bool ok = vector_value && np == 1 ? nv == p.target_rows
                            : vector_value && !is_handle_elem<T> ? (a.rows() == 1 && np == nv)
                                                                  : (vc == np && vr == p.target_rows);
            if (!ok) size_mismatch_error();
        }
        grow_to(a, std::vector<long>{p.target_rows, p.target_cols}, fill);
        T* d = a.data();
        const long rows = a.rows();
        if (scalar) {
            const auto& x = R::prepare(vd[0]);
            for (long k = 0; k < np; ++k) R::spread(d + pos[k] * rows, rows, x);
        } else {
            long m = 0;
            for (long k = 0; k < np; ++k) {
                T* col = d + pos[k] * rows;
                for (long r = 0; r < rows; ++r) R::put(col[r], R::prepare(vd[m++]));
            }
        }
        return;
    }
    case mode_list_colon: {
        if (!scalar) {
            const bool ok = vector_value && np == 1 ? nv == p.target_cols
                            : vector_value && !is_handle_elem<T> ? (a.cols() == 1 && np == nv)
                                                                  : (vr == np && vc == p.target_cols);
            if (!ok) size_mismatch_error();
        }
        grow_to(a, std::vector<long>{p.target_rows, p.target_cols}, fill);
        T* d = a.data();
        const long rows = a.rows(), cols = a.cols();
        if (scalar) {
            const auto& x = R::prepare(vd[0]);
            for (long c = 0; c < cols; ++c)
                for (long k = 0; k < np; ++k) R::put(d[pos[k] + rows * c], x);
        } else {
            long m = 0;
            for (long c = 0; c < cols; ++c)
                for (long k = 0; k < np; ++k) R::put(d[pos[k] + rows * c], R::prepare(vd[m++]));
        }
        return;
    }
    case mode_list_list:
        if (p.positions.empty()) {
            const long r = static_cast<long>(p.row_list.size());
            if (!scalar && nv != checked_mul(r, static_cast<long>(p.col_list.size()))) size_mismatch_error();
            grow_to(a, p.target_dims, fill);
            T* d = a.data();
            const long rows = a.rows();
            const long* rl = p.row_list.data();
            long m = 0;
            // Column by column; a run of rows is one stretch of the column.
            for (long j : p.col_list) {
                T* col = d + j * rows;
                if (scalar) {
                    const auto& x = R::prepare(vd[0]);
                    if (p.rows_run) R::spread(col + rl[0], r, x);
                    else
                        for (long i = 0; i < r; ++i) R::put(col[rl[i]], x);
                } else if (p.rows_run) {
                    T* run = col + rl[0];
                    for (long i = 0; i < r; ++i) R::put(run[i], R::prepare(vd[m++]));
                } else {
                    for (long i = 0; i < r; ++i) R::put(col[rl[i]], R::prepare(vd[m++]));
                }
            }
            return;
        }
        [[fallthrough]];
    case mode_linear:
        if (p.linear_range) {
            if (nv != p.range_count && !scalar) size_mismatch_error();
            grow_to(a, p.target_dims, fill);
            T* d = a.data() + p.range_start;
            const long step = p.range_step, n = p.range_count;
            if (scalar && step == 1) {
                R::spread(d, n, R::prepare(vd[0]));
            } else if (scalar) {
                const auto& x = R::prepare(vd[0]);
                for (long k = 0; k < n; ++k) R::put(d[k * step], x);
            } else {
                for (long k = 0; k < n; ++k) R::put(d[k * step], R::prepare(vd[k]));
            }
            return;
        }
        if (p.values) {
            if (nv != p.value_count && !scalar) size_mismatch_error();
            grow_to(a, p.target_dims, fill);
            T* d = a.data();
            const double* at = p.values;
            const long n = p.value_count;
            if (scalar) {
                const auto& x = R::prepare(vd[0]);
                for (long k = 0; k < n; ++k) R::put(d[static_cast<long>(at[k]) - 1], x);
            } else {
                for (long k = 0; k < n; ++k) R::put(d[static_cast<long>(at[k]) - 1], R::prepare(vd[k]));
            }
            return;
        }
        if (p.mask) {
            if (nv != p.mask_count && !scalar) size_mismatch_error();
            grow_to(a, p.target_dims, fill);
            T* d = a.data();
            const bool* m = p.mask;
            if constexpr (std::is_arithmetic_v<T>) {
                // Blocks of the mask: a block all true or all false (a mask of long runs) is one
                // copy or nothing; a mixed one is written without a branch per element, which
                // a mask of mixed values would mispredict every other time. (An indexed pair:
                // the compiler turns a conditional expression back into a branch.) Up to the
                // last true element the value's next element always exists.
                constexpr long block = 64;
                const long end = p.mask_last + 1;
                const T x = scalar ? R::prepare(vd[0]) : T{};
                long w = 0;
                for (long k = 0; k < end; k += block) {
                    const long n = std::min(block, end - k);
                    // Eight mask bytes at a time: a word of all false is 0, of all true 0x0101...
                    std::uint64_t any = 0, all = ~std::uint64_t{0};
                    long i = 0;
                    for (; i + 8 <= n; i += 8) {
                        std::uint64_t word;
                        std::memcpy(&word, m + k + i, sizeof word);
                        any |= word;
                        all &= word;
                    }
                    // (all stays ~0 only when no word was read.)
                    bool none = any == 0, every = all == 0x0101010101010101ULL || all == ~std::uint64_t{0};
                    for (; i < n; ++i) {
                        none = none && !m[k + i];
                        every = every && m[k + i];
                    }
                    if (none) continue;
                    T* out = d + k;
                    if (every) {
                        if (scalar) std::fill(out, out + n, x);
                        else
                            for (long i = 0; i < n; ++i) out[i] = R::prepare(vd[w + i]);
                        w += n;
                        continue;
                    }
                    for (long i = 0; i < n; ++i) {
                        const T pick[2] = {out[i], scalar ? x : R::prepare(vd[w])};
                        out[i] = pick[m[k + i]];
                        w += m[k + i];
                    }
                }
            } else if (scalar) {
                const auto& x = R::prepare(vd[0]);
                for (long k = 0; k <= p.mask_last; ++k)
                    if (m[k]) R::put(d[k], x);
            } else {
                long w = 0;
                for (long k = 0; k <= p.mask_last; ++k)
                    if (m[k]) R::put(d[k], R::prepare(vd[w++]));
            }
            return;
        }
        [[fallthrough]];
    case mode_nd_general: {
        if (nv != np && !scalar) size_mismatch_error();
        grow_to(a, p.target_dims, fill);
        T* d = a.data();
        if (scalar) {
            const auto& x = R::prepare(vd[0]);
            for (long k = 0; k < np; ++k) R::put(d[pos[k]], x);
        } else {
            for (long k = 0; k < np; ++k) R::put(d[pos[k]], R::prepare(vd[k]));
        }
        return;
    }
    default: bad_mode_error();
    }
}

// A(s...) = V in place; V in standard form (the entry makes it contiguous). The target is the
// empty array of V's type when it was undefined.
template <class T, class S>
void assign_elements(matrix<T>& a, const matrix<S>& v, const array_subscript_state& p, bool defined, const T& fill) {
    if (p.is_deletion) {
        delete_elements(a, p, fill);
        return;
    }
    if constexpr (!std::is_same_v<T, S>) {
        if (v.size() == 1) {
            const T x = store_rule<T, S>::prepare(v.data()[0]);
            assign_values<T, T>(a, value_elements<T>{&x, 1, v.rows(), v.cols(), v.ndims()}, p, defined, fill);
            return;
        }
    }
    assign_values<T, S>(a, value_elements<S>{v.data(), v.size(), v.rows(), v.cols(), v.ndims()}, p, defined, fill);
}

}  // namespace zelv::internal

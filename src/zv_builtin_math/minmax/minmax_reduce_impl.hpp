#pragma once
// Reductions of max and min along one dimension or over all elements, dense and sparse. The
// comparator of the call is read once and becomes a template parameter of the loops. Included by
// the units that make the typed reductions, a group of element types each.
#include <omp.h>

#include <algorithm>
#include <complex>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../message.hpp"
#include "minmax_reduce_typed.hpp"
#include "minmax_sparse.hpp"
#include "slice_geometry.hpp"

namespace zelv {

namespace {

constexpr long serial_limit = 1000;
// Along a later dimension the threads split the slices of a block in runs of this many, and do
// so for a single block from this many elements on.
constexpr long across_run = 8;
constexpr long across_parallel_limit = 1L << 16;
// A single block splits its columns among the threads when each gets this many and the parts
// of all threads hold at most across_parts_limit elements.
constexpr long across_columns_per_thread = 4;
constexpr long across_parts_limit = 1L << 20;

// The position of the first best element of src[0..n), by a plain scan.
template <class T, class C>
long first_best(const C cmp, const T* src, long n) {
    T best = src[0];
    long pos = 0;
    for (long p = 1; p < n; ++p)
        if (cmp.better(src[p], best)) {
            best = src[p];
            pos = p;
        }
    return pos;
}

// The first best element of src[0..n) and its 1-based index, by a plain scan.
template <class T, class C>
void scan_all(const C cmp, const T* src, long n, T* res, double* idx) {
    const long pos = first_best(cmp, src, n);
    *res = src[pos];
    if (idx) *idx = static_cast<double>(pos + 1);
}

// A best value of the floats src[0..n) (with 'abs', a best magnitude) by max or min lanes held
// in registers that no NaN enters: they start at a sentinel that every other number beats. False
// when they cannot decide: they end at the sentinel (all NaN, or the sentinel is the answer), or,
// with NaN included, a NaN was seen.
template <CLASSNAME K, internal::CmparisonType M, bool IncludeNan, class T>
bool float_lanes(const T* src, long n, T& best) {
    using vec [[gnu::vector_size(16)]] = T;
    using mask = decltype(vec{} != vec{});
    constexpr long width = 16 / sizeof(T), step = 4 * width;
    constexpr bool by_abs = M == internal::abs_method;
    constexpr T inf = std::numeric_limits<T>::infinity();
    constexpr T sentinel = K == maximum_kind ? (by_abs ? T(0) : -inf) : inf;
    const auto key = [](auto x) {
        if constexpr (by_abs) return x < 0 ? -x : x;
        else return x;
    };
    const auto keep = [](auto c, auto r) {
        if constexpr (K == maximum_kind) return c > r ? c : r;
        else return c < r ? c : r;
    };
    vec lane[4];
    for (vec& l : lane) l = vec{} + sentinel;
    mask nans{};
    long p = 0;
    for (; p + step <= n; p += step) {
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) {
            vec v;
            std::memcpy(&v, src + p + k * width, sizeof v);
            lane[k] = keep(key(v), lane[k]);
            if constexpr (IncludeNan) nans |= v != v;
        }
    }
    lane[0] = keep(keep(lane[1], lane[0]), keep(lane[3], lane[2]));
    T m = sentinel;
    bool seen_nan = false;
    for (long k = 0; k < width; ++k) {
        m = keep(lane[0][k], m);
        seen_nan |= nans[k] != 0;
    }
    for (; p < n; ++p) {
        m = keep(key(src[p]), m);
        seen_nan |= src[p] != src[p];
    }
    best = m;
    if (IncludeNan && seen_nan) return false;
    return m != sentinel;
}

// A best value of the integers src[0..n), n at least lanes, by independent lanes.
template <long lanes, class T, class C>
T integer_lanes(const C cmp, const T* src, long n) {
    T lane[lanes];
    std::copy(src, src + lanes, lane);
    long p = lanes;
    for (; p + lanes <= n; p += lanes)
#pragma omp simd
        for (long k = 0; k < lanes; ++k) lane[k] = cmp.better(src[p + k], lane[k]) ? src[p + k] : lane[k];
    T best = lane[0];
    for (long k = 1; k < lanes; ++k)
        if (cmp.better(lane[k], best)) best = lane[k];
    for (; p < n; ++p)
        if (cmp.better(src[p], best)) best = src[p];
    return best;
}

// True when the first element equivalent to best (neither beats the other) must be looked up: an
// index is asked for, or equivalent elements may differ (equal magnitudes, zeros, NaN).
template <class T, class C>
bool needs_search(T best, bool want_index) {
    if (want_index || C::method == internal::abs_method) return true;
    if constexpr (std::is_floating_point_v<T>) return !(best == best && best != T(0));
    return false;
}

// The position of the first element of src[first..last) equivalent to best, last when none.
template <class T, class C>
long find_equivalent(const C cmp, const T* src, T best, long first, long last) {
    long p = first;
    if constexpr (!minmax_is_complex<T>::value) {
        // Runs of 16 without branches up to the run that holds it.
        constexpr long run = 16;
        for (; p + run <= last; p += run) {
            bool hit = false;
            for (long k = 0; k < run; ++k) hit |= !(cmp.better(best, src[p + k]) | cmp.better(src[p + k], best));
            if (hit) break;
        }
    }
    while (p < last && (cmp.better(best, src[p]) || cmp.better(src[p], best))) ++p;
    return p;
}

// A best value of src[0..n), n at least 4 lanes; false when the lanes leave it to the plain scan.
template <long lanes, class T, class C>
bool lanes_best(const C cmp, const T* src, long n, T& best) {
    if constexpr (std::is_floating_point_v<T>) {
        return float_lanes<C::kind, C::method, C::nan_included>(src, n, best);
    } else {
        best = integer_lanes<lanes>(cmp, src, n);
        return true;
    }
}

// Contiguous slices of this many elements and more are scanned by lanes first.
constexpr long lanes_slice_limit = 64;

// The first best element of the contiguous slice src[0..n), the one first_best keeps, and its
// position when pos is given: lanes find a best value, then the first element equivalent to it
// is looked up when it may differ from the value or its position is asked for.
template <class T, class C>
T slice_best(const C cmp, const T* src, long n, long* pos) {
    constexpr long lanes = 64 / sizeof(T) < 8 ? 8 : 64 / sizeof(T);
    if constexpr (!minmax_is_complex<T>::value) {
        T best{};
        if (n >= lanes_slice_limit && n >= 4 * lanes && lanes_best<lanes>(cmp, src, n, best)) {
            if (!needs_search<T, C>(best, pos != nullptr)) return best;
            const long p = find_equivalent(cmp, src, best, 0, n);
            if (pos) *pos = p;
            return src[p];
        }
    }
    const long p = first_best(cmp, src, n);
    if (pos) *pos = p;
    return src[p];
}

// Lane by lane what cmp.better chooses between a candidate c and the held r of real floats:
// the same comparisons, as masks.
template <class C, class V>
V lanes_keep(const C, V c, V r) {
    V kc = c, kr = r;
    if constexpr (C::method == internal::abs_method) {
        // Magnitudes for the comparisons only; -0 and 0 compare equal either way.
        kc = kc < 0 ? -kc : kc;
        kr = kr < 0 ? -kr : kr;
    }
    const auto beats = C::kind == maximum_kind ? kc > kr : kc < kr;
    const auto c_num = kc == kc, r_num = kr == kr;
    if constexpr (C::nan_included) return (r_num & (beats | ~c_num)) ? c : r;
    else return (beats | (~r_num & c_num)) ? c : r;
}

// Elements k0..k1 of the slices of one outer block (at block, base elements into the array),
// along a dimension whose neighbours lie inner apart, over its positions j0..j1: the best so far
// lives in r, its position in ix. Without positions the columns are taken four at a time, each
// element compared with them in column order, so that r is read and written once per four.
template <class T, class C>
void reduce_columns(const C cmp, const T* block, long inner, long j0, long j1, T* r, double* ix, long k0, long k1,
                    long base, bool linear) {
    std::copy(block + j0 * inner + k0, block + j0 * inner + k1, r + k0);
    if (ix) {
        for (long k = k0; k < k1; ++k) ix[k] = static_cast<double>(linear ? base + j0 * inner + k + 1 : j0 + 1);
        // Selects rather than branches: the inner loop over consecutive elements vectorises.
        for (long j = j0 + 1; j < j1; ++j) {
            const T* col = block + j * inner;
            const double at = static_cast<double>(linear ? base + j * inner + 1 : j + 1);
            const double step = linear ? 1.0 : 0.0;
#pragma omp simd
            for (long k = k0; k < k1; ++k) {
                const T c = col[k];
                const bool b = cmp.better(c, r[k]);
                r[k] = b ? c : r[k];
                ix[k] = b ? at + step * static_cast<double>(k) : ix[k];
            }
        }
        return;
    }
    long j = j0 + 1;
    if constexpr (std::is_floating_point_v<T>) {
        using vec [[gnu::vector_size(16)]] = T;
        constexpr long width = 16 / sizeof(T);
        const auto load = [](const T* p) {
            vec v;
            std::memcpy(&v, p, sizeof v);
            return v;
        };
        for (; j + 4 <= j1; j += 4) {
            const T* c0 = block + j * inner;
            const T* c1 = c0 + inner;
            const T* c2 = c1 + inner;
            const T* c3 = c2 + inner;
            long k = k0;
            for (; k + width <= k1; k += width) {
                vec v = load(r + k);
                v = lanes_keep(cmp, load(c0 + k), v);
                v = lanes_keep(cmp, load(c1 + k), v);
                v = lanes_keep(cmp, load(c2 + k), v);
                v = lanes_keep(cmp, load(c3 + k), v);
                std::memcpy(r + k, &v, sizeof v);
            }
            for (; k < k1; ++k) {
                T v = r[k];
                v = cmp.better(c0[k], v) ? c0[k] : v;
                v = cmp.better(c1[k], v) ? c1[k] : v;
                v = cmp.better(c2[k], v) ? c2[k] : v;
                v = cmp.better(c3[k], v) ? c3[k] : v;
                r[k] = v;
            }
        }
    }
    for (; j < j1; ++j) {
        const T* col = block + j * inner;
#pragma omp simd
        for (long k = k0; k < k1; ++k) {
            const T c = col[k];
            r[k] = cmp.better(c, r[k]) ? c : r[k];
        }
    }
}

// Elements k0..k1 of the slices of outer block o.
template <class T, class C>
void reduce_across(const C cmp, const T* src, T* res, double* idx, const dim_geometry& g, bool linear, long o,
                   long k0, long k1) {
    const long inner = g.inner, stride = inner * g.extent;
    reduce_columns(cmp, src + o * stride, inner, 0, g.extent, res + o * inner, idx ? idx + o * inner : nullptr, k0,
                   k1, o * stride, linear);
}

// A single block along a later dimension: each thread reduces a run of whole columns into a
// part of its own, and the parts join in column order; a later part wins only when it beats.
template <class T, class C>
void reduce_single_block(const C cmp, const T* src, T* res, double* idx, const dim_geometry& g, bool linear) {
    const long inner = g.inner, n = g.extent;
    const int slots = omp_get_max_threads();
    const auto size = static_cast<std::size_t>(slots) * static_cast<std::size_t>(inner);
    const std::unique_ptr<T[]> parts(new T[size]);
    const std::unique_ptr<double[]> part_idx(idx ? new double[size] : nullptr);
    std::vector<char> used(static_cast<std::size_t>(slots), 0);
#pragma omp parallel num_threads(slots)
    {
        const int t = omp_get_thread_num();
        const split_range cols = static_split(n, omp_get_num_threads(), t);
        if (cols.count > 0) {
            const std::size_t at = static_cast<std::size_t>(t) * static_cast<std::size_t>(inner);
            reduce_columns(cmp, src, inner, cols.first, cols.first + cols.count, parts.get() + at,
                           idx ? part_idx.get() + at : nullptr, 0, inner, 0, linear);
            used[static_cast<std::size_t>(t)] = 1;
        }
    }
    bool first = true;
    for (int t = 0; t < slots; ++t) {
        if (!used[static_cast<std::size_t>(t)]) continue;
        const std::size_t at = static_cast<std::size_t>(t) * static_cast<std::size_t>(inner);
        const T* p = parts.get() + at;
        const double* pi = idx ? part_idx.get() + at : nullptr;
        if (first) {
            std::copy(p, p + inner, res);
            if (idx) std::copy(pi, pi + inner, idx);
            first = false;
            continue;
        }
        for (long k = 0; k < inner; ++k)
            if (cmp.better(p[k], res[k])) {
                res[k] = p[k];
                if (idx) idx[k] = pi[k];
            }
    }
}

// Outer blocks first..last of a reduction along a dimension; the best of each slice lives in res.
template <class T, class C>
void reduce_blocks(const C cmp, const T* src, T* res, double* idx, const dim_geometry& g, bool linear, long first,
                   long last) {
    const long inner = g.inner, n = g.extent, stride = inner * n;
    if (inner == 1) {
        // Contiguous slices.
        for (long o = first; o < last; ++o) {
            const T* slice = src + o * stride;
            long pos = 0;
            res[o] = slice_best(cmp, slice, n, idx ? &pos : nullptr);
            if (idx) idx[o] = static_cast<double>(linear ? o * stride + pos + 1 : pos + 1);
        }
        return;
    }
    for (long o = first; o < last; ++o) reduce_across(cmp, src, res, idx, g, linear, o, 0, inner);
}

constexpr long parallel_all_limit = 1L << 18;

// Over all elements: lanes free of branches find a best value, then the first element equivalent
// to it is the one a plain scan keeps (each thread on its share when the array is large).
// Complex elements take the plain scan.
template <class T, class C>
void reduce_all(const C cmp, const T* src, long n, T* res, double* idx) {
    constexpr long lanes = 64 / sizeof(T) < 8 ? 8 : 64 / sizeof(T);
    if constexpr (minmax_is_complex<T>::value) {
        scan_all(cmp, src, n, res, idx);
    } else {
        if (n < 4 * lanes) return scan_all(cmp, src, n, res, idx);
        T best{};
        if (n <= parallel_all_limit) {
            if (!lanes_best<lanes>(cmp, src, n, best)) return scan_all(cmp, src, n, res, idx);
        } else {
            const int slots = omp_get_max_threads();
            const std::unique_ptr<T[]> bests(new T[static_cast<std::size_t>(slots)]());
            std::vector<char> state(static_cast<std::size_t>(slots), 0);  // 0 no share, 1 decided, 2 not
#pragma omp parallel num_threads(slots)
            {
                const int t = omp_get_thread_num();
                const split_range part = static_split(n, omp_get_num_threads(), t);
                if (part.count > 0)
                    state[static_cast<std::size_t>(t)] =
                        lanes_best<lanes>(cmp, src + part.first, part.count, bests[static_cast<std::size_t>(t)]) ? 1
                                                                                                                 : 2;
            }
            bool first = true;
            for (int t = 0; t < slots; ++t) {
                const auto k = static_cast<std::size_t>(t);
                if (state[k] == 2) return scan_all(cmp, src, n, res, idx);
                if (state[k] == 1 && (first || cmp.better(bests[k], best))) best = bests[k];
                if (state[k] == 1) first = false;
            }
        }
        if (!needs_search<T, C>(best, idx != nullptr)) {
            *res = best;
            return;
        }
        long pos = n;
        if (n <= parallel_all_limit) {
            pos = find_equivalent(cmp, src, best, 0, n);
        } else {
#pragma omp parallel reduction(min : pos)
            {
                const split_range part = static_split(n, omp_get_num_threads(), omp_get_thread_num());
                const long last = part.first + part.count;
                const long q = find_equivalent(cmp, src, best, part.first, last);
                pos = q < last ? q : n;
            }
        }
        *res = src[pos];
        if (idx) *idx = static_cast<double>(pos + 1);
    }
}

template <class T, class C>
void dense_reduce(const C cmp, const matrix<T>& in, long dim, bool linear, matrix<T>& out, matrix<double>* index) {
    const long numel = in.size();
    if (numel == 0) return;
    const T* src = in.data();
    if (dim < 0) {
        reduce_all(cmp, src, numel, out.data(), index ? index->data() : nullptr);
        return;
    }
    const dim_geometry g = geometry_of(in.dim_vec(), dim);
    T* res = out.data();
    double* idx = index ? index->data() : nullptr;
    if (g.inner > 1) {
        // The threads share out runs of across_run neighbouring slices of the blocks (a cache
        // line of double results each), or the columns of a single block.
        const long units = (g.inner + across_run - 1) / across_run, total = g.outer * units;
        if (numel <= serial_limit || total == 1 || (g.outer == 1 && numel < across_parallel_limit)) {
            reduce_blocks(cmp, src, res, idx, g, linear, 0, g.outer);
            return;
        }
        const long slots = omp_get_max_threads();
        if (g.outer == 1 && g.extent >= across_columns_per_thread * slots && g.inner * slots <= across_parts_limit)
            return reduce_single_block(cmp, src, res, idx, g, linear);
#pragma omp parallel
        {
            const split_range part = static_split(total, omp_get_num_threads(), omp_get_thread_num());
            for (long u = part.first, end = part.first + part.count; u < end;) {
                const long o = u / units, first = u % units, count = std::min(end - u, units - first);
                reduce_across(cmp, src, res, idx, g, linear, o, first * across_run,
                              std::min(g.inner, (first + count) * across_run));
                u += count;
            }
        }
        return;
    }
    if (numel <= serial_limit || g.outer == 1) {
        reduce_blocks(cmp, src, res, idx, g, linear, 0, g.outer);
        return;
    }
#pragma omp parallel
    {
        const split_range part = static_split(g.outer, omp_get_num_threads(), omp_get_thread_num());
        if (part.count > 0) reduce_blocks(cmp, src, res, idx, g, linear, part.first, part.first + part.count);
    }
}

// The calling thread's comparator, as the alternative of the call's own kind, handed to f.
template <CLASSNAME K, class F>
void with_active_comparator(F&& f) {
    std::visit(
        [&](auto c) {
            using A = decltype(c);
            f(MyComparator<K, A::method>{c.include_nan});
        },
        active_minmax_comparator);
}

// A comparator of real floating elements with its NaN flag fixed at compile time.
template <class C, bool IncludeNan>
struct fixed_nan_comparator {
    static constexpr CLASSNAME kind = C::kind;
    static constexpr internal::CmparisonType method = C::method;
    static constexpr bool nan_included = IncludeNan;
    template <class E>
    bool better(E c, E r) const {
        return C::template decide<IncludeNan>(c, r);
    }
};

template <CLASSNAME K, class T>
void dim_cmp_impl(const matrix<T>& in, long dim, bool linear, matrix<T>& out, matrix<double>* index) {
    with_active_comparator<K>([&](auto cmp) {
        using C = decltype(cmp);
        if constexpr (std::is_floating_point_v<T>) {
            if (cmp.include_nan) dense_reduce(fixed_nan_comparator<C, true>{}, in, dim, linear, out, index);
            else dense_reduce(fixed_nan_comparator<C, false>{}, in, dim, linear, out, index);
        } else {
            dense_reduce(cmp, in, dim, linear, out, index);
        }
    });
}

template <CLASSNAME K, class T>
void dim_cmp_impl(const sparse_matrix<T>& in, long dim, bool linear, std::shared_ptr<za_obj>& out,
                  matrix<double>* index) {
    with_active_comparator<K>([&](auto cmp) { out = sparse_minmax(cmp, in, dim, linear, index); });
}

}  // namespace

template <CLASSNAME K, class T>
void dense_minmax_reduce(const matrix<T>& in, long dim, bool linear, matrix<T>& out, matrix<double>* index) {
    dim_cmp_impl<K, T>(in, dim, linear, out, index);
}

template <CLASSNAME K, class T>
void sparse_minmax_reduce(const sparse_matrix<T>& in, long dim, bool linear, std::shared_ptr<za_obj>& out,
                          matrix<double>* index) {
    dim_cmp_impl<K, T>(in, dim, linear, out, index);
}

}  // namespace zelv

#pragma once
// Numeric, char and logical arrays of isequal and isequaln, compared by element value whatever
// their classes: the tables of the dense and of the sparse pairs are made in units of their own
// (value_equal_dense.cpp for each NaN rule, value_equal_sparse.cpp).
#include <array>
#include <climits>
#include <complex>
#include <utility>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/element_types.hpp"
#include "predicates/element_equal.hpp"

namespace zelv::internal {

namespace {

// ---- dense pairs ---------------------------------------------------------------------------

// Elements are compared in blocks without a branch per element, so the loop vectorizes; the
// first unequal block ends the walk.
template <bool NanEqual, class X, class Y> bool runs_equal(const X* x, const Y* y, long n) {
    constexpr long block = 512;
    long k = 0;
    for (; k + block <= n; k += block) {
        unsigned unequal = 0;
#pragma omp simd reduction(| : unequal)
        for (long i = 0; i < block; ++i) unequal |= element_equal<NanEqual>(x[k + i], y[k + i]) ? 0u : 1u;
        if (unequal) return false;
    }
    unsigned unequal = 0;
    for (; k < n; ++k) unequal |= !element_equal<NanEqual>(x[k], y[k]);
    return !unequal;
}

template <bool NanEqual, class X, class Y> bool dense_arrays_equal(const matrix<X>& a, const matrix<Y>& b) {
    if (a.dim_vec() != b.dim_vec()) return false;
    const long n = a.size();
    if (n <= 0) return true;
    if (!a.is_contiguous()) return dense_arrays_equal<NanEqual>(a.contiguous(), b);
    if (!b.is_contiguous()) return dense_arrays_equal<NanEqual>(a, b.contiguous());
    return runs_equal<NanEqual>(a.data(), b.data(), n);
}

template <bool NanEqual, int CA, int CB> bool dense_member(const za_obj& a, const za_obj& b) {
    return dense_arrays_equal<NanEqual>(a.payload<matrix<elem_t<CA>>>(), b.payload<matrix<elem_t<CB>>>());
}

using pair_fn = bool (*)(const za_obj&, const za_obj&);

template <bool NanEqual, int CA, int... CB> constexpr auto dense_row(std::integer_sequence<int, CB...>) {
    return std::array<pair_fn, sizeof...(CB)>{&dense_member<NanEqual, CA, CB + 1>...};
}

template <bool NanEqual, int... CA> constexpr auto dense_table(std::integer_sequence<int, CA...>) {
    return std::array<std::array<pair_fn, 14>, 14>{dense_row<NanEqual, CA + 1>(std::make_integer_sequence<int, 14>{})...};
}

// ---- sparse operands -----------------------------------------------------------------------

template <int Code> struct sparse_elem;
template <> struct sparse_elem<ZA_SPARSE_DOUBLE> { using type = double; };
template <> struct sparse_elem<ZA_SPARSE_SINGLE> { using type = float; };
template <> struct sparse_elem<ZA_SPARSE_COMPLEX_DOUBLE> { using type = std::complex<double>; };
template <> struct sparse_elem<ZA_SPARSE_COMPLEX_SINGLE> { using type = std::complex<float>; };
template <> struct sparse_elem<ZA_SPARSE_LOGICAL> { using type = bool; };
template <int Code> using sparse_t = typename sparse_elem<Code>::type;

constexpr bool is_sparse_code(int c) { return c >= ZA_SPARSE_DOUBLE && c <= ZA_SPARSE_LOGICAL; }

// Two sparse matrices compare by value: an entry absent on one side is a zero there, so a stored
// zero equals an absent entry; only the slots jc[c] .. jce[c]-1 of a column hold entries.
template <bool NanEqual, class X, class Y>
bool sparse_pair_equal(const sparse_matrix<X>& a, const sparse_matrix<Y>& b) {
    if (a.dim_vec() != b.dim_vec()) return false;
    const long cols = a.cols();
    const long *ajc = a.jc(), *aje = a.jce(), *air = a.ir();
    const long *bjc = b.jc(), *bje = b.jce(), *bir = b.ir();
    const X* apr = a.pr();
    const Y* bpr = b.pr();
    for (long c = 0; c < cols; ++c) {
        long ka = ajc[c], kb = bjc[c];
        const long ea = aje[c], eb = bje[c];
        while (ka < ea || kb < eb) {
            const long ra = ka < ea ? air[ka] : LONG_MAX;
            const long rb = kb < eb ? bir[kb] : LONG_MAX;
            bool eq;
            if (ra == rb)
                eq = element_equal<NanEqual>(apr[ka++], bpr[kb++]);
            else if (ra < rb)
                eq = element_equal<NanEqual>(apr[ka++], Y{});
            else
                eq = element_equal<NanEqual>(X{}, bpr[kb++]);
            if (!eq) return false;
        }
    }
    return true;
}

// A sparse matrix against a dense array, the sparse operand first: one pass down the dense columns.
template <bool NanEqual, class S, class D> bool sparse_dense_equal(const sparse_matrix<S>& s, const matrix<D>& d) {
    if (s.dim_vec() != d.dim_vec()) return false;
    if (!d.is_contiguous()) return sparse_dense_equal<NanEqual>(s, d.contiguous());
    const long rows = s.rows(), cols = s.cols();
    const long *jc = s.jc(), *je = s.jce(), *ir = s.ir();
    const S* pr = s.pr();
    const D* dd = d.data();
    for (long c = 0; c < cols; ++c) {
        long k = jc[c];
        const long e = je[c];
        const D* col = dd + c * rows;
        for (long r = 0; r < rows; ++r) {
            bool eq;
            if (k < e && ir[k] == r)
                eq = element_equal<NanEqual>(pr[k++], col[r]);
            else
                eq = element_equal<NanEqual>(S{}, col[r]);
            if (!eq) return false;
        }
    }
    return true;
}

template <bool NanEqual, int CS, int CB> bool sparse_member(const za_obj& s, const za_obj& b) {
    const auto& sm = s.payload<sparse_matrix<sparse_t<CS>>>();
    if constexpr (is_sparse_code(CB))
        return sparse_pair_equal<NanEqual>(sm, b.payload<sparse_matrix<sparse_t<CB>>>());
    else
        return sparse_dense_equal<NanEqual>(sm, b.payload<matrix<elem_t<CB>>>());
}

// Second codes 1-14 (dense) and 26-30 (sparse), in that order.
constexpr int other_code(int i) { return i < 14 ? i + 1 : ZA_SPARSE_DOUBLE + (i - 14); }

template <bool NanEqual, int CS, int... I> constexpr auto sparse_row(std::integer_sequence<int, I...>) {
    return std::array<pair_fn, sizeof...(I)>{&sparse_member<NanEqual, CS, other_code(I)>...};
}

template <bool NanEqual, int... CS> constexpr auto sparse_table(std::integer_sequence<int, CS...>) {
    return std::array<std::array<pair_fn, 19>, 5>{
        sparse_row<NanEqual, ZA_SPARSE_DOUBLE + CS>(std::make_integer_sequence<int, 19>{})...};
}

}  // namespace

// a and b dense of the codes 1-14; other codes are unequal.
template <bool NanEqual> bool dense_pair_equal(const za_obj& a, const za_obj& b) {
    static constexpr auto table = dense_table<NanEqual>(std::make_integer_sequence<int, 14>{});
    const int ta = a.type(), tb = b.type();
    if (ta < 1 || ta > 14 || tb < 1 || tb > 14) return false;
    return table[ta - 1][tb - 1](a, b);
}

// s sparse; b sparse or dense 1-14; anything else is unequal.
template <bool NanEqual> bool sparse_equal(const za_obj& s, const za_obj& b);
extern template bool dense_pair_equal<false>(const za_obj&, const za_obj&);
extern template bool dense_pair_equal<true>(const za_obj&, const za_obj&);
extern template bool sparse_equal<false>(const za_obj&, const za_obj&);
extern template bool sparse_equal<true>(const za_obj&, const za_obj&);

}  // namespace zelv::internal

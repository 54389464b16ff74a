#pragma once
// Element rules shared by the elementwise operators and the matrix products with a sparse
// operand: the result element type, the conversion of a factor to it and the zero test of a
// sparse result.
#include <zelvara/zv_core/element_dispatch.hpp>
#include <complex>
#include <type_traits>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "arith/element_types.hpp"
#include "sparse_column_cursor.hpp"

namespace zelv::internal::sparse_arith_detail {

using zelv::real_of;

// Both values enter the step as the result element: a double is rounded to single once, before
// the step; a real joins a complex as x + 0i, and that +0 takes part.
template <class R, class T> R to_result(const T& x) {
    if constexpr (is_complex_elem<R>) {
        using P = typename R::value_type;
        if constexpr (is_complex_elem<T>) return R(static_cast<P>(x.real()), static_cast<P>(x.imag()));
        else return R(static_cast<P>(x), P(0));
    } else {
        return static_cast<R>(x);
    }
}

// NaN is not zero; a complex value is zero only when both parts are.
template <class R> bool nonzero(const R& v) {
    if constexpr (is_complex_elem<R>) return v.real() != 0 || v.imag() != 0;
    else return v != 0;
}

template <class P> inline constexpr bool arith_payload = !std::is_same_v<typename element_of<P>::type, bool>;

// Complex when either operand is, single when either is single based (logical counts as
// double); under KeepDouble a dense complex single operand with a sparse operand of double
// precision keeps double precision.
template <class PA, class PB, bool KeepDouble> struct result_of {
    using A = typename element_of<PA>::type;
    using B = typename element_of<PB>::type;
    static constexpr bool single_a = std::is_same_v<typename real_of<A>::type, float>;
    static constexpr bool single_b = std::is_same_v<typename real_of<B>::type, float>;
    static constexpr bool keeps_double =
        KeepDouble && ((std::is_same_v<A, std::complex<float>> && !is_sparse_payload<PA> && is_sparse_payload<PB> && !single_b) ||
                       (std::is_same_v<B, std::complex<float>> && !is_sparse_payload<PB> && is_sparse_payload<PA> && !single_a));
    using P = std::conditional_t<(single_a || single_b) && !keeps_double, float, double>;
    using type = std::conditional_t<is_complex_elem<A> || is_complex_elem<B>, std::complex<P>, P>;
};

// The result element of a matrix product with a sparse operand, and of its elementwise forms.
template <class PA, class PB> using product_elem_t = typename result_of<PA, PB, true>::type;

template <class R> constexpr int dense_code() { return matrix_elem_traits<R>::code; }
template <class R> constexpr int sparse_code() { return dense_code<R>() - ZA_DOUBLE + ZA_SPARSE_DOUBLE; }

}  // namespace zelv::internal::sparse_arith_detail

// Every pair of the four floating element types once, as M(TA, TB).
#define ZV_SPARSE_PRODUCT_ROW(M, TA) M(TA, double) M(TA, float) M(TA, std::complex<double>) M(TA, std::complex<float>)
#define ZV_SPARSE_PRODUCT_PAIRS(M)                                                                           \
    ZV_SPARSE_PRODUCT_ROW(M, double)                                                                         \
    ZV_SPARSE_PRODUCT_ROW(M, float) ZV_SPARSE_PRODUCT_ROW(M, std::complex<double>)                          \
    ZV_SPARSE_PRODUCT_ROW(M, std::complex<float>)

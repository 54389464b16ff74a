#pragma once
// What the gallery generators share: the generator signature, count checks, the scalar test,
// the expansion of a one-element order n into 1..n, and the element-type rules.
#include <complex>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {

constexpr long any_count_ = -1;

// Inputs first, then results; max_in or max_out any_count_ sets no upper limit.
void gallery_counts(const value_inputs& in, const value_outputs& out, std::size_t min_in, long max_in,
                    long max_out = 1);

// A value whose payload is an array (numeric, char, logical, string, handle, sparse and the
// time and category classes) holding exactly one element.
bool gallery_array_scalar(const za_obj& v);

// as_int with any failure replaced by the given message.
long gallery_int_or(const za_obj& v, const char* message);

// a*b for sizes that must exist; a product beyond 64 bits is the out-of-memory error.
long checked_product(long a, long b);

[[noreturn]] void gallery_scalar_error();

// a*b triplets of T, refused with the out-of-memory error when they cannot be held.
template <class T> long checked_triplets(long a, long b) {
    const long n = checked_product(a, b);
    std::uint64_t bytes = 0;
    if (__builtin_mul_overflow(static_cast<std::uint64_t>(n), sizeof(triplet<T>), &bytes)) throw oversized_request();
    if (beyond_physical_memory(bytes)) throw insufficient_memory(bytes);
    return n;
}

template <class T> constexpr bool is_cplx = false;
template <class T> constexpr bool is_cplx<std::complex<T>> = true;

using zelv::real_t;

// Complex when either is complex, single precision when either is.
template <class A, class B>
using combined_t = std::conditional_t<
    is_cplx<A> || is_cplx<B>,
    std::complex<std::conditional_t<std::is_same_v<real_t<A>, float> || std::is_same_v<real_t<B>, float>, float, double>>,
    std::conditional_t<std::is_same_v<real_t<A>, float> || std::is_same_v<real_t<B>, float>, float, double>>;

// x in R's element type: each part converted, a real x with imaginary part +0.
template <class R, class X> R to_elem(const X& x) {
    if constexpr (is_cplx<R>) {
        using P = real_t<R>;
        if constexpr (is_cplx<X>) return R(static_cast<P>(x.real()), static_cast<P>(x.imag()));
        else return R(static_cast<P>(x), P(0));
    } else if constexpr (is_cplx<X>) {
        return static_cast<R>(x.real());
    } else {
        return static_cast<R>(x);
    }
}

template <class T> constexpr int code_of_elem = matrix_elem_traits<T>::code;

// Calls f.template operator()<T>() for the four floating codes 9-12; false for any other code.
template <class F> bool with_float_elem(int type, F&& f) {
    switch (type) {
        case ZA_DOUBLE: f.template operator()<double>(); return true;
        case ZA_SINGLE: f.template operator()<float>(); return true;
        case ZA_COMPLEX_DOUBLE: f.template operator()<std::complex<double>>(); return true;
        case ZA_COMPLEX_SINGLE: f.template operator()<std::complex<float>>(); return true;
        default: return false;
    }
}

// A one-element argument n (a positive integer) becomes the row 1..n of T with the argument's
// type code; any other argument is returned as it is.
template <class T>
std::shared_ptr<const za_obj> gallery_expand_scalar(const std::shared_ptr<const za_obj>& arg) {
    if (!gallery_array_scalar(*arg)) return arg;
    long n = 0;
    try {
        n = arg->as_int();
    } catch (const std::exception&) {
        gallery_scalar_error();
    }
    if (n <= 0) gallery_scalar_error();
    auto* row = new matrix<T>(1, n);
    auto result = std::make_shared<za_obj>(arg->type(), row);
    T* p = row->data();
    for (long k = 0; k < n; ++k) p[k] = static_cast<T>(k + 1);
    return result;
}

// Column-major elements of a dense array of element type T (strides taken into account).
template <class T> std::vector<T> dense_elements(const za_obj& v) {
    const auto& m = v.payload<matrix<T>>();
    std::vector<T> e(static_cast<std::size_t>(m.size()));
    for (long k = 0; k < m.size(); ++k) e[static_cast<std::size_t>(k)] = m(k);
    return e;
}

// The generators, (inputs, outputs) like a builtin.
void gallery_cauchy(value_inputs& in, value_outputs& out);
void gallery_chow(value_inputs& in, value_outputs& out);
void gallery_circul(value_inputs& in, value_outputs& out);
void gallery_compar(value_inputs& in, value_outputs& out);
void gallery_cycol(value_inputs& in, value_outputs& out);
void gallery_fiedler(value_inputs& in, value_outputs& out);
void gallery_gcdmat(value_inputs& in, value_outputs& out);
void gallery_integerdata(value_inputs& in, value_outputs& out);
void gallery_jordbloc(value_inputs& in, value_outputs& out);
void gallery_lehmer(value_inputs& in, value_outputs& out);
void gallery_minij(value_inputs& in, value_outputs& out);
void gallery_normaldata(value_inputs& in, value_outputs& out);
void gallery_orthog(value_inputs& in, value_outputs& out);
void gallery_pei(value_inputs& in, value_outputs& out);
void gallery_poisson(value_inputs& in, value_outputs& out);
void gallery_uniformdata(value_inputs& in, value_outputs& out);

void builtin_gallery(value_inputs& in, value_outputs& out);

}  // namespace zelv::internal

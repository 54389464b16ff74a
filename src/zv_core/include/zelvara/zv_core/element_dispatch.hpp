#pragma once
// The element type behind an array type code, for switches that pick a template member
// (f.template operator()<T>() is called with it), and the real type of an element. A new dense
// element type is added to ZV_DENSE_ELEMENT_TYPES and reaches every switch written with these.
#include <complex>

#include <zelvara/zv_core/za_type.hpp>

namespace zelv {

// T itself, or the part type of a complex T.
template <class T> struct real_of { using type = T; };
template <class T> struct real_of<std::complex<T>> { using type = T; };
template <class T> using real_t = typename real_of<T>::type;

// The fourteen dense array classes (char and logical included); false for any other code.
template <class F> bool with_dense_element_type(int code, F&& f) {
    switch (code) {
#define ZV_ELEM_CASE(T, CODE) \
    case CODE: f.template operator()<T>(); return true;
        ZV_DENSE_ELEMENT_TYPES(ZV_ELEM_CASE)
    default: return false;
    }
}

// The five sparse classes; false for any other code.
template <class F> bool with_sparse_element_type(int code, F&& f) {
    switch (code) {
        ZV_SPARSE_ELEMENT_TYPES(ZV_ELEM_CASE)
#undef ZV_ELEM_CASE
    default: return false;
    }
}

// Families of dense codes beside those of za_type.hpp: the integers and the four floating
// classes; every dense class but the complex ones.
constexpr bool is_dense_numeric(int code) { return code >= ZA_INT8 && code <= ZA_COMPLEX_SINGLE; }
constexpr bool is_dense_real(int code) {
    return is_dense(code) && code != ZA_COMPLEX_DOUBLE && code != ZA_COMPLEX_SINGLE;
}

// The element type of each dense code.
template <int Code> struct dense_element;
#define ZV_DENSE_ELEMENT(T, CODE) \
    template <> struct dense_element<CODE> { using type = T; };
ZV_DENSE_ELEMENT_TYPES(ZV_DENSE_ELEMENT)
#undef ZV_DENSE_ELEMENT

namespace detail {
template <auto In> constexpr int first_dense_code() {
    for (int c = ZA_INT8; c <= ZA_LOGICAL; ++c)
        if (In(c)) return c;
    return -1;
}
}  // namespace detail

// f.template operator()<T>() with the dense element type T of code when the code is in the family
// In (a code predicate: is_dense, is_real_numeric, is_integer, the two above, ...; f is made for
// those types only), and what it returns; otherwise() for any other code. f returns one type
// for all of them, and otherwise's result converts to it.
template <auto In, class F, class Otherwise> decltype(auto) visit_dense(int code, F&& f, Otherwise&& otherwise) {
    using first = typename dense_element<detail::first_dense_code<In>()>::type;
    using result = decltype(f.template operator()<first>());
    switch (code) {
#define ZV_VISIT_CASE(T, CODE) \
    case CODE: \
        if constexpr (In(CODE)) return static_cast<result>(f.template operator()<T>()); \
        break;
        ZV_DENSE_ELEMENT_TYPES(ZV_VISIT_CASE)
#undef ZV_VISIT_CASE
    default: break;
    }
    return static_cast<result>(otherwise());
}

}  // namespace zelv

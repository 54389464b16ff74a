#pragma once
// The element type behind an array type code, for switches that pick a template member
// (f.template operator()<T>() is called with it), and the real type of an element.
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

}  // namespace zelv

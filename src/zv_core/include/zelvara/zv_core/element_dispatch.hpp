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
    case ZA_INT8: f.template operator()<signed char>(); return true;
    case ZA_INT16: f.template operator()<short>(); return true;
    case ZA_INT32: f.template operator()<int>(); return true;
    case ZA_INT64: f.template operator()<long>(); return true;
    case ZA_UINT8: f.template operator()<unsigned char>(); return true;
    case ZA_UINT16: f.template operator()<unsigned short>(); return true;
    case ZA_UINT32: f.template operator()<unsigned int>(); return true;
    case ZA_UINT64: f.template operator()<unsigned long>(); return true;
    case ZA_DOUBLE: f.template operator()<double>(); return true;
    case ZA_SINGLE: f.template operator()<float>(); return true;
    case ZA_COMPLEX_DOUBLE: f.template operator()<std::complex<double>>(); return true;
    case ZA_COMPLEX_SINGLE: f.template operator()<std::complex<float>>(); return true;
    case ZA_CHAR: f.template operator()<char>(); return true;
    case ZA_LOGICAL: f.template operator()<bool>(); return true;
    default: return false;
    }
}

// The five sparse classes; false for any other code.
template <class F> bool with_sparse_element_type(int code, F&& f) {
    switch (code) {
    case ZA_SPARSE_DOUBLE: f.template operator()<double>(); return true;
    case ZA_SPARSE_SINGLE: f.template operator()<float>(); return true;
    case ZA_SPARSE_COMPLEX_DOUBLE: f.template operator()<std::complex<double>>(); return true;
    case ZA_SPARSE_COMPLEX_SINGLE: f.template operator()<std::complex<float>>(); return true;
    case ZA_SPARSE_LOGICAL: f.template operator()<bool>(); return true;
    default: return false;
    }
}

}  // namespace zelv

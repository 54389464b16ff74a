/*
 * Builds shared constant values to hand to a builtin and turns a result back into one line of
 * text, so that a test can compare a whole value with a single string. The makers wrap a number,
 * text or matrix in a za_obj behind the pointer type that call takes. On the way back, describe
 * picks the element type from the type code, dense_text or sparse_text walks the payload, and elem
 * and num_text write the single elements.
 */
#pragma once
// Values to pass to builtins and a one-line description of what they return.
#include <cmath>
#include <complex>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtin_calls.hpp"

namespace builtin_calls {

inline value num(double v) { return std::make_shared<const za_obj>(za_obj(v)); }
// The C++ type of the argument selects the za_obj constructor, so the form of a literal matters:
// 1.0f arrives as float, 1 as int.
template <class T> value scalar(T v) { return std::make_shared<const za_obj>(za_obj(v)); }
// Only the pointer from c_str() is passed on, so the text ends at its first null character.
inline value chars(const std::string& s) { return std::make_shared<const za_obj>(za_obj(s.c_str(), zelv::ZA_CHAR)); }
inline value str(const std::string& s) { return std::make_shared<const za_obj>(za_obj(s)); }
template <class T> value mat(long rows, long cols, std::initializer_list<T> v) {
    return za_obj::make_matrix<T>(rows, cols, v);
}
// The loop runs over the matrix size and reads v without a check, so v needs at least as many
// elements as the product of dims: {2, 1, 2} needs four.
template <class T> value nd(std::vector<long> dims, std::vector<T> v) {
    auto* m = new zelv::matrix<T>(dims);
    for (long i = 0; i < m->size(); ++i) (*m)[i] = v[static_cast<std::size_t>(i)];
    return std::make_shared<const za_obj>(za_obj(zelv::matrix_elem_traits<T>::code, m));
}
inline value empty_double(long rows, long cols) {
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DOUBLE, new zelv::matrix<double>(rows, cols)));
}
// The type code must belong to T, because describe later chooses the payload type from the code
// alone. The column starts {0, 1} say that column 0 owns entry 0, which lies in row 0.
template <class T> value sparse_scalar(int type, T v) {
    const long ir[1] = {0}, jc[2] = {0, 1};
    return std::make_shared<const za_obj>(za_obj(type, new zelv::sparse_matrix<T>(1, 1, 1, ir, jc, &v)));
}

inline std::string num_text(double x) {
    // NaN shows without its sign; the tests that care check the bits.
    if (std::isnan(x)) return "nan";
    char buf[40];
    // Seventeen significant digits tell any two different doubles apart: 0.1 gives
    // 0.10000000000000001, and negative zero keeps its sign.
    std::snprintf(buf, sizeof buf, "%.17g", x);
    return buf;
}

// A float is widened to double first, so 0.1f shows as 0.10000000149011612. Characters fall to the
// last branch and show as their codes, 'A' as 65.
template <class T> std::string elem(const T& x) {
    if constexpr (std::is_same_v<T, std::complex<double>> || std::is_same_v<T, std::complex<float>>)
        return "(" + num_text(x.real()) + "," + num_text(x.imag()) + ")";
    else if constexpr (std::is_floating_point_v<T>) return num_text(x);
    else if constexpr (std::is_same_v<T, bool>) return x ? "1" : "0";
    else return std::to_string(static_cast<long long>(x));
}

inline std::string dims_text(const std::vector<long>& d) {
    std::string s;
    for (std::size_t k = 0; k < d.size(); ++k) s += (k ? "x" : "") + std::to_string(d[k]);
    return s;
}

template <class T> std::string dense_text(const za_obj& v) {
    const auto& m = v.payload<zelv::matrix<T>>();
    std::string s = std::string(zelv::type_str(v.type())) + " " + dims_text(m.dim_vec()) + " [";
    long k = 0;
    for (auto it = m.begin(); it != m.end(); ++it) s += (k++ ? " " : "") + elem(*it);
    return s + "]";
}

// jc has one entry more than there are columns, hence the <= in its loop. ir and pr are read up to
// nnz, not nzmax, since reserved slots past nnz hold no element.
template <class T> std::string sparse_text(const za_obj& v) {
    const auto& m = v.payload<zelv::sparse_matrix<T>>();
    std::string s = std::string(zelv::type_str(v.type())) + " " + std::to_string(m.rows()) + "x" +
                    std::to_string(m.cols()) + " nzmax " + std::to_string(m.nzmax()) + " jc [";
    for (long c = 0; c <= m.cols(); ++c) s += (c ? " " : "") + std::to_string(m.jc()[c]);
    s += "] ir [";
    for (long k = 0; k < m.nnz(); ++k) s += (k ? " " : "") + std::to_string(m.ir()[k]);
    s += "] pr [";
    for (long k = 0; k < m.nnz(); ++k) s += (k ? " " : "") + elem(m.pr()[k]);
    return s + "]";
}

// "<class> <dims> [elements]" in column-major order; sparse values list their arrays.
inline std::string describe(const za_obj& v) {
    switch (v.type()) {
        case zelv::ZA_INT8: return dense_text<signed char>(v);
        case zelv::ZA_INT16: return dense_text<short>(v);
        case zelv::ZA_INT32: return dense_text<int>(v);
        // long and long long are distinct types even at equal width, so a signed 64-bit value has
        // to be built from long to match this payload.
        case zelv::ZA_INT64: return dense_text<long>(v);
        case zelv::ZA_UINT8: return dense_text<unsigned char>(v);
        case zelv::ZA_UINT16: return dense_text<unsigned short>(v);
        case zelv::ZA_UINT32: return dense_text<unsigned int>(v);
        case zelv::ZA_UINT64: return dense_text<unsigned long>(v);
        case zelv::ZA_DOUBLE: return dense_text<double>(v);
        case zelv::ZA_SINGLE: return dense_text<float>(v);
        case zelv::ZA_COMPLEX_DOUBLE: return dense_text<std::complex<double>>(v);
        case zelv::ZA_COMPLEX_SINGLE: return dense_text<std::complex<float>>(v);
        case zelv::ZA_CHAR: return dense_text<char>(v);
        case zelv::ZA_LOGICAL: return dense_text<bool>(v);
        case zelv::ZA_SPARSE_DOUBLE: return sparse_text<double>(v);
        case zelv::ZA_SPARSE_SINGLE: return sparse_text<float>(v);
        case zelv::ZA_SPARSE_COMPLEX_DOUBLE: return sparse_text<std::complex<double>>(v);
        case zelv::ZA_SPARSE_COMPLEX_SINGLE: return sparse_text<std::complex<float>>(v);
        case zelv::ZA_SPARSE_LOGICAL: return sparse_text<bool>(v);
        // Other types give their type name alone, without dimensions or contents.
        default: return zelv::type_str(v.type());
    }
}

// Describes the first output only; an exception from the builtin passes through to the test.
inline std::string describe_call(const char* name, std::vector<value> in) { return describe(*call(name, in)); }

}  // namespace builtin_calls

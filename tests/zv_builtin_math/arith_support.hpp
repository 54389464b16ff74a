/*
 * Builds operands as shared constant objects and turns results into text, so that a test can state
 * what it expects as a plain string. Operands made here go to the builtins through call() or
 * failure(), and text() then picks the element type from the result's numeric type code and prints
 * each element. The printed form leaves out the type, so tests that care about it compare the code
 * separately.
 */
#pragma once
// Values, calls of registered builtins and a printed form of results for the operator tests.
#include <cmath>
#include <complex>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../support/builtin_calls.hpp"

namespace arith_test {

using zelv::za_obj;
using value = std::shared_ptr<const za_obj>;

template <class T> value mat(long rows, long cols, std::initializer_list<T> v) {
    return za_obj::make_matrix<T>(rows, cols, v);
}
template <class T> value scalar(T v) { return std::make_shared<const za_obj>(za_obj(v)); }
inline value cplx(double re, double im) { return scalar(std::complex<double>(re, im)); }
inline value cplxf(float re, float im) { return scalar(std::complex<float>(re, im)); }
inline value str(const char* s) { return std::make_shared<const za_obj>(za_obj(std::string(s))); }
inline value strs(long rows, long cols, std::vector<std::string> v) {
    return std::make_shared<const za_obj>(za_obj(v, rows, cols));
}
// The explicit ZA_CHAR tag makes a char array of the text, while str() wraps a std::string and
// gives a string element.
inline value chars(const char* s) { return std::make_shared<const za_obj>(za_obj(s, zelv::ZA_CHAR)); }
inline value zeros(std::vector<long> dims) {
    auto* m = new zelv::matrix<double>(dims);
    for (long i = 0; i < m->size(); ++i) (*m)[i] = 0;
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DOUBLE, m));
}
// The type code is derived from T, so it cannot disagree with the element type of the matrix it
// labels.
template <class T> value from_matrix(zelv::matrix<T> m) {
    return std::make_shared<const za_obj>(za_obj(zelv::matrix_elem_traits<T>::code, new zelv::matrix<T>(std::move(m))));
}

using builtin_calls::call;
using builtin_calls::failure;

// NaN prints without its sign: the sign bit of a NaN result carries nothing.
inline std::string num(double x) {
    if (std::isnan(x)) return "nan";
    char buf[40];
    // Seventeen significant digits tell any two different doubles apart, so equal text means equal
    // values. Negative zero prints as "-0".
    std::snprintf(buf, sizeof buf, "%.17g", x);
    return buf;
}
inline std::string numf(float x) {
    if (std::isnan(x)) return "nan";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(x));
    return buf;
}

template <class T> std::string elem_text(const T& x) {
    // Char is handled before the unsigned test because its signedness depends on the platform;
    // going through signed char always prints char(200) as -56. Bool counts as unsigned and prints
    // 0 or 1. The widening casts make 8-bit integers print as numbers.
    if constexpr (std::is_same_v<T, double>) return num(x);
    else if constexpr (std::is_same_v<T, float>) return numf(x);
    else if constexpr (std::is_same_v<T, std::complex<double>>) return "(" + num(x.real()) + "," + num(x.imag()) + ")";
    else if constexpr (std::is_same_v<T, std::complex<float>>) return "(" + numf(x.real()) + "," + numf(x.imag()) + ")";
    else if constexpr (std::is_same_v<T, std::string>) return "\"" + x + "\"";
    else if constexpr (std::is_same_v<T, char>) return std::to_string(static_cast<int>(static_cast<signed char>(x)));
    else if constexpr (std::is_unsigned_v<T>) return std::to_string(static_cast<unsigned long long>(x));
    else return std::to_string(static_cast<long long>(x));
}

template <class T> std::string matrix_text(const za_obj& v) {
    const auto& m = v.payload<zelv::matrix<T>>();
    std::string s;
    for (long i = 0; i < m.size(); ++i) s += (i ? " " : "") + elem_text(m(i));
    return s;
}

// Elements in column-major order, separated by blanks.
inline std::string text(const za_obj& v) {
    // Each code must lead to the element type actually stored, since matrix_text() reads the
    // payload as that type. An unlisted code prints as a tag and its payload is left unread.
    switch (v.type()) {
    case 1: return matrix_text<signed char>(v);
    case 2: return matrix_text<short>(v);
    case 3: return matrix_text<int>(v);
    case 4: return matrix_text<long>(v);
    case 5: return matrix_text<unsigned char>(v);
    case 6: return matrix_text<unsigned short>(v);
    case 7: return matrix_text<unsigned int>(v);
    case 8: return matrix_text<unsigned long>(v);
    case 9: return matrix_text<double>(v);
    case 10: return matrix_text<float>(v);
    case 11: return matrix_text<std::complex<double>>(v);
    case 12: return matrix_text<std::complex<float>>(v);
    case 13: return matrix_text<char>(v);
    case 14: return matrix_text<bool>(v);
    case 17: return matrix_text<std::string>(v);
    default: return "<type " + std::to_string(v.type()) + ">";
    }
}

inline std::string dims_text(const za_obj& v) {
    // getDimVec() takes a shared pointer, so the object is copied into one first.
    const std::vector<long> d = zelv::internal::getDimVec(std::make_shared<const za_obj>(v));
    std::string s;
    for (std::size_t i = 0; i < d.size(); ++i) s += (i ? "x" : "") + std::to_string(d[i]);
    return s;
}

}  // namespace arith_test

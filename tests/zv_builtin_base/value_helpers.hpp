/*
 * Builds za_obj values from plain C++ lists and reads results back for comparison. Each matrix
 * builder fills its storage under a unique_ptr, then releases it into a za_obj together with the
 * type code that matches T. That code and the payload type must agree, because mat and elements
 * fetch the payload by its C++ type.
 */
#pragma once
// Small builders of values for the tests.
#include <complex>
#include <ctime>
#include <type_traits>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace testing_values {

using zelv::matrix;
using zelv::za_obj;

using value = std::shared_ptr<const za_obj>;

// A dims-shaped array of T holding values in column-major order.
template <class T>
value array(std::vector<long> dims, std::initializer_list<T> values) {
    auto m = std::make_unique<matrix<T>>(dims);
    long i = 0;
    for (const T& v : values) (*m)[i++] = v;
    // An empty list is accepted for any dims, but a partial one is refused: dims {2, 3} with four
    // values throws, and the unique_ptr frees the matrix.
    if (i != 0 && i != m->size()) throw std::logic_error("element count");  // none: zeros
    return std::make_shared<za_obj>(zelv::matrix_elem_traits<T>::code, m.release());
}

template <class T>
value row(std::initializer_list<T> values) {
    return array<T>({1, static_cast<long>(values.size())}, values);
}

// An array of n elements produced by f(i).
template <class T, class F>
value generated(std::vector<long> dims, F f) {
    auto m = std::make_unique<matrix<T>>(dims);
    for (long i = 0; i < m->size(); ++i) (*m)[i] = f(i);
    return std::make_shared<za_obj>(zelv::matrix_elem_traits<T>::code, m.release());
}

// text asks for ZA_CHAR explicitly, while str leaves the type to the one-argument constructor.
inline value text(const char* s) { return std::make_shared<za_obj>(s, zelv::ZA_CHAR); }
inline value str(const char* s) { return std::make_shared<za_obj>(s); }

// The reference points into the payload of v, so v must stay alive while it is used.
template <class T>
const matrix<T>& mat(const std::shared_ptr<za_obj>& v) {
    return v->payload<matrix<T>>();
}

// Elements of a dense array in column-major order.
template <class T>
std::vector<T> elements(const za_obj& v) {
    const auto& m = v.payload<matrix<T>>();
    std::vector<T> out;
    if (m.size() == 0) return out;
    for (auto it = m.begin(); it != m.end(); ++it) out.push_back(*it);
    return out;
}

// A sparse value built from its arrays (column ends default to the next column's start).
template <class T>
value sparse(long rows, long cols, std::vector<long> jc, std::vector<long> ir, std::vector<T> pr,
             std::vector<long> jce = {}) {
    // jc needs cols + 1 entries; the last one is the number of slots, and ir and pr need at least
    // that many elements.
    const long slots = jc.empty() ? 0 : jc.back();
    auto s = std::make_unique<zelv::sparse_matrix<T>>(rows, cols, slots);
    for (long c = 0; c <= cols; ++c) s->jc()[c] = jc[c];
    // An explicit jce can end a column before the next one starts. With jc {0, 3, 5} and jce {2,
    // 5}, column 0 uses slots 0 and 1, and slot 2 is allocated and filled but belongs to no
    // column.
    for (long c = 0; c < cols; ++c) s->jce()[c] = jce.empty() ? jc[c + 1] : jce[c];
    for (long k = 0; k < slots; ++k) {
        s->ir()[k] = ir[k];
        s->pr()[k] = pr[k];
    }
    // A T that is none of the four floating types is labelled logical.
    constexpr int code = std::is_same_v<T, double>                 ? zelv::ZA_SPARSE_DOUBLE
                         : std::is_same_v<T, float>                ? zelv::ZA_SPARSE_SINGLE
                         : std::is_same_v<T, std::complex<double>> ? zelv::ZA_SPARSE_COMPLEX_DOUBLE
                         : std::is_same_v<T, std::complex<float>>  ? zelv::ZA_SPARSE_COMPLEX_SINGLE
                                                                   : zelv::ZA_SPARSE_LOGICAL;
    return std::make_shared<za_obj>(code, s.release());
}

// Catches every std::exception, so the caller compares messages without checking the exception
// type.
template <class F>
std::string error_of(F f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no error>";
}

// Milliseconds of a UTC calendar date.
inline double utc_ms(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    // tm counts years from 1900 and months from 0. timegm reads the fields as UTC whatever the
    // machine's zone, and carries overflow: month 13 is January of the next year.
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return static_cast<double>(timegm(&t)) * 1000.0;
}

}  // namespace testing_values

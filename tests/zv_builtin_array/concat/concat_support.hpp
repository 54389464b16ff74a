/*
 * Builds operands for the concatenation tests, runs builtins on them and reads the results back in
 * forms that are simple to compare. A test makes values with the small factories, passes them to
 * call() or error_of(), and checks the outcome with dims(), values() or chars(). Both runners go
 * through fn(), which resolves the name in the registry, so tests depend on registered names and
 * not on builtin headers. Operands are shared pointers to const objects, while results come back
 * non-const.
 */
#pragma once
// Values and calls for the concatenation tests; builtins are reached by name through the registry.
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace zc {

using zelv::za_obj;
using value = std::shared_ptr<const za_obj>;
using inputs = std::vector<value>;
using outputs = std::vector<std::shared_ptr<za_obj>>;

// v lists rows * cols elements in column-major order; the constructor sees just a pointer and the
// two sizes, so a shorter list would be read past its end. T cannot be bool, because
// std::vector<bool> has no data(); logical scalars are made directly from a bool instead.
template <class T> value typed(long rows, long cols, std::vector<T> v) {
    return std::make_shared<za_obj>(v.data(), rows, cols);
}
inline value dbl(long rows, long cols, std::vector<double> v) { return typed<double>(rows, cols, std::move(v)); }
// v is copied into the call. Moving it could empty it before size() is read, since the evaluation
// order of function arguments is unspecified.
inline value row(std::vector<double> v) { return dbl(1, static_cast<long>(v.size()), v); }
inline value num(double x) { return std::make_shared<za_obj>(x); }
// At least one size has to be 0 for the value to be empty; the shape matters, as 0x0, 1x0 and 0x3
// operands are told apart by the tests.
inline value empty(long rows = 0, long cols = 0) { return dbl(rows, cols, std::vector<double>(rows * cols)); }
// The explicit type makes a char array, whereas str() below leaves it out and gets a string value.
inline value text(const char* s) { return std::make_shared<za_obj>(s, zelv::ZA_CHAR); }
inline value str(const char* s) { return std::make_shared<za_obj>(s); }

// A double array of any dims, elements 1, 2, 3, ... in storage order.
inline value iota(std::vector<long> dims) {
    // Built from a dims vector so that arrays of more than two dimensions are possible. iota({2,
    // 3}) has the rows 1 3 5 and 2 4 6.
    auto m = new zelv::matrix<double>(dims);
    for (long k = 0; k < m->size(); ++k) (*m)[k] = static_cast<double>(k + 1);
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_DOUBLE), m);
}

inline value cell(std::vector<value> elems) { return std::make_shared<za_obj>(zelv::ZA_CELL, new zelv::cell_array(elems)); }

inline value strct(std::vector<std::string> fields, long rows = 1, long cols = 1) {
    auto* s = new zelv::structure(rows, cols);
    // Fields are created in the order given, which the field-order test depends on, and no values
    // are assigned to them.
    for (const auto& f : fields) s->create_field_table(f);
    return std::make_shared<za_obj>(zelv::ZA_STRUCT, s);
}

// Sparse double rows x cols from (row, col, value) entries, rows ascending per column.
inline value sparse(long rows, long cols, std::vector<zelv::triplet<double>> entries) {
    // In the initialisers the value comes first, then the zero-based row and column: {2, 1, 1}
    // puts 2 at row 1, column 1.
    return std::make_shared<za_obj>(zelv::ZA_SPARSE_DOUBLE, new zelv::sparse_matrix<double>(entries, rows, cols));
}

inline zelv::BuiltinFunction fn(const char* name) {
    // Starting from null lets callers detect a name for which the lookup sets nothing.
    zelv::BuiltinFunction f = nullptr;
    zelv::lookup_shared_function(name, f);
    return f;
}

inline std::shared_ptr<za_obj> call(const char* name, inputs in) {
    outputs out{std::make_shared<za_obj>()};
    zelv::BuiltinFunction f = fn(name);
    // Stops before calling through a null function. Inside error_of this text becomes the returned
    // message, so a missing builtin shows up by name in the failed comparison.
    if (!f) throw std::runtime_error(std::string("missing builtin ") + name);
    f(in, out);
    return out[0];
}

// The message of the exception a call raises; empty when it succeeds.
inline std::string error_of(const char* name, inputs in) {
    try {
        call(name, std::move(in));
    } catch (const std::exception& e) {
        return e.what();
    }
    // Empty doubles as the success marker, so expected messages have to be non-empty.
    return std::string();
}

inline std::vector<long> dims(const za_obj& v) {
    switch (v.type()) {
    case zelv::ZA_CELL: return v.payload<zelv::cell_array>().dim_vec();
    case zelv::ZA_STRUCT: return v.payload<zelv::structure>().dim_vec();
    // Everything apart from cells and structs, string arrays included, is read through the common
    // matrix base.
    default: return v.payload<zelv::matrix_base>().dim_vec();
    }
}

// Elements of a dense value in column-major order, as doubles.
inline std::vector<double> values(const za_obj& v) {
    std::vector<double> out;
    const auto take = [&](const auto& m) {
        for (auto it = m.begin(); it != m.end(); ++it) {
            // Complex elements are reduced to their real part, so imaginary parts have to be
            // checked elsewhere. Plain char may be signed or unsigned depending on the platform;
            // going through signed char fixes the result, so byte 0xFF reads as -1 everywhere.
            if constexpr (std::is_same_v<std::decay_t<decltype(*it)>, std::complex<double>> ||
                          std::is_same_v<std::decay_t<decltype(*it)>, std::complex<float>>)
                out.push_back(static_cast<double>(it->real()));
            else if constexpr (std::is_same_v<std::decay_t<decltype(*it)>, char>)
                out.push_back(static_cast<double>(static_cast<signed char>(*it)));
            else
                out.push_back(static_cast<double>(*it));
        }
    };
    switch (v.type()) {
    case zelv::ZA_INT8: take(v.payload<zelv::matrix<signed char>>()); break;
    case zelv::ZA_INT16: take(v.payload<zelv::matrix<short>>()); break;
    case zelv::ZA_INT32: take(v.payload<zelv::matrix<int>>()); break;
    case zelv::ZA_INT64: take(v.payload<zelv::matrix<long>>()); break;
    case zelv::ZA_UINT8: take(v.payload<zelv::matrix<unsigned char>>()); break;
    case zelv::ZA_UINT16: take(v.payload<zelv::matrix<unsigned short>>()); break;
    case zelv::ZA_UINT32: take(v.payload<zelv::matrix<unsigned int>>()); break;
    case zelv::ZA_UINT64: take(v.payload<zelv::matrix<unsigned long>>()); break;
    case zelv::ZA_DOUBLE: take(v.payload<zelv::matrix<double>>()); break;
    case zelv::ZA_SINGLE: take(v.payload<zelv::matrix<float>>()); break;
    case zelv::ZA_COMPLEX_DOUBLE: take(v.payload<zelv::matrix<std::complex<double>>>()); break;
    case zelv::ZA_COMPLEX_SINGLE: take(v.payload<zelv::matrix<std::complex<float>>>()); break;
    case zelv::ZA_CHAR: take(v.payload<zelv::matrix<char>>()); break;
    case zelv::ZA_LOGICAL: take(v.payload<zelv::matrix<bool>>()); break;
    // Types without a case, such as strings, cells and sparse arrays, give an empty vector and no
    // error, so check the type before expecting an empty result.
    default: break;
    }
    return out;
}

inline std::string chars(const za_obj& v) {
    std::string s;
    for (double x : values(v)) s.push_back(static_cast<char>(static_cast<int>(x)));
    return s;
}

}  // namespace zc

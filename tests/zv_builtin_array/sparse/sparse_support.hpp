/*
 * Lets tests state sparse results as plain vectors and counts. call1 runs a builtin by name, and
 * sp uses it to make a sparse value from dense data. On the way back, sdims, sfull and stored
 * switch on the runtime type to choose the element type that storage needs at compile time. A
 * value that is not sparse gives an empty list or -1 instead of an error.
 */
#pragma once
// Sparse values for the tests, built and read back through the registered builtins and the
// storage itself.
#include <complex>
#include <string>
#include <vector>

#include <zelvara/zv_core/sparse.hpp>

#include "../index_support.hpp"

namespace zt {

// The output slot starts with a fresh object and is read again after the call, so the builtin may
// fill that object or replace it.
inline std::shared_ptr<za_obj> call1(const char* name, inputs in) {
    outputs out{std::make_shared<za_obj>()};
    fn(name)(in, out);
    return out[0];
}

// sparse() of a rows x cols double array given column-major.
inline std::shared_ptr<za_obj> sp(long rows, long cols, std::vector<double> v) {
    return call1("sparse", {dbl(rows, cols, std::move(v))});
}

// Relies on the sparse type ids forming one unbroken range from double to logical.
inline bool is_sparse(const za_obj& v) { return v.type() >= zelv::ZA_SPARSE_DOUBLE && v.type() <= zelv::ZA_SPARSE_LOGICAL; }

// T must match the value's runtime type; the switches below ensure this.
template <class T> const zelv::sparse_matrix<T>& storage(const za_obj& v) { return v.payload<zelv::sparse_matrix<T>>(); }

// Rows and columns of a sparse value.
inline std::vector<long> sdims(const za_obj& v) {
    switch (v.type()) {
    case zelv::ZA_SPARSE_DOUBLE: return storage<double>(v).dim_vec();
    case zelv::ZA_SPARSE_SINGLE: return storage<float>(v).dim_vec();
    case zelv::ZA_SPARSE_COMPLEX_DOUBLE: return storage<std::complex<double>>(v).dim_vec();
    case zelv::ZA_SPARSE_COMPLEX_SINGLE: return storage<std::complex<float>>(v).dim_vec();
    case zelv::ZA_SPARSE_LOGICAL: return storage<bool>(v).dim_vec();
    default: return {};
    }
}

// Allocates rows * cols doubles, so it suits small matrices only.
template <class T> std::vector<double> full_of(const za_obj& v) {
    const auto& s = storage<T>(v);
    std::vector<double> r(static_cast<std::size_t>(s.rows() * s.cols()), 0.0);
    // Column c owns entries jc[c] up to, not including, jce[c]. With two rows, zero-based row 1 of
    // column 2 lands at 2 * 2 + 1 = 5.
    for (long c = 0; c < s.cols(); ++c)
        for (long e = s.jc()[c]; e < s.jce()[c]; ++e) {
            if constexpr (std::is_same_v<T, std::complex<double>> || std::is_same_v<T, std::complex<float>>)
                r[c * s.rows() + s.ir()[e]] = s.pr()[e].real() + 1000.0 * s.pr()[e].imag();
            else
                r[c * s.rows() + s.ir()[e]] = static_cast<double>(s.pr()[e]);
        }
    return r;
}

// Elements of a sparse value as doubles in column-major order (complex: real + 1000 * imag).
inline std::vector<double> sfull(const za_obj& v) {
    switch (v.type()) {
    case zelv::ZA_SPARSE_DOUBLE: return full_of<double>(v);
    case zelv::ZA_SPARSE_SINGLE: return full_of<float>(v);
    case zelv::ZA_SPARSE_COMPLEX_DOUBLE: return full_of<std::complex<double>>(v);
    case zelv::ZA_SPARSE_COMPLEX_SINGLE: return full_of<std::complex<float>>(v);
    case zelv::ZA_SPARSE_LOGICAL: return full_of<bool>(v);
    default: return {};
    }
}

// Counts entries, including explicit zeros; -1 keeps a non-sparse value apart from an empty
// matrix.
inline long stored(const za_obj& v) {
    switch (v.type()) {
    case zelv::ZA_SPARSE_DOUBLE: return storage<double>(v).nnz();
    case zelv::ZA_SPARSE_SINGLE: return storage<float>(v).nnz();
    case zelv::ZA_SPARSE_COMPLEX_DOUBLE: return storage<std::complex<double>>(v).nnz();
    case zelv::ZA_SPARSE_COMPLEX_SINGLE: return storage<std::complex<float>>(v).nnz();
    case zelv::ZA_SPARSE_LOGICAL: return storage<bool>(v).nnz();
    default: return -1;
    }
}

}  // namespace zt

#pragma once
// Dense and sparse operands for the logical operator tests, and a printed form of their results
// that shows the class, the dimensions and the elements (or the stored entries).
#include <complex>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <zelvara/zv_core/sparse.hpp>

#include "../arith_support.hpp"

namespace logical_test {

using arith_test::call;
using arith_test::failure;
using arith_test::mat;
using arith_test::scalar;
using arith_test::value;
using zelv::za_obj;

template <class T> struct entry {
    long row;
    long col;
    T value;
};

// A sparse matrix of the given stored entries, listed column by column with rows ascending;
// stored zeros stay stored.
template <class T> value sparse(long rows, long cols, std::vector<entry<T>> entries) {
    // A plain array: a vector of bool has no element pointer.
    std::vector<long> ir, jc(cols + 1, 0);
    std::unique_ptr<T[]> pr(new T[entries.size() + 1]);
    std::size_t n = 0;
    for (const auto& e : entries) {
        ir.push_back(e.row);
        pr[n++] = e.value;
        ++jc[e.col + 1];
    }
    for (long j = 0; j < cols; ++j) jc[j + 1] += jc[j];
    int code = zelv::ZA_SPARSE_LOGICAL;
    if constexpr (std::is_same_v<T, double>) code = zelv::ZA_SPARSE_DOUBLE;
    else if constexpr (std::is_same_v<T, float>) code = zelv::ZA_SPARSE_SINGLE;
    else if constexpr (std::is_same_v<T, std::complex<double>>) code = zelv::ZA_SPARSE_COMPLEX_DOUBLE;
    else if constexpr (std::is_same_v<T, std::complex<float>>) code = zelv::ZA_SPARSE_COMPLEX_SINGLE;
    auto* m = new zelv::sparse_matrix<T>(rows, cols, static_cast<long>(n), ir.data(), jc.data(), pr.get());
    return std::make_shared<const za_obj>(za_obj(code, m));
}

// "logical 2x3: 1 0 ..." for a dense result; "sparse 3x4 cap 12: (0,1) (2,1) ..." for a sparse
// logical one, which lists its stored entries (each must hold true) and checks its columns.
inline std::string show(const za_obj& v) {
    if (v.type() == zelv::ZA_LOGICAL) {
        std::string s = "logical " + arith_test::dims_text(v) + ":";
        const auto& m = v.payload<zelv::matrix<bool>>();
        for (long i = 0; i < m.size(); ++i) {
            const unsigned char byte = reinterpret_cast<const unsigned char*>(m.data())[i];
            s += byte == 1 ? " 1" : byte == 0 ? " 0" : " <" + std::to_string(byte) + ">";
        }
        return s;
    }
    if (v.type() == zelv::ZA_SPARSE_LOGICAL) {
        const auto& m = v.payload<zelv::sparse_matrix<bool>>();
        std::string s = "sparse " + std::to_string(m.rows()) + "x" + std::to_string(m.cols()) +
                        " cap " + std::to_string(m.nzmax()) + ":";
        const long* jc = m.jc();
        for (long j = 0; j < m.cols(); ++j) {
            if (m.jce()[j] != jc[j + 1]) s += " <unpacked column " + std::to_string(j) + ">";
            for (long k = jc[j]; k < jc[j + 1]; ++k) {
                if (k > jc[j] && m.ir()[k] <= m.ir()[k - 1]) s += " <unordered>";
                s += " (" + std::to_string(m.ir()[k]) + "," + std::to_string(j) + ")";
                if (!m.pr()[k]) s += "=false";
            }
        }
        return s;
    }
    return "<type " + std::to_string(v.type()) + ">";
}

inline std::string result(const char* op, std::vector<value> in) {
    try {
        return show(*call(op, std::move(in)));
    } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
    }
}

}  // namespace logical_test

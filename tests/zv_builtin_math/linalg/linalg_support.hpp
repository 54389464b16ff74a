#pragma once
// Values, calls of the registered operators, captured warnings and numeric checks for the
// matrix operator tests.
#include <cmath>
#include <complex>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../../support/builtin_calls.hpp"

namespace linalg_test {

using zelv::matrix;
using zelv::za_obj;
using value = std::shared_ptr<const za_obj>;
using cd = std::complex<double>;
using cf = std::complex<float>;

// Column-major elements.
template <class T> value mat(long rows, long cols, std::vector<T> v) {
    auto* m = new matrix<T>(rows, cols);
    for (long i = 0; i < m->size(); ++i) (*m)[i] = v[static_cast<std::size_t>(i)];
    return std::make_shared<const za_obj>(za_obj(zelv::matrix_elem_traits<T>::code, m));
}
template <class T> value nd(std::vector<long> dims, T fill) {
    auto* m = new matrix<T>(dims);
    for (long i = 0; i < m->size(); ++i) (*m)[i] = fill;
    return std::make_shared<const za_obj>(za_obj(zelv::matrix_elem_traits<T>::code, m));
}
template <class T> value scalar(T v) { return std::make_shared<const za_obj>(za_obj(v)); }
inline value zeros(long rows, long cols) { return nd<double>({rows, cols}, 0.0); }

// A deterministic, well-mixed fill in [-1, 1).
template <class T> value pseudo_random(long rows, long cols, unsigned seed) {
    auto* m = new matrix<T>(rows, cols);
    unsigned s = seed * 2654435761u + 12345u;
    auto next = [&] {
        s = s * 1664525u + 1013904223u;
        return static_cast<double>(s >> 8) / static_cast<double>(1u << 23) - 1.0;
    };
    for (long i = 0; i < m->size(); ++i) {
        if constexpr (std::is_floating_point_v<T>) (*m)[i] = static_cast<T>(next());
        else (*m)[i] = T(static_cast<typename T::value_type>(next()), static_cast<typename T::value_type>(next()));
    }
    return std::make_shared<const za_obj>(za_obj(zelv::matrix_elem_traits<T>::code, m));
}

using builtin_calls::call;
using builtin_calls::failure;

template <class T> const matrix<T>& m_of(const za_obj& v) { return v.payload<matrix<T>>(); }

inline std::string dims(const za_obj& v, const std::vector<long>& d) {
    std::string s;
    for (std::size_t i = 0; i < d.size(); ++i) s += (i ? "x" : "") + std::to_string(d[i]);
    (void)v;
    return s;
}
template <class T> std::string dims_of(const za_obj& v) { return dims(v, m_of<T>(v).dim_vec()); }

// Text written to the output stream ("out") and to the warning stream ("warn") during a test.
struct captured_streams {
    std::string out;
    std::string warn;
};
captured_streams& streams();

class StreamCapture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Largest elementwise modulus of x - y, relative to the largest modulus of y (at least 1).
template <class T> double relative_gap(const matrix<T>& x, const matrix<T>& y) {
    double gap = 0, scale = 1;
    for (long i = 0; i < y.size(); ++i) {
        gap = std::max(gap, static_cast<double>(std::abs(x(i) - y(i))));
        scale = std::max(scale, static_cast<double>(std::abs(y(i))));
    }
    return gap / scale;
}

// Plain triple loop, as the reference of the products.
template <class T> matrix<T> naive_product(const matrix<T>& a, const matrix<T>& b) {
    matrix<T> r(a.rows(), b.cols());
    for (long j = 0; j < b.cols(); ++j)
        for (long k = 0; k < a.cols(); ++k)
            for (long i = 0; i < a.rows(); ++i) r(i, j) += a(i, k) * b(k, j);
    return r;
}

}  // namespace linalg_test

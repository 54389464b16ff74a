#pragma once
// Right eigenvectors and eigenvalues of a square dense matrix through LAPACKE: the symmetric or
// Hermitian driver when the matrix is exactly so, the general one otherwise.
#include <complex>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>

namespace zelv::internal {

// For real T the eigen data stay real when every eigenvalue is real (is_real set, vectors in
// real_vectors); otherwise, and always for complex T, they are complex.
template <class T> struct eigen_real { using type = T; };
template <class R> struct eigen_real<std::complex<R>> { using type = R; };

template <class T> struct eigen_data {
    using real_type = typename eigen_real<T>::type;
    using complex_type = std::complex<real_type>;
    bool is_real = false;
    matrix<real_type> real_vectors;
    std::vector<real_type> real_values;
    matrix<complex_type> vectors;
    std::vector<complex_type> values;
};

template <class T> eigen_data<T> eig_decompose(const matrix<T>& a);

extern template eigen_data<double> eig_decompose<double>(const matrix<double>&);
extern template eigen_data<float> eig_decompose<float>(const matrix<float>&);
extern template eigen_data<std::complex<double>> eig_decompose<std::complex<double>>(const matrix<std::complex<double>>&);
extern template eigen_data<std::complex<float>> eig_decompose<std::complex<float>>(const matrix<std::complex<float>>&);

}  // namespace zelv::internal

#include "linalg/eigen.hpp"

#include <limits>
#include <string>

#include <zelvara/zv_core/core_bridge.hpp>

#include "linalg/lapack_layer.hpp"
#include "linalg/operand.hpp"
#include "linalg/private_copy.hpp"
#include "message.hpp"

namespace zelv::internal {

using namespace linalg;

namespace {

template <class T> bool is_self_adjoint(const matrix<T>& a) {
    const long n = a.rows();
    for (long j = 0; j < n; ++j)
        for (long i = 0; i <= j; ++i) {
            if constexpr (std::is_floating_point_v<T>) {
                if (!(a(i, j) == a(j, i))) return false;
            } else {
                if (!(a(i, j) == std::conj(a(j, i)))) return false;
            }
        }
    return true;
}

template <class T> const char* self_adjoint_driver() {
    if constexpr (std::is_same_v<T, double>) return "dsyevd";
    else if constexpr (std::is_same_v<T, float>) return "ssyevd";
    else if constexpr (std::is_same_v<T, std::complex<double>>) return "zheevd";
    else return "cheevd";
}

template <class T> void warn_self_adjoint_status() {
    write_to_cout_flush(
        math_msg::text("警告：LAPACKE_%s 返回非零值，结果可能不准确。\n", self_adjoint_driver<T>()));
}

// A failed general driver leaves nothing usable: the eigen data become NaN.
template <class E> void poison(E& e, long n) {
    using C = typename E::complex_type;
    using R = typename E::real_type;
    const R nan = std::numeric_limits<R>::quiet_NaN();
    e.is_real = false;
    e.vectors = matrix<C>(n, n);
    for (long i = 0; i < e.vectors.size(); ++i) e.vectors[i] = C(nan, nan);
    e.values.assign(static_cast<std::size_t>(n), C(nan, nan));
}

}  // namespace

template <class T> eigen_data<T> eig_decompose(const matrix<T>& a_in) {
    using E = eigen_data<T>;
    using R = typename E::real_type;
    using C = typename E::complex_type;
    E e;
    matrix<T> a = a_in.dup(true);
    make_private(a);
    const long n = a.rows();
    const int order = lapack::to_int(n), lda = leading_dim(a);
    std::vector<R> w(static_cast<std::size_t>(n), R(0));
    if (is_self_adjoint(a)) {
        int info;
        if constexpr (std::is_floating_point_v<T>) info = lapack::syevd('V', order, a.data(), lda, w.data());
        else info = lapack::heevd('V', order, a.data(), lda, w.data());
        if (info != 0) warn_self_adjoint_status<T>();
        if constexpr (std::is_floating_point_v<T>) {
            e.is_real = true;
            e.real_vectors = std::move(a);
            e.real_values = std::move(w);
        } else {
            e.vectors = std::move(a);
            e.values.assign(w.begin(), w.end());
        }
        return e;
    }
    if constexpr (std::is_floating_point_v<T>) {
        std::vector<R> wi(static_cast<std::size_t>(n), R(0));
        matrix<R> vr(n, n);
        R dummy = 0;
        const int info = lapack::geev('N', 'V', order, a.data(), lda, w.data(), wi.data(), &dummy, 1, vr.data(),
                                      leading_dim(vr));
        if (info != 0) {
            poison(e, n);
            return e;
        }
        bool real = true;
        for (R x : wi) real = real && x == 0;
        if (real) {
            e.is_real = true;
            e.real_vectors = std::move(vr);
            e.real_values = std::move(w);
            return e;
        }
        // A complex pair (j, j+1) is stored as the real and imaginary parts of vector j.
        e.vectors = matrix<C>(n, n);
        e.values.resize(static_cast<std::size_t>(n));
        for (long j = 0; j < n; ++j) {
            e.values[static_cast<std::size_t>(j)] = C(w[static_cast<std::size_t>(j)], wi[static_cast<std::size_t>(j)]);
            if (wi[static_cast<std::size_t>(j)] != 0 && j + 1 < n) {
                e.values[static_cast<std::size_t>(j + 1)] =
                    C(w[static_cast<std::size_t>(j + 1)], wi[static_cast<std::size_t>(j + 1)]);
                for (long i = 0; i < n; ++i) {
                    e.vectors(i, j) = C(vr(i, j), vr(i, j + 1));
                    e.vectors(i, j + 1) = C(vr(i, j), -vr(i, j + 1));
                }
                ++j;
            } else {
                for (long i = 0; i < n; ++i) e.vectors(i, j) = C(vr(i, j), 0);
            }
        }
        return e;
    } else {
        std::vector<C> values(static_cast<std::size_t>(n));
        matrix<C> vr(n, n);
        C dummy = 0;
        const int info = lapack::geev('N', 'V', order, a.data(), lda, values.data(), &dummy, 1, vr.data(),
                                      leading_dim(vr));
        if (info != 0) {
            poison(e, n);
            return e;
        }
        e.vectors = std::move(vr);
        e.values = std::move(values);
        return e;
    }
}

template eigen_data<double> eig_decompose<double>(const matrix<double>&);
template eigen_data<float> eig_decompose<float>(const matrix<float>&);
template eigen_data<std::complex<double>> eig_decompose<std::complex<double>>(const matrix<std::complex<double>>&);
template eigen_data<std::complex<float>> eig_decompose<std::complex<float>>(const matrix<std::complex<float>>&);

}  // namespace zelv::internal

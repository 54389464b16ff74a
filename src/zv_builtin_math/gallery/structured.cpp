// gallery's gcdmat, lehmer, minij, jordbloc, pei and poisson.
#include <cmath>
#include <limits>

#include <zelvara/zv_core/sparse.hpp>

#include "../constructors/positional_format.hpp"
#include "../message.hpp"
#include "gallery_support.hpp"

namespace zelv::internal {

namespace {

// The order read as a real number: floor of it, 0 below zero. NaN is left to the caller.
double real_order(const za_obj& v, bool nan_allowed) {
    double x = 0;
    try {
        x = v.as_double();
    } catch (const std::exception&) {
        msg::arg_error("输入的 n 必须是实数标量。");
    }
    if (std::isinf(x) || (std::isnan(x) && !nan_allowed)) msg::arg_error("输入的 n 必须是实数标量。");
    return x;
}

long order_of(double x) {
    if (x < 0) return 0;
    // Orders beyond the long range cannot be held; the allocation refuses them.
    if (x >= 9.2e18) return std::numeric_limits<long>::max();
    return static_cast<long>(std::floor(x));
}

// Symmetric m x m double array with A(i,j) = f(i,j) for 1-based i >= j.
template <class F> void symmetric_fill(long m, value_outputs& out, F f) {
    auto* a = new matrix<double>(m, m);
    za_obj result(ZA_DOUBLE, a);
    double* p = a->data();
    for (long j = 1; j <= m; ++j)
        for (long i = j; i <= m; ++i) {
            const double v = f(i, j);
            p[(i - 1) + (j - 1) * m] = v;
            p[(j - 1) + (i - 1) * m] = v;
        }
    out[0] = std::make_shared<za_obj>(std::move(result));
}

long gcd_of(long a, long b) {
    while (b != 0) {
        const long r = a % b;
        a = b;
        b = r;
    }
    return a;
}

long integer_order(const za_obj& v) { return gallery_int_or(v, "输入的 n 必须为整数。"); }

// The scalar parameter of jordbloc and pei: its dense floating code and its value there.
struct scalar_param {
    int code;
    std::complex<double> value;
};

scalar_param read_scalar_param(const value_inputs& in, const char* scalar_message, const char* type_message) {
    if (in.size() < 2) return {ZA_DOUBLE, 1.0};
    const za_obj& v = *in[1];
    if (!gallery_array_scalar(v)) msg::arg_error(scalar_message);
    int t = v.type();
    std::complex<double> x;
    if (with_float_elem(t, [&]<class T>() { x = to_elem<std::complex<double>>(v.payload<matrix<T>>()(0)); })) return {t, x};
    if (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_COMPLEX_SINGLE) {
        t = t - ZA_SPARSE_DOUBLE + ZA_DOUBLE;
        with_float_elem(t, [&]<class T>() {
            const auto& s = v.payload<sparse_matrix<T>>();
            x = s.nnz() > 0 ? to_elem<std::complex<double>>(s.pr()[s.jc()[0]]) : std::complex<double>(0);
        });
        return {t, x};
    }
    throw std::invalid_argument(format_positional(msg::tr(type_message), type_str(t)));
}

// m x m of the parameter's class: diagonal d, off-diagonal entries above (superdiagonal only,
// or every one).
template <class T> void shifted_fill(long m, T diag, bool ones_everywhere, value_outputs& out) {
    auto* a = new matrix<T>(m, m);
    za_obj result(code_of_elem<T>, a);
    T* p = a->data();
    for (long j = 0; j < m; ++j) {
        if (ones_everywhere)
            for (long i = 0; i < m; ++i) p[i + j * m] = T(1);
        else if (j > 0)
            p[(j - 1) + j * m] = T(1);
        p[j + j * m] = diag;
    }
    out[0] = std::make_shared<za_obj>(std::move(result));
}

void jordbloc_or_pei(value_inputs& in, value_outputs& out, bool pei) {
    gallery_counts(in, out, 1, 2);
    const long m = std::max(integer_order(*in[0]), 0L);
    const scalar_param s = pei ? read_scalar_param(in, "alpha 必须指定为标量。", "不支持生成类型为 '%s' 的 pei 矩阵。")
                               : read_scalar_param(in, "lambda 必须指定为标量。", "不支持生成类型为 '%s' 的 jordbloc 矩阵。");
    with_float_elem(s.code, [&]<class T>() {
        // The value is held exactly: it came from T, and T's parts widen without rounding.
        const T x = to_elem<T>(s.value);
        shifted_fill<T>(m, pei ? T(x + T(1)) : x, pei, out);
    });
}

}  // namespace

void gallery_gcdmat(value_inputs& in, value_outputs& out) {
    gallery_counts(in, out, 1, 1);
    const long m = order_of(real_order(*in[0], false));
    symmetric_fill(m, out, [](long i, long j) { return static_cast<double>(gcd_of(i, j)); });
}

void gallery_lehmer(value_inputs& in, value_outputs& out) {
    gallery_counts(in, out, 1, 1);
    const double x = real_order(*in[0], true);
    if (std::isnan(x)) {
        out[0] = std::make_shared<za_obj>(x);
        return;
    }
    symmetric_fill(order_of(x), out, [](long i, long j) { return static_cast<double>(j) / static_cast<double>(i); });
}

void gallery_minij(value_inputs& in, value_outputs& out) {
    gallery_counts(in, out, 1, any_count_);
    const double x = real_order(*in[0], true);
    if (std::isnan(x)) {
        out[0] = std::make_shared<za_obj>(x);
        return;
    }
    symmetric_fill(order_of(x), out, [](long, long j) { return static_cast<double>(j); });
}

void gallery_jordbloc(value_inputs& in, value_outputs& out) { jordbloc_or_pei(in, out, false); }
void gallery_pei(value_inputs& in, value_outputs& out) { jordbloc_or_pei(in, out, true); }

void gallery_poisson(value_inputs& in, value_outputs& out) {
    gallery_counts(in, out, 1, 1);
    const long n = integer_order(*in[0]);
    if (n <= 0) msg::arg_error("输入的 n 必须为正整数标量。");
    const long total = checked_product(n, n);
    // 5N entries bound the stored ones; each takes a row index and a value.
    const long bound = checked_triplets<double>(total, 5);
    std::vector<long> ir, jc(static_cast<std::size_t>(total) + 1, 0);
    std::vector<double> pr;
    ir.reserve(static_cast<std::size_t>(bound));
    pr.reserve(static_cast<std::size_t>(bound));
    // The matrix is symmetric: column k holds row k's entries, rows ascending.
    for (long k = 0; k < total; ++k) {
        auto put = [&](long r, double v) {
            ir.push_back(r);
            pr.push_back(v);
        };
        if (k >= n) put(k - n, -1);
        if (k % n != 0) put(k - 1, -1);
        put(k, 4);
        if (k % n != n - 1) put(k + 1, -1);
        if (k + n < total) put(k + n, -1);
        jc[static_cast<std::size_t>(k) + 1] = static_cast<long>(ir.size());
    }
    out[0] = std::make_shared<za_obj>(
        ZA_SPARSE_DOUBLE, new sparse_matrix<double>(total, total, static_cast<long>(ir.size()), ir.data(), jc.data(), pr.data()));
}

}  // namespace zelv::internal

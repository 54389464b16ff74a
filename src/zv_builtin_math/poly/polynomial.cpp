// polyfit and polyval on double and single data, computed in the data's own precision.
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/core_bridge.hpp>

#include "array/array_builtins.hpp"
#include "linalg/lapack_layer.hpp"
#include "message.hpp"

namespace zelv::internal {

namespace {

// The element type of two same-class floating inputs: f.template operator()<T>().
template <class F> void with_same_floating(const value_inputs& in, F&& f) {
    const int type = in[0]->type();
    if (in[1]->type() != type) msg::arg_error("参数 1 和参数 2 类型必须相同。");
    if (type == ZA_DOUBLE) f.template operator()<double>();
    else if (type == ZA_SINGLE) f.template operator()<float>();
    else msg::arg_error("不支持这种类型的输入。");
}

bool is_vector_2d(const matrix_base& m) { return m.ndims() == 2 && (m.rows() == 1 || m.cols() == 1); }

template <class T> void polyfit_impl(const za_obj& xv, const za_obj& yv, const za_obj& nv, std::shared_ptr<za_obj>& out) {
    const matrix<T> x = xv.payload<matrix<T>>().contiguous();
    const matrix<T> y = yv.payload<matrix<T>>().contiguous();
    if (!is_vector_2d(x) || !is_vector_2d(y) || x.rows() != y.rows() || x.cols() != y.cols())
        msg::arg_error("参数1和参数2必须是同样大小的向量");
    long n = 0;
    try {
        n = nv.as_int();
    } catch (const std::exception&) {
        msg::arg_error("参数2必须是正整数");
    }
    if (n < 1) msg::arg_error("参数2必须是正整数");
    // Degrees beyond what LAPACK can address end here, before any allocation.
    const long m = x.size(), k = lapack::to_int(n == std::numeric_limits<long>::max() ? n : n + 1);
    // With fewer points than coefficients the solver needs k rows of right-hand side: the rows
    // beyond the data are zeros, and the result is the minimum-norm fit.
    const long ldb = std::max({m, k, 1L});
    lapack::to_int(ldb);
    long cells = 0;
    if (__builtin_mul_overflow(std::max(m, 1L), k, &cells)) throw insufficient_memory(std::numeric_limits<std::uint64_t>::max());
    // LAPACK addresses the matrix with 32-bit offsets: a Vandermonde matrix of more elements than
    // that faults inside the solver, so it is refused here, before it is allocated.
    lapack::to_int(cells);
    matrix<T> v(m, k, 0), b(ldb, 1, 0);
    for (long r = 0; r < m; ++r) {
        T power = 1;
        v(r, 0) = power;
        for (long c = 1; c < k; ++c) v(r, c) = power = x[r] * power;
        b[r] = y[r];
    }
    int status = 0;
    {
        const lapack::nancheck_off_scope carry_nan;
        status = lapack::gels<T>(static_cast<int>(m), static_cast<int>(k), 1, v.data(), static_cast<int>(std::max(m, 1L)),
                                 b.data(), static_cast<int>(ldb));
    }
    out->reset(xv.type());
    out->copy_on_write();
    auto& p = out->payload<matrix<T>>();
    p.resize(1, k);
    for (long j = 0; j < k; ++j) p[j] = b[k - 1 - j];
    if (status > 0) write_to_cout_flush(msg::tr("警告：奇异矩阵。\n"));
}

template <class T> void polyval_impl(const za_obj& pv, const za_obj& xv, std::shared_ptr<za_obj>& out) {
    const matrix<T> p = pv.payload<matrix<T>>().contiguous();
    const matrix<T> x = xv.payload<matrix<T>>().contiguous();
    if (p.rows() > 1 && p.cols() > 1) msg::arg_error("第一个参数必须为向量");
    out->reset(pv.type());
    if (x.size() == 0) {
        out = std::make_shared<za_obj>(pv.type(), nullptr);
        return;
    }
    out->copy_on_write();
    // The result has all of x's dimensions, one value per element.
    auto& y = out->payload<matrix<T>>();
    if (y.dim_vec() != x.dim_vec()) y.resize(x.dim_vec());
    T* o = y.data();
    const long n = x.size(), m = p.size();
    if (m == 0) {
        std::fill(o, o + n, T(0));
        return;
    }
    const T* c = p.data();
    const T constant = c[m - 1];
    // Sums from the constant term up with each power formed explicitly, not by Horner's scheme:
    // the results are those of this order of rounding.
    for (long i = 0; i < n; ++i) {
        const T t = x[i];
        T w = 1, s = 0;
        s = s + constant;
        for (long k = 1; k < m; ++k) {
            w = t * w;
            s = w * c[m - 1 - k] + s;
        }
        o[i] = s;
    }
}

void builtin_polyfit(value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 3, 3);
    with_same_floating(in, [&]<class T>() { polyfit_impl<T>(*in[0], *in[1], *in[2], out[0]); });
}

void builtin_polyval(value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 2, 2);
    with_same_floating(in, [&]<class T>() { polyval_impl<T>(*in[0], *in[1], out[0]); });
}

const builtin_row builtin_table[] = {
    {"polyfit", builtin_polyfit,
     "\npolyfit 多项式曲线拟合。\n\n        p = polyfit(x, y, n) 返回次数为 n 的多项式 p(x) 的系数，\n"
     "        该阶数是 y 中数据的最佳拟合（在最小二乘方式中）。\n        p 中的系数按降幂排列，p 的长度为 n + 1\n\n"
     "        p(x) = p_1 x_n + p_2 x_{n−1} + ...+ p_n x + p_{n+1}.\n\n示例：\n          X = [1 2 3 4 5];\n"
     "          Y = [5.5 43.1 128 290.7 498.4];\n          polyfit(X, Y, 3)\n"},
    {"polyval", builtin_polyval,
     "\npolyval 多项式计算。\n\n    y = polyval(p, x) 计算多项式 p 在 x 的每个点处的值。\n"
     "    参数 p 是长度为 n + 1 的向量，其元素是 n 次多项式的系数（降幂排序）\n\n"
     "    p(x)=p_1 x_n + p_2 x_{n−1} + ... + p_n x + p_{n+1}.\n    \n    只支持浮点型和双精度型数据\n\n示例：\n"
     "    p = [3 2 1];\n    x = [5 7 9];\n    y = polyval(p,x)\n"},
};

const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal

// inv, det and rcond: the LU factorization of a dense square matrix.
#include "linalg/inverse.hpp"
#include "linalg/decompositions.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/core_bridge.hpp>

#include "linalg/decomp_support.hpp"
#include "linalg/nonfinite.hpp"
#include "message.hpp"

namespace zelv::internal {

using namespace linalg;

namespace {

// Only the first two sizes are compared by LAPACK's callers; a third dimension is refused here.
void require_square(const za_obj& a) {
    // Reads the sizes through the typed payload, so the value must already have a floating type
    // code; both callers sit behind such a check.
    const std::vector<long> d = with_floating_type(a.type(), [&]<class T>() { return a.payload<matrix<T>>().dim_vec(); });
    if (d.size() != 2 || d[0] != d[1]) msg::arg_error("矩阵必须为方阵。");
}

// out is reset before a is copied, so the two must not be the same object. The work then happens
// in place in out's matrix: factors first, inverse over them.
template <class T> void inv_typed(const za_obj& a, za_obj& out) {
    require_square(a);
    matrix<T>& r = fresh<T>(out, 0, 0);
    r = working_copy<T>(a);
    const long n = r.rows();
    if (n == 0) return;
    // NaN has no inverse to carry: the whole result is NaN.
    if (has_nonfinite(r, true)) return fill(r, nan_of<T>());
    const int order = lapack::to_int(n), ld = leading_dim(r);
    std::vector<int> pivots(static_cast<std::size_t>(n), 0);
    // A positive info, an exactly zero pivot, is let through here because getri finds the same
    // zero and reports it below.
    if (lapack::getrf<T>(order, order, r.data(), ld, pivots.data()) < 0) msg::arg_error("LAPACKE_?getrf 调用失败。");
    int info;
    {
        // Infinite entries can leave NaN in the factors; they carry through the inverse.
        const lapack::nancheck_off_scope nan_factors_propagate;
        // With the check on, LAPACKE would refuse NaN factors with a negative info, and the next
        // line would raise an error.
        info = lapack::getri<T>(order, r.data(), ld, pivots.data());
    }
    if (info < 0) msg::arg_error("LAPACKE_?getri 调用失败。");
    // An exactly singular matrix is no error: it prints a warning and gives a matrix full of Inf.
    if (info > 0) {
        write_to_cout_flush(msg::tr("警告：矩阵是奇异的。\n"));
        fill(r, T(std::numeric_limits<real_t<T>>::infinity()));
    }
}

// Multiplies the diagonal of U from the LU factorization. Squareness is not tested here;
// builtin_det does it before the call.
template <class T> T det_typed(const za_obj& a) {
    matrix<T> m = working_copy<T>(a);
    const long n = m.rows();
    // The determinant of an empty matrix is the empty product.
    if (n == 0) return T(1);
    if (has_nonfinite(m, true)) return nan_of<T>();
    const int order = lapack::to_int(n);
    std::vector<int> pivots(static_cast<std::size_t>(n), 0);
    const int info = lapack::getrf<T>(order, order, m.data(), leading_dim(m), pivots.data());
    if (info < 0) msg::arg_error("LAPACKE_?getrf 调用失败。");
    // An exactly zero pivot makes the product zero.
    if (info > 0) return T(0);
    T d(1);
    // Pivots are 1-based, and each entry that differs from its own row is one row exchange, which
    // flips the sign. For [1 -2 4; -5 2 0; 1 0 3] the pivots are 2, 2, 3 and U's diagonal is -5,
    // -1.6, 4, so d = 5 * -1.6 * 4 = -32.
    for (long i = 0; i < n; ++i) d *= pivots[static_cast<std::size_t>(i)] == i + 1 ? m(i, i) : -m(i, i);
    return d;
}

template <class T> real_t<T> rcond_typed(const za_obj& a) {
    using R = real_t<T>;
    require_square(a);
    matrix<T> m = working_copy<T>(a);
    const long n = m.rows();
    if (n == 0) return std::numeric_limits<R>::infinity();
    if (has_nonfinite(m, true)) return std::numeric_limits<R>::quiet_NaN();
    // The 1-norm, the largest column sum of magnitudes, must be taken before getrf overwrites m.
    // [1 -2; 3 4] has the sums 4 and 6, so anorm is 6.
    R anorm = 0;
    for (long j = 0; j < n; ++j) {
        R s = 0;
        for (long i = 0; i < n; ++i) s += std::abs(m(i, j));
        if (!(anorm > s)) anorm = s;
    }
    // An infinite entry: the condition number is infinite.
    if (std::isinf(anorm)) return 0;
    const int order = lapack::to_int(n), ld = leading_dim(m);
    std::vector<int> pivots(static_cast<std::size_t>(n), 0);
    const int info = lapack::getrf<T>(order, order, m.data(), ld, pivots.data());
    if (info < 0) msg::arg_error("LAPACKE_?getrf 调用失败。");
    // An exactly singular matrix has the reciprocal condition 0; gecon is not needed.
    if (info > 0) return 0;
    R r = 0;
    if (lapack::gecon<T>(order, m.data(), ld, anorm, &r) < 0) msg::arg_error("LAPACKE_?gecon 调用失败。");
    return r;
}

}  // namespace

void inverse_impl(const za_obj& a, za_obj& out) {
    if (!is_floating_code(a.type())) msg::arg_error("不支持这种类型的输入。");
    with_floating_type(a.type(), [&]<class T>() { inv_typed<T>(a, out); });
}

void builtin_inv(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 1, 1, 1);
    if (!is_matrix_code(in[0]->type())) msg::arg_error("参数 1 必须为矩阵");
    // The inverse is built in a local and moved to the output only after inverse_impl has
    // returned, which also keeps source and target apart.
    za_obj r;
    inverse_impl(*in[0], r);
    *out[0] = std::move(r);
}

void builtin_det(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 1, 1, 1);
    const za_obj& a = *in[0];
    if (!is_square_2d(a)) msg::arg_error("输入矩阵必须是二维浮点方阵。");
    *out[0] = with_floating_type(a.type(), [&]<class T>() { return za_obj(det_typed<T>(a)); });
}

void builtin_rcond(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 1, 1, 1);
    const za_obj& a = *in[0];
    if (!is_floating_code(a.type())) msg::arg_error("输入参数类型必须为 double、single、complex double、complex single");
    *out[0] = with_floating_type(a.type(), [&]<class T>() { return za_obj(rcond_typed<T>(a)); });
}

const char* const inv_help =
    "\ninv 矩阵求逆。\n\n    Y = inv(X) 计算方阵 X 的逆矩阵。\n\n    X^(-1) 等效于 inv(X)。\n"
    "    求解线性方程组时推荐使用 x = A\\b，其计算方式不同于 inv(A)*b，速度更快且更准确。\n\n示例：\n"
    "    X = [1 0 2; -1 5 0; 0 3 -9];\n    Y = inv(X)\n";
const char* const det_help =
    "\ndet 矩阵行列式。\n\n    D = det(A) 返回方阵 A 的行列式。\n\n示例：\n    A = [1 -2 4; -5 2 0; 1 0 3];\n"
    "    d = det(A)\n    矩阵 A 的行列式为 -32。\n";
const char* const rcond_help =
    "\nrcond 条件数倒数。\n\n    rcond(A) 返回矩阵 A 的 1-范数条件数倒数的估计值。如果矩阵 A 是良态的，\n"
    "    rcond(A) 接近于 1.0，如果矩阵 A 较为病态，rcond(A) 接近 0。\n\n    当 A 是空矩阵时，返回 inf。\n";

}  // namespace zelv::internal

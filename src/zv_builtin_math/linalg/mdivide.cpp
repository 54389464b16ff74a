/*
 * Solves A\B and A/B for dense and sparse operands. Both entry points check the argument counts,
 * send scalar divisors to the elementwise routines, and pass what remains to a sparse or a dense
 * dispatcher. The dense dispatcher settles one floating type, converts both operands to it and
 * calls the solver, which picks LU, least squares or pivoted QR from the shape of A. Right
 * division reuses the left-division path by transposing both operands, solving, and transposing
 * the solution back.
 */
#include "linalg/mdivide.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <libintl.h>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/core_bridge.hpp>

#include "linalg/operand.hpp"
#include "linalg/private_copy.hpp"
#include "linalg/qr.hpp"
#include "linalg/sparse_solve.hpp"
#include "linalg/transpose.hpp"
#include "message.hpp"

namespace zelv::internal {

using namespace linalg;

namespace {

template <class T> struct real_of { using type = T; };
template <class R> struct real_of<std::complex<R>> { using type = R; };

// Spacing of 1.0 in the underlying real type, so complex float uses the float value 2^-23 and
// complex double uses 2^-52.
template <class T> constexpr double rank_epsilon() {
    return std::is_same_v<typename real_of<T>::type, float> ? 0x1p-23 : 0x1p-52;
}
// LAPACK's real routines take 'T' where the complex ones need 'C', the conjugate transpose.
template <class T> constexpr char adjoint_letter() { return std::is_same_v<T, typename real_of<T>::type> ? 'T' : 'C'; }

// For a complex T only the real part is NaN; the imaginary part is 0.
template <class T> T quiet_nan() {
    using R = typename real_of<T>::type;
    return T(std::numeric_limits<R>::quiet_NaN());
}

void check_counts(const value_inputs& in, const value_outputs& out) {
    auto core = [](const char* id) { throw std::invalid_argument(dgettext("zelv_core", id)); };
    if (in.size() < 2) core("输入参数过少。");
    if (in.size() > 2) core("输入参数过多。");
    if (out.empty()) core("输出参数过少。");
    if (out.size() > 1) core("输出参数过多。");
}

bool more_than_2d(const value& v) { return is_array_code(v->type()) && getDimVec(v).size() > 2; }

// Wide systems: the basic solution, at most rank(A) non-zero rows placed by the column pivots.
template <class T> matrix<T> solve_underdetermined(matrix<T>& a, matrix<T>& b) {
    const long m = a.rows(), n = a.cols(), k = b.cols();
    // At least one element, so that tau still has storage when A has no rows.
    const long reflectors = std::max(1L, std::min(m, n));
    std::vector<T> tau(static_cast<std::size_t>(reflectors), T(0));
    // A zero entry tells geqp3 that the column is free to move; on return the entries are 1-based
    // column numbers.
    std::vector<int> pivots(static_cast<std::size_t>(n), 0);
    const int lda = leading_dim(a), ldb = leading_dim(b);
    lapack_geqp3<T>(a, tau.data(), pivots.data());
    long rank = m;
    if (m > 0) {
        // Column pivoting makes the diagonal of R non-increasing in magnitude, so the first entry
        // sets the scale and the scan can run from the end. With |R(0,0)| = 4 in double, entries
        // up to 4 * 2^-52 = 2^-50 count as zero. The negated comparison also drops NaN entries,
        // and a zero matrix ends at rank 0.
        const double threshold = rank_epsilon<T>() * static_cast<double>(std::abs(a(0, 0)));
        while (rank > 0 && !(static_cast<double>(std::abs(a(rank - 1, rank - 1))) > threshold)) --rank;
    }
    if (rank < m) write_to_cout_flush(math_msg::text("警告：秩亏，秩 = %s 。\n", std::to_string(rank).c_str()));
    const int r = lapack::to_int(rank);
    // Overwrites b with Q^H * b, using only the first r reflectors; a still holds them below its
    // diagonal.
    lapack::ormqr<T>(adjoint_letter<T>(), lapack::to_int(m), lapack::to_int(k), r, a.data(), lda, tau.data(), b.data(),
                     ldb);
    // Back substitution on the leading r x r triangle of R, leaving the pivoted unknowns in the
    // first r rows of b.
    trtrs_lapack<T>('U', 'N', 'N', r, k, a.data(), lda, b.data(), ldb);
    matrix<T> x(n, k);
    for (long i = 0; i < rank; ++i) {
        // Undoes the column permutation: if pivots[0] is 3, row 0 of b becomes row 2 of x. Rows no
        // pivot selects keep their initial value, which must be zero for a basic solution.
        const long row = pivots[static_cast<std::size_t>(i)] - 1;
        for (long j = 0; j < k; ++j) x(row, j) = b(i, j);
    }
    return x;
}

template <class T> za_obj solved_value(int code, matrix<T> a, matrix<T> b) {
    return za_obj(code, new matrix<T>(dense_solve<T>(std::move(a), std::move(b))));
}

}  // namespace

template <class T> matrix<T> dense_solve(matrix<T> a, matrix<T> b) {
    // LAPACK overwrites both arrays, so each needs storage that no other value shares.
    make_private(a);
    make_private(b);
    const lapack::nancheck_off_scope nan_entries_propagate;
    const long m = a.rows(), n = a.cols(), k = b.cols();
    if (m < n) return solve_underdetermined(a, b);
    int info;
    if (m == n) {
        std::vector<int> pivots(static_cast<std::size_t>(m), 0);
        info = lapack::gesv<T>(lapack::to_int(n), lapack::to_int(k), a.data(), leading_dim(a), pivots.data(), b.data(),
                               leading_dim(b));
    } else {
        // With m > n, gels leaves the solution in the first n rows of b and residual data below
        // them.
        info = lapack::gels<T>(lapack::to_int(m), lapack::to_int(n), lapack::to_int(k), a.data(), leading_dim(a),
                               b.data(), leading_dim(b));
    }
    // Keeps just the solution rows: a 5x2 A with a 5x3 B shrinks b from 5x3 to 2x3. For a square A
    // the size does not change.
    b.conservative_resize(n, k);
    // A failed solve leaves no usable solution in b, so every entry becomes NaN. Only a positive
    // info, a zero on the diagonal of the triangular factor, also prints the warning.
    if (info != 0) {
        const T nan = quiet_nan<T>();
        for (long i = 0; i < b.size(); ++i) b[i] = nan;
    }
    if (info > 0) write_to_cout_flush(math_msg::tr("警告：在当前机器精度下矩阵接近奇异。\n"));
    return b;
}

// Two non-floating operands give double, and a single floating operand decides the type alone.
// Between two floating codes the larger number wins, so the result depends on the numeric order of
// those codes.
int dense_divide_result_type(int a, int b) {
    auto inside = [](int c) { return c >= ZA_INT8 && c <= ZA_LOGICAL; };
    if (!inside(a) || !inside(b)) return 0;
    const bool fa = is_floating_code(a), fb = is_floating_code(b);
    if (!fa && !fb) return ZA_DOUBLE;
    if (!fa) return b;
    if (!fb) return a;
    return a > b ? a : b;
}

void dense_divide_dispatch(const value& a, const value& b, za_obj& result) {
    const int t = dense_divide_result_type(a->type(), b->type());
    if (t == 0) math_msg::arg_error("运算不支持类型为 %1$s 和 %2$s 的数据", type_str(a->type()), type_str(b->type()));
    const std::vector<long> da = getDimVec(a), db = getDimVec(b);
    if (da[0] != db[0]) math_msg::arg_error("矩阵 A 和 B 必须有相同的行数。");
    za_obj solved = with_floating_type(t, [&]<class T>() {
        // Empty systems bypass LAPACK but keep the shape of a solution: a 0x3 A with a 0x2 B gives
        // 3x2.
        if (element_count(da) == 0 || element_count(db) == 0) return za_obj(t, new matrix<T>(da[1], db[1]));
        return solved_value<T>(t, take_matrix<T>(matrix_numeric_cast(a, t)), take_matrix<T>(matrix_numeric_cast(b, t)));
    });
    result = std::move(solved);
}

// Sparse operands: dense A with sparse B is refused; a sparse A goes to the sparse solve, whose
// result type table is sparse_divide_result_code.
void sparse_divide_dispatch(const value& a, const value& b, za_obj& result) {
    const int ca = a->type(), cb = b->type();
    auto lap_error = [](const char* id) { throw std::runtime_error(dgettext("zelv_builtin_lap", id)); };
    // Dense integer, char and logical operands are refused here, although the dense path accepts
    // them.
    auto known = [](int c) { return is_floating_code(c) || (c >= ZA_SPARSE_DOUBLE && c <= ZA_SPARSE_COMPLEX_SINGLE); };
    if (!known(ca)) lap_error("输入参数类型未支持！");
    if (!known(cb)) lap_error("输入参数类型未支持!");
    const bool sa = is_sparse_code(ca), sb = is_sparse_code(cb);
    if (!sa && !sb) lap_error("稀疏二元运算需要有输入参数为稀疏类型！");
    if (!sa) lap_error("暂不支持的计算，请调用稠密二元运算！");
    sparse_left_divide(a, b, result);
}

void matrix_left_divide(value_inputs& in, value_outputs& out) {
    check_counts(in, out);
    const value a = in[0], b = in[1];
    if (more_than_2d(a) || more_than_2d(b)) {
        if (is_one_element(a) || is_one_element(b)) return elementwise_ldivide(in, out);
        math_msg::arg_error("参数必须为二维参数，或者至少一个参数必须为标量。");
    }
    // Only a scalar A is elementwise. A scalar B with a 1x3 A is still a linear system, with a 3x1
    // solution.
    if (is_one_element(a)) return elementwise_ldivide(in, out);
    za_obj result;
    if (is_sparse_code(a->type()) || is_sparse_code(b->type())) sparse_divide_dispatch(a, b, result);
    else dense_divide_dispatch(a, b, result);
    *out[0] = std::move(result);
}

// A/B is (B.' \ A.').'.
void matrix_right_divide(value_inputs& in, value_outputs& out) {
    check_counts(in, out);
    const value a = in[0], b = in[1];
    if (more_than_2d(a) || more_than_2d(b)) {
        if (is_one_element(a) || is_one_element(b)) return elementwise_rdivide(in, out);
        math_msg::arg_error("参数必须为二维参数，或者至少一个参数必须为标量。");
    }
    if (is_one_element(b)) return elementwise_rdivide(in, out);
    // Checked before transposing, so that the error speaks of columns; the dense dispatcher would
    // report the same mismatch as one of rows.
    if (getDimVec(a)[1] != getDimVec(b)[1]) math_msg::arg_error("矩阵 A 和 B 必须有相同的列数。");
    auto bt = std::make_shared<za_obj>(), at = std::make_shared<za_obj>();
    // For a 2x3 A and a 4x3 B, bt is 3x4 and at is 3x2; the solution is 4x2 and its transpose, the
    // quotient, is 2x4.
    transpose_value(*b, *bt, false);
    transpose_value(*a, *at, false);
    za_obj x;
    // The divisor goes first, so the sparse route's demand for a sparse first operand falls on B
    // here.
    if (is_sparse_code(a->type()) || is_sparse_code(b->type())) sparse_divide_dispatch(bt, at, x);
    else dense_divide_dispatch(bt, at, x);
    za_obj result;
    transpose_value(x, result, false);
    *out[0] = std::move(result);
}

// The template body is visible only in this source file, so each type the header declares extern
// must be instantiated here.
template matrix<double> dense_solve<double>(matrix<double>, matrix<double>);
template matrix<float> dense_solve<float>(matrix<float>, matrix<float>);
template matrix<std::complex<double>> dense_solve<std::complex<double>>(matrix<std::complex<double>>,
                                                                        matrix<std::complex<double>>);
template matrix<std::complex<float>> dense_solve<std::complex<float>>(matrix<std::complex<float>>,
                                                                      matrix<std::complex<float>>);

}  // namespace zelv::internal

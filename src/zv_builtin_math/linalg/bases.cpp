// null and orth: bases of the null space and of the range from the singular value decomposition,
// and the rational null space basis from the reduced row echelon form.
#include <memory>
#include <vector>

#include "linalg/decomp_support.hpp"
#include "linalg/echelon.hpp"
#include "linalg/measures.hpp"
#include "linalg/norms.hpp"
#include "linalg/rank_tolerance.hpp"
#include "linalg/svd.hpp"
#include "message.hpp"

namespace zelv::internal {

using namespace linalg;

namespace {

value_outputs fresh_slots(std::size_t n) {
    value_outputs v;
    for (std::size_t i = 0; i < n; ++i) v.push_back(std::make_shared<za_obj>());
    return v;
}

// z := the columns of v named by the list, in its order.
template <class T> void take_columns(const matrix<T>& v, const std::vector<long>& list, za_obj& z) {
    matrix<T>& r = fresh<T>(z, v.rows(), static_cast<long>(list.size()));
    for (std::size_t j = 0; j < list.size(); ++j)
        for (long i = 0; i < v.rows(); ++i) r(i, static_cast<long>(j)) = v(i, list[j]);
}

// The right singular vectors whose singular values lie at or below max(m, n)·eps·norm(A, inf), and
// for a wide A the n - m beyond the row count.
template <class T> void null_orthonormal_basis(const za_obj& a, za_obj& z) {
    using R = real_t<T>;
    const matrix<T>& src = a.payload<matrix<T>>();
    const long m = src.rows(), n = src.cols();
    za_obj g;
    norm_impl(a, za_obj("inf"), g);
    const double tol = rank_tolerance<R>(m, n, g.as_double(), tolerance_unit::relative);
    value_outputs usv = fresh_slots(3);
    singular_values(2, a, usv, true);
    const matrix<R>& s = usv[1]->payload<matrix<R>>();
    std::vector<long> list;
    // At or below the tolerance: a zero matrix (tolerance 0) has the whole space as null space.
    for (long l = 0; l < std::min(m, n); ++l)
        if (static_cast<double>(s[l]) <= tol) list.push_back(l);
    for (long l = m; l < n; ++l) list.push_back(l);
    take_columns(usv[2]->payload<matrix<T>>(), list, z);
}

// One column per free column c: 1 at c and the negated echelon entries at the pivot rows.
template <class T> void null_rational_basis(const za_obj& a, za_obj& z) {
    za_obj r, jb;
    rref_with_pivots(a, za_obj(), r, jb);
    const matrix<T>& e = r.payload<matrix<T>>();
    const matrix<int>& piv = jb.payload<matrix<int>>();
    const long n = e.cols(), rank = piv.size();
    std::vector<long> pivot_cols;
    std::vector<bool> is_pivot(static_cast<std::size_t>(n), false);
    for (long i = 0; i < rank; ++i) {
        pivot_cols.push_back(piv[i] - 1);
        is_pivot[static_cast<std::size_t>(piv[i] - 1)] = true;
    }
    matrix<T>& b = n == 0 ? fresh<T>(z, 0, 0) : fresh<T>(z, n, n - rank);
    long j = 0;
    for (long c = 0; c < n; ++c) {
        if (is_pivot[static_cast<std::size_t>(c)]) continue;
        for (long i = 0; i < std::min(c, rank); ++i) b(pivot_cols[static_cast<std::size_t>(i)], j) = -e(i, c);
        b(c, j) = T(1);
        ++j;
    }
}

// The left singular vectors whose singular values exceed max(m, n) spacings at the largest.
template <class T> void orth_basis(const za_obj& a, za_obj& q) {
    using R = real_t<T>;
    const matrix<T>& src = a.payload<matrix<T>>();
    value_outputs us = fresh_slots(2);
    singular_values(1, a, us, true);
    const matrix<R>& s = us[1]->payload<matrix<R>>();
    const double tol = s.size() == 0 ? 0 : rank_tolerance<R>(src.rows(), src.cols(), s[0], tolerance_unit::spacing);
    std::vector<long> list;
    for (long i = 0; i < s.size(); ++i)
        if (static_cast<double>(s[i]) > tol) list.push_back(i);
    take_columns(us[0]->payload<matrix<T>>(), list, q);
}

}  // namespace

void builtin_null(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 1, 2, 1);
    const za_obj& a = *in[0];
    if (!is_matrix_code(a.type())) msg::arg_error("输入参数 1 必须为矩阵");
    const bool rational = in.size() == 2;
    if (rational) {
        bool r = false;
        try {
            r = in[1]->as_string() == "r";
        } catch (const std::invalid_argument&) {
        }
        if (!r) msg::arg_error("第二个参数一定为'r'。");
    }
    if (!is_floating_code(a.type())) msg::arg_error("错误使用 null，数据类型无效。第一个参数必须为双精度值或单精度值。");
    za_obj z;
    with_floating_type(a.type(), [&]<class T>() {
        if (rational) null_rational_basis<T>(a, z);
        else null_orthonormal_basis<T>(a, z);
    });
    *out[0] = std::move(z);
}

void builtin_orth(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 1, 1, 1);
    const za_obj& a = *in[0];
    if (!is_matrix_code(a.type())) msg::arg_error("参数 1 必须为矩阵");
    if (!is_floating_code(a.type())) msg::arg_error("不支持这种类型的输入。");
    za_obj q;
    with_floating_type(a.type(), [&]<class T>() { orth_basis<T>(a, q); });
    *out[0] = std::move(q);
}

const char* const null_help =
    "\nnull 矩阵的零空间。\n\n"
    "    Z = null(A) 返回 A 的零空间的标准正交基：Z'*Z = I，A*Z 的元素可以忽略不计，\n"
    "    size(Z, 2) 为零空间的维数。\n\n"
    "    Z = null(A,'r') 返回从简化行阶梯形得出的\"有理\"基，一般不正交。\n"
    "    如果 A 是元素为小整数的小矩阵，Z 的元素为小整数之比。\n"
    "    这种基在数值上不如 null(A) 精确。\n\n"
    "示例：\n"
    "    A = [1 1 1; 1 1 1];\n"
    "    Z = null(A)\n";

const char* const orth_help =
    "\north 适用于矩阵范围的标准正交基。\n\n"
    "    Q = orth(A) 返回 A 的值域的标准正交基：Q 的列张成与 A 的列相同的空间，\n"
    "    Q 的列数为 A 的值域的维数。\n\n"
    "示例：\n"
    "    A = [1 1; 1 1];\n"
    "    Q = orth(A)\n";

}  // namespace zelv::internal

// cond: the 2-norm condition number from the singular values, the others as norm(A)·norm(inv(A)).
#include <limits>
#include <memory>

#include <zelvara/zv_builtin_base/shape.hpp>

#include "linalg/decomp_support.hpp"
#include "linalg/inverse.hpp"
#include "linalg/measures.hpp"
#include "linalg/norms.hpp"
#include "linalg/svd.hpp"
#include "message.hpp"

namespace zelv::internal {

using namespace linalg;

namespace {

// R is the real type of A's elements, so a complex A also gives a real result. The matrix_base
// reference lets the shape be read without knowing the element type.
template <class R> R cond_typed(const za_obj& a, const za_obj& p) {
    const matrix_base& m = with_floating_type(a.type(), [&]<class T>() -> const matrix_base& { return a.payload<matrix<T>>(); });
    bool two = false;
    try {
        // A p that cannot be read as a number, such as 'fro', throws here and leaves two false,
        // which selects the norm(A)·norm(inv(A)) path.
        two = p.as_double() == 2;
    } catch (const std::invalid_argument&) {
    }
    if (two) {
        // Must precede the reads of sv below, as an empty matrix has no singular values.
        if (m.is_empty()) return R(0);
        value_outputs s{std::make_shared<za_obj>()};
        singular_values(0, a, s, true);
        const matrix<R>& sv = s[0]->payload<matrix<R>>();
        // Relies on the singular values being in decreasing order.
        const R smax = sv[0], smin = sv[sv.size() - 1];
        // Returning early also covers the zero matrix, where 0 / 0 would give NaN instead of
        // infinity.
        if (smax == 0 || smin == 0) return std::numeric_limits<R>::infinity();
        return smax / smin;
    }
    // Only this path needs a square matrix, because it forms the inverse. For A = [1 2; 3 4] and p
    // = 1 the norms are 6 and 3.5, giving 21.
    if (m.rows() != m.cols()) msg::arg_error("矩阵必须为方阵。");
    za_obj norm_a, x, norm_x;
    norm_impl(a, p, norm_a);
    inverse_impl(a, x);
    norm_impl(x, p, norm_x);
    return norm_a.payload<matrix<R>>()[0] * norm_x.payload<matrix<R>>()[0];
}

}  // namespace

void builtin_cond(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 1, 2, 1);
    const za_obj& a = *in[0];
    if (!is_matrix_code(a.type())) msg::arg_error("参数 1 必须为矩阵");
    if (getDimVec(in[0]).size() > 2) msg::arg_error("cond 不支持高维数组。");
    // Only the type of p is checked here; its value is left to cond_typed and the norm.
    if (in.size() == 2 && !is_matrix_code(in[1]->type())) msg::arg_error("参数 2 必须是 1, 2, \"inf\", \"fro\" 其中之一");
    if (!is_floating_code(a.type())) msg::arg_error("错误使用 cond, 第一个参数必须为单精度值或双精度值。");
    const za_obj p = in.size() == 2 ? *in[1] : za_obj(2.0);
    *out[0] = with_floating_type(a.type(), [&]<class T>() { return za_obj(cond_typed<real_t<T>>(a, p)); });
}

const char* const cond_help =
    "\ncond 矩阵的条件数。\n\n"
    "    cond(A) = ||A||·||A^-1||，衡量线性方程组的解对数据误差的敏感程度。\n\n"
    "    C = cond(A) 返回 A 的 2-范数条件数，等于 A 的最大奇异值与最小奇异值之比。\n"
    "    C = cond(A, p) 返回 p-范数条件数，p 可以为 1、2、inf 或 'fro'。\n\n"
    "    对于 2-范数，A 可以有任意的行数和列数；对于其他范数，A 必须为方阵。\n\n"
    "示例：\n"
    "    A = [1 2; 3 4];\n"
    "    c = cond(A)\n";

}  // namespace zelv::internal

// balance: permutation and power-of-two scaling of a square matrix before an eigen computation.
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>

#include "linalg/decomp_support.hpp"
#include "linalg/decompositions.hpp"
#include "linalg/nonfinite.hpp"
#include "message.hpp"

namespace zelv::internal {

using namespace linalg;

namespace {

// Without a second argument the job is 'B', permute and scale; an accepted second argument gives
// 'S', scale only. Empty text, other text and a value that as_string refuses all end in the same
// error, because scale_only stays false when the conversion throws.
char job_letter(const value_inputs& in) {
    if (in.size() < 2) return 'B';
    bool scale_only = false;
    try {
        const std::string s = in[1]->as_string();
        unsigned long index = 0;
        scale_only = !s.empty() && strings_input_match_prefix(s, {"noperm"}, index, false);
    } catch (const std::exception&) {
    }
    if (!scale_only) msg::arg_error("第二个参数必须为 'noperm'。");
    return 'S';
}

template <class T> void balance_typed(const za_obj& a, char job, value_outputs& out) {
    using R = real_t<T>;
    // gebal overwrites its argument with B, so it works on a copy and A keeps its values.
    matrix<T> b = working_copy<T>(a);
    if (has_nonfinite(b)) msg::arg_error("BALANCE 的输入不能包含 NaN 或 Inf。");
    const long n = b.rows();
    std::vector<R> scale(static_cast<std::size_t>(n), R(0));
    // For n = 0 these bounds stay 1 and 0, LAPACK is not called, and the loops below do nothing.
    int ilo = 1, ihi = n > 0 ? static_cast<int>(n) : 0;
    if (n > 0 && lapack::gebal<T>(job, lapack::to_int(n), b.data(), leading_dim(b), &ilo, &ihi, scale.data()) != 0)
        msg::arg_error("对角线缩放失败");
    const std::size_t k = out.size();
    if (k > 1) {
        // position[i]: where row and column i of A stand in B, after LAPACK's interchanges.
        std::vector<long> at(static_cast<std::size_t>(n)), position(static_cast<std::size_t>(n));
        // at[j] is the row of A now standing at position j. It starts as the identity and follows
        // the interchanges.
        for (long j = 0; j < n; ++j) at[static_cast<std::size_t>(j)] = j;
        auto swap_with = [&](long j) {
            const long s = static_cast<long>(scale[static_cast<std::size_t>(j)]) - 1;
            if (s != j) std::swap(at[static_cast<std::size_t>(j)], at[static_cast<std::size_t>(s)]);
        };
        // Outside ilo..ihi, scale holds the 1-based index swapped with j. The swaps must be
        // replayed in LAPACK's order, from n down to ihi + 1, then from 1 up to ilo - 1. With n =
        // 3, ilo = 1, ihi = 2 and scale[2] = 1, at becomes {2, 1, 0}.
        if (job == 'B') {
            for (long j = n - 1; j >= ihi; --j) swap_with(j);
            for (long j = 0; j < ilo - 1; ++j) swap_with(j);
        }
        // Inverts at, turning "which row is here" into "where did row i go".
        for (long j = 0; j < n; ++j) position[static_cast<std::size_t>(at[static_cast<std::size_t>(j)])] = j;
        // S(i) is the factor of the position that i takes, so that B = T\A*T with T(:,P) = diag(S).
        matrix<R> s(n, 1);
        matrix<double> p(n, 1);
        for (long i = 0; i < n; ++i) {
            const long q = position[static_cast<std::size_t>(i)];
            p[i] = static_cast<double>(q + 1);
            // Only positions ilo..ihi carry a scaling factor; elsewhere the entry of scale is a
            // swap index, so the factor is 1.
            s[i] = q + 1 >= ilo && q + 1 <= ihi ? scale[static_cast<std::size_t>(q)] : R(1);
        }
        if (k == 3) {
            *out[0] = za_obj(real_code_of<T>(), new matrix<R>(std::move(s)));
            *out[1] = za_obj(ZA_DOUBLE, new matrix<double>(std::move(p)));
        } else {
            // fresh gives zeros, so each row i of T has its single nonzero at column position[i].
            matrix<R>& t = fresh<R>(*out[0], n, n);
            for (long i = 0; i < n; ++i) t(i, position[static_cast<std::size_t>(i)]) = s[i];
        }
    }
    *out[k - 1] = za_obj(code_of<T>(), new matrix<T>(std::move(b)));
}

}  // namespace

void builtin_balance(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 1, 2, 3);
    const za_obj& a = *in[0];
    // Sparse input is tested first to get its own hint, and the type before the shape, since
    // is_square_2d also returns false for a type that is not floating.
    if (is_sparse_code(a.type())) msg::arg_error("使用 balance(full(S))。");
    if (!is_floating_code(a.type())) msg::arg_error("第一个参数必须为单精度值或双精度值。");
    if (!is_square_2d(a)) msg::arg_error("输入矩阵必须是二维数值方阵。");
    const char job = job_letter(in);
    with_floating_type(a.type(), [&]<class T>() { balance_typed<T>(a, job, out); });
}

const char* const balance_help =
    "\nbalance 提高特征值计算精度的对角缩放。\n\n"
    "    B = balance(A) 返回平衡后的矩阵 B，其行范数与列范数尽可能接近。\n\n"
    "    [T,B] = balance(A) 还返回相似变换矩阵 T，使得 B = T\\A*T。T 是对角矩阵的置换，"
    "其元素为 2 的整数次幂，因此不引入舍入误差。\n\n"
    "    [S,P,B] = balance(A) 分别以向量 S 和 P 返回缩放向量和置换向量，T(:,P) = diag(S)，B(P,P) = diag(1./S)*A*diag(S)。\n\n"
    "    balance(A,'noperm') 只缩放 A，不置换其行和列。\n\n"
    "    对称矩阵 A 的 B 等于 A，T 为单位矩阵。\n";

}  // namespace zelv::internal

// rank: the number of singular values above a tolerance.
#include <cmath>
#include <memory>

#include <zelvara/zv_builtin_base/shape.hpp>

#include "linalg/decomp_support.hpp"
#include "linalg/measures.hpp"
#include "linalg/nonfinite.hpp"
#include "linalg/rank_tolerance.hpp"
#include "linalg/svd.hpp"
#include "message.hpp"

namespace zelv::internal {

using namespace linalg;

namespace {

// Counts the singular values of a dense matrix that lie strictly above a tolerance. builtin_rank
// checks class and shape, and the typed code refuses NaN and Inf. Empty input returns 0 early,
// because the default tolerance reads the first singular value.
template <class T> long rank_typed(const value_inputs& in) {
    using R = real_t<T>;
    const matrix<T>& a = in[0]->payload<matrix<T>>();
    if (a.is_empty()) return 0;
    if (has_nonfinite(a)) msg::arg_error("输入矩阵不能包含 NaN 或 Inf 值。");
    const bool given = in.size() == 2;
    double tol = 0;
    if (given) {
        try {
            tol = in[1]->as_double();
        } catch (const std::exception&) {
            msg::arg_error("第二个输入必须为实数标量容差。");
        }
    }
    // Singular values only: no m x m or n x n factor is formed.
    value_outputs s{std::make_shared<za_obj>()};
    singular_values(0, *in[0], s, true);
    const matrix<R>& sv = s[0]->payload<matrix<R>>();
    // sv[0] has to be the largest value. For a double 3 x 2 matrix with sv[0] = 4 the spacing is
    // 2^-50, about 8.9e-16, and the tolerance three times that, about 2.7e-15.
    if (!given) tol = rank_tolerance<R>(a.rows(), a.cols(), sv[0], tolerance_unit::spacing);
    long r = 0;
    for (long i = 0; i < sv.size(); ++i)
        if (static_cast<double>(sv[i]) > tol) ++r;
    return r;
}

}  // namespace

// The count is returned in the real class of A, so a single or complex single input gives a
// single.
void builtin_rank(value_inputs& in, value_outputs& out) {
    check_decomp_counts(in, out, 1, 2, 1);
    const za_obj& a = *in[0];
    if (!is_floating_code(a.type())) msg::arg_error("第一个输入必须为单精度值或双精度值。");
    if (getDimVec(in[0]).size() != 2) msg::arg_error("输入必须为二维。");
    *out[0] = with_floating_type(a.type(), [&]<class T>() { return za_obj(static_cast<real_t<T>>(rank_typed<T>(in))); });
}

const char* const rank_help =
    "\nrank 矩阵的秩。\n"
    "\n"
    "    k = rank(A) 返回矩阵 A 的秩。\n"
    "\n"
    "    k = rank(A, tol)指定在秩计算中使用另一个容差。 秩计算为 A 中大于 tol 的奇异值的个数。\n\n";

}  // namespace zelv::internal

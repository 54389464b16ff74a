// constrImpliedBoundaries: the bounds of every row sum of a sparse matrix when each variable
// lies between its lower and upper bound.
#include <memory>
#include <stdexcept>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "sparse_builtins.hpp"

namespace zelv::internal {

namespace {

// Computes the smallest and largest value each row of A*x can take when every x[j] lies between
// lb[j] and ub[j]. The builtin checks argument counts and bound types, casts both bounds to double
// and picks the kernel by the sparse type of A. The kernel checks the bound shapes, adds up each
// stored entry's contribution by row and fills the two outputs last.
bool is_bound_code(int code) { return code == ZA_DOUBLE || code == ZA_SINGLE || code == ZA_LOGICAL; }

// For a row with coefficients 2 and -3 and variables in [0,4] and [1,5], the low sum is 2*0 - 3*5
// = -15 and the high sum is 2*4 - 3*1 = 5.
template <class T>
void implied_row_bounds(const sparse_matrix<T>& a, const matrix<double>& lb, const matrix<double>& ub,
                        std::vector<std::shared_ptr<za_obj>>& out) {
    if (lb.ndims() != 2 || (lb.rows() != 1 && lb.cols() != 1)) msg::arg_error("lb 需为向量");
    if (ub.ndims() != 2 || (ub.rows() != 1 && ub.cols() != 1)) msg::arg_error("ub 需为向量");
    const long n = a.cols();
    if (lb.size() != n || ub.size() != n) msg::arg_error("lb lu 的维度需要和 A 的列数相同");
    // Packed storage lets one index j read row and column vectors alike.
    const matrix<double> l = lb.contiguous(), u = ub.contiguous();
    // The loop only adds to these arrays, so they must start at zero; a row without stored entries
    // keeps 0 in both.
    auto low = std::make_unique<matrix<double>>(a.rows(), 1, 0);
    auto high = std::make_unique<matrix<double>>(a.rows(), 1, 0);
    double* lo = low->data();
    double* hi = high->data();
    const long* jc = a.jc();
    const long* jce = a.jce();
    const long* ir = a.ir();
    for (long j = 0; j < n; ++j) {
        const double lj = l.data()[j], uj = u.data()[j];
        // Each column ends at its own jce[j], since stored columns may have gaps between them.
        for (long e = jc[j]; e < jce[j]; ++e) {
            const double c = static_cast<double>(a.pr()[e]);
            // NaN coefficients take the second branch, like every coefficient that is not positive.
            if (c > 0) {
                lo[ir[e]] += c * lj;
                hi[ir[e]] += c * uj;
            } else {
                // A negative coefficient reverses the interval, so the upper bound feeds the low
                // sum.
                lo[ir[e]] += c * uj;
                hi[ir[e]] += c * lj;
            }
        }
    }
    // Relies on the builtin having checked that there are exactly two outputs.
    for (std::size_t k = 0; k < 2; ++k)
        if (!out[k]) out[k] = std::make_shared<za_obj>();
    *out[0] = za_obj(static_cast<int>(ZA_DOUBLE), low.release());
    *out[1] = za_obj(static_cast<int>(ZA_DOUBLE), high.release());
}

}  // namespace

void builtin_constrImpliedBoundaries(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out) {
    if (in.size() < 3) msg::core_arg_error("输入参数过少。");
    if (in.size() > 3) msg::core_arg_error("输入参数过多。");
    if (out.size() < 2) msg::core_arg_error("输出参数过少。");
    if (out.size() > 2) msg::core_arg_error("输出参数过多。");
    if (!is_bound_code(in[1]->type())) msg::arg_error("lb 类型必须为Single, Double 或 Logical。");
    if (!is_bound_code(in[2]->type())) msg::arg_error("ub 类型必须为Single, Double 或 Logical。");
    // These pointers must outlive the kernel call, because l and u below refer into the cast
    // matrices.
    const std::shared_ptr<za_obj> lb = matrix_numeric_cast(in[1], ZA_DOUBLE);
    const std::shared_ptr<za_obj> ub = matrix_numeric_cast(in[2], ZA_DOUBLE);
    if (!lb || !ub) msg::arg_error("lb 或 ub 类型错误，必须为Single, Double 或 Logical。");
    const za_obj& a = *in[0];
    const auto& l = lb->payload<matrix<double>>();
    const auto& u = ub->payload<matrix<double>>();
    if (a.type() == ZA_SPARSE_DOUBLE) implied_row_bounds(a.payload<sparse_matrix<double>>(), l, u, out);
    else if (a.type() == ZA_SPARSE_SINGLE) implied_row_bounds(a.payload<sparse_matrix<float>>(), l, u, out);
    else msg::arg_error("参数 1 必须为稀疏矩阵。");
}

}  // namespace zelv::internal

// shiftdim: positive shifts rotate the dims through permute; other shifts only relabel.
#include <cmath>
#include <stdexcept>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "element_kinds.hpp"
#include "permute_plan.hpp"
#include "shape_builtins.hpp"

namespace zelv::internal {

// Moves the dimensions of an array round, or strips its leading ones when no shift is given.
// builtin_shiftdim reads the dimension vector, lets parse_shift_count turn the second argument
// into a shift, and returns A through identity when there is nothing to move. Otherwise a positive
// shift goes to permute_value, a sparse matrix is transposed, and the remaining accepted types get
// a new dimension vector through relabel.
const char* const k_shiftdim_help =
    "\n"
    "shiftdim 移动数组维度。\n"
    "\n"
    "    B = shiftdim(A,n) n 为正整数时将 A 的维度向左循环移动 n 位；n 为负整数时在 A 的维度前\n"
    "    插入 -n 个长度为 1 的维度。\n"
    "    [B,m] = shiftdim(A) 删除 A 开头长度为 1 的维度，m 为删除的维数。\n"
    "\n"
    "示例：\n"
    "    size(shiftdim(zeros(2,3,4), 2))\n";

namespace {

// Leading singleton dims that a negative shift may add; beyond this no dimension vector is
// reasonable to build.
constexpr double max_leading_ones = 1 << 20;

// False when n is empty (A comes back unchanged); else the shift (n for n <= 0, n mod d).
bool parse_shift_count(const shape_inputs& in, long d, long& shift) {
    const auto& v = in[1];
    const int t = v->type();
    if ((t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING) {
        long p = 1;
        for (long e : getDimVec(v)) p *= e;
        if (p == 0) return false;
    }
    double x = 0;
    try {
        if (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL)
            x = matrix_numeric_cast<9>(v)->as_double();
        else
            x = v->as_double();
    } catch (const std::exception&) {
        msg::arg_error("第二个参数必须是整数。");
    }
    if (std::isnan(x) || std::isinf(x)) msg::arg_error("不允许使用 NaN 和 Inf。");
    if (x != std::trunc(x)) msg::arg_error("第二个参数必须是整数。");
    // Both bounds must come before the cast: the upper one is 2^63, the first positive double that
    // a 64-bit long cannot hold.
    if (x < -max_leading_ones || x >= 9223372036854775808.0) msg::arg_error("请求的数组超过允许的最大变量大小。");
    const long n = static_cast<long>(x);
    // A full turn of d changes nothing, so with d = 3 an n of 5 becomes 2 and 6 becomes 0; a
    // negative n stays whole because it counts dimensions to add.
    shift = n <= 0 ? n : n % d;
    return true;
}

}  // namespace

void builtin_shiftdim(shape_inputs& in, shape_outputs& out) {
    check_shape_counts(in, out, 1, 2, 2);
    const za_obj& a = *in[0];
    const std::vector<long> dims = getDimVec(in[0]);
    const long d = static_cast<long>(dims.size());
    auto identity = [&] {
        out[0] = std::make_shared<za_obj>(a);
        if (out.size() == 2) out[1] = std::make_shared<za_obj>(0.0);
    };
    long shift = 0;
    if (in.size() == 2 && !parse_shift_count(in, d, shift)) return identity();
    long leading = 0;
    if (dims[0] == 1) {
        while (leading < d && dims[static_cast<std::size_t>(leading)] == 1) ++leading;
    } else if (in.size() == 1) {
        return identity();
    }
    if (in.size() == 2 && shift == 0) return identity();

    const int t = a.type();
    const bool sparse = t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL;
    std::shared_ptr<za_obj> result;
    if (shift > 0) {
        std::vector<long> order(static_cast<std::size_t>(d));
        // Result dimension k comes from dimension (shift + k) mod d: 2x3x4 shifted by 2 has the
        // order {2, 0, 1} and becomes 4x2x3.
        for (long k = 0; k < d; ++k) order[static_cast<std::size_t>(k)] = (shift + k) % d;
        result = shape::permute_value(a, order, false);
    } else if (sparse) {
        // The accepted cases are plain transposes: 5x1 with shift -1 is 1x5x1, that is 1x5, and
        // with one input only a matrix of one row gets here.
        if (in.size() == 2 && !(shift == -1 && dims[1] == 1)) msg::arg_error("不支持高维稀疏矩阵！");
        result = shape::permute_sparse(a, {1, 0});
    } else {
        std::vector<long> v;
        if (shift < 0) v.assign(static_cast<std::size_t>(-shift), 1);
        // 3x4 with shift -2 gives {1, 1, 3, 4}; 1x1x5 without a shift has leading = 2 and gives
        // {5}.
        v.insert(v.end(), dims.begin() + (shift < 0 ? 0 : leading), dims.end());
        const bool known = (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || t == ZA_CELL || t == ZA_STRUCT ||
                           (t >= ZA_DATETIME && t <= ZA_CALENDAR_DURATION) || t == ZA_CATEGORICAL;
        if (!known) msg::arg_error("暂不支持这种数据类型！");
        result = shape::relabel(a, v);
    }
    out[0] = std::move(result);
    // With two inputs this is the reduced shift, so n = 5 on three dimensions reports 2.
    if (out.size() == 2) out[1] = std::make_shared<za_obj>(static_cast<double>(in.size() == 1 ? leading : shift));
}

}  // namespace zelv::internal

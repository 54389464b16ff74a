// rot90: each m x n page turned by quarter turns counterclockwise.
#include <stdexcept>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "element_kinds.hpp"
#include "shape_builtins.hpp"

namespace zelv::internal {

// Turns the first two dims by a number of quarter turns and leaves higher dims as separate pages.
// The turn count is reduced to 0 to 3, and the type is checked before the shortcut for 0. Sparse
// and dense input then use the same mapping of positions, the first by emitting row and column,
// the second by computing linear offsets inside a page.
const char* const k_rot90_help =
    "\n"
    "rot90 将数组逆时针旋转90°。\n"
    "\n"
    "    B = rot90(A) 将 A 逆时针旋转 90 度；多维数组的每一页都同样旋转。\n"
    "    B = rot90(A,k) 将 A 逆时针旋转 k*90 度，k 为整数。\n"
    "\n"
    "示例：\n"
    "    rot90([1 2 3; 4 5 6])\n";

void builtin_rot90(shape_inputs& in, shape_outputs& out) {
    check_shape_counts(in, out, 1, 2);
    long k = 1;
    if (in.size() == 2) {
        try {
            k = in[1]->as_int();
        } catch (const std::invalid_argument&) {
            msg::arg_error("参数 2 必须是整数");
        }
    }
    const za_obj& a = *in[0];
    const int t = a.type();
    // Keeping the low two bits also works for negative counts: 5 gives 1, and -1 gives 3, which is
    // one clockwise turn.
    const long r = k & 3;
    const bool sparse = t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL;
    const bool dense = (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || t == ZA_CELL || t == ZA_STRUCT;
    if (!sparse && !dense) msg::arg_error("rot90() 对类型 %s 还未实现。", type_str(t));
    if (r == 0) {
        out[0] = std::make_shared<za_obj>(a);
        return;
    }
    std::vector<long> dims = getDimVec(in[0]);
    const long m = dims[0], n = dims[1];
    if (sparse) {
        const long rows = r == 2 ? m : n, cols = r == 2 ? n : m;
        // With m = 2 and n = 3, one turn sends entry (0,2) to (0,0), so the top right element ends
        // up at the top left.
        out[0] = shape::remap_sparse(a, rows, cols, [&](long i, long j, auto&& emit) {
            if (r == 1)
                emit(n - 1 - j, i);
            else if (r == 2)
                emit(m - 1 - i, n - 1 - j);
            else
                emit(j, m - 1 - i);
        });
        return;
    }
    if (r != 2) std::swap(dims[0], dims[1]);
    out[0] = shape::rearrange(a, dims, [&](const auto* src, auto* dst, const std::vector<long>& sd) {
        // If m or n is 0, page is 0, but so is total, so the loop ends at once instead of stepping
        // by 0 forever.
        const long page = m * n, total = shape::checked_product(sd);
        for (long base = 0; base < total; base += page)
            for (long j = 0; j < n; ++j)
                for (long i = 0; i < m; ++i) {
                    const long s = base + i + m * j;
                    // For odd turns the result has n rows, hence the factor n. In [1 2 3; 4 5 6]
                    // the 6 sits at i = 1, j = 2, offset 5, and one turn moves it to 0 + 3*1 = 3,
                    // the top of the second column.
                    const long d = r == 1 ? (n - 1 - j) + n * i : r == 2 ? (m - 1 - i) + m * (n - 1 - j) : j + n * (m - 1 - i);
                    shape::copy_elem(dst[base + d], src[s]);
                }
    });
}

}  // namespace zelv::internal

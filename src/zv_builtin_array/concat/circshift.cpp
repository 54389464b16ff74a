// The builtin circshift: one index vector per shifted dim, the gather left to block.
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "concat/concat.hpp"
#include "index/block.hpp"
#include "message.hpp"

namespace zelv::internal {

// Shifts elements cyclically by turning the shift amounts into subscripts. circshift reduces both
// call forms to one shift per dim of A, then builds an argument list of A followed by one
// subscript per dim, a colon where nothing moves and a vector from shift_indices elsewhere. block
// does the actual element copying, so no branch on the element type is needed here.
const char* const k_circshift_help =
    "\n"
    "circshift 循环移位。\n"
    "\n"
    "    Y = circshift(A,K) 将 A 的元素循环移动 K 个位置。K 为标量时沿第一个大小不为 1 的维度移位；\n"
    "    K 为向量时，其第 m 个元素为沿第 m 维的移位量。\n"
    "    Y = circshift(A,K,DIM) 沿第 DIM 维移动 K 个位置。\n"
    "    K 为正时元素向下标增大的方向移动，为负时向下标减小的方向移动。\n"
    "\n"
    "示例：\n"
    "    circshift(1:5,2)\n"
    "    circshift([1 2; 3 4],1,2)\n";

namespace {

// One marker is built on first use and shared by all unshifted dims.
const std::shared_ptr<const za_obj>& colon_marker() {
    static const std::shared_ptr<const za_obj> marker = std::make_shared<za_obj>(":");
    return marker;
}

// Element k of the result along a dim of length len comes from ((k - s) mod len) + 1.
std::shared_ptr<const za_obj> shift_indices(long s, long len) {
    // The subscripts are stored as int, so the largest one, len, has to fit.
    if (len > 2147483647L) throw std::invalid_argument(msg::text("维度参数必须是处于索引范围内的正整数标量。"));
    auto* m = new matrix<int>(1, len);
    int* p = m->data();
    // Needs len > 0, which the early return for empty arrays ensures. Reducing s first keeps k - r
    // small, and adding len lifts negative remainders. With s = 2 and len = 5, k = 0 gives -2,
    // then 3, then subscript 4, so 1:5 becomes 4 5 1 2 3.
    const long r = s % len;
    for (long k = 0; k < len; ++k) p[k] = static_cast<int>(((k - r) % len + len) % len + 1);
    return std::make_shared<za_obj>(ZA_INT32, m);
}

}  // namespace

void circshift(value_list& inputs, output_list& outputs) {
    if (inputs.size() < 2) msg::core_arg_error("输入参数过少。");
    if (inputs.size() > 3) msg::core_arg_error("输入参数过多。");
    if (outputs.empty()) msg::core_arg_error("输出参数过少。");
    if (outputs.size() > 1) msg::core_arg_error("输出参数过多。");
    if (!outputs[0]) outputs[0] = std::make_shared<za_obj>();
    const auto& a = inputs[0];
    const std::vector<long> dims = getDimVec(a);
    const std::size_t n = dims.size();
    std::vector<long> shift(n, 0);
    // Set when DIM lies past A's dims; such a dim has length 1, so shifting along it changes
    // nothing.
    bool beyond = false;

    if (inputs.size() == 3) {
        long k = 0, dim = 0;
        try {
            k = inputs[1]->as_int();
            dim = inputs[2]->as_int();
        } catch (const std::invalid_argument&) {
            msg::arg_error("在 CIRCSHIFT(X,K,DIM) 中，K 和 DIM 必须为有限实整数标量。");
        }
        if (dim < 1) msg::arg_error("维度参数必须是处于索引范围内的正整数标量。");
        if (static_cast<std::size_t>(dim) <= n)
            shift[dim - 1] = k;
        else
            beyond = true;
    } else {
        za_obj v;
        try {
            v = inputs[1]->as_int_mat();
        } catch (const std::invalid_argument&) {
            msg::arg_error("第 2 个参数必须为有限整数向量，输入参数不能转化为整数。");
        }
        const auto& m = v.payload<matrix<int>>();
        if (m.size() == 0) msg::arg_error("偏移类型无效: 必须为有限实整数向量。");
        const matrix<int> k = m.contiguous();
        // A scalar K moves along the first dim whose length is not 1, so a 1x5 row shifts along
        // dim 2. If all lengths are 1, dim 1 is used, with no effect.
        if (k.size() == 1) {
            std::size_t d = 0;
            while (d < n && dims[d] == 1) ++d;
            shift[d < n ? d : 0] = k[0];
        } else {
            // Dims without an entry in K keep shift 0, and entries past A's last dim are ignored:
            // K = [1 2 3] on a 3x4 matrix uses 1 and 2.
            for (std::size_t d = 0; d < n && d < static_cast<std::size_t>(k.size()); ++d) shift[d] = k[d];
        }
    }

    long count = 1;
    for (long d : dims) count *= d;
    if (count == 0 || beyond) {
        *outputs[0] = *a;
        return;
    }
    // Every dim needs its own subscript in order, so unshifted dims are filled with the colon
    // rather than left out.
    value_list args{a};
    for (std::size_t d = 0; d < n; ++d)
        args.push_back(shift[d] == 0 ? colon_marker() : shift_indices(shift[d], dims[d]));
    block(args, outputs);
}

}  // namespace zelv::internal

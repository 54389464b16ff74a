// Argument counts and overflow-checked extents shared by the shape builtins.
#include "element_kinds.hpp"

#include "../message.hpp"
#include "shape_builtins.hpp"

namespace zelv::internal {

// A negative hi or max_out means no upper limit; lo always applies, and at least one output is
// required.
void check_shape_counts(const shape_inputs& in, const shape_outputs& out, std::size_t lo, long hi, long max_out) {
    if (in.size() < lo) msg::core_arg_error("输入参数过少。");
    if (hi >= 0 && in.size() > static_cast<std::size_t>(hi)) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (max_out >= 0 && out.size() > static_cast<std::size_t>(max_out)) msg::core_arg_error("输出参数过多。");
}

namespace shape {

long checked_multiply(long a, long b) {
    long r = 0;
    if (__builtin_mul_overflow(a, b, &r)) msg::arg_error("请求的数组超过允许的最大变量大小。");
    return r;
}

// Multiplies left to right from 1, so empty dims give 1; {0, 2^40, 2^40} gives 0, while {2^40,
// 2^40, 0} is refused at the second extent.
long checked_product(const std::vector<long>& dims) {
    long p = 1;
    for (long d : dims) p = checked_multiply(p, d);
    return p;
}

}  // namespace shape

}  // namespace zelv::internal

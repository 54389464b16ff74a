// max and min: argument counts, options, the comparator of the call, and the trivial results
// (empty input, a dimension beyond the array, an array of one element) answered without a kernel.
#include <string>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "../message.hpp"
#include "minmax_builtins.hpp"
#include "minmax/minmax_pair.hpp"
#include "scalar_rule_rows.hpp"

namespace zelv {

thread_local minmax_comparator_variant active_minmax_comparator;

// The variant's index is base plus offset: maximum takes 0 to 2 and minimum 3 to 5, each in the
// order auto, abs, real. The method codes run auto 0, real 1, abs 2, so they are mapped instead of
// added. A minimum with 'abs' (code 2) gives 3 + 1 = 4.
void select_minmax_comparator(CLASSNAME kind, int comparison_method, bool include_nan) {
    const std::size_t base = kind == maximum_kind ? 0 : 3;
    const std::size_t offset = comparison_method == internal::auto_method ? 0 : comparison_method == internal::abs_method ? 1 : 2;
    // Both branches write the flag, so a value left by the thread's previous call cannot carry
    // over, even when the alternative stays the same.
    auto write = [&]<std::size_t I>() {
        if (active_minmax_comparator.index() == I) std::get<I>(active_minmax_comparator).include_nan = include_nan;
        else active_minmax_comparator.emplace<I>().include_nan = include_nan;
    };
    // emplace and get need the index at compile time; the switch supplies it from the run-time
    // sum, with 5 as the default.
    switch (base + offset) {
        case 0: return write.template operator()<0>();
        case 1: return write.template operator()<1>();
        case 2: return write.template operator()<2>();
        case 3: return write.template operator()<3>();
        case 4: return write.template operator()<4>();
        default: return write.template operator()<5>();
    }
}

namespace {

std::shared_ptr<za_obj> filled_index(const std::vector<long>& dims, double v) {
    auto* m = new matrix<double>(dims);
    for (long k = 0; k < m->size(); ++k) m->data()[k] = v;
    return std::make_shared<za_obj>(ZA_DOUBLE, m);
}

// Parsing comes first because the comparator needs its method and NaN flag, and the comparator is
// selected before either path that can reach a kernel. The early returns below leave minmax_reduce
// a non-empty array and a dim that is -1 or within dims.
void minmax_top(CLASSNAME kind, minmax_inputs& in, minmax_outputs& out) {
    if (in.empty()) internal::msg::core_arg_error("输入参数过少。");
    if (out.empty()) internal::msg::core_arg_error("输出参数过少。");
    if (out.size() > 2) internal::msg::core_arg_error("输出参数过多。");
    // -2 means no dimension was given and -1 means all elements; other values are 0-based
    // dimensions.
    std::int64_t dim = -2;
    bool two_inputs = false, include_nan = false, linear = false;
    std::int32_t method = 0;
    parse_minmax_options(in, dim, two_inputs, include_nan, linear, method);
    select_minmax_comparator(kind, method, include_nan);
    const char* name = kind == maximum_kind ? "max" : "min";
    if (two_inputs) {
        if (out.size() == 2) internal::msg::arg_error("不支持具有两个要比较的矩阵和两个输出参数的 '%s'。", name);
        return minmax_two_input(kind, in, out);
    }
    const auto& a = in[0];
    const std::vector<long> dims = internal::getDimVec(a);
    if (internal::is_empty(*a)) {
        out[0] = std::make_shared<za_obj>(*a);
        if (out.size() > 1) out[1] = filled_index(dims, 0.0);
        return;
    }
    // The cast keeps the comparison signed; against an unsigned size, -1 and -2 would pass as huge
    // dimensions. For dims {2, 3}, a dim of 2 lands here: each slice holds one element, so the
    // input is its own result.
    if (dim >= static_cast<std::int64_t>(dims.size())) {
        out[0] = std::make_shared<za_obj>(*a);
        if (out.size() > 1) out[1] = filled_index(dims, 1.0);
        return;
    }
    if (dim == -2) {
        // The loop condition stops at the first extent other than 1, so dims {1, 1, 4} give dim 2.
        // If dim is still -2 afterwards, every extent is 1 and the single element is the answer.
        for (std::size_t d = 0; d < dims.size() && dim == -2; ++d)
            if (dims[d] != 1) dim = static_cast<std::int64_t>(d);
        if (dim == -2) {
            out[0] = std::make_shared<za_obj>(*a);
            if (out.size() > 1) out[1] = std::make_shared<za_obj>(1.0);
            return;
        }
    }
    minmax_reduce(kind, a, dim, linear, out);
}

}  // namespace

namespace internal {

void builtin_max(minmax_inputs& in, minmax_outputs& out) { minmax_top(maximum_kind, in, out); }
void builtin_min(minmax_inputs& in, minmax_outputs& out) { minmax_top(minimum_kind, in, out); }

namespace {

const builtin_row builtin_table[] = {
    {"max", builtin_max,
     "\nmax 数组的最大元素。\n\n    M = max(A) 沿第一个长度不为 1 的维度返回 A 的最大元素。\n"
     "    M = max(A, [], dim) 沿维度 dim 返回最大元素；M = max(A, [], 'all') 返回所有元素中的最大值。\n"
     "    [M, I] = max(___) 同时返回最大值的索引；加 'linear' 时 I 为线性索引。\n"
     "    max(___, nanflag) 指定 'omitnan'（默认，忽略 NaN）或 'includenan'。\n"
     "    max(___, 'ComparisonMethod', method) 指定比较方法：'auto'、'real' 或 'abs'。复数按模比较，模相等时再按相位角比较。\n"
     "    相等的元素中取第一个。\n\n示例：\n    [M, I] = max([3 7 7; 9 1 4])\n"},
    {"min", builtin_min,
     "\nmin 数组的最小元素。\n\n    M = min(A) 沿第一个长度不为 1 的维度返回 A 的最小元素。\n"
     "    M = min(A, [], dim) 沿维度 dim 返回最小元素；M = min(A, [], 'all') 返回所有元素中的最小值。\n"
     "    [M, I] = min(___) 同时返回最小值的索引；加 'linear' 时 I 为线性索引。\n"
     "    min(___, nanflag) 指定 'omitnan'（默认，忽略 NaN）或 'includenan'。\n"
     "    min(___, 'ComparisonMethod', method) 指定比较方法：'auto'、'real' 或 'abs'。复数按模比较，模相等时再按相位角比较。\n"
     "    相等的元素中取第一个。\n\n示例：\n    [M, I] = min([3 7 7; 9 1 4])\n"},
};

const builtin_table_registrar registrar(builtin_table);

// max(a, b) and min(a, b) of two real doubles under the default options.
using max_rule = minmax::rule<minmax::decide<maximum_kind, auto_method>>;
using min_rule = minmax::rule<minmax::decide<minimum_kind, auto_method>>;
// These rules fix the kind and 'auto' in their type and do not read active_minmax_comparator. The
// decision's NaN flag defaults to false, so a number beats a NaN: the maximum of NaN and 3 is 3.
const scalar_rule_registrar max_scalar{"max", {builtin_max, 2, nullptr, &binary_scalar<max_rule>}};
const scalar_rule_registrar min_scalar{"min", {builtin_min, 2, nullptr, &binary_scalar<min_rule>}};

}  // namespace

}  // namespace internal

}  // namespace zelv

// median: argument and output counts, the working dimension and the NaN flag, and the route by
// element type (char and logical included).
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../message.hpp"
#include "median.hpp"

namespace zelv::median {

using internal::is_text_scalar;

namespace {

using inputs_t = std::vector<std::shared_ptr<const za_obj>>;
using outputs_t = std::vector<std::shared_ptr<za_obj>>;
using internal::msg::arg_error;

// 1-based position of the first length above 1, 0 when there is none.
std::int64_t first_non_singleton_dim(const std::vector<long>& dims) {
    // Lengths of 0 are skipped like lengths of 1: [1 1 5] gives 3 and [0 3] gives 2. The result 0
    // equals the code for "all elements", which for a scalar selects the same single element.
    for (std::size_t d = 0; d < dims.size(); ++d)
        if (dims[d] > 1) return static_cast<std::int64_t>(d) + 1;
    return 0;
}

// Case-blind abbreviation of one of words; the empty text abbreviates every word.
bool abbreviates(const std::string& text, const std::vector<std::string>& words) {
    if (text.empty()) return true;
    unsigned long index = 0;
    return internal::strings_input_match_prefix(text, words, index, true);
}

// Writes wd and include_nan in place over the caller's presets. The missing-value flag is read
// from the last input before the dimension is read from the second, so both are settled when three
// inputs are given.
void median_parse_args(const inputs_t& in, const std::vector<long>& dims, std::int64_t& wd, bool& include_nan) {
    const int code = in[0]->type();
    if (!is_dense(code)) arg_error("median 函数暂不支持 %s 类型 ", type_str(code));
    const std::size_t n = in.size();
    // A lone empty input leaves wd at the preset 0, so the dispatcher returns one missing value,
    // NaN for a double.
    if (n == 1 && internal::is_empty(*in[0])) return;
    const std::int64_t default_wd = first_non_singleton_dim(dims);
    wd = default_wd;
    if (n == 1) return;
    const auto& second = in[1];
    if (!is_text_scalar(*second)) {
        const std::vector<long> shape = internal::getDimVec(second);
        // Only the shape is judged here; whether the value is a positive integer is tested further
        // down.
        const bool scalar_shaped =
            shape.size() <= 2 && std::none_of(shape.begin(), shape.end(), [](long e) { return e > 1; });
        if (!scalar_shaped) arg_error("dim 必须为字符串或字符向量 'all' 或者正整数标量，且暂不支持指定维度向量 vecdim。");
    }
    // With two inputs this is also the second one, so a flag may stand directly after A.
    const auto& last = in[n - 1];
    if (is_text_scalar(*last)) {
        const std::string word = last->as_string();
        // The flags are tried before 'all', and 'all' is accepted here only with two inputs:
        // median(A,'a') matches neither flag list and sets wd to 0.
        if (abbreviates(word, {"omitnan", "omitmissing"})) include_nan = false;
        else if (abbreviates(word, {"includenan", "includemissing"})) include_nan = true;
        else if (n == 3) arg_error("输入的字符串或字符向量参数必须为 'omitnan' 或 'includenan'。");
        else if (abbreviates(word, {"all"})) {
            wd = 0;
            return;
        } else arg_error("输入的字符串或字符向量参数必须为 'all' 、'omitnan' 或 'includenan'。");
        // A flag in second place leaves the default dimension in force.
        if (n == 2) return;
    } else if (n == 3) {
        arg_error("选项无效。选项必须为 'omitnan' 或 'includenan'。");
    }
    const std::optional<long> dim = second->try_as_int();
    // Text reaches this point only with three inputs, as in median(A,'all','omitnan'), where
    // include_nan is already false.
    if (!dim) {
        // Here 'all' and its abbreviations are matched with case.
        if (is_text_scalar(*second) && std::string("all").starts_with(second->as_string())) {
            wd = 0;
            return;
        }
        arg_error("dim 必须为字符串或字符向量 'all' 或者正整数标量。");
    }
    const std::int64_t d = *dim;
    if (d <= 0) arg_error("dim 必须为字符串或字符向量 'all' 或者正整数标量。");
    // Before the first length above 1, or beyond the last dimension, every slice has one element.
    if (d < default_wd || d > static_cast<std::int64_t>(dims.size())) wd = -1;
    else wd = d;
}

void builtin_median(inputs_t& in, outputs_t& out) {
    if (in.empty()) internal::msg::core_arg_error("输入参数过少。");
    if (in.size() > 3) internal::msg::core_arg_error("输入参数过多。");
    if (out.empty()) internal::msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) internal::msg::core_arg_error("输出参数过多。");
    // A private copy of the lengths: the dispatcher sets the working one to 1 and builds the
    // result with that shape.
    std::vector<long> dims = internal::getDimVec(in[0]);
    std::int64_t wd = 0;
    bool include_nan = true;
    median_parse_args(in, dims, wd, include_nan);
    const auto& x = in[0];
    const int code = x->type();
    // Handled before dispatch because the kernel would answer an empty char input with zero-valued
    // elements or a zero scalar, not with empty text.
    if (code == ZA_CHAR && (internal::is_empty(*x) || wd < 0)) {
        out[0] = internal::is_empty(*x) ? std::make_shared<za_obj>("", ZA_CHAR) : std::make_shared<za_obj>(*x);
        return;
    }
    if (code == ZA_LOGICAL) {
        // The code passed is ZA_LOGICAL although the data is uint8, which selects or_midpoint. For
        // [0 0 1 1] the middles 0 and 1 give true; the integer midpoint would give 0.
        integer_dispatch(ZA_LOGICAL)(internal::matrix_numeric_cast(x, ZA_UINT8), out[0], dims, wd, include_nan);
        out[0] = internal::matrix_numeric_cast(out[0], ZA_LOGICAL);
        return;
    }
    // The range test needs the floating and complex codes to be contiguous. Both lookups return
    // null for an unlisted code and run is called directly, so a newly admitted dense type needs a
    // case in one of them.
    const dispatch_fn run = code >= ZA_DOUBLE && code <= ZA_COMPLEX_SINGLE ? floating_dispatch(code) : integer_dispatch(code);
    run(x, out[0], dims, wd, include_nan);
}

const builtin_row builtin_table[] = {
    {"median", builtin_median,
     "\nmedian 数组的中位数值。\n\n"
     "    M = median(A) 沿第一个长度不为 1 的维度返回 A 的中位数。\n"
     "    - 如果 A 为向量，则 M 为标量。\n"
     "    - 如果 A 为矩阵，则 M 为包含每列中位数的行向量。\n"
     "    - 如果 A 为 0×0 空矩阵，则 M 为 NaN。\n"
     "    M = median(A, 'all') 计算 A 的所有元素的中位数。\n"
     "    M = median(A, dim) 沿维度 dim 计算中位数。暂不支持维度向量 vecdim 和加权中位数。\n"
     "    M = median(___, missingflag) 指定如何处理 NaN：'includenan'（默认）或 'omitnan'。\n\n"
     "示例：\n    A = [0 1 1; 2 3 2; 1 3 2; 4 2 2];\n    M = median(A)\n"},
};

const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::median

// The nine moving-window builtins: each entry fills an options record with its operation's
// defaults, checks the counts and the data type, reads the arguments and runs its family's slice
// driver; logical data is computed as double (movmax and movmin turn the result back to logical).
#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../array/array_builtins.hpp"
#include "../constructors/positional_format.hpp"
#include "../message.hpp"
#include "moving_window.hpp"

namespace zelv::internal::moving {

namespace {

// The fixed part of one builtin, copied into the options by run. nan_flag is an index into the
// parser's list of NaN words, tag also appears in the refusal message, and family is the driver
// that receives the data.
struct operation {
    moving_op op;
    const char* tag;
    std::int64_t nan_flag;
    double empty_value;
    void (*family)(const std::shared_ptr<const za_obj>&, value_outputs&, const MovingWindowOptions&);
};

// Shared body of the nine builtins. The defaults go into opt before parsing so that arguments can
// override them, and the operation must be there too, because the parser uses it to tell a weight
// from a dimension.
void run(const operation& op, value_inputs& in, value_outputs& out) {
    // The window is mandatory, hence two inputs at least; the largest size_t leaves the upper
    // count open, since the parser consumes all remaining arguments.
    check_array_counts(in, out, 2, static_cast<std::size_t>(-1));
    MovingWindowOptions opt;
    opt.op = op.op;
    opt.op_name = op.tag;
    opt.nan_flag = op.nan_flag;
    opt.empty_value = op.empty_value;
    const int t = in[0]->type();
    const bool variance = op.op == moving_op::var || op.op == moving_op::std;
    // Combinations without a kernel are refused by name: variance and deviation of integers, and
    // movmad of complex data, for which moving_mad_family would do nothing.
    const bool refused = (variance && is_integer(t)) ||
                         (op.op == moving_op::mad && (t == ZA_COMPLEX_DOUBLE || t == ZA_COMPLEX_SINGLE));
    if (refused) throw std::invalid_argument(format_positional(msg::tr("运算 %1$s 不支持输入类型为 %2$s 的变量。"), op.tag, type_str(t)));
    // The range test relies on the numeric class codes being contiguous from ZA_INT8 to
    // ZA_COMPLEX_SINGLE; logical lies outside it and is admitted separately.
    if (!(t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE) && t != ZA_LOGICAL) msg::arg_error("暂不支持该数据结构。");
    parse_moving_window_args(in, opt);
    if (t != ZA_LOGICAL) {
        op.family(in[0], out, opt);
        return;
    }
    // The families get logical data as double. Only the extremes go back to logical; a sum or mean
    // of logical values stays double, as it need not be 0 or 1.
    op.family(matrix_numeric_cast<ZA_DOUBLE>(in[0]), out, opt);
    if (op.op == moving_op::max || op.op == moving_op::min) out[0] = matrix_numeric_cast<ZA_LOGICAL>(out[0]);
}

// Makes a separate function for each record, giving the table a plain (in, out) signature with the
// operation bound at compile time. The records need static storage to serve as reference template
// arguments.
template <const operation& Op> void entry(value_inputs& in, value_outputs& out) { run(Op, in, out); }

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// Sum and product carry their identities, 0 and 1, as the empty value; the other operations carry
// NaN. The three operations sharing moving_sum_family are told apart by opt.op.
constexpr operation movsum_op{moving_op::sum, "movsum_t", 0, 0.0, moving_sum_family};
constexpr operation movprod_op{moving_op::prod, "movprod_t", 0, 1.0, moving_sum_family};
constexpr operation movmean_op{moving_op::mean, "movmean_t", 0, nan, moving_sum_family};
// Flag 3 is "omitnan" in the parser's list, so the extremes skip NaN unless told otherwise; the
// other operations start from 0, "includemissing".
constexpr operation movmax_op{moving_op::max, "movmax_t", 3, nan, moving_extreme_family};
constexpr operation movmin_op{moving_op::min, "movmin_t", 3, nan, moving_extreme_family};
constexpr operation movvar_op{moving_op::var, "movvar_t", 0, nan, moving_variance_family};
constexpr operation movstd_op{moving_op::std, "movstd_t", 0, nan, moving_variance_family};
constexpr operation movmad_op{moving_op::mad, "movmad_t", 0, nan, moving_mad_family};
constexpr operation movmedian_op{moving_op::median, "movmedian_t", 0, nan, moving_median_family};

// The text is joined by literal concatenation, so each argument must be a string literal, and
// extra must end with a newline to keep the next usage line separate.
#define ZV_MOVING_HELP(name, what, extra)                                                                       \
    "\n" name " " what "\n\n    M = " name "(A, k) 沿第一个长度不为 1 的维度，对每个元素取以它为中心、长度为 k 的窗口计算。\n" \
    "    k 为偶数时窗口包含当前元素之前的 k/2 个元素和之后的 k/2-1 个元素。\n"                                    \
    "    M = " name "(A, [kb kf]) 的窗口包含当前元素、之前的 kb 个元素和之后的 kf 个元素。\n" extra                   \
    "    M = " name "(___, nanflag) 指定 NaN 的处理：'includenan'、'includemissing'、'omitnan' 或 'omitmissing'。\n" \
    "    M = " name "(___, 'Endpoints', e) 指定窗口超出数组端点时的处理：'shrink'（默认）、'discard' 或 'fill'。\n\n" \
    "示例：\n    A = [4 8 6 -1 -2 -3 -1 3 4 5];\n    M = " name "(A, 3)\n"

#define ZV_MOVING_DIM(name) "    M = " name "(A, k, dim) 沿维度 dim 计算。\n"
// Used for movvar and movstd alone, matching the parser, which takes a dimension for them only
// after a weight.
#define ZV_MOVING_WEIGHT(name) \
    "    M = " name "(A, k, w) 指定归一化：w = 0（默认）除以 N-1，w = 1 除以 N。\n    M = " name "(A, k, w, dim) 沿维度 dim 计算。\n"

const builtin_row builtin_table[] = {
    {"movsum", entry<movsum_op>, ZV_MOVING_HELP("movsum", "移动总和。", ZV_MOVING_DIM("movsum"))},
    {"movprod", entry<movprod_op>, ZV_MOVING_HELP("movprod", "移动乘积。", ZV_MOVING_DIM("movprod"))},
    {"movmin", entry<movmin_op>,
     ZV_MOVING_HELP("movmin", "移动最小值。", ZV_MOVING_DIM("movmin") "    默认忽略 NaN；复数按模比较，模相等时按辐角比较。\n")},
    {"movmax", entry<movmax_op>,
     ZV_MOVING_HELP("movmax", "移动最大值。", ZV_MOVING_DIM("movmax") "    默认忽略 NaN；复数按模比较，模相等时按辐角比较。\n")},
    {"movmean", entry<movmean_op>, ZV_MOVING_HELP("movmean", "移动均值。", ZV_MOVING_DIM("movmean"))},
    {"movmedian", entry<movmedian_op>, ZV_MOVING_HELP("movmedian", "移动中位数。", ZV_MOVING_DIM("movmedian"))},
    {"movvar", entry<movvar_op>, ZV_MOVING_HELP("movvar", "移动方差。", ZV_MOVING_WEIGHT("movvar"))},
    {"movstd", entry<movstd_op>, ZV_MOVING_HELP("movstd", "移动标准差。", ZV_MOVING_WEIGHT("movstd"))},
    {"movmad", entry<movmad_op>, ZV_MOVING_HELP("movmad", "移动中位数绝对偏差。", ZV_MOVING_DIM("movmad"))},
};

#undef ZV_MOVING_HELP
#undef ZV_MOVING_DIM
#undef ZV_MOVING_WEIGHT

// Must stay below builtin_table: objects at namespace scope in one source file are initialised in
// order of definition, and this constructor receives the table.
const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal::moving

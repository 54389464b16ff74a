// discretize: the entry and the path of real numeric and logical data.
#include <cmath>
#include <limits>
#include <type_traits>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../categorical/categorical_builtins.hpp"
#include "../index/dense_types.hpp"
#include "../message.hpp"
#include "discretize.hpp"

namespace zelv::internal {

// Splits the discretize builtin by the class of its first argument and carries out the work for
// real numeric and logical data, dense or sparse. builtin_discretize checks the argument counts,
// sends datetime and duration arrays to their own functions and the other accepted classes to
// discretize_numeric. That function makes the data dense, lets read_numeric_bins turn the second
// argument into edges and then read the trailing options, and maps elements to bin numbers. The
// edges must exist before the options are checked, because the number of names and values is
// compared with the number of bins.
const char* const k_discretize_help =
    "\n"
    "discretize 将数据分组到 bin 或类别中。\n"
    "\n"
    "    Y = discretize(X,edges) 返回 X 的各元素所在 bin 的索引。edges 为递增的 bin 边界，\n"
    "    第 k 个 bin 为 [edges(k), edges(k+1))，最后一个 bin 也包含右边界。不在任何 bin 中的\n"
    "    元素为 NaN。\n"
    "    Y = discretize(X,N) 使用 N 个等宽 bin，边界取自 X 的范围的整齐数值。\n"
    "    Y = discretize(X,dur) 对 datetime 或 duration 数据使用时间单位宽的 bin，dur 可为\n"
    "    持续时间、calendarDuration 或 'second'、'minute'、'hour'、'day'、'week'、'month'、\n"
    "    'quarter'、'year'、'decade'、'century'。\n"
    "    Y = discretize(___,values) 返回 values 中与 bin 索引对应的值。\n"
    "    Y = discretize(___,'categorical') 返回分类数组，类别为各 bin 的区间。\n"
    "    Y = discretize(___,'categorical',catnames) 以 catnames 命名各类别。\n"
    "    Y = discretize(___,'IncludedEdge',side) side 为 'left'（默认）或 'right'。\n"
    "    [Y,E] = discretize(___) 同时返回所用的 bin 边界 E。\n"
    "\n"
    "示例：\n"
    "    [Y,E] = discretize(1:10,3)\n"
    "    Y = discretize([0.5 1.5],[0 1 2],'categorical')\n";

namespace {

[[noreturn]] void bad_count() { msg::arg_error("bin 数目必须为正实整数。"); }
[[noreturn]] void bad_edges() { msg::arg_error("bin 边界必须为实数数值向量或逻辑向量并且单调递增。"); }

// f(T()) for the element type of a dense real numeric or logical code.
template <class F>
void visit_real_element(int code, F&& f) {
    // Complex and char codes are refused here at run time, because the compile-time filter below
    // would otherwise skip f for them without a word and leave the caller's result unset.
    const bool real = code != ZA_COMPLEX_DOUBLE && code != ZA_COMPLEX_SINGLE && code != ZA_CHAR;
    if (!real || !with_dense_type(code, [&](auto tag) {
            using T = typename decltype(tag)::type;
            if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, char>) f(T());
        }))
        bad_edges();
}

bool is_real_code(int t) { return is_real_numeric(t) || t == ZA_LOGICAL || t == ZA_SPARSE_DOUBLE || t == ZA_SPARSE_SINGLE || t == ZA_SPARSE_LOGICAL; }

// Appends the edges to the vector as doubles. The order test compares neighbours in T, before the
// conversion, so wide integers are compared exactly; equal neighbours pass, so [0 1 1 2] is
// accepted and [0 2 1] is not.
template <class T>
void check_numeric_edges(const std::shared_ptr<const za_obj>& arg, std::vector<double>& edges) {
    const matrix<T>& m = arg->payload<matrix<T>>();
    if (m.size() == 0) msg::arg_error("bin 边界必须包含至少 2 个元素。");
    const auto d = getDimVec(arg);
    if (d.size() != 2 || (d[0] != 1 && d[1] != 1)) bad_edges();
    bool first = true;
    T previous{};
    for_each_element(m, [&](T v) {
        // Comparisons with NaN are false, so the order test alone would let it through; infinite
        // edges are allowed.
        if constexpr (std::is_floating_point_v<T>)
            if (std::isnan(v)) bad_edges();
        if (!first && v < previous) bad_edges();
        first = false;
        previous = v;
        edges.push_back(static_cast<double>(v));
    });
}

// Finds the smallest and largest finite element in T and converts them at the end. Without one it
// returns false with lo and hi at 0.
template <class T>
bool data_range(const matrix<T>& m, double& lo, double& hi) {
    bool any = false;
    T a{}, b{};
    for_each_element(m, [&](T v) {
        if constexpr (std::is_floating_point_v<T>)
            if (!std::isfinite(v)) return;
        if (!any) a = b = v;
        else {
            if (v < a) a = v;
            if (b < v) b = v;
        }
        any = true;
    });
    lo = static_cast<double>(a);
    hi = static_cast<double>(b);
    return any;
}

std::vector<double> edges_from_count(const std::shared_ptr<const za_obj>& data, long count) {
    double lo = 0, hi = 0;
    bool any = false;
    visit_real_element(data->type(), [&](auto t) { any = data_range(data->payload<matrix<decltype(t)>>(), lo, hi); });
    // Data without a finite element get unit bins from 0: a count of 3 gives the edges 0 1 2 3.
    if (!any) {
        std::vector<double> edges(static_cast<std::size_t>(count) + 1);
        for (long i = 0; i <= count; ++i) edges[static_cast<std::size_t>(i)] = static_cast<double>(i);
        return edges;
    }
    return pick_bin_edges(count, lo, hi, (hi - lo) / static_cast<double>(count));
}

bool is_scalar_of_other_kind(int t) {
    switch (t) {
    case ZA_COMPLEX_DOUBLE: case ZA_COMPLEX_SINGLE: case ZA_CHAR: case ZA_STRING: case ZA_HANDLE:
    case ZA_SPARSE_COMPLEX_DOUBLE: case ZA_SPARSE_COMPLEX_SINGLE: case ZA_DATETIME: case ZA_DURATION:
    case ZA_CALENDAR_DURATION: case ZA_CATEGORICAL: return true;
    default: return false;
    }
}

void read_numeric_bins(const disc_inputs& in, const std::shared_ptr<const za_obj>& data, std::vector<double>& edges,
                       discretize_options& opt) {
    const auto& arg = in[1];
    const int t = arg->type();
    // A real scalar is a bin count, never a lone edge. read_bin_count answers -1 for something
    // like 2.5, which the range test then rejects.
    if (is_real_code(t) && is_scalar(arg)) {
        const long count = read_bin_count(arg);
        if (count < 1 || count > k_max_bin_count) bad_count();
        edges = edges_from_count(data, count);
    } else if (is_real_code(t)) {
        const auto dense = to_full(arg);
        visit_real_element(dense->type(), [&](auto e) { check_numeric_edges<decltype(e)>(dense, edges); });
    } else if (is_scalar_of_other_kind(t) && is_scalar(arg)) {
        bad_count();
    } else {
        bad_edges();
    }
    if (in.size() < 3) return;
    read_discretize_options(in, opt);
    const long bins = static_cast<long>(edges.size()) - 1;
    // Labels are built only when no names came with the option; supplied names must match the bins
    // one to one.
    if (opt.categorical && opt.names.empty()) make_interval_labels(edges, opt.left_inclusive, opt.names);
    else if (opt.categorical && static_cast<long>(opt.names.size()) != bins)
        msg::arg_error("类别名称必须为长度等于 bin 数 %d 的元胞数组。", static_cast<int>(bins));
    check_bin_values(opt.values, bins);
}

template <class T>
std::vector<double> numeric_bins(const matrix<T>& m, const std::vector<double>& edges, bool left_inclusive) {
    // Plainly stored doubles take the path that remembers the last bin; other data are converted
    // and searched element by element.
    if constexpr (std::is_same_v<T, double>)
        if (m.is_standard_format()) return bins_of_elements(m.data(), m.size(), edges, left_inclusive);
    std::vector<double> bins;
    bins.reserve(static_cast<std::size_t>(m.size()));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for_each_element(m, [&](T v) {
        const double x = static_cast<double>(v);
        // An infinite element gets NaN even when an outer edge is infinite too.
        bins.push_back(std::isfinite(x) ? bin_index_of(edges, left_inclusive, x) : nan);
    });
    return bins;
}

void discretize_numeric(disc_inputs& in, disc_outputs& out) {
    // A local dense copy: the caller's inputs stay as they are.
    const auto data = to_full(in[0]);
    std::vector<double> edges;
    discretize_options opt;
    read_numeric_bins(in, data, edges, opt);
    std::vector<double> bins;
    visit_real_element(data->type(), [&](auto t) {
        bins = numeric_bins(data->payload<matrix<decltype(t)>>(), edges, opt.left_inclusive);
    });
    // calendar_values makes calendarDuration the one time class that bin values may have for
    // numeric data.
    store_discretize_result(out, bins, getDimVec(data), opt, calendar_values);
    if (out.size() == 2) store_edge_row(out, edges);
}

}  // namespace

void builtin_discretize(disc_inputs& in, disc_outputs& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 2) msg::core_arg_error("输出参数过多。");
    // Datetime bin values go with datetime data only, so this pair is settled before the dispatch
    // on the data class.
    if (in.size() >= 3 && in[2]->type() == ZA_DATETIME) {
        if (in[0]->type() != ZA_DATETIME) msg::arg_error("第一个参数必须为日期时间数组。");
        return discretize_datetime(in, out);
    }
    const int t = in[0]->type();
    if (is_real_code(t)) return discretize_numeric(in, out);
    if (t == ZA_DATETIME) return discretize_datetime(in, out);
    if (t == ZA_DURATION) return discretize_duration(in, out);
    msg::arg_error("数据类型无效。要分 bin 的数据必须为实数数值数组、逻辑数组、datetime 数组或 duration 数组。");
}

}  // namespace zelv::internal

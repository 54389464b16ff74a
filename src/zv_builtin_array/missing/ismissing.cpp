// ismissing: argument rules, the per-type dispatch and the standard missing value of each type
// (NaN, the empty text, NaT, the undefined category).
#include <cmath>
#include <string>
#include <variant>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../index/dense_types.hpp"
#include "../message.hpp"
#include "../predicates/predicate_builtins.hpp"
#include "missing.hpp"

namespace zelv::internal {

namespace {

// Finds the missing elements of a value and leaves their mask in out[0]. builtin_ismissing checks
// the arguments, counts the positional ones and prepares out[0]; ismissing_dispatch then uses that
// count to choose between standard missing values and indicators, and either path picks its rule
// from the type code of in[0]. Preparation has to come first, because the element rules only write
// into the mask already there and types with nothing missing return without touching it. The
// isnan, sparse logical and timerange branches supply a result of their own instead.
[[noreturn]] void no_indicators_for(int type) {
    msg::arg_error("当第一个参数为 %s 类型时，不支持指示符。", type_str(type));
}

// The prepared mask, unshared, for the element rules that write into it.
matrix<bool>& writable_mask(missing_outputs& out) {
    // out[0] must already hold a dense logical mask. Detaching comes before payload is taken, so
    // the reference returned belongs to the unshared copy.
    out[0]->copy_on_write();
    return out[0]->payload<matrix<bool>>();
}

// Sets element i of the mask where missing(element i) holds, in linear order.
template <class M, class Missing>
void mark_elements(const M& data, missing_outputs& out, Missing&& missing) {
    // The mask needs at least as many elements as data, since i counts along with the iterator and
    // is not checked. Durations [NaN 2 NaN] give [1 0 1].
    bool* mask = writable_mask(out).data();
    long i = 0;
    for (auto it = data.begin(); it != data.end(); ++it, ++i) mask[i] = missing(*it);
}

// A string array or a cell of char vectors: its empty texts. Any other cell has none.
void mark_empty_texts(missing_inputs& in, missing_outputs& out) {
    std::vector<std::string> texts;
    try {
        // A cell holding something other than text is expected to throw here; the catch then
        // returns before the mask is touched, so it stays all false. The cell {'a','','b'}
        // converts and gives [0 1 0].
        as_string_vector(texts, in[0], true);
    } catch (const std::invalid_argument&) {
        return;
    }
    bool* mask = writable_mask(out).data();
    for (std::size_t i = 0; i < texts.size(); ++i) mask[i] = texts[i].empty();
}

void isnan_into(missing_inputs& in, missing_outputs& out) {
    // isnan gets a list with the data alone, so further entries of in do not reach it as
    // arguments.
    missing_inputs data{in[0]};
    builtin_isnan(data, out);
}

void standard_missing(missing_inputs& in, missing_outputs& out, bool tabular_output, bool rows_as_text) {
    const za_obj& v = *in[0];
    switch (v.type()) {
        case ZA_DOUBLE:
        case ZA_SINGLE:
        case ZA_COMPLEX_DOUBLE:
        case ZA_COMPLEX_SINGLE:
        case ZA_SPARSE_DOUBLE:
        case ZA_SPARSE_SINGLE:
        case ZA_SPARSE_COMPLEX_DOUBLE:
        case ZA_SPARSE_COMPLEX_SINGLE: isnan_into(in, out); return;
        case ZA_SPARSE_LOGICAL: {
            // A logical value cannot be NaN, so the result is a new sparse matrix of the same size
            // with nothing set. It is made here because make_false_logical_like leaves out[0]
            // alone for sparse input.
            const auto& s = v.payload<sparse_matrix<bool>>();
            out[0] = std::make_shared<za_obj>(ZA_SPARSE_LOGICAL, new sparse_matrix<bool>(s.rows(), s.cols(), 0));
            return;
        }
        case ZA_STRING:
        case ZA_CELL: mark_empty_texts(in, out); return;
        case ZA_TABLE:
        case ZA_TIMETABLE: scan_tabular_standard(in, out, tabular_output, rows_as_text); return;
        case ZA_DATETIME:
            // A datetime is tested on its stored double, where NaN stands for NaT.
            mark_elements(v.payload<datetime>().data(), out, [](double x) { return std::isnan(x); });
            return;
        case ZA_DURATION:
            mark_elements(v.payload<duration>().data(), out, [](double x) { return std::isnan(x); });
            return;
        case ZA_CALENDAR_DURATION:
            mark_elements(v.payload<calendar_duration>().data(), out,
                          [](const za_calendar_duration_elem& e) { return calendar_duration::is_nan(e); });
            return;
        // Replaces any prepared mask with a single false: a timerange counts as one value.
        case ZA_TIMERANGE: out[0] = std::make_shared<za_obj>(false); return;
        case ZA_CATEGORICAL:
            // Code 0 marks an element that belongs to no category, shown as <undefined>.
            mark_elements(v.payload<categorical>().codes_, out, [](long code) { return code == 0; });
            return;
        default: return;  // integers, char, logical and the containers: nothing is missing
    }
}

void indicator_missing(missing_inputs& in, missing_outputs& out, bool tabular_output, bool rows_as_text) {
    const int t = in[0]->type();
    switch (t) {
        case ZA_INT8:
        case ZA_INT16:
        case ZA_INT32:
        case ZA_INT64:
        case ZA_UINT8:
        case ZA_UINT16:
        case ZA_UINT32:
        case ZA_UINT64: {
            const int ti = in[1]->type();
            // Indicators must have the data's own integer type or be double: int8 data accepts
            // int8 or double and refuses int16.
            if (ti != t && ti != ZA_DOUBLE) msg::arg_error("第二个参数必须为 %s 或双精度值。", type_str(t));
            match_numeric_indicators(in, out);
            return;
        }
        case ZA_DOUBLE:
        case ZA_SINGLE:
        case ZA_COMPLEX_DOUBLE:
        case ZA_COMPLEX_SINGLE: {
            const int ti = in[1]->type();
            // The range test relies on the type codes of the floating types lying between
            // ZA_DOUBLE and ZA_COMPLEX_SINGLE, as isnan_result in builtin_ismissing does too.
            if (!(ti >= ZA_DOUBLE && ti <= ZA_COMPLEX_SINGLE) && ti != ZA_LOGICAL)
                msg::arg_error("第二个参数必须为数值或逻辑值。");
            match_numeric_indicators(in, out);
            return;
        }
        case ZA_LOGICAL: {
            const int ti = in[1]->type();
            // Both tests refuse the indicator; this one runs first so that single and complex
            // indicators get the more specific message.
            if (ti == ZA_SINGLE || ti == ZA_COMPLEX_DOUBLE || ti == ZA_COMPLEX_SINGLE)
                msg::arg_error("第二个参数必须为 logical 或双精度值。");
            if (ti != ZA_DOUBLE && ti != ZA_LOGICAL) msg::arg_error("第二个参数必须为数值或逻辑值。");
            match_numeric_indicators(in, out);
            return;
        }
        case ZA_CHAR: match_char_indicators(in, out, rows_as_text); return;
        case ZA_STRING: match_string_indicators(in, out, rows_as_text); return;
        case ZA_CELL: match_cellstr_indicators(in, out, rows_as_text); return;
        case ZA_SPARSE_DOUBLE:
        case ZA_SPARSE_SINGLE:
        case ZA_SPARSE_COMPLEX_DOUBLE:
        case ZA_SPARSE_COMPLEX_SINGLE:
        case ZA_SPARSE_LOGICAL: match_sparse_indicators(in, out, tabular_output); return;
        case ZA_TABLE:
        case ZA_TIMETABLE: scan_tabular_indicators(in, out, tabular_output, rows_as_text); return;
        case ZA_DATETIME:
        case ZA_DURATION:
        case ZA_CALENDAR_DURATION: match_time_indicators(in, out); return;
        // Needs no return, as no_indicators_for is [[noreturn]]. builtin_ismissing refuses a
        // timerange earlier, so this serves other callers of ismissing_dispatch.
        case ZA_TIMERANGE: no_indicators_for(t);
        case ZA_CATEGORICAL: match_categorical_indicators(in, out); return;
        default: return;  // function handles, structs, objects: nothing is missing
    }
}

}  // namespace

void make_false_logical_like(const std::shared_ptr<const za_obj>& value, missing_outputs& out) {
    // A dense mask for sparse input would need a flag per element, 10^10 for a 100000 x 100000
    // matrix, so the result is left to the sparse rules.
    if (is_sparse_code(value->type())) return;
    out[0] = std::make_shared<za_obj>(ZA_LOGICAL, new matrix<bool>(getDimVec(value)));
}

void ismissing_dispatch(missing_inputs& in, missing_outputs& out, bool tabular_output, long positional_count,
                        bool rows_as_text) {
    // The count decides, not in.size(), since name-value options may follow the data: a table with
    // 'OutputFormat','tabular' has three inputs but a count of 1.
    if (positional_count <= 1) standard_missing(in, out, tabular_output, rows_as_text);
    else indicator_missing(in, out, tabular_output, rows_as_text);
}

void builtin_ismissing(missing_inputs& in, missing_outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const int t = in[0]->type();
    const long nargin = static_cast<long>(in.size());
    long positional = 1;
    bool tabular_output = false;
    if (nargin == 2) {
        // With exactly two inputs the second is taken as the indicator, even if it is text that
        // spells an option name.
        if (t == ZA_FUNCTION_HANDLE || t == ZA_STRUCT || t == ZA_TIMERANGE) no_indicators_for(t);
        positional = 2;
    } else if (nargin >= 3) {
        if (t != ZA_TABLE && t != ZA_TIMETABLE) msg::arg_error("只有表输入和时间表输入支持 'OutputFormat' 参数。");
        NameValueParser parser;
        parser.add_string_opt_option("OutputFormat", {"logical", "tabular"});
        // The last two inputs are the option's name and value: three inputs leave 1 positional,
        // four leave 2.
        const auto options = parser.parse(in, nargin - 2);
        const auto it = options.find("OutputFormat");
        // The option comes back as an index into the list given above, so 1 means 'tabular';
        // reordering that list would change the meaning.
        if (it != options.end())
            if (const int* chosen = std::get_if<int>(&it->second)) tabular_output = *chosen == 1;
        positional = nargin - 2;
    }
    // Floating data without indicators takes isnan's result whole: no mask to prepare.
    const bool isnan_result = positional == 1 && t >= ZA_DOUBLE && t <= ZA_COMPLEX_SINGLE;
    // Must precede the dispatch, which may write straight into out[0].
    if (tabular_output) out[0] = tabular_flags_like(*in[0]);
    else if (!isnan_result) make_false_logical_like(in[0], out);
    // rows_as_text is false because in[0] is the caller's whole value here, not one variable of a
    // table.
    ismissing_dispatch(in, out, tabular_output, positional, false);
}

const char* const k_ismissing_help =
    "\n"
    "ismissing 查找缺失值。\n"
    "\n"
    "    TF = ismissing(A) 返回与 A 大小相同的逻辑数组，A 中的缺失值对应位置为 true。\n"
    "    标准缺失值：浮点数为 NaN，字符串数组为 \"\"，字符向量元胞数组为 ''，日期时间为 NaT，\n"
    "    分类数组为 <undefined>，持续时间和日历持续时间为 NaN。整数、逻辑值和字符没有标准缺失值。\n"
    "\n"
    "    TF = ismissing(A, indicator) 将 A 中等于 indicator 中任一值的元素视为缺失值。\n"
    "\n"
    "    对表和时间表，TF 每行对应表的一行、每列对应一个变量；某变量在某行中有任一缺失元素时为 true。\n"
    "    TF = ismissing(T, ..., 'OutputFormat', 'tabular') 以表或时间表的形式返回结果。\n"
    "\n"
    " 示例：\n"
    "      ismissing([NaN 1 2 NaN])         % [1 0 0 1]\n"
    "      ismissing([1 -99 3], -99)        % [0 1 0]\n";

}  // namespace zelv::internal

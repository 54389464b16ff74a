// array2table and array2timetable: the columns of a two-dimensional array become variables.
#include "table_builtins.hpp"

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/table_args.hpp>

namespace zelv::internal::tables {

namespace {

// Arrays, structs and cells; with_strings adds string arrays.
bool splittable(int code, bool with_strings) {
    // The range test relies on the enumerators from ZA_INT8 to ZA_LOGICAL being contiguous, so a
    // code inserted between them is accepted here without further change. array2table passes
    // with_strings as true and array2timetable passes false.
    return (code >= ZA_INT8 && code <= ZA_LOGICAL) || code == ZA_STRUCT || code == ZA_CELL || is_sparse(code) ||
           (with_strings && code == ZA_STRING);
}

// Codes whose shape array2timetable tests before their type.
bool shaped(int code) {
    // This set is wider than splittable on purpose: it decides only which error the caller sees. A
    // three-dimensional string array is told that it must be two-dimensional, while a 3-by-2
    // string array passes the shape test and is then refused for its type.
    return (code >= ZA_INT8 && code <= ZA_LOGICAL) || code == ZA_STRING || code == ZA_HANDLE || is_sparse(code) ||
           is_time_code(code) || code == ZA_CATEGORICAL || code == ZA_STRUCT || code == ZA_CLASS ||
           code == ZA_CELL || code == ZA_TABLE || code == ZA_TIMETABLE;
}

}  // namespace

// One array plus name-value pairs makes an odd argument count: 3 arguments are an array and one
// pair, 2 arguments are an error. Passing in.size() as the upper bound leaves only the minimum of
// 1 to check_counts.
void builtin_array2table(inputs& in, outputs& out) {
    check_counts(in, out, 1, in.size());
    if (in.size() % 2 == 0) msg::arg_error("参数数目不正确。");
    const value& a = in[0];
    if (!splittable(a->type(), true)) msg::arg_error("输入参数必须为矩阵。");
    const std::vector<long> dims = getDimVec(a);
    if (dims.size() != 2) msg::arg_error("输入矩阵必须为二维。");
    // Without columns there is nothing to read a height from, so the row count goes to the
    // constructor directly: a 5-by-0 array gives a table with five rows and no variables.
    if (dims[1] == 0)
        out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), new table(dims[0], 0, false));
    else
        out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), new table(split_columns(*a)));
    out[0]->copy_on_write();
    parse_table_name(in, &out[0]->payload<table>(), 1, false);
}

// Options are checked before the timetable is built, so a bad option raises its error while out[0]
// is still untouched. Names are applied next and row times last, once the columns have fixed the
// height.
void builtin_array2timetable(inputs& in, outputs& out) {
    check_counts(in, out, 3, in.size());
    const value& x = in[0];
    if (shaped(x->type()) && getDimVec(x).size() != 2) msg::arg_error("输入数组必须为二维矩阵。");
    if (!splittable(x->type(), false)) msg::arg_error("暂不支持转换 '%s' 类型数组为时间表。", type_str(x->type()));
    NameValueParser parser;
    parser.add_generic_object_option("RowTimes", nullptr);
    parser.add_double_option("SampleRate", 0);
    parser.add_generic_object_option("TimeStep", nullptr);
    parser.add_generic_object_option("StartTime", nullptr);
    parser.add_string_vec_option("VariableNames");
    parser.add_string_vec_option("DimensionNames");
    auto r = parser.parse(in, 1);
    auto given = [&](const char* key) { return !parser.is_default_value(key); };
    const bool R = given("RowTimes"), S = given("SampleRate"), T = given("TimeStep"), ST = given("StartTime");
    // RowTimes, SampleRate and TimeStep exclude one another. The first group catches RowTimes with
    // either of the others, the second catches SampleRate with TimeStep.
    if ((R && (S || T)) || (S && T)) msg::arg_error("请指定一个行时间向量、时间步或采样率，但只能指定其中一个。");
    // StartTime needs a step to count from, so it is refused beside RowTimes as well as alone.
    // Testing it before the next check gives a lone StartTime this more specific message.
    if (!S && !T && ST) msg::arg_error("在指定 startTime 的情况下，必须指定时间步或采样率。");
    if (!R && !S && !T)
        msg::arg_error(
            "要创建时间表，请提供 datetime 或 duration 行时间向量、duration 或 calendarDuration 时间步，或者提供正数值采样率。");
    const value start = ST ? std::get<value>(r["StartTime"]) : nullptr;
    if (ST) check_start_time(start);
    if (S) check_sample_rate(std::get<double>(r["SampleRate"]));
    // start is null here when StartTime was not given, so check_time_step has to accept a null
    // second argument.
    if (T) check_time_step(std::get<value>(r["TimeStep"]), start);
    const value row_times = R ? std::get<value>(r["RowTimes"]) : nullptr;
    if (R) check_row_time_vector(row_times);

    const std::vector<value> columns = split_columns(*x);
    std::vector<std::string> variable_names;
    if (given("VariableNames")) {
        variable_names = std::get<std::vector<std::string>>(r["VariableNames"]);
        if (variable_names.size() != columns.size())
            msg::arg_error("'VariableNames' 属性对应的名称数量必须等于表变量的数量。");
        VariableNamesValid(variable_names, true);
    }
    std::vector<std::string> dimension_names;
    if (given("DimensionNames")) {
        dimension_names = std::get<std::vector<std::string>>(r["DimensionNames"]);
        if (dimension_names.size() != 2) msg::arg_error("'DimensionNames' 属性对应的名称数量必须等于 2。");
        // variable_names is empty here unless the caller supplied names, so this compares the
        // dimension names with supplied names only.
        DimensionNamesValid(dimension_names, variable_names);
    }
    out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_TIMETABLE), new tabular<0>(columns));
    auto& tt = out[0]->payload<tabular<0>>();
    if (!variable_names.empty()) tt.col_names(variable_names);
    if (!dimension_names.empty()) tt.dim_names(dimension_names);
    // A null pointer stands for names the caller did not supply, which lets settle_table_names
    // tell them from names that were given.
    settle_table_names(tt, variable_names.empty() ? nullptr : &variable_names,
                       dimension_names.empty() ? nullptr : &dimension_names);
    // row_times is null unless RowTimes was given; in that case the parser and its results carry
    // the SampleRate, TimeStep and StartTime choice.
    timetable_set_rowTime(row_times, parser, r, &tt);
}

}  // namespace zelv::internal::tables

// The table and timetable builtins: from variables, or preallocated from 'Size' and
// 'VariableTypes', with names and (for timetables) row times.
#include "table_builtins.hpp"
#include "tabular_support.hpp"

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/table_args.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>

namespace zelv::internal::tables {

namespace {

using names = std::vector<std::string>;

// Marks where the variables end and the name-value pairs begin. Without a char vector the result
// is in.size(), meaning that all inputs are variables. A char vector meant as data is therefore
// read as the first option name.
long first_char_vector(const inputs& in) {
    for (std::size_t k = 0; k < in.size(); ++k)
        if (in[k]->is_char_vector()) return static_cast<long>(k);
    return static_cast<long>(in.size());
}

// The container of the leading variables; any failure is the row-count message.
template <class Tab>
std::shared_ptr<za_obj> from_variables(const inputs& in, long begin, long end, int code) {
    // Builds a Tab from the handles in [begin, end). code has to be the type code that belongs to
    // Tab, as nothing ties the two together here.
    try {
        return std::make_shared<za_obj>(code, new Tab(inputs(in.begin() + begin, in.begin() + end)));
    } catch (const std::exception&) {
        // This call has to raise, since no value is returned after it. The text of the caught
        // exception is dropped.
        msg::arg_error("所有表变量必须具有相同的行数。");
    }
}

// The reference points into r, so r must outlive it. The key must have been registered as a string
// list option, or std::get throws.
const names& text_list(NameValueParser::result_map& r, const char* key) {
    return std::get<names>(r[key]);
}

// calendarDuration is left out on purpose of this test: it is accepted as a time step, not as row
// times.
bool is_time_array(const value& v) { return v->type() == ZA_DATETIME || v->type() == ZA_DURATION; }

bool is_time_scalar(const value& v) {
    if (v->type() == ZA_DATETIME) return v->payload<datetime>().is_scalar();
    if (v->type() == ZA_DURATION) return v->payload<duration>().is_scalar();
    return false;
}

// Call this after is_time_array has said yes: whatever is not a datetime is read as a duration.
const std::vector<long>& time_dims(const value& v) {
    return v->type() == ZA_DATETIME ? v->payload<datetime>().dim_vec() : v->payload<duration>().dim_vec();
}

// builtin_table2timetable spells out the first two of these texts itself, so a change of wording
// has to be made there too.
const char* const k_one_source = "请指定一个行时间向量、时间步或采样率，但只能指定其中一个。";
const char* const k_start_needs_step = "在指定 startTime 的情况下，必须指定时间步或采样率。";
const char* const k_need_row_times =
    "要创建时间表，请提供 datetime 或 duration 行时间向量、duration 或 calendarDuration 时间步，或者提供正数值采样率。";
const char* const k_bad_step = "dt 必须是 calendarDuration 或 duration 标量。";
const char* const k_calendar_step =
    "如果您将 dt 指定为 calendarDuration，则需要同时指定 'StartTime' 名称-值对组参量，并且 'StartTime' 的值必须是 "
    "datetime 标量。";

}  // namespace

void check_start_time(const value& start) {
    if (!is_time_scalar(start)) msg::arg_error("startTime 必须是 datetime 或 duration 标量。");
}

void check_sample_rate(double rate) {
    // NaN fails the comparison too; +Inf passes.
    if (!(rate > 0)) msg::arg_error("采样率必须为正实数标量。");
}

// start may be null, meaning that no start time was given. A calendar step such as one month has
// no fixed length, so it needs a datetime to count from; a plain duration step works without a
// start or with either kind.
void check_time_step(const value& step, const value& start) {
    const int code = step->type();
    const bool scalar = (code == ZA_DURATION && step->payload<duration>().is_scalar()) ||
                        (code == ZA_CALENDAR_DURATION && step->payload<calendar_duration>().is_scalar());
    if (!scalar) msg::arg_error(k_bad_step);
    if (code == ZA_CALENDAR_DURATION && (!start || start->type() != ZA_DATETIME)) msg::arg_error(k_calendar_step);
}

// Accepts a row or a column. An empty 0 x 1 or 1 x 0 array passes, while 0 x 0 fails because
// neither extent is 1. The type test has to come first, as time_dims relies on it.
void check_row_time_vector(const value& times) {
    if (!is_time_array(times)) msg::arg_error(k_need_row_times);
    const auto& d = time_dims(times);
    if (d.size() != 2 || (d[0] != 1 && d[1] != 1)) msg::arg_error("行时间必须是向量。");
}

void builtin_table(inputs& in, outputs& out) {
    // The upper limit is the actual count, so any number of inputs is accepted.
    check_counts(in, out, 0, in.size());
    if (in.empty()) {
        out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), new table());
        return;
    }
    const long n = static_cast<long>(in.size());
    const long k = first_char_vector(in);
    if (k == n) {
        out[0] = from_variables<table>(in, 0, n, ZA_TABLE);
        return;
    }
    // What follows the variables must be name-value pairs. For table(a, b, 'VariableNames', c), n
    // is 4 and k is 2, which leaves one pair.
    if ((n - k) % 2 != 0) msg::arg_error("参数数目不正确。");
    NameValueParser parser(char_vector_names);
    parser.add_generic_object_option("Size", nullptr);
    parser.add_string_vec_option("VariableTypes");
    parser.add_string_vec_option("VariableNames");
    parser.add_string_vec_option("DimensionNames");
    parser.add_string_vec_option("RowNames");
    auto r = parser.parse(in, k);
    const bool size_given = !parser.is_default_value("Size");
    const bool types_given = !parser.is_default_value("VariableTypes");
    // 'Size' and 'VariableTypes' go together: both given preallocates, neither given builds from
    // the leading variables, and one alone is an error.
    if (size_given && types_given) {
        build_sized_table(std::get<value>(r["Size"]), text_list(r, "VariableTypes"), out);
    } else if (!size_given && !types_given) {
        out[0] = from_variables<table>(in, 0, k, ZA_TABLE);
    } else {
        msg::arg_error(
            "您可能打算使用 'Size' 和 'VariableTypes' 预分配表的大小。但是，table 函数要求必须将参数名称指定为字符向量并同时"
            "指定 'Size' 和 'VariableTypes' 参数。请改用 table('Size', sz, 'VariableTypes', Value, ...)。");
    }
    // Comes before the mutable payload is taken, so that the names set below go into a table that
    // is not shared with another value.
    out[0]->copy_on_write();
    auto& t = out[0]->payload<table>();
    // Variable names are set before dimension names because the latter are checked against
    // t.col_names(). In each block the count is checked before the names themselves.
    if (!parser.is_default_value("VariableNames")) {
        const auto& v = text_list(r, "VariableNames");
        if (static_cast<long>(v.size()) != t.cols()) msg::arg_error("名称的数量必须等于表变量的数量。");
        VariableNamesValid(v, false);
        t.col_names(v);
    }
    if (!parser.is_default_value("RowNames")) {
        const auto& v = text_list(r, "RowNames");
        // An empty list is accepted for a table of any height and leaves it without row names.
        if (!v.empty() && static_cast<long>(v.size()) != t.rows()) msg::arg_error("名称的数量必须等于表行的数量。");
        RowNamesValid(v);
        t.row_names(v);
    }
    if (!parser.is_default_value("DimensionNames")) {
        const auto& v = text_list(r, "DimensionNames");
        if (v.size() != 2) msg::arg_error("名称的数量必须等于 2。");
        DimensionNamesValid(v, t.col_names());
        t.dim_names(v);
    }
    // A null pointer tells the callee that the caller did not give that list, so that default
    // names can be told from chosen ones. The pointers lead into r, which lives until the end of
    // this function.
    settle_table_names(t, parser.is_default_value("VariableNames") ? nullptr : &text_list(r, "VariableNames"),
                       parser.is_default_value("DimensionNames") ? nullptr : &text_list(r, "DimensionNames"));
}

void builtin_timetable(inputs& in, outputs& out) {
    check_counts(in, out, 0, in.size());
    if (in.empty()) {
        out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_TIMETABLE), new tabular<0>());
        return;
    }
    const long n = static_cast<long>(in.size());
    long k = first_char_vector(in);
    if (k < n && (n - k) % 2 != 0) msg::arg_error("参数数目不正确。");
    NameValueParser parser(char_vector_names);
    parser.add_generic_object_option("Size", nullptr);
    parser.add_string_vec_option("VariableTypes");
    parser.add_generic_object_option("RowTimes", nullptr);
    parser.add_double_option("SampleRate", 0);
    parser.add_generic_object_option("TimeStep", nullptr);
    parser.add_generic_object_option("StartTime", nullptr);
    parser.add_string_vec_option("VariableNames");
    parser.add_string_vec_option("DimensionNames");
    auto r = parser.parse(in, k);
    auto given = [&](const char* key) { return !parser.is_default_value(key); };
    const bool sized = given("Size") && given("VariableTypes");
    // Both or neither must be given; past this test, sized alone tells the two ways of building
    // apart.
    if (given("Size") != given("VariableTypes"))
        msg::arg_error(
            "您可能打算使用 'Size' 和 'VariableTypes' 预分配时间表的大小。但是，timetable 函数要求必须将参数名称指定为字符"
            "向量。并同时指定 'Size' 和 'VariableTypes' 参数。请改用 timetable('Size', sz, 'VariableTypes', Value, ...)。");
    const bool R = given("RowTimes"), F = given("SampleRate"), T = given("TimeStep"), S = given("StartTime");
    // Stays null without 'StartTime', which is the form check_time_step expects.
    const value start = S ? std::get<value>(r["StartTime"]) : nullptr;
    // Stays null when the times come from a sample rate or a time step; the final call then finds
    // them in parser and r.
    value row_times;
    long first_variable = 0;
    // Exactly one source of row times is let through. 'RowTimes' excludes the rate, the step and
    // the start time; rate and step exclude each other but may have a start time; with none of
    // these the first input must be the times.
    if (R) {
        if (F || T) msg::arg_error(k_one_source);
        if (S) msg::arg_error(k_start_needs_step);
        row_times = std::get<value>(r["RowTimes"]);
        check_row_time_vector(row_times);
    } else if (F) {
        if (T) msg::arg_error(k_one_source);
        // The start is checked before the step below, because check_time_step looks at its type
        // but not at whether it is scalar.
        if (S) check_start_time(start);
        check_sample_rate(std::get<double>(r["SampleRate"]));
    } else if (T) {
        if (S) check_start_time(start);
        check_time_step(std::get<value>(r["TimeStep"]), start);
    } else {
        if (S) msg::arg_error(k_start_needs_step);
        if (sized) msg::arg_error("输入参数不对。");
        // Reading in[0] is fine here because empty input has returned above. If the call starts
        // with an option name, in[0] is a char vector and the type test refuses it.
        row_times = in[0];
        if (!is_time_array(row_times)) msg::arg_error(k_need_row_times);
        const auto& d = time_dims(row_times);
        // Stricter than 'RowTimes': a positional time vector must be a column, so 1 x 5 is refused
        // here but accepted there.
        if (d.size() != 2 || d[1] != 1) msg::arg_error("行时间必须是列向量。");
        // The times are not a variable. In timetable(t, a, b, 'VariableNames', c), k is 3 and the
        // variables are in[1] and in[2]; k is kept at 1 or more so that this range cannot run
        // backwards.
        first_variable = 1;
        if (k < first_variable) k = first_variable;
    }
    if (sized)
        build_sized_timetable(std::get<value>(r["Size"]), text_list(r, "VariableTypes"), out);
    else
        out[0] = from_variables<tabular<0>>(in, first_variable, k, ZA_TIMETABLE);
    out[0]->copy_on_write();
    auto& tt = out[0]->payload<tabular<0>>();
    if (given("VariableNames")) {
        const auto& v = text_list(r, "VariableNames");
        if (static_cast<long>(v.size()) != tt.cols()) msg::arg_error("名称的数量必须等于表变量的数量。");
        VariableNamesValid(v, true);
        tt.col_names(v);
    }
    if (given("DimensionNames")) {
        const auto& v = text_list(r, "DimensionNames");
        if (v.size() != 2) msg::arg_error("名称的数量必须等于 2。");
        DimensionNamesValid(v, tt.col_names());
        tt.dim_names(v);
    }
    settle_table_names(tt, given("VariableNames") ? &text_list(r, "VariableNames") : nullptr,
                       given("DimensionNames") ? &text_list(r, "DimensionNames") : nullptr);
    // Comes last because the timetable must already have its rows before times can be attached to
    // them.
    timetable_set_rowTime(row_times, parser, r, &tt);
}

}  // namespace zelv::internal::tables

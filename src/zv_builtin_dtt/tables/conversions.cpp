// Tables taken apart (table2array, table2cell, table2struct) and converted between the two
// kinds (table2timetable, timetable2table), and convertvars.
#include "table_builtins.hpp"

#include "calendar/calendar.hpp"

#include <unordered_set>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/table_args.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>

namespace zelv::internal::tables {

namespace {

std::string utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Dims of a row of a variable of dims d, and its element count K.
std::vector<long> row_shape(std::vector<long> d, long& k) {
    // For d = {5, 2, 3}, k becomes 6 and the shape {1, 2, 3}. If any later extent is 0, k is 0 and
    // the rows are empty arrays of that shape. d must not be empty.
    k = 1;
    for (std::size_t i = 1; i < d.size(); ++i) k *= d[i];
    d[0] = 1;
    return d;
}

// Row j of a variable goes to out[j]: a new value of the variable's type shaped (1, d2, ...).
using row_slot = std::shared_ptr<za_obj>*;

template <class T>
void dense_rows(const za_obj& v, row_slot out) {
    // Made contiguous once, so that the plain linear index j + e * rows below is valid for strided
    // views too.
    const matrix<T> src = v.payload<matrix<T>>().contiguous();
    long k = 0;
    const std::vector<long> shape = row_shape(src.dim_vec(), k);
    const long rows = src.rows();
    // A one-column variable gives scalars, made by the value's own scalar constructor.
    if (k == 1 && shape.size() == 2) {
        for (long j = 0; j < rows; ++j) out[j] = std::make_shared<za_obj>(src(j));
        return;
    }
    // The elements of one row lie rows apart: with 4 rows, row 1 takes elements 1, 5, 9 and so on.
    // Higher dimensions need nothing special, as e simply runs on over them.
    for (long j = 0; j < rows; ++j) {
        auto row = std::make_unique<matrix<T>>(shape);
        for (long e = 0; e < k; ++e) (*row)[e] = src(j + e * rows);
        out[j] = std::make_shared<za_obj>(static_cast<int>(v.type()), row.release());
    }
}

template <class T>
void sparse_rows(const za_obj& v, row_slot out) {
    const auto& src = v.payload<sparse_matrix<T>>();
    const long rows = src.rows(), cols = src.cols();
    // One pass over the stored entries sorts them into a list per row, instead of searching each
    // column again for each row. The row number in the triplets is 0 because each list becomes a
    // matrix of one row; a row without entries still gives a 1 x cols sparse matrix.
    std::vector<std::vector<triplet<T>>> per_row(static_cast<std::size_t>(rows));
    for (long c = 0; c < cols; ++c)
        for (long p = src.jc()[c]; p < src.jce()[c]; ++p)
            per_row[static_cast<std::size_t>(src.ir()[p])].push_back({src.pr()[p], c, 0});
    for (long j = 0; j < rows; ++j)
        out[j] = std::make_shared<za_obj>(static_cast<int>(v.type()),
                                          new sparse_matrix<T>(per_row[static_cast<std::size_t>(j)], 1, cols));
}

// A one-column cell gives the contents themselves, a wider one 1 x K cells.
void cell_rows(const za_obj& v, row_slot out) {
    const auto& src = v.payload<cell_array>().data();
    long k = 0;
    const std::vector<long> shape = row_shape(src.dim_vec(), k);
    const long rows = src.rows();
    for (long j = 0; j < rows; ++j) {
        if (k == 1) {
            // The content is copied out without a cell around it, so table2cell does not nest a
            // one-column cell variable inside another cell.
            out[j] = std::make_shared<za_obj>(*src(j));
            continue;
        }
        auto row = std::make_unique<cell_array>(shape);
        for (long e = 0; e < k; ++e) row->data()[e] = std::make_shared<za_obj>(*src(j + e * rows));
        out[j] = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), row.release());
    }
}

void struct_rows(const za_obj& v, row_slot out) {
    const auto& src = v.payload<structure>();
    long k = 0;
    const std::vector<long> shape = row_shape(src.dim_vec(), k);
    const long rows = src.rows();
    for (long j = 0; j < rows; ++j) {
        // Each row is a struct with all fields of the variable, created in the source's order.
        // Within a field table the elements of a row lie rows apart, as in the dense case.
        auto row = std::make_unique<structure>(shape);
        for (const auto& name : src.fieldnames()) {
            const auto* from = src.get_field_table(name);
            auto* to = row->create_field_table(name);
            for (long e = 0; e < k; ++e) (*to)[e] = std::make_shared<za_obj>(*(*from)(j + e * rows));
        }
        out[j] = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), row.release());
    }
}

// False, with nothing written, for kinds without a row splitter.
bool split_rows(const za_obj& v, row_slot out) {
    // out must point at as many consecutive handles as v has rows. Callers use the result to
    // choose another way or to raise an error, so a kind added here changes table2cell and
    // table2struct alike.
    const int code = v.type();
    if (code == ZA_CELL) return cell_rows(v, out), true;
    if (code == ZA_STRUCT) return struct_rows(v, out), true;
    if (with_dense_element(code, [&]<class T>() { dense_rows<T>(v, out); })) return true;
    return with_sparse_element(code, [&]<class T>() { sparse_rows<T>(v, out); });
}

// Row times of a timetable as an n x 1 datetime or duration.
value row_times_value(const tabular<0>& tt) {
    // The stored times are plain numbers whose meaning depends on is_row_names_datetime, so the
    // flag picks the type to wrap them in. Format and zone are taken from the timetable to keep
    // the times displayed as before.
    const auto& times = tt.row_names();
    const long n = static_cast<long>(times.size());
    if (tt.is_row_names_datetime()) {
        auto d = std::make_unique<datetime>(n, 1);
        std::copy(times.begin(), times.end(), d->data().data());
        d->set_format(utf8(display_pattern(tt)));
        d->set_timezone(dtt::zone_id(display_zone(tt)));
        return std::make_shared<za_obj>(static_cast<int>(ZA_DATETIME), d.release());
    }
    auto d = std::make_unique<duration>(n, 1);
    std::copy(times.begin(), times.end(), d->data().data());
    d->set_format(utf8(display_pattern(tt)));
    return std::make_shared<za_obj>(static_cast<int>(ZA_DURATION), d.release());
}

}  // namespace

void builtin_table2array(inputs& in, outputs& out) {
    check_counts(in, out, 1, 1);
    require_table(in[0]);
    const table& t = in[0]->payload<table>();
    const long w = t.cols();
    // The result is double whatever the types of the variables: a table of 0 rows and 3 variables
    // gives a 0 x 3 double.
    if (t.is_empty()) {
        out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), new matrix<double>(t.rows(), w));
        return;
    }
    if (w == 1) {
        // A single variable keeps its type and shape and needs no joining, so the dimension and
        // type checks below do not apply to it.
        out[0] = std::make_shared<za_obj>(*t.column(0));
        return;
    }
    inputs columns;
    columns.reserve(static_cast<std::size_t>(w));
    bool any_string = false, any_cell = false, any_other = false;
    std::vector<long> first;
    for (long j = 0; j < w; ++j) {
        // Every variable is compared with the first one, leaving out the second extent, along
        // which they are joined. 5 x 2 x 3 and 5 x 4 x 3 go together; 5 x 2 and 5 x 2 x 3 do not.
        const value c = t.column(j);
        const std::vector<long> d = getDimVec(c);
        if (j == 0) {
            first = d;
        } else if (d.size() != first.size() || d[0] != first[0] || !std::equal(d.begin() + 2, d.end(), first.begin() + 2)) {
            msg::arg_error("所有表变量都必须有相同的维数，除第 2 个维度外，所有维度大小必须相等。");
        }
        // A string variable sets any_string and any_other both, as it is not a cell.
        any_string |= c->type() == ZA_STRING;
        (c->type() == ZA_CELL ? any_cell : any_other) = true;
        columns.push_back(c);
    }
    // Cells do not mix with other kinds unless a string variable is among them; that mix is left
    // to horzcat.
    if (!any_string && any_cell && any_other) msg::arg_error("不可以将元胞数组和非元胞数组变量合并。");
    horzcat_builtin()(columns, out);
}

void builtin_table2cell(inputs& in, outputs& out) {
    check_counts(in, out, 1, 1);
    require_table(in[0]);
    const table& t = in[0]->payload<table>();
    const long rows = t.rows(), w = t.cols();
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), new cell_array(rows, w));
    // Set before the row test, so a table without rows already has its 0 x w cell as the result.
    out[0] = result;
    if (rows == 0) return;
    auto& cells = result->payload<cell_array>().data();
    // Made at the first variable that needs mat2cell and reused for later ones, as the row count
    // is the same for the whole table.
    value splits;
    for (long i = 0; i < w; ++i) {
        // Column i of the result starts at slot i * rows: with 4 rows, variable 2 fills slots 8 to
        // 11. That gives split_rows the run of handles it needs.
        const value v = t.column(i);
        // Rows are cut here for the kinds the row splitter knows (the same rows mat2cell
        // gives); the others go through mat2cell.
        if (split_rows(*v, cells.data() + i * rows)) continue;
        if (!splits) {
            // One 1 per row tells mat2cell to cut the variable into pieces of one row each; for 3
            // rows this is [1; 1; 1].
            auto ones = std::make_unique<matrix<double>>(rows, 1);
            std::fill_n(ones->data(), rows, 1.0);
            splits = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), ones.release());
        }
        inputs args{v, splits};
        outputs parts{std::make_shared<za_obj>()};
        mat2cell_builtin()(args, parts);
        // The parts are ours alone: their handles move over.
        auto& e = parts[0]->payload<cell_array>().data();
        for (long j = 0; j < rows; ++j) cells(j, i) = std::move(e(j));
    }
}

void builtin_table2struct(inputs& in, outputs& out) {
    check_counts(in, out, 1, 3);
    // Two inputs would be an option name without its value.
    if (in.size() == 2) msg::arg_error("参数的数目不正确。");
    require_table(in[0]);
    bool to_scalar = false;
    if (in.size() == 3) {
        NameValueParser parser;
        parser.add_logical_option("ToScalar", false);
        auto r = parser.parse(in, 1);
        to_scalar = std::get<bool>(r["ToScalar"]);
    }
    const table& t = in[0]->payload<table>();
    // With 'ToScalar' there is one struct whose fields hold whole variables; otherwise there is
    // one struct per table row, whose fields hold that row of each variable.
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT),
                                           new structure(to_scalar ? 1 : t.rows(), 1));
    out[0] = result;
    auto& s = result->payload<structure>();
    for (long i = 0; i < t.cols(); ++i) {
        // A field table has one slot per struct, so without 'ToScalar' its data holds the t.rows()
        // handles that split_rows fills. There is no mat2cell fallback here: a kind split_rows
        // does not know is an error, while 'ToScalar' takes any kind because nothing is split.
        auto* field = s.create_field_table(t.column_name(i));
        if (to_scalar)
            (*field)[0] = std::make_shared<za_obj>(*t.column(i));
        else if (!split_rows(*t.column(i), field->data()))
            msg::arg_error("table2struct 暂不支持转化含有列类型 '%s' 的表格。", type_str(t.column(i)->type()));
    }
}

void builtin_table2timetable(inputs& in, outputs& out) {
    check_counts(in, out, 1, in.size());
    require_table(in[0]);
    // The table plus complete name-value pairs always makes an odd count.
    if (in.size() % 2 == 0) msg::arg_error("参数个数错误。");
    NameValueParser parser;
    parser.add_generic_object_option("RowTimes", nullptr);
    parser.add_double_option("SampleRate", 0);
    parser.add_generic_object_option("TimeStep", nullptr);
    parser.add_generic_object_option("StartTime", nullptr);
    auto r = parser.parse(in, 1);
    auto given = [&](const char* key) { return !parser.is_default_value(key); };
    const bool RT = given("RowTimes"), SR = given("SampleRate"), TS = given("TimeStep"), ST = given("StartTime");
    const table& t = in[0]->payload<table>();
    value row_times;
    // Position of the table variable that supplies the row times, or -1 if they come from
    // elsewhere. It decides below which variable is left out and what the first dimension is
    // called.
    long index = -1;
    if (RT) {
        if (SR || TS) msg::arg_error("请指定一个行时间向量、时间步或采样率，但只能指定其中一个。");
        if (ST) msg::arg_error("在指定 startTime 的情况下，必须指定时间步或采样率。");
        row_times = std::get<value>(r["RowTimes"]);
        if (row_times->type() != ZA_DATETIME && row_times->type() != ZA_DURATION) {
            // 'RowTimes' that is not a time array may be the name of a table variable, as a string
            // scalar or a char vector.
            const bool name = (row_times->type() == ZA_STRING && is_scalar(row_times)) ||
                              (row_times->type() == ZA_CHAR && row_times->is_char_vector());
            if (!name) msg::arg_error("指定 'RowTimes' 时，必须指定为变量名称或 datetime 或 duration 向量。");
            const std::string text = row_times->as_string();
            index = t.column_index(text);
            // An unknown name is recognised by an index at or beyond the variable count, not by a
            // negative one.
            if (index >= t.cols()) msg::arg_error("无法识别表变量名称 '%s'。", text.c_str());
            row_times = t.column(index);
            if (row_times->type() != ZA_DATETIME && row_times->type() != ZA_DURATION)
                msg::arg_error("行时间必须是 datetime 或 duration 向量。");
        }
        // Covers both a time array passed directly and a variable found by name.
        const std::vector<long> d = getDimVec(row_times);
        if (d.size() != 2 || (d[1] != 1 && d[0] != 1)) msg::arg_error("行时间必须是向量。");
    } else if (SR && TS) {
        msg::arg_error("请指定一个行时间向量、时间步或采样率，但只能指定其中一个。");
    } else if (!SR && !TS) {
        if (ST) msg::arg_error("在指定 startTime 的情况下，必须指定时间步或采样率。");
        // Stops at the first datetime or duration variable: in a table of double, duration and
        // datetime variables, index is 1 and the datetime stays an ordinary variable.
        for (long i = 0; i < t.cols() && index < 0; ++i) {
            const int code = t.column(i)->type();
            if (code == ZA_DATETIME || code == ZA_DURATION) index = i;
        }
        if (index < 0) msg::arg_error("输入表必须具有 datetime 或 duration 的表变量。");
        row_times = t.column(index);
    } else {
        // row_times stays null on this path. The start is checked first because check_time_step
        // relies on it being a scalar.
        const value start = ST ? std::get<value>(r["StartTime"]) : nullptr;
        if (ST) check_start_time(start);
        if (TS) check_time_step(std::get<value>(r["TimeStep"]), start);
        if (SR) check_sample_rate(std::get<double>(r["SampleRate"]));
    }

    std::vector<value> values;
    std::vector<std::string> names;
    const auto& row_names = t.row_names();
    // A timetable has times in place of row names, so the names are kept as a first variable
    // called "Row", a cell column of char vectors.
    if (!row_names.empty()) {
        auto c = std::make_unique<cell_array>(t.rows(), 1);
        for (long i = 0; i < t.rows(); ++i)
            c->data()[i] = std::make_shared<za_obj>(row_names[static_cast<std::size_t>(i)].c_str(), ZA_CHAR);
        values.push_back(std::make_shared<za_obj>(static_cast<int>(ZA_CELL), c.release()));
        names.push_back("Row");
    }
    for (long i = 0; i < t.cols(); ++i) {
        // This variable becomes the row times and would otherwise appear twice.
        if (i == index) continue;
        values.push_back(t.column(i));
        names.push_back(t.column_name(i));
    }
    // If the row times were the table's one variable and there are no row names, values is empty
    // and the height must be given explicitly.
    out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_TIMETABLE),
                                      values.empty() ? new tabular<0>(t.rows(), 0, false) : new tabular<0>(values));
    auto& tt = out[0]->payload<tabular<0>>();
    // The second dimension name comes over from the table, as timetable2table carries it back,
    // also when the first one is refused for clashing with a default variable name.
    const std::string second = t.dim_names()[1];
    // The time dimension takes the name of the variable it came from, or "Time" if the times were
    // not a table variable.
    tt.dim_names({index >= 0 ? t.column_name(index) : std::string("Time"), second});
    if (tt.dim_names()[1] != second) tt.dim_names({tt.dim_names()[0], second});
    VariableNamesValid(names, true);
    tt.col_names(names);
    // Done last, when the rows exist that the times belong to. For a rate or a step row_times is
    // null and the source is read from parser and r.
    timetable_set_rowTime(row_times, parser, r, &tt);
}

void builtin_timetable2table(inputs& in, outputs& out) {
    check_counts(in, out, 1, in.size());
    if (in[0]->type() != ZA_TIMETABLE) msg::arg_error("输入参数必须为时间表数组。");
    if (in.size() % 2 == 0) msg::arg_error("参数个数错误。");
    bool convert = true;
    if (in.size() > 1) {
        NameValueParser parser;
        parser.add_logical_option("ConvertRowTimes", true);
        auto r = parser.parse(in, 1);
        convert = std::get<bool>(r["ConvertRowTimes"]);
    }
    const tabular<0>& tt = in[0]->payload<tabular<0>>();
    std::vector<value> values;
    std::vector<std::string> names;
    // The row times become the first variable, named after the first dimension; with
    // 'ConvertRowTimes' false they are dropped.
    if (convert) {
        values.push_back(row_times_value(tt));
        names.push_back(tt.dim_names()[0]);
    }
    for (long i = 0; i < tt.cols(); ++i) {
        values.push_back(tt.column(i));
        names.push_back(tt.column_name(i));
    }
    // values is empty when the times are dropped and the timetable has no variables; the row count
    // then has to be passed by hand, and there are no names to set.
    out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_TABLE),
                                      values.empty() ? new table(tt.rows(), 0, false) : new table(values));
    auto& t = out[0]->payload<table>();
    if (!values.empty()) t.col_names(names);
    // The first dimension keeps the table's default name, because the timetable's own name for it
    // has gone to the new time variable. The second name is carried over.
    t.dim_names({t.dim_names()[0], tt.dim_names()[1]});
}

void builtin_convertvars(inputs& in, outputs& out) {
    check_counts(in, out, 3, 3);
    require_table(in[0]);
    const std::vector<long> selected = parse_vars(in);
    // Each accepted type name is also the name of the builtin that does the conversion, so a name
    // added here must have such a function.
    static const std::unordered_set<std::string> type_names{
        "single", "double", "int8",    "int16",  "int32",  "int64",    "uint8",    "uint16",          "uint32",
        "uint64", "logical", "string", "cell",   "cellstr", "datetime", "duration", "calendarDuration"};
    const value& kind = in[2];
    value function;
    if ((kind->type() == ZA_STRING && is_scalar(kind)) || kind->is_char_vector()) {
        const std::string name = kind->as_string();
        if (!type_names.count(name)) msg::arg_error("无法转换为 '%s' 类型", name.c_str());
        // A type name is turned into a handle, so that both forms of the argument run through the
        // same feval loop: 'single' acts like @single.
        function = std::make_shared<za_obj>(function_handle(FH_BUILTIN, name));
    } else if (kind->type() == ZA_FUNCTION_HANDLE) {
        function = kind;
    } else {
        msg::arg_error("dataType 应指定为数据类型名称或函数句柄。");
    }
    // The conversion works on a copy that is detached before it is written to, so the input table
    // keeps its variables.
    auto result = std::make_shared<za_obj>(*in[0]);
    result->copy_on_write();
    table& t = result->payload<table>();
    inputs args{function, nullptr};
    outputs converted{std::make_shared<za_obj>()};
    for (long j : selected) {
        // Read from the table being changed, so an index that occurred twice in selected would be
        // converted a second time from its converted value.
        args[1] = t.column(j);
        feval(args, converted);
        // A failed call's error value becomes the output.
        if (converted[0]->type() == 0) {
            // The variables converted so far are given up with result; the caller gets the error
            // value instead of a half-converted table.
            out[0] = converted[0];
            return;
        }
        // Only the row count must match. The conversion may change the number of columns, as a 5 x
        // 3 variable turned into 5 x 1 still fits a table of 5 rows.
        const std::vector<long> d = getDimVec(converted[0]);
        if (d.empty() || d[0] != t.rows()) msg::arg_error("类型转换后，变量行数应与表格行数一致。");
        t.set_column(j, converted[0]);
    }
    // Reached only after every selected variable has been converted and stored.
    out[0] = std::move(result);
}

}  // namespace zelv::internal::tables

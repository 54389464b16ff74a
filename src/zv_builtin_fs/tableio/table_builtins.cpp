// The readtable and readtimetable builtins: argument checks, options and the file kind.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/table_args.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../format_text.hpp"
#include "tableio_builtins.hpp"

namespace zelv::fs {

using internal::NameValueParser;

namespace {

// Checks the arguments of readtable and readtimetable and hands the work to the importer for the
// file kind. The extension gives a first kind, which settle_kind reconciles with FileType,
// completing a name without extension where it can. Only then are the options for that kind filled
// in, since a delimiter can be detected only in the final file and Sheet and Delimiter each fit
// one kind. Ranges arrive as text or numbers and leave as 0-based bounds.
const char* const range_text_message =
    "'range' 无法确定范围。范围的格式必须为列选择范围（'A:B'）、行选择范围（'1:5'）、矩形选择范围（'A1:B5'）。";
const char* const range_number_message =
    "数值范围必须由 1、2 或 4 个正整数构成，并具有以下形式:\n [起始行, 起始列, 结束行, 结束列]，其中 end >= start 或\n "
    "[起始行, 起始列] 或\n [起始行]。";
const char* const not_found_message = "找不到或无法打开 '%s'。请检查路径和文件名或文件权限。";
const char* const mismatch_message = "此上下文中不支持该文件扩展名。请确保输入文件扩展名与 FileType 参数指定类型匹配。";

bool is_regular(const std::string& name) {
    std::error_code ec;
    // The overload with an error code does not throw; a missing file or a failed query simply
    // gives false.
    return std::filesystem::is_regular_file(name, ec);
}

// The first extension that completes name to a regular file is appended; unspecified when none.
DataFileType probe_extensions(std::string& name, std::initializer_list<const char*> exts) {
    // The order of exts decides: with data.txt and data.csv both present, data becomes data.txt. A
    // .csv found this way is reported as text.
    for (const char* e : exts)
        if (is_regular(name + e)) {
            name += e;
            const std::string x = e;
            return x == ".xls" ? DataFileType::xls : x == ".xlsx" ? DataFileType::xlsx : DataFileType::text;
        }
    return DataFileType::unspecified;
}

// The standard library sees a leading dot as part of the name, so a file called just .csv has no
// extension.
std::string extension_of(const std::string& name) { return std::filesystem::path(name).filename().extension().string(); }

// The kind of the extension; unspecified without one, nullopt-like 5 for any other.
int kind_of_extension(const std::string& ext) {
    if (ext.empty()) return static_cast<int>(DataFileType::unspecified);
    // The comparison is case-sensitive, so .TXT is not a known extension.
    if (ext == ".txt" || ext == ".dat") return static_cast<int>(DataFileType::text);
    if (ext == ".csv") return static_cast<int>(DataFileType::csv);
    if (ext == ".xls") return static_cast<int>(DataFileType::xls);
    if (ext == ".xlsx") return static_cast<int>(DataFileType::xlsx);
    // No kind of file; both builtins refuse a negative value before settle_kind casts it to
    // DataFileType.
    return -1;
}

// file_type: -1 not given, 0 text, 1 spreadsheet. The name may be completed.
DataFileType settle_kind(std::string& file, int kind, int file_type, const std::string& given) {
    // A bare name has no extension but already names an existing file, so nothing needs to be
    // appended.
    const bool bare = kind == static_cast<int>(DataFileType::unspecified) && is_regular(file);
    DataFileType t = static_cast<DataFileType>(kind);
    if (file_type < 0) {
        // Without FileType an existing bare file is read as text; any other bare name tries the
        // text extensions before the spreadsheet ones.
        if (bare) t = DataFileType::text;
        else if (t == DataFileType::unspecified)
            t = probe_extensions(file, {".txt", ".dat", ".csv", ".xls", ".xlsx"});
    } else if (t != DataFileType::unspecified) {
        // A known extension is never overridden by FileType: data.csv with FileType spreadsheet is
        // an error. Whether the file exists is not tested on this path; that shows when it is
        // opened.
        if (is_sheet_kind(t) != (file_type == 1)) arg_error(mismatch_message);
    } else if (bare) {
        if (file_type == 0) t = DataFileType::text;
    } else {
        // Only extensions of the requested kind are tried, so data.csv is not found for data with
        // FileType spreadsheet.
        t = file_type == 0 ? probe_extensions(file, {".txt", ".dat", ".csv"})
                           : probe_extensions(file, {".xls", ".xlsx"});
    }
    if (t == DataFileType::unspecified) throw std::invalid_argument(formatText(tr(not_found_message), given.c_str()));
    return t;
}

// Range as first row, first column, last row, last column (0-based, open_end: to the end).
void parse_range(const za_obj& v, std::uint32_t (&r)[4], bool timetable) {
    if (is_text_arg(v)) {
        const std::string s = v.as_string();
        // Empty text leaves r as the caller initialized it.
        if (s.empty()) return;
        const std::size_t colon = s.find(':');
        if (colon == std::string::npos) {
            // A single cell is a start position for readtable, with the ends left as they are;
            // readtimetable does not accept it.
            if (timetable) arg_error(range_text_message);
            std::uint32_t row = 0, col = 0;
            if (parse_cell_reference(row, col, s) != ref_cell) arg_error(range_text_message);
            r[0] = row, r[1] = col;
            return;
        }
        if (s.find(':', colon + 1) != std::string::npos) arg_error(range_text_message);
        std::uint32_t a[2] = {0, 0}, b[2] = {0, 0};
        int ka, kb;
        try {
            ka = parse_cell_reference(a[0], a[1], s.substr(0, colon));
            kb = parse_cell_reference(b[0], b[1], s.substr(colon + 1));
        } catch (const std::invalid_argument&) {
            arg_error(range_text_message);
        }
        // Both sides must be the same kind of reference, so A1:5 is refused.
        if (ka != kb || ka == ref_none) arg_error(range_text_message);
        // 1:5 selects rows 0 to 4 with the last column open; a column range such as A:B leaves the
        // last row open instead.
        if (ka == ref_row) r[0] = a[0], r[1] = 0, r[2] = b[0], r[3] = open_end;
        else if (ka == ref_column) r[0] = 0, r[1] = a[1], r[2] = open_end, r[3] = b[1];
        else
            r[0] = std::min(a[0], b[0]), r[1] = std::min(a[1], b[1]), r[2] = std::max(a[0], b[0]),
            r[3] = std::max(a[1], b[1]);
        return;
    }
    if (!is_real_numeric(v.type())) arg_error(range_number_message);
    std::vector<double> x;
    try {
        // Doubles are taken as they are, so that the whole-number test below still sees fractions;
        // other numeric types go through an integer matrix.
        const za_obj d = v.type() == ZA_DOUBLE ? v : v.as_int_mat();
        if (d.type() == ZA_DOUBLE) {
            const auto& m = d.payload<matrix<double>>();
            x.assign(m.data(), m.data() + m.size());
        } else {
            const auto& m = d.payload<matrix<int>>();
            x.assign(m.data(), m.data() + m.size());
        }
    } catch (const std::invalid_argument&) {
        arg_error(range_number_message);
    }
    if (x.size() != 1 && x.size() != 2 && x.size() != 4) arg_error(range_number_message);
    for (double e : x)
        if (!(e >= 1) || e != std::floor(e) || e > 4294967295.0) arg_error(range_number_message);
    auto u = [&](std::size_t i) { return static_cast<std::uint32_t>(x[i] - 1); };
    if (x.size() == 4) {
        // [2 1 5 3] gives rows 1 to 4 and columns 0 to 2; swapped corners are put in order as for
        // text.
        r[0] = std::min(u(0), u(2)), r[1] = std::min(u(1), u(3)), r[2] = std::max(u(0), u(2)),
        r[3] = std::max(u(1), u(3));
    } else {
        // One or two numbers set only the start; the ends keep the caller's values.
        r[0] = u(0);
        r[1] = x.size() == 2 ? u(1) : 0;
    }
}

std::string alias_delimiter(const std::string& d) {
    static const std::map<std::string, std::string> aliases = {
        {"comma", ","}, {"space", " "}, {"tab", "\t"}, {"semi", ";"}, {"bar", "|"}};
    const auto it = aliases.find(d);
    // Text that is not an alias is taken as the delimiter itself.
    return it == aliases.end() ? d : it->second;
}

std::vector<std::string> parse_delimiters(const std::shared_ptr<const za_obj>& v, const char* message,
                                          bool string_array) {
    // string_array is what lets readtimetable take a string array, while readtable accepts only a
    // text scalar or a cell array of character vectors.
    if (!is_text_arg(*v) && !v->is_cell_of_char_vector() && !(string_array && v->type() == ZA_STRING))
        throw std::invalid_argument(message);
    std::vector<std::string> d;
    internal::as_string_vector(d, v, true);
    for (std::string& s : d) s = alias_delimiter(s);
    return d;
}

// A Sheet value: a name, or a positive index.
std::variant<std::int32_t, std::string> parse_table_sheet(const za_obj& v) {
    if (is_text_arg(v)) return v.as_string();
    std::optional<long> k;
    try {
        k = v.as_int();
    } catch (const std::invalid_argument&) {
        arg_error("Sheet 要读取的工作表，指定为正整数（指示工作表索引）或者指定为字符串标量或字符向量（包含工作表名称）。");
    }
    if (*k < 1) arg_error("sheet 参数指定为正整数。");
    // The index is kept in 32 bits, so anything above 2147483647 is refused before the cast.
    if (*k > 0x7FFFFFFF) arg_error("sheet 参数指定为正整数。");
    return static_cast<std::int32_t>(*k);
}

}  // namespace

void builtin_readtable(inputs_t& in, outputs_t& out) {
    if (in.empty()) core_arg_error("输入参数过少。");
    if (out.size() > 1) core_arg_error("输出参数过多。");
    if (!is_text_arg(*in[0])) arg_error("'filename' 必须指定为字符串标量或字符向量。");
    NameValueParser parser;
    parser.add_string_opt_option("FileType", {"spreadsheet", "text", "delimitedtext"});
    parser.add_logical_option("ReadRowNames", false);
    parser.add_logical_option("ReadVariableNames", true);
    parser.add_string_opt_option("TextType", {"char", "string"});
    parser.add_generic_object_option("Range", nullptr);
    parser.add_generic_object_option("Delimiter", nullptr);
    parser.add_generic_object_option("Sheet", nullptr);
    auto r = parser.parse(in, 1);
    // Tells an option the caller set from one left at its default. ReadVariableNames needs this:
    // left out, the importer decides for itself.
    auto given = [&](const char* k) { return !parser.is_default_value(k); };
    auto object = [&](const char* k) { return std::get<std::shared_ptr<const za_obj>>(r[k]); };

    const std::string given_name = in[0]->as_string();
    std::string file = given_name;
    const std::string ext = extension_of(file);
    const int kind = kind_of_extension(ext);
    if (kind < 0) throw std::invalid_argument(formatText(tr("暂不支持读取后缀为 %s 的文件。"), ext.c_str()));
    // The parser gives the position in the option list. Here spreadsheet stands first, so 0 maps
    // to settle_kind's 1; readtimetable lists text first and maps the other way round.
    const int file_type = !given("FileType") ? -1 : std::get<int>(r["FileType"]) == 0 ? 1 : 0;
    const DataFileType type = settle_kind(file, kind, file_type, given_name);

    // The options both importers share. It runs once the kind is settled, on whichever option
    // object belongs to that kind.
    auto fill = [&](ReadTableNameValue& o) {
        // Three states: 1 read names, -1 do not, 0 let the importer judge the first row.
        o.read_variable_names = given("ReadVariableNames") ? (std::get<bool>(r["ReadVariableNames"]) ? 1 : -1) : 0;
        o.read_row_names = std::get<bool>(r["ReadRowNames"]);
        o.text_as_string = given("TextType") && std::get<int>(r["TextType"]) == 1;
        if (given("Range")) parse_range(*object("Range"), o.range, false);
    };
    std::shared_ptr<za_obj> result;
    if (!is_sheet_kind(type)) {
        TextReadTableNameValue o;
        fill(o);
        if (given("Sheet")) throw std::invalid_argument(formatText(tr("读取文本文件时不支持输入 %s 键值对。"), "Sheet"));
        if (given("Delimiter"))
            o.delimiters = parse_delimiters(object("Delimiter"),
                                            "'Delimeter' 必须指定为字符串标量、字符向量或字符向量元胞数组。", false);
        else
            o.delimiters = {std::string(1, detect_delimiter(file, 2, ",;:|\t "))};
        result = readtable_text_impl(file, o);
    } else {
        ExcelReadTableNameValue o;
        fill(o);
        if (given("Delimiter"))
            throw std::invalid_argument(formatText(tr("读取 Excel 文件时不支持输入 %s 键值对。"), "Delimiter"));
        if (given("Sheet")) o.sheet = parse_table_sheet(*object("Sheet"));
        result = readtable_sheet_impl(file, type, o);
    }
    // A call without an output variable arrives with out empty; the result still needs a slot.
    out.resize(1);
    out[0] = std::move(result);
}

void builtin_readtimetable(inputs_t& in, outputs_t& out) {
    if (in.empty()) core_arg_error("输入参数过少。");
    if (out.size() > 1) core_arg_error("输出参数过多。");
    if (!is_text_arg(*in[0])) arg_error("'filename' 必须为字符串标量或字符向量。");
    const std::string given_name = in[0]->as_string();
    std::string file = given_name;
    const std::string ext = extension_of(file);
    const int kind = kind_of_extension(ext);
    if (kind < 0) throw std::invalid_argument(formatText(tr("暂不支持读取 '%s' 文件。"), ext.c_str()));

    NameValueParser parser;
    parser.add_string_opt_option("FileType", {"text", "spreadsheet"});
    parser.add_generic_object_option("Range", nullptr);
    parser.add_string_opt_option("TextType", {"char", "string"});
    parser.add_logical_option("ReadVariableNames", false);
    parser.add_generic_object_option("RowTimes", nullptr);
    parser.add_double_option("SampleRate", 0);
    parser.add_generic_object_option("TimeStep", nullptr);
    parser.add_generic_object_option("StartTime", nullptr);
    parser.add_generic_object_option("Delimiter", nullptr);
    parser.add_generic_object_option("Sheet", nullptr);
    auto r = parser.parse(in, 1);
    auto given = [&](const char* k) { return !parser.is_default_value(k); };
    auto object = [&](const char* k) { return std::get<std::shared_ptr<const za_obj>>(r[k]); };

    ReadTimeTableFileInfo info;
    const int file_type = !given("FileType") ? -1 : std::get<int>(r["FileType"]) == 1 ? 1 : 0;
    const DataFileType type = settle_kind(file, kind, file_type, given_name);
    // Codes of info itself: 0 for .xls, 1 for .xlsx and 2 for delimited text. The Delimiter and
    // Sheet checks below depend on them.
    info.file_type = type == DataFileType::xls ? 0 : type == DataFileType::xlsx ? 1 : 2;
    // Any one of the four options makes the importers skip their search for a time column; the row
    // times are then set at the end of this function.
    info.row_times_from_options = given("RowTimes") || given("StartTime") || given("TimeStep") || given("SampleRate");
    if (given("RowTimes")) info.row_times = object("RowTimes");
    if (given("Range")) parse_range(*object("Range"), info.range, true);
    if (given("TextType")) info.text_type = std::get<int>(r["TextType"]) == 1 ? "string" : "char";
    if (given("ReadVariableNames")) info.read_variable_names = std::get<bool>(r["ReadVariableNames"]) ? 1 : -1;
    if (given("Delimiter")) {
        if (info.file_type != 2) arg_error("FileType 'spreadsheet' 不支持参数 'Delimiter'。");
        info.delimiters =
            parse_delimiters(object("Delimiter"), tr("Delimiter 必须为字符串数组、字符向量或字符向量元胞数组。"), true);
    } else if (info.file_type == 2) {
        info.delimiters = {std::string(1, detect_delimiter(file, 2, ",;:|\t "))};
    }
    if (given("Sheet")) {
        if (info.file_type == 2) arg_error("FileType 'text' 不支持参数 'Sheet'。");
        const za_obj& v = *object("Sheet");
        if (is_text_arg(v)) {
            info.sheet_name = v.as_string();
            info.sheet_index = 0;
        } else {
            // Non-numeric values and failed conversions both end as nullopt, so a single test
            // below covers them and the index range.
            const auto k = is_real_numeric(v.type()) ? v.try_as_int() : std::nullopt;
            if (!k || *k < 1 || *k > 0x7FFFFFFF)
                arg_error("提供的 'Sheet' 值不是有效的工作表名称或工作表索引。请使用 sheetnames 函数确定工作簿中的可用工作表。");
            info.sheet_index = static_cast<std::int32_t>(*k);
        }
    }
    if (info.file_type == 2) readtimetable_text_impl(file, info);
    else readtimetable_sheet_impl(file, type, info);
    if (info.row_times_from_options) {
        // Must come before the payload is changed, so that a payload shared with another object is
        // not altered through this one.
        info.result->copy_on_write();
        // Works on the finished timetable, because the importer left it without row times when the
        // options supply them.
        internal::timetable_set_rowTime(info.row_times, parser, r, &info.result->payload<tabular<0>>());
    }
    out.resize(1);
    out[0] = std::move(info.result);
}

}  // namespace zelv::fs

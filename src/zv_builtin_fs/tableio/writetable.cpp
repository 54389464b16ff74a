// writetable: arguments and options, and the delimited-text writer with its column formatters.
#include <cstdio>
#include <filesystem>
#include <map>
#include <type_traits>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_builtin_base/name_value_parser.hpp>

#include "../format_text.hpp"
#include "tableio_builtins.hpp"

namespace zelv {

namespace {

using fs::arg_error;
using fs::tr;
using texts = std::vector<std::string>;

constexpr std::int32_t mode_append = 2, mode_overwrite = 4;

struct WriteTableNameValue {
    virtual ~WriteTableNameValue() = default;
    std::string file_name;
    bool write_row_names = false;
    bool write_variable_names = true;
    std::int32_t write_mode = 0;
};

struct TextWriteTableNameValue : WriteTableNameValue {
    std::string delimiter = ",";
    std::int32_t quote_strings = 0;  // 0 minimal, 1 all, 2 none
};

std::string real_text(double v) {
    char b[512];
    const int n = std::snprintf(b, sizeof b, "%f", v);
    return std::string(b, static_cast<std::size_t>(n));
}

std::string complex_text(double re, double im) {
    std::string s = real_text(re);
    if (!(im < 0)) s += '+';
    s += real_text(im);
    s += "*i";
    return s;
}

template <class T>
std::string element_text(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "1" : "0";
    } else if constexpr (std::is_same_v<T, std::complex<double>> || std::is_same_v<T, std::complex<float>>) {
        return complex_text(static_cast<double>(v.real()), static_cast<double>(v.imag()));
    } else if constexpr (std::is_floating_point_v<T>) {
        return real_text(static_cast<double>(v));
    } else if constexpr (std::is_signed_v<T>) {
        return std::to_string(static_cast<long long>(v));
    } else {
        return std::to_string(static_cast<unsigned long long>(v));
    }
}

// Wraps a text in double quotes as the options ask; inner quotes are doubled so the field reads back.
std::string quote_text_field(const std::string& s, const TextWriteTableNameValue& o) {
    bool wrap = o.quote_strings == 1;
    if (o.quote_strings == 0)
        wrap = s.find(o.delimiter) != std::string::npos || s.find_first_of("\"\r\n") != std::string::npos;
    if (!wrap) return s;
    std::string q = "\"";
    for (char c : s) {
        if (c == '"') q += '"';
        q += c;
    }
    q += '"';
    return q;
}

struct dense_texts {
    const za_obj& v;
    texts& out;
    template <class T>
    void operator()() {
        const auto& m = v.payload<matrix<T>>();
        for (long i = 0; i < static_cast<long>(m.size()); ++i) out.push_back(element_text(m.data()[i]));
    }
};
struct sparse_texts {
    const za_obj& v;
    texts& out;
    template <class T>
    void operator()() {
        const auto& m = v.payload<sparse_matrix<T>>();
        const long R = m.rows(), C = m.cols();
        const std::size_t base = out.size();
        out.resize(base + static_cast<std::size_t>(R * C), "0");
        for (long c = 0; c < C; ++c)
            for (long k = m.jc()[c]; k < m.jce()[c]; ++k)
                out[base + static_cast<std::size_t>(m.ir()[k] + c * R)] = element_text(m.pr()[k]);
    }
};

// One text per element in column-major order (char arrays: one per row). false: no formatter.
bool elements_to_text(const za_obj& v, const TextWriteTableNameValue& o, texts& out) {
    const int code = v.type();
    if (code == ZA_CHAR) {
        const auto& m = v.payload<matrix<char>>();
        if (m.ndims() != 2) arg_error("不支持写入字符矩阵。");
        const long R = m.rows(), C = m.cols();
        for (long r = 0; r < R; ++r) {
            std::string s;
            for (long k = 0; k < C; ++k) s += m.data()[r + k * R];
            out.push_back(quote_text_field(s, o));
        }
        return true;
    }
    if (code == ZA_STRING) {
        const auto& m = v.payload<matrix<std::string>>();
        for (long i = 0; i < static_cast<long>(m.size()); ++i) out.push_back(quote_text_field(m.data()[i], o));
        return true;
    }
    if (code == ZA_DATETIME) {
        const auto& d = v.payload<datetime>();
        for (long i = 0; i < static_cast<long>(d.data().size()); ++i) out.push_back(quote_text_field(d.display_string(i), o));
        return true;
    }
    if (code == ZA_DURATION) {
        const auto& d = v.payload<duration>();
        for (long i = 0; i < static_cast<long>(d.data().size()); ++i)
            out.push_back(quote_text_field(d.display_string(i, false), o));
        return true;
    }
    if (code == ZA_CALENDAR_DURATION) {
        const auto& d = v.payload<calendar_duration>();
        for (long i = 0; i < static_cast<long>(d.data().size()); ++i)
            out.push_back(quote_text_field(calendar_duration::elem_to_string(d.data().data()[i], d.get_format()), o));
        return true;
    }
    if (code == ZA_CATEGORICAL) {
        const auto& c = v.payload<categorical>();
        for (long i = 0; i < static_cast<long>(c.codes_.size()); ++i) {
            const long k = c.codes_.data()[i];
            const std::string name = k <= 0 || k >= static_cast<long>(c.category_names_.size())
                                         ? std::string("<undefined>")
                                         : c.category_names_[static_cast<std::size_t>(k)];
            out.push_back(quote_text_field(name, o));
        }
        return true;
    }
    if (with_dense_element_type(code, dense_texts{v, out})) return true;
    return with_sparse_element_type(code, sparse_texts{v, out});
}

bool writable_variable(int code) {
    return (code >= ZA_INT8 && code <= ZA_LOGICAL) || code == ZA_STRING || code == ZA_STRUCT || code == ZA_CELL ||
           (code >= ZA_SPARSE_DOUBLE && code <= ZA_SPARSE_LOGICAL) || code == ZA_DATETIME || code == ZA_DURATION ||
           code == ZA_CALENDAR_DURATION || code == ZA_CATEGORICAL;
}

void append_names(const std::string& name, long n, texts& header) {
    if (n == 1) header.push_back(name);
    else
        for (long k = 1; k <= n; ++k) header.push_back(name + "_" + std::to_string(k));
}

long header_count(const std::shared_ptr<const za_obj>& v) {
    const std::vector<long> d = internal::getTextDimVec(v);
    long n = 1;
    for (std::size_t i = 1; i < d.size(); ++i) n *= d[i];
    return d.size() < 2 ? 0 : n;
}

void append_cell_column_text(const za_obj& v, long R, texts& fields, const std::string& name,
                             const TextWriteTableNameValue& o, texts& header) {
    const auto& c = v.payload<cell_array>();
    const long m = R == 0 ? 0 : c.size() / R;
    std::vector<long> widths;
    for (long col = 0; col < m; ++col) {
        std::vector<texts> cells(static_cast<std::size_t>(R));
        std::size_t w = 0;
        for (long r = 0; r < R; ++r) {
            const auto& e = c.data().data()[r + col * R];
            if (!e || e->type() == ZA_STRUCT || e->type() == ZA_CELL) continue;
            if (!elements_to_text(*e, o, cells[static_cast<std::size_t>(r)])) arg_error("暂不支持这种数据类型。");
            w = std::max(w, cells[static_cast<std::size_t>(r)].size());
        }
        for (std::size_t j = 0; j < w; ++j)
            for (long r = 0; r < R; ++r) {
                const texts& t = cells[static_cast<std::size_t>(r)];
                fields.push_back(j < t.size() ? t[j] : std::string());
            }
        widths.push_back(static_cast<long>(w));
    }
    if (!o.write_variable_names) return;
    if (m == 1 && widths[0] == 1) {
        header.push_back(name);
        return;
    }
    for (long col = 0; col < m; ++col) {
        const long w = widths[static_cast<std::size_t>(col)];
        const std::string base = name + "_" + std::to_string(col + 1);
        if (w == 1) header.push_back(base);
        else
            for (long j = 1; j <= w; ++j) header.push_back(base + "_" + std::to_string(j));
    }
}

void write_table_text_impl(const table& t, const TextWriteTableNameValue& o) {
    // Every variable is checked before the file is touched.
    for (long i = 0; i < t.cols(); ++i) {
        const int code = t.column(i)->type();
        if (!writable_variable(code))
            throw std::invalid_argument(fs::formatText(tr("暂不支持写入具有 %s 变量的表。"), type_str(code)));
    }
    const long R = t.rows();
    texts fields, header;
    for (long i = 0; i < t.cols(); ++i) {
        const auto v = t.column(i);
        const std::string& name = t.column_name(i);
        if (v->type() == ZA_CELL) {
            append_cell_column_text(*v, R, fields, name, o, header);
            continue;
        }
        const long n = header_count(v);
        if (v->type() == ZA_STRUCT) fields.resize(fields.size() + static_cast<std::size_t>(R * std::max(n, 0L)));
        else elements_to_text(*v, o, fields);
        if (o.write_variable_names) append_names(name, n, header);
    }
    if (R > 0 && fields.size() % static_cast<std::size_t>(R) != 0) arg_error("读取表格数据失败。");
    const std::size_t K = R > 0 ? fields.size() / static_cast<std::size_t>(R) : 0;

    std::string text;
    const std::string& d = o.delimiter;
    if (o.write_variable_names) {
        if (o.write_row_names) text += t.dim_names().at(0);
        for (std::size_t k = 0; k < header.size(); ++k) {
            if (k || o.write_row_names) text += d;
            text += header[k];
        }
        text += '\n';
    }
    const auto& names = t.row_names();
    for (long r = 0; r < R; ++r) {
        if (o.write_row_names)
            text += names.empty() ? "Row" + std::to_string(r + 1) : names[static_cast<std::size_t>(r)];
        for (std::size_t k = 0; k < K; ++k) {
            if (k || o.write_row_names) text += d;
            text += fields[static_cast<std::size_t>(r) + k * static_cast<std::size_t>(R)];
        }
        text += '\n';
    }
    std::FILE* f = std::fopen(o.file_name.c_str(), o.write_mode == mode_overwrite ? "wb" : "ab");
    if (!f) throw std::invalid_argument(fs::formatText(tr("文件 %s 打开失败。"), o.file_name.c_str()));
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0 || !ok)
        throw std::invalid_argument(fs::formatText(tr("文件 %s 打开失败。"), o.file_name.c_str()));
}

std::string delimiter_alias(const std::string& d) {
    static const std::map<std::string, std::string> aliases = {
        {"comma", ","}, {"space", " "}, {"tab", "\t"}, {"semi", ";"}, {"bar", "|"}, {"\\t", "\t"}};
    const auto it = aliases.find(d);
    return it == aliases.end() ? d : it->second;
}

}  // namespace

namespace fs {

void builtin_writetable(inputs_t& in, outputs_t& out) {
    if (in.empty()) core_arg_error("输入参数过少。");
    check_outputs(out, 1);
    if (!is_no_result(out[0])) arg_error("输出参数太多。");
    if (in[0]->type() != ZA_TABLE) arg_error("第一个输入参数必须为表格。");
    std::string file = "table.txt";
    if (in.size() >= 2) {
        if (!is_text_arg(*in[1])) arg_error("指定多个参数的情况下，必须指定 filename。");
        file = in[1]->as_string();
        if (in.size() % 2 != 0)
            arg_error("参数的数目不正确。当提供附加参数时，必须提供文件名，并且每个参数名称后必须跟一个值。");
    }
    const std::size_t dot = file.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string() : file.substr(dot);
    DataFileType kind = ext == ".txt" ? DataFileType::text
                        : ext == ".dat" || ext == ".csv" ? DataFileType::csv
                        : ext == ".xls"                  ? DataFileType::xls
                        : ext == ".xlsx"                 ? DataFileType::xlsx
                                                         : DataFileType::unspecified;

    static const char* const names[] = {"WriteRowNames", "FileType", "WriteVariableNames", "WriteMode",
                                        "Delimiter",     "QuoteStrings", "Range",          "Sheet"};
    internal::NameValueParser parser;
    parser.add_logical_option(names[0], false);
    parser.add_string_opt_option(names[1], {"text", "spreadsheet"});
    parser.add_logical_option(names[2], true);
    parser.add_string_opt_option(names[3], {"inplace", "overwritesheet", "append", "replacefile", "overwrite"});
    parser.add_generic_object_option(names[4], nullptr);
    parser.add_string_opt_option(names[5], {"minimal", "all", "none"});
    parser.add_generic_object_option(names[6], nullptr);
    parser.add_generic_object_option(names[7], nullptr);
    auto parsed = parser.parse(in, 2);
    const auto has = [&](int k) { return !parser.is_default_value(names[k]); };
    const auto choice = [&](int k) { return has(k) ? std::get<int>(parsed[names[k]]) : -1; };
    std::map<int, std::shared_ptr<const za_obj>> given;
    for (int k : {4, 6, 7})
        if (has(k)) given[k] = std::get<std::shared_ptr<const za_obj>>(parsed[names[k]]);
    const bool row_names = std::get<bool>(parsed[names[0]]);
    const int file_type = choice(1);
    const bool var_names = std::get<bool>(parsed[names[2]]);
    const int mode = choice(3);
    const int quote = has(5) ? choice(5) : 0;

    if (kind == DataFileType::unspecified) {
        if (file_type < 0 && !ext.empty())
            throw std::invalid_argument(
                formatText(tr("未识别的拓展名 %s, 请使用 'FileType' 参数明确文件类型。"), ext.c_str()));
        if (file_type == 1) {
            if (ext.empty()) file += ".xlsx";
            kind = DataFileType::xlsx;
        } else {
            if (ext.empty()) file += ".txt";
            kind = DataFileType::text;
        }
    }
    const table& t = in[0]->payload<table>();
    if (!is_sheet_kind(kind)) {
        TextWriteTableNameValue o;
        o.file_name = file;
        o.write_row_names = row_names;
        o.write_variable_names = var_names;
        for (int k : {6, 7})
            if (has(k)) throw std::invalid_argument(formatText(tr("写入文本文件时不支持输入 %s 键值对。"), names[k]));
        if (has(4)) {
            if (!is_text_arg(*given[4])) arg_error("'Delimiter' 必须指定为字符串变量或字符向量。");
            o.delimiter = delimiter_alias(given[4]->as_string());
        }
        o.write_mode = mode < 0 ? mode_overwrite : mode;
        if (o.write_mode != mode_overwrite && o.write_mode != mode_append)
            arg_error("写入文本文件时，'WriteMode' 参数仅支持输入 'overwrite' 和 'append'。");
        o.quote_strings = quote;
        write_table_text_impl(t, o);
        return;
    }
    for (int k : {4, 5})
        if (has(k)) throw std::invalid_argument(formatText(tr("写入 Excel 文件时不支持输入 %s 键值对。"), names[k]));
    if (mode == mode_overwrite)
        arg_error("写入 Excel 文件时，'WriteMode' 参数仅支持输入 'inplace', 'overwritesheet', 'append' 和 'replacefile'。");
    if (kind == DataFileType::xls) {
        write_to_cout_flush(std::string(tr("暂不支持写入 .xls 文件，请改用 .xlsx 文件。")) + "\n");
        return;
    }
    arg_error("暂不支持写入 .xlsx 文件。");
}

}  // namespace fs

}  // namespace zelv

// writetable: arguments and options, and the delimited-text writer with its column formatters.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <limits>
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
#include <zelvara/zv_workbook/xlsx.hpp>

#include "../format_text.hpp"
#include "tableio_builtins.hpp"

namespace zelv {

namespace {

using fs::arg_error;
using fs::tr;
using texts = std::vector<std::string>;

// Both values are positions in the WriteMode choice list that builtin_writetable hands to the
// parser (inplace 0, overwritesheet 1, append 2, replacefile 3, overwrite 4). Reordering that list
// means changing these constants and the bare 1, 2 and 3 in write_table_xlsx_impl.
constexpr std::int32_t mode_append = 2, mode_overwrite = 4;

// Options common to both writers. builtin_writetable fills one of the derived records after the
// file kind is settled, so each writer sees only options valid for its kind.
struct WriteTableNameValue {
    virtual ~WriteTableNameValue() = default;
    std::string file_name;
    bool write_row_names = false;
    bool write_variable_names = true;
    std::int32_t write_mode = 0;
};

// The untouched range means start at A1 with no limit: an end row of 2147483647 or -1 makes
// write_table_xlsx_impl leave its budgets alone.
struct ExcelWriteTableNameValue : WriteTableNameValue {
    std::int32_t range[4] = {1, 1, 2147483647, 2147483647};  // 1-based; -1: open end after one corner
    // -1 stands for no sheet given and selects the first one; a number from the caller is at least
    // 1, so the two cannot collide.
    std::variant<std::int32_t, std::string> sheet = std::int32_t{-1};
};

// Also passed to elements_to_text by the .xlsx writer, through unquoted(), so a formatter has to
// cope with both uses.
struct TextWriteTableNameValue : WriteTableNameValue {
    std::string delimiter = ",";
    std::int32_t quote_strings = 0;  // 0 minimal, 1 all, 2 none
};

// As printf's %f (to_chars with a precision is defined to match it), without its format parsing.
std::string real_text(double v) {
    // The largest finite double has 309 digits before the point; with sign, point and 6 decimals
    // that is 317 characters, so 512 cannot overflow and r.ec needs no check.
    char b[512];
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 6);
    return std::string(b, r.ptr);
}

// Gives for example 1.000000-2.000000*i for (1, -2): a negative imaginary part brings its own
// sign, so a plus is added only otherwise. The negated comparison lets a NaN imaginary part take
// the plus as well.
std::string complex_text(double re, double im) {
    std::string s = real_text(re);
    if (!(im < 0)) s += '+';
    s += real_text(im);
    s += "*i";
    return s;
}

// Unquoted text of one numeric element. Integers are widened before to_string, so 8-bit types
// print as numbers, not characters; floating values go through real_text and thus have 6 decimals,
// 2.5 becoming 2.500000.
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
    // Minimal quoting wraps only what would break the line structure: the delimiter, a quote or a
    // line break. With a comma, a,b becomes "a,b" and a"b becomes "a""b", while plain ab stays
    // bare.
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

// Functor for with_dense_element_type, which picks T from the type code. Storage order is kept, so
// an R-row matrix appends its columns one after another, as the field list expects.
struct dense_texts {
    const za_obj& v;
    texts& out;
    template <class T>
    void operator()() {
        const auto& m = v.payload<matrix<T>>();
        for (long i = 0; i < static_cast<long>(m.size()); ++i) out.push_back(element_text(m.data()[i]));
    }
};
// Expands a sparse matrix to full size, since each element needs a field of its own in the text
// file.
struct sparse_texts {
    const za_obj& v;
    texts& out;
    template <class T>
    void operator()() {
        const auto& m = v.payload<sparse_matrix<T>>();
        const long R = m.rows(), C = m.cols();
        // out may already hold the fields of earlier variables, so positions are counted from its
        // present end.
        const std::size_t base = out.size();
        // Absent elements read as 0; the loop then overwrites just the stored ones. With R = 3, a
        // stored element at row 2 of column 1 (0-based) lands at base + 5.
        out.resize(base + static_cast<std::size_t>(R * C), "0");
        for (long c = 0; c < C; ++c)
            for (long k = m.jc()[c]; k < m.jce()[c]; ++k)
                out[base + static_cast<std::size_t>(m.ir()[k] + c * R)] = element_text(m.pr()[k]);
    }
};

// One text per element in column-major order (char arrays: one per row). false: no formatter.
bool elements_to_text(const za_obj& v, const TextWriteTableNameValue& o, texts& out) {
    const int code = v.type();
    // A char matrix is stored by columns, so the characters of row r lie R apart. Each row becomes
    // a single field, trailing blanks included.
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
            // Code 0, a negative code or one past the list prints as <undefined>, so entry 0 of
            // category_names_ is never written; code 2 prints category_names_[2].
            const std::string name = k <= 0 || k >= static_cast<long>(c.category_names_.size())
                                         ? std::string("<undefined>")
                                         : c.category_names_[static_cast<std::size_t>(k)];
            out.push_back(quote_text_field(name, o));
        }
        return true;
    }
    // Numbers skip quote_text_field and stay unquoted even when all strings are to be quoted. The
    // sparse attempt runs only if the dense dispatch did not take the code, and its result tells
    // the caller whether a formatter existed.
    if (with_dense_element_type(code, dense_texts{v, out})) return true;
    return with_sparse_element_type(code, sparse_texts{v, out});
}

bool writable_variable(int code) {
    return (code >= ZA_INT8 && code <= ZA_LOGICAL) || code == ZA_STRING || code == ZA_STRUCT || code == ZA_CELL ||
           (code >= ZA_SPARSE_DOUBLE && code <= ZA_SPARSE_LOGICAL) || code == ZA_DATETIME || code == ZA_DURATION ||
           code == ZA_CALENDAR_DURATION || code == ZA_CATEGORICAL;
}

// One column keeps the bare name; A with 3 columns gives A_1, A_2, A_3, and n = 0 adds nothing.
void append_names(const std::string& name, long n, texts& header) {
    if (n == 1) header.push_back(name);
    else
        for (long k = 1; k <= n; ++k) header.push_back(name + "_" + std::to_string(k));
}

// Columns a variable takes once its trailing dimensions are laid side by side: a 2-by-3-by-4 array
// has 12. Fewer than two dimensions count as none.
long header_count(const std::shared_ptr<const za_obj>& v) {
    const std::vector<long> d = internal::getTextDimVec(v);
    long n = 1;
    for (std::size_t i = 1; i < d.size(); ++i) n *= d[i];
    return d.size() < 2 ? 0 : n;
}

// Spreads a cell variable over text columns. Each cell column becomes as wide as its longest
// element, and shorter rows are padded. Two rows holding [1 2 3] and 'a' give three columns, with
// fields in the order 1.000000, a, 2.000000, blank, 3.000000, blank.
void append_cell_column_text(const za_obj& v, long R, texts& fields, const std::string& name,
                             const TextWriteTableNameValue& o, texts& header) {
    const auto& c = v.payload<cell_array>();
    // A table without rows would divide by zero here; it gets no columns and so no header names
    // either.
    const long m = R == 0 ? 0 : c.size() / R;
    std::vector<long> widths;
    for (long col = 0; col < m; ++col) {
        std::vector<texts> cells(static_cast<std::size_t>(R));
        std::size_t w = 0;
        for (long r = 0; r < R; ++r) {
            const auto& e = c.data().data()[r + col * R];
            // The skipped element leaves an empty list, so its row still gets w blank fields and
            // the following rows keep their place.
            if (!e || e->type() == ZA_STRUCT || e->type() == ZA_CELL) continue;
            if (!elements_to_text(*e, o, cells[static_cast<std::size_t>(r)])) arg_error("暂不支持这种数据类型。");
            w = std::max(w, cells[static_cast<std::size_t>(r)].size());
        }
        // Walks columns outside and rows inside, because fields is column-major: each pass adds
        // exactly R entries, padding included.
        for (std::size_t j = 0; j < w; ++j)
            for (long r = 0; r < R; ++r) {
                const texts& t = cells[static_cast<std::size_t>(r)];
                fields.push_back(j < t.size() ? t[j] : std::string());
            }
        widths.push_back(static_cast<long>(w));
    }
    if (!o.write_variable_names) return;
    // Only a lone one-wide column keeps the variable name. Otherwise names carry the cell column
    // and, if it is wider than one, the position in it: widths 1 and 2 give x_1, x_2_1, x_2_2. A
    // column of width 0 gets no name, matching its missing fields.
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

// Collects the fields of all variables in one flat column-major list, then joins them row by row
// into a single string. Formatting errors therefore surface before the file is opened, and an
// existing file is not truncated for a table that cannot be written.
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
        // A struct variable gets R blank fields per column, so the columns after it still line up
        // with their names.
        if (v->type() == ZA_STRUCT) fields.resize(fields.size() + static_cast<std::size_t>(R * std::max(n, 0L)));
        else elements_to_text(*v, o, fields);
        if (o.write_variable_names) append_names(name, n, header);
    }
    // The row loop finds column k at offset k * R, so each variable must have added whole columns;
    // a count that is no multiple of R would shift every later field.
    if (R > 0 && fields.size() % static_cast<std::size_t>(R) != 0) arg_error("读取表格数据失败。");
    const std::size_t K = R > 0 ? fields.size() / static_cast<std::size_t>(R) : 0;

    std::string text;
    const std::string& d = o.delimiter;
    if (o.write_variable_names) {
        if (o.write_row_names) text += t.dim_names().at(0);
        for (std::size_t k = 0; k < header.size(); ++k) {
            // A delimiter goes before each field except the first of the line, and the row name,
            // when written, is that first field.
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
    // Binary mode keeps the line ends as a bare \n on every platform. When appending, the header
    // line was already put into text, so it is repeated in the file unless variable names are
    // switched off.
    std::FILE* f = std::fopen(o.file_name.c_str(), o.write_mode == mode_overwrite ? "wb" : "ab");
    if (!f) throw std::invalid_argument(fs::formatText(tr("文件 %s 打开失败。"), o.file_name.c_str()));
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose comes first in the condition so that the file is closed even after a short write. It
    // is checked too, because buffered data may fail only when flushed.
    if (std::fclose(f) != 0 || !ok)
        throw std::invalid_argument(fs::formatText(tr("文件 %s 打开失败。"), o.file_name.c_str()));
}


// ---- .xlsx: one writer per variable kind, cells set on the document in memory ----

using workbook::XLWorksheet;
// Marks a column budget without limit; code that spends the budget must leave this value as it is,
// or it would turn into an ordinary count.
constexpr std::uint32_t unlimited = std::numeric_limits<std::uint32_t>::max();

// Takes 64-bit positions so that sums of a start cell and an offset arrive without wrapping; past
// this check they fit the 32-bit coordinates of the sheet.
void check_cell(std::uint64_t r, std::uint64_t c) {
    if (r < 1 || r > workbook::max_rows || c < 1 || c > workbook::max_columns)
        throw workbook::XLCellAddressError("Cell reference is invalid");
}

// Stores one value with the cell type nearest to T: logicals, strings and numbers keep their kind,
// while complex values, which have no cell type, go in as text. bool is tested first, or it would
// fall through to the integer branch and become a number.
template <class T>
void set_element(XLWorksheet& ws, std::uint64_t r, std::uint64_t c, const T& v) {
    check_cell(r, c);
    const auto R = static_cast<std::uint32_t>(r), C = static_cast<std::uint32_t>(c);
    if constexpr (std::is_same_v<T, bool>) {
        ws.set(R, C, v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        ws.set(R, C, v);
    } else if constexpr (std::is_same_v<T, std::complex<double>> || std::is_same_v<T, std::complex<float>>) {
        ws.set(R, C, complex_text(static_cast<double>(v.real()), static_cast<double>(v.imag())));
    } else if constexpr (std::is_floating_point_v<T>) {
        ws.set(R, C, static_cast<double>(v));
    } else if constexpr (std::is_same_v<T, unsigned long>) {
        // Above the signed range the nearest double keeps the magnitude.
        if (v > static_cast<unsigned long>(std::numeric_limits<std::int64_t>::max())) ws.set(R, C, static_cast<double>(v));
        else ws.set(R, C, static_cast<std::int64_t>(v));
    } else {
        ws.set(R, C, static_cast<std::int64_t>(v));
    }
}

// Options for reusing elements_to_text in the .xlsx writer: a cell needs no protection from
// delimiters, and added quotes would become part of its value. The static is built once, so the
// returned reference stays valid.
const TextWriteTableNameValue& unquoted() {
    static const TextWriteTableNameValue o = [] {
        TextWriteTableNameValue x;
        x.quote_strings = 2;
        return x;
    }();
    return o;
}

// Target area of one variable. rows and cols are already cut to the budgets and may be smaller
// than the variable, so they must not serve as its stride.
struct sheet_block {
    XLWorksheet& ws;
    std::uint64_t row, col;  // first data cell
    std::uint64_t rows, cols;
};

// Copies the part of a dense matrix that fits the block. R is the full row count of the variable
// and remains the stride when rows are cut: with R = 5 and 2 rows allowed, column 1 still starts
// at element 5.
struct dense_cells {
    const za_obj& v;
    const sheet_block& b;
    long R;
    template <class T>
    void operator()() {
        // Char matrices are written by row as text elsewhere; the empty body only lets the
        // dispatcher instantiate every type.
        if constexpr (!std::is_same_v<T, char>) {
            const auto& m = v.payload<matrix<T>>();
            for (std::uint64_t c = 0; c < b.cols; ++c)
                for (std::uint64_t r = 0; r < b.rows; ++r)
                    set_element(b.ws, b.row + r, b.col + c, m.data()[r + c * static_cast<std::uint64_t>(R)]);
        }
    }
};

// Fills the block with zeros, then sets the stored elements over them. Without the first pass,
// cells with earlier content would keep it when writing in place.
struct sparse_cells {
    const za_obj& v;
    const sheet_block& b;
    template <class T>
    void operator()() {
        const auto& m = v.payload<sparse_matrix<T>>();
        for (std::uint64_t c = 0; c < b.cols; ++c)
            for (std::uint64_t r = 0; r < b.rows; ++r) set_element(b.ws, b.row + r, b.col + c, std::int64_t{0});
        for (std::uint64_t c = 0; c < b.cols; ++c)
            for (long k = m.jc()[c]; k < m.jce()[c]; ++k)
                if (static_cast<std::uint64_t>(m.ir()[k]) < b.rows)
                    set_element(b.ws, b.row + static_cast<std::uint64_t>(m.ir()[k]), b.col + c, m.pr()[k]);
    }
};

// Names the w columns really taken, not the full width of the variable: three columns cut to two
// give x_1 and x_2, and cut to one give plain x.
void write_header(XLWorksheet& ws, std::uint64_t row, std::uint64_t col, const std::string& name, std::uint64_t w) {
    if (w == 1) set_element(ws, row, col, name);
    else
        for (std::uint64_t c = 0; c < w; ++c) set_element(ws, row, col + c, name + "_" + std::to_string(c + 1));
}

// Lays a dense element out along one sheet row in column-major order, so [1 2; 3 4] appears as 1,
// 3, 2, 4.
struct one_row {
    const za_obj& e;
    XLWorksheet& ws;
    std::uint64_t row, col, limit;
    template <class T>
    void operator()() {
        if constexpr (!std::is_same_v<T, char>) {
            const auto& m = e.payload<matrix<T>>();
            const std::uint64_t k = std::min<std::uint64_t>(limit, static_cast<std::uint64_t>(m.size()));
            for (std::uint64_t i = 0; i < k; ++i) set_element(ws, row, col + i, m.data()[i]);
        }
    }
};

// One cell-array element along a row from col, at most limit cells.
void write_cell_element(const za_obj& e, XLWorksheet& ws, std::uint64_t row, std::uint64_t col, std::uint64_t limit) {
    const int code = e.type();
    // Nested structs and cells leave their cells untouched; the caller has still reserved the
    // width for them.
    if (code == ZA_STRUCT || code == ZA_CELL || limit == 0) return;
    if (is_dense(code) && code != ZA_CHAR) {
        with_dense_element_type(code, one_row{e, ws, row, col, limit});
        return;
    }
    // Everything but dense numbers goes through the text formatter, so a sparse element inside a
    // cell array arrives as text, not as numeric cells.
    texts t;
    if (!elements_to_text(e, unquoted(), t)) arg_error("暂不支持这种数据类型。");
    for (std::uint64_t i = 0; i < std::min<std::uint64_t>(limit, t.size()); ++i) set_element(ws, row, col + i, t[i]);
}

// Writes a cell variable and returns the sheet columns used. Every cell column gets the width of
// its largest element, cut to what is left of the budget: widths 3 and 3 with a budget of 4 become
// 3 and 1, named x_1_1, x_1_2, x_1_3 and x_2.
std::uint64_t write_cell_variable(const za_obj& v, XLWorksheet& ws, const std::string& name, bool header,
                                  std::uint64_t row, std::uint64_t col, std::uint64_t row_budget,
                                  std::uint64_t col_budget) {
    const auto& cells = v.payload<cell_array>();
    const long R = cells.rows();
    const long m = R == 0 ? 0 : cells.size() / R;
    const std::uint64_t hb = header ? 1 : 0;
    // The unsigned subtraction cannot wrap, because write_table_column_xlsx returns early on a row
    // budget of 0 and hb is at most 1.
    const std::uint64_t h = std::min<std::uint64_t>(row_budget - hb, static_cast<std::uint64_t>(R));
    std::vector<std::uint64_t> widths;
    std::uint64_t used = 0;
    // Stops once the budget is used up; the remaining cell columns then get neither values nor
    // names, as widths has no entry for them.
    for (long j = 0; j < m && used < col_budget; ++j) {
        std::uint64_t w = 0;
        // The width is taken over all R rows, also those the row budget cuts off, so the layout
        // does not depend on how many rows are shown.
        for (long r = 0; r < R; ++r) {
            const auto& e = cells.data().data()[r + j * R];
            if (!e) continue;
            std::uint64_t n = 1;
            for (long d : internal::getTextDimVec(e)) n *= static_cast<std::uint64_t>(std::max(d, 0L));
            w = std::max(w, n);
        }
        w = std::min(w, col_budget - used);
        for (std::uint64_t r = 0; r < h; ++r) {
            const auto& e = cells.data().data()[static_cast<long>(r) + j * R];
            if (e) write_cell_element(*e, ws, row + hb + r, col + used, w);
        }
        widths.push_back(w);
        used += w;
    }
    if (header) {
        const bool single = std::all_of(widths.begin(), widths.end(), [](std::uint64_t w) { return w == 1; });
        if (single && widths.size() <= 1) {
            set_element(ws, row, col, name);
        } else {
            std::uint64_t c = col;
            for (std::size_t j = 0; j < widths.size(); ++j) {
                const std::string base = name + "_" + std::to_string(j + 1);
                if (widths[j] == 1) set_element(ws, row, c, base);
                else
                    for (std::uint64_t k = 0; k < widths[j]; ++k) set_element(ws, row, c + k, base + "_" + std::to_string(k + 1));
                // Moves by the same widths as the data loop, which keeps each name above its
                // values.
                c += widths[j];
            }
        }
    }
    return used;
}

// The sheet columns the variable takes; nothing is written when either budget is 0.
std::uint64_t write_table_column_xlsx(const std::shared_ptr<const za_obj>& v, XLWorksheet& ws, const std::string& name,
                                      bool header, std::uint64_t row, std::uint64_t col, std::uint64_t row_budget,
                                      std::uint64_t col_budget) {
    // This test also protects the header arithmetic below and in write_cell_variable, which relies
    // on at least one row being available.
    if (row_budget == 0 || col_budget == 0) return 0;
    const int code = v->type();
    const std::uint64_t hb = header ? 1 : 0;
    if (code == ZA_CELL) return write_cell_variable(*v, ws, name, header, row, col, row_budget, col_budget);
    const std::vector<long> d = internal::getTextDimVec(v);
    std::uint64_t K = 1;
    // Trailing dimensions are laid side by side, as in the text writer: 2-by-3-by-4 takes 12
    // columns. Negative sizes count as 0 before the unsigned cast.
    for (std::size_t i = 1; i < d.size(); ++i) K *= static_cast<std::uint64_t>(std::max(d[i], 0L));
    const long R = d.empty() ? 0 : d[0];
    std::uint64_t w = std::min(col_budget, K);
    // The header uses up one row of the budget: a budget of 4 with a header leaves room for 3 data
    // rows.
    const std::uint64_t h =
        row_budget <= hb ? 0 : std::min<std::uint64_t>(row_budget - hb, static_cast<std::uint64_t>(std::max(R, 0L)));
    const sheet_block b{ws, row + hb, col, h, w};
    // A char matrix takes one sheet column however many characters its rows have, so it returns 1
    // instead of w.
    if (code == ZA_CHAR) {
        if (v->payload<matrix<char>>().ndims() != 2) arg_error("不支持写入字符矩阵。");
        texts t;
        elements_to_text(*v, unquoted(), t);
        for (std::uint64_t r = 0; r < h && r < t.size(); ++r) set_element(ws, row + hb + r, col, t[r]);
        if (header) set_element(ws, row, col, name);
        return 1;
    }
    // Nothing is written for a struct, but its width is still returned, so its columns are named
    // and the next variable starts to the right of them.
    if (code == ZA_STRUCT) {
        if (d.size() < 2) w = 1;
    } else if (is_dense(code)) {
        with_dense_element_type(code, dense_cells{*v, b, R});
    } else if (code == ZA_STRING) {
        // Strings are stored as a matrix like the numbers, so the same functor is called directly
        // with the type given by hand.
        dense_cells{*v, b, R}.operator()<std::string>();
    } else if (code >= ZA_SPARSE_DOUBLE && code <= ZA_SPARSE_LOGICAL) {
        with_sparse_element_type(code, sparse_cells{*v, b});
    } else if (code == ZA_DATETIME || code == ZA_DURATION || code == ZA_CALENDAR_DURATION || code == ZA_CATEGORICAL) {
        texts t;
        elements_to_text(*v, unquoted(), t);
        for (std::uint64_t c = 0; c < w; ++c)
            for (std::uint64_t r = 0; r < h; ++r)
                set_element(ws, b.row + r, col + c, t[r + c * static_cast<std::uint64_t>(R)]);
    } else {
        arg_error("暂不支持这种数据类型。");
    }
    if (header) write_header(ws, row, col, name, w);
    return w;
}

std::string lower(std::string s) {
    // The cast to unsigned char is required: tolower is undefined for negative values, which bytes
    // of non-ASCII names may be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The whole write happens on the document in memory; the file changes only at the final save.
void write_table_xlsx_impl(const table& t, const ExcelWriteTableNameValue& o) {
    const std::string& file = o.file_name;
    std::int32_t mode = o.write_mode;
    std::unique_ptr<workbook::XLDocument> doc;
    try {
        std::error_code ec;
        const bool exists = std::filesystem::exists(file, ec);
        // Thrown only to reach the handler below, so a failed lookup and an unreadable workbook
        // give the same message.
        if (ec) throw std::runtime_error(ec.message());
        // A new workbook is treated as replacefile whatever mode was asked for. Append to a
        // missing file thus starts at the given range and not below existing rows.
        if (!exists) mode = 3;
        doc = exists ? workbook::XLDocument::open(file) : workbook::XLDocument::create();
    } catch (const std::exception&) {
        throw std::invalid_argument(fs::formatText(
            tr("无法将文件 '%s' 作为工作簿打开。请确认该文件存在，提供了读取访问权限，并且文件为有效的电子表格文件。"),
            file.c_str()));
    }
    const std::vector<std::string> names = doc->worksheet_names();
    const std::size_t n = names.size();
    std::string target;
    std::size_t position = 1;
    if (const auto* p = std::get_if<std::int32_t>(&o.sheet)) {
        if (*p == -1) {
            // With no sheet given, replacefile drops all sheets but the first, which is then
            // emptied further down.
            if (mode == 3)
                for (std::size_t k = 1; k < n; ++k) doc->delete_sheet(names[k]);
            target = names.at(0);
        } else if (static_cast<std::size_t>(*p) > n) {
            char text[512];
            std::snprintf(text, sizeof text, tr("警告: 指定的工作表索引 %1$1d 超出了工作簿中的工作表数目 %2$2d 。\n"), *p,
                          static_cast<int>(n));
            write_to_cout_flush(text);
            // Fills the gap so that the index becomes real: with 1 sheet and index 3, Sheet2 and
            // Sheet3 are added and the table goes to Sheet3.
            for (std::size_t k = n + 1; k <= static_cast<std::size_t>(*p); ++k) doc->add_worksheet("Sheet" + std::to_string(k));
            target = "Sheet" + std::to_string(*p);
            position = static_cast<std::size_t>(*p);
        } else {
            position = static_cast<std::size_t>(*p);
            target = names[position - 1];
        }
    } else {
        const std::string& s = std::get<std::string>(o.sheet);
        // Sheet names are compared without regard to ASCII case, and the spelling found in the
        // workbook is the one used from here on.
        const auto hit = std::find_if(names.begin(), names.end(), [&](const std::string& x) { return lower(x) == lower(s); });
        if (hit != names.end()) {
            target = *hit;
            position = static_cast<std::size_t>(hit - names.begin()) + 1;
        } else {
            doc->add_worksheet(s);
            target = s;
            position = n + 1;
        }
    }
    // Both overwritesheet and replacefile empty the target by replacing it with a fresh sheet of
    // the same name.
    if (mode == 1 || mode == 3) {
        // A workbook must keep at least one sheet, so a lone target cannot be deleted first. A
        // temporary sheet is added, the target removed, and the temporary one takes over its name
        // once that is free.
        if (doc->worksheet_names().size() == 1) {
            const std::string temp = "Temp" + target;
            doc->add_worksheet(temp);
            doc->delete_sheet(target);
            doc->rename_sheet(temp, target);
        } else {
            doc->delete_sheet(target);
            doc->add_worksheet(target);
            // The fresh sheet goes back to the place of the old one; position is 1-based and was
            // noted before the deletion.
            doc->move_sheet(target, position);
        }
    }
    // Fetched only now, because the sheet of this name may just have been replaced.
    XLWorksheet& ws = doc->worksheet(target);
    const std::uint64_t hb = o.write_variable_names ? 1 : 0;
    // The row budget counts the header, so it is never below hb and row_budget - hb cannot wrap.
    std::uint64_t row = 1, col = 1, row_budget = static_cast<std::uint64_t>(t.rows()) + hb, col_budget = unlimited;
    if (mode == 2) {
        // Appending starts in column 1 below the last row of the sheet and ignores a given range;
        // the header, if wanted, is written again there.
        row = std::uint64_t{ws.row_count()} + 1;
    } else {
        row = static_cast<std::uint64_t>(o.range[0]);
        col = static_cast<std::uint64_t>(o.range[1]);
        // Only a range with two corners limits the output. B2:D5 gives 4 rows, one of them for the
        // header if there is one, and 3 columns; what does not fit is dropped silently.
        if (o.range[2] != -1 && o.range[2] != 2147483647) {
            row_budget = std::min<std::uint64_t>(row_budget, static_cast<std::uint64_t>(o.range[2] - o.range[0] + 1));
            col_budget = static_cast<std::uint64_t>(o.range[3] - o.range[1] + 1);
        }
    }
    // Row names take the first column of the range and one unit of its budget, so B2:D5 then
    // leaves two columns for variables.
    if (o.write_row_names && col_budget > 0) {
        if (o.write_variable_names) set_element(ws, row, col, t.dim_names().at(0));
        const auto& rn = t.row_names();
        const std::uint64_t m = std::min<std::uint64_t>(static_cast<std::uint64_t>(t.rows()), row_budget - hb);
        for (std::uint64_t r = 0; r < m; ++r)
            set_element(ws, row + hb + r, col, rn.empty() ? "Row" + std::to_string(r + 1) : rn[r]);
        ++col;
        if (col_budget != unlimited) --col_budget;
    }
    for (long i = 0; i < t.cols(); ++i) {
        // Once the column budget is spent, the call returns 0 and writes nothing, so the remaining
        // variables fall away without an extra test.
        const std::uint64_t w = write_table_column_xlsx(t.column(i), ws, t.column_name(i), o.write_variable_names, row,
                                                        col, row_budget, col_budget);
        col += w;
        // w never exceeds the budget passed in, so the unsigned value reaches 0 at the lowest.
        if (col_budget != unlimited) col_budget -= w;
    }
    doc->save(file);
}

// Matches exactly and by case; the last key is the two characters backslash and t, as typed in a
// char literal. Any other text is returned unchanged, so delimiters of several characters are
// possible.
std::string delimiter_alias(const std::string& d) {
    static const std::map<std::string, std::string> aliases = {
        {"comma", ","}, {"space", " "}, {"tab", "\t"}, {"semi", ";"}, {"bar", "|"}, {"\\t", "\t"}};
    const auto it = aliases.find(d);
    return it == aliases.end() ? d : it->second;
}

const char* const corner_message = "'Range' 参数必须指定为 'Corner1' 或 'Corner1:Corner2' 这种形式。";

// Accepts nothing but a reference to a single cell; row and col come back 0-based.
void full_cell(const std::string& text, std::uint32_t& row, std::uint32_t& col) {
    if (parse_cell_reference(row, col, text) != ref_cell) arg_error(corner_message);
}

// Turns the Range text into 1-based corners in the order first row, first column, last row, last
// column. C4 gives 4, 3, -1, -1, where -1 leaves the end open.
void parse_writetable_range(const za_obj& v, std::int32_t (&range)[4]) {
    if (!fs::is_text_arg(v)) arg_error("'Range' 参数必须指定为字符向量或字符串标量。");
    const std::string s = v.as_string();
    const std::size_t colon = s.find(':');
    std::uint32_t a[2] = {0, 0}, b[2] = {0, 0};
    if (colon == std::string::npos) {
        full_cell(s, a[0], a[1]);
        range[0] = static_cast<std::int32_t>(a[0] + 1), range[1] = static_cast<std::int32_t>(a[1] + 1);
        range[2] = range[3] = -1;
        return;
    }
    // A second colon is rejected here, before the text is split at the first one.
    if (s.rfind(':') != colon) arg_error(corner_message);
    full_cell(s.substr(0, colon), a[0], a[1]);
    full_cell(s.substr(colon + 1), b[0], b[1]);
    // The corners may be given in any order: D5:B2 gives 2, 2, 5, 4 just like B2:D5. The budgets
    // in write_table_xlsx_impl depend on the end not lying before the start.
    range[0] = static_cast<std::int32_t>(std::min(a[0], b[0]) + 1);
    range[1] = static_cast<std::int32_t>(std::min(a[1], b[1]) + 1);
    range[2] = static_cast<std::int32_t>(std::max(a[0], b[0]) + 1);
    range[3] = static_cast<std::int32_t>(std::max(a[1], b[1]) + 1);
}

}  // namespace

namespace fs {

// Checks the arguments, settles the file kind, then fills the option record for that kind and
// calls its writer. Options of the other kind are refused, not ignored.
void builtin_writetable(inputs_t& in, outputs_t& out) {
    if (in.empty()) core_arg_error("输入参数过少。");
    check_outputs(out, 1);
    if (!is_no_result(out[0])) arg_error("输出参数太多。");
    if (in[0]->type() != ZA_TABLE) arg_error("第一个输入参数必须为表格。");
    std::string file = "table.txt";
    if (in.size() >= 2) {
        if (!is_text_arg(*in[1])) arg_error("指定多个参数的情况下，必须指定 filename。");
        file = in[1]->as_string();
        // Table and file name make two arguments and each option adds two, so a valid count is
        // even; a lone table is the exception and goes to table.txt.
        if (in.size() % 2 != 0)
            arg_error("参数的数目不正确。当提供附加参数时，必须提供文件名，并且每个参数名称后必须跟一个值。");
    }
    const std::size_t dot = file.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string() : file.substr(dot);
    // Extensions are compared by case, so .TXT or .XLSX counts as unrecognised and needs FileType.
    DataFileType kind = ext == ".txt" ? DataFileType::text
                        : ext == ".dat" || ext == ".csv" ? DataFileType::csv
                        : ext == ".xls"                  ? DataFileType::xls
                        : ext == ".xlsx"                 ? DataFileType::xlsx
                                                         : DataFileType::unspecified;

    // The lambdas and the literal indices below address options by their position here, so new
    // names belong at the end.
    static const char* const names[] = {"WriteRowNames", "FileType", "WriteVariableNames", "WriteMode",
                                        "Delimiter",     "QuoteStrings", "Range",          "Sheet"};
    internal::NameValueParser parser;
    parser.add_logical_option(names[0], false);
    parser.add_string_opt_option(names[1], {"text", "spreadsheet"});
    parser.add_logical_option(names[2], true);
    // The parser yields the position of the choice, which is stored directly as write_mode; the
    // order is therefore part of the contract with both writers.
    parser.add_string_opt_option(names[3], {"inplace", "overwritesheet", "append", "replacefile", "overwrite"});
    parser.add_generic_object_option(names[4], nullptr);
    // The order has to match the quote_strings codes: 0 minimal, 1 all, 2 none.
    parser.add_string_opt_option(names[5], {"minimal", "all", "none"});
    parser.add_generic_object_option(names[6], nullptr);
    parser.add_generic_object_option(names[7], nullptr);
    auto parsed = parser.parse(in, 2);
    const auto has = [&](int k) { return !parser.is_default_value(names[k]); };
    // -1 marks an option not given, so the defaults can differ between the text and the .xlsx
    // branch.
    const auto choice = [&](int k) { return has(k) ? std::get<int>(parsed[names[k]]) : -1; };
    std::map<int, std::shared_ptr<const za_obj>> given;
    for (int k : {4, 6, 7})
        if (has(k)) given[k] = std::get<std::shared_ptr<const za_obj>>(parsed[names[k]]);
    const bool row_names = std::get<bool>(parsed[names[0]]);
    const int file_type = choice(1);
    const bool var_names = std::get<bool>(parsed[names[2]]);
    const int mode = choice(3);
    const int quote = has(5) ? choice(5) : 0;

    // FileType matters only here; a recognised extension decides by itself, even against a given
    // FileType.
    if (kind == DataFileType::unspecified) {
        if (file_type < 0 && !ext.empty())
            throw std::invalid_argument(
                formatText(tr("未识别的拓展名 %s, 请使用 'FileType' 参数明确文件类型。"), ext.c_str()));
        // Position 1 is spreadsheet. A name without extension gets one, so data becomes data.xlsx,
        // or data.txt if FileType is text or absent; an unknown extension such as .log is kept.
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
        // Text files are replaced by default, whereas a workbook is by default changed in place.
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
    // No exception is raised for .xls: a message is printed and the call returns with nothing
    // written.
    if (kind == DataFileType::xls) {
        write_to_cout_flush(std::string(tr("暂不支持写入 .xls 文件，请改用 .xlsx 文件。")) + "\n");
        return;
    }
    ExcelWriteTableNameValue o;
    o.file_name = file;
    o.write_row_names = row_names;
    o.write_variable_names = var_names;
    o.write_mode = mode < 0 ? 0 : mode;
    if (has(7)) {
        const za_obj& v = *given[7];
        if (is_text_arg(v)) {
            o.sheet = v.as_string();
        } else {
            // A value that as_int cannot convert leaves k empty, so it ends in the same error as a
            // number out of range.
            std::optional<long> k;
            try {
                k = v.as_int();
            } catch (const std::exception&) {
            }
            // The upper bound makes the cast to 32 bits lossless, and the lower one keeps the -1
            // marker for no sheet out of reach.
            if (!k || *k < 1 || *k > 0x7FFFFFFF) arg_error("'Sheet' 必须是字符串标量、字符向量或正整数标量。");
            o.sheet = static_cast<std::int32_t>(*k);
        }
    }
    if (has(6)) parse_writetable_range(*given[6], o.range);
    write_table_xlsx_impl(t, o);
}

}  // namespace fs

}  // namespace zelv

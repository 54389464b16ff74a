// char: numeric codes, stacked arguments, cells of text, string arrays and function handles as
// char arrays; cellstr: text as a cell of char arrays.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../index/dense_types.hpp"
#include "../message.hpp"
#include "text.hpp"
#include "text_dates.hpp"

namespace zelv::internal {

const char* const k_char_help =
    "\n"
    "char 转化为字符数组。\n"
    "\n"
    "    C = char(A) 将数值数组 A 的元素作为字符编码（0 到 127）转化为字符。\n"
    "    C = char(A1, ..., An) 将各参数作为行堆叠为一个字符矩阵，较短的行以空格补齐。\n"
    "    C = char(str) 将字符串数组转化为字符数组，每个字符串一行。\n"
    "    C = char(cellstr) 将字符向量元胞数组转化为字符矩阵，每个元素一行。\n"
    "    C = char(D, fmt, locale) 按格式将 datetime、duration 或 calendarDuration 数组转化为文本。\n"
    "\n"
    "示例：\n"
    "    char(72, 'ab')\n"
    "    char({'a', 'bcd'})\n";

const char* const k_cellstr_help =
    "\n"
    "cellstr 转换为字符向量元胞数组。\n"
    "\n"
    "    C = cellstr(A) 将字符数组 A 的每一行（去掉尾随空白）作为 C 的一个元素。\n"
    "    C = cellstr(str) 将字符串数组的每个元素转化为字符向量。\n"
    "    C = cellstr(C0) 将元胞中的字符串标量转化为字符向量。\n"
    "\n"
    "示例：\n"
    "    cellstr(['ab '; 'cde'])\n";

namespace {

// Byte of one element under its type's clamp into 0..127.
template <class T> char char_code(T v) {
    // Bytes from 0x80 up become 0 here, while numbers above 127 become 127 in the branches below.
    if constexpr (std::is_same_v<T, char>) {
        return (static_cast<unsigned char>(v) & 0x80) ? char(0) : v;
    } else if constexpr (std::is_floating_point_v<T>) {
        // NaN and negatives give 0: the comparison is false for NaN.
        if (v > T(127)) return char(127);
        // The value is within 0..127 here, so the conversion to int is defined and cuts the
        // fraction: 65.9 gives 65, 'A'.
        return v >= T(0) ? static_cast<char>(static_cast<int>(v)) : char(0);
    } else if constexpr (std::is_signed_v<T>) {
        return v < 0 ? char(0) : (v > 127 ? char(127) : static_cast<char>(v));
    } else {
        return v > 127u ? char(127) : static_cast<char>(v);
    }
}

// Rows and columns that one argument takes among several: an empty input still takes a row,
// and dims after the first are read as columns.
void argument_extent(const std::vector<long>& d, long& rows, long& cols) {
    // A 2x3x4 input takes 2 rows and 12 columns, a 0x0 one takes 1 row and no columns.
    // write_char_rows advances its offset by the same row count; the two must agree, or rows would
    // land in the wrong place.
    rows = d[0] > 0 ? d[0] : 1;
    cols = 1;
    for (std::size_t k = 1; k < d.size(); ++k) cols *= d[k];
}

// Writes the elements of src into result from row offset on, then advances the offset.
template <class T>
void write_char_rows(const matrix<T>& src, matrix<char>& result, long& offset, long result_rows) {
    const matrix<T> a = src.contiguous();
    const long n = a.size();
    const long d0 = a.dim(0);
    char* r = result.data();
    const T* p = a.data();
    if (d0 > 0) {
        // Element i sits in row i % d0 and column i / d0 of src. With a 2x3 src, offset 1 and 4
        // result rows, i = 3 goes to row 2, column 1, which is byte 6.
        for (long i = 0; i < n; ++i) r[(offset + i % d0) + (i / d0) * result_rows] = char_code(p[i]);
    }
    // An input without rows writes nothing but still uses up a row, which keeps the blanks it was
    // filled with.
    offset += d0 > 0 ? d0 : 1;
}

// Takes any type code between the two ends, so it depends on the order of those type constants.
bool is_char_code_input(int t) { return (t >= ZA_INT8 && t <= ZA_SINGLE) || t == ZA_CHAR; }

// Calls f(type_tag<T>{}) for the element types that convert to character codes.
template <class F> void with_code_type(int code, F&& f) {
    with_dense_type(code, [&](auto tag) {
        using T = typename decltype(tag)::type;
        // f is not even instantiated for bool and non-arithmetic element types, so callers can use
        // char_code on T freely. For such a type f does not run and variables it would set keep
        // their values.
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) f(tag);
    });
}

void char_from_numeric(const text_inputs& in, text_outputs& out) {
    // Checks all types before anything is allocated, and makes sure that with_code_type is not
    // handed a type outside the numeric and char ones.
    for (const auto& a : in)
        if (!is_char_code_input(a->type())) msg::arg_error("不支持将 %s 类型变量转化为 char。", type_str(a->type()));
    // A lone argument keeps its dims, including those past the second, and an empty one takes no
    // row. With its own row count as result_rows, the index in write_char_rows comes out as plain
    // i.
    if (in.size() == 1) {
        with_code_type(in[0]->type(), [&](auto tag) {
            using T = typename decltype(tag)::type;
            const matrix<T>& a = in[0]->payload<matrix<T>>();
            auto* m = new matrix<char>(a.dim_vec());
            long offset = 0;
            write_char_rows(a, *m, offset, a.dim(0));
            out[0] = std::make_shared<za_obj>(ZA_CHAR, m);
        });
        return;
    }
    long rows = 0, cols = 0;
    for (const auto& a : in) {
        long r = 0, c = 0;
        with_code_type(a->type(), [&](auto tag) {
            argument_extent(a->payload<matrix<typename decltype(tag)::type>>().dim_vec(), r, c);
        });
        rows += r;
        cols = std::max(cols, c);
    }
    auto* m = new matrix<char>(std::vector<long>{rows, cols});
    // Blanks first, so rows shorter than the widest argument are padded without further work. For
    // char(72, 'ab') the matrix is 2x2 with rows "H " and "ab".
    if (m->size() > 0) std::memset(m->data(), ' ', static_cast<std::size_t>(m->size()));
    auto result = std::make_shared<za_obj>(ZA_CHAR, m);
    long offset = 0;
    for (const auto& a : in)
        with_code_type(a->type(), [&](auto tag) {
            using T = typename decltype(tag)::type;
            write_char_rows(a->payload<matrix<T>>(), *m, offset, rows);
        });
    out[0] = result;
}

// Every element must be a char vector (empty, or 2-d with one row); an empty cell passes.
void cellstr_to_char(const za_obj& value, text_outputs& out) {
    const matrix<std::shared_ptr<za_obj>> cells = value.payload<cell_array>().data().contiguous();
    const long n = cells.size();
    std::vector<const char*> bytes(static_cast<std::size_t>(n));
    std::vector<long> lengths(static_cast<std::size_t>(n));
    long width = 0;
    for (long j = 0; j < n; ++j) {
        const za_obj& e = *cells[j];
        if (e.type() != ZA_CHAR) msg::arg_error("当参数为 cell 类型时，每个元素必须为字符向量。");
        const matrix<char>& m = e.payload<matrix<char>>();
        const long len = m.size();
        if (m.ndims() != 2 || (len > 0 && m.rows() != 1)) msg::arg_error("当参数为 cell 类型时，每个元素必须为字符向量。");
        if (len > 0 && !m.is_contiguous()) throw std::runtime_error("同类 blt 时假定存储连续。请先调用 .contiguous()。");
        bytes[static_cast<std::size_t>(j)] = m.data();
        lengths[static_cast<std::size_t>(j)] = len;
        width = std::max(width, len);
    }
    auto* m = new matrix<char>(std::vector<long>{n, width});
    auto result = std::make_shared<za_obj>(ZA_CHAR, m);
    // Blocks of rows column by column: the block's texts stay in cache while every write runs
    // down the storage.
    constexpr long block = 64;
    char* r = m->data();
    for (long j0 = 0; j0 < n; j0 += block) {
        const long j1 = std::min(n, j0 + block);
        for (long c = 0; c < width; ++c) {
            char* col = r + c * n;
            for (long j = j0; j < j1; ++j) {
                const auto u = static_cast<std::size_t>(j);
                // The length test pads short texts and also keeps the pointer of an empty element
                // from being read. {'a', 'bcd'} gives a 2x3 matrix with rows "a  " and "bcd".
                col[j] = c < lengths[u] ? bytes[u][c] : ' ';
            }
        }
    }
    out[0] = result;
}

// For an anonymous function, anything before the first '@' is dropped. In either case the text is
// then cut at its first line feed, so the result is one line.
std::shared_ptr<za_obj> handle_text(const function_handle& fh) {
    std::string text = fh.data();
    if (fh.type() == FH_ANONYMOUS) {
        const auto at = text.find('@');
        if (at != std::string::npos) text.erase(0, at);
    }
    const auto lf = text.find('\n');
    if (lf != std::string::npos) text.resize(lf);
    return std::make_shared<za_obj>(text.c_str(), ZA_CHAR);
}

const std::string& whitespace_bytes() {
    static const std::string set = " \t\n\r\f\v";
    return set;
}

void trim_trailing_whitespace(std::string& text) {
    const auto last = text.find_last_not_of(whitespace_bytes());
    // A text of nothing but whitespace has no last other character and is erased completely; "ab
    // \t" keeps its first two bytes.
    text.erase(last == std::string::npos ? 0 : last + 1);
}

bool is_string_scalar(const za_obj& v) {
    return v.type() == ZA_STRING && v.payload<matrix<std::string>>().size() == 1;
}

// Passes a NUL-terminated pointer, so a text with a NUL byte inside ends there.
std::shared_ptr<za_obj> char_row_of(const std::string& text) {
    return std::make_shared<za_obj>(text.c_str(), ZA_CHAR);
}

}  // namespace

std::shared_ptr<za_obj> string_array_to_char(const matrix<std::string>& src) {
    const matrix<std::string> s = src.contiguous();
    const long n = s.size();
    // One empty string becomes 0x0; several empty strings keep their rows, so a 3x1 array of them
    // becomes 3x0.
    if (n == 1 && s[0].empty()) return std::make_shared<za_obj>(ZA_CHAR, new matrix<char>(0, 0));
    // The width is in bytes, and so is the padding below; a multi-byte character takes as many
    // columns as it has bytes.
    std::size_t width = 0;
    for (long i = 0; i < n; ++i) width = std::max(width, s[i].size());
    const std::vector<long>& d = s.dim_vec();
    // The characters become the second dimension and the array's own columns move behind it,
    // unless there is just one. A 2x3 array with width 4 becomes [2 4 3], a 3x1 array becomes [3
    // 4].
    std::vector<long> dims{d[0], static_cast<long>(width)};
    if (d[1] != 1) dims.push_back(d[1]);
    dims.insert(dims.end(), d.begin() + 2, d.end());
    auto* m = new matrix<char>(dims);
    if (m->size() > 0) std::memset(m->data(), ' ', static_cast<std::size_t>(m->size()));
    auto result = std::make_shared<za_obj>(ZA_CHAR, m);
    // Texts that are all empty leave no characters to place (and no data to point into).
    if (width == 0) return result;
    const long rows = d[0];
    const long page = rows * static_cast<long>(width);
    char* r = m->data();
    for (long i = 0; i < n; ++i) {
        // String i goes to row i % rows of page i / rows, and its characters lie rows bytes apart.
        // In the 2x4x3 case i = 3 starts at 1 + 1 * 8 = 9 and continues at 11 and 13. With zero
        // rows there are no strings, so the division is not reached.
        char* base = r + (i % rows) + (i / rows) * page;
        const std::string& t = s[i];
        for (std::size_t c = 0; c < t.size(); ++c) base[static_cast<long>(c) * rows] = t[c];
    }
    return result;
}

void builtin_char(text_inputs& in, text_outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const za_obj& first = *in[0];
    const int t = first.type();
    // Dates come before the test for several arguments, since their second and third inputs are
    // not rows to stack.
    if (t == ZA_DATETIME || t == ZA_DURATION || t == ZA_CALENDAR_DURATION) {
        if (in.size() > 3) msg::arg_error("输入参数过多。");
        // One row per element, in column-major order.
        matrix<std::string> texts = date_texts(in, false);
        texts.reshape(texts.size(), 1);
        out[0] = string_array_to_char(texts);
        return;
    }
    // With several arguments all must be numeric or char; a string array or a cell among them is
    // rejected in char_from_numeric.
    if (in.size() > 1) return char_from_numeric(in, out);
    switch (t) {
        case ZA_CHAR: out[0] = std::make_shared<za_obj>(first); return;
        case ZA_STRING: out[0] = string_array_to_char(first.payload<matrix<std::string>>()); return;
        case ZA_CELL: return cellstr_to_char(first, out);
        case ZA_FUNCTION_HANDLE: out[0] = handle_text(first.payload<function_handle>()); return;
        // Also takes the types that have no conversion: char_from_numeric raises the error for
        // them.
        default: return char_from_numeric(in, out);
    }
}

void builtin_cellstr(text_inputs& in, text_outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 1) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    const za_obj& x = *in[0];
    switch (x.type()) {
        case ZA_STRING: {
            const matrix<std::string> s = x.payload<matrix<std::string>>().contiguous();
            auto* c = new cell_array(s.dim_vec());
            auto result = std::make_shared<za_obj>(ZA_CELL, c);
            auto& e = c->data();
            for (long i = 0, n = s.size(); i < n; ++i) e[i] = char_row_of(s[i]);
            out[0] = result;
            return;
        }
        case ZA_CHAR: {
            const matrix<char>& src = x.payload<matrix<char>>();
            // An empty char array has no rows to split, yet gives a 1x1 cell holding a 0x0 char
            // array, not an empty cell.
            if (src.is_empty()) {
                auto* c = new cell_array(1, 1);
                auto result = std::make_shared<za_obj>(ZA_CELL, c);
                c->data()[0] = std::make_shared<za_obj>(ZA_CHAR, new matrix<char>(0, 0));
                out[0] = result;
                return;
            }
            if (src.ndims() > 2) msg::arg_error("输入不能为高维字符数组。");
            const matrix<char> m = src.contiguous();
            const long rows = m.rows(), cols = m.cols();
            auto* c = new cell_array(rows, 1);
            auto result = std::make_shared<za_obj>(ZA_CELL, c);
            std::string row;
            for (long q = 0; q < rows; ++q) {
                // Must be repeated for each row, because cutting and trimming below shorten the
                // string; without it the next row would write past its end.
                row.resize(static_cast<std::size_t>(cols));
                // Storage is column-major, so neighbouring characters of one row lie rows elements
                // apart.
                for (long k = 0; k < cols; ++k) row[static_cast<std::size_t>(k)] = m[q + k * rows];
                // Built as NUL-terminated text: a row ends at its first NUL byte.
                row.resize(std::strlen(row.c_str()));
                // Trims after the cut at the NUL byte, so blanks in front of that byte go as well.
                // ['ab '; 'cde'] gives {'ab'; 'cde'}.
                trim_trailing_whitespace(row);
                c->data()[q] = char_row_of(row);
            }
            out[0] = result;
            return;
        }
        case ZA_CELL: {
            const matrix<std::shared_ptr<za_obj>> cells = x.payload<cell_array>().data().contiguous();
            const long n = cells.size();
            // Checks all elements before building the result, so the loop below can treat whatever
            // is not char as a string scalar.
            for (long j = 0; j < n; ++j)
                if (cells[j]->type() != ZA_CHAR && !is_string_scalar(*cells[j]))
                    msg::arg_error("输入元胞的所有元素都必须为字符串标量或字符数组。");
            // Keeps the dims of the input cell. Char elements are copied as they are, without
            // trimming and with more than one row allowed, unlike the rows of a char array above.
            auto* c = new cell_array(cells.dim_vec());
            auto result = std::make_shared<za_obj>(ZA_CELL, c);
            for (long j = 0; j < n; ++j)
                c->data()[j] = cells[j]->type() == ZA_CHAR
                                   ? std::make_shared<za_obj>(*cells[j])
                                   : char_row_of(cells[j]->payload<matrix<std::string>>()[0]);
            out[0] = result;
            return;
        }
        // Other types raise no error and give a default-constructed cell array.
        default: out[0] = std::make_shared<za_obj>(ZA_CELL, new cell_array()); return;
    }
}

}  // namespace zelv::internal

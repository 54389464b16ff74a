// writematrix: arguments and options, the delimited-text writer and the .xlsx writer.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <complex>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>

#include <zelvara/zv_builtin_base/file_name.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_workbook/xlsx.hpp>

#include "../format_text.hpp"
#include "matrixio_builtins.hpp"

namespace zelv {

// Both writers share this type, but each accepts a part of it: overwrite belongs to text files,
// append to both, and the rest to workbooks. parse_write_mode enforces the split.
enum class WriteMode : std::int32_t { inplace = 0, overwritesheet = 1, append = 2, replacefile = 3, overwrite = 4 };

namespace {

using fs::tr;

// Shortest text that reads back to the same value.
template <class F>
char* put_real(char* p, char* end, F v) {
    // Returns the position after the last character, with no terminating null. The error code is
    // not looked at, so the caller must provide enough room.
    return std::to_chars(p, end, v).ptr;
}

template <class F>
char* put_complex(char* p, char* end, std::complex<F> z) {
    p = put_real(p, end, z.real());
    // to_chars writes a minus sign but no plus sign, so the plus is added here: 1 and 2 give
    // "1+2i", 1 and -2 give "1-2i".
    if (!(z.imag() < 0)) *p++ = '+';
    p = put_real(p, end, z.imag());
    *p++ = 'i';
    return p;
}

// Lets the templates below branch on complex element types at compile time.
template <class T>
struct is_complex : std::false_type {};
template <class F>
struct is_complex<std::complex<F>> : std::true_type {};

// One element as text into [p, end); end leaves room for any number (at least 128 bytes).
template <class T>
char* put_element(char* p, char* end, const T& v) {
    // bool needs its own branch because to_chars does not accept it.
    if constexpr (std::is_same_v<T, bool>) {
        *p++ = v ? '1' : '0';
        return p;
    } else if constexpr (is_complex<T>::value) {
        return put_complex(p, end, v);
    } else if constexpr (std::is_floating_point_v<T>) {
        return put_real(p, end, v);
    } else {
        // Prints the 8-bit types as numbers too: a signed char of 65 becomes "65", not "A".
        return std::to_chars(p, end, v).ptr;
    }
}

// The value's block: rows and the product of the other dimensions.
template <class T>
std::pair<long, long> block_shape(const matrix<T>& m) {
    const long n = static_cast<long>(m.size());
    const long rows = m.rows();
    // Arrays of more dimensions are laid out side by side: 2x3x4 gives 2 rows and 24 / 2 = 12
    // columns. Zero rows are handled apart to avoid dividing by zero.
    return {rows, rows == 0 ? 0 : n / rows};
}

template <class T>
void write_matrix_to_text(const za_obj& value, DataFileType type, const std::string& file, char delim,
                          WriteMode mode) {
    // Tested before fopen, which would already create or truncate the file.
    if (type != DataFileType::text && type != DataFileType::csv) fs::arg_error("仅支持 .txt 或 .csv 格式的分隔符文件保存。");
    const auto& m = value.payload<matrix<T>>();
    // Overwrite truncates the file, while append adds at its end; both create a missing file.
    std::FILE* f = std::fopen(file.c_str(), mode == WriteMode::overwrite ? "wb" : "ab");
    if (!f) throw std::invalid_argument(fs::formatText(tr("文件 %s 打开失败。"), file.c_str()));
    const auto [R0, K] = block_shape(m);
    // Without this a 3x0 matrix would write three blank lines. The file is still opened, so
    // overwriting with an empty value leaves an empty file.
    const long R = K == 0 ? 0 : R0;  // no element: nothing written
    const T* data = m.data();
    // Rows are formatted into one buffer written whenever it fills.
    std::vector<char> buf(1 << 20);
    std::size_t used = 0;
    // Write errors are recorded instead of thrown, so that fclose is reached before the error is
    // raised.
    bool ok = true;
    const auto flush = [&] {
        if (used && std::fwrite(buf.data(), 1, used, f) != used) ok = false;
        used = 0;
    };
    // Makes space for need more bytes. If one element is larger than the whole buffer, the flush
    // has already set used to 0 when the buffer grows. Growing may move the storage, so pointers
    // into it must be taken after this call.
    const auto room = [&](std::size_t need) {
        if (buf.size() - used < need) flush();
        if (buf.size() < need) buf.resize(need);
    };
    for (long r = 0; r < R && ok; ++r) {
        for (long c = 0; c < K; ++c) {
            // Elements are stored column by column while the file is written row by row, hence the
            // stride of R.
            const T& v = data[r + c * R];
            if constexpr (std::is_same_v<T, std::string>) {
                const std::size_t len = v.size();
                // Covers the delimiter and the string's bytes, which are copied as they are.
                room(len + 2);
                if (c) buf[used++] = delim;
                std::memcpy(buf.data() + used, v.data(), len);
                used += len;
            } else {
                // One byte for the delimiter leaves 129, above the 128 that put_element asks for.
                room(130);
                if (c) buf[used++] = delim;
                used = static_cast<std::size_t>(put_element(buf.data() + used, buf.data() + buf.size(), v) - buf.data());
            }
        }
        // The last row gets its line end as well, so a later append starts on a new line.
        room(1);
        buf[used++] = '\n';
    }
    flush();
    // stdio buffers output, so a full disk may show up only when the file is closed.
    if (std::fclose(f) != 0) ok = false;
    if (!ok) throw std::invalid_argument(fs::formatText(tr("文件 %s 打开失败。"), file.c_str()));
}

[[noreturn]] void write_range_error() { fs::arg_error("范围必须为 'A1:B2'、'A:C'、'1:2' 或 'A1' 格式的字符向量。"); }

// Moves or replaces the window according to 'Range'. On entry w starts at 0 and ends at the
// block's size minus one; with no parts it stays so.
void apply_write_range(const std::vector<std::string>& parts, ReadWindow& w) {
    // Covers the parsing too, so a malformed reference ends in the same message as a wrong
    // combination.
    try {
        if (parts.empty()) return;
        if (parts.size() == 1) {
            const int kind = parse_cell_reference(w[0], w[1], parts[0]);
            if (kind == ref_row || kind == ref_column) write_range_error();
            if (kind == ref_cell) {
                // The ends still hold size minus one, so adding the start gives the last cell. A
                // 3x2 block placed at row 1, column 1 goes from ends 2 and 1 to 3 and 2.
                w[2] += w[0];
                w[3] += w[1];
            }
            return;
        }
        if (parts.size() != 2) write_range_error();
        // Both sides must be the same kind of reference; a cell paired with a whole column is
        // refused.
        if (parse_cell_reference(w[0], w[1], parts[0]) != parse_cell_reference(w[2], w[3], parts[1]))
            write_range_error();
        // The corners may be given in either order, so they are sorted for the size computation
        // that follows.
        if (w[2] < w[0]) std::swap(w[0], w[2]);
        if (w[3] < w[1]) std::swap(w[1], w[3]);
    } catch (const std::invalid_argument&) {
        write_range_error();
    }
}

// Used to compare sheet names without regard to case; the stored spelling is what gets passed on.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Stores one element as the closest cell kind. Rows and columns count from 1 here, unlike in the
// window.
template <class T>
void set_cell(workbook::XLWorksheet& ws, std::uint32_t r, std::uint32_t c, const T& v) {
    // Comes before the integer fallback, which would otherwise store 1 or 0 in place of a boolean.
    if constexpr (std::is_same_v<T, bool>) {
        ws.set(r, c, v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Goes through c_str, so the cell text ends at the first null character.
        ws.set(r, c, std::string(v.c_str()));
    } else if constexpr (is_complex<T>::value) {
        // Complex numbers are stored as text such as "1+2i". put_complex does not terminate the
        // text, so the string is built from both ends.
        char text[300];
        ws.set(r, c, std::string(text, put_complex(text, text + sizeof text, v)));
    } else if constexpr (std::is_floating_point_v<T>) {
        ws.set(r, c, static_cast<double>(v));
    } else if constexpr (std::is_same_v<T, unsigned long>) {
        // Integer cells are signed 64-bit. A value from 9223372036854775808 up does not fit and is
        // stored as a double, which may round it.
        if (v > static_cast<unsigned long>(std::numeric_limits<std::int64_t>::max()))
            ws.set(r, c, static_cast<double>(v));
        else
            ws.set(r, c, static_cast<std::int64_t>(v));
    } else {
        ws.set(r, c, static_cast<std::int64_t>(v));
    }
}

// Everything happens on the document in memory; the file changes only at the final save.
template <class T>
void write_matrix_to_excel(const za_obj& value, DataFileType type, bool exists, const std::string& file,
                           std::string& sheet_name, std::int64_t sheet_number, WriteMode mode,
                           const std::vector<std::string>& range) {
    // Refused before a document is created or opened.
    if (type != DataFileType::xlsx) fs::arg_error("仅支持 .xlsx 格式的 excel 文件保存。");
    // With replacefile the existing workbook is not opened; its content is dropped when the new
    // document is saved over it.
    const bool fresh = !exists || mode == WriteMode::replacefile;
    std::unique_ptr<workbook::XLDocument> doc;
    try {
        doc = fresh ? workbook::XLDocument::create() : workbook::XLDocument::open(file);
    } catch (const std::exception&) {
        throw std::invalid_argument(fs::formatText(
            tr("无法将文件 '%s' 作为工作簿打开。请确认该文件存在，提供了读取访问权限，并且文件为有效的电子表格文件。"),
            file.c_str()));
    }
    const auto& m = value.payload<matrix<T>>();
    // A snapshot taken before sheets are added. The steps below rely on it holding just the sheets
    // the document started with.
    const std::vector<std::string> names = doc->worksheet_names();
    // No number and no name means the first sheet.
    if (sheet_number == -1 && sheet_name.empty()) {
        sheet_name = names.at(0);
    } else if (sheet_number == -1) {
        // The match ignores case, and the stored spelling is kept for the lookups by name further
        // down.
        const std::string want = upper(sheet_name);
        const auto hit = std::find_if(names.begin(), names.end(), [&](const std::string& n) { return upper(n) == want; });
        if (hit != names.end()) {
            sheet_name = *hit;
        } else {
            doc->add_worksheet(sheet_name);
            // A new document's initial sheets are removed so that just the requested one remains.
            // The new sheet is added first, so the workbook is at no point without a sheet.
            if (fresh)
                for (const std::string& n : names)
                    if (n != sheet_name) doc->delete_sheet(n);
        }
    } else if (static_cast<std::uint64_t>(sheet_number) <= names.size()) {
        sheet_name = names[static_cast<std::size_t>(sheet_number - 1)];
    } else {
        char text[256];
        // The numbered conversions let a translated message put the two values in a different
        // order.
        std::snprintf(text, sizeof text, tr("警告: 指定的工作表索引 %1$d 超出了工作簿中的工作表数目 %2$d 。\n"),
                      static_cast<int>(sheet_number), static_cast<int>(names.size()));
        write_to_cout_flush(text);
        // Fills the gap up to the requested number: with two sheets and number 4, Sheet3 and
        // Sheet4 are added and Sheet4 is written.
        for (std::int64_t k = static_cast<std::int64_t>(names.size()) + 1; k <= sheet_number; ++k)
            doc->add_worksheet("Sheet" + std::to_string(k));
        sheet_name = "Sheet" + std::to_string(sheet_number);
    }
    if (mode == WriteMode::overwritesheet) {
        // Clearing means deleting the sheet and adding it again under the same name. If it is the
        // sole sheet, a placeholder keeps the workbook from becoming empty in between.
        if (doc->sheet_count() == 1) {
            const std::string placeholder = sheet_name + "temp";
            doc->add_worksheet(placeholder);
            doc->delete_sheet(sheet_name);
            doc->add_worksheet(sheet_name);
            doc->delete_sheet(placeholder);
        } else {
            doc->delete_sheet(sheet_name);
            doc->add_worksheet(sheet_name);
        }
    }
    // Taken after the sheets are added and deleted, since a reference obtained earlier could
    // belong to a deleted sheet.
    workbook::XLWorksheet& ws = doc->worksheet(sheet_name);
    // Also guards the window below, where R - 1 for zero rows would wrap to 4294967295.
    if (m.size() == 0) {
        // A fresh workbook is saved blank; an existing one is left as it was.
        if (fresh) workbook::XLDocument::create()->save(file);
        return;
    }
    const auto [R, K] = block_shape(m);
    ReadWindow w = {0, 0, static_cast<std::uint32_t>(R - 1), static_cast<std::uint32_t>(K - 1)};
    // Tests the full 64-bit sizes, because the casts in w can hide an excess: 4294967297 rows
    // would give a last row of 0 and look like a single row.
    const bool too_big = static_cast<std::uint64_t>(R) > workbook::max_rows ||
                         static_cast<std::uint64_t>(K) > workbook::max_columns;
    if (mode == WriteMode::append) {
        if (!range.empty()) fs::arg_error("'WriteMode' 'append' 不支持同时使用 'Range'。");
        // The count of rows in use equals the zero-based index of the next free row. With 5 rows
        // used, a 2-row block covers rows 5 to 6, starting in the first column.
        const std::uint32_t last = ws.row_count();
        w[0] += last;
        w[2] += last;
    } else {
        apply_write_range(range, w);
    }
    if (too_big || w[2] >= workbook::max_rows || w[3] >= workbook::max_columns || w[0] > w[2] || w[1] > w[3])
        throw workbook::XLCellAddressError("Cell reference is invalid");
    const T* data = m.data();
    // The smaller of block and window is written: a 3x3 block in a window of 2x5 writes 2x3 cells,
    // and the other cells of the window are left untouched.
    const std::uint64_t rows = std::min<std::uint64_t>(static_cast<std::uint64_t>(R), std::uint64_t{w[2]} - w[0] + 1);
    const std::uint64_t cols = std::min<std::uint64_t>(static_cast<std::uint64_t>(K), std::uint64_t{w[3]} - w[1] + 1);
    // The stride is the full R even when fewer rows are written, since it describes the layout of
    // the source.
    for (std::uint64_t r = 0; r < rows; ++r)
        for (std::uint64_t c = 0; c < cols; ++c)
            set_cell(ws, w[0] + 1 + static_cast<std::uint32_t>(r), w[1] + 1 + static_cast<std::uint32_t>(c),
                     data[r + c * static_cast<std::uint64_t>(R)]);
    doc->save(file);
}

const char* const delimiter_error =
    "分隔符必须为以下字符之一: ' '、'\\t'、','、';'、'|'，或者与它们对应的字符名称: 'space'、'tab'、'comma'、'semi' 或 'bar'。";

char parse_delimiter(const za_obj& v) {
    if (!fs::is_text_arg(v)) fs::arg_error(delimiter_error);
    const std::string s = v.as_string();
    // Accepts the two characters backslash and t, which is what a literal without escape
    // processing contains.
    if (s == "\\t") return '\t';
    // The five characters and their five names must stay in the same order, because k % 5 maps a
    // name to its character: "comma" is entry 7, and 7 % 5 = 2 is ",".
    static const char* const table[] = {" ", "\t", ",", ";", "|", "space", "tab", "comma", "semi", "bar"};
    for (int k = 0; k < 10; ++k)
        if (s == table[k]) return table[k % 5][0];
    fs::arg_error(delimiter_error);
}

// Looks the word up in one table for both kinds of file. A mode that exists only for the other
// kind gets the same error as an unknown word.
WriteMode parse_write_mode(const za_obj& v, bool sheet) {
    const char* bad = sheet ? "'WriteMode' 必须为 'inplace'、'overwritesheet'、'append'、'replacefile'。"
                            : "'WriteMode' 必须为 'overwrite'、'append'。";
    if (!fs::is_text_arg(v)) fs::arg_error(bad);
    const std::string s = v.as_string();
    struct mode_word {
        const char* word;
        WriteMode mode;
        bool text, sheet;
    };
    static const mode_word words[] = {{"inplace", WriteMode::inplace, false, true},
                                      {"overwritesheet", WriteMode::overwritesheet, false, true},
                                      {"append", WriteMode::append, true, true},
                                      {"replacefile", WriteMode::replacefile, false, true},
                                      {"overwrite", WriteMode::overwrite, true, false}};
    for (const mode_word& m : words)
        if (fs::option_is(s, m.word) && (sheet ? m.sheet : m.text)) return m.mode;
    fs::arg_error(bad);
}

// The element type of each type code the writers take, in one list.
#define ZV_WRITE_ELEMENTS(X)                                                                              \
    X(ZA_INT8, signed char) X(ZA_INT16, short) X(ZA_INT32, int) X(ZA_INT64, long) X(ZA_UINT8, unsigned char) \
    X(ZA_UINT16, unsigned short) X(ZA_UINT32, unsigned int) X(ZA_UINT64, unsigned long) X(ZA_DOUBLE, double) \
    X(ZA_SINGLE, float) X(ZA_COMPLEX_DOUBLE, std::complex<double>) X(ZA_COMPLEX_SINGLE, std::complex<float>) \
    X(ZA_LOGICAL, bool) X(ZA_STRING, std::string)

}  // namespace

namespace fs {

// Resolves the file name and type first, as these decide the defaults and the allowed options. It
// then reads the name-value pairs and passes the value to the writer for its element type.
void builtin_writematrix(inputs_t& in, outputs_t& out) {
    if (in.empty()) core_arg_error("输入参数过少。");
    if (out.size() > 1) core_arg_error("输出参数过多。");
    if (!out.empty() && !is_no_result(out[0])) arg_error("输出参数过多。");
    std::string file = "matrix.txt";
    if (in.size() >= 2) {
        // A non-text argument and a failed conversion both end up without a name and share one
        // error.
        const auto name = is_text_arg(*in[1]) ? in[1]->try_as_string() : std::nullopt;
        if (!name) arg_error("文件名无效。");
        file = *name;
    }
    DataFileType type = DataFileType::unspecified;
    // Read ahead of the other options, because the loop below needs to know whether the target is
    // a sheet. That is why the loop skips this option.
    find_file_type_option(in, 2, type, true);
    // Passes the requested type in and is read back afterwards as the resolved one.
    int code = static_cast<int>(type);
    const bool exists = internal::file_name_check(file, resolve_data_file_type, true, code, false);
    type = static_cast<DataFileType>(code);
    const bool sheet = is_sheet_kind(type);

    WriteMode mode = sheet ? WriteMode::inplace : WriteMode::overwrite;
    char delim = ',';
    std::string sheet_name;
    std::int64_t sheet_number = -1;
    std::vector<std::string> range;
    // Value and file name make two arguments, so with complete pairs the total is even; three
    // arguments mean an option without its value.
    if (in.size() >= 3 && in.size() % 2 == 1)
        arg_error("参数的数目不正确。当提供附加参数时，必须提供文件名，并且每个参数名称必须后跟一个值。");
    for (std::size_t i = 2; i + 1 < in.size(); i += 2) {
        if (!is_text_arg(*in[i])) arg_error("需要字符串标量或字符向量形式的参数名称。");
        const std::string opt = in[i]->as_string();
        const za_obj& v = *in[i + 1];
        if (option_is(opt, "filetype")) continue;
        // The sheet test is part of the condition, so 'Sheet' for a text file falls through to the
        // invalid-parameter error. 'Range' and 'Delimiter' work the same way.
        if (option_is(opt, "sheet") && sheet) {
            // Number and name replace each other, so when the option is repeated the last one
            // counts. An empty name leaves both unset, which selects the first sheet.
            sheet_name.clear();
            // A logical true counts as sheet 1. A numeric value that does not convert is not text
            // either and is refused below.
            const auto k = (is_real_numeric(v.type()) || v.type() == ZA_LOGICAL) ? v.try_as_int() : std::nullopt;
            if (k) {
                if (*k < 1) arg_error("'Sheet' 必须为有效的工作表名称、空字符向量或正工作表编号。");
                sheet_number = *k;
            } else if (is_text_arg(v)) {
                sheet_number = -1;
                sheet_name = v.as_string();
            } else {
                arg_error("'Sheet' 必须为有效的工作表名称、空字符向量或正工作表编号。");
            }
        } else if (option_is(opt, "range") && sheet) {
            if (!is_text_arg(v)) arg_error("范围必须为 'A1:B2'、'A:C'、'1:2' 或 'A1' 格式的字符向量。");
            range = std::get<0>(parse_range_option(v));
        } else if (option_is(opt, "WriteMode")) {
            mode = parse_write_mode(v, sheet);
        } else if (option_is(opt, "Delimiter") && !sheet) {
            delim = parse_delimiter(v);
        } else {
            throw std::invalid_argument(formatText(tr("参数 '%s' 无效。"), opt.c_str()));
        }
    }

    std::shared_ptr<const za_obj> value = in[0];
    // Character arrays have no entry in the element list; they are converted and written through
    // the string case.
    if (value->type() == ZA_CHAR) value = internal::char_as_string_mat(value);
    switch (value->type()) {
#define ZV_WRITE_CASE(CODE, T)                                                                            \
    case CODE:                                                                                            \
        if (sheet)                                                                                        \
            write_matrix_to_excel<T>(*value, type, exists, file, sheet_name, sheet_number, mode, range); \
        else                                                                                              \
            write_matrix_to_text<T>(*value, type, file, delim, mode);                                     \
        break;
        // Expands to one case per element type, each choosing between the workbook and the text
        // writer.
        ZV_WRITE_ELEMENTS(ZV_WRITE_CASE)
#undef ZV_WRITE_CASE
    default: arg_error("不支持这种类型的输入。");
    }
}

}  // namespace fs

}  // namespace zelv

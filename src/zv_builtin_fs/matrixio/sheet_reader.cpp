// The workbook half of readmatrix: one reader over both workbook formats through a small sheet view.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <complex>
#include <cstdio>
#include <limits>
#include <type_traits>

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_workbook/xls.hpp>
#include <zelvara/zv_workbook/xlsx.hpp>

#include "../format_text.hpp"
#include "matrixio_builtins.hpp"

namespace zelv {

namespace {

using fs::tr;
using workbook::XLCellValue;
using workbook::XLValueType;

// A legacy sheet seen as stored cells of the same kinds as a .xlsx sheet.
struct xls_view {
    // Held by reference: the workbook must outlive the view, which is why read_matrix_from_excel
    // keeps the owning pointer in scope until reading is done.
    const workbook::XlsWorkbook& wb;
    // Read at compile time by trim_window and read_sheet, where the two formats differ in row
    // trimming and in number text.
    static constexpr bool legacy = true;
    std::uint32_t rows() const { return wb.row_count(); }
    std::uint32_t cols() const { return wb.column_count(); }
    template <class F>
    void for_each(const ReadWindow& w, F&& f) const {
        // One value is reused for the whole walk, so a member that does not match the current type
        // may still hold an earlier cell's data. Callbacks must look at type first.
        XLCellValue v;
        // With zero rows or columns the subtraction wraps to the largest unsigned value; the
        // rows() > 0 and cols() > 0 loop conditions keep that bound from being used.
        const std::uint32_t r_end = std::min(w[2], rows() - 1), c_end = std::min(w[3], cols() - 1);
        for (std::uint32_t r = w[0]; r <= r_end && rows() > 0; ++r)
            for (std::uint32_t c = w[1]; c <= c_end && cols() > 0; ++c) {
                workbook::XlsCell cell = wb.cell(r, c);
                if (cell.kind == workbook::XlsCellKind::Empty) continue;
                if (cell.kind == workbook::XlsCellKind::Number) {
                    v.type = XLValueType::Float;
                    v.number = cell.number;
                } else {
                    // Whatever is neither empty nor a number reaches the callback as text.
                    v.type = XLValueType::String;
                    v.text = std::move(cell.text);
                }
                f(r, c, v);
            }
    }
};

// Gives the templates below the same interface as xls_view: zero-based positions and a window of
// first row, first column, last row and last column, with both ends included.
struct xlsx_view {
    const workbook::XLWorksheet& ws;
    static constexpr bool legacy = false;
    std::uint32_t rows() const { return ws.row_count(); }
    std::uint32_t cols() const { return ws.column_count(); }
    template <class F>
    void for_each(const ReadWindow& w, F&& f) const {
        ws.for_each_cell([&](std::uint32_t r1, std::uint32_t c1, const XLCellValue& v) {
            // The worksheet counts from 1 and the window from 0, so cell (1, 1) is passed on as
            // (0, 0).
            const std::uint32_t r = r1 - 1, c = c1 - 1;
            if (r >= w[0] && r <= w[2] && c >= w[1] && c <= w[3]) f(r, c, v);
        });
    }
};

// Leading columns without a stored value go; then, without header lines, leading rows that hold
// nothing (on legacy sheets also rows of texts only).
template <class View>
void trim_window(const View& view, ReadWindow& w, bool rows_too) {
    // open_end doubles as the mark for "nothing found"; std::min replaces it with the first real
    // column.
    std::uint32_t first_col = open_end;
    view.for_each(w, [&](std::uint32_t, std::uint32_t c, const XLCellValue& v) {
        if (v.type != XLValueType::Empty) first_col = std::min(first_col, c);
    });
    // When nothing is stored the start is put one past the end, which read_sheet turns into zero
    // columns. For w = {0, 0, 4, 2} the start becomes 3 and the width 2 - 3 + 1 = 0.
    w[1] = first_col == open_end ? w[3] + 1 : first_col;
    if (!rows_too) return;
    std::uint32_t first_row = open_end;
    // This second walk uses the window already narrowed on the left. If that left no columns, it
    // finds no row either and the row range becomes empty too.
    view.for_each(w, [&](std::uint32_t r, std::uint32_t, const XLCellValue& v) {
        // With titles in row 0 and numbers from row 1, a legacy sheet starts at row 1 while a
        // .xlsx sheet keeps row 0.
        if (v.type == XLValueType::Empty || (View::legacy && v.type == XLValueType::String)) return;
        first_row = std::min(first_row, r);
    });
    w[0] = first_row == open_end ? w[2] + 1 : first_row;
}

// Real and imaginary part of a cell for the floating-point outputs. Text is parsed as a number;
// kinds without a case give NaN, the same value read_sheet puts in cells that are not stored.
std::pair<double, double> cell_complex(const XLCellValue& v) {
    switch (v.type) {
    case XLValueType::Boolean: return {v.boolean ? 1.0 : 0.0, 0.0};
    case XLValueType::Integer: return {static_cast<double>(v.integer), 0.0};
    case XLValueType::Float: return {v.number, 0.0};
    case XLValueType::String: return parse_complex_text(v.text);
    default: return {std::numeric_limits<double>::quiet_NaN(), 0.0};
    }
}

// Integer outputs have no NaN, so text and the remaining kinds become 0 here; text is not parsed
// as it is in cell_complex.
template <class T>
T cell_integer(const XLCellValue& v) {
    switch (v.type) {
    case XLValueType::Boolean: return v.boolean ? T(1) : T(0);
    case XLValueType::Integer: return saturate_to<T>(static_cast<double>(v.integer));
    case XLValueType::Float: return saturate_to<T>(v.number);
    default: return T(0);
    }
}

// Text of a cell for string output. The same number differs by format: 0.5 gives "0.5" from a
// legacy sheet, through to_chars, and "0.500000" from a .xlsx sheet, through "%f".
std::string cell_text(const XLCellValue& v, bool legacy) {
    char buf[64];
    switch (v.type) {
    case XLValueType::Boolean: return v.boolean ? "1" : "0";
    case XLValueType::Integer: return std::to_string(v.integer);
    case XLValueType::Float:
        if (legacy) {
            const auto r = std::to_chars(buf, buf + sizeof buf, v.number);
            // to_chars writes no terminating null, so the length comes from the returned pointer.
            return std::string(buf, r.ptr);
        }
        std::snprintf(buf, sizeof buf, "%f", v.number);
        return buf;
    case XLValueType::String: return v.text;
    default: return {};
    }
}

// Settles the window first, then checks limits and memory, allocates, and fills from the stored
// cells. The result is assigned as the last step, so an exception on the way leaves the caller's
// object as it was.
template <class T, class View>
void read_sheet(const View& view, std::shared_ptr<za_obj>& result, std::int64_t header_lines,
                std::int64_t expected_variables, const RangeSpec& range) {
    using Elem = T;
    const auto empty = [&] { result = std::make_shared<za_obj>(static_cast<int>(matrix_elem_traits<Elem>::code), new matrix<Elem>(0, 0)); };
    // Has to come before the window is built, since rows() - 1 would wrap on an empty sheet.
    if (view.rows() == 0 || view.cols() == 0) return empty();
    ReadWindow w = {0, 0, view.rows() - 1, view.cols() - 1};
    apply_read_range(header_lines, expected_variables, w, range);
    // A range given by the caller keeps its blank edges. Otherwise blank leading columns go, and
    // blank leading rows too when header_lines is -1, meaning no count was given.
    if (!range_given(range)) trim_window(view, w, header_lines == -1);
    // Counted in 64 bits because a window from 0 to 4294967295 has 4294967296 rows, one more than
    // 32 bits can hold. A start past the end counts as zero.
    const std::uint64_t rows = w[2] >= w[0] ? std::uint64_t{w[2]} - w[0] + 1 : 0;
    const std::uint64_t cols = w[3] >= w[1] ? std::uint64_t{w[3]} - w[1] + 1 : 0;
    // A range may reach beyond the used part of the sheet but not beyond the sheet limits. An
    // empty window is exempt, as it reads no cell.
    if (rows * cols > 0 && (w[2] >= workbook::max_rows || w[3] >= workbook::max_columns))
        throw workbook::XLCellAddressError("Cell reference is invalid");
    const std::uint64_t bytes = rows * cols * sizeof(Elem);
    // Checked ahead of the allocation, so a huge range ends in a clear error. For strings the
    // estimate covers the string objects, not their characters.
    if (internal::beyond_physical_memory(bytes)) throw internal::insufficient_memory(bytes);
    const long R = static_cast<long>(rows), C = static_cast<long>(cols);
    auto* m = new matrix<Elem>(R, C);
    auto value = std::make_shared<za_obj>(static_cast<int>(matrix_elem_traits<Elem>::code), m);
    Elem* out = m->data();
    // Stays empty until a cell with an imaginary part turns up, so purely real sheets need no
    // second buffer.
    std::vector<double> imag;
    // The walk skips cells that are not stored; this fill is what makes them NaN.
    if constexpr (std::is_floating_point_v<T>) std::fill(out, out + m->size(), std::numeric_limits<T>::quiet_NaN());
    view.for_each(w, [&](std::uint32_t r, std::uint32_t c, const XLCellValue& v) {
        // Elements are stored column by column. In a window starting at row 1, column 2 with 3
        // rows, cell (2, 3) goes to (2 - 1) + (3 - 2) * 3 = 4.
        const std::size_t k = (r - w[0]) + static_cast<std::size_t>(c - w[1]) * rows;
        if constexpr (std::is_same_v<T, std::string>) {
            out[k] = cell_text(v, View::legacy);
        } else if constexpr (std::is_floating_point_v<T>) {
            const auto [re, im] = cell_complex(v);
            out[k] = static_cast<T>(re);
            // Written as a negation so that a NaN imaginary part also counts as complex.
            if (!(im == 0.0)) {
                // Zero for the whole window, so real cells visited earlier or later need no entry
                // of their own.
                if (imag.empty()) imag.assign(rows * cols, 0.0);
                imag[k] = im;
            }
        } else {
            out[k] = cell_integer<T>(v);
        }
    });
    if constexpr (std::is_floating_point_v<T>) {
        // One complex cell makes the whole result complex. The parts are combined before value is
        // reassigned, because out points into the matrix that value still holds.
        if (!imag.empty()) {
            auto* z = new matrix<std::complex<T>>(R, C);
            for (std::size_t k = 0; k < imag.size(); ++k) z->data()[k] = std::complex<T>(out[k], static_cast<T>(imag[k]));
            value = std::make_shared<za_obj>(static_cast<int>(matrix_elem_traits<std::complex<T>>::code), z);
        }
    }
    result = std::move(value);
}

// Turns the runtime type code into the element type of read_sheet. A new output type needs a case
// here and a place in the check at the top of read_matrix_from_excel.
template <class View>
void read_sheet_typed(const View& view, int code, std::shared_ptr<za_obj>& result, std::int64_t header_lines,
                      std::int64_t expected_variables, const RangeSpec& range) {
    // The tag carries no data; its type alone selects the instantiation.
    const auto run = [&](auto tag) {
        read_sheet<typename decltype(tag)::type>(view, result, header_lines, expected_variables, range);
    };
    switch (code) {
    case ZA_INT8: return run(std::type_identity<signed char>{});
    case ZA_INT16: return run(std::type_identity<short>{});
    case ZA_INT32: return run(std::type_identity<int>{});
    case ZA_INT64: return run(std::type_identity<long>{});
    case ZA_UINT8: return run(std::type_identity<unsigned char>{});
    case ZA_UINT16: return run(std::type_identity<unsigned short>{});
    case ZA_UINT32: return run(std::type_identity<unsigned int>{});
    case ZA_UINT64: return run(std::type_identity<unsigned long>{});
    case ZA_DOUBLE: return run(std::type_identity<double>{});
    case ZA_SINGLE: return run(std::type_identity<float>{});
    case ZA_STRING: return run(std::type_identity<std::string>{});
    default: fs::arg_error("'OutputType' 仅支持以下类型：'int32'、'int64'、'double'、'single'、'char'、'string'。");
    }
}

std::string upper(std::string s) {
    // The cast to unsigned char is required: toupper is undefined for negative values, which bytes
    // of non-ASCII names can be where char is signed.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Position of the sheet among names: by number from 1, by name ignoring case, or the first.
std::size_t choose_sheet(const std::vector<std::string>& names, const std::string& sheet_name, std::int64_t number) {
    // A number takes precedence over a name, and -1 stands for no number. With neither, n is 1 and
    // the first sheet is taken.
    if (number != -1 || sheet_name.empty()) {
        const std::int64_t n = number == -1 ? 1 : number;
        if (static_cast<std::uint64_t>(n) > names.size())
            throw std::invalid_argument(
                fs::formatText(tr("工作表索引 %s 超出工作簿中的工作表数目。"), std::to_string(number).c_str()));
        // Sheet numbers start at 1 and positions at 0: number 3 of three sheets gives position 2.
        return static_cast<std::size_t>(n - 1);
    }
    const std::string want = upper(sheet_name);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (upper(names[i]) == want) return i;
    throw std::invalid_argument(fs::formatText(tr("不存在名为 '%s' 的工作表。"), sheet_name.c_str()));
}

}  // namespace

void read_matrix_from_excel(std::shared_ptr<za_obj>& result, DataFileType type, const std::string& file,
                            std::string& sheet_name, std::int64_t sheet_number, std::int64_t header_lines,
                            std::int64_t expected_variables, int output_type, const RangeSpec& range) {
    // The output type is checked before the workbook is opened.
    const bool known = (output_type >= ZA_INT8 && output_type <= ZA_SINGLE) || output_type == ZA_STRING;
    if (!known) fs::arg_error("'OutputType' 仅支持以下类型：'int32'、'int64'、'double'、'single'、'char'、'string'。");
    const std::string open_failure = fs::formatText(
        tr("无法将文件 '%s' 作为工作簿打开。请确认该文件存在，提供了读取访问权限，并且文件为有效的电子表格文件。"),
        file.c_str());
    if (type == DataFileType::xls) {
        std::unique_ptr<workbook::XlsWorkbook> wb;
        try {
            wb = workbook::XlsWorkbook::open(file);
        } catch (const workbook::XLException&) {
            throw std::invalid_argument(open_failure);
        }
        const std::size_t pos = choose_sheet(wb->sheet_names(), sheet_name, sheet_number);
        // The legacy view reads cells from the workbook itself, so the sheet has to be selected
        // before the view is used.
        if (!wb->select_sheet(pos)) fs::arg_error("工作表解析失败。");
        read_sheet_typed(xls_view{*wb}, output_type, result, header_lines, expected_variables, range);
        return;
    }
    // Every type other than xls takes this path.
    std::unique_ptr<workbook::XLDocument> doc;
    try {
        doc = workbook::XLDocument::open(file);
    } catch (const workbook::XLException&) {
        throw std::invalid_argument(open_failure);
    }
    const std::vector<std::string> names = doc->worksheet_names();
    if (names.empty())
        throw std::invalid_argument(
            fs::formatText(tr("工作表索引 %s 超出工作簿中的工作表数目。"), std::to_string(sheet_number).c_str()));
    // Asking for "data" when the sheet is called "Data" leaves "Data" here, the spelling used for
    // the lookup that follows.
    sheet_name = names[choose_sheet(names, sheet_name, sheet_number)];
    read_sheet_typed(xlsx_view{doc->worksheet(sheet_name)}, output_type, result, header_lines, expected_variables,
                     range);
}

}  // namespace zelv

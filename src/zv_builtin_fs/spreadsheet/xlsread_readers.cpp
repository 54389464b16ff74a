// The .xlsx and .xls readers of xlsread: the sheet, the block of cells and the three outputs.
#include "xlsread_readers.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_workbook/xls.hpp>
#include <zelvara/zv_workbook/xlsx.hpp>

#include "../format_text.hpp"
#include "cell_reference.hpp"

namespace zelv {

namespace {

using fs::tr;
// Reads one sheet of an .xlsx or .xls workbook into up to three outputs: a matrix of the numbers,
// a cell array of the texts and a cell array of both. An entry point opens the file, picks the
// sheet and fixes a block of cells. make_outputs then presets the outputs to NaN and empty text,
// and a pass over the sheet overwrites the cells that hold something. Finally finish trims the
// first two outputs, so they can end up smaller than the third. Block limits count from 1 on the
// .xlsx path and from 0 on the .xls path.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The position (from 0) of the sheet the call names among names.
std::size_t choose_sheet(const std::vector<std::string>& names, const std::string& sheet_name,
                         std::int64_t sheet_index) {
    // A name wins over an index, which is then not looked at. Case is ignored, and of names that
    // differ only in case the first matches.
    if (!sheet_name.empty()) {
        const std::string want = upper(sheet_name);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (upper(names[i]) == want) return i;
        throw std::invalid_argument(fs::formatText(tr("不存在名为 %s 的工作表。"), sheet_name.c_str()));
    }
    // An index of -1 means the first sheet; 0, other negative values and those above the number of
    // sheets are refused. With three sheets, 3 passes and gives position 2.
    const std::int64_t k = sheet_index == -1 ? 1 : sheet_index;
    if (k < 1 || static_cast<std::uint64_t>(k) > names.size()) {
        char buf[512];
        std::snprintf(buf, sizeof buf, tr("工作表索引 %d 超出工作簿中的工作表数目。"), static_cast<int>(k));
        throw std::invalid_argument(buf);
    }
    return static_cast<std::size_t>(k - 1);
}

// txt and raw stay null when the call did not ask for them, so they are tested before use. The
// pointers refer to the arrays handed to the objects in the output vector, so changes through them
// show in the results.
struct block_outputs {
    matrix<double>* num = nullptr;
    cell_array* txt = nullptr;
    cell_array* raw = nullptr;
    long rows = 0, cols = 0;
};

// The size of a block comes from the workbook: refused before anything is allocated when its
// outputs cannot fit in memory.
void check_block_size(std::uint64_t rows, std::uint64_t cols, const fs::outputs_t& out) {
    const bool want_txt = out.size() >= 2, want_raw = out.size() >= 3;
    const std::uint64_t cells = rows * cols;  // each at most 2^32: no overflow
    // The matrix element, and per cell of each cell output its handle and a small value (about
    // 190 bytes each, measured on a 65536 x 256 block).
    const std::uint64_t per_cell = 8 + (want_txt ? 192 : 0) + (want_raw ? 192 : 0);
    // Dividing the limit by per_cell avoids a product that could wrap. With all three outputs
    // per_cell is 8 + 192 + 192 = 392, so a 1000 x 10 block is checked as 3,920,000 bytes.
    if (cells > static_cast<std::uint64_t>(std::numeric_limits<long>::max()) / per_cell ||
        internal::beyond_physical_memory(cells * per_cell))
        throw internal::insufficient_memory(cells > UINT64_MAX / per_cell ? UINT64_MAX : cells * per_cell);
}

// Allocates the outputs at the block's size and places them in the output vector.
block_outputs make_outputs(std::uint64_t rows, std::uint64_t cols, fs::outputs_t& out) {
    check_block_size(rows, cols, out);
    block_outputs b;
    const bool want_txt = out.size() >= 2, want_raw = out.size() >= 3;
    const std::uint64_t cells = rows * cols;
    b.rows = static_cast<long>(rows);
    b.cols = static_cast<long>(cols);
    b.num = new matrix<double>(b.rows, b.cols);
    out[0] = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), b.num);
    // NaN marks a cell without a number; trim_nan_border relies on it to find the border.
    std::fill(b.num->data(), b.num->data() + b.num->size(), nan);
    auto make_cells = [&](bool text) {
        std::vector<std::shared_ptr<za_obj>> v;
        v.reserve(static_cast<std::size_t>(cells));
        for (std::uint64_t i = 0; i < cells; ++i)
            v.push_back(text ? fs::char_value("") : std::make_shared<za_obj>(nan));
        auto* c = new cell_array(std::vector<long>{b.rows, b.cols}, std::move(v));
        return c;
    };
    if (want_txt) {
        b.txt = make_cells(true);
        out[1] = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), b.txt);
    }
    if (want_raw) {
        b.raw = make_cells(false);
        out[2] = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), b.raw);
    }
    return b;
}

void set_number(block_outputs& b, long r, long c, double v) {
    (*b.num)(r, c) = v;
    if (b.raw) b.raw->data()(r, c) = std::make_shared<za_obj>(v);
}

void set_text(block_outputs& b, long r, long c, const std::string& text) {
    if (b.txt) b.txt->data()(r, c) = fs::char_value(text);
    if (b.raw) b.raw->data()(r, c) = fs::char_value(text);
}

// raw is not trimmed and keeps the size of the block, so its positions still match the cells that
// were read.
void finish(block_outputs& b) {
    trim_nan_border(*b.num);
    if (b.txt) trim_empty_border(*b.txt);
}

// Block [first row, first column, last row, last column], from 1.
void read_xlsx_block(const workbook::XLWorksheet& ws, const std::uint32_t (&k)[4], fs::outputs_t& out) {
    // The limits are unsigned, so a reversed pair must be caught before subtracting, or the size
    // would wrap. For B2:D5 k is {2, 2, 5, 4}, which gives 5 - 2 + 1 = 4 rows and 4 - 2 + 1 = 3
    // columns.
    const bool empty_block = k[2] < k[0] || k[3] < k[1];
    const std::uint64_t rows = empty_block ? 0 : std::uint64_t{k[2]} - k[0] + 1;
    const std::uint64_t cols = empty_block ? 0 : std::uint64_t{k[3]} - k[1] + 1;
    // make_outputs repeats this check; it runs here too so that an oversized block fails for lack
    // of memory before its address is judged.
    check_block_size(rows, cols, out);
    // Cells past the grid cannot be addressed.
    if (!empty_block && (k[2] > workbook::max_rows || k[3] > workbook::max_columns || k[0] < 1 || k[1] < 1))
        throw workbook::XLCellAddressError("Cell reference is invalid");
    block_outputs b = make_outputs(rows, cols, out);
    if (empty_block) return;
    using workbook::XLValueType;
    ws.for_each_cell([&](std::uint32_t row, std::uint32_t col, const workbook::XLCellValue& v) {
        // The visit is not limited to the block, so cells outside it must be skipped before row -
        // k[0] could wrap or index past the outputs.
        if (row < k[0] || row > k[2] || col < k[1] || col > k[3]) return;
        const long r = static_cast<long>(row - k[0]), c = static_cast<long>(col - k[1]);
        switch (v.type) {
        case XLValueType::Integer:
        case XLValueType::Float: set_number(b, r, c, v.as_double()); break;
        case XLValueType::Boolean: set_number(b, r, c, v.boolean ? 1.0 : 0.0); break;
        // An error value is kept as its text, so it shows in txt and raw while num stays NaN.
        case XLValueType::String:
        case XLValueType::Error: set_text(b, r, c, v.text); break;
        case XLValueType::Empty: break;
        }
    });
    finish(b);
}

// The block of a legacy sheet, from 0: the sheet's whole extent.
void read_xls_block(const workbook::XlsWorkbook& wb, fs::outputs_t& out) {
    const std::uint32_t rows = wb.row_count(), cols = wb.column_count();
    block_outputs b = make_outputs(rows, cols, out);
    if (rows == 0 || cols == 0) return;
    for (std::uint32_t c = 0; c < cols; ++c) {
        for (std::uint32_t r = 0; r < rows; ++r) {
            const workbook::XlsCell cell = wb.cell(r, c);
            if (cell.kind == workbook::XlsCellKind::Number) set_number(b, r, c, cell.number);
            else if (cell.kind == workbook::XlsCellKind::Text) set_text(b, r, c, cell.text);
        }
    }
    finish(b);
}

// Bounding box of the elements that pass keep: {first row, first column, rows, columns}.
template <class Keep> std::array<long, 4> bounding_box(long rows, long cols, Keep keep) {
    // The start values are reversed so that the first hit sets all four. r1 stays -1 when nothing
    // passes, which gives a 0 x 0 box. Hits at (1, 1) and (2, 2) give {1, 1, 2, 2}; gaps inside
    // the box are kept.
    long r0 = rows, r1 = -1, c0 = cols, c1 = -1;
    for (long c = 0; c < cols; ++c)
        for (long r = 0; r < rows; ++r)
            if (keep(r, c)) {
                r0 = std::min(r0, r);
                r1 = std::max(r1, r);
                c0 = std::min(c0, c);
                c1 = std::max(c1, c);
            }
    if (r1 < 0) return {0, 0, 0, 0};
    return {r0, c0, r1 - r0 + 1, c1 - c0 + 1};
}

}  // namespace

void trim_nan_border(matrix<double>& m) {
    const auto box = bounding_box(m.rows(), m.cols(), [&](long r, long c) { return !std::isnan(m(r, c)); });
    // The box lies inside the matrix, so equal sizes mean that nothing is cut.
    if (box[2] == m.rows() && box[3] == m.cols()) return;
    matrix<double> kept(box[2], box[3]);
    for (long c = 0; c < box[3]; ++c)
        for (long r = 0; r < box[2]; ++r) kept(r, c) = m(box[0] + r, box[1] + c);
    m = std::move(kept);
}

void trim_empty_border(cell_array& cells) {
    auto& e = cells.data();
    const auto box = bounding_box(e.rows(), e.cols(), [&](long r, long c) {
        const std::shared_ptr<za_obj>& v = e(r, c);
        // A null element counts as empty. A type outside the range test below, such as a nested
        // cell, is kept even without elements.
        if (!v) return false;
        const int t = v->type();
        if ((t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING) return v->has_payload() && !v->payload<matrix_base>().is_empty();
        return true;
    });
    if (box[2] == e.rows() && box[3] == e.cols()) return;
    // e refers into cells, so the kept elements are gathered apart, column by column, before cells
    // is replaced.
    std::vector<std::shared_ptr<za_obj>> kept;
    kept.reserve(static_cast<std::size_t>(box[2] * box[3]));
    for (long c = 0; c < box[3]; ++c)
        for (long r = 0; r < box[2]; ++r) kept.push_back(e(box[0] + r, box[1] + c));
    cells = cell_array(std::vector<long>{box[2], box[3]}, std::move(kept));
}

void xlsread_xlsx_impl(const std::string& file, std::string& sheet_name, std::int64_t sheet_index,
                       std::vector<std::string>& range, fs::outputs_t& out) {
    const auto open_failure = [&] {
        return std::invalid_argument(fs::formatText(
            tr("无法将文件 '%s' 作为工作簿打开。请确认该文件存在，提供了读取访问权限，并且文件为有效的电子表格文件。"),
            file.c_str()));
    };
    std::unique_ptr<workbook::XLDocument> doc;
    try {
        doc = workbook::XLDocument::open(file);
    } catch (const workbook::XLException&) {
        throw open_failure();
    }
    const std::vector<std::string> names = doc->worksheet_names();
    const std::size_t pos = choose_sheet(names, sheet_name, sheet_index);
    // The sheet is parsed here: a damaged or oversized one fails as the workbook would.
    const workbook::XLWorksheet* sheet = nullptr;
    try {
        sheet = &doc->worksheet(names[pos]);
    } catch (const workbook::XLOpenError&) {
        throw open_failure();
    }
    const workbook::XLWorksheet& ws = *sheet;

    // Limits from 0: first row, first column, last row, last column. On a sheet of no rows and
    // columns the subtractions wrap to the largest value and the increment below brings them back
    // to 0, so k becomes {1, 1, 0, 0}, an empty block.
    std::uint32_t k[4] = {0, 0, ws.row_count() - 1, ws.column_count() - 1};
    if (range.empty()) {
        for (std::uint32_t& x : k) ++x;
        skip_leading_empty_xlsx(ws, k, false, true);
    } else {
        const char* bad = "'range' 无法确定范围。范围的格式必须为列选择范围（'A:B'）、行选择范围（'1:5'）、矩形选择范围（'A1:B5'）。";
        if (range.size() < 2) fs::arg_error(bad);
        try {
            // The two ends must give the same result, or the range is refused. The parser's own
            // exception is replaced by the message that names the accepted forms.
            if (parse_cell_reference(k[0], k[1], range[0]) != parse_cell_reference(k[2], k[3], range[1]))
                fs::arg_error(bad);
        } catch (const std::invalid_argument&) {
            fs::arg_error(bad);
        }
        // Corners may come in either order: D5:B2 parses to {4, 3, 1, 1}, is swapped to {1, 1, 4,
        // 3} and ends as {2, 2, 5, 4}.
        if (k[2] < k[0]) std::swap(k[0], k[2]);
        if (k[3] < k[1]) std::swap(k[1], k[3]);
        for (std::uint32_t& x : k) ++x;
    }
    read_xlsx_block(ws, k, out);
}

void xlsread_xls_impl(const std::string& file, std::string& sheet_name, std::int64_t sheet_index,
                      fs::outputs_t& out) {
    std::unique_ptr<workbook::XlsWorkbook> wb;
    try {
        wb = workbook::XlsWorkbook::open(file);
    } catch (const workbook::XLException&) {
        // A file that does not open as .xls is tried as .xlsx, with an empty range so that the
        // limits come from the sheet. If that fails too, the error comes from there.
        std::vector<std::string> none;
        xlsread_xlsx_impl(file, sheet_name, sheet_index, none, out);
        return;
    }
    const std::size_t pos = choose_sheet(wb->sheet_names(), sheet_name, sheet_index);
    // The sheet must be selected before read_xls_block, whose size and cell calls name no sheet.
    if (!wb->select_sheet(pos)) fs::arg_error("工作表解析失败。");
    read_xls_block(*wb, out);
}

}  // namespace zelv

// Tables and timetables from workbook sheets: the sheet block as a grid of typed cells, then
// the shared column typing.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_workbook/xls.hpp>
#include <zelvara/zv_workbook/xlsx.hpp>

#include "../format_text.hpp"
#include "../spreadsheet/date_formats.hpp"
#include "tableio_builtins.hpp"

namespace zelv {

namespace {

using fs::tr;
using workbook::XLValueType;

// Workbook sheets become tables or timetables here. load_sheet copies one sheet into a SheetData,
// so the workbook can be closed before any column is built. The importers then narrow a Block over
// it: leading empty columns and rows go first, then the header row and, for tables, the row name
// column. What remains is typed by the same choose_column_types as delimited text and built column
// by column. Since the Block moves along the way, positions needed later are saved or counted back
// from it.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

const char* const row_times_message =
    "应将日期时间或持续时间变量用作 RowTimes。请检查数据是否可以转换为日期时间或持续时间，或者提供 'TimeStep' 或 "
    "'SampleRate'。";

// One stored cell: its kind for column typing, its number and its text form.
struct SheetCell {
    XLValueType type = XLValueType::Empty;
    // Has a meaning only for Integer and Float cells, where it turns the number into a serial day
    // number.
    bool is_date = false;
    // Booleans are stored here as 1 or 0, so number columns can take them without conversion.
    double number = 0.0;
    // Stays empty for numbers and booleans; cell_text_form makes their text when it is needed.
    std::string text;

    // Booleans count as numbers. A string cell with empty text counts as Empty although its type
    // is String, so tests on type and tests on kind() can differ for the same cell.
    CellType kind() const {
        switch (type) {
        case XLValueType::Integer:
        case XLValueType::Float: return is_date ? CellType::Datetime : CellType::Number;
        case XLValueType::Boolean: return CellType::Number;
        default: return text.empty() ? CellType::Empty : CellType::Text;
        }
    }
};

// The used part of one sheet, 0-based; cells outside the stored ones are empty.
struct SheetData {
    std::uint32_t rows = 0, cols = 0;
    std::vector<std::vector<SheetCell>> cells;  // [row][column], rows x cols
    // Positions outside the stored cells give one shared empty cell instead of failing. That lets
    // a range reach past the data, and its extra cells read as empty.
    const SheetCell& at(std::uint32_t r, std::uint32_t c) const {
        static const SheetCell empty;
        return r < cells.size() && c < cells[r].size() ? cells[r][c] : empty;
    }
};

void reserve_sheet(SheetData& s, std::uint32_t rows, std::uint32_t cols) {
    // The first factor is widened before multiplying: 1048576 rows by 16384 columns are
    // 17179869184 cells, more than 32 bits hold. The check comes before the allocation, so an
    // oversized sheet ends in the out-of-memory error.
    const std::uint64_t bytes = std::uint64_t{rows} * cols * sizeof(SheetCell);
    if (internal::beyond_physical_memory(bytes)) throw internal::insufficient_memory(bytes);
    s.rows = rows, s.cols = cols;
    s.cells.assign(rows, std::vector<SheetCell>(cols));
}

SheetData read_xlsx_sheet(workbook::XLDocument& doc, workbook::XLWorksheet& ws) {
    SheetData s;
    reserve_sheet(s, ws.row_count(), ws.column_count());
    // Gathered once before the walk over the cells, which looks up a format for each number.
    const auto dates = collect_date_number_formats(doc.number_formats());
    ws.for_each_cell([&](std::uint32_t r1, std::uint32_t c1, const workbook::XLCellValue& v) {
        // The callback counts rows and columns from 1. A 0 would wrap in the subtraction below,
        // and a position past the reserved size would write outside the cells.
        if (r1 < 1 || c1 < 1 || r1 > s.rows || c1 > s.cols) return;
        SheetCell& cell = s.cells[r1 - 1][c1 - 1];
        cell.type = v.type;
        switch (v.type) {
        case XLValueType::Integer:
        case XLValueType::Float: {
            cell.number = v.as_double();
            const std::uint32_t id = ws.number_format_id(r1, c1);
            const auto it = dates.find(id);
            // The file stores a date as a plain number; only the number format tells it apart.
            // Both the built-in formats and those defined in the workbook have to be asked.
            cell.is_date = is_xlsx_builtin_date_format(id) || (it != dates.end() && it->second);
            break;
        }
        case XLValueType::Boolean: cell.number = v.boolean ? 1.0 : 0.0; break;
        default: cell.text = v.text; break;
        }
    });
    return s;
}

SheetData read_xls_sheet(const workbook::XlsWorkbook& wb) {
    SheetData s;
    reserve_sheet(s, wb.row_count(), wb.column_count());
    for (std::uint32_t r = 0; r < s.rows; ++r)
        for (std::uint32_t c = 0; c < s.cols; ++c) {
            // This cell is a local object, which is why its text can be moved out below. Unlike
            // the .xlsx reader, positions start at 0 here.
            workbook::XlsCell x = wb.cell(r, c);
            SheetCell& cell = s.cells[r][c];
            // Cells that are neither Number nor Text keep the default Empty type.
            if (x.kind == workbook::XlsCellKind::Number) {
                cell.type = XLValueType::Float;
                cell.number = x.number;
                cell.is_date = x.is_date;
            } else if (x.kind == workbook::XlsCellKind::Text) {
                cell.type = XLValueType::String;
                cell.text = std::move(x.text);
            }
        }
    return s;
}

// Milliseconds since 1970 of a serial day number of the 1900 date system (which counts a
// 29 February 1900, so serials 59 and 60 are the same day).
double serial_to_instant(double serial) {
    // Serial 25569 gives 0. Serial 59 gives 59 - 25568 = -25509 and serial 60 gives 60 - 25569 =
    // -25509, the same day.
    const double days = serial >= 60 ? serial - 25569.0 : serial - 25568.0;
    // Many times of day have no exact binary fraction, so the product is rounded to whole
    // milliseconds. 25569.5 gives 43200000, noon.
    return std::round(days * 86400000.0);
}

std::string cell_text_form(const SheetCell& c) {
    char buf[64];
    switch (c.type) {
    case XLValueType::Integer:
    case XLValueType::Float:
        // Only the day is written; a time of day in the serial number does not show in the text.
        if (c.is_date) return serial_date_to_text("uuuu-MM-dd", c.number);
        // An Integer 3 becomes 3, while a Float 2.5 becomes 2.500000.
        std::snprintf(buf, sizeof buf, c.type == XLValueType::Integer ? "%.0f" : "%f", c.number);
        return buf;
    case XLValueType::Boolean: return c.number != 0 ? "true" : "false";
    default: return c.text;
    }
}

// A block [r0, c0, r1, c1] (0-based, inclusive; empty when last < first) of a sheet.
struct Block {
    std::uint32_t r0, c0, r1, c1;
    // Computed in 64 bits, because rows 0 to 4294967295 make 4294967296 rows, which would wrap to
    // 0 in 32 bits. A last row before the first gives 0, not a huge number.
    std::uint64_t height() const { return r1 >= r0 ? std::uint64_t{r1} - r0 + 1 : 0; }
    std::uint64_t width() const { return c1 >= c0 ? std::uint64_t{c1} - c0 + 1 : 0; }
};

// The out-of-memory error when height x width doubles cannot be held.
void check_cells(std::uint64_t height, std::uint64_t width) {
    // An empty block always fits, and a width of 0 must not reach the division below.
    if (!height || !width) return;
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    // Dividing first shows whether the product would wrap. With 4294967296 rows and as many
    // columns the limit is 536870911 rows, so bytes takes the largest value and the memory test
    // sees a huge size, not a wrapped small one.
    const std::uint64_t bytes = height > most / sizeof(double) / width ? most : height * width * sizeof(double);
    if (internal::beyond_physical_memory(bytes)) throw internal::insufficient_memory(bytes);
}

void check_block_size(const Block& b) { check_cells(b.height(), b.width()); }

// Moves the first column past empty columns of the block, then the first row past empty rows.
void skip_leading_empty(const SheetData& s, Block& b) {
    // Looks only at the rows of the block, so data above or below a range does not keep a column.
    auto col_empty = [&](std::uint32_t c) {
        for (std::uint32_t r = b.r0; r <= b.r1 && r < s.rows; ++r)
            if (s.at(r, c).kind() != CellType::Empty) return false;
        return true;
    };
    while (b.c0 <= b.c1 && b.c0 < s.cols && col_empty(b.c0)) ++b.c0;
    // Uses b.c0 as the column step left it. If every column was empty there is no cell left to
    // look at, each row counts as empty and b.r0 runs to the end as well.
    auto row_empty = [&](std::uint32_t r) {
        for (std::uint32_t c = b.c0; c <= b.c1 && c < s.cols; ++c)
            if (s.at(r, c).kind() != CellType::Empty) return false;
        return true;
    };
    while (b.r0 <= b.r1 && b.r0 < s.rows && row_empty(b.r0)) ++b.r0;
}

// Copies only the kinds into a CellGrid; its texts stay unfilled. The block already starts below
// the header, hence first row 0. Entry j of the result belongs to sheet column b.c0 + j, whereas
// the text importers index types by file column.
std::vector<CellType> block_column_types(const SheetData& s, const Block& b) {
    CellGrid g;
    g.columns = static_cast<std::size_t>(b.width());
    for (std::uint64_t i = 0; i < b.height(); ++i) {
        std::vector<CellType> row(g.columns);
        for (std::size_t j = 0; j < g.columns; ++j)
            row[j] = s.at(static_cast<std::uint32_t>(b.r0 + i), static_cast<std::uint32_t>(b.c0 + j)).kind();
        g.kinds.push_back(std::move(row));
    }
    return choose_column_types(g, 0);
}

// Makes one column of the block's full height. A Text column takes every cell in its text form, so
// numbers among texts survive as text. In date and number columns a cell that does not fit becomes
// NaN. Types other than Text and Datetime end up as doubles.
std::shared_ptr<za_obj> build_sheet_column(const SheetData& s, const Block& b, std::uint32_t c, CellType type,
                                           bool as_cells) {
    const long n = static_cast<long>(b.height());
    if (type == CellType::Text) {
        auto* m = new matrix<std::string>(n, 1);
        std::shared_ptr<za_obj> obj = std::make_shared<za_obj>(ZA_STRING, m);
        for (long i = 0; i < n; ++i) m->data()[i] = cell_text_form(s.at(b.r0 + static_cast<std::uint32_t>(i), c));
        // TextType char wants a cell array, string keeps the string matrix.
        if (as_cells) obj = internal::string_mat_as_cell(obj);
        return obj;
    }
    if (type == CellType::Datetime) {
        auto* d = new datetime(n, 1);
        d->set_timezone("Etc/Unknown");
        auto obj = std::make_shared<za_obj>(ZA_DATETIME, d);
        bool whole_days = true;
        for (long i = 0; i < n; ++i) {
            const SheetCell& cell = s.at(b.r0 + static_cast<std::uint32_t>(i), c);
            // A plain number in a date column is not taken for a date; it becomes NaN.
            const bool date = cell.kind() == CellType::Datetime;
            const double t = date ? serial_to_instant(cell.number) : nan;
            // The date test must come first: fmod of NaN is NaN, which differs from 0, so one
            // missing cell would switch the column to the format with a time. Serial 45000 leaves
            // the flag set, 45000.5 leaves a rest of 43200000 and clears it.
            if (date && std::fmod(t, 86400000.0) != 0.0) whole_days = false;
            d->data().data()[i] = t;
        }
        d->set_format(whole_days ? "uuuu-MM-dd" : "uuuu-MM-dd HH:mm:ss");
        return obj;
    }
    auto* m = new matrix<double>(n, 1);
    auto obj = std::make_shared<za_obj>(ZA_DOUBLE, m);
    for (long i = 0; i < n; ++i) {
        const SheetCell& cell = s.at(b.r0 + static_cast<std::uint32_t>(i), c);
        // Dates also pass this test, so a date cell in a number column keeps its serial day
        // number.
        const bool numeric = cell.type == XLValueType::Integer || cell.type == XLValueType::Float ||
                             cell.type == XLValueType::Boolean;
        m->data()[i] = numeric ? cell.number : nan;
    }
    return obj;
}

std::string upper(std::string s) {
    // toupper is undefined for negative char values, which bytes outside ASCII can have; hence the
    // cast.
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

std::string open_failure(const std::string& file) {
    return fs::formatText(
        tr("无法将文件 '%s' 作为工作簿打开。请确认该文件存在，提供了读取访问权限，并且文件为有效的电子表格文件。"),
        file.c_str());
}

[[noreturn]] void index_beyond(long index) {
    throw std::invalid_argument(fs::formatText(tr("工作表索引 %s 超出工作簿中的工作表数目。"), std::to_string(index).c_str()));
}

// The sheet a call names: by 1-based index or by name (ignoring case when fold); .xls files
// that the legacy reader cannot open are read as .xlsx.
SheetData load_sheet(const std::string& file, DataFileType type, long index, const std::string& name, bool fold,
                     const char* missing_message) {
    // Turns the caller's choice into a 0-based position. The index counts only when the name is
    // empty; otherwise the first matching name wins, and no match throws missing_message with the
    // name in it.
    auto pick = [&](const std::vector<std::string>& names) -> std::size_t {
        if (name.empty() && index >= 1) {
            if (static_cast<std::size_t>(index) > names.size()) index_beyond(index);
            return static_cast<std::size_t>(index - 1);
        }
        for (std::size_t i = 0; i < names.size(); ++i)
            if (fold ? upper(names[i]) == upper(name) : names[i] == name) return i;
        throw std::invalid_argument(fs::formatText(tr(missing_message), name.c_str()));
    };
    if (type == DataFileType::xls) {
        std::unique_ptr<workbook::XlsWorkbook> wb;
        try {
            wb = workbook::XlsWorkbook::open(file);
        } catch (const std::exception&) {
            wb.reset();
        }
        if (wb) {
            // Stands outside the try above, so a missing sheet in a readable .xls file is reported
            // at once and does not lead to another attempt as .xlsx.
            const std::size_t pos = pick(wb->sheet_names());
            if (!wb->select_sheet(pos)) throw std::invalid_argument(open_failure(file));
            return read_xls_sheet(*wb);
        }
    }
    std::unique_ptr<workbook::XLDocument> doc;
    try {
        doc = workbook::XLDocument::open(file);
    } catch (const std::exception&) {
        throw std::invalid_argument(open_failure(file));
    }
    const std::vector<std::string> names = doc->worksheet_names();
    const std::size_t pos = pick(names);
    // The cells are copied into the returned SheetData before doc goes out of scope.
    return read_xlsx_sheet(*doc, doc->worksheet(names[pos]));
}

}  // namespace

std::shared_ptr<za_obj> readtable_sheet_impl(const std::string& file, DataFileType type, ExcelReadTableNameValue& opt) {
    long index = 1;
    std::string name;
    if (std::holds_alternative<std::string>(opt.sheet)) {
        name = std::get<std::string>(opt.sheet);
        // Index 0 makes pick search by name. Names must match exactly here, since fold is false.
        index = 0;
    } else {
        index = std::get<std::int32_t>(opt.sheet);
    }
    const SheetData s = load_sheet(file, type, index, name, false, "没有名字为 %s 的 sheet。");
    const auto empty_table = [] { return std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), new table()); };
    if (s.rows == 0 || s.cols == 0) return empty_table();
    // The sheet has at least one row and column at this point, so the subtractions cannot wrap.
    // Ends past the data are cut back to it.
    Block b{opt.range[0], opt.range[1], std::min(opt.range[2], s.rows - 1), std::min(opt.range[3], s.cols - 1)};
    skip_leading_empty(s, b);
    if (b.r0 >= s.rows || b.c0 >= s.cols) return empty_table();
    // Saved before b moves past the header row and the row name column; both are read again for
    // the names further down.
    const std::uint32_t header = b.r0, name_col = b.c0;
    if (opt.read_variable_names == 0) {
        bool names = true;
        // Stricter than the timetable import: each cell must be a String, and a single Empty one
        // means there is no header.
        for (std::uint32_t c = b.c0; c <= b.c1; ++c)
            if (s.at(header, c).type != XLValueType::String) {
                names = false;
                break;
            }
        opt.read_variable_names = names ? 1 : -1;
    }
    if (opt.read_variable_names == 1) ++b.r0;
    // From here on b covers only the variables, so typing and height ignore the header and the row
    // names.
    if (opt.read_row_names) ++b.c0;
    check_block_size(b);
    const std::vector<CellType> types = block_column_types(s, b);
    std::vector<std::shared_ptr<const za_obj>> columns;
    for (std::uint64_t j = 0; j < b.width(); ++j)
        columns.push_back(build_sheet_column(s, b, static_cast<std::uint32_t>(b.c0 + j), types[j], !opt.text_as_string));
    const long height = static_cast<long>(b.height());
    table* t = columns.empty() ? new table(height, 0, false) : new table(columns);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_TABLE), t);
    if (opt.read_variable_names == 1 && !columns.empty()) {
        std::vector<std::string> names;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            // b.c0 is already past the row names, so k = 0 is the first variable and an empty
            // header there gives Var1.
            std::string text = cell_text_form(s.at(header, static_cast<std::uint32_t>(b.c0 + k)));
            names.push_back(text.empty() ? "Var" + std::to_string(k + 1) : text);
        }
        try {
            t->col_names(names);
        } catch (const std::exception&) {
        }
    }
    if (opt.read_row_names && height > 0) {
        std::vector<std::string> rows;
        // Every row of the block gets a name, blank ones too, because the height counts them as
        // well.
        for (long k = 0; k < height; ++k) {
            std::string text = cell_text_form(s.at(b.r0 + static_cast<std::uint32_t>(k), name_col));
            rows.push_back(text.empty() ? "Row" + std::to_string(k + 1) : text);
        }
        try {
            t->row_names(rows);
        } catch (const std::exception&) {
        }
        const std::string corner = cell_text_form(s.at(header, name_col));
        // Without a header, the corner cell belongs to the first data row and must not name the
        // row dimension.
        if (opt.read_variable_names == 1 && !corner.empty()) {
            std::vector<std::string> dims = t->dim_names();
            dims[0] = corner;
            try {
                t->dim_names(dims);
            } catch (const std::exception&) {
            }
        }
    }
    return result;
}

void readtimetable_sheet_impl(const std::string& file, DataFileType type, ReadTimeTableFileInfo& info) {
    // A sheet name takes precedence over the index. It is matched without regard to case, unlike
    // in readtable_sheet_impl.
    const long index = info.sheet_name.empty() ? info.sheet_index : 0;
    const SheetData s = load_sheet(file, type, index, info.sheet_name, true, "不存在名为 %s 的工作表。");
    auto& R = info.range;
    // Only open ends are replaced; explicit ends may stay beyond the data. In a sheet without rows
    // or columns the open end remains, and the branch below reads it as size 0.
    if (s.rows > 0 && R[2] == open_end) R[2] = s.rows - 1;
    if (s.cols > 0 && R[3] == open_end) R[3] = s.cols - 1;
    if (s.rows == 0 || s.cols == 0 || R[0] >= s.rows || R[1] >= s.cols) {
        if (!info.row_times_from_options) fs::arg_error(row_times_message);
        // A block outside the data reads as NaN variables of its size; the row times come from the
        // options. An open end there reads as nothing.
        const std::uint64_t height = R[2] == open_end || R[2] < R[0] ? 0 : std::uint64_t{R[2]} - R[0] + 1;
        const std::uint64_t width = R[3] == open_end || R[3] < R[1] ? 0 : std::uint64_t{R[3]} - R[1] + 1;
        // The size comes straight from the caller's range and not from stored cells, so it is
        // checked before the NaN columns are allocated. Rows 9 to 11 give a height of 3.
        check_cells(height, width);
        std::vector<std::shared_ptr<const za_obj>> columns;
        for (std::uint64_t j = 0; j < width; ++j) {
            auto* m = new matrix<double>(static_cast<long>(height), 1);
            auto col = std::make_shared<za_obj>(ZA_DOUBLE, m);
            std::fill(m->data(), m->data() + height, nan);
            columns.push_back(std::move(col));
        }
        auto* t = columns.empty() ? new tabular<0>(static_cast<long>(height), 0, false) : new tabular<0>(columns);
        info.result = std::make_shared<za_obj>(static_cast<int>(ZA_TIMETABLE), t);
        return;
    }
    Block b{R[0], R[1], R[2], R[3]};
    // Explicit ends may lie past the data: those cells read as empty, but the block must fit.
    check_block_size(b);
    skip_leading_empty(s, b);
    bool names = info.read_variable_names == 1;
    if (info.read_variable_names == 0) {
        names = true;
        for (std::uint32_t c = b.c0; c <= b.c1; ++c) {
            // Empty header cells are allowed here and later get a default name; a number, date or
            // boolean makes the row data.
            const XLValueType v = s.at(b.r0, c).type;
            if (v != XLValueType::String && v != XLValueType::Empty) {
                names = false;
                break;
            }
        }
    }
    // The header row is b.r0 - 1 from now on, which is how the names are read below.
    if (names) ++b.r0;
    const std::vector<CellType> types = block_column_types(s, b);
    long time_col = -1;
    if (!info.row_times_from_options) {
        for (std::size_t j = 0; j < types.size(); ++j)
            if (types[j] == CellType::Datetime) {
                time_col = static_cast<long>(j);
                break;
            }
        if (time_col < 0) fs::arg_error(row_times_message);
    }
    std::vector<std::shared_ptr<const za_obj>> columns;
    std::shared_ptr<za_obj> times;
    for (std::uint64_t j = 0; j < b.width(); ++j) {
        auto col = build_sheet_column(s, b, static_cast<std::uint32_t>(b.c0 + j), types[j], info.text_type != "string");
        if (static_cast<long>(j) == time_col) times = col;
        else columns.push_back(col);
    }
    const long height = static_cast<long>(b.height());
    auto* t = columns.empty() ? new tabular<0>(height, 0, false) : new tabular<0>(columns);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_TIMETABLE), t);
    if (times) {
        const auto& d = times->payload<datetime>();
        // A copy of the time column's values; the column itself does not become a variable.
        std::vector<double> ms(d.data().data(), d.data().data() + d.data().size());
        std::string format;
        display_pattern(d).toUTF8String(format);
        t->set_format(format);
        t->set_timezone("Etc/Unknown");
        t->set_row_names_by_datetime(ms);
    }
    if (names) {
        std::vector<std::string> list;
        for (std::uint64_t j = 0; j < b.width(); ++j) {
            const SheetCell& cell = s.at(b.r0 - 1, static_cast<std::uint32_t>(b.c0 + j));
            // The default number counts the variables gathered so far and skips the time column:
            // with times in column 0, an empty header in column 1 gives Var1.
            std::string text = cell.type == XLValueType::Empty ? "Var" + std::to_string(list.size() + 1) : cell_text_form(cell);
            if (static_cast<long>(j) == time_col) {
                std::vector<std::string> dims = t->dim_names();
                dims[0] = text;
                try {
                    t->dim_names(dims);
                } catch (const std::exception&) {
                }
            } else {
                list.push_back(text);
            }
        }
        try {
            // If the timetable refuses the list, it keeps its default names and the import still
            // succeeds.
            t->col_names(list);
        } catch (const std::exception&) {
        }
    }
    info.result = std::move(result);
}

}  // namespace zelv

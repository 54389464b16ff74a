// The legacy format through freexl, which classifies date cells itself and hands them over as
// text; the serial day number is recovered from that text.
#include <zelvara/zv_workbook/xls.hpp>

#include <freexl.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include <zelvara/zv_workbook/xlsx.hpp>

namespace zelv::workbook {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date.
long long days_from_civil(long long y, unsigned m, unsigned d) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the very end of the counted year.
    y -= m <= 2;
    // The shift by 399 makes the division round down for negative years: year -1 falls in era -1,
    // so yoe is 399 and stays within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March is month 0 here: 1 March gives (0 + 2) / 5 + 0 = 0 and 1 April gives (153 + 2) / 5 =
    // 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

}  // namespace

// Accepts a date, a date with a time, or a time alone, and gives NaN for the rest. "2020-01-01
// 06:00:00" becomes 43831.25 and "12:00:00" becomes 0.5.
double xls_date_text_serial(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, n = 0;
    double day = 0.0;
    // %n is not counted in the result of sscanf, so 3 means that the whole date was read; n then
    // tells where the time part begins.
    if (std::sscanf(text.c_str(), "%d-%d-%d%n", &y, &mo, &d, &n) == 3 && n >= 8) {
        if (mo < 1 || mo > 12 || d < 1 || d > 31) return std::numeric_limits<double>::quiet_NaN();
        const long long days = days_from_civil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) -
                               days_from_civil(1899, 12, 30);
        // The 1900 system counts a 29 February 1900 that never was: serials before 1 March 1900
        // are one lower than the day count.
        day = static_cast<double>(days < 61 ? days - 1 : days);
        const std::string rest = text.substr(static_cast<std::size_t>(n));
        if (rest.empty()) return day;
        if (std::sscanf(rest.c_str(), " %d:%d:%d", &h, &mi, &s) != 3) return std::numeric_limits<double>::quiet_NaN();
    } else if (std::sscanf(text.c_str(), "%d:%d:%d", &h, &mi, &s) != 3) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return day + (h * 3600.0 + mi * 60.0 + s) / 86400.0;
}

std::unique_ptr<XlsWorkbook> XlsWorkbook::open(const std::string& path) {
    // The object holds the handle before any later check can throw, so its destructor closes the
    // file on those paths.
    std::unique_ptr<XlsWorkbook> wb(new XlsWorkbook());
    const int rc = freexl_open(path.c_str(), &wb->handle_);
    if (rc != FREEXL_OK) throw XLOpenError("cannot open workbook " + path);
    unsigned int count = 0;
    if (freexl_get_info(wb->handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        throw XLOpenError("cannot read the sheet list of " + path);
    // freexl takes sheet numbers as 16-bit values, so the loop ends before the cast could wrap.
    for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(wb->handle_, static_cast<unsigned short>(i), &name) != FREEXL_OK)
            throw XLOpenError("cannot read the sheet list of " + path);
        // A sheet without a name still gets an entry, because the position in names_ is the index
        // that select_sheet hands to freexl.
        wb->names_.emplace_back(name ? name : "");
    }
    return wb;
}

XlsWorkbook::~XlsWorkbook() {
    if (handle_) freexl_close(handle_);
}

bool XlsWorkbook::select_sheet(std::size_t index) {
    // Cleared first, so that after a failed selection cell() finds every position out of range and
    // returns an empty cell.
    rows_ = columns_ = 0;
    if (index >= names_.size()) return false;
    if (freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)) != FREEXL_OK) return false;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK) return false;
    rows_ = rows;
    columns_ = columns;
    return true;
}

XlsCell XlsWorkbook::cell(std::uint32_t row, std::uint32_t column) const {
    XlsCell c;
    // The bounds are those of the sheet chosen last, so select_sheet must succeed before cells can
    // be read.
    if (row >= rows_ || column >= columns_ || column > 0xFFFF) return c;
    FreeXL_CellValue v;
    if (freexl_get_cell_value(handle_, row, static_cast<unsigned short>(column), &v) != FREEXL_OK) return c;
    switch (v.type) {
    case FREEXL_CELL_INT:
        c.kind = XlsCellKind::Number;
        c.number = v.value.int_value;
        break;
    case FREEXL_CELL_DOUBLE:
        c.kind = XlsCellKind::Number;
        c.number = v.value.double_value;
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        c.kind = XlsCellKind::Text;
        c.text = v.value.text_value ? v.value.text_value : "";
        break;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        c.kind = XlsCellKind::Number;
        c.is_date = true;
        // Date text that cannot be read leaves NaN in number while is_date stays set.
        c.number = xls_date_text_serial(v.value.text_value ? v.value.text_value : "");
        break;
    default:
        break;
    }
    return c;
}

}  // namespace zelv::workbook

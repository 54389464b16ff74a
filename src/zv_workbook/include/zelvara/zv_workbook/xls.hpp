#pragma once
// Legacy binary workbooks, read only: sheet names and the cells of one sheet at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zelv::workbook {

enum class XlsCellKind { Empty, Number, Text };

struct XlsCell {
    XlsCellKind kind = XlsCellKind::Empty;
    double number = 0.0;  // number cells; for a date cell its serial day number (1900 system)
    std::string text;     // text cells
    bool is_date = false;
};

class XlsWorkbook {
public:
    // Any failure throws XLOpenError (xlsx.hpp).
    static std::unique_ptr<XlsWorkbook> open(const std::string& path);
    ~XlsWorkbook();
    XlsWorkbook(const XlsWorkbook&) = delete;
    XlsWorkbook& operator=(const XlsWorkbook&) = delete;

    const std::vector<std::string>& sheet_names() const { return names_; }
    // Makes the sheet at the 0-based position current; false when it cannot be read.
    bool select_sheet(std::size_t index);
    // Extent of the current sheet: one past the last used row and column.
    std::uint32_t row_count() const { return rows_; }
    std::uint32_t column_count() const { return columns_; }
    // 0-based; outside the extent gives an empty cell.
    XlsCell cell(std::uint32_t row, std::uint32_t column) const;

private:
    XlsWorkbook() = default;
    const void* handle_ = nullptr;
    std::vector<std::string> names_;
    std::uint32_t rows_ = 0, columns_ = 0;
};

// Serial day number of the 1900 date system for a date or time text "YYYY-MM-DD",
// "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS"; NaN for any other text.
double xls_date_text_serial(const std::string& text);

}  // namespace zelv::workbook

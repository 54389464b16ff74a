#pragma once
// Workbooks in the zipped XML format: sheets, cells with their cached values and number formats,
// cell writes and an atomic save. Worksheets are parsed on first use.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zelv::workbook {

class XLException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// The file could not be opened as a workbook, or a part of it is damaged or too large.
class XLOpenError : public XLException {
public:
    using XLException::XLException;
};
class XLInputError : public XLException {
public:
    using XLException::XLException;
};
class XLSheetError : public XLException {
public:
    using XLException::XLException;
};
class XLCellAddressError : public XLException {
public:
    using XLException::XLException;
};

constexpr std::uint32_t max_rows = 1048576;
constexpr std::uint32_t max_columns = 16384;
constexpr std::uint32_t no_number_format = 4294967295u;

enum class XLValueType { Empty, Boolean, Integer, Float, Error, String };

struct XLCellValue {
    XLValueType type = XLValueType::Empty;
    bool boolean = false;
    std::int64_t integer = 0;
    double number = 0.0;
    std::string text;  // string and error cells

    // Integer and float cells as a double; other kinds give 0.
    double as_double() const;
};

struct XLLimits {
    // Largest inflated size of one archive member.
    std::uint64_t member_bytes = std::uint64_t{1} << 30;
};

class XLDocument;

class XLWorksheet {
public:
    // Internal state, opaque outside the library.
    struct Cell;
    struct Row;
    struct Impl;

    std::uint32_t row_count() const;
    std::uint32_t column_count() const;
    // Rows and columns from 1; outside the sheet's grid throws XLCellAddressError.
    XLCellValue value(std::uint32_t row, std::uint32_t column) const;
    std::uint32_t number_format_id(std::uint32_t row, std::uint32_t column) const;
    // Every stored cell in row order, within a row by column; cells never stored are not visited.
    void for_each_cell(const std::function<void(std::uint32_t row, std::uint32_t column, const XLCellValue&)>& f) const;

    void set(std::uint32_t row, std::uint32_t column, std::int64_t v);
    void set(std::uint32_t row, std::uint32_t column, double v);
    void set(std::uint32_t row, std::uint32_t column, bool v);
    void set(std::uint32_t row, std::uint32_t column, const std::string& v);

    ~XLWorksheet();
    XLWorksheet(const XLWorksheet&) = delete;
    XLWorksheet& operator=(const XLWorksheet&) = delete;

private:
    friend class XLDocument;
    explicit XLWorksheet(const XLDocument* doc);
    Cell& cell_for_write(std::uint32_t row, std::uint32_t column);
    const Cell* find(std::uint32_t row, std::uint32_t column) const;

    const XLDocument* doc_;
    std::unique_ptr<Impl> impl_;
};

class XLDocument {
public:
    // Opens a workbook file; any failure throws XLOpenError.
    static std::unique_ptr<XLDocument> open(const std::string& path, XLLimits limits = {});
    // A blank workbook holding one empty worksheet "Sheet1".
    static std::unique_ptr<XLDocument> create();
    ~XLDocument();
    XLDocument(const XLDocument&) = delete;
    XLDocument& operator=(const XLDocument&) = delete;

    // Worksheet names in workbook order; chart sheets are left out.
    std::vector<std::string> worksheet_names() const;
    std::size_t sheet_count() const;  // every sheet, chart sheets included

    XLWorksheet& worksheet(const std::string& name);
    // Position from 1 over all sheets.
    XLWorksheet& worksheet(std::size_t position);

    void add_worksheet(const std::string& name);
    void delete_sheet(const std::string& name);
    void rename_sheet(const std::string& from, const std::string& to);
    // Moves the sheet to the position (from 1) over all sheets.
    void move_sheet(const std::string& name, std::size_t position);

    // Custom number formats of the styles part: id and format code, in document order.
    const std::vector<std::pair<std::uint32_t, std::string>>& number_formats() const;

    // Writes the whole workbook to a file beside path and renames it over path when complete.
    void save(const std::string& path);

    struct Impl;  // internal state, opaque outside the library

private:
    XLDocument();
    std::unique_ptr<Impl> impl_;
    friend class XLWorksheet;
};

}  // namespace zelv::workbook

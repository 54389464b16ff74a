/*
 * Turns A1-style text into 0-based row and column numbers, and trims the empty leading columns and
 * rows off a worksheet block. The two functions share no state and count differently: the parser's
 * results start at 0, while the block's bounds start at 1.
 */
#include "cell_reference.hpp"

#include <algorithm>
#include <stdexcept>

#include <zelvara/zv_workbook/xlsx.hpp>

namespace zelv {

// Column letters act as base-26 digits from 1 to 26: "AB" gives 1 * 26 + 2 = 28 and is stored as
// 27. Both outputs are written after the last check, so a throw leaves them untouched, and ""
// returns ref_none.
int parse_cell_reference(std::uint32_t& row, std::uint32_t& column, const std::string& text) {
    const std::size_t digit = text.find_first_of("0123456789");
    const std::size_t letters = digit == std::string::npos ? text.size() : digit;
    const auto fail = [] { throw std::invalid_argument("trans error"); };
    std::uint64_t col = 0;
    for (std::size_t i = 0; i < letters; ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') fail();
        col = col * 26 + static_cast<std::uint64_t>(c - 'A' + 1);
        // Checked after every letter, so the 64-bit accumulator cannot wrap however long the text
        // is.
        if (col > 0xFFFFFFFFull) fail();
    }
    std::uint64_t r = 0;
    for (std::size_t i = letters; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') fail();
        r = r * 10 + static_cast<std::uint64_t>(c - '0');
        if (r > 0x7FFFFFFFull) fail();
    }
    const bool has_row = letters < text.size();
    if (has_row && r < 1) fail();
    if (has_row) row = static_cast<std::uint32_t>(r - 1);
    if (letters > 0) column = static_cast<std::uint32_t>(col - 1);
    return (letters > 0 ? ref_column : 0) | (has_row ? ref_row : 0);
}

void skip_leading_empty_xlsx(const workbook::XLWorksheet& sheet, std::uint32_t (&block)[4], bool, bool rows) {
    // From the stored cells, not cell by cell over the block: a sheet's extent may span the grid.
    using workbook::XLCellValue;
    using workbook::XLValueType;
    // Starts one past the last column. If the block holds no value it stays there, leaving the
    // first column beyond the last, which marks the block as empty.
    std::uint32_t first_col = block[3] + 1;
    sheet.for_each_cell([&](std::uint32_t r, std::uint32_t c, const XLCellValue& v) {
        if (v.type != XLValueType::Empty && r >= block[0] && r <= block[2] && c >= block[1] && c <= block[3])
            first_col = std::min(first_col, c);
    });
    if (block[1] <= block[3]) block[1] = first_col;
    if (!rows) return;
    std::uint32_t first_row = block[2] + 1;
    sheet.for_each_cell([&](std::uint32_t r, std::uint32_t c, const XLCellValue& v) {
        if (v.type != XLValueType::Empty && r >= block[0] && r <= block[2] && c >= block[1] && c <= block[3])
            first_row = std::min(first_row, r);
    });
    if (block[0] <= block[2]) block[0] = first_row;
}

}  // namespace zelv

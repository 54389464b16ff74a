#pragma once
// A1-style cell references and the leading empty lines of a worksheet block.
#include <cstdint>
#include <string>

namespace zelv::workbook {
class XLWorksheet;
}

namespace zelv {

// What one reference names.
enum cell_reference_kind : int { ref_none = 0, ref_row = 1, ref_column = 2, ref_cell = 3 };

// Reads one reference ("B7", "B", "7" or ""): the row and the column, 0-based, are set only when
// the text holds them. Invalid text throws std::invalid_argument.
int parse_cell_reference(std::uint32_t& row, std::uint32_t& column, const std::string& text);

// Block [first row, first column, last row, last column], 1-based: moves the first column past
// leading columns whose cells are all empty, then (with rows) the first row past empty rows.
void skip_leading_empty_xlsx(const workbook::XLWorksheet& sheet, std::uint32_t (&block)[4], bool unused,
                             bool rows);

}  // namespace zelv

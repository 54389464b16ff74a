#pragma once
// Tabular import shared by readtable and readtimetable: cell kinds, the cell grid of a file,
// the choice of one type per column and the column builders.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelv {

class za_obj;

enum class CellType : std::int32_t { Empty = 0, Number = 1, Complex = 2, Text = 3, Duration = 4, Datetime = 5 };

// One row per source line; a blank line is a row without cells.
struct CellGrid {
    std::vector<std::vector<std::string>> texts;
    std::vector<std::vector<CellType>> kinds;
    std::size_t columns = 0;
};

// Reads dates of the fixed candidate patterns; the pattern that read a text is tried first for
// the next one, so a column settles on its format after its first cell.
class DateTextReader {
public:
    DateTextReader();
    ~DateTextReader();
    DateTextReader(const DateTextReader&) = delete;
    DateTextReader& operator=(const DateTextReader&) = delete;
    // Milliseconds since 1970 (NaN when no pattern reads the whole text); hint is in and out.
    double parse(const std::string& text, int& hint);

private:
    struct impl;
    std::unique_ptr<impl> d_;
};

// Classifies cells while a grid is filled; one date hint per column.
class CellClassifier {
public:
    CellType classify(const std::string& text, std::size_t column);
    DateTextReader& dates() { return dates_; }

private:
    DateTextReader dates_;
    std::vector<int> hints_;
};

double parse_number_text(std::string_view text);
double parse_duration_text(const std::string& text);
// (re, im); NaN + 0i when the text is no complex number.
std::pair<double, double> parse_complex_cell(std::string_view text);

// Splits one line at the delimiters (first match at a position wins); fields in double quotes
// keep the delimiters inside them and "" stands for one quote. Empty fields keep their place.
void split_line_cells(std::string_view line, const std::vector<std::string>& delims, std::vector<std::string>& cells);

// The lines of a delimited text file as a grid; a line of delimiters and white space is blank.
CellGrid read_text_grid(const std::string& file, const std::vector<std::string>& delims, CellClassifier& cls);

// The type of each column over rows from start_row on.
std::vector<CellType> choose_column_types(const CellGrid& grid, std::size_t start_row);

// The column c over the non-blank rows first..last of the grid, typed by type.
std::shared_ptr<za_obj> build_column(const CellGrid& grid, CellType type, std::size_t first, std::size_t last,
                                     std::size_t c, bool text_as_string, DateTextReader& dates);

std::size_t count_filled_rows(const CellGrid& grid, std::size_t first, std::size_t last);

bool is_blank_row(const CellGrid& grid, std::size_t r);

}  // namespace zelv

#pragma once
// Shared pieces of readmatrix and writematrix: the file kind, the read window and its range
// options, delimiter detection and the number texts of fields and cells.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "../fs_message.hpp"
#include "../spreadsheet/cell_reference.hpp"

namespace zelv {

enum class DataFileType : int { text = 0, csv = 1, xls = 2, xlsx = 3, unspecified = 4 };

inline bool is_sheet_kind(DataFileType t) { return static_cast<int>(t) > 1; }

// A Range option: the segments of a text cut at ':' (index 0) or the integers of a number (1).
using RangeSpec = std::variant<std::vector<std::string>, std::vector<std::int32_t>>;

// First row, first column, last row, last column; 0-based, inclusive; all bits set: open end.
using ReadWindow = std::uint32_t[4];
constexpr std::uint32_t open_end = 0xFFFFFFFFu;

// Narrows window by Range, NumHeaderLines and ExpectedNumVariables (-1: not given).
void apply_read_range(std::int64_t header_lines, std::int64_t expected_variables, ReadWindow& window,
                      const RangeSpec& range);

bool range_given(const RangeSpec& range);

// The separator of a delimited text file guessed from its first lines: the first candidate that
// occurs in the first line and as often in each of the others; ',' when none does.
char detect_delimiter(const std::string& file, int lines, const char* candidates);

// A field or cell text as a complex number; NaN + 0i when it is none.
std::pair<double, double> parse_complex_text(std::string_view text);

// Whole-text number with only whitespace after it (strtod rules); false when there is none.
bool parse_real_text(std::string_view text, double& value);

// A double as an integer element: truncated toward zero, saturated at the limits, NaN gives 0.
template <class T>
T saturate_to(double v);

}  // namespace zelv

namespace zelv::fs {

// Looks for the first FileType pair among the names from first on; sheet_is_xlsx makes
// "spreadsheet" mean .xlsx.
void find_file_type_option(const inputs_t& in, std::size_t first, DataFileType& type, bool sheet_is_xlsx);

// Settles the file kind from the extension and completes a name without one; the callback of
// internal::file_name_check (code holds the DataFileType).
void resolve_data_file_type(std::filesystem::path& path, int& code);

// Whole-text match ignoring case.
bool option_is(const std::string& name, const char* option);

}  // namespace zelv::fs

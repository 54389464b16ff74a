#pragma once
// Date texts of the serial-date builtins read into instants (milliseconds since 1970 counted as
// UTC, proleptic Gregorian): with a given ICU pattern, or with the first of the fixed legacy
// patterns that reads the first text exactly, or else with the free-form reader.
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace zelv {
class za_obj;
template <class T>
class matrix;
}  // namespace zelv

namespace zelv::internal {

inline constexpr int no_pivot_year = INT_MAX;

// The texts of a string array or a cell of texts (linear order) or the rows of a char matrix.
std::vector<std::string> date_texts_of(const za_obj& input);

// out takes the text shape (rows x 1 for a char matrix, 0 x 0 when it is empty).
void parse_date_texts(const za_obj& input, matrix<double>& out, int pivot_year);
void parse_date_texts_by_format(const za_obj& input, matrix<double>& out, int pivot_year, const std::string& pattern);

// The year of the current instant in the unknown zone.
int current_utc_year();

}  // namespace zelv::internal

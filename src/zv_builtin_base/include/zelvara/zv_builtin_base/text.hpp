#pragma once
// Text arguments in their three shapes (char rows, string arrays, cells of char rows): the
// converters between them, readers into byte strings and the abbreviation matcher.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelv {
class za_obj;
template <class T>
class matrix;
}  // namespace zelv

namespace zelv::internal {

std::shared_ptr<za_obj> char_as_string_mat(const std::shared_ptr<const za_obj>& value);
std::shared_ptr<za_obj> char_as_cell(const std::shared_ptr<const za_obj>& value);
std::shared_ptr<za_obj> string_mat_as_cell(const std::shared_ptr<const za_obj>& value);
std::shared_ptr<za_obj> cell_as_string_mat(const std::shared_ptr<const za_obj>& value);

// Fills *target as a string array (17) or cell (25) of dims, or as a char matrix (13).
void StdStringVec2ZaObj(std::vector<std::string>& texts, int type, std::shared_ptr<za_obj>& target,
                        const std::vector<long>& dims);
void StringMatrix2ZaObj(matrix<std::string>& texts, int type, std::shared_ptr<za_obj>& target);

// Appends the texts of a string array, a cell of char arrays or a char array (whole: one
// text; otherwise one per row of the first page).
void as_string_vector(std::vector<std::string>& out, const std::shared_ptr<const za_obj>& value, bool whole);
// Views into the value's own storage; valid while the value lives unchanged.
void as_string_view_vector(std::vector<std::string_view>& out, const std::shared_ptr<const za_obj>& value);

// Resolves an abbreviation of one of options (written in lower case) into index.
bool strings_input_match_prefix(std::string input, const std::vector<std::string>& options, unsigned long& index,
                                bool first);

}  // namespace zelv::internal

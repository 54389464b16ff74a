#pragma once
// Text conversions: char, cellstr, string, strings, str2double, str2num, append and the
// conversions between the char and string forms of text.
#include <memory>
#include <string>
#include <vector>

namespace zelv {
class za_obj;
template <class T>
class matrix;
}  // namespace zelv

namespace zelv::internal {

using text_inputs = std::vector<std::shared_ptr<const za_obj>>;
using text_outputs = std::vector<std::shared_ptr<za_obj>>;

void builtin_char(text_inputs& in, text_outputs& out);
void builtin_cellstr(text_inputs& in, text_outputs& out);
void builtin_string(text_inputs& in, text_outputs& out);
void builtin_strings(text_inputs& in, text_outputs& out);
void builtin_str2double(text_inputs& in, text_outputs& out);
void builtin_str2num(text_inputs& in, text_outputs& out);
void builtin_append(text_inputs& in, text_outputs& out);
void builtin_convertCharsToStrings(text_inputs& in, text_outputs& out);
void builtin_convertStringsToChars(text_inputs& in, text_outputs& out);
void builtin_convertContainedStringsToChars(text_inputs& in, text_outputs& out);

// A string array as a blank-padded char array: one text per row, one page per column.
std::shared_ptr<za_obj> string_array_to_char(const matrix<std::string>& texts);
// Each text read as one real or complex number (NaN when it is none); the input's dims.
std::shared_ptr<za_obj> string_array_to_double(const za_obj& value);

extern const char* const k_char_help;
extern const char* const k_cellstr_help;
extern const char* const k_string_help;
extern const char* const k_strings_help;
extern const char* const k_str2double_help;
extern const char* const k_str2num_help;
extern const char* const k_append_help;
extern const char* const k_convertCharsToStrings_help;
extern const char* const k_convertStringsToChars_help;
extern const char* const k_convertContainedStringsToChars_help;

}  // namespace zelv::internal

#pragma once
// Small message formatters and value makers shared by the builtins and objects of the library.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::graph {

// printf into buf (at most size bytes, terminated when size > 0); the length of the whole result,
// as vsnprintf gives it (negative on a format error).
int formatBuffer(char* buf, std::size_t size, const char* fmt, ...);
// The format translated in "zelv_builtin" and filled with one text, two texts or one integer.
std::string formatText(const char* fmt, const std::string& a);
std::string formatText2(const char* fmt, const std::string& a, const std::string& b);
std::string formatText3(const char* fmt, const std::string& a, const std::string& b, const std::string& c);
std::string formatTextInt(const char* fmt, const int& value);

// A double matrix with one row per list; rows shorter than the longest are padded with 0.
std::shared_ptr<const za_obj> makeRowsMatrixValue(const std::vector<std::vector<double>>& rows);
// A 1-by-n string array.
std::shared_ptr<const za_obj> makeStringVectorValue(const std::vector<std::string>& texts);
// A double vector of the numbers: 1-by-n with orientation 1, n-by-1 otherwise.
std::shared_ptr<const za_obj> makeRealVectorValue(const std::vector<double>& numbers, int orientation);
// A string with one element, or a char array that is empty or one row of two dimensions.
bool isTextScalar(const za_obj& value);
// The text of one label a user gave: a text scalar, a numeric scalar as the heat map writes it,
// a logical scalar as "true" or "false", or a one-element cell of any of these (nested cells too).
// Throws for anything else, leaving text as it was.
void labelText(const std::shared_ptr<const za_obj>& value, std::string& text);

}  // namespace zelv::graph

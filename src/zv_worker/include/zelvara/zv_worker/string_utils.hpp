#pragma once

#include <string>

namespace zelv {

// Replaces every occurrence, left to right; inserted text is not searched again.
std::string str_replace(const std::string& text, const std::string& search, const std::string& replacement);
std::string str_replace(const std::string& text, const char* search, const char* replacement);
// BEL, BS, TAB, LF, VT, FF and CR back into backslash escapes.
std::string escape_control_chars(const std::string& text);
// Terminal columns of a UTF-8 text; throws std::range_error on malformed UTF-8.
unsigned display_width(const std::string& text);

}  // namespace zelv

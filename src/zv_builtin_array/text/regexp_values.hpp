#pragma once
// Small values the regular-expression builtins build their results from.
#include <memory>
#include <string>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

// A 1-by-n char row of the text up to its first NUL byte; 0x0 for the empty text.
std::shared_ptr<za_obj> char_row(const std::string& text);
// A 0x0 string array (string mode) or 0x0 cell.
std::shared_ptr<za_obj> empty_text_list(bool string_mode);
// A 1x0 string array (string mode) or 1x0 cell.
std::shared_ptr<za_obj> empty_row(bool string_mode);

// Appends the texts of a text argument (a char vector is one text); any failure raises message.
void read_text_list(std::vector<std::string>& list, const std::shared_ptr<const za_obj>& value, const char* message);

}  // namespace zelv::internal

#pragma once
// The format text of num2str: the one accepted conversion it may hold, and the cells of an
// array formatted under it.
#include <string>

namespace zelv::internal::numtext {

struct num2str_format {
    bool accepted = false;
    char letter = 0;
    bool left = false;
    // The text before and after the conversion, each "%%" already written as "%".
    std::string prefix, spec, suffix;
};

// Finds the accepted conversion "%[+ 0#]*-*\d*\.?\d*[diuoxXfFeEgGcs]" behind the first "%"
// that is no "%%" pair; a second one in the rest raises "最多只能包含 1 个有效的格式化字符串。".
num2str_format check_num2str_format(const std::string& text);

}  // namespace zelv::internal::numtext

#pragma once
// Colon-separated duration texts ('01:30:00', '2:03:04:05.5') and their input formats.
#include <string>

namespace zelv {

// A parsed duration input format.
struct myINFMT {
    int fraction_digits = 9;  // number of S after the '.', 0 for none
    int field_layout = 0;     // 0 detect, 1 hh:mm, 2 mm:ss, 3 hh:mm:ss, 4 dd:hh:mm:ss
    std::string format;
};

myINFMT check_input_format(std::string& format);

// Milliseconds of one text under the descriptor, NaN when the text does not fit; a layout of
// 0 is set from the first text.
double check_input_time_string(const std::string& text, myINFMT& descriptor);

bool digit_str_to_double(const std::string& text, double& value, bool allow_fraction);

}  // namespace zelv

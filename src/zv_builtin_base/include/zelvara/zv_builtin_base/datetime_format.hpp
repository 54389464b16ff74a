#pragma once
// Date formats: the language's date letters to ICU patterns, and the default display format.
#include <string>

namespace zelv::internal {

// Rewrites a format in the language's date letters ('dd-mmm-yyyy HH:MM:SS') into the ICU
// pattern in place; rejects repeated fields and a quarter mixed with other fields.
void replace_infmt_to_icufmt_and_check(std::string& format);

// "uuuu-MM-dd" when the system date format starts with the year, else "dd-MMM-uuuu".
std::string get_default_date_format();

// The same decision for a given strftime-style date format ("%Y-%m-%d").
std::string default_date_format_for(const char* d_fmt);

}  // namespace zelv::internal

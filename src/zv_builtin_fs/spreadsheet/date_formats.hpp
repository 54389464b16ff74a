#pragma once
// Whether a workbook number format shows a date, and the text of a serial day number.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zelv {

bool is_xls_builtin_date_format(std::uint16_t format_index);
bool is_xlsx_builtin_date_format(std::uint32_t number_format_id);
// The code of a legacy workbook's own format.
bool looks_like_date_format(const std::string& format_code);
// Custom format id -> whether its code shows a date or a time.
std::unordered_map<std::uint32_t, bool> collect_date_number_formats(
    const std::vector<std::pair<std::uint32_t, std::string>>& number_formats);
// Serial day number of the 1900 date system as text in the date pattern, with " HH:mm:ss" when
// it has a time of day.
std::string serial_date_to_text(const std::string& pattern, double serial);

}  // namespace zelv

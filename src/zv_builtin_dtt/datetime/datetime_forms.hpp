#pragma once
// The forms of the datetime builtin: its resolved options and the builders of each form.
#include <memory>
#include <string>
#include <vector>

#include "registration/dtt_entries.hpp"

namespace zelv {
class datetime;
}

namespace zelv::internal::dtt {

struct datetime_options {
    std::string zone = "Etc/Unknown";
    std::string locale;
    int pivot_year = 0;
    std::string format;
    std::string input_format;
    std::string convert_from;
    std::shared_ptr<const za_obj> epoch;  // null when not given
    double ticks_per_second = 1.0;
    bool format_given = false;
    bool input_format_given = false;
    bool convert_from_given = false;
};

// "uuuu-MM-dd" or "dd-MMM-uuuu" by the system's date format, and that with " HH:mm:ss".
std::string date_pattern();
std::string date_time_pattern();

// Sets a display pattern; a refused one raises "格式 '%s' 无效。".
void set_display_format(datetime& value, const std::string& format);

void datetime_from_texts(const std::shared_ptr<const za_obj>& text, dtt_outputs& out, const datetime_options& options);
void datetime_from_serial_numbers(const dtt_inputs& in, std::size_t numeric_count, dtt_outputs& out,
                                  const datetime_options& options);
void datetime_from_component_matrix(const za_obj& matrix, dtt_outputs& out, const datetime_options& options);
void datetime_from_component_arrays(const dtt_inputs& in, std::size_t count, dtt_outputs& out,
                                    const datetime_options& options);

}  // namespace zelv::internal::dtt

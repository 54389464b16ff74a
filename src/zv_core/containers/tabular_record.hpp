#pragma once
// Data records of tables and timetables, shared by the table and the row-time code.

#include <zelvara/zv_core/table.hpp>

#include <zelvara/zv_core/calendar_calls.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zelv::internal {

template <int N>
struct tabular_label_fields {};

// Row-time settings of a timetable.
template <>
struct tabular_label_fields<0> {
    time_settings_handle settings;  // pattern and zone
    std::uint8_t datetime_flag = 1;
};

template <int N>
struct tabular_record : tabular_label_fields<N> {
    std::vector<std::string> col_names;
    std::vector<typename tabular<N>::label_type> row_labels;
    std::vector<std::string> dim_names{N == 1 ? "Row" : "Time", "Variables"};
    std::vector<std::shared_ptr<za_obj>> columns;
};

// Row-time operations of timetables.
bool timetable_set_format(tabular_record<0>& rec, std::string const& text);
std::string timetable_display_string(tabular_record<0> const& rec, long i);

}  // namespace zelv::internal

#pragma once
// The table and timetable builtins of the library, and the row-time checks they share.
#include "tabular_support.hpp"

namespace zelv::internal::tables {

void builtin_table(inputs& in, outputs& out);
void builtin_timetable(inputs& in, outputs& out);
void builtin_array2table(inputs& in, outputs& out);
void builtin_array2timetable(inputs& in, outputs& out);
void builtin_cell2table(inputs& in, outputs& out);
void builtin_struct2table(inputs& in, outputs& out);
void builtin_addvars(inputs& in, outputs& out);
void builtin_convertvars(inputs& in, outputs& out);
void builtin_head(inputs& in, outputs& out);
void builtin_tail(inputs& in, outputs& out);
void builtin_istable(inputs& in, outputs& out);
void builtin_istimetable(inputs& in, outputs& out);
void builtin_istabular(inputs& in, outputs& out);
void builtin_movevars(inputs& in, outputs& out);
void builtin_removevars(inputs& in, outputs& out);
void builtin_renamevars(inputs& in, outputs& out);
void builtin_table2array(inputs& in, outputs& out);
void builtin_table2cell(inputs& in, outputs& out);
void builtin_table2struct(inputs& in, outputs& out);
void builtin_table2timetable(inputs& in, outputs& out);
void builtin_timetable2table(inputs& in, outputs& out);
void builtin_timerange(inputs& in, outputs& out);

// Row-time source checks shared by timetable, array2timetable and table2timetable.
void check_start_time(const value& start);
void check_sample_rate(double rate);
void check_time_step(const value& step, const value& start);
// A datetime or duration array with two dimensions, one of them 1.
void check_row_time_vector(const value& times);

}  // namespace zelv::internal::tables

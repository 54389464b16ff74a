#pragma once
// Results past the instants a calendar can hold are refused rather than given a wrapped year.
#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_core/datetime.hpp>

namespace zelv::internal {

[[noreturn]] inline void datetime_out_of_range() { msg::arg_error("日期时间超出可表示的范围。"); }

inline void check_calendar_range(double instant) {
    if (datetime::beyond_calendar(instant)) datetime_out_of_range();
}

inline void check_calendar_range(const matrix<double>& instants) {
    bool beyond = false;
    for (auto it = instants.begin(), end = instants.end(); it != end; ++it) beyond |= datetime::beyond_calendar(*it);
    if (beyond) datetime_out_of_range();
}

}  // namespace zelv::internal

#pragma once
// Calendar, time-zone and date-pattern work lives in the calendar library, opened on first need so
// that a start which shows no date does not load the Unicode libraries. Values reach it through
// this table of plain functions.
#include <string>
#include <utility>
#include <vector>

#include <zelvara/zv_core/za_calendar_duration_elem.hpp>

namespace zelv {

// A display pattern and a time zone; defined by the calendar library.
struct time_settings;

struct calendar_calls {
    // Settings: the unknown zone and no pattern; a copy; the default zone of the process.
    time_settings* (*make_unzoned)();
    time_settings* (*copy)(const time_settings& from);
    void (*destroy)(time_settings* s);
    void (*set_default_zone)(time_settings& s);
    std::string (*zone_id)(const time_settings& s);
    std::string (*pattern_text)(const time_settings& s);

    // Datetime arrays.
    double (*parse_default_text)(const time_settings& s, const std::string& text);
    double (*now)();
    double (*from_ymdhms)(int year, int month, int day, int hour, int minute, int second, int millisecond);
    bool (*set_datetime_pattern)(time_settings& s, const std::string& pattern);
    void (*set_datetime_zone)(time_settings& s, const std::string& zone_id);
    std::string (*datetime_text)(const time_settings& s, double instant);
    // The texts of n instants with one formatter; out is left as it is when none can be made.
    void (*datetime_texts)(const time_settings& s, const double* instants, long n, std::string* out);

    // Row times of timetables.
    void (*reset_row_times)(time_settings& s);
    void (*set_row_time_pattern)(time_settings& s, const std::string& pattern);
    bool (*row_time_pattern_valid)(const std::string& pattern);
    void (*set_row_time_zone)(time_settings& s, const std::string& zone_id);
    std::string (*row_time_text)(const time_settings& s, double instant);
    // n instants from t0 in steps of one calendar duration in the settings' zone.
    std::vector<double> (*calendar_steps)(double t0, const za_calendar_duration_elem& step, const time_settings& s,
                                          long n);
};

// Opens the calendar library beside this one on the first call (thread-safe); throws
// std::runtime_error naming the file when it cannot be opened.
const calendar_calls& calendar();

// Owns one time_settings, made, copied and destroyed by the calendar library.
class time_settings_handle {
public:
    time_settings_handle() : p_(calendar().make_unzoned()) {}
    time_settings_handle(const time_settings_handle& other) : p_(other.p_ ? calendar().copy(*other.p_) : nullptr) {}
    time_settings_handle(time_settings_handle&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
    time_settings_handle& operator=(const time_settings_handle& other) {
        if (this != &other) *this = time_settings_handle(other);
        return *this;
    }
    time_settings_handle& operator=(time_settings_handle&& other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }
    ~time_settings_handle() {
        if (p_) calendar().destroy(p_);
    }

    time_settings& operator*() const { return *p_; }

private:
    time_settings* p_;
};

}  // namespace zelv

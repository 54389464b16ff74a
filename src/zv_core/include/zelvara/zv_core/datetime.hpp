#pragma once
// Payload of datetime values: instants in milliseconds since 1970-01-01 UTC, with a pattern and a zone.
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/element_array.hpp>

namespace zelv {

struct time_settings;

class datetime : public element_array<double> {
public:
    datetime();
    // All NaT.
    explicit datetime(const std::vector<long>& dims);
    datetime(long rows, long cols);
    explicit datetime(double instant);
    // Parsed with the default pattern of the default locale; NaT when parsing fails.
    explicit datetime(const std::string& text);
    // In the process's default time zone.
    datetime(int year, int month, int day, int hour, int minute, int second, int millisecond);
    datetime(const datetime& other);
    datetime(datetime&& other) noexcept;
    datetime& operator=(const datetime& other);
    datetime& operator=(datetime&& other) noexcept;
    ~datetime() override;

    // Caller owns the result.
    static datetime* now();

    using element_array::resize;
    using element_array::conservative_resize;
    // New elements are NaT.
    void resize(const std::vector<long>& dims) override;
    void conservative_resize(const std::vector<long>& dims) override;

    // The display pattern (empty means the default pattern of the default locale) and the display
    // zone, owned by the array; the calendar library reads them (display_pattern, display_zone).
    const time_settings& settings() const;
    static bool is_NaT(double v) { return v != v; }
    // The instants a calendar can hold, about 5.8 million years either side of 1970. Past them a
    // calendar's fields wrap, so no year, day or text is read from such an instant.
    static constexpr double min_instant = -184303902528000000.0;
    static constexpr double max_instant = 183882168921600000.0;
    // A finite instant outside that range (NaT and the infinities are not).
    static bool beyond_calendar(double v) {
        return (v < min_instant && v >= -1.7976931348623157e308) || (v > max_instant && v <= 1.7976931348623157e308);
    }

    // False and no change when the pattern is rejected.
    bool set_format(const std::string& pattern);
    bool set_timezone(const std::string& zone_id);
    std::string display_string(long i) const;
    // NaN when the calendar refuses the fields. Month counts from 1.
    static double from_ymdhms(int year, int month, int day, int hour, int minute, int second, int millisecond);

    struct impl;

private:
    std::unique_ptr<impl> impl_;
};

}  // namespace zelv

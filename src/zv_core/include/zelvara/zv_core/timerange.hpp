#pragma once
// Time-range subscripts of timetables: two scalar bounds (both datetimes or both durations)
// and a range type. Types 0-3 are duration intervals [), (], (), []; types 4-7 the same for
// datetimes; types 8-15 datetime ranges of one calendar unit, YEARS down to SECONDS.

#include <cstdint>
#include <memory>
#include <string>

namespace zelv {

class datetime;
class duration;

class timerange {
public:
    timerange();
    timerange(datetime const& first, datetime const& last, std::uint8_t type);
    timerange(duration const& first, duration const& last, std::uint8_t type);
    timerange(timerange const& other);
    timerange& operator=(timerange const& other);
    timerange(timerange&& other);
    timerange& operator=(timerange&& other);
    ~timerange();

    void reset(datetime const& first, datetime const& last, std::uint8_t type);
    void reset(duration const& first, duration const& last, std::uint8_t type);

    datetime const& get_first_by_datetime() const;
    datetime const& get_last_by_datetime() const;
    duration const& get_first_by_duration() const;
    duration const& get_last_by_duration() const;
    std::uint8_t get_type() const { return type_; }
    bool isTimeMode() const { return type_ > 3; }

    std::string to_string(bool blank_line) const;

private:
    struct bound;
    std::unique_ptr<bound> first_;
    std::unique_ptr<bound> last_;
    std::uint8_t type_ = 4;
};

}  // namespace zelv

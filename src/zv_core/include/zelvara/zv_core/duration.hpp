#pragma once
// Payload of duration values: lengths of time in milliseconds with one display format.
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/element_array.hpp>

namespace zelv {

class duration : public element_array<double> {
public:
    enum unit { seconds = 0, minutes = 1, hours = 2, days = 3, years = 4 };

    duration();
    explicit duration(const std::vector<long>& dims);
    duration(long rows, long cols);
    duration(double count, unit u);
    duration(const duration& other);
    duration(duration&& other) noexcept;
    duration& operator=(const duration& other);
    duration& operator=(duration&& other) noexcept;
    ~duration() override;

    const std::string& get_format() const;
    bool set_format(const std::string& format);
    // short_form prints unit counts with 4 significant digits instead of 15.
    std::string display_string(long i, bool short_form) const;

    static std::string ms_to_hms_str(double ms, const std::string& pattern);
    static double to_milliseconds(double count, unit u);
    static double ms_to_unit(double ms, unit u);
    static unit char_to_unit(char c);

    struct impl;

private:
    std::unique_ptr<impl> impl_;
};

}  // namespace zelv

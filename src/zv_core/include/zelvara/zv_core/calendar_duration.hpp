/*
 * Declares an array of calendar durations that takes its element storage from the element array
 * base and adds private state behind an owned pointer. The static helpers work on one element
 * passed by reference, so they need no array, while the other methods act on a whole one.
 */
#pragma once
// Payload of calendarDuration values: elements of separate calendar parts with one display format.
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/element_array.hpp>
#include <zelvara/zv_core/za_calendar_duration_elem.hpp>

namespace zelv {

class calendar_duration : public element_array<za_calendar_duration_elem> {
public:
    calendar_duration();
    explicit calendar_duration(const std::vector<long>& dims);
    calendar_duration(long rows, long cols);
    explicit calendar_duration(double ms);
    calendar_duration(int years, int months, int days, int hours, int minutes, double seconds);
    calendar_duration(const calendar_duration& other);
    calendar_duration(calendar_duration&& other) noexcept;
    calendar_duration& operator=(const calendar_duration& other);
    calendar_duration& operator=(calendar_duration&& other) noexcept;
    ~calendar_duration() override;

    const std::string& get_format() const;
    bool set_format(const std::string& format);
    void normalize();
    void initialize(const std::vector<long>& dims);
    void copy_impl(const calendar_duration& other);

    static void set_elem_from_ms(za_calendar_duration_elem& e, double ms);
    static bool is_nan(const za_calendar_duration_elem& e);
    static bool is_inf(const za_calendar_duration_elem& e);
    static bool is_zero(const za_calendar_duration_elem& e);
    static void normalize(za_calendar_duration_elem& e);
    // Being static, it sees no array's format, so the caller has to pass one.
    static std::string elem_to_string(const za_calendar_duration_elem& e, const std::string& format);

    struct impl;

private:
    // A unique_ptr cannot be copied and needs the full impl type to destroy it, hence the declared
    // copy operations and destructor.
    std::unique_ptr<impl> impl_;
};

}  // namespace zelv

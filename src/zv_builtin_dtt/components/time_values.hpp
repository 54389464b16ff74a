#pragma once
// Argument counts and result arrays shared by the component, shift, test and zone builtins.
#include <memory>
#include <string>
#include <vector>

#include <unicode/gregocal.h>

#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal::dtt {

using value_inputs = std::vector<std::shared_ptr<const za_obj>>;
using value_outputs = std::vector<std::shared_ptr<za_obj>>;

// The four count messages in their usual order; at least one output is always required.
void check_counts(const value_inputs& in, const value_outputs& out, std::size_t min_in, std::size_t max_in,
                  std::size_t max_out);

std::shared_ptr<za_obj> new_doubles(const std::vector<long>& dims);
std::shared_ptr<za_obj> new_logicals(const std::vector<long>& dims);
std::shared_ptr<za_obj> new_durations(const std::vector<long>& dims, const char* format);
// A datetime array with the zone and display format of like, for the caller to fill (its
// elements start as 0, not NaT).
std::shared_ptr<za_obj> new_datetimes_like(const datetime& like, const std::vector<long>& dims);
std::string format_of(const datetime& dt);

// A proleptic Gregorian calendar in the zone with the default locale; "创建日历失败。" if ICU refuses.
std::unique_ptr<icu::GregorianCalendar> calendar_for(const icu::TimeZone& zone);

// A calendar made on first use: most loops never need one, and each thread of a parallel loop
// needs its own.
class lazy_calendar {
public:
    explicit lazy_calendar(const icu::TimeZone& zone) : zone_(zone) {}
    icu::GregorianCalendar& operator*() {
        if (!cal_) cal_ = calendar_for(zone_);
        return *cal_;
    }

private:
    const icu::TimeZone& zone_;
    std::unique_ptr<icu::GregorianCalendar> cal_;
};

}  // namespace zelv::internal::dtt

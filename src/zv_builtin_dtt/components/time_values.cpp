/*
 * Checks argument counts for the datetime builtins and creates the result objects they fill. The
 * count check belongs first, because callers then index their inputs and outputs directly. Results
 * for doubles and datetimes start with unset storage, so a caller must write every element before
 * handing one out. New datetimes take their zone and display format from an existing one.
 */
#include "time_values.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_calendar/datetime_parse.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_core/duration.hpp>

namespace zelv::internal::dtt {

// Once this passes, out[0] exists, and out.size() > 1 tells a builtin that its second result is
// wanted.
void check_counts(const value_inputs& in, const value_outputs& out, std::size_t min_in, std::size_t max_in,
                  std::size_t max_out) {
    if (in.size() < min_in) msg::core_arg_error("输入参数过少。");
    if (in.size() > max_in) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > max_out) msg::core_arg_error("输出参数过多。");
}

std::shared_ptr<za_obj> new_doubles(const std::vector<long>& dims) {
    // Storage without a fill: every caller writes each element.
    return std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(matrix<double>::for_overwrite(dims)));
}

std::shared_ptr<za_obj> new_logicals(const std::vector<long>& dims) {
    return std::make_shared<za_obj>(ZA_LOGICAL, new matrix<bool>(dims));
}

std::shared_ptr<za_obj> new_durations(const std::vector<long>& dims, const char* format) {
    auto d = new duration(dims);
    d->set_format(format);
    return std::make_shared<za_obj>(ZA_DURATION, d);
}

std::string format_of(const datetime& dt) {
    std::string f;
    display_pattern(dt).toUTF8String(f);
    return f;
}

std::shared_ptr<za_obj> new_datetimes_like(const datetime& like, const std::vector<long>& dims) {
    // Storage without the NaT fill: every caller writes each element.
    auto d = new datetime();
    d->data() = matrix<double>::for_overwrite(dims);
    d->set_timezone(get_timezone_str(display_zone(like)));
    d->set_format(format_of(like));
    return std::make_shared<za_obj>(ZA_DATETIME, d);
}

// A calendar that cannot be made ends in the error, so callers use the result without a null test.
std::unique_ptr<icu::GregorianCalendar> calendar_for(const icu::TimeZone& zone) {
    auto cal = make_proleptic_calendar(zone, icu::Locale::getDefault());
    if (!cal) msg::arg_error("创建日历失败。");
    return cal;
}

}  // namespace zelv::internal::dtt

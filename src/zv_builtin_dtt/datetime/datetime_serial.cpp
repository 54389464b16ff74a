// datetime from serial numbers ('ConvertFrom'): day counts, second counts, ticks from an epoch
// and YYYYMMDD numbers.
#include <cmath>
#include <limits>

#include <zelvara/zv_calendar/datetime_parse.hpp>
#include <zelvara/zv_builtin_base/datetime_range.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>

#include "calendar/builtin_args.hpp"
#include "calendar/calendar.hpp"
#include "calendar/serial_kinds.hpp"
#include "datetime/datetime_forms.hpp"

namespace zelv::internal::dtt {

namespace {

constexpr const char* one_matrix = "从其他日期/时间表示形式转换时，输入数据必须为一个数值矩阵。";
constexpr double nat = std::numeric_limits<double>::quiet_NaN();

// The instant the 'Epoch' value names, for an array in zone.
double epoch_instant(const za_obj& epoch, const icu::TimeZone& zone) {
    const icu::TimeZone* epoch_zone = nullptr;
    const double value = epoch_value(epoch, zone, &epoch_zone);
    if (!epoch_zone) return value;
    const bool epoch_unzoned = is_unknown(*epoch_zone), array_unzoned = is_unknown(zone);
    if (epoch_unzoned == array_unzoned) return value;
    // An unzoned epoch is a wall-clock time of the array's zone; a zoned epoch for an unzoned
    // array is its wall-clock time in its own zone.
    return epoch_unzoned ? instant_of(zone, value) : wall_clock_of(*epoch_zone, value);
}

double yyyymmdd_to_ms(icu::GregorianCalendar& calendar, double v) {
    if (std::isinf(v)) return v;
    const double year = std::floor(v / 10000);
    // A year past the calendar's range would wrap: it is refused.
    if (year > 5800000) datetime_out_of_range();
    const long rest = static_cast<long>(v - year * 10000);
    calendar.clear();
    calendar.set(static_cast<int32_t>(year), static_cast<int32_t>(rest / 100 - 1), static_cast<int32_t>(rest % 100));
    UErrorCode status = U_ZERO_ERROR;
    const double t = calendar.getTime(status);
    return U_FAILURE(status) ? nat : t;
}

// Day and second counts without zone offsets: one pass in which NaN and infinities carry
// through the arithmetic.
template <class T>
void convert_linear(const matrix<T>& input, matrix<double>& values, const serial_kind& kind) {
    const T* x = input.data();
    double* out = values.data();
    const long n = input.size();
    if (!kind.excel_leap_day) {
        const double offset = kind.day_offset, unit = kind.unit_ms, epoch = kind.epoch_ms;
#pragma omp simd
        for (long i = 0; i < n; ++i) out[i] = (static_cast<double>(x[i]) + offset) * unit + epoch;
        return;
    }
    bool negative = false;
    for (long i = 0; i < n; ++i) {
        const double v = static_cast<double>(x[i]);
        negative |= v < 0;
        out[i] = serial_to_ms(kind, v);
    }
    if (negative) msg::arg_error("Excel 连续天数的输入值必须为正数。");
}

template <class T>
void convert_elements(const matrix<T>& input, matrix<double>& values, const serial_kind& kind,
                      icu::GregorianCalendar& calendar, double base, double ticks) {
    const icu::TimeZone& zone = calendar.getTimeZone();
    const bool unzoned = is_unknown(zone);
    if (kind.reading == serial_reading::instant || (kind.reading == serial_reading::wall_clock && unzoned))
        return convert_linear(input, values, kind);
    for (long i = 0; i < input.size(); ++i) {
        const double v = static_cast<double>(input[i]);
        if (kind.excel_leap_day && v < 0) msg::arg_error("Excel 连续天数的输入值必须为正数。");
        if (kind.reading == serial_reading::calendar_date && (!(v >= 0) || (std::isfinite(v) && v != std::round(v))))
            msg::arg_error("YYYYMMDD 数值输入值必须为正整数。");
        if (!std::isfinite(v)) {
            values[i] = v;
            continue;
        }
        switch (kind.reading) {
        case serial_reading::calendar_date: values[i] = yyyymmdd_to_ms(calendar, v); break;
        case serial_reading::ticks: values[i] = v * 1000 / ticks + base; break;
        case serial_reading::instant: values[i] = serial_to_ms(kind, v); break;
        case serial_reading::wall_clock: {
            const double wall = serial_to_ms(kind, v);
            values[i] = unzoned ? wall : instant_of(zone, wall);
        }
        }
    }
}

}  // namespace

void datetime_from_serial_numbers(const dtt_inputs& in, std::size_t numeric_count, dtt_outputs& out,
                                  const datetime_options& o) {
    if (numeric_count != 1) msg::arg_error(one_matrix);
    const serial_kind* kind = find_serial_kind(o.convert_from);
    if (!kind) msg::arg_error("无法识别转换类型 '%s'。", o.convert_from.c_str());

    const icu::TimeZone& zone = zone_of(o.zone);
    auto calendar = proleptic_calendar(zone);
    double base = 0;
    if (kind->reading == serial_reading::ticks) {
        check_ticks_per_second(o.ticks_per_second);
        base = o.epoch ? epoch_instant(*o.epoch, zone) : instant_of(zone, 0.0);
    }

    const za_obj& input = *in[0];
    datetime result = datetime_to_overwrite(getDimVec(in[0]));
    result.set_timezone(o.zone);
    if (!o.format.empty()) set_display_format(result, o.format);
    else result.set_format(kind->reading == serial_reading::calendar_date ? date_pattern() : date_time_pattern());
    matrix<double>& values = result.data();
    auto run = [&](auto tag) {
        using T = decltype(tag);
        convert_elements(input.payload<matrix<T>>().contiguous(), values, *kind, *calendar, base, o.ticks_per_second);
    };
    if (!visit_real_numeric(input.type(), run)) msg::arg_error(one_matrix);
    check_calendar_range(values);
    store_new(out, ZA_DATETIME, new datetime(std::move(result)));
}

}  // namespace zelv::internal::dtt

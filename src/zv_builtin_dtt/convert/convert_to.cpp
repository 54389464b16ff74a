// convertTo and the numeric exports yyyymmdd, posixtime, juliandate and exceltime.
#include <cmath>
#include <cstdint>
#include <limits>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_calendar/datetime_parse.hpp>
#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/string_arg_parser.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>

#include "calendar/builtin_args.hpp"
#include "calendar/calendar.hpp"
#include "calendar/serial_kinds.hpp"
#include "convert/datetime_export.hpp"

namespace zelv::internal::dtt {

namespace {

constexpr const char* epochtime_failure =
    "对于缺失值或指定纪元之前或之后超过 2^63-1 个刻度的日期时间，不支持转换为纪元时间。";
constexpr const char* yyyymmdd_failure = "对于缺失值或 0001-01-01 之前的日期时间，不支持转换为 YYYYMMDD 数值。";

// Handles the kinds whose number follows from one millisecond count by ms_to_serial. What varies
// is the count that goes in: the stored instant, or its local reading in the display zone.
void export_linear(const datetime& t, const serial_kind& kind, dtt_outputs& out) {
    const matrix<double> values = t.data().contiguous();
    const icu::TimeZone& zone = display_zone(t);
    // Without a known zone there is no offset to apply, so even a wall-clock kind converts the
    // stored value as it stands.
    const bool wall = kind.reading == serial_reading::wall_clock && !is_unknown(zone);
    matrix<double>& result = store_doubles(out, values.dim_vec());
    const double* in = values.data();
    double* to = result.data();
    const long n = values.size();
    if (!wall) {
        const serial_kind k = kind;
        for (long i = 0; i < n; ++i) to[i] = ms_to_serial(k, in[i]);
        return;
    }
    // NaT and infinities skip the zone conversion and are copied to the result unchanged.
    for (long i = 0; i < n; ++i) to[i] = std::isfinite(in[i]) ? ms_to_serial(kind, wall_clock_of(zone, in[i])) : in[i];
}

// Packs the local calendar date into one decimal number: 2024-03-05 becomes 2024 * 10000 + 3 * 100
// + 5 = 20240305. The result is stored after the loop, so a refused element leaves the output
// unset.
void export_yyyymmdd(const datetime& t, dtt_outputs& out) {
    const matrix<double> values = t.data().contiguous();
    auto calendar = proleptic_calendar(display_zone(t));
    matrix<double> result(values.dim_vec());
    for (long i = 0; i < values.size(); ++i) {
        const double v = values[i];
        if (std::isnan(v) || v == std::numeric_limits<double>::infinity()) {
            result[i] = v;
            continue;
        }
        // Only negative infinity gets this far, and it counts as a date before year 1; NaT and
        // positive infinity were passed through above.
        if (std::isinf(v)) msg::arg_error(yyyymmdd_failure);
        UErrorCode status = U_ZERO_ERROR;
        calendar->clear();
        calendar->setTime(v, status);
        // The calendar's year counts within its era, so 1 BC also reads as year 1. Without this
        // test such dates would come out as dates of our era.
        if (calendar->get(UCAL_ERA, status) == icu::GregorianCalendar::BC) msg::arg_error(yyyymmdd_failure);
        // ICU counts months from 0, hence the + 1.
        result[i] = static_cast<double>(calendar->get(UCAL_YEAR, status)) * 10000.0 +
                    (calendar->get(UCAL_MONTH, status) + 1) * 100.0 + calendar->get(UCAL_DATE, status);
    }
    store_new(out, ZA_DOUBLE, new matrix<double>(std::move(result)));
}

// Counts ticks from the epoch as int64. Integers have no NaN or infinity to stand for a missing
// value, so one such element fails the whole call.
void export_epochtime(const datetime& t, double epoch, double ticks, dtt_outputs& out) {
    if (!std::isfinite(epoch)) msg::arg_error(epochtime_failure);
    const matrix<double> values = t.data().contiguous();
    matrix<long> result(values.dim_vec());
    for (long i = 0; i < values.size(); ++i) {
        if (!std::isfinite(values[i])) msg::arg_error(epochtime_failure);
        // Milliseconds to seconds to ticks: 1500 ms after the epoch is 1500 at 1000 ticks per
        // second, but 1.5 at one tick per second, which the next test refuses as not whole.
        const double m = (values[i] - epoch) / 1000 * ticks;
        // The upper bound is excluded because 2^63 no longer fits a long, while -2^63 does. The
        // negated range test also catches NaN, and it has to come before the cast, which is
        // undefined outside the range.
        if (!(m >= -9223372036854775808.0 && m < 9223372036854775808.0) || m != std::trunc(m))
            msg::arg_error(epochtime_failure);
        result[i] = static_cast<long>(m);
    }
    store_new(out, ZA_INT64, new matrix<long>(std::move(result)));
}

// Reads the name-value pairs after the first two arguments. Returns the epoch in milliseconds and
// sets ticks, which is checked even when the default is used.
double convert_to_epoch(const dtt_inputs& in, const datetime& t, double& ticks) {
    NameValueParser parser;
    parser.add_generic_object_option("Epoch", nullptr);
    parser.add_double_option("TicksPerSecond", 1.0);
    const auto values = parser.parse(in, 2);
    ticks = std::get<double>(values.at("TicksPerSecond"));
    check_ticks_per_second(ticks);
    // The default epoch is instant 0, 1970-01-01 UTC. It returns ahead of the zone comparison, so
    // it goes with zoned and unzoned arrays alike.
    if (parser.is_default_value("Epoch")) return 0.0;
    const icu::TimeZone* epoch_zone = nullptr;
    const double epoch =
        epoch_value(*std::get<std::shared_ptr<const za_obj>>(values.at("Epoch")), display_zone(t), &epoch_zone);
    // Compares only whether each side has a zone, not which one: two different zones may be mixed.
    // The test is skipped if epoch_value leaves epoch_zone null.
    if (epoch_zone && is_unknown(*epoch_zone) != is_unknown(display_zone(t)))
        msg::arg_error("纪元和输入日期时间数组必须都具有时区，或者必须都未划分时区。");
    return epoch;
}

// Reads in[0] without looking at the count, so callers check the number of arguments first. The
// message is the caller's because it names the builtin.
const datetime& datetime_input(const dtt_inputs& in, const char* message) {
    if (in[0]->type() != ZA_DATETIME) msg::arg_error(message);
    return in[0]->payload<datetime>();
}

}  // namespace

// Calendar dates need year, month and day fields, so they take a path of their own. Tick kinds
// must not come here, as the epoch and tick rate have no way in.
void export_serial(const datetime& t, const serial_kind& kind, dtt_outputs& out) {
    if (kind.reading == serial_reading::calendar_date) return export_yyyymmdd(t, out);
    export_linear(t, kind, out);
}

}  // namespace zelv::internal::dtt

namespace zelv::internal {

void builtin_convertTo(dtt_inputs& in, dtt_outputs& out) {
    using namespace dtt;
    // There is no upper limit here because "epochtime" takes name-value pairs after the type; for
    // the other kinds further arguments only lead to the warning below.
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    check_one_output(out);
    const datetime& t = datetime_input(in, "convertTo 函数只支持输入 datetime 数组。");
    if (!is_text_scalar(*in[1])) msg::arg_error("输入必须为字符串标量或字符向量。");
    StringArgParser parser;
    parser.add_option("dateType", {"datenum", "excel", "excel1904", "juliandate", "modifiedjuliandate",
                                   "posixtime", "yyyymmdd", "epochtime"});
    const auto chosen = parser.parse({in[1]}, 0);
    const serial_kind& kind = serial_kind_at(chosen.at("dateType"));
    // Ticks branch off before export_serial, since this kind alone has options to parse and gives
    // int64 instead of double.
    if (kind.reading == serial_reading::ticks) {
        double ticks = 1;
        const double epoch = convert_to_epoch(in, t, ticks);
        return export_epochtime(t, epoch, ticks, out);
    }
    if (in.size() > 2)
        write_io_flush(ZELV_IO_WARNING,
                       msg::text("警告：当 dateType 不是 'epochtime' 时，有效输入参数个数为 2，Zelvara将忽略后续输入参数。\n"));
    export_serial(t, kind, out);
}

void builtin_yyyymmdd(dtt_inputs& in, dtt_outputs& out) {
    dtt::check_counts(in, out, 1, 1);
    dtt::export_serial(dtt::datetime_input(in, "yyyymmdd 函数只支持输入 datetime 数组。"),
                       *dtt::find_serial_kind("yyyymmdd"), out);
}

void builtin_posixtime(dtt_inputs& in, dtt_outputs& out) {
    dtt::check_counts(in, out, 1, 1);
    dtt::export_serial(dtt::datetime_input(in, "posixtime 函数只支持输入 datetime 数组。"),
                       *dtt::find_serial_kind("posixtime"), out);
}

void builtin_juliandate(dtt_inputs& in, dtt_outputs& out) {
    dtt::check_counts(in, out, 1, 2);
    const datetime& t = dtt::datetime_input(in, "juliandate 函数只支持输入 datetime 数组。");
    const char* kind = "juliandate";
    if (in.size() == 2) {
        constexpr const char* bad = "儒略日期类型必须是 'juliandate' 或 'modifiedjuliandate'。";
        std::string text;
        try {
            text = in[1]->as_string();
        } catch (const std::exception&) {
            msg::arg_error(bad);
        }
        // The comparison is exact, so a different case such as "JulianDate" is refused. Without a
        // second argument the kind stays "juliandate".
        if (text == "modifiedjuliandate") kind = "modifiedjuliandate";
        else if (text != "juliandate") msg::arg_error(bad);
    }
    dtt::export_serial(t, *dtt::find_serial_kind(kind), out);
}

void builtin_exceltime(dtt_inputs& in, dtt_outputs& out) {
    dtt::check_counts(in, out, 1, 2);
    const datetime& t = dtt::datetime_input(in, "exceltime 函数只支持输入 datetime 数组。");
    const char* kind = "excel";
    if (in.size() == 2) {
        constexpr const char* bad = "计时制必须为 '1900' 或 '1904'。";
        std::string text;
        const za_obj& system = *in[1];
        // The date system may be text or a cell holding one text. It is compared as text below, so
        // '1904' has to be given in quotes.
        if (is_text_scalar(system)) {
            text = system.as_string();
        } else if (system.is_cell_of_char_vector()) {
            const auto& cells = system.payload<cell_array>();
            // Checked before the first cell is read, as an empty cell array has none.
            if (cells.size() != 1) msg::arg_error("只能输入字符向量元胞数组标量。");
            text = cells.data()[0]->as_string();
        } else {
            msg::arg_error(bad);
        }
        if (text == "1904") kind = "excel1904";
        else if (text != "1900") msg::arg_error(bad);
    }
    dtt::export_serial(t, *dtt::find_serial_kind(kind), out);
}

}  // namespace zelv::internal

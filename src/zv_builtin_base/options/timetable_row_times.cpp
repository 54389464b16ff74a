/*
 * Gives a timetable its row times, either from a supplied datetime or duration vector or by
 * computing them from a start time and a sample rate or time step. Times are handled as
 * milliseconds in doubles. Whether the supplied times or the start are a datetime or a duration
 * decides which setter is used, and the display format, plus the time zone for datetimes, comes
 * from the same value.
 */
#include <zelvara/zv_builtin_base/table_args.hpp>

#include <cmath>
#include <limits>

#include <zelvara/zv_core/calendar_calls.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <zelvara/zv_builtin_base/message.hpp>

namespace zelv::internal {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

std::vector<double> stored(const matrix<double>& m) {
    std::vector<double> out;
    out.reserve(static_cast<size_t>(m.size()));
    if (m.size() > 0)
        for (auto it = m.begin(), end = m.end(); it != end; ++it) out.push_back(*it);
    return out;
}

// An empty start or step becomes NaN, which then spreads to the row times computed from a rate or
// a duration step.
double first(const matrix<double>& m) { return m.size() > 0 ? *m.begin() : nan; }

}  // namespace

// Supplied row times win: that branch returns before the rate, step and start options are looked
// at.
void timetable_set_rowTime(const std::shared_ptr<const za_obj>& row_times, const NameValueParser& parser,
                           NameValueParser::result_map& options, tabular<0>* tt) {
    if (row_times) {
        const int type = row_times->type();
        if (type != ZA_DATETIME && type != ZA_DURATION) msg::arg_error("行时间必须指定为 datetime 或 duration 向量。");
        const matrix<double>& ms =
            type == ZA_DATETIME ? row_times->payload<datetime>().data() : row_times->payload<duration>().data();
        const long m = ms.size();
        // Just a table with neither rows nor columns takes its height from the times. One with 0
        // rows and 2 columns still refuses 3 row times.
        if (tt->rows() == 0 && tt->cols() == 0)
            tt->resize_rows(m);
        else if (tt->rows() != m)
            msg::arg_error("行时间的长度必须和其他表变量的行数一致。");
        if (type == ZA_DATETIME) {
            const auto& dt = row_times->payload<datetime>();
            tt->set_row_names_by_datetime(stored(ms));
            tt->set_timezone(calendar().zone_id(dt.settings()));
            tt->set_format(calendar().pattern_text(dt.settings()));
        } else {
            tt->set_row_names_by_duration(stored(ms));
            tt->set_format(row_times->payload<duration>().get_format());
        }
        return;
    }

    const bool rate_given = !parser.is_default_value("SampleRate");
    const bool step_given = !parser.is_default_value("TimeStep");
    std::shared_ptr<const za_obj> step;
    if (step_given) step = std::get<std::shared_ptr<const za_obj>>(options["TimeStep"]);
    std::shared_ptr<const za_obj> start;
    if (!parser.is_default_value("StartTime")) {
        start = std::get<std::shared_ptr<const za_obj>>(options["StartTime"]);
    } else {
        // Without a StartTime the start is a one-element duration, so the row times are durations
        // too, shown in the step's format if the step is a duration. The unique_ptr holds the
        // object until za_obj takes it over, so an exception from set_format does not leak it.
        auto zero = std::make_unique<duration>(1, 1);
        zero->set_format(step && step->type() == ZA_DURATION ? step->payload<duration>().get_format() : "s");
        start = std::make_shared<za_obj>(ZA_DURATION, zero.release());
    }
    const long n = tt->rows();
    const double rate = rate_given ? std::get<double>(options["SampleRate"]) : 0.0;
    const bool datetime_start = start->type() == ZA_DATETIME;
    const double t0 = datetime_start ? first(start->payload<datetime>().data()) : first(start->payload<duration>().data());

    std::vector<double> times(static_cast<size_t>(n));
    // The sample rate is tested first and wins if a step is given too. Row i is computed from i
    // directly, so rounding errors do not add up: a rate of 4 with t0 = 0 puts row 1 at 1 / 4 *
    // 1000 = 250 ms.
    if (rate_given) {
        for (long i = 0; i < n; ++i) times[static_cast<size_t>(i)] = (static_cast<double>(i) / rate) * 1000.0 + t0;
    } else if (step_given && step->type() == ZA_DURATION) {
        const double d = first(step->payload<duration>().data());
        for (long i = 0; i < n; ++i) times[static_cast<size_t>(i)] = static_cast<double>(i) * d + t0;
    } else if (step_given && step->type() == ZA_CALENDAR_DURATION && datetime_start) {
        const auto& c = step->payload<calendar_duration>().data();
        times = calendar().calendar_steps(t0, c.size() > 0 ? *c.begin() : za_calendar_duration_elem{},
                                          start->payload<datetime>().settings(), n);
    } else {
        msg::arg_error("在指定 startTime 的情况下，必须指定时间步或采样率。");
    }
    if (datetime_start) {
        const auto& dt = start->payload<datetime>();
        tt->set_row_names_by_datetime(times);
        tt->set_timezone(calendar().zone_id(dt.settings()));
        tt->set_format(calendar().pattern_text(dt.settings()));
    } else {
        tt->set_row_names_by_duration(times);
        tt->set_format(start->payload<duration>().get_format());
    }
}

}  // namespace zelv::internal

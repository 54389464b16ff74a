// Row-time steps of timetables: isregular, lag, and the range tests withinrange, containsrange
// and overlapsrange.
#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_calendar/time_settings.hpp>

#include "../calendar/calendar.hpp"
#include "../tables/tabular_support.hpp"

#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <memory>

#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/string_arg_parser.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/timerange.hpp>

namespace zelv::internal::tables {

namespace {

// Marks a missing time, an undefined step and an unset range bound throughout the code below.
constexpr double k_nan = std::numeric_limits<double>::quiet_NaN();

// Rejects a call with no output slot, so every builtin may write out[0] straight after this check.
// The optional second output still has to be tested by the caller through out.size().
void check_io(const inputs& in, const outputs& out, std::size_t min_in, std::size_t max_in, std::size_t max_out) {
    if (in.size() < min_in) msg::core_arg_error("输入参数过少。");
    if (in.size() > max_in) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > max_out) msg::core_arg_error("输出参数过多。");
}

// Wraps one length of time, in milliseconds, as a 1-by-1 duration. The element and format are set
// while the unique_ptr still owns the object; release() then hands it to the za_obj.
value duration_value(double ms, const std::string& format) {
    auto d = std::make_unique<duration>(1, 1);
    d->data().data()[0] = ms;
    d->set_format(format);
    return std::make_shared<za_obj>(static_cast<int>(ZA_DURATION), d.release());
}

// Builds a 1-by-1 calendar duration with only the field of the unit filled. The step arrives in
// months for units 1 to 3 (unit 1 is already in years) and in days for 4 and 5, so quarters divide
// by 3 and weeks by 7: unit 2 with step 6 gives 2 quarters. calendar_regular has already refused
// steps that would leave a remainder. A negative unit yields the missing value, marked by NaN
// seconds.
value calendar_step(int unit, long step) {
    auto c = std::make_unique<calendar_duration>(1, 1);
    za_calendar_duration_elem& e = c->data().data()[0];
    static const char* const formats[] = {"", "ymdt", "qmdt", "mdt", "mwdt", "mdt"};
    if (unit < 0) {
        e.seconds = k_nan;
    } else {
        switch (unit) {
            case 1: e.years = static_cast<std::int32_t>(step); break;
            case 2: e.quarters = static_cast<std::int32_t>(step / 3); break;
            case 3: e.months = static_cast<std::int32_t>(step); break;
            case 4: e.weeks = static_cast<std::int32_t>(step / 7); break;
            default: e.days = static_cast<std::int32_t>(step); break;
        }
        c->set_format(formats[unit]);
    }
    return std::make_shared<za_obj>(static_cast<int>(ZA_CALENDAR_DURATION), c.release());
}

// The times of a datetime or duration vector or of a timetable's rows, with their kind.
struct time_sequence {
    // Milliseconds: since the epoch for datetimes, plain lengths for durations.
    std::vector<double> t;
    bool is_datetime = false;
    // ICU's id for an unknown zone, which stands here for datetimes without a time zone.
    std::string zone = "Etc/Unknown";
    std::string format = "hh:mm:ss";
};

// Reduces the three accepted inputs to one form so that the regularity tests need not know the
// source. Only the field that suits the kind is filled: zone for datetimes, format for durations;
// the other keeps its default. The sequence may be empty or hold one time, so callers must check
// its length before indexing.
time_sequence gather(const value& v) {
    time_sequence s;
    if (v->type() == ZA_TIMETABLE) {
        const auto& tt = v->payload<tabular<0>>();
        s.t = tt.row_names();
        s.is_datetime = tt.is_row_names_datetime();
        if (s.is_datetime) {
            s.zone = dtt::zone_id(display_zone(tt));
        } else {
            // toUTF8String appends to its target, so the default "hh:mm:ss" has to go first or it
            // would prefix the real pattern.
            s.format.clear();
            display_pattern(tt).toUTF8String(s.format);
        }
        return s;
    }
    if ((v->type() != ZA_DATETIME && v->type() != ZA_DURATION) || !is_vector(v))
        msg::arg_error("输入必须为日期时间、持续时间向量或时间表。");
    s.is_datetime = v->type() == ZA_DATETIME;
    const matrix<double>& m = s.is_datetime ? v->payload<datetime>().data() : v->payload<duration>().data();
    s.t.assign(m.data(), m.data() + m.size());
    if (s.is_datetime)
        s.zone = dtt::zone_id(display_zone(v->payload<datetime>()));
    else
        s.format = v->payload<duration>().get_format();
    return s;
}

// Clock and calendar fields of one instant in the calendar's zone. The month counts from 0 as in
// ICU, which does not matter here because months are only compared or subtracted.
struct fields {
    int year, month, date, hour, minute, second, ms;
};

// Moves the calendar to t and reads its fields. ICU counts years within an era, so BC years are
// turned into a continuous count: 1 BC becomes 0 and 2 BC becomes -1, which lets year differences
// run correctly across the era change.
fields read_fields(icu::GregorianCalendar& cal, double t) {
    UErrorCode st = U_ZERO_ERROR;
    cal.setTime(t, st);
    const int era = cal.get(UCAL_ERA, st), year = cal.get(UCAL_YEAR, st);
    return {era == 1 ? year : 1 - year,       cal.get(UCAL_MONTH, st),  cal.get(UCAL_DATE, st),
            cal.get(UCAL_HOUR_OF_DAY, st),    cal.get(UCAL_MINUTE, st), cal.get(UCAL_SECOND, st),
            cal.get(UCAL_MILLISECOND, st)};
}

// The step of a calendar unit (1 years .. 5 days), or false when the times do not advance by one.
bool calendar_regular(const time_sequence& s, int unit, long& step) {
    // Reads element 0 without a length check; the caller passes at least two times. A NaN or
    // infinite time anywhere makes the sequence irregular, and ICU is never asked to convert it.
    if (!std::isfinite(s.t[0])) return false;
    const std::unique_ptr<icu::GregorianCalendar> cal = dtt::proleptic_calendar(dtt::zone_of(s.zone));
    const fields f0 = read_fields(*cal, s.t[0]);
    for (std::size_t i = 1; i < s.t.size(); ++i) {
        if (!std::isfinite(s.t[i])) return false;
        const fields f = read_fields(*cal, s.t[i]);
        // The local time of day must stay the same in every row. Comparing clock fields instead of
        // elapsed milliseconds lets a daily step survive a daylight saving change, where midnight
        // to midnight may last 23 or 25 hours.
        if (f.hour != f0.hour || f.minute != f0.minute || f.second != f0.second || f.ms != f0.ms) return false;
        long offset;
        // Years, quarters and months need the same day of the month in every row, and years the
        // same month too, so 31 January followed by 28 February is no monthly step. The offset
        // from row 0 is in years for unit 1, otherwise in months: November 2023 to February 2024
        // gives 12 * 1 + 1 - 10 = 3.
        if (unit <= 3) {
            if (f.date != f0.date || (unit == 1 && f.month != f0.month)) return false;
            offset = unit == 1 ? f.year - f0.year : 12L * (f.year - f0.year) + f.month - f0.month;
        } else {
            UErrorCode st = U_ZERO_ERROR;
            cal->setTime(s.t[i], st);
            // fieldDifference counts from the calendar's current time towards its argument, here
            // from row i back to row 0, hence the sign change: 1 March in row 0 and 4 March in row
            // i give -3, so the offset is 3. The call also moves the calendar, which read_fields
            // sets anew on the next pass.
            offset = -static_cast<long>(cal->fieldDifference(s.t[0], UCAL_DATE, st));
        }
        // The second row fixes the step, which may be negative for descending times but not zero,
        // and must be whole quarters (3 months) or whole weeks (7 days) for those units. Later
        // rows are measured from row 0 and must lie at exactly i steps: with a step of 2, row 3
        // must have offset 6.
        if (i == 1) {
            if (offset == 0 || (unit == 2 && offset % 3 != 0) || (unit == 4 && offset % 7 != 0)) return false;
            step = offset;
        } else if (offset != static_cast<long>(i) * step) {
            return false;
        }
    }
    return true;
}

// The position in this list is the unit code used by calendar_step and calendar_regular, so the
// order must match their cases. Code 0, plain elapsed time, is handled apart in builtin_isregular.
const std::vector<std::string> k_units{"time", "years", "quarters", "months", "weeks", "days"};

int unit_index(const inputs& in) {
    StringArgParser parser;
    parser.add_option("timeUnit", k_units);
    return parser.parse(in, 1)["timeUnit"];
}

}  // namespace

// Unit 0 compares elapsed milliseconds; the other units go through calendar_regular, and only for
// datetimes. The step is built only when a second output is requested, and stays null otherwise.
// Fewer than two times are never regular.
void builtin_isregular(inputs& in, outputs& out) {
    check_io(in, out, 1, 2, 2);
    const time_sequence s = gather(in[0]);
    const int unit = in.size() == 2 ? unit_index(in) : 0;
    const bool want_step = out.size() == 2;
    const std::size_t n = s.t.size();
    bool regular = false;
    value step;
    if (unit == 0) {
        double d = k_nan;
        if (n >= 2) {
            d = s.t[1] - s.t[0];
            // Later differences must equal the first one exactly, with no tolerance, and a zero
            // step does not count as regular. Times 0, 1000, 2000 give d = 1000; 0, 1000, 2001
            // stop the loop at i = 2.
            regular = d != 0;
            for (std::size_t i = 2; regular && i < n; ++i) regular = s.t[i] - s.t[i - 1] == d;
        }
        if (want_step) {
            if (!regular) {
                step = duration_value(k_nan, "hh:mm:ss");
            } else {
                value v = duration_value(d, "hh:mm:ss");
                // From 1000 ms up, the step of duration times keeps their own display format;
                // datetimes have no duration format to pass on.
                const std::string f = d < 1000 ? "s" : (s.is_datetime ? "hh:mm:ss" : s.format);
                // v was created just above and has no other owner, so writing through the const
                // cast alters no shared object.
                std::const_pointer_cast<za_obj>(v)->payload<duration>().set_format(f);
                step = v;
            }
        }
    } else if (n < 2) {
        if (want_step) step = s.is_datetime ? duration_value(k_nan, "hh:mm:ss") : calendar_step(-1, 0);
    } else if (!s.is_datetime) {
        // Durations have no calendar date, so under a calendar unit they are reported as not
        // regular whatever their spacing.
        if (want_step) step = calendar_step(-1, 0);
    } else {
        long cs = 0;
        regular = calendar_regular(s, unit, cs);
        if (want_step) step = regular ? calendar_step(unit, cs) : calendar_step(-1, 0);
    }
    out[0] = std::make_shared<za_obj>(regular);
    if (want_step) out[1] = std::const_pointer_cast<za_obj>(step);
}

namespace {

// Rows of one column moved by k (k > 0: to later rows), vacated rows set to fill.
template <class T>
void shift_column(T* p, long rows, long k, const T& fill) {
    // Capping the distance at the row count makes a longer shift fill the whole column instead of
    // indexing outside it. With 4 rows and k = 1, a b c d becomes fill a b c; with k = -1 it
    // becomes b c d fill.
    const long m = std::min(std::abs(k), rows);
    if (k > 0) {
        // The move is done in place, so it runs from the last row upwards: each source row is read
        // before it is overwritten. A negative shift runs the other way for the same reason.
        for (long r = rows - 1; r >= m; --r) p[r] = p[r - m];
        for (long r = 0; r < m; ++r) p[r] = fill;
    } else if (k < 0) {
        for (long r = 0; r + m < rows; ++r) p[r] = p[r + m];
        for (long r = rows - m; r < rows; ++r) p[r] = fill;
    }
}

template <class T>
void shift_matrix(matrix<T>& a, long k, const T& fill) {
    // Data is stored column by column, so size / rows counts every column, including those of
    // further dimensions, and one loop shifts them all along the first dimension. The return for
    // zero rows also avoids a division by zero.
    const long rows = a.rows();
    if (rows == 0) return;
    const long cols = static_cast<long>(a.size()) / rows;
    for (long c = 0; c < cols; ++c) shift_column(a.data() + c * rows, rows, k, fill);
}

// Value for vacated rows by element type: NaN for floating point, NaN with a zero imaginary part
// for complex, a space for char and an empty string for string. The remaining types have no
// missing value of their own and get T{}, that is 0 for integers and false for logicals.
template <class T>
T missing_of() {
    if constexpr (std::is_floating_point_v<T>) {
        return std::numeric_limits<T>::quiet_NaN();
    } else if constexpr (std::is_same_v<T, std::complex<double>> || std::is_same_v<T, std::complex<float>>) {
        return T(std::numeric_limits<typename T::value_type>::quiet_NaN(), 0);
    } else if constexpr (std::is_same_v<T, char>) {
        return ' ';
    } else if constexpr (std::is_same_v<T, std::string>) {
        return std::string();
    } else {
        return T{};
    }
}

// A sparse matrix with its rows moved by k; numeric vacated rows hold a stored missing value,
// logical ones nothing.
template <class T>
void shift_sparse(sparse_matrix<T>& a, long k) {
    const long rows = a.rows(), cols = a.cols();
    const long m = std::min(std::abs(k), rows);
    constexpr bool fills = !std::is_same_v<T, bool>;
    // Upper bound for the result: all stored entries plus m fill values per column. Entries
    // shifted out of the matrix are dropped, so the final count n may be smaller.
    const long room = a.nnz() + (fills ? cols * m : 0);
    std::vector<long> ir(room), jc{0};
    // A plain array rather than a vector, because std::vector<bool> offers no pointer to bool
    // elements.
    std::unique_ptr<T[]> pr(new T[std::max(room, 1L)]);
    long n = 0;
    const auto fill_rows = [&](long from, long to) {
        if constexpr (fills)
            for (long r = from; r < to; ++r) ir[n] = r, pr[n++] = missing_of<T>();
    };
    jc.reserve(cols + 1);
    for (long c = 0; c < cols; ++c) {
        // Row indices must ascend within a column, so fill values go in before the kept entries
        // when shifting down and after them when shifting up. With 3 rows and k = 1, row 0 gets
        // the fill, an entry in row 0 moves to row 1, and one in row 2 would land on 3 and is
        // dropped.
        if (k > 0) fill_rows(0, m);
        for (long e = a.jc()[c]; e < a.jce()[c]; ++e) {
            const long h = a.ir()[e] + (k > 0 ? m : -m);
            if (h < 0 || h >= rows) continue;
            ir[n] = h;
            pr[n++] = a.pr()[e];
        }
        if (k < 0) fill_rows(rows - m, rows);
        jc.push_back(n);
    }
    a = sparse_matrix<T>(rows, cols, n, ir.data(), jc.data(), pr.get());
}

// Declared ahead because shifting a table calls this for each variable, and a variable may itself
// be a table.
bool shift_variable(za_obj& v, long k);

// Every variable of a table or timetable shifted, each into a private copy. A variable of a type
// without a shift stays as it is, or, when strict, is refused.
template <class Tab>
void shift_tabular_columns(Tab& t, long k, bool strict = false) {
    for (long i = 0; i < t.cols(); ++i) {
        auto col = std::make_shared<za_obj>(*t.column(i));
        // Copying the za_obj alone may leave the payload shared with the input table, so it is
        // detached before the shift writes into it.
        col->copy_on_write();
        if (shift_variable(*col, k))
            t.set_column(i, col);
        else if (strict)
            msg::arg_error("lag 暂不支持含有列类型 '%s' 的时间表。", type_str(col->type()));
    }
}

// False for a type without a row shift.
bool shift_variable(za_obj& v, long k) {
    const int code = v.type();
    // Plain numeric, logical, character and sparse types are settled by the element dispatchers;
    // only types with their own container reach the switch.
    if (with_dense_element(code, [&]<class T>() { shift_matrix(v.payload<matrix<T>>(), k, missing_of<T>()); }) ||
        with_sparse_element(code, [&]<class T>() { shift_sparse(v.payload<sparse_matrix<T>>(), k); }))
        return true;
    switch (code) {
        case ZA_DATETIME: shift_matrix(v.payload<datetime>().data(), k, k_nan); return true;
        case ZA_DURATION: shift_matrix(v.payload<duration>().data(), k, k_nan); return true;
        case ZA_CALENDAR_DURATION: {
            za_calendar_duration_elem fill;
            // NaN seconds mark a missing calendar duration, the same convention as in
            // calendar_step.
            fill.seconds = k_nan;
            shift_matrix(v.payload<calendar_duration>().data(), k, fill);
            return true;
        }
        case ZA_CELL: {
            // All vacated cells share this one 0-by-0 double, since only the pointer is copied
            // into them.
            const auto empty = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), new matrix<double>(0, 0, 0));
            shift_matrix(v.payload<cell_array>().data(), k, empty);
            return true;
        }
        case ZA_STRUCT: {
            const auto empty = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), new matrix<double>(0, 0, 0));
            auto& s = v.payload<structure>();
            // Each field has its own matrix; all are moved by the same k so that the fields of one
            // struct element stay together.
            for (const auto& name : s.fieldnames()) shift_matrix(*s.get_field_table(name), k, empty);
            return true;
        }
        // Only the codes move, and vacated rows get code 0; the list of categories is not touched.
        case ZA_CATEGORICAL: shift_matrix(v.payload<categorical>().codes_, k, 0L); return true;
        // Nested tables are shifted without the strict flag, so an inner variable of an
        // unsupported type keeps its rows, whereas the same type directly in the timetable makes
        // lag fail.
        case ZA_TABLE: shift_tabular_columns(v.payload<table>(), k); return true;
        case ZA_TIMETABLE: shift_tabular_columns(v.payload<tabular<0>>(), k); return true;
        // Reported as handled although nothing moves, so that the strict check in lag accepts such
        // a variable.
        case ZA_TIMERANGE: return true;
        default: return false;
    }
}

const char* const k_lag_argument = "滞后时间间隔必须为标量整数、持续时间或 calendarDuration。";
const char* const k_not_regular = "输入时间表必须为基于 Time 的规则时间表。";
const char* const k_not_multiple =
    "滞后时间间隔必须为输入时间表的时间步的倍数。请使用 RETIME 在落在行时间之间的时间点对时间表变量进行插值。";

// Regular test of a timetable in a unit; step in ms (time) or in months / days.
bool regular_step(const value& tt, const char* unit, double& step) {
    // Calls the isregular builtin itself, so lag and isregular agree on what is regular. A null
    // unit omits the argument and tests elapsed time. Two output slots are passed because the step
    // is only computed when a second one exists. On false, step is left unchanged.
    inputs in{tt};
    if (unit) in.push_back(std::make_shared<za_obj>(unit, ZA_CHAR));
    outputs o{za_obj::make_void(), za_obj::make_void()};
    builtin_isregular(in, o);
    if (!o[0]->as_bool()) return false;
    if (o[1]->type() == ZA_DURATION) {
        step = o[1]->payload<duration>().data().data()[0];
    } else {
        const za_calendar_duration_elem& e = o[1]->payload<calendar_duration>().data().data()[0];
        // The first letter of the unit decides whether months or days are returned, so a caller
        // that uses the step must pass "months" or "days" in lower case.
        step = unit[0] == 'm' ? 12.0 * e.years + 3.0 * e.quarters + e.months : 7.0 * e.weeks + e.days;
    }
    return true;
}

}  // namespace

// Turns the lag, given as rows, duration or calendar duration, into a signed row count k and
// shifts every variable by it; the row times stay as they are. Without a second argument k is 1. A
// time interval is divided by the regular step of the rows, measured in the same unit.
void builtin_lag(inputs& in, outputs& out) {
    check_io(in, out, 1, 2, 1);
    if (in[0]->type() != ZA_TIMETABLE) msg::arg_error("第一个输入必须为时间表。");
    const auto& tt = in[0]->payload<tabular<0>>();
    const long rows = static_cast<long>(tt.row_names().size());
    double amount = 0, step = 0;
    long k = 1;
    bool by_rows = true;
    if (in.size() == 2) {
        const value& a = in[1];
        const int code = a->type();
        // Relies on the numeric type codes lying in one unbroken range from ZA_INT8 to
        // ZA_COMPLEX_SINGLE.
        if (code >= ZA_INT8 && code <= ZA_COMPLEX_SINGLE) {
            try {
                k = a->as_int();
            } catch (const std::exception&) {
                msg::arg_error(k_lag_argument);
            }
        } else if (code == ZA_DURATION && a->payload<duration>().is_scalar()) {
            by_rows = false;
            amount = a->payload<duration>().data().data()[0];
            if (!regular_step(in[0], nullptr, step)) msg::arg_error(k_not_regular);
        } else if (code == ZA_CALENDAR_DURATION && a->payload<calendar_duration>().is_scalar()) {
            if (!tt.is_row_names_datetime())
                msg::arg_error("对于包含持续时间行时间的时间表，其滞后时间间隔必须为标量整数或持续时间。");
            const za_calendar_duration_elem& e = a->payload<calendar_duration>().data().data()[0];
            // Folded into three amounts that have no fixed ratio to each other, since months vary
            // in days and days in hours. Exactly one may be nonzero: 1 year and 2 months make 14
            // months and pass, while 1 month and 1 day are refused, as is a zero interval.
            const double months = 12.0 * e.years + 3.0 * e.quarters + e.months, days = 7.0 * e.weeks + e.days;
            const double ms = 1000.0 * (3600.0 * e.hours + 60.0 * e.minutes + e.seconds);
            if ((months != 0) + (days != 0) + (ms != 0) != 1)
                msg::arg_error("calendarDuration 滞后时间间隔必须为日历月、日历日或时间的整数倍数。");
            by_rows = false;
            const char* unit = months != 0 ? "months" : days != 0 ? "days" : nullptr;
            amount = months != 0 ? months : days != 0 ? days : ms;
            if (!regular_step(in[0], unit, step)) msg::arg_error(k_not_regular);
        } else {
            msg::arg_error(k_lag_argument);
        }
    }
    if (by_rows) {
        // A shift by rows needs only some regular step, so elapsed time, days and months are tried
        // in turn and the step value itself is not used.
        if (!regular_step(in[0], nullptr, step) && !regular_step(in[0], "Days", step) &&
            !regular_step(in[0], "Months", step))
            msg::arg_error(k_not_regular);
        // Passing the test above guarantees at least two rows. With descending times a later time
        // is an earlier row, so the direction flips: for 3, 2, 1 January and a lag of 1, k becomes
        // -1 and the value of 2 January moves to 3 January.
        if (tt.row_names()[1] < tt.row_names()[0]) k = -k;
    } else {
        // The step carries its sign, so descending rows need no extra flip here. With a step of 2
        // hours, a lag of 6 hours gives k = 3, while 3 hours give 1.5 and are refused; a NaN
        // interval fails the finite test.
        const double r = amount / step;
        if (!std::isfinite(r) || r != std::trunc(r)) msg::arg_error(k_not_multiple);
        // Clamped before the cast, because converting a double beyond the range of long is
        // undefined.
        k = static_cast<long>(std::clamp(r, -1e18, 1e18));
    }
    // Moving by all rows already leaves nothing but fill values, so a larger distance adds
    // nothing.
    k = std::clamp(k, -rows, rows);
    auto result = std::make_shared<za_obj>(*in[0]);
    // A zero shift returns the copy as it is, without detaching it and without the check for
    // unsupported variable types.
    if (k != 0) {
        result->copy_on_write();
        shift_tabular_columns(result->payload<tabular<0>>(), k, true);
    }
    out[0] = result;
}

namespace {

using comparator = std::function<bool(double, double)>;

struct range_bounds {
    double lo = k_nan, hi = k_nan;
    // lower compares a time with lo and upper compares it with hi; which of them admit equality is
    // set by range_test_comparators.
    comparator lower, upper;
};

// Smallest and largest time by a full scan, since row times need not be sorted. An empty list
// gives NaN for both.
void span_of(const std::vector<double>& t, double& tmin, double& tmax) {
    tmin = tmax = t.empty() ? k_nan : t[0];
    for (std::size_t i = 1; i < t.size(); ++i) {
        if (t[i] < tmin) tmin = t[i];
        if (t[i] > tmax) tmax = t[i];
    }
}

// Checks the two inputs, fills the bounds; true when the outputs are already written.
bool range_test_arguments(const inputs& in, outputs& out, range_bounds& b) {
    check_io(in, out, 2, 2, 2);
    if (in[0]->type() != ZA_TIMETABLE) msg::arg_error("第一个输入参数只能是时间表。");
    const auto& tt = in[0]->payload<tabular<0>>();
    const value& r = in[1];
    bool range_datetime = false;
    std::string zone;
    const char* const second_error = "第二个输入必须为时间表、时间范围下标器对象、日期时间标量或持续时间标量。";
    switch (r->type()) {
        case ZA_DATETIME: {
            const datetime& d = r->payload<datetime>();
            if (!d.is_scalar()) msg::arg_error(second_error);
            // A single time is treated as a range whose two ends coincide.
            b.lo = b.hi = d.data().data()[0];
            range_datetime = true;
            zone = dtt::zone_id(display_zone(d));
            break;
        }
        case ZA_DURATION: {
            const duration& d = r->payload<duration>();
            if (!d.is_scalar()) msg::arg_error(second_error);
            b.lo = b.hi = d.data().data()[0];
            break;
        }
        case ZA_TIMETABLE: {
            const auto& other = r->payload<tabular<0>>();
            // A timetable used as a range stands for the span of its row times, which does not
            // exist without rows.
            if (other.row_names().empty()) msg::arg_error("对于时间表中的每一行，RowTimes 属性都必须包含一个时间。");
            span_of(other.row_names(), b.lo, b.hi);
            range_datetime = other.is_row_names_datetime();
            if (range_datetime) zone = dtt::zone_id(display_zone(other));
            break;
        }
        case ZA_TIMERANGE: {
            const timerange& tr = r->payload<timerange>();
            range_datetime = tr.isTimeMode();
            if (range_datetime) {
                b.lo = tr.get_first_by_datetime().data().data()[0];
                b.hi = tr.get_last_by_datetime().data().data()[0];
                zone = dtt::zone_id(display_zone(tr.get_first_by_datetime()));
            } else {
                b.lo = tr.get_first_by_duration().data().data()[0];
                b.hi = tr.get_last_by_duration().data().data()[0];
            }
            break;
        }
        default: msg::arg_error(second_error);
    }
    const bool rows_datetime = tt.is_row_names_datetime();
    if (rows_datetime && !range_datetime) msg::arg_error("包含 datetime 行时间的时间表无法使用 duration 值标注下标。");
    if (!rows_datetime && range_datetime) msg::arg_error("包含 duration 行时间的时间表无法使用 datetime 值标注下标。");
    if (rows_datetime) {
        const std::string own = dtt::zone_id(display_zone(tt));
        // Two different named zones are allowed, because both sides are absolute instants. Only a
        // mix of zoned and unzoned times is refused, as the unzoned side cannot be placed on that
        // scale.
        if (own != zone && (own == "Etc/Unknown" || zone == "Etc/Unknown"))
            msg::arg_error("不能将具有时区的日期时间数组与没有时区的日期时间数组进行合并或比较。");
    }
    // Without rows all three tests answer false, including withinrange, whose loop would otherwise
    // find no row outside and answer true. The caller must stop when true is returned, since the
    // outputs are then complete.
    if (!tt.row_names().empty()) return false;
    out[0] = std::make_shared<za_obj>(false);
    if (out.size() == 2)
        out[1] = std::make_shared<za_obj>(static_cast<int>(ZA_LOGICAL),
                                          new matrix<bool>(static_cast<long>(tt.rows()), 1, 0));
    return true;
}

void range_test_comparators(const value& r, range_bounds& b) {
    const comparator ge = std::greater_equal<double>(), gt = std::greater<double>();
    const comparator le = std::less_equal<double>(), lt = std::less<double>();
    int code = 3;
    if (r->type() == ZA_TIMERANGE) {
        const int t = r->payload<timerange>().get_type();
        // Reduces the type to a code: 0 includes only the lower end, 1 only the upper, 2 neither,
        // and other values both. Bit 8 forces 0; otherwise bit 4 keeps the two lowest bits, so
        // type 6 becomes 2 and both ends are open. Ranges from a single time or a timetable stay
        // at 3, closed on both ends.
        code = (t & 8) ? 0 : (t & 4) ? (t & 3) : t;
    }
    b.lower = code == 1 || code == 2 ? gt : ge;
    b.upper = code == 0 || code == 2 ? lt : le;
}

enum class range_test { within, contains, overlaps };

// Shared body of the three range builtins. Arguments are checked and bounds filled first, then the
// comparators are chosen, and only after that may member be called, since it uses both.
void run_range_test(inputs& in, outputs& out, range_test which) {
    range_bounds b;
    if (range_test_arguments(in, out, b)) return;
    const std::vector<double> t = in[0]->payload<tabular<0>>().row_names();
    range_test_comparators(in[1], b);
    auto member = [&](double x) { return b.upper(x, b.hi) && b.lower(x, b.lo); };
    bool tf = false;
    if (which == range_test::within) {
        tf = true;
        for (double x : t)
            if (!member(x)) {
                tf = false;
                break;
            }
    } else {
        double tmin, tmax;
        span_of(t, tmin, tmax);
        // Both tests look at the span of the rows, not at single rows. contains always counts
        // equal ends as contained, even for an open range. overlaps honours open ends: rows 1 to 5
        // overlap a range from 5 to 9 only if its lower end is included. Rows 1 and 10 overlap 4
        // to 6 although no row lies inside.
        tf = which == range_test::contains ? b.lo >= tmin && tmax >= b.hi : b.upper(tmin, b.hi) && b.lower(tmax, b.lo);
    }
    out[0] = std::make_shared<za_obj>(tf);
    // The second output marks the rows inside the range for all three builtins, even where the
    // first output is about the span. The za_obj owns the matrix; the raw pointer only serves to
    // fill it.
    if (out.size() == 2) {
        auto* rows = new matrix<bool>(static_cast<long>(t.size()), 1, 0);
        out[1] = std::make_shared<za_obj>(static_cast<int>(ZA_LOGICAL), rows);
        for (std::size_t i = 0; i < t.size(); ++i) rows->data()[i] = member(t[i]);
    }
}

}  // namespace

void builtin_withinrange(inputs& in, outputs& out) { run_range_test(in, out, range_test::within); }
void builtin_containsrange(inputs& in, outputs& out) { run_range_test(in, out, range_test::contains); }
void builtin_overlapsrange(inputs& in, outputs& out) { run_range_test(in, out, range_test::overlaps); }

namespace {

// One entry per builtin: the name, the function and the help text.
const builtin_row time_step_builtins[] = {
    {"isregular", builtin_isregular,
     "\nisregular 确定时间是否规则。\n\n"
     "    tf = isregular(D) 当日期时间、持续时间向量或时间表的行时间以固定的非零步长前进时返回 true。\n"
     "    tf = isregular(D,timeUnit) 按时间单位 'time'、'years'、'quarters'、'months'、'weeks' 或 'days' 判断。\n"
     "    [tf,dt] = isregular(___) 同时返回时间步 dt。\n"},
    {"lag",
     builtin_lag,
     "\nlag 对时间表中的数据进行时移。\n\n    TT2 = lag(TT1) 将 TT1 中每个变量的数据在时间上向前移动一个时间步。在时间上向前移动一次称为一个时滞。TT1 "
     "的行时间必须为规则时间。\n    时间表 TT1 和 TT2 具有相同的行时间。当您将每个变量中的数据向前移动时，lag 将在 TT2 "
     "的第一行填入缺失数据指示符。\n\n    TT2 = lag(TT1,n) 将数据移动 n 个时间步。n 必须为整数。如果 n 为正，则 lag "
     "在时间上将数据向前移动（一个时滞）。\n    如果 n 为负，则 lag 在时间上将数据向后移动（一个时滞）。\n\n    TT2 = "
     "lag(TT1,dt) 按时间间隔 dt 移动数据。dt 为持续时间或日历持续时间。dt 必须为 TT1 的规则时间步的倍数。\n"},
    {"withinrange", builtin_withinrange,
     "\nwithinrange 确定时间表的所有行时间是否都在指定的时间范围内。\n\n"
     "    tf = withinrange(TT,rangeOfTimes)\n    tf = withinrange(TT,oneTime)\n    [tf,whichRows] = withinrange(___)\n"},
    {"containsrange", builtin_containsrange,
     "\ncontainsrange 确定时间表的行时间跨度是否包含指定的时间范围。\n\n"
     "    tf = containsrange(TT,rangeOfTimes)\n    tf = containsrange(TT,oneTime)\n    [tf,whichRows] = containsrange(___)\n"},
    {"overlapsrange", builtin_overlapsrange,
     "\noverlapsrange 确定时间表的行时间跨度是否与指定的时间范围重叠。\n\n"
     "    tf = overlapsrange(TT,rangeOfTimes)\n    tf = overlapsrange(TT,oneTime)\n    [tf,whichRows] = overlapsrange(___)\n"},
};

// Built during static initialisation and placed after the table it refers to, because objects in
// one source file are initialised in order of definition.
const builtin_table_registrar registration(time_step_builtins);

}  // namespace

}  // namespace zelv::internal::tables

// datenum, datevec and datestr: serial day numbers, date vectors and date texts.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include <unicode/smpdtfmt.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/datetime_format.hpp>
#include <zelvara/zv_calendar/datetime_parse.hpp>
#include <zelvara/zv_builtin_base/datetime_range.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/core_bridge.hpp>

#include "calendar/calendar.hpp"
#include "civil.hpp"
#include "registration/dtt_tables.hpp"
#include "legacy_text.hpp"
#include "serial_dates.hpp"

namespace zelv::internal {

namespace {

using civil::nan;

// The extra inputs of the text forms: an input format (converted to ICU letters) and a pivot year.
struct text_options {
    // An empty pattern selects the fixed legacy patterns and the free-form reader. The two flags
    // record which kinds of option were actually passed, which the default values alone could not
    // tell.
    std::string pattern;
    int pivot = no_pivot_year;
    bool has_format = false, has_pivot = false;
};

void read_texts(const za_obj& texts, const text_options& opt, matrix<double>& instants) {
    if (opt.pattern.empty()) parse_date_texts(texts, instants, opt.pivot);
    else parse_date_texts_by_format(texts, instants, opt.pivot, opt.pattern);
}

bool is_empty_text(const za_obj& v) {
    // A string scalar holding "" still has one element, so the general emptiness test does not
    // cover it and its content is looked at separately.
    if (is_empty(v)) return true;
    return v.type() == ZA_STRING && v.payload<matrix<std::string>>().is_scalar() &&
           v.payload<matrix<std::string>>()(0).empty();
}

std::string converted_format(const za_obj& v) {
    std::string f = v.as_string();
    // The text is rewritten in place, so f holds ICU letters when it is returned.
    replace_infmt_to_icufmt_and_check(f);
    return f;
}

void finish_three_inputs(const date_inputs& in, const text_options& opt) {
    // With three inputs, the two options must be one pivot year and one format, in either order.
    // Two formats leave has_pivot false and two years leave has_format false, so each pairing
    // meets its own message.
    if (in.size() != 3) return;
    if (!opt.has_pivot) msg::arg_error("基准年份必须为整数标量。");
    if (!opt.has_format) msg::arg_error("指定输入格式的数据类型必须为字符向量或字符串标量。");
}

// datenum's component vectors from numeric inputs: 3 or 6 arrays of one size or scalars.
void datenum_of_components(const date_inputs& in, date_outputs& out) {
    // The first input that is not scalar sets the result size, and every later one that is not
    // scalar must match it. If all are scalar, the result stays 1 x 1.
    std::vector<long> dims{1, 1};
    const za_obj* shape = nullptr;
    for (const auto& a : in) {
        if (a->type() != ZA_DOUBLE) msg::arg_error("输入参数数据类型不正确。");
        const auto& m = a->payload<matrix<double>>();
        if (m.is_scalar()) continue;
        if (!shape) {
            shape = a.get();
            dims = m.dim_vec();
        } else if (m.dim_vec() != dims) {
            msg::arg_error("输入的数值数组大小必须相同 或者 为标量。");
        }
    }
    std::vector<std::vector<double>> cols;
    // The elements are copied into dense vectors, so a strided input can be indexed linearly
    // below.
    for (const auto& a : in) cols.push_back(doubles_of(*a));
    matrix<double>& r = new_double_output(out, dims);
    const long n = r.size();
    // A component with a single element is repeated for every i; the others are read at i.
    auto at = [&](size_t k, long i) { return cols[k].size() == 1 ? cols[k][0] : cols[k][static_cast<size_t>(i)]; };
    double* o = r.data();
    const bool six = in.size() == 6;
    for (long i = 0; i < n; ++i) {
        // With three components the time of day is 00:00:00.
        const double t = civil::instant_of_date_vector(at(0, i), at(1, i), at(2, i), six ? at(3, i) : 0.0,
                                                       six ? at(4, i) : 0.0, six ? at(5, i) : 0.0);
        o[i] = civil::serial_of_instant(civil::within_range(t));
    }
}

// Rows of 3 or 6 columns to serial day numbers; any other width passes through.
void datenum_of_date_vectors(const za_obj& in, date_outputs& out) {
    const auto& m = in.payload<matrix<double>>();
    if (m.ndims() > 2) msg::arg_error("单个参数应具有三或六列。");
    // The width alone decides the meaning: a 1 x 3 row is one date and gives one number, while a 1
    // x 4 row is taken to hold serial numbers already and is returned as it is.
    if (m.cols() != 3 && m.cols() != 6) {
        out[0] = std::make_shared<za_obj>(in);
        return;
    }
    // copy is declared outside the conditional so that the packed elements outlive it; c and p may
    // refer to them until the end of the function.
    matrix<double> copy;
    const matrix<double>& c = m.is_contiguous() ? m : (copy = m.contiguous());
    const long rows = c.rows();
    matrix<double>& r = new_double_output(out, {rows, 1});
    // Storage is by columns, so component k of row i is at i + k * rows. With two rows, the month
    // of the second row is p[1 + 2], that is p[3].
    const double* p = c.data();
    double* o = r.data();
    if (c.cols() == 6) {
        for (long i = 0; i < rows; ++i)
            o[i] = civil::serial_of_instant(civil::within_range(civil::instant_of_date_vector(
                p[i], p[i + rows], p[i + 2 * rows], p[i + 3 * rows], p[i + 4 * rows], p[i + 5 * rows])));
    } else {
        for (long i = 0; i < rows; ++i)
            o[i] = civil::serial_of_instant(
                civil::within_range(civil::instant_of_date_vector(p[i], p[i + rows], p[i + 2 * rows], 0, 0, 0)));
    }
}

// The milliseconds of a datetime's elements as wall-clock values of its zone, as serial days.
void datenum_of_datetime(const std::shared_ptr<const za_obj>& in, date_outputs& out) {
    auto* m = new matrix<double>();
    // The output takes ownership before the matrix is filled, so an error during the conversion
    // does not leak it.
    out[0] = std::make_shared<za_obj>(ZA_DOUBLE, m);
    datetime_to_num_impl(in, m);
}

void to_serial_in_place(matrix<double>& m) {
    double* p = m.data();
    // NaN and infinite elements are left as the parser gave them. The plain pointer walk needs a
    // dense matrix, which the freshly parsed instants are.
    for (long i = 0; i < m.size(); ++i)
        if (std::isfinite(p[i])) p[i] = civil::serial_of_instant(p[i]);
}

}  // namespace

void builtin_datenum(date_inputs& in, date_outputs& out) {
    check_date_call(in, out, 1, 6, 1);
    const za_obj& first = *in[0];
    const int type = first.type();
    const bool text = type == ZA_CHAR || type == ZA_STRING;
    // A numeric first input of another class in the component form is a wrong component type.
    if (is_real_numeric(type) && type != ZA_DOUBLE && (in.size() == 3 || in.size() == 6))
        msg::arg_error("输入参数数据类型不正确。");
    // text covers char and string here, so a cell of char vectors is let through by its own test
    // inside this block.
    if (!text) {
        if ((type == ZA_DATETIME || type == ZA_DURATION) && in.size() > 1) msg::arg_error("输入参数数目不正确。");
        if (!(type == ZA_CELL && first.is_cell_of_char_vector()) && type != ZA_DATETIME && type != ZA_DURATION &&
            type != ZA_DOUBLE)
            msg::arg_error("输入参数必须为日期时间数组、表示日期时间的文本或双精度数组。");
    }
    if (type == ZA_DATETIME) return datenum_of_datetime(in[0], out);
    if (type == ZA_DURATION) {
        const auto& d = first.payload<duration>().data();
        matrix<double>& r = new_double_output(out, d.dim_vec());
        // A duration is elapsed time, so no epoch is added: 36 hours give 1.5.
        for (long i = 0; i < d.size(); ++i) r.data()[i] = d(i) / civil::ms_per_day;
        return;
    }
    if (type == ZA_DOUBLE) {
        // One double is a date matrix or serial numbers, three or six are separate components, and
        // other counts have no meaning.
        if (in.size() != 1 && in.size() != 3 && in.size() != 6) msg::arg_error("输入参数数目不正确。");
        if (in.size() == 1) return datenum_of_date_vectors(first, out);
        return datenum_of_components(in, out);
    }
    if (in.size() > 3) msg::arg_error("输入参数数目不正确。");
    text_options opt;
    // The options are read from the last input down to the second. k is unsigned, and the loop
    // ends when it reaches 0, so it never wraps; with a single input the body does not run.
    for (size_t k = in.size() - 1; k >= 1; --k) {
        const za_obj& a = *in[k];
        if (is_text_scalar_input(a)) {
            opt.pattern = converted_format(a);
            opt.has_format = true;
        } else if (a.type() == ZA_CHAR || a.type() == ZA_STRING || !is_real_numeric(a.type())) {
            msg::arg_error("输入参数数据类型不正确。");
        } else {
            // A number that as_int refuses is reported with the builtin's own message instead of
            // the exception's text.
            try {
                opt.pivot = static_cast<int>(a.as_int());
            } catch (const std::exception&) {
                msg::arg_error("基准年份必须为整数标量。");
            }
            opt.has_pivot = true;
        }
    }
    finish_three_inputs(in, opt);
    // Empty text is handled after the options, so a wrong option is still an error even when there
    // is nothing to convert. The result is then a 0 x 1 array with a warning.
    if (is_empty_text(first)) {
        write_io_flush(ZELV_IO_WARNING, msg::tr("警告: 不支持使用包含空日期字符向量或空字符串的 DATENUM。\n"));
        new_double_output(out, {0, 1});
        return;
    }
    auto* r = new matrix<double>();
    out[0] = std::make_shared<za_obj>(ZA_DOUBLE, r);
    read_texts(first, opt, *r);
    // The parser delivers milliseconds, and the same matrix, already held by the output, is
    // converted to days.
    to_serial_in_place(*r);
}

namespace {

// Writes the fields of instants either as n x 6 rows (one output) or one array per output.
template <class Fields>
void write_components(date_outputs& out, const std::vector<long>& dims, long n, const Fields& fields_of) {
    // The number of requested outputs selects the layout. datevec allows at most six, which keeps
    // k within the six fields of one element.
    const size_t outputs = out.size();
    if (outputs == 1) {
        matrix<double>& r = new_double_output(out, {n, 6});
        double* o = r.data();
        for (long i = 0; i < n; ++i) {
            const auto f = fields_of(i);
            // Field k fills column k, which starts at offset k * n.
            for (int k = 0; k < 6; ++k) o[i + k * n] = f.v[k];
        }
        return;
    }
    std::vector<double*> o;
    // All arrays are created before the loop, so each element is split once and its fields are
    // spread over the outputs. The pointers stay valid because the slots own the arrays.
    for (size_t k = 0; k < outputs; ++k) o.push_back(new_double_output(out, dims, k).data());
    for (long i = 0; i < n; ++i) {
        const auto f = fields_of(i);
        for (size_t k = 0; k < outputs; ++k) o[k][i] = f.v[k];
    }
}

// Splits instants in a zone: the wall-clock fields of each instant there.
void split_zoned(date_outputs& out, const matrix<double>& ms, const icu::TimeZone& zone) {
    // An unzoned value already holds wall-clock milliseconds, so it must not be shifted by a zone.
    const bool unzoned = dtt::is_unknown(zone);
    write_components(out, ms.dim_vec(), ms.size(), [&](long i) {
        return civil::fields_of_instant(unzoned ? ms(i) : dtt::wall_clock_of(zone, ms(i)));
    });
}

civil::date_fields split_duration(double t) {
    // A value that is not finite fills every field except the month. Without this exit, infinity
    // minus infinity would turn the remainders into NaN.
    if (!std::isfinite(t)) return {{t, 0, t, t, t, t}};
    // The year is a fixed 31556952000 ms, or 365.2425 days, and months stay 0. A duration of 400
    // days gives 1 year, 34 days, 18 hours, 10 minutes and 48 seconds. trunc rounds toward zero,
    // so the parts of a negative value are negative too: -90 seconds become -1 minute and -30
    // seconds.
    const double years = std::trunc(t / 31556952000.0);
    double r = t - years * 31556952000.0;
    const double days = std::trunc(r / 86400000.0);
    r -= days * 86400000.0;
    const double hours = std::trunc(r / 3600000.0);
    r -= hours * 3600000.0;
    const double minutes = std::trunc(r / 60000.0);
    // + 0.0: a negative duration shorter than a unit gives 0 there, not -0.
    return {{years + 0.0, 0.0, days + 0.0, hours + 0.0, minutes + 0.0, (r - minutes * 60000.0) / 1000.0 + 0.0}};
}

}  // namespace

void builtin_datevec(date_inputs& in, date_outputs& out) {
    check_date_call(in, out, 1, 3, 6);
    const za_obj& first = *in[0];
    const int type = first.type();
    const bool text = is_text_input(first);
    if (!text && type != ZA_DATETIME && type != ZA_DURATION && type != ZA_CALENDAR_DURATION && type != ZA_DOUBLE)
        msg::arg_error("输入参数数据类型不正确。");
    // Format and pivot year apply to texts, so other inputs must come alone.
    if (!text && in.size() > 1) msg::arg_error("输入参数数目不正确。");
    text_options opt;
    for (size_t k = 1; k < in.size(); ++k) {
        const za_obj& a = *in[k];
        // The kind of each option is told by its type, so format and pivot year may come in either
        // order.
        if (is_real_numeric(a.type())) {
            try {
                opt.pivot = static_cast<int>(a.as_int());
            } catch (const std::exception&) {
                msg::arg_error("基准年份必须是整数标量。");
            }
            opt.has_pivot = true;
        } else if (is_text_scalar_input(a)) {
            opt.pattern = converted_format(a);
            opt.has_format = true;
        } else {
            msg::arg_error("输入的数目或类型不正确。");
        }
    }
    finish_three_inputs(in, opt);
    switch (type) {
        case ZA_DATETIME: {
            const auto& dt = first.payload<datetime>();
            check_calendar_range(dt.data());
            return split_zoned(out, dt.data(), display_zone(dt));
        }
        case ZA_DURATION: {
            const auto& d = first.payload<duration>().data();
            return write_components(out, d.dim_vec(), d.size(), [&](long i) { return split_duration(d(i)); });
        }
        case ZA_CALENDAR_DURATION: {
            const auto& c = first.payload<calendar_duration>().data();
            return write_components(out, c.dim_vec(), c.size(), [&](long i) {
                const za_calendar_duration_elem& e = c(i);
                // The stored fields are reported as they are, with no carrying from one unit to
                // the next.
                return civil::date_fields{{double(e.years), double(e.months), double(e.days), double(e.hours),
                                           double(e.minutes), e.seconds}};
            });
        }
        case ZA_DOUBLE: {
            // Each double is one serial number whatever the matrix width, unlike datenum, where
            // three or six columns form date vectors.
            const auto& m = first.payload<matrix<double>>();
            matrix<double> copy;
    const matrix<double>& c = m.is_contiguous() ? m : (copy = m.contiguous());
            const double* p = c.data();
            return write_components(out, c.dim_vec(), c.size(), [&](long i) {
                const double d = p[i];
                // NaN and infinity skip the conversion and reach the field split unchanged.
                return civil::fields_of_instant(std::isfinite(d) ? civil::instant_of_serial(d) : d);
            });
        }
        default: {
            // The type checks above leave texts as the one kind that arrives here.
            matrix<double> ms;
            read_texts(first, opt, ms);
            return write_components(out, ms.dim_vec(), ms.size(),
                                    [&](long i) { return civil::fields_of_instant(ms(i)); });
        }
    }
}

namespace {

const long datestr_format_count = static_cast<long>(datestr_formats.size());

// n is used as an index without a check, so callers must keep it within 0..datestr_format_count -
// 1.
std::string datestr_format(long n) { return std::string(datestr_formats[static_cast<size_t>(n)]); }

// Format 1 for whole days, 16 for times of day alone, else 0.
std::string automatic_format(const matrix<double>& ms) {
    // The choice looks at all serial values together: 738000 and 738001 select format 1, 0.5 alone
    // selects 16, and 738000.5 selects 0. Zeros alone are whole but all zero, so they also end at
    // 0, and a NaN rules out both special formats.
    bool all_whole = true, any_nonzero = false, all_small = true, any_fraction = false;
    for (long i = 0; i < ms.size(); ++i) {
        const double v = civil::serial_of_instant(ms(i));
        const bool whole = std::isfinite(v) && v == std::trunc(v);
        all_whole = all_whole && whole;
        any_nonzero = any_nonzero || v != 0;
        all_small = all_small && v > -1 && v < 1;
        any_fraction = any_fraction || !whole;
    }
    if (ms.size() > 0 && all_whole && any_nonzero) return datestr_format(1);
    if (ms.size() > 0 && all_small && any_fraction) return datestr_format(16);
    return datestr_format(0);
}

}  // namespace

void builtin_datestr(date_inputs& in, date_outputs& out) {
    check_date_call(in, out, 1, 4, 1);
    const za_obj& first = *in[0];
    const int type = first.type();
    if (!is_text_input(first) && type != ZA_DATETIME && type != ZA_DURATION && type != ZA_DOUBLE)
        msg::arg_error("输入参数数据类型不正确。");
    size_t end = in.size();
    bool local = false;
    // A last word "local" or "en_us", in any letter case, chooses the language and is taken off
    // the count. Any other text stays and is read as a format, so datestr(t, 'local') behaves like
    // a call with one date input.
    if (end >= 2 && is_text_scalar_input(*in[end - 1])) {
        const std::string w = in[end - 1]->as_string();
        std::string lower = w;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "local" || lower == "en_us") {
            local = lower == "local";
            --end;
        }
    }
    // The call check admits four inputs, but the fourth is acceptable only as the language word
    // removed above.
    if (end > 3) msg::arg_error("输入参数个数过多。");
    std::string pattern;
    int pivot = no_pivot_year;
    if (end >= 2) {
        const za_obj& f = *in[1];
        if (is_text_scalar_input(f)) {
            pattern = converted_format(f);
        } else if (is_real_numeric(f.type())) {
            long n = 0;
            try {
                n = f.as_int();
            } catch (const std::exception&) {
                msg::arg_error("未知的日期格式数字。");
            }
            // -1 is accepted and leaves the pattern empty, which asks for the automatic format
            // further down.
            if (n < -1 || n >= datestr_format_count) msg::arg_error("未知的日期格式数字：'%d'。", static_cast<int>(n));
            if (n >= 0) pattern = datestr_format(n);
        } else {
            msg::arg_error("输入必须为字符串标量、字符向量或数值标量。");
        }
    }
    if (end >= 3) {
        const za_obj& p = *in[2];
        if (!is_real_numeric(p.type())) msg::arg_error("基准年份必须为数字。");
        pivot = static_cast<int>(std::trunc(p.as_double()));
    }

    matrix<double> ms;
    // Serial numbers, durations and texts become wall-clock milliseconds, so they are written in
    // the unknown zone; a datetime replaces it with its own. The clone gives this function a zone
    // it owns.
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::getUnknown().clone());
    switch (type) {
        case ZA_DOUBLE: {
            const auto& m = first.payload<matrix<double>>();
            // Six columns are date vectors and every other shape holds serial numbers, so a 1 x 3
            // row gives three dates here, not one as in datenum.
            if (m.ndims() == 2 && m.cols() == 6) {
                matrix<double> copy;
    const matrix<double>& c = m.is_contiguous() ? m : (copy = m.contiguous());
                const long rows = c.rows();
                ms.resize({rows, 1});
                const double* p = c.data();
                for (long i = 0; i < rows; ++i)
                    ms.data()[i] = civil::instant_of_date_vector(p[i], p[i + rows], p[i + 2 * rows], p[i + 3 * rows],
                                                                 p[i + 4 * rows], p[i + 5 * rows]);
            } else {
                ms.resize(m.dim_vec());
                for (long i = 0; i < m.size(); ++i) ms.data()[i] = civil::instant_of_serial(m(i));
            }
            break;
        }
        case ZA_DATETIME: {
            const auto& dt = first.payload<datetime>();
            ms = dt.data().contiguous();
            for (long i = 0; i < ms.size(); ++i)
                if (!std::isfinite(ms.data()[i])) msg::arg_error("datestr 未能将日期数字转换为日期向量。日期数字超出范围。");
            // The instants stay unshifted, and the calendar built with this zone produces the
            // local time while formatting.
            zone.reset(display_zone(dt).clone());
            break;
        }
        case ZA_DURATION: {
            const auto& d = first.payload<duration>().data();
            ms.resize(d.dim_vec());
            // Taking the epoch off makes the serial value equal to the duration in days: 12 hours
            // become serial 0.5, for which the automatic choice is the time-of-day format.
            for (long i = 0; i < d.size(); ++i) ms.data()[i] = d(i) - civil::epoch_serial * civil::ms_per_day;
            break;
        }
        // The second input of datestr is the output format, so texts are read without an input
        // pattern and with the pivot year alone.
        default: parse_date_texts(first, ms, pivot); break;
    }
    // A calendar would write a wrapped or held year for an instant past its range or infinite.
    for (long i = 0; i < ms.size(); ++i)
        if (datetime::beyond_calendar(ms.data()[i]) || std::isinf(ms.data()[i]))
            msg::arg_error("datestr 未能将日期数字转换为日期向量。日期数字超出范围。");
    // This has to wait until ms is filled, because the automatic choice depends on the values.
    if (pattern.empty()) pattern = automatic_format(ms);

    auto* result = new matrix<char>();
    out[0] = std::make_shared<za_obj>(ZA_CHAR, result);
    const long n = ms.size();
    // No dates give a 0 x 11 char array, before a formatter is built.
    if (n == 0) {
        result->resize({0, 11});
        return;
    }
    const icu::Locale locale = local ? icu::Locale::getDefault() : icu::Locale("en_US");
    UErrorCode st = U_ZERO_ERROR;
    icu::SimpleDateFormat fmt(icu::UnicodeString::fromUTF8(pattern), locale, st);
    if (U_FAILURE(st)) msg::arg_error("指定输出格式无效。");
    // The formatter's own calendar is replaced because ICU's Gregorian calendar by default
    // switches to Julian dates before October 1582, while the instants are counted in the
    // proleptic Gregorian one. adoptCalendar takes ownership, hence the release.
    auto cal = make_proleptic_calendar(*zone, locale);
    if (!cal) msg::arg_error("指定输出格式无效。");
    fmt.adoptCalendar(cal.release());
    std::vector<std::string> texts(static_cast<size_t>(n));
    size_t longest = 0;
    icu::UnicodeString u;
    for (long i = 0; i < n; ++i) {
        // ICU's format appends to its target, so without this each text would also contain the
        // earlier ones.
        u.remove();
        fmt.format(ms(i), u);
        if (u.isEmpty()) msg::arg_error("指定输出格式无效。");
        std::string& s = texts[static_cast<size_t>(i)];
        u.toUTF8String(s);
        // The width is counted in UTF-8 bytes, as the char matrix stores one byte per element; a
        // Chinese character of a local month name takes three.
        longest = std::max(longest, s.size());
    }
    result->resize({n, static_cast<long>(longest)});
    char* o = result->data();
    // Rows of a char matrix have equal length, so the blanks written first pad shorter texts on
    // the right.
    std::fill(o, o + n * static_cast<long>(longest), ' ');
    for (long i = 0; i < n; ++i) {
        const std::string& s = texts[static_cast<size_t>(i)];
        // Byte j of text i goes to i + j * n, since storage is by columns: with two texts, byte 3
        // of the second is at 1 + 3 * 2 = 7.
        for (size_t j = 0; j < s.size(); ++j) o[i + static_cast<long>(j) * n] = s[j];
    }
}

}  // namespace zelv::internal

// duration and the unit functions milliseconds, seconds, minutes, hours, days and years.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/duration_args.hpp>
#include <zelvara/zv_builtin_base/duration_text.hpp>
#include <zelvara/zv_builtin_base/numeric_cast.hpp>

#include "calendar/builtin_args.hpp"
#include "calendar/calendar.hpp"

namespace zelv::internal {

namespace {

// Turns a false result of set_format into a user error that names the format. The builders below
// call it before store_new, so a rejected format stops them with nothing stored in out.
void set_duration_format(duration& d, const std::string& format) {
    if (!d.set_format(format)) msg::arg_error("格式 '%s' 无效。", format.c_str());
}

// Element i of a value of one element or of the result's size.
struct spread {
    // Not owned: the matrix must outlive the spread. It is null for the milliseconds of a
    // three-part call, and operator[] must not be used then.
    const matrix<double>* values;
    double operator[](long i) const { return (*values)[values->size() == 1 ? 0 : i]; }
};

// Adds hours, minutes, seconds and, with with_ms, milliseconds into one count of milliseconds per
// element. duration(1,30,0) gives 3600000 + 1800000 + 0 = 5400000. A part with one element is
// repeated over the whole result; the other parts are read at the result's index without a bounds
// check, so dims must fit them.
void duration_from_component_arrays(const duration_args& args, dtt_outputs& out, const std::vector<long>& dims,
                                    const std::string& format, bool with_ms) {
    duration result(dims);
    std::vector<matrix<double>> parts;
    // All parts are pushed before the spreads take their addresses, because a later push_back
    // could move the elements and leave those pointers dangling.
    for (std::size_t k = 0; k < (with_ms ? 4u : 3u); ++k) parts.push_back(args[k]->payload<matrix<double>>().contiguous());
    const spread h{&parts[0]}, mi{&parts[1]}, s{&parts[2]};
    const spread ms{with_ms ? &parts[3] : nullptr};
    matrix<double>& v = result.data();
    for (long i = 0; i < v.size(); ++i) {
        v[i] = h[i] * dtt::ms_per_hour + mi[i] * dtt::ms_per_minute + s[i] * dtt::ms_per_second;
        // Guarded by with_ms because ms holds a null pointer otherwise.
        if (with_ms) v[i] += ms[i];
    }
    set_duration_format(result, format);
    dtt::store_new(out, ZA_DURATION, new duration(std::move(result)));
}

// Reads an array of three columns, hours, minutes and seconds, and gives one element per row on
// each page.
void duration_from_hms_matrix(const duration_args& args, dtt_outputs& out, const std::vector<long>& dims,
                              const std::string& format) {
    duration result(dims);
    const matrix<double> m = args[0]->payload<matrix<double>>().contiguous();
    // The test for zero rows avoids a division by zero. With 2 rows and 12 elements there are 12 /
    // (3 * 2) = 2 pages.
    const long rows = m.rows(), pages = rows == 0 ? 0 : m.size() / (3 * rows);
    matrix<double>& v = result.data();
    for (long p = 0; p < pages; ++p)
        for (long r = 0; r < rows; ++r) {
            // Storage runs down the columns, so with 2 rows a page holds hours at 0 and 1, minutes
            // at 2 and 3, and seconds at 4 and 5.
            const double* page = m.data() + p * rows * 3;
            v[p * rows + r] = dtt::ms_per_hour * page[r] + dtt::ms_per_minute * page[rows + r] +
                              dtt::ms_per_second * page[2 * rows + r];
        }
    set_duration_format(result, format);
    dtt::store_new(out, ZA_DURATION, new duration(std::move(result)));
}

// Parses each text to milliseconds, with NaN standing for a text that could not be read. A single
// unreadable text is an error at once; among several, unreadable ones stay NaN and the call fails
// when none could be read.
void duration_from_texts(const duration_args& args, dtt_outputs& out, const std::vector<long>& dims,
                         const std::string& format, std::string input_format) {
    duration result(dims);
    const matrix<std::string>& texts = args[0]->payload<matrix<std::string>>();
    myINFMT record;
    // Without an input format the record stays default-constructed and is passed on like that.
    if (!input_format.empty()) record = check_input_format(input_format);
    matrix<double>& v = result.data();
    bool any = false;
    for (long i = 0; i < texts.size(); ++i) {
        v[i] = check_input_time_string(texts[i], record);
        if (!std::isnan(v[i])) {
            any = true;
        } else if (texts.size() == 1) {
            if (!input_format.empty())
                msg::arg_error("无法使用 '%1$s' 格式解析 '%2$s'。", msg::excerpt(input_format).c_str(),
                               msg::excerpt(texts[i]).c_str());
            // Reached when no input format was given, since arg_error does not return from the
            // branch above.
            msg::arg_error("无法识别 '%s' 的格式。数据格式应为 'hh:mm:ss'、'dd:hh:mm:ss' 或指定 'InputFormat'。",
                           msg::excerpt(texts[i]).c_str());
        }
    }
    // An empty list of texts gives an empty duration.
    if (!any && texts.size() > 0)
        msg::arg_error("无法识别 '%s' 的格式。数据格式应为 'hh:mm:ss'、'dd:hh:mm:ss'。", msg::excerpt(texts[0]).c_str());
    set_duration_format(result, format);
    dtt::store_new(out, ZA_DURATION, new duration(std::move(result)));
}

// Numbers to durations of the unit, or durations to numbers of the unit.
void duration_unit_convert(dtt_inputs& in, dtt_outputs& out, const char* format, double factor) {
    dtt::check_counts(in, out, 1, 1);
    const int type = in[0]->type();
    // Logical input takes the numeric path, so true counts as one unit.
    if (dtt::is_real_numeric(type) || type == ZA_LOGICAL) {
        const auto x = matrix_numeric_cast<ZA_DOUBLE>(in[0]);
        const matrix<double> values = x->payload<matrix<double>>().contiguous();
        duration& result = dtt::store_duration(out, values.dim_vec());
        matrix<double>& ms = result.data();
        // Milliseconds are the stored unit: hours(2) stores 2 * 3600000 = 7200000, and the
        // duration branch divides by the same factor to get 2 back.
        for (long i = 0; i < values.size(); ++i) ms[i] = factor * values[i];
        result.set_format(format);
        return;
    }
    if (type == ZA_DURATION) {
        const matrix<double> ms = in[0]->payload<duration>().data().contiguous();
        matrix<double>& result = dtt::store_doubles(out, ms.dim_vec());
        for (long i = 0; i < ms.size(); ++i) result[i] = ms[i] / factor;
        return;
    }
    msg::arg_error("输入数据必须为实数数值数组或持续时间数组。");
}

}  // namespace

void builtin_duration(dtt_inputs& in, dtt_outputs& out) {
    dtt::check_one_output(out);
    if (in.empty()) {
        dtt::store_duration(out, {1, 1});
        return;
    }
    // Two arguments fit no form: they are neither one value, nor a value with a name and its
    // setting, nor three components.
    if (in.size() == 2) msg::arg_error("参数的数目不正确。");
    // The later steps work on this copy of the list, so the caller's in keeps its entries.
    duration_args args = in;
    std::string format, input_format;
    // The kind selects the builder: 0 for texts, 1 for a three-column matrix, 2 for an existing
    // duration, 4 for components with milliseconds, and the rest for hours, minutes and seconds.
    // The call also fills the two format strings used below.
    const unsigned long kind = in_args_check(args, format, input_format);
    if (kind == 2) {
        // An existing duration keeps its values and takes just the display format.
        duration copy = in[0]->payload<duration>();
        set_duration_format(copy, format);
        dtt::store_new(out, ZA_DURATION, new duration(std::move(copy)));
        return;
    }
    // The builders read the arguments as double or string matrices, so the conversion has to come
    // before them.
    duration_type_trans(args, kind);
    const std::vector<long> dims = calc_out_dims(args, kind);
    switch (kind) {
    case 0: return duration_from_texts(args, out, dims, format, input_format);
    case 1: return duration_from_hms_matrix(args, out, dims, format);
    default: return duration_from_component_arrays(args, out, dims, format, kind == 4);
    }
}

// The factor is 1 because durations are stored in milliseconds; the display format is that of
// seconds.
void builtin_milliseconds(dtt_inputs& in, dtt_outputs& out) { duration_unit_convert(in, out, "s", 1.0); }
void builtin_seconds(dtt_inputs& in, dtt_outputs& out) { duration_unit_convert(in, out, "s", dtt::ms_per_second); }
void builtin_minutes(dtt_inputs& in, dtt_outputs& out) { duration_unit_convert(in, out, "m", dtt::ms_per_minute); }
void builtin_hours(dtt_inputs& in, dtt_outputs& out) { duration_unit_convert(in, out, "h", dtt::ms_per_hour); }
void builtin_days(dtt_inputs& in, dtt_outputs& out) { duration_unit_convert(in, out, "d", dtt::ms_per_day); }
// A year here is a fixed length, 365.2425 days according to the help text, and not a calendar
// year.
void builtin_years(dtt_inputs& in, dtt_outputs& out) { duration_unit_convert(in, out, "y", dtt::ms_per_year); }

}  // namespace zelv::internal

// discretize over datetime and duration data.
#include <cmath>
#include <limits>

#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "../categorical/categorical_builtins.hpp"
#include "../message.hpp"
#include "calendar_steps.hpp"
#include "discretize.hpp"

namespace zelv::internal {

namespace {

// The elements of a time array in column-major order.
std::vector<double> time_elements(const matrix<double>& m) { return elements_of(m); }

// The elements in place when stored plainly, else copied into scratch.
const double* element_span(const matrix<double>& m, std::vector<double>& scratch) {
    // The pointer reaches into m or scratch, so both must outlive its use and stay unchanged;
    // scratch is untouched for plain storage.
    if (m.is_standard_format()) return m.data();
    scratch = elements_of(m);
    return scratch.data();
}

bool is_vector_of_two(const std::shared_ptr<const za_obj>& v) {
    const auto d = getDimVec(v);
    return d.size() == 2 && (d[0] == 1 || d[1] == 1) && d[0] * d[1] >= 2;
}

// Ascending without NaN (equal neighbours allowed).
bool ascending_without_nan(const std::vector<double>& e) {
    for (std::size_t k = 0; k < e.size(); ++k)
        if (std::isnan(e[k]) || (k > 0 && e[k] < e[k - 1])) return false;
    return true;
}

void check_names_count(const discretize_options& opt, long bins, const char* message) {
    if (static_cast<long>(opt.names.size()) != bins) msg::arg_error(message, static_cast<int>(bins));
}

// ---- duration data ----

constexpr double k_unit_ms[] = {1000.0, 60000.0, 3600000.0, 86400000.0, 31556952000.0};

// Edges at whole time units, held in milliseconds, from the longest unit that passes the tests
// below. For 0 to 10 hours in 4 bins a day is too coarse; the hour gives span 10, w 3, the middle
// at 5 h and the edges -1, 2, 5, 8, 11 h.
std::vector<double> pick_duration_bin_edges(long count, double lo, double hi) {
    static const double candidates[] = {k_unit_ms[4], k_unit_ms[3], k_unit_ms[2], k_unit_ms[1], k_unit_ms[0]};
    const double n = static_cast<double>(count);
    for (double len : candidates) {
        const double a = std::floor(lo / len) * len, b = std::ceil(hi / len) * len;
        const double span = (b - a) / len;
        if (span <= n) continue;
        if (count == 1) return {a, b};
        const double mid = a + std::floor(span / 2) * len;
        if (count == 2) {
            // The half is rounded up so both ends are covered: a span of 3 units puts the middle
            // at a + 1 and the edges at a - 1, a + 1 and a + 3.
            const double h = std::ceil(span / 2) * len;
            return {mid - h, mid, mid + h};
        }
        const double w = std::ceil(span / n);
        // Goes to a finer unit when count - 2 bins would already span the inner units, which could
        // leave an outer bin without data. A span of 5 in 4 bins has w 2, and 3 / 2 is not above
        // 2. The counts 1 and 2 have returned by now, so n - 2 is positive.
        if (!((span - 2) / (n - 2) > w)) continue;
        std::vector<double> edges{mid - first_edge_offset(span, count, w) * len};
        edges.reserve(static_cast<std::size_t>(count) + 1);
        for (long i = 0; i < count; ++i) edges.push_back(edges.back() + w * len);
        return edges;
    }
    // No unit fits, for example when the data are all equal; the edges then fall at round numbers
    // of milliseconds.
    return pick_bin_edges(count, lo, hi, (hi - lo) / n);
}

// first, first + W, ... up to last; extra is added to the bin count before the limit test.
std::vector<double> duration_edges_by_width(double width, double lo, double hi, double extra) {
    const double first = std::floor(lo / width) * width;
    // Equal lo and hi on a multiple of width would give an empty range; one bin is kept, so 6 with
    // width 3 gives the edges 6 and 9.
    const double last = std::max(first + width, std::ceil(hi / width) * width);
    // More than 65536 bins are not built at the requested width; the range is then split into that
    // many by the count rule.
    if ((last - first) / width + extra > 65536) return pick_duration_bin_edges(65536, lo, hi);
    std::vector<double> edges{first};
    while (edges.back() < last) {
        const double next = edges.back() + width;
        // Rounding can carry the sum past last, and a sum beyond it must not become an edge. The
        // tests below then either move the final edge onto last or append it.
        if (next > last) break;
        edges.push_back(next);
    }
    // The repeated addition can round just below last: the last edge is last itself, so
    // that hi keeps its bin.
    if (edges.size() > 1 && edges.back() < last && last - edges.back() < width / 2) edges.back() = last;
    else if (edges.size() < 2 || edges.back() < hi) edges.push_back(last);
    return edges;
}

const std::shared_ptr<za_obj> duration_row(const std::vector<double>& edges, const std::string& format) {
    auto* d = new duration(1L, static_cast<long>(edges.size()));
    auto value = std::make_shared<za_obj>(ZA_DURATION, d);
    d->set_format(format);
    std::copy(edges.begin(), edges.end(), d->data().data());
    return value;
}

// The class of the second argument decides its meaning: a scalar duration is a width, a longer
// duration the edges, text a unit, and the rest is tried as a bin count. The options come last,
// since values and names are checked against the number of bins.
void read_duration_bins(const disc_inputs& in, const duration& data, std::vector<double>& edges,
                        discretize_options& opt) {
    const auto& arg = in[1];
    std::vector<double> scratch;
    double lo = 0, hi = 0;
    finite_range(element_span(data.data(), scratch), data.data().size(), lo, hi);
    if (arg->type() == ZA_DURATION && arg->payload<duration>().data().size() == 1) {
        const double w = arg->payload<duration>().data().data()[0];
        if (!(std::isfinite(w) && w > 0))
            msg::arg_error("第二个参数(均匀 bin 大小)必须为有限正标量持续时间，或者可为以下值之一: 'second'、'minute'、"
                           "'hour'、'day' 或 'year'。");
        edges = duration_edges_by_width(w, lo, hi, 0);
    } else if (arg->type() == ZA_DURATION) {
        if (!is_vector_of_two(arg)) msg::arg_error("第二个参数(bin 边界)必须为至少包含 2 个元素的持续时间向量。");
        edges = time_elements(arg->payload<duration>().data());
        if (!ascending_without_nan(edges)) msg::arg_error("第二个参数(bin 边界)必须为不包含 NaN 的有序持续时间向量。");
    } else if (is_text_argument(*arg)) {
        // With false as second argument only the indices 0 to 4 come back, one for each entry of
        // k_unit_ms.
        const double len = k_unit_ms[match_time_unit(arg->as_string(), false)];
        edges = duration_edges_by_width(len, lo, hi, 2);
    } else {
        const long count = read_bin_count(arg);
        if (count < 1) msg::arg_error("第二个参数必须为标量整数、标量持续时间、标量字符串或字符向量。");
        if (count > k_max_bin_count) msg::arg_error("bin 数目必须为正实整数。");
        edges = pick_duration_bin_edges(count, lo, hi);
    }
    if (in.size() < 3) return;
    read_discretize_options(in, opt);
    const long bins = static_cast<long>(edges.size()) - 1;
    check_bin_values(opt.values, bins);
    // Two or more names are category names. A single one is read as a display format for the
    // generated labels, even if there is one bin, and with none the data's format is used.
    if (!opt.categorical || opt.names.size() > 1) {
        if (opt.categorical) check_names_count(opt, bins, "类别名称必须为长度等于 bin 数 %d 的元胞数组。");
        return;
    }
    const std::string format = opt.names.empty() ? data.get_format() : opt.names[0];
    // make_text_interval_labels appends, so the format must not stay in the list as a name.
    opt.names.clear();
    const auto row = duration_row(edges, data.get_format());
    auto& labels = row->payload<duration>();
    labels.set_format(format);
    std::vector<std::string> texts;
    for (long i = 0; i < static_cast<long>(edges.size()); ++i) texts.push_back(labels.display_string(i, false));
    make_text_interval_labels(texts, opt.left_inclusive, true, opt.names);
}

// ---- datetime data ----

const char* const k_type_message =
    "第二个参数必须为日期时间向量、整数标量、持续时间标量或 calendarDuration、字符向量或字符串标量。";
const char* const k_width_message =
    "第二个参数(均匀 bin 大小)必须为持续时间或有限正标量的 calendarDuration，或者可为以下值之一: 'second'、"
    "'minute'、'hour'、'day'、'week'、'month'、'quarter'、'year'、'decade' 或 'century'。";

enum class bin_form { edges, text, count, width, calendar_width };

bool is_array_type(int t) {
    return (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || t == ZA_HANDLE || is_sparse(t) ||
           is_time_code(t) || t == ZA_CATEGORICAL;
}

// Tells the form of the second argument and leaves its content to the caller, except that edges
// and count are filled in here. The tests run in the order datetime, text, count and then the two
// width classes, which are reached because read_bin_count answers -1 for them.
bin_form classify_datetime_bin_argument(const disc_inputs& in, const datetime& data, std::vector<double>& edges,
                                        long& count) {
    const auto& arg = in[1];
    if (arg->type() == ZA_DATETIME) {
        const auto& e = arg->payload<datetime>();
        if (!are_timezones_consistent(&display_zone(data), &display_zone(e)))
            msg::arg_error("不能将具有时区的日期时间数组与没有时区的日期时间数组进行合并或比较。");
        if (!is_vector_of_two(arg)) msg::arg_error(k_type_message);
        edges = time_elements(e.data());
        if (!ascending_without_nan(edges)) msg::arg_error("第二个参数(bin 边界)必须为不包含 NaT 的有序日期时间向量。");
        return bin_form::edges;
    }
    if (is_text_argument(*arg)) return bin_form::text;
    count = read_bin_count(arg);
    if (count > k_max_bin_count) msg::arg_error("bin 数目必须为正实整数。");
    if (count >= 1) return bin_form::count;
    if (!is_array_type(arg->type()) || !is_scalar(arg)) msg::arg_error(k_width_message);
    if (arg->type() == ZA_DURATION) {
        const double w = arg->payload<duration>().data().data()[0];
        if (!(std::isfinite(w) && w > 0)) msg::arg_error(k_width_message);
        return bin_form::width;
    }
    if (arg->type() == ZA_CALENDAR_DURATION) {
        za_calendar_duration_elem e = elements_of(arg->payload<calendar_duration>().data())[0];
        // Works on a normalised copy just for the tests; read_datetime_bins reads the element
        // again, since only the form is returned.
        calendar_duration::normalize(e);
        const bool negative = e.years < 0 || e.quarters < 0 || e.months < 0 || e.weeks < 0 || e.days < 0 ||
                              e.hours < 0 || e.minutes < 0 || e.seconds < 0;
        if (calendar_duration::is_nan(e) || calendar_duration::is_inf(e) || negative || calendar_duration::is_zero(e))
            msg::arg_error(k_width_message);
        return bin_form::calendar_width;
    }
    msg::arg_error(k_type_message);
}

std::shared_ptr<za_obj> datetime_row(const std::vector<double>& edges, const std::string& format,
                                     const icu::TimeZone& zone) {
    auto* d = new datetime(1L, static_cast<long>(edges.size()));
    auto value = std::make_shared<za_obj>(ZA_DATETIME, d);
    d->set_timezone(get_timezone_str(zone));
    d->set_format(format);
    std::copy(edges.begin(), edges.end(), d->data().data());
    return value;
}

// Some edge away from local midnight, as timeofday reports it.
bool edges_have_time_of_day(const std::shared_ptr<za_obj>& row) {
    // Looked up at the first call and kept for the later ones.
    static const BuiltinFunction timeofday = lookup_builtin_function("timeofday");
    if (!timeofday) msg::run_error("内置函数 [%s] 未找到。", "\"timeofday\"");
    disc_inputs args{row};
    disc_outputs result{za_obj::make_void(1)};
    timeofday(args, result);
    for (double t : time_elements(result[0]->payload<duration>().data()))
        if (!(t == 0)) return true;
    return false;
}

void make_datetime_interval_labels(const std::vector<double>& edges, std::vector<std::string>& names,
                                   const std::string& format, bool left_inclusive, bool intervals,
                                   const icu::TimeZone& zone) {
    const auto row = datetime_row(edges, format, zone);
    const auto& labels = row->payload<datetime>();
    std::vector<std::string> texts;
    for (long i = 0; i < static_cast<long>(edges.size()); ++i) texts.push_back(labels.display_string(i));
    const bool time_of_day = edges_have_time_of_day(row);
    if (!intervals) {
        // Each bin is named by its left edge alone, so the last text is left out.
        if (!texts.empty()) names.insert(names.end(), texts.begin(), texts.end() - 1);
        return;
    }
    // A single left-inclusive bin is left open on the right here and closed by the step below if
    // an edge has a time of day: midnight to midnight ends in a round bracket, 06:00 to 07:00 in a
    // square one. With two or more bins the end bin is closed already.
    make_text_interval_labels(texts, left_inclusive, false, names);
    if (!time_of_day || names.empty()) return;
    if (left_inclusive) names.back().back() = ']';
    else names.front().front() = '[';
}

void read_datetime_bins(const disc_inputs& in, const datetime& data, std::vector<double>& edges,
                        discretize_options& opt, std::string& format) {
    const icu::TimeZone& zone = display_zone(data);
    // The defaults for format and intervals stay unless a unit word is given, the one form that
    // hands them on, or a single category name replaces the format.
    format = "uuuu-MM-dd HH:mm:ss";
    bool intervals = true;
    long count = 0;
    const bin_form form = classify_datetime_bin_argument(in, data, edges, count);
    std::vector<double> scratch;
    double lo = 0, hi = 0;
    // Without finite data a bin count still needs a range to split: 3 bins get 0 to 3000, one
    // second per bin. The other forms start from an empty range at 0.
    if (!finite_range(element_span(data.data(), scratch), data.data().size(), lo, hi)) {
        lo = 0;
        hi = form == bin_form::count ? static_cast<double>(count) * 1000 : 0;
    }
    switch (form) {
    case bin_form::text: edges = datetime_edges_by_unit(in[1]->as_string(), zone, format, intervals, lo, hi); break;
    case bin_form::count: edges = pick_datetime_bin_edges(count, zone, lo, hi); break;
    case bin_form::width:
        edges = datetime_edges_by_duration(in[1]->payload<duration>().data().data()[0], zone, lo, hi);
        break;
    case bin_form::calendar_width: {
        za_calendar_duration_elem e = elements_of(in[1]->payload<calendar_duration>().data())[0];
        calendar_duration::normalize(e);
        edges = datetime_edges_by_calendar_duration(e, zone, lo, hi);
        break;
    }
    case bin_form::edges: break;
    }
    if (in.size() < 3) return;
    read_discretize_options(in, opt);
    const long bins = static_cast<long>(edges.size()) - 1;
    check_bin_values(opt.values, bins);
    if (!opt.categorical) return;
    // One name is a display format here as well, so it is taken out of the list before the labels
    // are appended.
    if (opt.names.size() == 1) {
        if (opt.names[0].empty()) msg::arg_error("格式 '' 无效。");
        format = opt.names[0];
        opt.names.clear();
    } else if (!opt.names.empty()) {
        check_names_count(opt, bins, "(类别名称必须为长度等于 bin 数 %d 的元胞数组。");
        return;
    }
    make_datetime_interval_labels(edges, opt.names, format, opt.left_inclusive, intervals, zone);
}

std::shared_ptr<za_obj> given_edges(const std::shared_ptr<const za_obj>& arg) { return std::make_shared<za_obj>(*arg); }

}  // namespace

void discretize_duration(disc_inputs& in, disc_outputs& out) {
    const auto& data = in[0]->payload<duration>();
    std::vector<double> edges;
    discretize_options opt;
    read_duration_bins(in, data, edges, opt);
    std::vector<double> scratch;
    const auto bins = bins_of_elements(element_span(data.data(), scratch), data.data().size(), edges, opt.left_inclusive);
    // Bin values for duration data may be durations, but neither datetimes nor calendar durations.
    store_discretize_result(out, bins, getDimVec(in[0]), opt, duration_values);
    if (out.size() < 2) return;
    // A vector of edges is returned as the caller gave it, with its own format; a width, unit or
    // count returns the computed edges in the data's format.
    out[1] = in[1]->type() == ZA_DURATION && !is_scalar(in[1]) ? given_edges(in[1]) : duration_row(edges, data.get_format());
}

void discretize_datetime(disc_inputs& in, disc_outputs& out) {
    const auto& data = in[0]->payload<datetime>();
    std::vector<double> edges;
    discretize_options opt;
    std::string format;
    read_datetime_bins(in, data, edges, opt, format);
    std::vector<double> scratch;
    const auto bins = bins_of_elements(element_span(data.data(), scratch), data.data().size(), edges, opt.left_inclusive);
    // Datetime data is the one class that accepts bin values of the three time classes.
    store_discretize_result(out, bins, getDimVec(in[0]), opt, datetime_values | duration_values | calendar_values);
    if (out.size() < 2) return;
    // If a single category name replaced format, the computed edges are displayed with it as well.
    out[1] = in[1]->type() == ZA_DATETIME && !is_scalar(in[1]) ? given_edges(in[1])
                                                               : datetime_row(edges, format, display_zone(data));
}

}  // namespace zelv::internal

// The datetime builtin: options, the choice of form, the current time and existing datetimes.
#include <cmath>

#include <unicode/locid.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_builtin_base/datetime_format.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>

#include "calendar/builtin_args.hpp"
#include "calendar/calendar.hpp"
#include "datetime/datetime_forms.hpp"

namespace zelv::internal::dtt {

std::string date_pattern() { return get_default_date_format(); }
std::string date_time_pattern() { return get_default_date_format() + " HH:mm:ss"; }

void set_display_format(datetime& value, const std::string& format) {
    if (!value.set_format(format)) msg::arg_error("格式 '%s' 无效。", format.c_str());
}

namespace {

constexpr const char* count_message =
    "数值输入数据必须为包含三列或六列的矩阵，或者为三个、六个或七个单独的数值数组。若指定 'ConvertFrom' "
    "选项，输入数据必须为一个数值矩阵。";

std::size_t count_leading_numeric_inputs(const dtt_inputs& in) {
    std::size_t n = 0;
    for (; n < in.size(); ++n) {
        const int t = in[n]->type();
        if (t == ZA_COMPLEX_DOUBLE || t == ZA_COMPLEX_SINGLE) msg::arg_error("数值输入数据必须为实数。");
        if (!is_real_numeric(t)) break;
    }
    return n;
}

bool equals_ignoring_case(const std::string& text, const char* word) {
    std::size_t i = 0;
    for (; i < text.size() && word[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return i == text.size() && !word[i];
}

int current_year() {
    auto calendar = proleptic_calendar(system_zone());
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(clock_now_ms(), status);
    return calendar->get(UCAL_YEAR, status);
}

datetime_options read_options(const dtt_inputs& in, std::size_t start) {
    NameValueParser parser;
    parser.add_string_option("TimeZone", "");
    parser.add_string_option("Locale", "");
    parser.add_integer_option("PivotYear", current_year() - 50);
    parser.add_string_option("InputFormat", "");
    parser.add_string_option("Format", "");
    parser.add_string_option("ConvertFrom", "");
    parser.add_generic_object_option("Epoch", nullptr);
    parser.add_double_option("TicksPerSecond", 1.0);
    const auto values = parser.parse(in, static_cast<long>(start));

    datetime_options o;
    if (!parser.is_default_value("TimeZone")) {
        const std::string zone = std::get<std::string>(values.at("TimeZone"));
        if (equals_ignoring_case(zone, "local"))
            o.zone = zone_id(system_zone());
        else if (is_unknown(zone_of(zone)))
            msg::arg_error("无法创建指定的时区: '%s'。", zone.c_str());
        else
            o.zone = zone;
    }
    o.locale = icu::Locale::getDefault().getName();
    if (!parser.is_default_value("Locale")) {
        std::string locale = std::get<std::string>(values.at("Locale"));
        if (equals_ignoring_case(locale, "system")) locale = o.locale;
        if (!is_valid_locale(locale)) msg::arg_error("无法识别的区域设置: '%s'。", locale.c_str());
        o.locale = locale;
    }
    o.pivot_year = std::abs(std::get<int>(values.at("PivotYear")));
    o.format = std::get<std::string>(values.at("Format"));
    o.format_given = !parser.is_default_value("Format");
    if (o.format_given && o.format.empty()) msg::arg_error("格式 '' 无效。");
    o.input_format = std::get<std::string>(values.at("InputFormat"));
    o.input_format_given = !parser.is_default_value("InputFormat");
    o.convert_from = std::get<std::string>(values.at("ConvertFrom"));
    o.convert_from_given = !parser.is_default_value("ConvertFrom");
    if (!parser.is_default_value("Epoch")) o.epoch = std::get<std::shared_ptr<const za_obj>>(values.at("Epoch"));
    o.ticks_per_second = std::get<double>(values.at("TicksPerSecond"));
    return o;
}

// A new zone for an existing datetime: an unzoned array is read as wall-clock times of the zone,
// a zoned one keeps its instants.
void rezone(const datetime& source, dtt_outputs& out, const datetime_options& o) {
    datetime& result = store_new(out, ZA_DATETIME, new datetime(source));
    if (o.format_given) set_display_format(result, o.format);
    if (o.zone == "Etc/Unknown") return;
    const bool wall_clock = is_unknown(display_zone(source));
    result.set_timezone(o.zone);
    if (!wall_clock) return;
    const icu::TimeZone& zone = display_zone(result);
    matrix<double> compact = result.data().contiguous();
    result.data() = std::move(compact);
    matrix<double>& values = result.data();
    for (long i = 0; i < values.size(); ++i) values[i] = instant_of(zone, values[i]);
}

}  // namespace

}  // namespace zelv::internal::dtt

namespace zelv::internal {

void builtin_datetime(dtt_inputs& in, dtt_outputs& out) {
    using namespace dtt;
    check_one_output(out);
    if (in.empty()) {
        datetime& now = store_datetime(out, {1, 1});
        now.set_format(date_time_pattern());
        now.data()[0] = local_wall_clock_now();
        return;
    }
    const std::size_t n = count_leading_numeric_inputs(in);
    if (n == 2 || n == 4 || n == 5 || n > 7) msg::arg_error(count_message);
    const datetime_options options = read_options(in, n == 0 ? 1 : n);

    if (options.convert_from_given) return datetime_from_serial_numbers(in, n, out, options);
    if (n == 1) {
        const std::vector<long> dims = getDimVec(in[0]);
        if (dims.size() > 2 && dims[2] > 1)
            msg::arg_error("数值输入数据必须为包含三列或六列的矩阵，或者为三个、六个或七个单独的数值数组。"
                           "您也可以根据单个数值数组使用 'ConvertFrom' 参数创建日期时间。");
        return datetime_from_component_matrix(*in[0], out, options);
    }
    if (n > 1) return datetime_from_component_arrays(in, n, out, options);
    const za_obj& first = *in[0];
    if (first.type() == ZA_DATETIME) return rezone(first.payload<datetime>(), out, options);
    if (first.type() == ZA_CHAR || first.type() == ZA_STRING || first.is_cell_of_char_vector())
        return datetime_from_texts(in[0], out, options);
    msg::arg_error("输入数据必须为数值数组、字符串数组、包含字符向量的元胞数组或字符矩阵。");
}

}  // namespace zelv::internal

/*
 * Reads duration texts such as '01:30:00' into milliseconds. check_input_format turns a format
 * into a layout number and a count of fraction digits, and check_input_time_string splits a text
 * at its colons and evaluates the fields by that layout. An unsupported format raises an error,
 * whereas a text that does not fit yields NaN, so callers have to test for it.
 */
#include <zelvara/zv_builtin_base/duration_text.hpp>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include <zelvara/zv_builtin_base/message.hpp>

namespace zelv {
namespace msg = internal::msg;

namespace {

// An empty range is refused, which is what rejects '-', '1.', '.5' and the empty field in '1::2'.
bool all_digits(const std::string& s, size_t b, size_t e) {
    if (b >= e) return false;
    for (size_t i = b; i < e; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

}  // namespace

myINFMT check_input_format(std::string& format) {
    myINFMT d;
    d.format = format;
    // Handled before the fraction is split off, so 'hh:mm' takes no fraction: 'hh:mm.S' leaves the
    // base 'hh:mm', which matches no layout below.
    if (format == "hh:mm") {
        d.fraction_digits = 0;
        d.field_layout = 1;
        return d;
    }
    std::string base = format;
    d.fraction_digits = 0;
    // 'hh:mm:ss.SSS' splits into the base 'hh:mm:ss' and three fraction digits; one to nine S are
    // accepted.
    if (size_t dot = format.rfind('.'); dot != std::string::npos) {
        base = format.substr(0, dot);
        size_t n = format.size() - dot - 1;
        bool ok = n >= 1 && n <= 9;
        for (size_t i = dot + 1; ok && i < format.size(); ++i) ok = format[i] == 'S';
        if (!ok) msg::arg_error("格式 '%s' 不受支持。", format.c_str());
        d.fraction_digits = static_cast<int>(n);
    }
    if (base == "dd:hh:mm:ss")
        d.field_layout = 4;
    else if (base == "hh:mm:ss")
        d.field_layout = 3;
    else if (base == "mm:ss")
        d.field_layout = 2;
    else
        msg::arg_error("格式 '%s' 不受支持。", format.c_str());
    return d;
}

// The grammar is small enough to match by hand: -?[0-9]+ or, with a fraction, -?[0-9]+(\.[0-9]+)?
bool digit_str_to_double(const std::string& text, double& value, bool allow_fraction) {
    size_t b = (!text.empty() && text[0] == '-') ? 1 : 0;
    size_t dot = text.find('.', b);
    bool ok;
    if (dot == std::string::npos)
        ok = all_digits(text, b, text.size());
    else
        ok = allow_fraction && all_digits(text, b, dot) && all_digits(text, dot + 1, text.size());
    // Too many digits for a double give infinity, not an error.
    if (ok) value = std::strtod(text.c_str(), nullptr);
    return ok;
}

double check_input_time_string(const std::string& text, myINFMT& d) {
    if (text.empty()) return nan;
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t c = text.find(':', start);
        fields.push_back(text.substr(start, c == std::string::npos ? std::string::npos : c - start));
        if (c == std::string::npos) break;
        start = c + 1;
    }
    const size_t n = fields.size();
    // Layout 0 means not yet known. The choice is stored in the caller's d, so later texts read
    // with the same d must have as many fields as the first one that set it.
    if (d.field_layout == 0) {
        if (n == 4)
            d.field_layout = 4;
        else if (n == 3)
            d.field_layout = 3;
        else
            return nan;
    }
    // Number of fields for each layout; index 0 is a placeholder, as layout 0 has been resolved by
    // now.
    static constexpr size_t needed[] = {0, 2, 2, 3, 4};
    if (d.field_layout < 1 || d.field_layout > 4 || n != needed[d.field_layout]) return nan;
    if (fields.back().find('.') != std::string::npos && d.fraction_digits == 0) return nan;

    double v[4] = {0, 0, 0, 0};
    // Only the last field may carry a fraction, so '1.5:00:00' is refused.
    for (size_t i = 0; i < n; ++i)
        if (!digit_str_to_double(fields[i], v[i], i + 1 == n)) return nan;

    // The sign of the leading field applies to the whole duration; a written "-0" counts as
    // negative too, so '-00:30:00' is minus half an hour.
    const double sign = std::signbit(v[0]) ? -1.0 : 1.0;
    // The leading field has no upper limit, so '100:00:00' is a hundred hours. It already carries
    // its sign, and sign gives the same direction to the rest: '-01:30:00' is -3600000 - 1800000 =
    // -5400000.
    switch (d.field_layout) {
        case 1:
            if (!(v[1] >= 0 && v[1] < 60)) return nan;
            return 3600000.0 * v[0] + sign * 60000.0 * v[1];
        case 2:
            if (!(v[1] >= 0 && v[1] < 60)) return nan;
            return 60000.0 * v[0] + sign * 1000.0 * v[1];
        case 3:
            if (!(v[1] >= 0 && v[1] < 60 && v[2] < 60)) return nan;
            return 3600000.0 * v[0] + sign * (60000.0 * v[1] + 1000.0 * v[2]);
        default:
            if (!(v[1] >= 0 && v[1] < 24 && v[2] >= 0 && v[2] < 60 && v[3] < 60)) return nan;
            // '1:02:03:04' gives 86400000 + 7200000 + 180000 + 4000 = 93784000.
            return 86400000.0 * v[0] + sign * (3600000.0 * v[1] + 60000.0 * v[2] + 1000.0 * v[3]);
    }
}

}  // namespace zelv

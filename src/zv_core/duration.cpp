// Duration arrays: milliseconds with a unit or clock display format.
#include <zelvara/zv_core/duration.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include "format_text.hpp"

namespace zelv {

// Holds time spans as millisecond values, with one display format for the whole array. set_format
// admits the patterns that display_string can read; display_string then either scales an element
// to one unit and adds its word, or has ms_to_hms_str build a clock text. Changing the format
// leaves the stored values alone. The format sits behind impl_, which copies duplicate and moves
// hand over.
struct duration::impl {
    std::string format_ = "hh:mm:ss";
};

namespace {

// Milliseconds per unit. This table, k_word and k_letter are all indexed by unit, so their order
// must follow that enum. A year is 365.2425 days.
constexpr double k_factor[] = {1000.0, 60000.0, 3600000.0, 86400000.0, 31556952000.0};
const char* const k_word[] = {"sec", "min", "hr", "day", "yr"};
const char k_letter[] = {'s', 'm', 'h', 'd', 'y'};

using internal::format_text;

struct clock_field {
    char letter;
    double value;
    bool trailing_seconds;  // printed with a fraction, ends the text
    int width;
    int precision;
};

std::string field_text(const clock_field& f, bool first, const std::string& sign) {
    if (first) return format_text("%s%02.0f", sign.c_str(), f.value);
    if (f.trailing_seconds) return format_text(":%0*.*f", f.width, f.precision, f.value);
    return format_text(":%02.0f", f.value);
}

}  // namespace

duration::duration() : impl_(std::make_unique<impl>()) {}

duration::duration(const std::vector<long>& dims) : impl_(std::make_unique<impl>()) {
    elements_.resize(dims);
    elements_.clear();
}

duration::duration(long rows, long cols) : duration(std::vector<long>{rows, cols}) {}

duration::duration(double count, unit u) : impl_(std::make_unique<impl>()) {
    elements_.resize(std::vector<long>{1, 1});
    elements_[0] = to_milliseconds(count, u);
    impl_->format_ = std::string(1, k_letter[u]);
}

duration::duration(const duration& other) : element_array(other), impl_(std::make_unique<impl>(*other.impl_)) {}
// The source is left without an impl_, so it may be assigned to or destroyed but not asked for its
// format.
duration::duration(duration&& other) noexcept : element_array(std::move(other)), impl_(std::move(other.impl_)) {}

duration& duration::operator=(const duration& other) {
    if (this != &other) *this = duration(other);
    return *this;
}

duration& duration::operator=(duration&& other) noexcept {
    if (this != &other) {
        element_array::operator=(std::move(other));
        impl_ = std::move(other.impl_);
    }
    return *this;
}

duration::~duration() = default;

const std::string& duration::get_format() const { return impl_->format_; }

bool duration::set_format(const std::string& format) {
    static const std::regex unit_format("^[ydmhs]$", std::regex::ECMAScript);
    static const std::regex clock_format("^((dd:)?hh:)?mm:ss(\\.S{0,9})?$", std::regex::ECMAScript);
    // hh:mm needs its own test because the clock pattern insists on mm:ss. A refused format leaves
    // the old one in place.
    if (std::regex_match(format, unit_format) || format == "hh:mm" || std::regex_match(format, clock_format)) {
        impl_->format_ = format;
        return true;
    }
    return false;
}

std::string duration::display_string(long i, bool short_form) const {
    const auto& e = elements_;
    if (i < 0 || i >= e.size()) return std::string();
    const double v = e.data()[i];
    const std::string& f = impl_->format_;
    if (f.size() >= 2) return ms_to_hms_str(v, f);
    const unit u = char_to_unit(f.empty() ? '\0' : f[0]);
    const double c = ms_to_unit(v, u);
    std::string text;
    if (std::isnan(v)) text = "NaN";
    else if (std::isinf(v)) text = v > 0 ? "Inf" : "-Inf";
    else text = format_text(short_form ? "%.4g" : "%.15g", c);
    text += ' ';
    text += k_word[u];
    // Only days and years take a plural, and only a count of exactly 1 goes without: 1.5 gives 1.5
    // days, while two hours read 2 hr.
    if ((u == days || u == years) && !(c == 1.0)) text += 's';
    return text;
}

std::string duration::ms_to_hms_str(double ms, const std::string& pattern) {
    if (std::isnan(ms)) return "NaN";
    if (std::isinf(ms)) return ms > 0 ? "Inf" : "-Inf";
    const std::string sign = ms < 0 ? "-" : "";
    double r = ms < 0 ? -ms : ms;
    if (pattern.empty()) return std::string();

    std::vector<clock_field> fields;
    for (std::size_t pos = 0; pos < pattern.size(); pos += 3) {
        const char c = pattern[pos];
        if (c == 's' && !fields.empty()) {
            const long L = static_cast<long>(pattern.size() - pos);
            const bool frac = L - 3 > 0;
            // For hh:mm:ss.SSS six characters remain here, so the width is 6 and the precision 3,
            // and 5250 ms ends in 05.250.
            fields.push_back({c, r / 1000.0, true, frac ? static_cast<int>(L) : 2, frac ? static_cast<int>(L - 3) : 0});
            break;
        }
        if (c == 's') {
            fields.push_back({c, r / 1000.0, false, 2, 0});
            r = std::fmod(r, 1000.0);
            continue;
        }
        const double div = c == 'd' ? 86400000.0 : c == 'h' ? 3600000.0 : c == 'm' ? 60000.0 : 1.0;
        // The first field has no upper bound and takes all that fits: 5400000 ms under mm:ss gives
        // 90:00.
        fields.push_back({c, std::floor(r / div), false, 2, 0});
        r = std::fmod(r, div);
    }

    // Printing rounds the seconds; a rounded 60 goes into the minutes, and on up the fields.
    if (fields.size() >= 2 && fields.back().trailing_seconds) {
        clock_field& s = fields.back();
        // Reading the printed text back shows whether rounding reached 60. Under hh:mm:ss,
        // 3599999.6 ms splits into 0, 59 and 59.9996; the seconds print as 60, so they drop to 0,
        // the minutes reach 60 and wrap, and the result is 01:00:00.
        const double shown = std::strtod(format_text("%.*f", s.precision, s.value).c_str(), nullptr);
        if (shown >= 60.0) {
            s.value = std::max(0.0, s.value - 60.0);
            for (std::size_t k = fields.size() - 1; k-- > 0;) {
                clock_field& f = fields[k];
                f.value += 1.0;
                // A field wraps only when the next larger one stands before it; otherwise it keeps
                // counting, as in 60:00 under mm:ss.
                const bool bounded = k > 0 && ((f.letter == 'm' && fields[k - 1].letter == 'h') ||
                                               (f.letter == 'h' && fields[k - 1].letter == 'd'));
                const double base = f.letter == 'm' ? 60.0 : 24.0;
                if (!bounded || f.value < base) break;
                f.value -= base;
            }
        }
    }

    std::string out;
    for (std::size_t k = 0; k < fields.size(); ++k) out += field_text(fields[k], k == 0, sign);
    return out;
}

double duration::to_milliseconds(double count, unit u) { return count * k_factor[u]; }
double duration::ms_to_unit(double ms, unit u) { return ms / k_factor[u]; }

// Reverses k_letter. The letter d and anything unknown, including the null character passed for an
// empty format, give days.
duration::unit duration::char_to_unit(char c) {
    switch (c) {
    case 's': return seconds;
    case 'm': return minutes;
    case 'h': return hours;
    case 'y': return years;
    default: return days;
    }
}

}  // namespace zelv

// CalendarDuration arrays: elements of separate calendar parts, normalisation and text.
#include <zelvara/zv_core/calendar_duration.hpp>

#include <cmath>
#include <cstdio>
#include <limits>
#include <regex>

#include "format_text.hpp"

namespace zelv {

// Keeps durations as elements whose months, days and clock time stay in separate groups that are
// never converted into one another. Construction from dimensions or values goes through
// initialize, which sets up the elements together with the impl that holds the display format; a
// move takes the impl along and leaves the source without one. The static helpers work on single
// elements: normalize carries parts upward within each group, and elem_to_string spreads the month
// and day totals over the units that the format names.
struct calendar_duration::impl {
    std::string format_ = "ymdt";
};

namespace {

using elem = za_calendar_duration_elem;

using internal::format_text;

// The finite test turns away NaN and infinities, so a cast to int32 after this check is defined.
bool fits_int32(double x) {
    return std::isfinite(x) && x >= std::numeric_limits<std::int32_t>::min() &&
           x <= std::numeric_limits<std::int32_t>::max();
}

bool fits_int32(long long x) {
    return x >= std::numeric_limits<std::int32_t>::min() && x <= std::numeric_limits<std::int32_t>::max();
}

// Widened to 64 bits before multiplying, so int32 parts cannot overflow: 1 year, 2 quarters and 1
// month give 12 + 6 + 1 = 19.
long long month_total(const elem& e) { return 12LL * e.years + 3LL * e.quarters + e.months; }
long long day_total(const elem& e) { return 7LL * e.weeks + e.days; }

}  // namespace

calendar_duration::calendar_duration() : impl_(std::make_unique<impl>()) {}

calendar_duration::calendar_duration(const std::vector<long>& dims) { initialize(dims); }

calendar_duration::calendar_duration(long rows, long cols) { initialize({rows, cols}); }

calendar_duration::calendar_duration(double ms) {
    initialize({1, 1});
    set_elem_from_ms(elements_[0], ms);
}

calendar_duration::calendar_duration(int years, int months, int days, int hours, int minutes, double seconds) {
    initialize({1, 1});
    elem& e = elements_[0];
    e = elem(years, months, days, hours, minutes, seconds);
    // Large arguments are carried over: 14 months become 1 year and 2 months, 90 minutes become 1
    // hour and 30 minutes.
    normalize(e);
}

// The fresh impl matters when other has been moved from: copy_impl then returns early, and this
// object still has a format.
calendar_duration::calendar_duration(const calendar_duration& other) : impl_(std::make_unique<impl>()) {
    copy_impl(other);
}

calendar_duration::calendar_duration(calendar_duration&& other) noexcept
    : element_array(std::move(other)), impl_(std::move(other.impl_)) {}

calendar_duration& calendar_duration::operator=(const calendar_duration& other) {
    if (this != &other) copy_impl(other);
    return *this;
}

calendar_duration& calendar_duration::operator=(calendar_duration&& other) noexcept {
    if (this != &other) {
        element_array::operator=(std::move(other));
        impl_ = std::move(other.impl_);
    }
    return *this;
}

calendar_duration::~calendar_duration() = default;

const std::string& calendar_duration::get_format() const { return impl_->format_; }

bool calendar_duration::set_format(const std::string& format) {
    // The order is fixed; m, d and t are required, y, q and w optional. "yqmwdt" passes, while
    // "ymd" is refused and the old format stays.
    static const std::regex accepted("^y?q?mw?dt$", std::regex::ECMAScript);
    if (!std::regex_match(format, accepted)) return false;
    impl_->format_ = format;
    return true;
}

void calendar_duration::normalize() {
    auto& m = elements_;
    for (long k = 0; k < m.size(); ++k) normalize(m.data()[k]);
}

// Both parts are built aside before either member is replaced, so a failed allocation leaves the
// object as it was. The format goes back to its default along with the elements.
void calendar_duration::initialize(const std::vector<long>& dims) {
    auto fresh = std::make_unique<impl>();
    matrix<za_calendar_duration_elem> elements;
    elements.resize(dims);
    elements.clear();
    elements_ = std::move(elements);
    impl_ = std::move(fresh);
}

void calendar_duration::copy_impl(const calendar_duration& other) {
    if (!other.impl_) return;
    auto copy = std::make_unique<impl>(*other.impl_);
    elements_ = other.elements_;
    impl_ = std::move(copy);
}

void calendar_duration::set_elem_from_ms(za_calendar_duration_elem& e, double ms) {
    e = elem();
    // trunc and fmod keep the sign, so the parts agree in it: 5400500 ms gives 1 h, 30 min and 0.5
    // s, and -5400500 ms gives the same parts negated.
    const double hours = std::trunc(ms / 3600000.0);
    // Hours that have no int32 stay in the seconds part, which holds any length.
    if (!fits_int32(hours)) {
        // Infinite input becomes NaN here, just as NaN does, and normalize leaves such an element
        // alone.
        e.seconds = std::isfinite(ms) ? ms / 1000.0 : std::numeric_limits<double>::quiet_NaN();
        return;
    }
    double r = std::fmod(ms, 3600000.0);
    e.hours = static_cast<std::int32_t>(hours);
    e.minutes = static_cast<std::int32_t>(std::trunc(r / 60000.0));
    r = std::fmod(r, 60000.0);
    e.seconds = r / 1000.0;
}

bool calendar_duration::is_nan(const za_calendar_duration_elem& e) { return std::isnan(e.seconds); }
bool calendar_duration::is_inf(const za_calendar_duration_elem& e) { return std::isinf(e.seconds); }

bool calendar_duration::is_zero(const za_calendar_duration_elem& e) {
    return e.years == 0 && e.quarters == 0 && e.months == 0 && e.weeks == 0 && e.days == 0 && e.hours == 0 &&
           e.minutes == 0 && e.seconds == 0;
}

// Works on the copy n and writes e only at the end, so each early return leaves the whole element
// untouched, calendar parts included.
void calendar_duration::normalize(za_calendar_duration_elem& e) {
    if (is_inf(e) || is_nan(e)) return;
    elem n = e;
    const long long T = month_total(e);
    const long long D = day_total(e);
    // Parts that would not fit 32 bits leave the element as it was rather than wrap.
    if (!fits_int32(T / 12) || !fits_int32(D / 7)) return;
    // Integer division truncates toward zero, so the parts take the sign of the total: 19 months
    // give 1, 2 and 1, and -19 give -1, -2 and -1.
    n.years = static_cast<std::int32_t>(T / 12);
    n.quarters = static_cast<std::int32_t>((T % 12) / 3);
    n.months = static_cast<std::int32_t>(T % 3);
    n.weeks = static_cast<std::int32_t>(D / 7);
    n.days = static_cast<std::int32_t>(D % 7);

    const double q = std::trunc(e.seconds / 60.0);
    double s = std::fmod(e.seconds, 60.0);
    const double m_total = q + static_cast<double>(e.minutes);
    // The cast below is defined only within the range of long long, which ends near 9.22e18.
    if (!std::isfinite(m_total) || std::fabs(m_total) > 9.0e18) return;
    const long long m = static_cast<long long>(m_total);
    long long h = static_cast<long long>(e.hours) + m / 60;
    long long mi = m % 60;
    // The carry can leave mixed signs, so lower parts borrow from higher ones. For 1 h, 0 min, -5
    // s, s becomes 55 and mi -1, then mi 59 and h 0. Seconds go first because their borrow can
    // flip the sign of the minutes.
    if (h > 0) {
        if (s < 0) { s += 60; --mi; }
        if (mi < 0) { mi += 60; --h; }
    } else if (h < 0) {
        if (s > 0) { s -= 60; ++mi; }
        if (mi > 0) { mi -= 60; ++h; }
    } else {
        // Without hours the minutes set the sign: 1 min and -5 s become 0 min and 55 s.
        if (mi > 0 && s < 0) { s += 60; --mi; }
        else if (mi < 0 && s > 0) { s -= 60; ++mi; }
    }
    if (!fits_int32(h)) return;
    n.hours = static_cast<std::int32_t>(h);
    n.minutes = static_cast<std::int32_t>(mi);
    n.seconds = s;
    e = n;
}

std::string calendar_duration::elem_to_string(const za_calendar_duration_elem& e, const std::string& format) {
    if (is_zero(e)) return "0d";
    long long M = month_total(e);
    long long D = day_total(e);
    std::string out;
    // Each unit takes its share of M or D and leaves the rest to later ones; a unit the format
    // lacks passes everything on. 19 months print as " 1y 7mo" under "ymdt" and as " 1y 2q 1mo"
    // under "yqmdt".
    for (char c : format) {
        long long n = 0;
        switch (c) {
        case 'y':
            n = M / 12; M %= 12;
            if (n != 0) out += format_text(" %lldy", n);
            break;
        case 'q':
            n = M / 3; M %= 3;
            if (n != 0) out += format_text(" %lldq", n);
            break;
        case 'm':
            if (M != 0) out += format_text(" %lldmo", M);
            break;
        case 'w':
            n = D / 7; D %= 7;
            if (n != 0) out += format_text(" %lldw", n);
            break;
        case 'd':
            if (D != 0) out += format_text(" %lldd", D);
            break;
        case 't':
            // One nonzero clock part prints all three. Seconds keep four significant digits, so
            // 12.3456 shows as 12.35; NaN compares unequal to 0 and is printed too.
            if (e.hours != 0 || e.minutes != 0 || e.seconds != 0)
                out += format_text(" %dh %dm %.4gs", e.hours, e.minutes, e.seconds);
            break;
        default: break;
        }
    }
    return out;
}

}  // namespace zelv

// Datetime arrays: instants with a display pattern and a time zone, formatted and parsed through ICU.
#include <zelvara/zv_core/datetime.hpp>

#include <cmath>
#include <limits>

#include <unicode/bytestream.h>
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace zelv {

struct datetime::impl {
    icu::UnicodeString format_;
    std::unique_ptr<icu::TimeZone> zone_;

    impl() : zone_(icu::TimeZone::createTimeZone("Etc/Unknown")) {}
    impl(const impl& other)
        : format_(other.format_), zone_(other.zone_->clone()) {}
};

namespace {

constexpr double k_nat = std::numeric_limits<double>::quiet_NaN();
constexpr double k_max = 1.7976931348623157e308;

// One formatter for display and one for parsing, shared by all arrays of the interpreter thread.
// The display formatter keeps the pattern and zone it was last given, with a calendar in that
// zone: an array shown element by element sets them up once, not once per element.
struct display_formatter_state {
    std::unique_ptr<icu::SimpleDateFormat> format;
    icu::UnicodeString pattern;
    bool has_pattern = false;
    std::unique_ptr<icu::TimeZone> zone;
    std::unique_ptr<icu::GregorianCalendar> calendar;
};

display_formatter_state& display_formatter() {
    static display_formatter_state d = [] {
        display_formatter_state s;
        UErrorCode status = U_ZERO_ERROR;
        s.format = std::make_unique<icu::SimpleDateFormat>(status);
        if (U_FAILURE(status)) s.format.reset();
        return s;
    }();
    return d;
}

icu::SimpleDateFormat* parse_formatter() {
    static std::unique_ptr<icu::SimpleDateFormat> f = [] {
        UErrorCode status = U_ZERO_ERROR;
        auto p = std::make_unique<icu::SimpleDateFormat>(status);
        return U_FAILURE(status) ? nullptr : std::move(p);
    }();
    return f.get();
}

// The default pattern of the default locale, taken from a fresh formatter once.
const icu::UnicodeString& default_pattern() {
    static const icu::UnicodeString p = [] {
        UErrorCode status = U_ZERO_ERROR;
        icu::SimpleDateFormat f(status);
        icu::UnicodeString out;
        if (U_SUCCESS(status)) f.toPattern(out);
        return out;
    }();
    return p;
}

std::string to_utf8(const icu::UnicodeString& u) {
    std::string out;
    out.reserve(static_cast<std::size_t>(u.length()));
    icu::StringByteSink<std::string> sink(&out);
    u.toUTF8(sink);
    return out;
}

// Proleptic Gregorian calendar in the given zone; null on failure.
std::unique_ptr<icu::GregorianCalendar> proleptic_calendar(const icu::TimeZone& zone) {
    UErrorCode status = U_ZERO_ERROR;
    auto cal = std::make_unique<icu::GregorianCalendar>(zone, status);
    if (U_FAILURE(status)) return nullptr;
    cal->setGregorianChange(-k_max, status);
    if (U_FAILURE(status)) return nullptr;
    return cal;
}

}  // namespace

datetime::datetime() : impl_(std::make_unique<impl>()) {}

datetime::datetime(const std::vector<long>& dims) : impl_(std::make_unique<impl>()) {
    elements_.resize(dims, k_nat);
}

datetime::datetime(long rows, long cols) : datetime(std::vector<long>{rows, cols}) {}

datetime::datetime(double instant) : datetime(std::vector<long>{1, 1}) { elements_[0] = instant; }

datetime::datetime(const std::string& text) : datetime(std::vector<long>{1, 1}) {
    icu::SimpleDateFormat* f = parse_formatter();
    if (!f) return;
    f->setTimeZone(*impl_->zone_);
    UErrorCode status = U_ZERO_ERROR;
    const UDate d = f->parse(icu::UnicodeString(text.c_str()), status);
    elements_[0] = U_SUCCESS(status) ? d : k_nat;
}

datetime::datetime(int year, int month, int day, int hour, int minute, int second, int millisecond)
    : datetime(std::vector<long>{1, 1}) {
    elements_[0] = from_ymdhms(year, month, day, hour, minute, second, millisecond);
    impl_->zone_.reset(icu::TimeZone::createDefault());
}

datetime::datetime(const datetime& other) : element_array(other), impl_(std::make_unique<impl>(*other.impl_)) {}

datetime::datetime(datetime&& other) noexcept : element_array(std::move(other)), impl_(std::move(other.impl_)) {}

datetime& datetime::operator=(const datetime& other) {
    if (this != &other) *this = datetime(other);
    return *this;
}

datetime& datetime::operator=(datetime&& other) noexcept {
    if (this != &other) {
        element_array::operator=(std::move(other));
        impl_ = std::move(other.impl_);
    }
    return *this;
}

datetime::~datetime() = default;

datetime* datetime::now() {
    auto* d = new datetime(std::vector<long>{1, 1});
    d->elements_[0] = icu::Calendar::getNow();
    d->impl_->zone_.reset(icu::TimeZone::createDefault());
    return d;
}

void datetime::resize(const std::vector<long>& dims) {
    auto& e = elements_;
    const double* before = e.data();
    e.resize(dims);
    // Fresh instants are NaT, never the instant 0 (1970-01-01); a reused block keeps its values.
    if (e.data() != before)
        for (long i = 0; i < e.size(); ++i) e.data()[i] = k_nat;
}

void datetime::conservative_resize(const std::vector<long>& dims) { elements_.conservative_resize(dims, k_nat); }

const icu::UnicodeString& datetime::format() const { return impl_->format_; }
const icu::TimeZone& datetime::timezone() const { return *impl_->zone_; }

bool datetime::set_format(const std::string& pattern) {
    icu::UnicodeString p(pattern.c_str());
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat f(p, status);
    if (U_FAILURE(status)) return false;
    icu::UnicodeString scratch;
    f.format(0.0, scratch, nullptr, status);
    if (U_FAILURE(status)) return false;
    impl_->format_ = std::move(p);
    return true;
}

bool datetime::set_timezone(const std::string& zone_id) {
    impl_->zone_.reset(icu::TimeZone::createTimeZone(icu::UnicodeString(zone_id.c_str())));
    return true;
}

std::string datetime::display_string(long i) const {
    const auto& e = elements_;
    if (i < 0 || i >= e.size()) return std::string();
    display_formatter_state& d = display_formatter();
    icu::SimpleDateFormat* f = d.format.get();
    if (!f) return std::string();
    const icu::TimeZone& zone = *impl_->zone_;
    if (!d.zone || !d.calendar || *d.zone != zone) {
        f->setTimeZone(zone);
        d.calendar = proleptic_calendar(zone);
        d.zone.reset(zone.clone());
    }
    const icu::UnicodeString& pattern = impl_->format_.isEmpty() ? default_pattern() : impl_->format_;
    if (!d.has_pattern || d.pattern != pattern) {
        f->applyPattern(pattern);
        d.pattern = pattern;
        d.has_pattern = true;
    }
    icu::GregorianCalendar* cal = d.calendar.get();
    if (!cal) return std::string();
    const double v = e.data()[i];
    if (std::isnan(v)) return "NaT";
    if (std::fabs(v) > k_max) return v > 0 ? "Inf" : "-Inf";
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(v, status);
    if (U_FAILURE(status)) return "NaT";
    icu::UnicodeString out;
    icu::FieldPosition pos;
    f->format(*cal, out, pos);
    return to_utf8(out);
}

double datetime::from_ymdhms(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    auto cal = proleptic_calendar(*zone);
    if (!cal) return k_nat;
    cal->set(year, month - 1, day, hour, minute, second);
    cal->set(UCAL_MILLISECOND, millisecond);
    UErrorCode status = U_ZERO_ERROR;
    const UDate t = cal->getTime(status);
    return U_FAILURE(status) ? k_nat : t;
}

}  // namespace zelv

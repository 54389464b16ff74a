// Datetime arrays: instants with a display pattern and a time zone, formatted and parsed by the
// calendar library.
#include <zelvara/zv_core/datetime.hpp>

#include <limits>

#include <zelvara/zv_core/calendar_calls.hpp>

namespace zelv {

// Pairs an array of instants, stored as doubles with NaN for a missing time, with one settings
// handle for pattern and zone. Parsing, formatting and calendar arithmetic are passed to
// calendar() along with those settings. Each object owns its impl; a move hands it over, so a
// moved-from datetime must be assigned again before its settings are used.
struct datetime::impl {
    time_settings_handle settings;
};

namespace {

constexpr double k_nat = std::numeric_limits<double>::quiet_NaN();

}  // namespace

datetime::datetime() : impl_(std::make_unique<impl>()) {}

datetime::datetime(const std::vector<long>& dims) : impl_(std::make_unique<impl>()) {
    // New elements start as NaT, so constructors that delegate here only have to overwrite what
    // they know.
    elements_.resize(dims, k_nat);
}

datetime::datetime(long rows, long cols) : datetime(std::vector<long>{rows, cols}) {}

datetime::datetime(double instant) : datetime(std::vector<long>{1, 1}) { elements_[0] = instant; }

datetime::datetime(const std::string& text) : datetime(std::vector<long>{1, 1}) {
    elements_[0] = calendar().parse_default_text(*impl_->settings, text);
}

datetime::datetime(int year, int month, int day, int hour, int minute, int second, int millisecond)
    : datetime(std::vector<long>{1, 1}) {
    // The components are converted first and the default zone is set afterwards; the conversion
    // itself receives no settings.
    elements_[0] = from_ymdhms(year, month, day, hour, minute, second, millisecond);
    calendar().set_default_zone(*impl_->settings);
}

datetime::datetime(const datetime& other) : element_array(other), impl_(std::make_unique<impl>(*other.impl_)) {}

// Only the array base is taken from other by the first initializer, so its impl_ is still there
// for the second.
datetime::datetime(datetime&& other) noexcept : element_array(std::move(other)), impl_(std::move(other.impl_)) {}

datetime& datetime::operator=(const datetime& other) {
    // The copy is completed before the move assignment touches this object, so an exception while
    // copying leaves it unchanged.
    if (this != &other) *this = datetime(other);
    return *this;
}

datetime& datetime::operator=(datetime&& other) noexcept {
    if (this != &other) {
        // Moves just the array base, which leaves other.impl_ valid for the next line.
        element_array::operator=(std::move(other));
        impl_ = std::move(other.impl_);
    }
    return *this;
}

datetime::~datetime() = default;

// The caller owns the returned 1 by 1 array and must delete it.
datetime* datetime::now() {
    auto* d = new datetime(std::vector<long>{1, 1});
    d->elements_[0] = calendar().now();
    calendar().set_default_zone(*d->impl_->settings);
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

// The fill value covers added elements, so no separate NaT pass is needed as in resize.
void datetime::conservative_resize(const std::vector<long>& dims) { elements_.conservative_resize(dims, k_nat); }

const time_settings& datetime::settings() const { return *impl_->settings; }

bool datetime::set_format(const std::string& pattern) {
    return calendar().set_datetime_pattern(*impl_->settings, pattern);
}

bool datetime::set_timezone(const std::string& zone_id) {
    calendar().set_datetime_zone(*impl_->settings, zone_id);
    return true;
}

std::string datetime::display_string(long i) const {
    const auto& e = elements_;
    // i is a zero-based linear index over the whole array; outside it the text is empty.
    if (i < 0 || i >= e.size()) return std::string();
    return calendar().datetime_text(*impl_->settings, e.data()[i]);
}

double datetime::from_ymdhms(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    return calendar().from_ymdhms(year, month, day, hour, minute, second, millisecond);
}

}  // namespace zelv

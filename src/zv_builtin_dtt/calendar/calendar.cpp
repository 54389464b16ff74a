/*
 * Supplies the clock, the time zones and the conversions between instants and wall-clock times.
 * Time reads go through a clock that a scoped object can pin. Zones are created once per id in a
 * mutex-guarded cache, and callers get references into it. Conversions ask the zone for its offset
 * and add it to an instant or subtract it from a wall-clock time.
 */
#include "calendar/calendar.hpp"

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>

#include <zelvara/zv_calendar/datetime_zone.hpp>

namespace zelv::internal::dtt {

namespace {

std::atomic<bool> pinned{false};
std::atomic<double> pinned_ms{0.0};

struct zone_cache {
    std::mutex lock;
    std::map<std::string, std::unique_ptr<icu::TimeZone>> zones;
};

// A function-local static is created on first use, and the language makes that first use
// thread-safe.
zone_cache& cache() {
    static zone_cache c;
    return c;
}

}  // namespace

double clock_now_ms() {
    if (pinned.load()) return pinned_ms.load();
    using namespace std::chrono;
    // Counting microseconds before dividing keeps fractions of a millisecond: 1500 microseconds
    // give 1.5.
    return static_cast<double>(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()) /
           1000.0;
}

// Remembers the previous state so that pins can nest; nested pins must end in reverse order. The
// value is stored before the flag is raised, so a reader that sees the flag finds the new value.
clock_pin::clock_pin(double instant_ms) : had_pin_(pinned.load()), previous_(pinned_ms.load()) {
    pinned_ms.store(instant_ms);
    pinned.store(true);
}

clock_pin::~clock_pin() {
    pinned_ms.store(previous_);
    pinned.store(had_pin_);
}

// The lock covers both lookup and insertion. The reference stays valid after unlocking because
// entries are not erased and the zone object does not move when the map grows.
const icu::TimeZone& zone_of(const std::string& id) {
    zone_cache& c = cache();
    std::lock_guard<std::mutex> guard(c.lock);
    auto it = c.zones.find(id);
    if (it == c.zones.end())
        it = c.zones.emplace(id, icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id))).first;
    return *it->second;
}

const icu::TimeZone& unknown_zone() {
    static const icu::TimeZone& zone = zone_of("Etc/Unknown");
    return zone;
}

const icu::TimeZone& system_zone() {
    // The default can be changed (TZ at start, or a test), so it is looked up by its id each time.
    std::unique_ptr<icu::TimeZone> current(icu::TimeZone::createDefault());
    // Returns the cached zone, since current is destroyed on return.
    return zone_of(zone_id(*current));
}

// By id: the unknown zone and a zone made from its id (or from an id ICU does not know) are of
// different classes and do not compare equal.
bool is_unknown(const icu::TimeZone& zone) {
    icu::UnicodeString id;
    return zone.getID(id) == icu::UnicodeString(u"Etc/Unknown");
}

std::string zone_id(const icu::TimeZone& zone) { return get_timezone_str(zone); }

std::unique_ptr<icu::GregorianCalendar> proleptic_calendar(const icu::TimeZone& zone) {
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(zone, icu::Locale::getDefault(), status);
    calendar->setGregorianChange(-std::numeric_limits<double>::max(), status);
    return calendar;
}

double offset_at_instant(const icu::TimeZone& zone, double t) {
    if (!std::isfinite(t)) return 0.0;
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone.getOffset(t, false, raw, dst, status);
    return U_FAILURE(status) ? 0.0 : static_cast<double>(raw) + dst;
}

double wall_clock_of(const icu::TimeZone& zone, double t) { return t + offset_at_instant(zone, t); }

// The true argument makes ICU read w as local time. In a zone fixed at one hour ahead, w = 7200000
// gives 3600000. NaN and infinities come back unchanged.
double instant_of(const icu::TimeZone& zone, double w) {
    if (!std::isfinite(w)) return w;
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone.getOffset(w, true, raw, dst, status);
    return U_FAILURE(status) ? w : w - raw - dst;
}

double local_wall_clock_now() { return wall_clock_of(system_zone(), clock_now_ms()); }

}  // namespace zelv::internal::dtt

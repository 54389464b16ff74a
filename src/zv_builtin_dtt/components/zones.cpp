// timezones and tzoffset.
#include <cmath>
#include <memory>

#include <unicode/strenum.h>
#include <unicode/timezone.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_calendar/datetime_zone.hpp>
#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/table.hpp>

#include "components.hpp"
#include "zone_clock.hpp"

namespace zelv::internal::dtt {

namespace {

// The order matters: index 0 is the choice of all areas, and the entries from 1 on double as the
// identifier prefixes that in_area tests.
const char* const areas[] = {"all",       "Africa",     "Asia",      "Europe",  "America", "Atlantic",
                             "Indian",    "Antarctica", "Australia", "Pacific", "Arctic",  "Etc"};
constexpr std::size_t area_count = sizeof(areas) / sizeof(areas[0]);

// Both strings must end together: "asi" against "Asia" leaves the loop at i = 3 with a letter
// still to come in b, so the result is false.
bool same_ignoring_case(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

// The list of choices is built from the areas table, so a new entry there shows up in the message
// by itself.
[[noreturn]] void area_error() {
    std::string text = msg::tr("无效的选项。选项必须为：");
    for (std::size_t k = 0; k < area_count; ++k) text += std::string(k ? "，'" : "'") + areas[k] + "'";
    throw std::invalid_argument(text);
}

// Gives the index into areas, compared without regard to case. An argument that as_string rejects
// as invalid ends in the same list of choices as an unknown name.
std::size_t area_of(const za_obj& value) {
    std::string text;
    try {
        text = value.as_string();
    } catch (const std::invalid_argument&) {
        area_error();
    }
    for (std::size_t k = 0; k < area_count; ++k)
        if (same_ignoring_case(text, areas[k])) return k;
    area_error();
}

// The canonical zone identifiers, in ICU's (ascending) order, read once.
const std::vector<std::string>& canonical_zones() {
    // A local static is initialised once even when threads race for it. If the enumeration fails,
    // the exception leaves it uninitialised and the next call tries again.
    static const std::vector<std::string> ids = [] {
        UErrorCode st = U_ZERO_ERROR;
        std::unique_ptr<icu::StringEnumeration> all(
            icu::TimeZone::createTimeZoneIDEnumeration(UCAL_ZONE_TYPE_CANONICAL, nullptr, nullptr, st));
        if (U_FAILURE(st) || !all) msg::arg_error("获取时区失败。");
        std::vector<std::string> out;
        for (;;) {
            int32_t len = 0;
            const char* id = all->next(&len, st);
            // Tested before the null check, because a null id by itself means the normal end of
            // the list and would pass a failure off as a complete one.
            if (U_FAILURE(st)) msg::arg_error("获取时区失败。");
            if (!id) break;
            out.emplace_back(id, static_cast<std::size_t>(len));
        }
        return out;
    }();
    return ids;
}

// A case-sensitive prefix test; rfind from position 0 looks at the start of the id only. Area 0 is
// not a pass for everything: an id such as "EST5EDT" starts with none of the area names and is
// left out.
bool in_area(const std::string& id, std::size_t area) {
    auto starts = [&](const char* name) { return id.rfind(name, 0) == 0; };
    if (area != 0) return starts(areas[area]);
    for (std::size_t k = 1; k < area_count; ++k)
        if (starts(areas[k])) return true;
    return false;
}

}  // namespace

}  // namespace zelv::internal::dtt

namespace zelv::internal {

using namespace dtt;

void builtin_timezones(dtt_inputs& in, dtt_outputs& out) {
    check_counts(in, out, 0, 1, 2);
    const std::size_t area = in.empty() ? 0 : area_of(*in[0]);
    // The three vectors grow together, one entry per accepted zone, so that equal positions form a
    // table row.
    std::vector<std::string> names;
    std::vector<double> utc, dst;
    for (const std::string& id : canonical_zones()) {
        if (!in_area(id, area)) continue;
        std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
        names.push_back(id);
        // ICU gives milliseconds and the table shows hours: a zone at UTC+5:30 has 19800000, which
        // becomes 5.5. The raw offset leaves daylight time out; that has its own column.
        utc.push_back(zone->getRawOffset() / 3600000.0);
        dst.push_back(zone->getDSTSavings() / 3600000.0);
    }
    const long n = static_cast<long>(names.size());
    auto cells = new cell_array(n, 1);
    for (long i = 0; i < n; ++i) cells->data()[i] = std::make_shared<za_obj>(names[i].c_str(), ZA_CHAR);
    std::vector<table::value_ptr> columns = {std::make_shared<za_obj>(ZA_CELL, cells),
                                             std::make_shared<za_obj>(utc.data(), n, 1),
                                             std::make_shared<za_obj>(dst.data(), n, 1)};
    auto t = new table(columns);
    t->col_names({msg::tr("时区名称"), msg::tr("UTC偏移量"), msg::tr("DST偏移量")});
    out[0] = std::make_shared<za_obj>(ZA_TABLE, t);
    if (out.size() > 1) {
        UErrorCode st = U_ZERO_ERROR;
        const char* version = icu::TimeZone::getTZDataVersion(st);
        // A version that cannot be read becomes an empty text rather than an error, so the table
        // is still returned.
        out[1] = std::make_shared<za_obj>(U_SUCCESS(st) && version ? version : "", ZA_CHAR);
    }
}

void builtin_tzoffset(dtt_inputs& in, dtt_outputs& out) {
    check_counts(in, out, 1, 1, 2);
    if (in[0]->type() != ZA_DATETIME) msg::arg_error("输入参数仅支持 datetime 数组。");
    const datetime& t = in[0]->payload<datetime>();
    const matrix<double> ms = t.data().contiguous();
    const long n = ms.size();
    auto total = new_durations(t.dim_vec(), "hh:mm");
    auto daylight = new_durations(t.dim_vec(), "hh:mm");
    double* pt = total->payload<duration>().data().data();
    double* pd = daylight->payload<duration>().data().data();
    const bool unzoned = get_timezone_str(display_zone(t)) == "Etc/Unknown";
    // Without a zone no offset will be looked up, so a count of 0 spares the scan of the data and
    // the table.
    const zone_clock clock(display_zone(t), ms.data(), unzoned ? 0 : n);
    for (long i = 0; i < n; ++i) {
        const double x = ms[i];
        std::int32_t raw = 0, dst = 0;
        // The order of the tests keeps unzoned and non-finite elements away from the clock. They
        // give NaN in both outputs, as does an instant whose offset the zone refuses.
        if (unzoned || !std::isfinite(x) || !clock.offsets(x, raw, dst)) {
            pt[i] = pd[i] = std::nan("");
            continue;
        }
        // Both are milliseconds, and the first includes the second: a zone at +1 h with an hour of
        // daylight time in force gives 7200000 and 3600000.
        pt[i] = raw + dst;
        pd[i] = dst;
    }
    out[0] = total;
    if (out.size() > 1) out[1] = daylight;
}

}  // namespace zelv::internal

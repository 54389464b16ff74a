// leapseconds: the fixed timetable of leap seconds inserted so far.
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/table.hpp>

#include "components.hpp"

namespace zelv::internal::dtt {

namespace {

// Days of the leap seconds, as day, Chinese month name and year.
const char* const leap_days[] = {
    "30-6月-1972",  "31-12月-1972", "31-12月-1973", "31-12月-1974", "31-12月-1975", "31-12月-1976", "31-12月-1977",
    "31-12月-1978", "31-12月-1979", "30-6月-1981",  "30-6月-1982",  "30-6月-1983",  "30-6月-1985",  "31-12月-1987",
    "31-12月-1989", "31-12月-1990", "30-6月-1992",  "30-6月-1993",  "30-6月-1994",  "31-12月-1995", "30-6月-1997",
    "31-12月-1998", "31-12月-2005", "31-12月-2008", "30-6月-2012",  "30-6月-2015",  "31-12月-2016",
};
// Taken from the array itself, so a new day added at the end of leap_days lengthens the columns
// and the running total as well.
constexpr long leap_count = sizeof(leap_days) / sizeof(leap_days[0]);

// Builds one row per entry of leap_days: a sign, the running total and the day as row time. Rows
// are tied only by position, so the days must stay in chronological order for the totals to be
// right.
std::shared_ptr<const za_obj> build_table() {
    auto signs = new matrix<char>(leap_count, 1);
    auto totals = new duration(std::vector<long>{leap_count, 1});
    totals->set_format("s");
    // Durations are held in milliseconds, so the first row gets 1000 (1 s) and the 27th gets 27000
    // (27 s).
    for (long k = 0; k < leap_count; ++k) {
        (*signs)[k] = '+';
        totals->data()[k] = (k + 1) * 1000.0;
    }
    auto t = new timetable(std::vector<timetable::value_ptr>{std::make_shared<za_obj>(ZA_CHAR, signs),
                                                              std::make_shared<za_obj>(ZA_DURATION, totals)});
    t->col_names({"Type", "CumulativeAdjustment"});
    UErrorCode st = U_ZERO_ERROR;
    // The locale is fixed to Chinese because MMM has to match month names such as "6月"; the user's
    // default locale may not know them.
    icu::SimpleDateFormat reader(icu::UnicodeString("dd-MMM-yyyy"), icu::Locale("zh"), st);
    // ICU's unknown zone has a zero offset, so each day is read as midnight UTC whatever the
    // system zone is. The reader takes ownership of the zone object.
    reader.adoptTimeZone(icu::TimeZone::createTimeZone("Etc/Unknown"));
    std::vector<double> times;
    for (const char* day : leap_days) {
        UErrorCode pst = U_ZERO_ERROR;
        times.push_back(reader.parse(icu::UnicodeString::fromUTF8(day), pst));
    }
    t->set_row_names_by_datetime(times);
    t->set_format("dd-MMM-yyyy");
    return std::make_shared<const za_obj>(ZA_TIMETABLE, t);
}

}  // namespace

}  // namespace zelv::internal::dtt

namespace zelv::internal {

using namespace dtt;

void builtin_leapseconds(dtt_inputs& in, dtt_outputs& out) {
    check_counts(in, out, 0, 0, 2);
    // Built on the first call and kept const for the life of the program. Each call then hands out
    // a new object copied from it.
    static const std::shared_ptr<const za_obj> kept = build_table();
    out[0] = std::make_shared<za_obj>(*kept);
    if (out.size() > 1) out[1] = std::make_shared<za_obj>(64.0);
}

}  // namespace zelv::internal

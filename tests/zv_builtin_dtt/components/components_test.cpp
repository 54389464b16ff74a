// Components of long dense series (read in blocks at one offset, in parallel parts) against an
// ICU calendar in the same zone, element by element.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <unicode/gregocal.h>
#include <unicode/locid.h>

#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "components/zone_clock.hpp"

namespace {

using zelv::za_obj;
using inputs = std::vector<std::shared_ptr<const za_obj>>;
using outputs = std::vector<std::shared_ptr<za_obj>>;

std::shared_ptr<za_obj> times(const std::vector<double>& ms, const char* zone) {
    auto d = new zelv::datetime(std::vector<long>{1, static_cast<long>(ms.size())});
    d->set_timezone(zone);
    for (std::size_t k = 0; k < ms.size(); ++k) d->data()[static_cast<long>(k)] = ms[k];
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_DATETIME), d);
}

// The outputs of a builtin as plain vectors.
std::vector<std::vector<double>> call(const char* name, inputs args, std::size_t nout) {
    zelv::BuiltinFunction f = nullptr;
    EXPECT_TRUE(zelv::lookup_shared_function(name, f));
    outputs out(nout);
    f(args, out);
    std::vector<std::vector<double>> r;
    for (const auto& o : out) {
        const auto& m = o->payload<zelv::matrix<double>>();
        r.emplace_back(m.data(), m.data() + m.size());
    }
    return r;
}

// Every 37 minutes and a half-millisecond over about six years (above the size that goes in
// parallel parts): long runs share one offset and some cross a change; NaT, infinities and
// instants beyond the wall-clock arithmetic's reach sit inside runs.
std::vector<double> dense_series() {
    std::vector<double> xs;
    for (long k = 0; k < 3 * zelv::internal::dtt::calendar_parallel_threshold; ++k)
        xs.push_back(1672531200000.0 + k * 2220000.5 - 4e10);
    for (long k : {100L, 5000L, 40001L, 98000L}) xs[k] = std::nan("");
    xs[7] = HUGE_VAL;
    xs[33333] = -HUGE_VAL;
    xs[60000] = 9e15;
    xs[70001] = -9.5e15;
    return xs;
}

TEST(Components, FieldsOfDenseSeriesMatchTheCalendar) {
    const std::vector<double> xs = dense_series();
    for (const char* id : {"Europe/Berlin", "America/Havana", "Australia/Lord_Howe", "Asia/Kolkata", "UTC"}) {
        SCOPED_TRACE(id);
        std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
        UErrorCode st = U_ZERO_ERROR;
        icu::GregorianCalendar cal(*zone, icu::Locale::getDefault(), st);
        cal.setGregorianChange(-DBL_MAX, st);
        ASSERT_TRUE(U_SUCCESS(st));
        const auto t = times(xs, id);
        const auto hms = call("hms", {t}, 3), ymd = call("ymd", {t}, 3);
        const auto of_day = call("second", {t, std::make_shared<za_obj>("secondofday", zelv::ZA_CHAR)}, 1);
        for (std::size_t k = 0; k < xs.size(); ++k) {
            double want[7];
            for (double& w : want) w = std::nan("");
            if (!std::isnan(xs[k])) {
                // A refused instant gives NaN.
                st = U_ZERO_ERROR;
                cal.setTime(xs[k], st);
                const int era = cal.get(UCAL_ERA, st), y = cal.get(UCAL_YEAR, st);
                const double h = cal.get(UCAL_HOUR_OF_DAY, st), mi = cal.get(UCAL_MINUTE, st);
                const double s = cal.get(UCAL_SECOND, st) + cal.get(UCAL_MILLISECOND, st) / 1000.0;
                const double day_s = h * 3600.0 + mi * 60.0 + cal.get(UCAL_SECOND, st) + cal.get(UCAL_MILLISECOND, st) / 1000.0;
                const double date[3] = {static_cast<double>(era ? y : 1 - y), cal.get(UCAL_MONTH, st) + 1.0,
                                        static_cast<double>(cal.get(UCAL_DATE, st))};
                const double all[7] = {h, mi, s, date[0], date[1], date[2], day_s};
                if (U_SUCCESS(st)) std::copy(all, all + 7, want);
                // An infinite instant has an infinite year and no other field.
                if (std::isinf(xs[k])) {
                    for (double& w : want) w = std::nan("");
                    want[3] = xs[k];
                }
            }
            const double got[7] = {hms[0][k], hms[1][k], hms[2][k], ymd[0][k], ymd[1][k], ymd[2][k], of_day[0][k]};
            for (int f = 0; f < 7; ++f) {
                if (std::isnan(want[f]))
                    ASSERT_TRUE(std::isnan(got[f])) << "field " << f << " of " << xs[k];
                else
                    ASSERT_EQ(got[f], want[f]) << "field " << f << " of " << xs[k];
            }
        }
    }
}

}  // namespace

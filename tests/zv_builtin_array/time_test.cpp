// Datetime, duration, calendarDuration and categorical arrays through block.
#include <gtest/gtest.h>

#include <cmath>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <zelvara/zv_calendar/time_settings.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>

#include "index_support.hpp"

using namespace zt;
using zelv::calendar_duration;
using zelv::datetime;
using zelv::duration;

namespace {

// Indexes into, assigns to, grows and deletes from time and categorical arrays, and checks what
// the elements and their attributes become. The builders make 1xN values from milliseconds, assign
// changes its first argument in place, ref returns a new value, and ms_of reads the numbers back.
// The steps within a test build on each other, since later checks see the array left by earlier
// assignments.
std::shared_ptr<za_obj> times(std::vector<double> ms, const char* zone = "UTC") {
    auto d = new datetime(std::vector<long>{1, static_cast<long>(ms.size())});
    d->set_timezone(zone);
    d->set_format("yyyy-MM-dd");
    for (std::size_t k = 0; k < ms.size(); ++k) d->data()[static_cast<long>(k)] = ms[k];
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_DATETIME), d);
}

std::shared_ptr<za_obj> spans(std::vector<double> ms) {
    auto d = new duration(std::vector<long>{1, static_cast<long>(ms.size())});
    d->set_format("s");
    for (std::size_t k = 0; k < ms.size(); ++k) d->data()[static_cast<long>(k)] = ms[k];
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_DURATION), d);
}

// Dates and durations both store doubles, so one reader serves both. It returns a copy, which
// later assignments do not change, and accepts no type other than these two.
std::vector<double> ms_of(const za_obj& v) {
    const zelv::matrix<double>& m =
        v.type() == zelv::ZA_DATETIME ? v.payload<datetime>().data() : v.payload<duration>().data();
    return std::vector<double>(m.data(), m.data() + m.size());
}

TEST(TimeIndexing, DatetimeGrowsWithNaT) {
    auto t = times({1000, 2000});
    // Writing element 5 of a 2-element array leaves a gap at 3 and 4, which is filled with NaT,
    // stored as NaN.
    assign(t, {num(5)}, times({5000}));
    const auto e = ms_of(*t);
    ASSERT_EQ(e.size(), 5u);
    EXPECT_TRUE(std::isnan(e[2]) && std::isnan(e[3]));
    EXPECT_EQ(e[4], 5000);
    // The refused assignment leaves element 1 at 1000, as the next reference shows.
    EXPECT_EQ(error_of([&] { assign(t, {num(1)}, times({1}, "Asia/Shanghai")); }),
              "不能将具有不同时区的日期时间数组进行赋值。");
    auto r = ref(t, {row({5, 1})});
    EXPECT_EQ(ms_of(*r), (std::vector<double>{5000, 1000}));
    // The display format has to travel with the referenced elements.
    std::string f;
    display_pattern(r->payload<datetime>()).toUTF8String(f);
    EXPECT_EQ(f, "yyyy-MM-dd");
    // Assigning an empty value deletes element 2, so five elements become four.
    assign(t, {num(2)}, empty());
    EXPECT_EQ(ms_of(*t).size(), 4u);
    EXPECT_EQ(ms_of(*t)[0], 1000);
}

TEST(TimeIndexing, UndefinedTargetTakesTheZone) {
    // An undefined target becomes a datetime, with NaT before the assigned element and the zone of
    // the right-hand side.
    auto u = undefined();
    assign(u, {num(2)}, times({7}, "Asia/Shanghai"));
    ASSERT_EQ(u->type(), zelv::ZA_DATETIME);
    EXPECT_TRUE(std::isnan(ms_of(*u)[0]));
    EXPECT_EQ(ms_of(*u)[1], 7);
    icu::UnicodeString id;
    display_zone(u->payload<datetime>()).getID(id);
    std::string z;
    id.toUTF8String(z);
    EXPECT_EQ(z, "Asia/Shanghai");
}

TEST(TimeIndexing, DurationTakesDays) {
    auto d = spans({1, 2});
    // A plain number counts as days: 2 is stored as 2*86400000 ms.
    assign(d, {num(2)}, num(2));
    EXPECT_EQ(ms_of(*d)[1], 2 * 86400000.0);
    assign(d, {num(4)}, spans({9}));
    // The gap at element 3 is filled with 0, not with NaN as for dates.
    EXPECT_EQ(ms_of(*d), (std::vector<double>{1, 2 * 86400000.0, 0, 9}));
    EXPECT_EQ(ref(d, {num(1)})->payload<duration>().get_format(), "s");
    // A logical value is not taken as a number of days.
    EXPECT_EQ(error_of([&] { assign(d, {num(1)}, std::make_shared<za_obj>(true)); }),
              "duration 的取下标赋值操作，等号右侧必须为 duration 数组或表示天数的数值数组。");
}

TEST(TimeIndexing, CalendarDurationGrowsWithZeros) {
    auto c = new calendar_duration(std::vector<long>{1, 1});
    c->data()[0].months = 3;
    auto a = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_CALENDAR_DURATION), c);
    // The right-hand side is a separate object made before the call, because a itself grows during
    // the assignment.
    auto v = std::make_shared<za_obj>(*a);
    assign(a, {num(3)}, v);
    const auto& m = a->payload<calendar_duration>().data();
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m[1].months, 0);
    EXPECT_EQ(m[2].months, 3);
}

TEST(CategoricalIndexing, ReferenceKeepsCategoriesAndDeletionKeepsOrder) {
    const std::vector<std::string> names{"lo", "hi"};
    // The array is ordinal, so that the reference below can show that the flag is kept along with
    // the names.
    auto c = new zelv::categorical(std::vector<long>{1, 3}, false, &names, zelv::categorical::ORDINAL);
    c->codes_[0] = 1;
    c->codes_[1] = 2;
    c->codes_[2] = 1;
    auto a = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_CATEGORICAL), c);
    auto r = ref(a, {num(2)});
    const auto& rc = r->payload<zelv::categorical>();
    EXPECT_EQ(rc.codes_[0], 2);
    // c is read here while a still holds it; after the deletion below, the payload is fetched
    // again from a.
    EXPECT_EQ(rc.category_names_, c->category_names_);
    EXPECT_TRUE(rc.is_ordinal_);
    // Deleting the first of the codes 1, 2, 1 leaves 2, 1 in their old order.
    assign(a, {num(1)}, empty());
    const auto& ac = a->payload<zelv::categorical>();
    ASSERT_EQ(ac.codes_.size(), 2);
    EXPECT_EQ(ac.codes_[0], 2);
    EXPECT_EQ(ac.codes_[1], 1);
}

}  // namespace

// Durations, calendarDurations and datetimes in concatenation and colon.
#include <cmath>

#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>

#include "concat_support.hpp"

namespace zc {
namespace {

value dur(std::vector<double> ms) {
    auto* d = new zelv::duration(1, static_cast<long>(ms.size()));
    // Values are stored in milliseconds as given, so dur({60000}) is one minute.
    for (std::size_t k = 0; k < ms.size(); ++k) d->data()[static_cast<long>(k)] = ms[k];
    return std::make_shared<za_obj>(zelv::ZA_DURATION, d);
}

std::vector<double> ms_of(const za_obj& v) {
    std::vector<double> out;
    // Any type other than a duration is read as a datetime, so callers may pass only these two.
    const auto& m = v.type() == zelv::ZA_DURATION ? v.payload<zelv::duration>().data() : v.payload<zelv::datetime>().data();
    for (auto it = m.begin(); it != m.end(); ++it) out.push_back(*it);
    return out;
}

TEST(ConcatTime, DurationsAbsorbNumbersAndText) {
    auto r = call("vertcat", {dur({60000}), num(1), std::make_shared<za_obj>(true), text("01:30:00")});
    ASSERT_EQ(r->type(), zelv::ZA_DURATION);
    EXPECT_EQ(dims(*r), (std::vector<long>{4, 1}));
    // A plain number counts days, so 1 becomes 86400000 ms, and true is treated the same way. The
    // text 01:30:00 is 90 minutes, or 5400000 ms.
    EXPECT_EQ(ms_of(*r), (std::vector<double>{60000, 86400000, 86400000, 5400000}));
    // A 2-row char array counts as two durations.
    auto two = call("vertcat", {dur({0}), typed<char>(2, 8, {'0', '0', '0', '0', ':', ':', '0', '0', '1', '2', ':', ':', '0', '0', '0', '0'})});
    // The 2x8 characters are stored column by column, so the rows read 00:01:00 and 00:02:00: one
    // and two minutes after the leading zero.
    EXPECT_EQ(ms_of(*two), (std::vector<double>{0, 60000, 120000}));
    // The number 5 would count as days on its own, but inside a cell only text is accepted. The
    // inner call just builds that 2x1 cell.
    EXPECT_EQ(error_of("vertcat", {dur({0}), call("vertcat", {cell({text("01:00:00")}), cell({num(5)})})}),
              "所有输入都必须为持续时间、双精度值或可转换为持续时间的文本数组。");
    EXPECT_EQ(error_of("horzcat", {dur({0}), text("abc")}), "无法将文本 'abc' 转换为持续时间值。");
    // A single is refused although doubles and logicals are taken.
    EXPECT_EQ(error_of("horzcat", {dur({0}), std::make_shared<za_obj>(1.0f)}),
              "所有输入都必须为持续时间、双精度值或可转换为持续时间的文本数组。");
}

TEST(ConcatTime, CalendarDurationsCountDaysAsHours) {
    auto* c = new zelv::calendar_duration(1, 1);
    c->data()[0].months = 1;
    value cal = std::make_shared<za_obj>(zelv::ZA_CALENDAR_DURATION, c);
    auto r = call("horzcat", {cal, num(2), dur({5400000})});
    ASSERT_EQ(r->type(), zelv::ZA_CALENDAR_DURATION);
    const auto& m = r->payload<zelv::calendar_duration>().data();
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m[0].months, 1);
    // Two days are recorded as 48 hours, not in a day field, and 5400000 ms splits into 1 hour and
    // 30 minutes.
    EXPECT_EQ(m[1].hours, 48);
    EXPECT_EQ(m[2].hours, 1);
    EXPECT_EQ(m[2].minutes, 30);
    EXPECT_EQ(error_of("horzcat", {cal, text("a")}), "所有输入都必须为 calendarDuration 或持续时间数组。");
}

TEST(ConcatTime, DatetimesKeepZoneAndRefuseMixedZones) {
    auto a = std::make_shared<za_obj>(zelv::ZA_DATETIME, new zelv::datetime(1.0e12));
    auto b = std::make_shared<za_obj>(zelv::ZA_DATETIME, new zelv::datetime(2.0e12));
    auto r = call("horzcat", {a, b});
    ASSERT_EQ(r->type(), zelv::ZA_DATETIME);
    EXPECT_EQ(ms_of(*r), (std::vector<double>{1.0e12, 2.0e12}));
    auto* zoned = new zelv::datetime(3.0e12);
    zoned->set_timezone("UTC");
    value z = std::make_shared<za_obj>(zelv::ZA_DATETIME, zoned);
    // The first array has no zone and the second has one; either kind alone can be joined, but not
    // the mixture.
    EXPECT_EQ(error_of("horzcat", {a, z}), "无法将具有时区的日期时间数组与没有时区的日期时间数组进行串联。");
    EXPECT_EQ(error_of("horzcat", {a, num(1)}), "所有输入都必须为日期时间，或者为可转换为日期/时间的文本型数组。");
    // A duration beside a datetime fails with the duration message, whereas the number above fails
    // with the datetime one.
    EXPECT_EQ(error_of("horzcat", {a, dur({1})}), "所有输入都必须为持续时间、双精度值或可转换为持续时间的文本数组。");
    // The operands are 2x1 and 3x1, and times report a row mismatch with the same message as
    // ordinary matrices.
    EXPECT_EQ(error_of("horzcat", {call("vertcat", {a, a}), call("vertcat", {a, a, a})}), "矩阵行数不同，不能左右并置。");
}

TEST(CatTime, DurationPages) {
    // The leading 3 is the dimension to join along, not an operand, so two 1x2 rows become two
    // pages.
    auto r = call("cat", {num(3), dur({1, 2}), dur({3, 4})});
    ASSERT_EQ(r->type(), zelv::ZA_DURATION);
    EXPECT_EQ(dims(*r), (std::vector<long>{1, 2, 2}));
    EXPECT_EQ(ms_of(*r), (std::vector<double>{1, 2, 3, 4}));
}

TEST(BlkdiagTime, DurationsAndDatetimes) {
    auto r = call("blkdiag", {dur({60000}), num(2)});
    ASSERT_EQ(r->type(), zelv::ZA_DURATION);
    EXPECT_EQ(dims(*r), (std::vector<long>{2, 2}));
    // The number again counts days, giving 172800000 ms, and the places off the diagonal are
    // filled with zero durations.
    EXPECT_EQ(ms_of(*r), (std::vector<double>{60000, 0, 0, 2 * 86400000.0}));
    auto a = std::make_shared<za_obj>(zelv::ZA_DATETIME, new zelv::datetime(1.0e12));
    auto d = ms_of(*call("blkdiag", {a, a}));
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0], 1.0e12);
    // Between datetimes the filler is NaN, since 0 is itself a valid datetime value.
    EXPECT_TRUE(std::isnan(d[1]));
    EXPECT_EQ(d[3], 1.0e12);
}

TEST(ColonTime, DurationAndDatetimeRanges) {
    auto r = call("colon", {dur({3600000}), dur({900000}), dur({7200000})});
    ASSERT_EQ(r->type(), zelv::ZA_DURATION);
    // From one hour to two hours in steps of 15 minutes; the end is included because the steps
    // reach it exactly.
    EXPECT_EQ(ms_of(*r), (std::vector<double>{3600000, 4500000, 5400000, 6300000, 7200000}));
    // A double step counts days.
    auto h = call("colon", {dur({0}), num(0.5), dur({86400000})});
    EXPECT_EQ(ms_of(*h), (std::vector<double>{0, 43200000, 86400000}));
    // The start and the step are checked separately: an int8 start gives this message, an int8
    // step the next one.
    EXPECT_EQ(error_of("colon", {typed<signed char>(1, 1, {1}), num(1), dur({0})}),
              "用于持续时间算术运算的数据无效。需要持续时间或数值标量、字符向量或标量字符串。");
    EXPECT_EQ(error_of("colon", {dur({0}), typed<signed char>(1, 1, {1}), dur({0})}), "步长必须为持续时间或双精度实数值。");

    // Two datetimes with the inserted step of one day.
    const double day = 86400000;
    auto a = std::make_shared<za_obj>(zelv::ZA_DATETIME, new zelv::datetime(0.0));
    auto b = std::make_shared<za_obj>(zelv::ZA_DATETIME, new zelv::datetime(2 * day));
    auto d = call("colon", {a, b});
    ASSERT_EQ(d->type(), zelv::ZA_DATETIME);
    EXPECT_EQ(ms_of(*d), (std::vector<double>{0, day, 2 * day}));
    EXPECT_EQ(error_of("colon", {a, text("x"), b}), "步长必须为持续时间、日历持续时间或实数双精度值。");
    // A number cannot start a range that ends in a datetime, although it can serve as the step
    // between two.
    EXPECT_EQ(error_of("colon", {num(5), a}),
              "冒号运算符的输入必须为日期时间数组、日期/时间字符向量元胞数组或日期/时间字符串。");
}

TEST(ColonTime, CalendarStepsPinTheMonthEnd) {
    // 2024-01-31 by one calendar month to 2024-05-31.
    const double start = zelv::datetime::from_ymdhms(2024, 1, 31, 0, 0, 0, 0);
    const double stop = zelv::datetime::from_ymdhms(2024, 5, 31, 0, 0, 0, 0);
    auto a = std::make_shared<za_obj>(zelv::ZA_DATETIME, new zelv::datetime(start));
    auto b = std::make_shared<za_obj>(zelv::ZA_DATETIME, new zelv::datetime(stop));
    auto* c = new zelv::calendar_duration(1, 1);
    c->data()[0].months = 1;
    value step = std::make_shared<za_obj>(zelv::ZA_CALENDAR_DURATION, c);
    auto r = call("colon", {a, step, b});
    const std::vector<double> expected{start, zelv::datetime::from_ymdhms(2024, 2, 29, 0, 0, 0, 0),
                                       zelv::datetime::from_ymdhms(2024, 3, 31, 0, 0, 0, 0),
                                       zelv::datetime::from_ymdhms(2024, 4, 30, 0, 0, 0, 0), stop};
    // Each point is the start plus k months, cut to the length of that month. Stepping from the
    // previous point instead would stick at the 29th after February and never return to March 31.
    EXPECT_EQ(ms_of(*r), expected);
    auto* zero = new zelv::calendar_duration(1, 1);
    // A calendar step with nothing set moves nowhere, so the range is empty instead of endless.
    EXPECT_TRUE(ms_of(*call("colon", {a, std::make_shared<za_obj>(zelv::ZA_CALENDAR_DURATION, zero), b})).empty());
}

}  // namespace
}  // namespace zc

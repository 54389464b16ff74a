// Time ranges: checks of the constructors and reset, accessors and display text.

#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/timerange.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace zelv;

namespace {

const std::string head = "    timetable timerange 下标:\n";
const char* const guard = "对 zelv_core 中 timerange  中的函数调用错误，需要开发者检查代码！";

duration secs(double s) { return duration(s, duration::seconds); }

}  // namespace

TEST(Timerange, DefaultRange)
{
    timerange r;
    EXPECT_TRUE(r.isTimeMode());
    EXPECT_EQ(r.get_type(), 4);
    EXPECT_EQ(r.to_string(false), head + "        由于一个端点是 NaN/NaT，因此未选择行。\n");
    EXPECT_EQ(r.to_string(true), head + "\n        由于一个端点是 NaN/NaT，因此未选择行。\n");
    try {
        r.get_first_by_duration();
        FAIL();
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), guard);
    }
    EXPECT_NO_THROW(r.get_last_by_datetime());
}

TEST(Timerange, TypeMustFitTheBounds)
{
    datetime a(0.0), b(1000.0);
    duration c = secs(1), d = secs(2);
    EXPECT_THROW(timerange(a, b, 3), std::runtime_error);
    EXPECT_THROW(timerange(a, b, 16), std::runtime_error);
    EXPECT_THROW(timerange(c, d, 4), std::runtime_error);
    EXPECT_NO_THROW(timerange(c, d, 0));
    EXPECT_NO_THROW(timerange(a, b, 4));
    EXPECT_NO_THROW(timerange(a, b, 15));
    EXPECT_THROW(timerange(datetime(1, 2), b, 4), std::runtime_error);

    timerange r(c, d, 1);
    EXPECT_THROW(r.reset(a, b, 3), std::runtime_error);
    EXPECT_THROW(r.reset(c, d, 7), std::runtime_error);
    EXPECT_EQ(r.get_type(), 1);
    EXPECT_FALSE(r.isTimeMode());
    EXPECT_THROW(r.get_first_by_datetime(), std::runtime_error);
    r.reset(a, b, 12);
    EXPECT_EQ(r.get_type(), 12);
    EXPECT_TRUE(r.isTimeMode());
    EXPECT_EQ(r.get_last_by_datetime().data()[0], 1000.0);
}

TEST(Timerange, IntervalTexts)
{
    duration a = secs(1), b = secs(2);
    std::string const ta = a.display_string(0, false), tb = b.display_string(0, false);
    struct Case {
        std::uint8_t type;
        const char* line;
        const char* open;
        const char* close;
    };
    const Case cases[] = {
        {0, "在以下半开区间中选择具有 时间 的时间表行:\n", "[", ")"},
        {1, "在以下半开区间中选择具有 时间 的时间表行:\n", "(", "]"},
        {2, "在以下开区间中选择具有 时间 的时间表行:\n", "(", ")"},
        {3, "在以下闭区间中选择具有 时间 的时间表行:\n", "[", "]"},
    };
    for (const auto& c : cases) {
        timerange r(a, b, c.type);
        EXPECT_EQ(r.to_string(false), head + "        " + c.line + "        " + c.open + ta + ", " +
                                          tb + c.close + "\n");
        timerange back(b, a, c.type);
        EXPECT_EQ(back.to_string(false),
                  head + "        由于左端点与右端点相同或在右端点之后，因此未选择任何行。\n");
    }
}

TEST(Timerange, EqualBoundsAndCalendarUnits)
{
    datetime a(0.0);
    std::string const ta = a.display_string(0);
    EXPECT_EQ(timerange(a, a, 7).to_string(false),
              head + "        由于左端点与右端点相同或在右端点之后，因此未选择任何行。\n");
    EXPECT_EQ(timerange(a, a, 4).to_string(false), head +
                                                       "        在以下半开区间中选择具有 时间 的时间表行:\n" +
                                                       "        [" + ta + ", " + ta + ")\n");
    datetime b(86400000.0);
    std::string const tb = b.display_string(0);
    EXPECT_EQ(timerange(a, b, 12).to_string(false),
              head + "        基于 DAYS 选择以下时间范围的时间表行:\n" + "         起始时间（含）: " + ta +
                  " \n" + "         结束时间（不含）: " + tb + " \n");
}

TEST(Timerange, CopiesAreIndependent)
{
    timerange r(secs(1), secs(2), 0);
    timerange c(r);
    r.reset(datetime(0.0), datetime(1.0), 5);
    EXPECT_EQ(c.get_type(), 0);
    EXPECT_EQ(c.get_first_by_duration().data()[0], 1000.0);
    c = r;
    EXPECT_EQ(c.get_type(), 5);
}

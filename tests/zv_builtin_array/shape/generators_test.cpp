// meshgrid, linspace, logspace and magic.
#include <cmath>
#include <limits>

#include "shape_support.hpp"

namespace {

using namespace shape_test;

// Checks meshgrid, linspace, logspace and magic against exact texts of class, shape and
// column-major elements, and against exact error messages. Magic squares are also tested by their
// defining properties over a range of orders, in addition to a few fixed squares. A later group
// passes durations and datetimes to linspace, built by two small helpers that store milliseconds.
// Numbers are compared without tolerance, so a change in the order of floating-point steps can
// fail a test.
const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

TEST(Meshgrid, GridsAndClasses) {
    // The grid has one row per element of y and one column per element of x, here 2x3. Read by
    // columns, x repeats within a column while y runs through its values.
    auto xy = call_n("meshgrid", {row({1, 2, 3}), row({1, 2})}, 2);
    EXPECT_EQ(describe(*xy[0]), "double 2x3 [1 1 2 2 3 3]");
    EXPECT_EQ(describe(*xy[1]), "double 2x3 [1 2 1 2 1 2]");
    // A single input serves for y as well, and for z when three outputs are requested.
    auto square = call_n("meshgrid", {row({1, 2, 3})}, 2);
    EXPECT_EQ(describe(*square[1]), "double 3x3 [1 2 3 1 2 3 1 2 3]");
    auto cube = call_n("meshgrid", {row({1, 2})}, 3);
    EXPECT_EQ(describe(*cube[2]), "double 2x2x2 [1 1 1 1 2 2 2 2]");
    EXPECT_EQ(dims_text(call("meshgrid", {row({1, 2, 3}), row({1, 2}), row({1, 2, 3, 4})})->payload<zelv::matrix<double>>().dim_vec()),
              "2x3x4");
    // A z with one element makes the third dimension 1, so the result is described as 2x3 and not
    // as a 3-D array.
    auto flat = call_n("meshgrid", {row({1, 2, 3}), row({1, 2}), num(5)}, 3);
    EXPECT_EQ(describe(*flat[2]), "double 2x3 [5 5 5 5 5 5]");
    // A matrix counts as the vector of its elements.
    EXPECT_EQ(describe_call("meshgrid", {nd<double>({2, 2}, {1, 2, 3, 4}), num(0)}), "double 1x4 [1 2 3 4]");
    EXPECT_EQ(describe_call("meshgrid", {empty(), row({1, 2})}), "double 0x0 []");
    EXPECT_EQ(describe_call("meshgrid", {row({1, 2}), row({1}), empty()}), "double 0x0 []");
    EXPECT_EQ(describe_call("meshgrid", {mat<signed char>(1, 2, {1, 2})}), "int8 2x2 [1 1 2 2]");
    // y of another class takes x's class instead of being read as x's element type.
    auto mixed = call_n("meshgrid", {mat<signed char>(1, 2, {1, 2}), row({300, -1.5})}, 2);
    EXPECT_EQ(describe(*mixed[1]), "int8 2x2 [127 -2 127 -2]");
    EXPECT_EQ(describe(*call_n("meshgrid", {row({1}), mat<long>(1, 2, {7, 8})}, 2)[1]), "double 2x1 [7 8]");

    // Asking for z after giving x and y is an error. The shortcut of reusing an input applies with
    // one argument, not with two.
    EXPECT_EQ(failure("meshgrid", {row({1}), row({1})}, 3), "输入参数的数目不足。");
    EXPECT_EQ(failure("meshgrid", {chars("a")}), "meshgrid 不支持 char 类型的输入。");
    EXPECT_EQ(failure("meshgrid", {mat<bool>(1, 1, {true})}), "meshgrid 不支持 logical 类型的输入。");
    EXPECT_EQ(failure("meshgrid", {row({1}), cell_of({}, 1, 1)}), "meshgrid 不支持 cell 类型的输入。");
    EXPECT_EQ(failure("meshgrid", {row({1}), row({1}), row({1}), row({1})}), "输入参数过多。");
    EXPECT_EQ(failure("meshgrid", {row({1})}, 4), "输出参数过多。");
    EXPECT_EQ(failure("meshgrid", {}), "输入参数过少。");
}

TEST(Linspace, PointsAndSpecialCounts) {
    struct Case { const char* name; std::vector<value> in; const char* expected; };
    // The count is rounded down, so 2.9 gives two points, and zero or less gives an empty row. A
    // count of 1 returns the end point and not the start, hence 2 for linspace(1,2,1) and 100 for
    // logspace(1,2,1). A NaN count yields one NaN. For logspace an end of pi is taken as the last
    // value itself and not as an exponent: the points run from 1 through sqrt(pi) to pi.
    const Case cases[] = {
        {"linspace", {num(0), num(1), num(5)}, "double 1x5 [0 0.25 0.5 0.75 1]"},
        {"linspace", {num(1), num(2), num(1)}, "double 1x1 [2]"},
        {"linspace", {num(1), num(2), num(2.9)}, "double 1x2 [1 2]"},
        {"linspace", {num(1), num(2), num(0)}, "double 1x0 []"},
        {"linspace", {num(1), num(2), num(-0.5)}, "double 1x0 []"},
        {"linspace", {scalar(1.0f), scalar(2.0f), num(0)}, "single 1x0 []"},
        {"linspace", {scalar(1.0f), scalar(2.0f), num(-3)}, "double 1x0 []"},
        {"linspace", {num(1), num(2), num(nan)}, "double 1x1 [nan]"},
        {"linspace", {num(5), num(5), num(3)}, "double 1x3 [5 5 5]"},
        {"linspace", {num(nan), num(1), num(3)}, "double 1x3 [nan nan 1]"},
        {"linspace", {num(-inf), num(inf), num(3)}, "double 1x3 [-inf nan inf]"},
        {"linspace", {chars("a"), chars("e"), num(5)}, "double 1x5 [97 98 99 100 101]"},
        {"linspace", {scalar(true), scalar(true), num(2)}, "double 1x2 [1 1]"},
        {"linspace", {num(1), scalar(2.0f), num(2)}, "single 1x2 [1 2]"},
        {"logspace", {num(1), num(2), num(1)}, "double 1x1 [100]"},
        {"logspace", {num(2), num(2), num(3)}, "double 1x3 [100 100 100]"},
        {"logspace", {num(1), num(2), num(3)}, "double 1x3 [10 31.622776601683793 100]"},
        {"logspace", {num(0), num(M_PI), num(3)}, "double 1x3 [1 1.7724538509055159 3.1415926535897927]"},
        {"logspace", {scalar(0.0f), scalar(2.0f), num(3)}, "single 1x3 [1 10 100]"},
        {"logspace", {num(1), num(2), num(nan)}, "double 1x1 [nan]"},
        {"logspace", {scalar(1.0f), scalar(std::complex<double>(0, 2)), num(2)}, "complex single 1x2 [(10,0) (-0.10701348632574081,-0.99425756931304932)]"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe_call(c.name, c.in), c.expected) << c.name;

    const auto hundred = call("linspace", {num(1), num(10)});
    const auto& h = hundred->payload<zelv::matrix<double>>();
    ASSERT_EQ(h.size(), 100);
    EXPECT_EQ(h[0], 1);
    EXPECT_EQ(h[99], 10);
    // The comparison is exact, so the expected value repeats the builtin's steps: index times
    // step, then plus the start. Another order of the same arithmetic may differ in the last bit.
    EXPECT_EQ(h[37], 37 * (9.0 / 99) + 1);
    EXPECT_EQ(call("logspace", {num(1), num(2)})->payload<zelv::matrix<double>>().size(), 50);
    // The step is -4/7, which binary cannot hold exactly. The last point must still be exactly 0,
    // the given end.
    const auto down = call("linspace", {num(4), num(0), num(8)});
    EXPECT_EQ(down->payload<zelv::matrix<double>>()[7], 0);

    // An infinite count is rejected as an oversized array, unlike NaN. For a text count the two
    // functions differ in wording: linspace asks for a numeric scalar, logspace for a scalar.
    EXPECT_EQ(failure("linspace", {num(1), num(2), num(inf)}), "请求的数组超过允许的最大变量大小。");
    EXPECT_EQ(failure("linspace", {mat<signed char>(1, 1, {1}), num(2)}), "不支持数据类型 'int8'。");
    EXPECT_EQ(failure("linspace", {num(1), row({2, 3})}), "输入必须为标量。");
    EXPECT_EQ(failure("linspace", {num(1), num(2), chars("ab")}), "输入必须为数值标量。");
    EXPECT_EQ(failure("logspace", {num(1), num(2), chars("ab")}), "输入必须为标量。");
    EXPECT_EQ(failure("logspace", {cell_of({}, 1, 1), num(2)}), "输入必须为标量。");
    EXPECT_EQ(failure("linspace", {num(1)}), "输入参数过少。");
    EXPECT_EQ(failure("linspace", {num(1), num(2), num(3), num(4)}), "输入参数过多。");
}

TEST(Magic, FixedSquaresAndErrors) {
    // Elements are listed by columns, so the first row of this square is 6 1 8.
    EXPECT_EQ(describe_call("magic", {num(3)}), "double 3x3 [6 7 2 1 5 9 8 3 4]");
    EXPECT_EQ(describe_call("magic", {num(4)}), "double 4x4 [1 8 12 13 14 11 7 2 15 10 6 3 4 5 9 16]");
    EXPECT_EQ(describe_call("magic", {scalar<signed char>(5)}),
              "double 5x5 [15 16 22 3 9 8 14 20 21 2 1 7 13 19 25 24 5 6 12 18 17 23 4 10 11]");
    EXPECT_EQ(describe_call("magic", {num(6)}),
              "double 6x6 [35 3 31 8 30 4 1 32 9 28 5 36 6 7 2 33 34 29 26 21 22 17 12 13 19 23 27 10 14 18 24 25 20 15 16 11]");
    const double row3[] = {85, 87, 19, 21, 3, 60, 62, 44, 71, 53};
    const auto ten = call("magic", {num(10)});
    for (long c = 0; c < 10; ++c) EXPECT_EQ(ten->payload<zelv::matrix<double>>()(3, c), row3[c]);

    // The range contains odd orders, multiples of four, and even orders not divisible by four such
    // as 6 and 10, so the different ways of building a square are all reached.
    for (long n = 3; n <= 22; ++n) {
        const auto r = call("magic", {num(static_cast<double>(n))});
        const auto& m = r->payload<zelv::matrix<double>>();
        // The values 1 to n*n add up to n*n*(n*n + 1)/2, shared equally by n rows. For n = 3 that
        // is 15. The integer division is exact for odd and even n.
        const double target = static_cast<double>(n * (n * n + 1) / 2);
        // The extra slot lets a value index its own counter directly; slot 0 stays unused.
        std::vector<int> seen(static_cast<std::size_t>(n * n + 1), 0);
        double d1 = 0, d2 = 0;
        for (long i = 0; i < n; ++i) {
            double rs = 0, cs = 0;
            for (long j = 0; j < n; ++j) {
                rs += m(i, j);
                cs += m(j, i);
                ++seen[static_cast<std::size_t>(m(i, j))];
            }
            EXPECT_EQ(rs, target) << n;
            EXPECT_EQ(cs, target) << n;
            d1 += m(i, i);
            d2 += m(i, n - 1 - i);
        }
        EXPECT_EQ(d1, target) << n;
        EXPECT_EQ(d2, target) << n;
        // Right sums alone would not be enough, since a constant matrix has them too. Counting
        // shows that the values from 1 to n*n occur once.
        for (long v = 1; v <= n * n; ++v) ASSERT_EQ(seen[static_cast<std::size_t>(v)], 1) << n;
    }

    const char* const order = "矩阵的阶数应指定为大于或等于 3 的整数";
    // True counts as 1 here and fails for being below 3, not for its class.
    for (const value& v : {num(2), num(1), num(0), num(-3), scalar(true)}) {
        std::vector<value> in{v};
        std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
        // The builtin is called directly to check the exception type, because the next step
        // compares the message text.
        EXPECT_THROW(zelv::lookup_builtin_function("magic")(in, out), std::runtime_error);
        EXPECT_EQ(failure("magic", {v}), order);
    }
    for (const value& v : {num(inf), num(3.5), num(nan), row({3, 4}), chars("a"), scalar(std::complex<double>(3, 1))})
        EXPECT_EQ(failure("magic", {v}), order);
    EXPECT_EQ(failure("magic", {}), "输入参数或输出参数数目不对");
    EXPECT_EQ(failure("magic", {num(3), num(3)}), "输入参数或输出参数数目不对");
    EXPECT_EQ(failure("magic", {num(3)}, 2), "输入参数或输出参数数目不对");
}

}  // namespace

#include <zelvara/zv_core/datetime.hpp>

namespace {

using namespace shape_test;

// Makes a 1x1 duration from a number of milliseconds. An empty format string skips set_format and
// leaves the default in place; the pointer itself must not be null.
value duration_ms(double ms, const char* format) {
    auto* d = new zelv::duration(std::vector<long>{1, 1});
    d->data()[0] = ms;
    if (*format) d->set_format(format);
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DURATION, d));
}

// Makes a 1x1 datetime from milliseconds. An empty zone means that none is set, which the
// mixed-zone check below relies on.
value instant(double ms, const char* zone) {
    auto* d = new zelv::datetime(std::vector<long>{1, 1});
    d->data()[0] = ms;
    if (*zone) d->set_timezone(zone);
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_DATETIME, d));
}

TEST(Linspace, TimeEndpoints) {
    // A plain number beside a duration counts as days: 1 becomes 86400000 ms and the midpoint is
    // 43200000. The display format is taken over from the duration.
    const auto days = call("linspace", {duration_ms(0, "hh:mm"), num(1), num(3)});
    ASSERT_EQ(days->type(), zelv::ZA_DURATION);
    const auto& d = days->payload<zelv::duration>();
    EXPECT_EQ(d.get_format(), "hh:mm");
    EXPECT_EQ(describe(za_obj(zelv::ZA_DOUBLE, new zelv::matrix<double>(d.data()))), "double 1x3 [0 43200000 86400000]");
    // The number of days may stand first.
    const auto back = call("linspace", {num(1), duration_ms(0, ""), num(2)});
    EXPECT_EQ(back->payload<zelv::duration>().data()[0], 86400000.0);
    // Text beside a duration is parsed as one, so "01:00:00" is 3600 seconds or 3600000 ms.
    const auto text = call("linspace", {duration_ms(0, ""), chars("01:00:00"), num(2)});
    EXPECT_EQ(text->payload<zelv::duration>().data()[1], 3600000.0);

    const auto span = call("linspace", {instant(0, ""), instant(1000, ""), num(3)});
    ASSERT_EQ(span->type(), zelv::ZA_DATETIME);
    EXPECT_EQ(span->payload<zelv::datetime>().data()[1], 500.0);

    // Endpoints must be comparable. A zoned and an unzoned datetime do not mix, and a number is
    // not read as days next to a datetime as it is next to a duration.
    EXPECT_EQ(failure("linspace", {instant(0, "Asia/Shanghai"), instant(1000, "")}),
              "不能将具有时区的日期时间数组与没有时区的日期时间数组进行合并或比较。");
    EXPECT_EQ(failure("linspace", {instant(0, ""), num(5)}), "没有在 'datetime' 和 'double' 数组之间定义比较。");
    EXPECT_EQ(failure("linspace", {duration_ms(0, ""), chars("abc")}),
              "无法将文本 'abc' 转换为持续时间值，因为无法识别该文本的格式。");
    EXPECT_EQ(failure("linspace", {str("a"), num(1)}), "没有在 'string' 和 'double' 数组之间定义比较。");
}

}  // namespace

// The builtin colon: floating ranges with their tolerance, integer and char ranges with exact
// counts over the whole span of their class, and the type and operand messages.
#include <cmath>
#include <limits>

#include "concat_support.hpp"

namespace zc {
namespace {

using zelv::ZA_CHAR;
using zelv::ZA_DOUBLE;

// T fixes the class of the operand and has to be spelled out where it matters: signed char gives
// int8, unsigned char uint8, long int64 and unsigned long uint64.
template <class T> value scalar(T v) { return typed<T>(1, 1, {v}); }

TEST(Colon, FloatingRanges) {
    struct Case {
        const char* name;
        inputs in;
        std::vector<double> elems;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In double, 0.3 / 0.1 is 2.9999999999999996, so the fourth element of the first case exists
    // only through the tolerance, and it is 3 * 0.1 rather than 0.3. A zero step gives an empty
    // range even when start equals stop, while a negative step with equal ends gives the start.
    const Case cases[] = {
        {"0:0.1:0.3", {num(0), num(0.1), num(0.3)}, {0, 0.1, 0.2, 3 * 0.1}},
        {"1:0:5", {num(1), num(0), num(5)}, {}},
        {"5:0:5", {num(5), num(0), num(5)}, {}},
        {"5:-1:5", {num(5), num(-1), num(5)}, {5}},
        {"5:1:1", {num(5), num(1), num(1)}, {}},
        {"colon(1, 5)", {num(1), num(5)}, {1, 2, 3, 4, 5}},
        {"0:Inf:10", {num(0), num(INFINITY), num(10)}, {0}},
        {"Inf:1:Inf", {num(INFINITY), num(1), num(INFINITY)}, {INFINITY}},
        {"a 2x2 start reads its first element", {dbl(2, 2, {3, 9, 9, 9}), num(5)}, {3, 4, 5}},
        {"an empty step", {num(1), empty(), num(5)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = call("colon", c.in);
        EXPECT_EQ(r->type(), ZA_DOUBLE);
        // Empty ranges are checked as 1x0, not 0x0, because the column count is taken from the
        // expected list.
        EXPECT_EQ(dims(*r), (std::vector<long>{1, static_cast<long>(c.elems.size())}));
        EXPECT_EQ(values(*r), c.elems);
    }
    // These ranges collapse to a single NaN. They are kept out of the table because NaN compares
    // unequal to itself, so the exact vector comparison would fail.
    for (auto in : {inputs{num(nan), num(1), num(3)}, inputs{num(1), num(nan), num(3)}, inputs{num(0), num(0), num(nan)},
                    inputs{num(0), num(INFINITY), num(INFINITY)}}) {
        auto r = call("colon", in);
        ASSERT_EQ(values(*r).size(), 1u);
        EXPECT_TRUE(std::isnan(values(*r)[0]));
    }
}

TEST(Colon, ElementsComeFromTheirIndex) {
    // Ten steps of 0.4 lead from -2 to 2, giving 11 elements. Element 3 is -2 + 3 * 0.4 as rounded
    // in double, and element 5 is exactly -2 + 2 = 0. A running sum rounds at every step and could
    // drift away from these values.
    const auto v = values(*call("colon", {num(-2), num(0.4), num(2)}));
    ASSERT_EQ(v.size(), 11u);
    EXPECT_EQ(v[3], -0.7999999999999998);
    EXPECT_EQ(v[5], 0.0);
    // One single operand makes the whole range single, and element 3 is expected to equal the
    // product taken in float arithmetic.
    auto s = call("colon", {std::make_shared<za_obj>(0.0f), num(0.1), num(0.3)});
    ASSERT_EQ(s->type(), zelv::ZA_SINGLE);
    const auto& m = s->payload<zelv::matrix<float>>();
    ASSERT_EQ(m.size(), 4);
    EXPECT_EQ(m[3], 3.0f * 0.1f);
}

TEST(Colon, LengthLimit) {
    // The first two ranges are unbounded. The third covers all of int64 with step 1, which is 2^64
    // elements, a count that does not fit in 64 bits itself.
    for (auto in : {inputs{num(1), num(1), num(INFINITY)}, inputs{num(-INFINITY), num(1), num(0)},
                    inputs{scalar<long>(std::numeric_limits<long>::min()), scalar<long>(1),
                           scalar<long>(std::numeric_limits<long>::max())}}) {
        EXPECT_EQ(error_of("colon", in), "所创建数组的长度超过允许范围的最大值。");
    }
}

TEST(Colon, EnormousCountsAreOutOfMemory) {
    // Counts below the length limit that no memory holds: an allocation failure, not a wrap.
    EXPECT_THROW(call("colon", {num(1), num(1), num(1e18)}), std::bad_alloc);
    // 4e18 elements of 8 bytes are 3.2e19 bytes, more than 2^64, so a byte size computed in 64
    // bits would wrap around although the count itself fits.
    EXPECT_THROW(call("colon", {num(1), num(1), num(4e18)}), std::bad_alloc);
    // The stop is 2^62, so there are 2^62 + 1 elements. At 8 bytes each that is 2^65 + 8 bytes,
    // which modulo 2^64 would shrink to a mere 8 bytes and let the allocation succeed.
    EXPECT_THROW(call("colon", {scalar<long>(0), scalar<long>(1), scalar<long>(4611686018427387904L)}), std::bad_alloc);
    // The same count in uint64 with double operands; 2^62 is a power of two and so exact in
    // double.
    EXPECT_THROW(call("colon", {scalar<unsigned long>(0), num(1), num(4611686018427387904.0)}), std::bad_alloc);
}

TEST(Colon, IntegerAndCharRanges) {
    struct Case {
        const char* name;
        inputs in;
        int type;
        std::vector<double> elems;
    };
    // A step may be larger than its class can hold: from uint8(5) a step of 256, which would be 0
    // if cut to 8 bits, leaves just the start. int8(127) with step -200 still reaches -73, since
    // the span to -128 is 255. From int8(100) the next value, 200, lies past the stop. In the
    // uint64 case the stop is 2^64 - 2048, below the start, so the range is empty.
    const Case cases[] = {
        {"int8(1):int8(2):int8(10)", {scalar<signed char>(1), scalar<signed char>(2), scalar<signed char>(10)},
         zelv::ZA_INT8, {1, 3, 5, 7, 9}},
        {"int8(100):int8(100):int8(127)", {scalar<signed char>(100), scalar<signed char>(100), scalar<signed char>(127)},
         zelv::ZA_INT8, {100}},
        {"uint8(10):-3:1", {scalar<unsigned char>(10), num(-3), num(1)}, zelv::ZA_UINT8, {10, 7, 4, 1}},
        {"uint8(200):-300:0", {scalar<unsigned char>(200), num(-300), num(0)}, zelv::ZA_UINT8, {200}},
        {"uint8(5):256:200", {scalar<unsigned char>(5), num(256), num(200)}, zelv::ZA_UINT8, {5}},
        {"int8(127):-200:int8(-128)", {scalar<signed char>(127), num(-200), scalar<signed char>(-128)}, zelv::ZA_INT8,
         {127, -73}},
        {"int8(-128):200:int8(127)", {scalar<signed char>(-128), num(200), scalar<signed char>(127)}, zelv::ZA_INT8,
         {-128, 72}},
        {"int8(0):200:int8(127)", {scalar<signed char>(0), num(200), scalar<signed char>(127)}, zelv::ZA_INT8, {0}},
        {"colon(int8(1), int8(3))", {scalar<signed char>(1), scalar<signed char>(3)}, zelv::ZA_INT8, {1, 2, 3}},
        {"uint64 from 2^64-3", {scalar<unsigned long>(18446744073709551613ul), num(1), num(18446744073709549568.0)},
         zelv::ZA_UINT64, {}},
        {"'a':2:'e'", {text("a"), num(2), text("e")}, ZA_CHAR, {97, 99, 101}},
        {"'e':-1:'a'", {text("e"), num(-1), text("a")}, ZA_CHAR, {101, 100, 99, 98, 97}},
        {"'a':'e'", {text("a"), text("e")}, ZA_CHAR, {97, 98, 99, 100, 101}},
        {"int32 empty stop", {scalar<int>(1), num(1), typed<int>(0, 0, {})}, zelv::ZA_INT32, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = call("colon", c.in);
        EXPECT_EQ(r->type(), c.type);
        // values() turns integer and char elements into doubles, so one table serves every class;
        // the type is checked separately above.
        EXPECT_EQ(values(*r), c.elems);
    }
    // The full int8 span has 256 elements, a count that no 8-bit type can hold, and the last
    // element sits at the class maximum, where one more increment would overflow.
    auto all = values(*call("colon", {scalar<signed char>(-128), scalar<signed char>(1), scalar<signed char>(127)}));
    ASSERT_EQ(all.size(), 256u);
    EXPECT_EQ(all.front(), -128);
    EXPECT_EQ(all.back(), 127);
    EXPECT_EQ(chars(*call("colon", {text("a"), num(2), text("e")})), "ace");
}

TEST(Colon, Int64SpanBeyondTheSignedRange) {
    // The distance 1.8e19 exceeds int64; the elements must still be exact.
    auto r = call("colon", {scalar<long>(-9000000000000000000L), scalar<long>(9000000000000000000L),
                            scalar<long>(9000000000000000000L)});
    ASSERT_EQ(r->type(), zelv::ZA_INT64);
    const auto& m = r->payload<zelv::matrix<long>>();
    ASSERT_EQ(m.size(), 3);
    // The last element lies 2 * 9e18 = 1.8e19 above the start, which fits in uint64 but not in
    // int64. Elements are compared as long and not through values(), because double holds every
    // integer exactly only up to 2^53.
    EXPECT_EQ(m[0], -9000000000000000000L);
    EXPECT_EQ(m[1], 0L);
    EXPECT_EQ(m[2], 9000000000000000000L);
    // The start is 2^64 - 1 and the step -2^63, so the second element is 2^63 - 1. A further step
    // would drop below the stop of 0, which leaves two elements.
    auto u = call("colon", {scalar<unsigned long>(18446744073709551615ul), num(-9223372036854775808.0), num(0)});
    const auto& um = u->payload<zelv::matrix<unsigned long>>();
    ASSERT_EQ(um.size(), 2);
    EXPECT_EQ(um[1], 9223372036854775807ul);
}

TEST(Colon, Messages) {
    struct Case {
        const char* name;
        inputs in;
        const char* message;
    };
    const value t = std::make_shared<za_obj>(true);
    // The stops 2^63 and 2^64 are one past the int64 and uint64 maxima. Those maxima round up to
    // exactly these values when converted to double, so a limit check done in double has to
    // exclude equality. A double operand must also be integral beside an integer or char, which
    // rules out 2.5 and NaN.
    const Case cases[] = {
        {"colon(1)", {num(1)}, "输入参数过少。"},
        {"colon(1,2,3,4)", {num(1), num(2), num(3), num(4)}, "输入参数过多。"},
        {"true:3", {t, num(3)}, "colon 不支持 logical 类型的输入。"},
        {"1:true:3", {num(1), t, num(3)}, "colon 不支持 logical 类型的输入。"},
        {"a string start", {str("a"), num(3)}, "colon 不支持 string 类型的输入。"},
        {"int8(1):int16(5)", {scalar<signed char>(1), scalar<short>(5)}, "整数只能和相同类型整数或双精度浮点类型结合。"},
        {"int8(1):single(5)", {scalar<signed char>(1), std::make_shared<za_obj>(5.0f)},
         "整数只能和相同类型整数或双精度浮点类型结合。"},
        {"single(1):int8(5)", {std::make_shared<za_obj>(1.0f), scalar<signed char>(5)},
         "整数只能和相同类型整数或双精度浮点类型结合。"},
        {"int8(1):2.5:5", {scalar<signed char>(1), num(2.5), num(5)}, "与整数或字符交互的双精度类型必须具有整数值。"},
        {"int8(1):NaN:5", {scalar<signed char>(1), num(NAN), num(5)}, "与整数或字符交互的双精度类型必须具有整数值。"},
        {"'a':0.5:'e'", {text("a"), num(0.5), text("e")}, "与整数或字符交互的双精度类型必须具有整数值。"},
        {"int8(1):1:300", {scalar<signed char>(1), num(1), num(300)}, "与整数交互的 300.000000 超出范围。"},
        {"int64 stop 2^63", {scalar<long>(0), num(1), num(9223372036854775808.0)},
         "与整数交互的 9223372036854775808.000000 超出范围。"},
        {"uint64 stop 2^64", {scalar<unsigned long>(0), num(1), num(18446744073709551616.0)},
         "与整数交互的 18446744073709551616.000000 超出范围。"},
        {"'a':5", {text("a"), num(5)}, "输入为字符类型时，第一个和第三个操作数必须为字符类型。"},
        {"'a':int8(1):'e'", {text("a"), scalar<signed char>(1), text("e")}, "字符类型只能与字符类型或双精度类型组合。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // error_of returns an empty string when the call succeeds, so an input that is wrongly
        // accepted fails this comparison too.
        EXPECT_EQ(error_of("colon", c.in), c.message);
    }
}

TEST(Colon, ComplexOperandsGiveARealRange) {
    // Only the real part of 1 + 2i takes part, so the range runs from 1 to 4.
    auto r = call("colon", {std::make_shared<za_obj>(std::complex<double>(1, 2)), num(4)});
    EXPECT_EQ(r->type(), ZA_DOUBLE);
    EXPECT_EQ(values(*r), (std::vector<double>{1, 2, 3, 4}));
    // The single step decides the result class even though the complex start is double.
    auto s = call("colon", {std::make_shared<za_obj>(std::complex<double>(1, 2)), std::make_shared<za_obj>(2.0f), num(3)});
    EXPECT_EQ(s->type(), zelv::ZA_SINGLE);
}

}  // namespace
}  // namespace zc

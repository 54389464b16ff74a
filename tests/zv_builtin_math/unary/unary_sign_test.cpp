/*
 * Calls the uminus and uplus builtins on operands of many types and checks the type, elements and
 * size of each result. Negation saturates for integers, gives double for char and logical, and
 * works field by field on time values. Unary plus hands a numeric operand back sharing its payload
 * but converts char and logical to double. Refused operands and wrong argument counts are compared
 * by their exact message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/duration.hpp>

#include "../arith_support.hpp"

namespace {

using namespace arith_test;

struct Case {
    const char* what;
    value operand;
    int type;
    std::string elements;
};

TEST(UnaryMinus, ResultTypesAndSaturation) {
    // Negating a minimum has no exact result in its own type, so it saturates: int8 -128 gives
    // 127. Unsigned 200 gives 0 for the same reason. Char and logical operands leave their type
    // for double, so 'A' (65) gives -65.
    const Case cases[] = {
        {"int8 minimum", mat<signed char>(1, 3, {-128, 127, 0}), zelv::ZA_INT8, "127 -127 0"},
        {"int32 minimum", scalar<int>(std::numeric_limits<int>::min()), zelv::ZA_INT32, "2147483647"},
        {"int64 minimum", scalar<long>(std::numeric_limits<long>::min()), zelv::ZA_INT64, "9223372036854775807"},
        {"unsigned", mat<unsigned char>(1, 2, {200, 0}), zelv::ZA_UINT8, "0 0"},
        {"uint64", scalar<unsigned long>(7), zelv::ZA_UINT64, "0"},
        {"double", mat<double>(1, 3, {1.5, -2, INFINITY}), zelv::ZA_DOUBLE, "-1.5 2 -inf"},
        {"single", scalar<float>(2.5f), zelv::ZA_SINGLE, "-2.5"},
        {"complex", cplx(1, 2), zelv::ZA_COMPLEX_DOUBLE, "(-1,-2)"},
        {"char", chars("A"), zelv::ZA_DOUBLE, "-65"},
        {"logical", mat<bool>(1, 2, {true, false}), zelv::ZA_DOUBLE, "-1 -0"},
    };
    for (const auto& c : cases) {
        auto r = call("uminus", {c.operand});
        EXPECT_EQ(r->type(), c.type) << c.what;
        EXPECT_EQ(text(*r), c.elements) << c.what;
        EXPECT_EQ(dims_text(*r), dims_text(*c.operand)) << c.what;
    }
}

TEST(UnaryMinus, SignBitsOfZeroAndNaN) {
    auto r = call("uminus", {mat<double>(1, 2, {0.0, NAN})});
    const auto& m = r->payload<zelv::matrix<double>>();
    // -0.0 compares equal to 0.0, so the sign bit has to be read directly.
    EXPECT_TRUE(std::signbit(m(0)));
    EXPECT_TRUE(std::isnan(m(1)));
    EXPECT_TRUE(std::signbit(m(1)));
    // Logical false gives negative zero: 1 divided by it is -Inf.
    auto f = call("uminus", {scalar<bool>(false)});
    EXPECT_EQ(1.0 / f->payload<zelv::matrix<double>>()(0), -INFINITY);
}

TEST(UnaryMinus, ParallelAndSerialAgree) {
    for (long n : {100L, 101L, 10007L}) {
        zelv::matrix<double> a(1, n);
        // These values are exact in double, so the results can be compared for equality. At i = 14
        // the element is 0, where 0 and -0 still compare equal.
        for (long i = 0; i < n; ++i) a(i) = i * 0.5 - 7;
        auto r = call("uminus", {from_matrix(a)});
        const auto& m = r->payload<zelv::matrix<double>>();
        for (long i = 0; i < n; ++i) ASSERT_EQ(m(i), -(i * 0.5 - 7)) << n;
    }
}

TEST(UnaryMinus, EmptyAndTimeOperands) {
    // An empty operand still has to keep its type and its 0x3 size.
    auto e = call("uminus", {from_matrix(zelv::matrix<short>(0, 3))});
    EXPECT_EQ(e->type(), zelv::ZA_INT16);
    EXPECT_EQ(dims_text(*e), "0x3");

    auto* d = new zelv::duration(std::vector<long>{1, 2});
    d->data()(0) = 1000;
    d->data()(1) = -2.5;
    d->set_format("hh:mm:ss");
    auto dr = call("uminus", {std::make_shared<const za_obj>(za_obj(zelv::ZA_DURATION, d))});
    EXPECT_EQ(dr->payload<zelv::duration>().data()(0), -1000);
    EXPECT_EQ(dr->payload<zelv::duration>().data()(1), 2.5);
    EXPECT_EQ(dr->payload<zelv::duration>().get_format(), "hh:mm:ss");

    auto* cd = new zelv::calendar_duration(std::vector<long>{1, 1});
    // Each field is negated on its own with no carry between units: 1 quarter and 2 months become
    // -1 and -2, not -5 months.
    auto& el = cd->data()(0);
    el.years = 1, el.quarters = 1, el.months = 2, el.weeks = 1, el.days = 3, el.seconds = 4.5;
    auto cr = call("uminus", {std::make_shared<const za_obj>(za_obj(zelv::ZA_CALENDAR_DURATION, cd))});
    const auto& got = cr->payload<zelv::calendar_duration>().data()(0);
    EXPECT_EQ(got.years, -1);
    EXPECT_EQ(got.quarters, -1);
    EXPECT_EQ(got.months, -2);
    EXPECT_EQ(got.weeks, -1);
    EXPECT_EQ(got.days, -3);
    EXPECT_EQ(got.seconds, -4.5);
}

TEST(UnaryPlus, SharesOrConverts) {
    const value a = mat<signed char>(1, 2, {1, -2});
    auto r = call("uplus", {a});
    EXPECT_EQ(r->type(), zelv::ZA_INT8);
    // Equal payload pointers show sharing, which equal elements alone could not.
    EXPECT_EQ(r->payload_ptr(), a->payload_ptr()) << "the same value, no copy";

    auto c = call("uplus", {chars("AB")});
    EXPECT_EQ(c->type(), zelv::ZA_DOUBLE);
    EXPECT_EQ(text(*c), "65 66");
    auto l = call("uplus", {mat<bool>(1, 2, {true, false})});
    EXPECT_EQ(text(*l), "1 0");
    // Logical false must become +0 here, whereas uminus turns it into -0.
    EXPECT_FALSE(std::signbit(l->payload<zelv::matrix<double>>()(1)));
}

TEST(UnarySign, Refusals) {
    EXPECT_EQ(failure("uminus", {str("abc")}), "运算 'uminus' 不支持输入类型为 string 的变量。");
    EXPECT_EQ(failure("uplus", {str("abc")}), "运算 'uplus' 不支持输入类型为 string 的变量。");
    EXPECT_EQ(failure("uminus", {}), "输入参数过少。");
    EXPECT_EQ(failure("uminus", {scalar(1.0), scalar(2.0)}), "输入参数过多。");
    // The last argument is the number of outputs requested.
    EXPECT_EQ(failure("uplus", {scalar(1.0)}, 2), "输出参数过多。");
}

}  // namespace

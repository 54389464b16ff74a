/*
 * Drives for loops through the internal builtins foreach_init and foreach_iterate. Init turns a
 * range into an iterator and a step count, and each iterate call then writes the next column into
 * an output slot and advances the position held by the iterator. The tests check step counts,
 * sizes and types, refused ranges, stepping past the end, and that step values stay independent of
 * the range and of each other.
 */
#include "misc_test_support.hpp"

#include <zelvara/zv_core/extern_obj_base.hpp>
#include <zelvara/zv_core/structure.hpp>

#include <gtest/gtest.h>

#include <complex>

using namespace misc_test;
using zelv::za_obj;

namespace {

// The evaluator's protocol: init once, then count steps, each value copied and unshared.
std::vector<za_obj> run_loop(value range)
{
    auto init = internal_fn("foreach_init");
    auto iterate = internal_fn("foreach_iterate");
    inputs in{range};
    // The first output receives the iterator and the second the number of steps.
    outputs state{std::make_shared<za_obj>(), std::make_shared<za_obj>()};
    init(in, state);
    EXPECT_EQ(state[1]->type(), zelv::ZA_INT64);
    const long count = state[1]->as_int();
    std::vector<za_obj> steps;
    // The same iterator object is passed to each call, because it carries the position from one
    // step to the next.
    inputs iterator{state[0]};
    outputs slot{std::make_shared<za_obj>()};
    for (long k = 0; k < count; ++k) {
        iterate(iterator, slot);
        // The slot is reused by the next iterate call, so its value has to be taken out now.
        za_obj copy(*slot[0]);
        copy.copy_on_write(false);
        steps.push_back(copy);
    }
    return steps;
}

// A type without a case here yields an empty list, which then fails the comparison with real
// sizes.
std::vector<long> dims_of(const za_obj& v)
{
    switch (v.type()) {
    case zelv::ZA_DOUBLE: return v.payload<zelv::matrix<double>>().dim_vec();
    case zelv::ZA_CHAR: return v.payload<zelv::matrix<char>>().dim_vec();
    case zelv::ZA_LOGICAL: return v.payload<zelv::matrix<bool>>().dim_vec();
    case zelv::ZA_STRING: return v.payload<zelv::matrix<std::string>>().dim_vec();
    case zelv::ZA_INT8: return v.payload<zelv::matrix<signed char>>().dim_vec();
    case zelv::ZA_COMPLEX_DOUBLE: return v.payload<zelv::matrix<std::complex<double>>>().dim_vec();
    default: return {};
    }
}

}  // namespace

TEST(ForLoop, ColumnsOfDoubleArrays)
{
    struct Case {
        const char* what;
        std::vector<long> dims;
        long steps;
        std::vector<long> step_dims;
    };
    // The step count is the product of the sizes after the first, so 2x3x4 gives 3 * 4 = 12
    // columns of 2x1. The row count plays no part: 0x3 still takes three steps, each an empty 0x1
    // column, while 3x0 takes none.
    const Case cases[] = {
        {"3x4", {3, 4}, 4, {3, 1}},       {"0x0", {0, 0}, 0, {}},     {"0x3", {0, 3}, 3, {0, 1}},
        {"3x0", {3, 0}, 0, {}},           {"1x1", {1, 1}, 1, {1, 1}}, {"1x5", {1, 5}, 5, {1, 1}},
        {"5x1", {5, 1}, 1, {5, 1}},       {"2x3x4", {2, 3, 4}, 12, {2, 1}},
    };
    for (const auto& c : cases) {
        const auto steps = run_loop(counting(c.dims));
        ASSERT_EQ(static_cast<long>(steps.size()), c.steps) << c.what;
        // The counter runs on across the steps because the range holds 1, 2, 3 and so on in column
        // order. For 3x4 the second step must therefore hold 4, 5 and 6.
        double next = 1;
        for (const auto& s : steps) {
            ASSERT_EQ(s.type(), zelv::ZA_DOUBLE) << c.what;
            EXPECT_EQ(dims_of(s), c.step_dims) << c.what;
            for (double e : elements<double>(s))
                EXPECT_EQ(e, next++) << c.what;
        }
    }
}

TEST(ForLoop, StepsKeepTheRangeType)
{
    const auto chars = run_loop(text("abc"));
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[2].type(), zelv::ZA_CHAR);
    EXPECT_EQ(chars[2].as_string(), "c");

    const auto strings = run_loop(mat<std::string>(2, 2, {"a", "b", "c", "d"}));
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings[1].type(), zelv::ZA_STRING);
    // Elements are stored column by column, so the second step is the column of "c" and "d".
    EXPECT_EQ(elements<std::string>(strings[1]), (std::vector<std::string>{"c", "d"}));

    const auto flags = run_loop(mat<bool>(2, 2, {true, false, false, true}));
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags[0].type(), zelv::ZA_LOGICAL);
    EXPECT_EQ(elements<bool>(flags[1]), (std::vector<bool>{false, true}));

    const auto small = run_loop(mat<signed char>(1, 2, {-5, 7}));
    ASSERT_EQ(small.size(), 2u);
    EXPECT_EQ(small[1].type(), zelv::ZA_INT8);
    EXPECT_EQ(dims_of(small[1]), (std::vector<long>{1, 1}));

    const std::complex<double> z{1, -2};
    const auto complex = run_loop(std::make_shared<za_obj>(z));
    ASSERT_EQ(complex.size(), 1u);
    EXPECT_EQ(complex[0].payload<zelv::matrix<std::complex<double>>>()(0), z);
}

TEST(ForLoop, RefusedRanges)
{
    auto init = internal_fn("foreach_init");
    // Runs init on a range it must refuse, checks that neither output was written, and returns the
    // message.
    auto refuse = [&](value range) {
        outputs state{std::make_shared<za_obj>(), std::make_shared<za_obj>()};
        const std::string error = error_of([&] {
            inputs in{range};
            init(in, state);
        });
        EXPECT_EQ(state[0]->type(), zelv::ZA_VOID);
        EXPECT_EQ(state[1]->type(), zelv::ZA_VOID);
        return error;
    };
    EXPECT_EQ(refuse(cell({num(1), num(2)})), "1x2 cell array 类型的对象不支持 for 循环的遍历");
    auto s = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_STRUCT), new zelv::structure(1, 1));
    EXPECT_EQ(refuse(s), "1x1 struct 类型的对象不支持 for 循环的遍历");

    // An extern object whose class has no "for" overload: the iterator is stored, the count is not.
    outputs state{std::make_shared<za_obj>(), std::make_shared<za_obj>()};
    // The outputs differ from the refusals above, since here the failure comes after the iterator
    // has been stored.
    inputs in{std::make_shared<za_obj>(new zelv::extern_obj_base())};
    EXPECT_EQ(error_of([&] { init(in, state); }), "该外部对象不支持用于 for。");
    EXPECT_EQ(state[0]->type(), zelv::ZA_EXTERN);
    EXPECT_EQ(state[1]->type(), zelv::ZA_VOID);
}

TEST(ForLoop, IteratingPastTheEndIsRefused)
{
    auto init = internal_fn("foreach_init");
    auto iterate = internal_fn("foreach_iterate");
    // A 2x1 range is one column, so the first iterate uses it up and the second must fail.
    inputs in{counting({2, 1})};
    outputs state{std::make_shared<za_obj>(), std::make_shared<za_obj>()};
    init(in, state);
    inputs iterator{state[0]};
    outputs slot{std::make_shared<za_obj>()};
    iterate(iterator, slot);
    EXPECT_EQ(error_of([&] { iterate(iterator, slot); }), "内部错误：无法获取 for 循环变量的值。");
    // A value that is no iterator is refused, not read.
    inputs not_an_iterator{num(1)};
    EXPECT_EQ(error_of([&] { iterate(not_an_iterator, slot); }), "内部错误：无法获取 for 循环变量的值。");
}

TEST(ForLoop, NoOutputRequestedOnlyAdvances)
{
    auto init = internal_fn("foreach_init");
    auto iterate = internal_fn("foreach_iterate");
    inputs in{counting({1, 3})};
    outputs state{std::make_shared<za_obj>(), std::make_shared<za_obj>()};
    init(in, state);
    inputs iterator{state[0]};
    // A void output stands for a loop variable nobody asked for.
    outputs none{za_obj::make_void(1)};
    iterate(iterator, none);
    EXPECT_EQ(none[0]->type(), zelv::ZA_VOID);
    outputs slot{std::make_shared<za_obj>()};
    iterate(iterator, slot);
    // The step without an output consumed the value 1, so the next one delivers 2.
    EXPECT_EQ(slot[0]->as_double(), 2.0);
}

TEST(ForLoop, ValuesAndRangeStayIndependent)
{
    auto init = internal_fn("foreach_init");
    auto iterate = internal_fn("foreach_iterate");
    // The range's variable, changed in place inside the body after the first step.
    auto variable = std::make_shared<za_obj>(*counting({2, 3}));
    // The loop gets its own za_obj copied from the variable, as the two must be able to diverge
    // later.
    inputs in{std::make_shared<za_obj>(*variable)};
    outputs state{std::make_shared<za_obj>(), std::make_shared<za_obj>()};
    init(in, state);
    inputs iterator{state[0]};
    outputs slot{std::make_shared<za_obj>()};

    iterate(iterator, slot);
    // Unsharing comes before the write, so that the change stays in the variable and does not
    // reach the payload the iterator reads.
    variable->copy_on_write(false);
    // Element 2 is the first of the second column. It was 3, and the next step must still deliver
    // 3 and 4.
    variable->payload<zelv::matrix<double>>()[2] = -1;
    // A step value kept without unsharing it must survive the next step.
    za_obj kept(*slot[0]);
    iterate(iterator, slot);
    EXPECT_EQ(elements<double>(*slot[0]), (std::vector<double>{3, 4}));
    // Advancing must not overwrite the first column in place while kept still refers to it.
    EXPECT_EQ(elements<double>(kept), (std::vector<double>{1, 2}));
    iterate(iterator, slot);
    EXPECT_EQ(elements<double>(*slot[0]), (std::vector<double>{5, 6}));
}

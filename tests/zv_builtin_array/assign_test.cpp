// Indexed assignment through block: growth, shapes, conversions, copy-on-write and errors.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "index_support.hpp"

using namespace zt;

namespace {

// Runs assignments through a shared helper and compares the target object, which is changed in
// place, with results worked out by hand. Tables cover shapes, failures and element conversions,
// with a target of its own for each row so that one assignment cannot disturb the next. The later
// tests keep a second object over the same storage, append many times or take a builtin away, so
// there the order of statements is part of the check. Element lists run down the columns: a 2x3
// target from iota holds 1 and 2 in its first column.
struct assign_case {
    const char* what;
    std::shared_ptr<za_obj> target;
    std::vector<value> subs;
    value v;
    std::vector<long> dims;
    // Expected elements in column order; an empty list means that just the dimensions are
    // compared, as for the 2x6 value put into 2x3x2.
    std::vector<double> elems;
};

// Growth fills new places with zero and keeps the row and column of old elements, not their linear
// position. Growing the 2x2 holding 1, 2, 3, 4 to 3x3 moves the 3 from offset 2 to offset 3, which
// gives 1 2 0 3 4 0 0 0 1. With a linear subscript the old shape picks the direction: 0x0 becomes
// a row, 0x1 a column.
TEST(BlockAssign, GrowthAndPatterns) {
    const assign_case cases[] = {
        {"a=[1 2]; a(5)=1", row({1, 2}), {num(5)}, num(1), {1, 5}, {1, 2, 0, 0, 1}},
        {"column grows as a column", col({1, 2, 3}), {num(5)}, num(9), {5, 1}, {1, 2, 3, 0, 9}},
        {"empty grows as a row", empty(), {num(3)}, num(4), {1, 3}, {0, 0, 4}},
        {"0x1 grows as a column", dbl(0, 1, {}), {num(2)}, num(4), {2, 1}, {0, 4}},
        {"2x2 with a(3,3)=1", dbl(2, 2, {1, 2, 3, 4}), {num(3), num(3)}, num(1), {3, 3},
         {1, 2, 0, 3, 4, 0, 0, 0, 1}},
        {"repeated index, last wins", row({0, 0, 0}), {row({2, 2})}, row({1, 9}), {1, 3}, {0, 9, 0}},
        {"A(:)=7 fills", iota({2, 3}), {colon()}, num(7), {2, 3}, {7, 7, 7, 7, 7, 7}},
        {"A(:)=1x6 refills in order", iota({2, 3}), {colon()}, row({6, 5, 4, 3, 2, 1}), {2, 3}, {6, 5, 4, 3, 2, 1}},
        {"A(:,2)=[7 8] on 2x3", iota({2, 3}), {colon(), num(2)}, row({7, 8}), {2, 3}, {1, 2, 7, 8, 5, 6}},
        {"A(:,[1 3])=[5 6;7 8]", iota({2, 3}), {colon(), row({1, 3})}, dbl(2, 2, {5, 7, 6, 8}), {2, 3},
         {5, 7, 3, 4, 6, 8}},
        {"A(2,:)=[1;2;3]", iota({2, 3}), {num(2), colon()}, col({7, 8, 9}), {2, 3}, {1, 7, 3, 8, 5, 9}},
        {"1x3: A(:,[2 5])=[8 9] grows", row({1, 2, 3}), {colon(), row({2, 5})}, row({8, 9}), {1, 5}, {1, 8, 3, 0, 9}},
        {"undefined A(:,1)=[5 6]", undefined(), {colon(), num(1)}, row({5, 6}), {2, 1}, {5, 6}},
        {"undefined A(1,:)=[5;6]", undefined(), {num(1), colon()}, col({5, 6}), {1, 2}, {5, 6}},
        {"undefined A(3)=4", undefined(), {num(3)}, num(4), {1, 3}, {0, 0, 4}},
        {"undefined A(:)=column gives a row", undefined(), {colon()}, col({5, 6, 7}), {1, 3}, {5, 6, 7}},
        {"undefined A(2,3)=5", undefined(), {num(2), num(3)}, num(5), {2, 3}, {0, 0, 0, 0, 0, 5}},
        {"0x0: A(:,2)=[7 8 9]", empty(), {colon(), num(2)}, row({7, 8, 9}), {3, 2}, {0, 0, 0, 7, 8, 9}},
        {"A(1,[1 2 3])=[4;5;6] vectors agree", dbl(1, 3, {0, 0, 0}), {num(1), row({1, 2, 3})}, col({4, 5, 6}),
         {1, 3}, {4, 5, 6}},
        {"A([])=empty int8 changes nothing", row({1, 2}), {empty()}, typed<signed char>(0, 0, {}), {1, 2}, {1, 2}},
        {"mask assignment", row({1, 2, 3, 4}), {mask({true, false, true, false})}, num(0), {1, 4}, {0, 2, 0, 4}},
        {"A(:,:,2)=1 grows a third dim", dbl(1, 2, {1, 2}), {colon(), colon(), num(2)}, num(1), {1, 2, 2},
         {1, 2, 1, 1}},
        {"A(:,:)=2x6 into 2x3x2", iota({2, 3, 2}), {colon(), colon()}, iota({2, 6}), {2, 3, 2}, {}},
        {"A(4)=1 on 1x1x... grows its vector", iota({1, 1, 3}), {num(4)}, num(0), {1, 1, 4}, {1, 2, 3, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is const but its pointers lead to objects that are not, so the result can be
        // read back through c.target.
        assign(c.target, c.subs, c.v);
        EXPECT_EQ(dims(*c.target), c.dims);
        if (!c.elems.empty()) {
            EXPECT_EQ(elems(*c.target), c.elems);
        }
    }
}

struct assign_error {
    const char* what;
    std::shared_ptr<za_obj> target;
    std::vector<value> subs;
    value v;
    // Compared for equality with the whole error text, so a change of wording fails the case.
    const char* message;
};

// Equal element counts are not enough for a fit: a 1x4 value is refused by the 2x2 block that [1
// 2],[1 2] selects. Linear growth of a matrix is refused as well, since subscript 7 on a 2x2 does
// not say which dimension should grow.
TEST(BlockAssign, ErrorsLeaveTheTarget) {
    const char* k_size = "无法执行赋值，因为左侧的索引与右侧的大小不兼容。";
    const assign_error cases[] = {
        {"ambiguous growth", iota({2, 2}), {num(7)}, num(1), "试图沿模糊的维增大数组。"},
        {"A(:)=1:5 on 2x3", iota({2, 3}), {colon()}, row({1, 2, 3, 4, 5}), k_size},
        {"A(:,:)=3x2 on 2x3", iota({2, 3}), {colon(), colon()}, iota({3, 2}), k_size},
        {"A(:,[1 3])=[5 6] on 2x3", iota({2, 3}), {colon(), row({1, 3})}, row({5, 6}), k_size},
        {"A([1 2],[1 2])=1:4", iota({2, 2}), {row({1, 2}), row({1, 2})}, row({1, 2, 3, 4}), k_size},
        {"A([1 2 3])=[1 2]", iota({1, 3}), {row({1, 2, 3})}, row({1, 2}), k_size},
        {"empty value into one element", iota({1, 3}), {num(2)}, typed<signed char>(0, 0, {}), k_size},
        {"undefined A(:)=2x2", undefined(), {colon()}, iota({2, 2}), "无法执行赋值，B 必须为向量。"},
        {"undefined A(:,[1 2])=[5 6]", undefined(), {colon(), row({1, 2})}, row({5, 6}), k_size},
        {"no subscript", iota({1, 3}), {}, num(1), "赋值左侧的索引表达式必须至少包含一个下标。"},
        {"zero subscript", iota({1, 3}), {num(0)}, num(1), "数组索引必须为正整数或逻辑值。"},
        {"fractional subscript", iota({1, 3}), {num(2.5)}, num(1), "数组索引必须为正整数、逻辑值、':' 或 'end'。"},
        {"complex into char", std::make_shared<za_obj>("ab", zelv::ZA_CHAR), {num(1)},
         std::make_shared<za_obj>(std::complex<double>(1, 2)), "无法从 complex double 转换为 char 。"},
        {"complex into logical", mask({true, false}), {num(1)}, std::make_shared<za_obj>(std::complex<double>(1, 2)),
         "无法从 complex double 转换为 logical 。"},
        {"NaN into logical", mask({true, true}), {num(2)}, num(NAN), "无法将 NaN 转换为逻辑值。"},
        {"NaN among values into logical", mask({true, true, false}), {row({2, 3})}, row({0, NAN}),
         "无法将 NaN 转换为逻辑值。"},
        {"single NaN spread into logical", mask({true, true}), {colon()}, std::make_shared<za_obj>(std::nanf("")),
         "无法将 NaN 转换为逻辑值。"},
        {"cell into int32", typed<int>(1, 2, {1, 2}), {num(1)},
         std::make_shared<za_obj>(static_cast<int>(zelv::ZA_CELL), new zelv::cell_array(1, 1)),
         "无法从 cell 转换为 int32 。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The state has to be copied before the attempt, because the same object is inspected
        // again afterwards.
        const std::vector<long> d0 = dims(*c.target);
        const std::vector<double> e0 = elems(*c.target);
        const zelv::za_type t0 = c.target->type();
        EXPECT_EQ(error_of([&] { assign(c.target, c.subs, c.v); }), c.message);
        // A complex value can turn a numeric target complex, so a failure must not leave a
        // half-made type change behind.
        EXPECT_EQ(c.target->type(), t0);
        EXPECT_EQ(dims(*c.target), d0);
        // Catches partial writes: putting 0 and NaN into elements 2 and 3 of a logical 1 1 0 would
        // leave 1 0 0 if the 0 were stored before the NaN was found.
        EXPECT_EQ(elems(*c.target), e0);
    }
}

TEST(BlockAssign, ImpossibleGrowthIsOutOfMemoryAndChangesNothing) {
    auto a = row({1, 2, 3});
    // The element count would be 1e36, far beyond a 64-bit integer, so the product of the
    // dimensions has to be checked for overflow before it is used.
    EXPECT_THROW(assign(a, {num(1e18), num(1e18)}, num(1)), std::bad_alloc);
    // Here the count itself fits in a signed 64-bit integer, but at 8 bytes per double the block
    // needs 3.2e19 bytes, more than 2^64. The byte size needs its own check.
    EXPECT_THROW(assign(a, {num(4e18)}, num(1)), std::bad_alloc);
    EXPECT_EQ(elems(*a), (std::vector<double>{1, 2, 3}));
    // 2^32 + 1 grows to that many elements, never wrapping to element 1.
    auto b = typed<signed char>(1, 1, {5});
    // The product is 2^64 + 2^33 + 1, which would wrap to 2^33 + 1 in 64 bits. One-byte elements
    // leave the count as the part that overflows.
    EXPECT_THROW(assign(b, {num(4294967297.0), num(4294967297.0)}, num(1)), std::bad_alloc);
    EXPECT_EQ(elems(*b), std::vector<double>{5});
}

struct convert_case {
    const char* what;
    std::shared_ptr<za_obj> target;
    value v;
    // Expected second element read back as a double, which holds each 32-bit integer exactly, so
    // equality is a fair test for the integer targets too.
    double stored;
};

// Integer targets round halves away from zero and clamp to their range: 2.5 gives 3, -2.5 gives -3
// and 300 into int8 gives 127. A char counts as signed, so byte 0xC3 is 195 - 256 = -61; int32
// stores that, while uint8 clamps it to 0.
TEST(BlockAssign, ElementConversion) {
    const double inf = std::numeric_limits<double>::infinity();
    // Called once per row, so that rows of the same type do not write into one shared target.
    auto i8 = [] { return typed<signed char>(1, 2, {0, 0}); };
    auto i32 = [] { return typed<int>(1, 2, {0, 0}); };
    auto u8 = [] { return typed<unsigned char>(1, 2, {0, 0}); };
    const convert_case cases[] = {
        {"int8 saturates high", i8(), num(300), 127},
        {"int8 saturates low", i8(), num(-300), -128},
        {"int8 rounds half away", i8(), num(-2.5), -3},
        {"int8 NaN is 0", i8(), num(NAN), 0},
        {"int32 2.5", i32(), num(2.5), 3},
        {"int32 0.5", i32(), num(0.5), 1},
        {"int32 2.4999", i32(), num(2.4999), 2},
        {"int32 +Inf", i32(), num(inf), 2147483647},
        {"int32 -Inf", i32(), num(-inf), -2147483648.0},
        {"int32 3e9", i32(), num(3e9), 2147483647},
        {"int32 single 2^31", i32(), std::make_shared<za_obj>(2147483648.0f), 2147483647},
        {"int32 from uint32 max", i32(), std::make_shared<za_obj>(4294967295u), 2147483647},
        {"int32 from char byte 0xC3", i32(), std::make_shared<za_obj>(static_cast<char>(0xC3)), -61},
        {"uint8 from int8 -1", u8(), std::make_shared<za_obj>(static_cast<signed char>(-1)), 0},
        {"uint8 254.5", u8(), num(254.5), 255},
        {"uint8 -0.4", u8(), num(-0.4), 0},
        {"uint8 char byte 0xC3", u8(), std::make_shared<za_obj>(static_cast<char>(0xC3)), 0},
        {"uint8 logical true", u8(), std::make_shared<za_obj>(true), 1},
        {"logical 2 is true", mask({false, false}), num(2), 1},
        {"char from 65.4", std::make_shared<za_obj>("xy", zelv::ZA_CHAR), num(65.4), 65},
        {"double from char byte 0xE4", row({0, 0}), std::make_shared<za_obj>(static_cast<char>(0xE4)), -28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both elements exist already, so subscript 2 converts and stores without growing the
        // target.
        assign(c.target, {num(2)}, c.v);
        EXPECT_EQ(elems(*c.target)[1], c.stored);
        // The same through a two-element value, which takes the general kernel.
        auto again = std::make_shared<za_obj>(*c.target);
        again->copy_on_write(false);
        // Indexing the scalar with [1 1] repeats it, which gives one value for each of the two
        // elements the colon selects.
        inputs in{again, colon(), ref(c.v, {row({1, 1})})};
        outputs out;
        fn("block")(in, out);
        EXPECT_EQ(elems(*again)[1], c.stored);
    }
}

// The whole array changes type, so untouched elements are converted as well: the int8 3 becomes
// 3+0i. A single target stays single, even though the value is complex double.
TEST(BlockAssign, ComplexValueMakesTheTargetComplex) {
    auto a = typed<signed char>(1, 3, {1, 2, 3});
    assign(a, {num(2)}, std::make_shared<za_obj>(std::complex<double>(1.5, 2)));
    // Stops the test on a wrong type, since the payload is read as complex double right after.
    ASSERT_EQ(a->type(), zelv::ZA_COMPLEX_DOUBLE);
    const auto& m = a->payload<zelv::matrix<std::complex<double>>>();
    EXPECT_EQ(m[1], std::complex<double>(1.5, 2));
    EXPECT_EQ(m[2], std::complex<double>(3, 0));
    auto s = typed<float>(1, 2, {1, 2});
    assign(s, {num(1)}, std::make_shared<za_obj>(std::complex<double>(0, 1)));
    EXPECT_EQ(s->type(), zelv::ZA_COMPLEX_SINGLE);
}

// The copy is made before the writes, so a write that reached the shared payload would show up in
// b.
TEST(BlockAssign, CopyOnWriteBetweenValues) {
    auto a = row({1, 2, 3});
    auto b = std::make_shared<za_obj>(*a);  // b = a shares the payload
    assign(a, {num(1)}, num(9));            // scalar fast path
    assign(a, {row({2, 3})}, row({7, 8}));  // general kernel
    EXPECT_EQ(elems(*a), (std::vector<double>{9, 7, 8}));
    EXPECT_EQ(elems(*b), (std::vector<double>{1, 2, 3}));
    // A value assigned into itself reads its old elements.
    auto c = row({1, 2, 3});
    // Copying in place would go wrong: element 3 takes 1, then element 1 would read that new 1
    // instead of the old 3, giving 1 2 1.
    assign(c, {row({3, 2, 1})}, c);
    EXPECT_EQ(elems(*c), (std::vector<double>{3, 2, 1}));
}

TEST(BlockAssign, TargetSharingStorageWithAView) {
    auto base = iota({2, 3});
    const auto& m = base->payload<zelv::matrix<double>>();
    // The second row, as a strided view into the same block.
    auto v = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_DOUBLE), new zelv::matrix<double>(m.view(1, 3, 1, 2, 1)));
    // The view covers offsets 1, 3 and 5 of the base, and a fourth element at that step would fall
    // on offset 7, past the six that exist. Growth therefore needs storage of its own, and the
    // base must keep its contents.
    assign(v, {num(4)}, num(0));
    EXPECT_EQ(dims(*v), (std::vector<long>{1, 4}));
    EXPECT_EQ(elems(*v), (std::vector<double>{2, 4, 6, 0}));
    EXPECT_EQ(elems(*base), (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

TEST(BlockAssign, AppendsReuseCapacity) {
    auto a = empty();
    // Each subscript is one past the end. Copying the old elements on every append would move
    // about 5e9 of them in total, which is why spare capacity matters.
    for (int k = 1; k <= 100000; ++k) assign(a, {num(k)}, num(k));
    const auto& m = a->payload<zelv::matrix<double>>();
    ASSERT_EQ(m.size(), 100000);
    EXPECT_GE(m.capacity(), m.size());
    double sum = 0;
    for (long k = 0; k < m.size(); ++k) sum += m[k];
    EXPECT_EQ(sum, 100000.0 * 100001.0 / 2);
    // Two at a time through the general kernel: the spare room keeps earlier elements and zeros.
    auto c = empty();
    // Each pass stores k and then an explicit 0, giving 1 0 3 0 5 and so on; even offsets k
    // therefore hold k + 1 in the check below.
    for (int k = 1; k <= 20000; k += 2) assign(c, {row({double(k), double(k + 1)})}, row({double(k), 0}));
    const auto& cm = c->payload<zelv::matrix<double>>();
    ASSERT_EQ(cm.size(), 20000);
    for (long k = 0; k < cm.size(); ++k) ASSERT_EQ(cm[k], k % 2 ? 0.0 : double(k + 1));
    // A copy does not see the spare room, and writes stay private.
    auto b = std::make_shared<za_obj>(*a);
    // This append may find spare room behind storage that b was copied from, yet b must keep its
    // own length.
    assign(a, {num(100001)}, num(1));
    EXPECT_EQ(b->payload<zelv::matrix<double>>().size(), 100000);
}

TEST(BlockAssign, StringValueIntoNumbersNeedsItsBuiltin) {
    // Without the conversion builtin registered the assignment says which one is missing. The
    // library itself registers it, so it is taken out for the test and put back.
    zelv::BuiltinFunction f = nullptr;
    // The lookup also fills f, which is kept so that the same function can be registered again.
    const bool registered = zelv::lookup_shared_function("str2double", f);
    if (registered) zelv::unregister_shared_function("str2double");
    auto a = row({1, 2});
    // The failing attempt must come before the builtin is put back. EXPECT rather than ASSERT lets
    // the test go on after a mismatch and reach that step; returning early would leave later tests
    // in the process without it.
    EXPECT_EQ(error_of([&] { assign(a, {num(1)}, std::make_shared<za_obj>("7")); }), "内置函数 [\"str2double\"] 未找到。");
    EXPECT_EQ(elems(*a), (std::vector<double>{1, 2}));
    if (registered) zelv::register_shared_function("str2double", f);
    if (registered) {
        // The text is converted as a number: 7 is stored, not 55, the code of the character.
        assign(a, {num(1)}, std::make_shared<za_obj>("7"));
        EXPECT_EQ(elems(*a), (std::vector<double>{7, 2}));
    }
}

}  // namespace

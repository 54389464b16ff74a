// Parenthesis reference through block: result shapes, element order and subscript errors.
#include <gtest/gtest.h>

#include "index_support.hpp"

using namespace zt;

namespace {

// Calls block through the ref helper on small arrays and compares type, dimensions and elements
// with tables of expected results. A second table holds calls that must fail, matched on the full
// message text. Most targets come from iota, which counts up from 1 in column-major order, so an
// element's value is also its linear position. Further tests cover element types, separate storage
// of the result, and argument counts, for which block is called directly.
struct ref_case {
    const char* what;
    value target;
    std::vector<value> subs;
    std::vector<long> dims;
    std::vector<double> elems;
};

TEST(BlockReference, ShapesAndElements) {
    // When there are fewer subscripts than dimensions, the last one runs over the remaining
    // dimensions folded together. For a 2x3x4 array and two subscripts there are 3*4 = 12 columns,
    // so (1,12) is the 0-based position 0 + 11*2 = 22, whose value is 23. With a single subscript
    // the shape depends on both sides: a vector indexed by a vector takes the target's
    // orientation, while a matrix on either side gives the shape of the index.
    const ref_case cases[] = {
        {"A() keeps the shape", iota({2, 3}), {}, {2, 3}, {1, 2, 3, 4, 5, 6}},
        {"A(:) of a matrix is a column", iota({2, 3}), {colon()}, {6, 1}, {1, 2, 3, 4, 5, 6}},
        {"A(:) of 3-D", iota({2, 3, 4}), {colon()}, {24, 1}, {}},
        {"A(:,:) of 3-D folds the pages", iota({2, 3, 4}), {colon(), colon()}, {2, 12}, {}},
        {"A(2,:) of 3x4", iota({3, 4}), {num(2), colon()}, {1, 4}, {2, 5, 8, 11}},
        {"A(:,[3 1]) keeps the order", iota({3, 4}), {colon(), row({3, 1})}, {3, 2}, {7, 8, 9, 1, 2, 3}},
        {"A([1 1 1]) of a row", row({4, 5}), {row({1, 1, 1})}, {1, 3}, {4, 4, 4}},
        {"column index on a row gives a row", row({1, 2, 3, 4, 5}), {col({2, 4})}, {1, 2}, {2, 4}},
        {"matrix index on a row keeps its shape", row({1, 2, 3, 4, 5}), {dbl(2, 2, {1, 3, 2, 4})}, {2, 2}, {1, 3, 2, 4}},
        {"row index on a column gives a column", col({1, 2, 3, 4, 5}), {row({2, 4})}, {2, 1}, {2, 4}},
        {"row index on a matrix keeps its shape", iota({3, 4}), {row({2, 4})}, {1, 2}, {2, 4}},
        {"A(2,[1 3]) of 3x4", iota({3, 4}), {num(2), row({1, 3})}, {1, 2}, {2, 8}},
        {"A(1,:) of 2x3x4", iota({2, 3, 4}), {num(1), colon()}, {1, 12}, {}},
        {"A(1,12) of 2x3x4 reaches the folded dims", iota({2, 3, 4}), {num(1), num(12)}, {1, 1}, {23}},
        {"A(:,:,2) of 2x3x2", iota({2, 3, 2}), {colon(), colon(), num(2)}, {2, 3}, {7, 8, 9, 10, 11, 12}},
        {"empty mask on 2-D gives 0x0", iota({2, 2}), {mask({false, false, false, false})}, {0, 0}, {}},
        {"mask on a row", row({5, 6, 7}), {mask({true, false, true})}, {1, 2}, {5, 7}},
        {"empty index on a row", row({5, 6, 7}), {dbl(0, 0, {})}, {0, 0}, {}},
        {"1x0 index on a row", row({5, 6, 7}), {dbl(1, 0, {})}, {1, 0}, {}},
        {"nothing from a 2x3: A(zeros(1,0),:)", iota({2, 3}), {dbl(1, 0, {}), colon()}, {0, 3}, {}},
        {"int32 subscript", row({5, 6, 7}), {typed<int>(1, 1, {3})}, {1, 1}, {7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = ref(c.target, c.subs);
        EXPECT_EQ(r->type(), c.target->type());
        EXPECT_EQ(dims(*r), c.dims);
        // An empty list switches the element check off. Larger 3-D cases use this to test type and
        // shape alone, and for empty results the dimensions already say everything.
        if (!c.elems.empty()) {
            EXPECT_EQ(elems(*r), c.elems);
        }
    }
}

TEST(BlockReference, KeepsTheElementType) {
    auto a = typed<signed char>(1, 3, {1, -2, 3});
    auto r = ref(a, {num(2)});
    EXPECT_EQ(r->type(), zelv::ZA_INT8);
    EXPECT_EQ(elems(*r), std::vector<double>{-2});
    const std::complex<double> z[] = {{1, 2}, {3, 0}};
    // The selected element is 3+0i. Its imaginary part is zero, yet the result must stay complex
    // instead of collapsing to real.
    auto c = std::make_shared<za_obj>(z, 1L, 2L);
    EXPECT_EQ(ref(c, {num(2)})->type(), zelv::ZA_COMPLEX_DOUBLE);
    auto s = std::make_shared<za_obj>("hello", zelv::ZA_CHAR);
    auto t = ref(s, {row({1, 5})});
    EXPECT_EQ(t->type(), zelv::ZA_CHAR);
    EXPECT_EQ(t->as_string(), "ho");
}

TEST(BlockReference, ResultHasItsOwnStorage) {
    auto a = iota({2, 3});
    auto r = ref(a, {colon(), colon()});
    // Selecting everything is the case where a shared buffer would pass all value checks. Writing
    // 99 through the result exposes it, because the source must still start with 1.
    std::const_pointer_cast<za_obj>(r)->payload<zelv::matrix<double>>()[0] = 99;
    EXPECT_EQ(elems(*a)[0], 1);
}

struct error_case {
    const char* what;
    value target;
    std::vector<value> subs;
    const char* message;
};

TEST(BlockReference, SubscriptErrors) {
    // Elements are judged in order, and the first bad one picks the message: [4 0] on three
    // elements reports the bound, [0 4] the non-positive index. The large values guard against
    // narrowing before the bound test, since 4294967297 cut to 32 bits would be 1, a valid index.
    // In the folded case 3*4 = 12 is the bound, so 13 fails.
    const error_case cases[] = {
        {"beyond the end", row({1, 2, 3, 4, 5}), {num(6)}, "索引超出数组元素的边界(5)。"},
        {"zero", row({1, 2, 3, 4, 5}), {num(0)}, "数组索引必须为正整数或逻辑值。"},
        {"negative", row({1, 2, 3, 4, 5}), {num(-1)}, "数组索引必须为正整数或逻辑值。"},
        {"the bound test comes first", row({1, 2, 3}), {row({4, 0})}, "索引超出数组元素的边界(3)。"},
        {"the first bad element decides", row({1, 2, 3}), {row({0, 4})}, "数组索引必须为正整数或逻辑值。"},
        {"fraction", row({1, 2, 3}), {num(1.5)}, "数组索引必须为正整数、逻辑值、':' 或 'end'。"},
        {"NaN", row({1, 2, 3}), {num(NAN)}, "数组索引必须为正整数、逻辑值、':' 或 'end'。"},
        {"char", row({1, 2, 3}), {std::make_shared<za_obj>("a", zelv::ZA_CHAR)},
         "数组索引必须为正整数、逻辑值、':' 或 'end'。"},
        {"mask too long with a true beyond", row({1, 2, 3}), {mask({false, false, false, true})},
         "逻辑索引包含一个超出数组范围 3 的 true 值。"},
        {"2^32+1 is not 1", row({1, 2, 3, 4, 5}), {num(4294967297.0)}, "索引超出数组元素的边界(5)。"},
        {"1e300 is out of bounds", row({1, 2, 3, 4, 5}), {num(1e300)}, "索引超出数组元素的边界(5)。"},
        {"column beyond", iota({3, 4}), {num(1), num(5)}, "索引超出数组元素的边界(4)。"},
        {"folded last subscript", iota({2, 3, 4}), {num(1), num(13)}, "索引超出数组元素的边界(12)。"},
        {"void with subscript 1", undefined(), {num(1)}, "索引超出数组元素的边界(0)。"},
        {"void with a colon", undefined(), {colon()}, "暂不支持'void'类型数据的取下标操作。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(error_of([&] { ref(c.target, c.subs); }), c.message);
    }
}

TEST(BlockReference, LongMaskWithFalseTailIsAccepted) {
    // Length alone does not make a mask invalid. The fourth flag lies outside the three elements
    // but is false, so it selects nothing; the error table holds the same length with a true
    // there.
    auto r = ref(row({1, 2, 3}), {mask({true, false, false, false})});
    EXPECT_EQ(elems(*r), std::vector<double>{1});
}

TEST(BlockReference, ArgumentCounts) {
    inputs none;
    outputs one{std::make_shared<za_obj>()};
    EXPECT_EQ(error_of([&] { fn("block")(none, one); }), "输入参数过少。");
    // One input without subscripts is a valid call, so the error can come from the output side
    // alone, where the number of slots stands for the number of requested outputs.
    inputs in{row({1})};
    outputs two{std::make_shared<za_obj>(), std::make_shared<za_obj>()};
    EXPECT_EQ(error_of([&] { fn("block")(in, two); }), "输出参数过多。");
    // Also reachable under its qualified name.
    zelv::BuiltinFunction f = nullptr;
    EXPECT_TRUE(zelv::lookup_shared_function("builtin::block", f));
}

}  // namespace

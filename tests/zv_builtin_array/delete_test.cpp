// Deletion A(s...) = [] through block: linear and slab deletion, shapes and messages.
#include <gtest/gtest.h>

#include "index_support.hpp"

using namespace zt;

namespace {

// One deletion and the result it must leave. An empty elems list means the elements are not
// compared, so such a row checks the shape only. The target is rewritten in place, so each row
// builds its own array.
struct delete_case {
    const char* what;
    std::shared_ptr<za_obj> target;
    std::vector<value> subs;
    std::vector<long> dims;
    std::vector<double> elems;
};

// Runs each deletion on a fresh target and compares shape, then elements in column-major order.
// Dropping row 2 of the 3x4 array 1..12 takes 2, 5, 8 and 11 out of the columns and leaves 1, 3,
// 4, 6, 7, 9, 10, 12.
TEST(BlockDelete, Shapes) {
    // One subscript deletes linearly: a column stays a column, while a 2x3 matrix loses its shape
    // and becomes 1x5. With several subscripts the last one covers the remaining dims, so (:,2) on
    // 2x3x4 sees 2x12 and leaves 2x11. When every subscript is a colon the first dim drops to 0,
    // except that A(:) alone gives 0x0.
    const delete_case cases[] = {
        {"a(2)=[] on a row", row({1, 2, 3, 4, 5}), {num(2)}, {1, 4}, {1, 3, 4, 5}},
        {"repeated indices remove once", row({1, 2, 3, 4, 5}), {row({3, 1, 3})}, {1, 3}, {2, 4, 5}},
        {"column stays a column", col({1, 2, 3, 4, 5}), {row({1, 5})}, {3, 1}, {2, 3, 4}},
        {"matrix becomes a row", dbl(2, 3, {1, 2, 3, 4, 5, 6}), {num(2)}, {1, 5}, {1, 3, 4, 5, 6}},
        {"scalar leaves 0x1", row({7}), {num(1)}, {0, 1}, {}},
        {"3-D linear deletion", iota({2, 3, 4}), {num(5)}, {1, 23}, {}},
        {"A(:)=[]", iota({3, 4}), {colon()}, {0, 0}, {}},
        {"A(:,:)=[]", iota({2, 3}), {colon(), colon()}, {0, 3}, {}},
        {"A(:,:,:)=[] on 2-D", iota({2, 3}), {colon(), colon(), colon()}, {0, 3}, {}},
        {"A(:,:)=[] on 3-D", iota({2, 3, 4}), {colon(), colon()}, {0, 12}, {}},
        {"A(:,:,:)=[] on 3-D", iota({2, 3, 4}), {colon(), colon(), colon()}, {0, 3, 4}, {}},
        {"row deletion", iota({3, 4}), {num(2), colon()}, {2, 4}, {1, 3, 4, 6, 7, 9, 10, 12}},
        {"column deletion", iota({3, 4}), {colon(), row({1, 3})}, {3, 2}, {4, 5, 6, 10, 11, 12}},
        {"rows in any order", iota({3, 4}), {row({3, 1}), colon()}, {1, 4}, {2, 5, 8, 11}},
        {"page deletion", iota({2, 3, 4}), {colon(), colon(), num(2)}, {2, 3, 3}, {}},
        {"middle column of 3-D", iota({2, 3, 4}), {colon(), num(2), colon()}, {2, 2, 4}, {}},
        {"folded second subscript", iota({2, 3, 4}), {colon(), num(2)}, {2, 11}, {}},
        {"A(:,:,1)=[] on 2-D", iota({2, 3}), {colon(), colon(), num(1)}, {2, 3, 0}, {}},
        {"A(1,:,:)=[] on 2-D", iota({2, 3}), {num(1), colon(), colon()}, {1, 3}, {2, 4, 6}},
        {"nothing selected", row({1, 2, 3}), {mask({false, false, false})}, {1, 3}, {1, 2, 3}},
        {"nothing selected by []", iota({3, 4}), {colon(), empty()}, {3, 4}, {}},
        {"2x0: A(1,:)=[]", dbl(2, 0, {}), {num(1), colon()}, {1, 0}, {}},
        {"0x3: A([],1)=[] is allowed", dbl(0, 3, {}), {empty(), num(1)}, {0, 3}, {}},
        {"longer mask, false tail", row({1, 2, 3}), {mask({true, false, false, false})}, {1, 2}, {2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The 0x0 double on the right is what asks for a deletion. The table is const, but the
        // object behind c.target is not, so the result is read from the target itself.
        assign(c.target, c.subs, empty());
        EXPECT_EQ(dims(*c.target), c.dims);
        if (!c.elems.empty()) {
            EXPECT_EQ(elems(*c.target), c.elems);
        }
    }
}

// Survivors must be moved in their own type. 9007199254740993 is 2^53 + 1, which a double cannot
// hold, so a detour through double would turn it into 9007199254740992.
TEST(BlockDelete, KeepsTheTypeAndMovesBits) {
    auto a = typed<long>(1, 3, {9007199254740993L, -1, 5});
    assign(a, {num(2)}, empty());
    ASSERT_EQ(a->type(), zelv::ZA_INT64);
    const auto& m = a->payload<zelv::matrix<long>>();
    EXPECT_EQ(m[0], 9007199254740993L);
    EXPECT_EQ(m[1], 5);
    // Strings own memory, so they have to be moved as objects and not as raw bytes. Removing the
    // first one shifts both survivors down a place.
    auto s = std::make_shared<za_obj>(std::vector<std::string>{"a", "bb", "ccc"}, 1, 3);
    assign(s, {num(1)}, empty());
    const auto& t = s->payload<zelv::matrix<std::string>>();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0], "bb");
    EXPECT_EQ(t[1], "ccc");
}

// Being empty is not enough to delete: a char value made from "" and a 1x0 double are both taken
// as right sides of an ordinary assignment and fail the size check against one selected element.
TEST(BlockDelete, EmptyValuesOfOtherTypesAreAssignments) {
    auto a = row({1, 2, 3, 4, 5});
    EXPECT_EQ(error_of([&] { assign(a, {num(2)}, std::make_shared<za_obj>("", zelv::ZA_CHAR)); }),
              "无法执行赋值，因为左侧的索引与右侧的大小不兼容。");
    EXPECT_EQ(error_of([&] { assign(a, {num(2)}, dbl(1, 0, {})); }),
              "无法执行赋值，因为左侧的索引与右侧的大小不兼容。");
    // Still 1x5 after two failed calls; had either been taken for a deletion, this would be 1x4.
    EXPECT_EQ(dims(*a), (std::vector<long>{1, 5}));
}

// One rejected deletion. The message is compared as a whole, so a case also fixes which check
// reports first when several would apply.
struct delete_error {
    const char* what;
    std::shared_ptr<za_obj> target;
    std::vector<value> subs;
    const char* message;
};

// Each case must fail with its own text and leave the target's dims alone. A(1,4) on a 2x3 array
// breaks two rules, a column beyond 3 and two non-colon subscripts, and the bounds message wins. A
// mask longer than the array fails only for a true value past the end; the Shapes test accepts a
// false tail.
TEST(BlockDelete, Errors) {
    const delete_error cases[] = {
        {"two non-colons", iota({2, 3}), {num(1), num(2)}, "空赋值只能具有一个非冒号索引。"},
        {"empty and a number on a non-empty array", iota({2, 3}), {empty(), num(1)}, "空赋值只能具有一个非冒号索引。"},
        {"beyond the end", row({1, 2, 3, 4, 5}), {num(6)}, "索引超出数组元素的边界(5)。"},
        {"zero", row({1, 2, 3, 4, 5}), {num(0)}, "数组索引必须为正整数或逻辑值。"},
        {"fraction", row({1, 2, 3, 4, 5}), {num(1.5)}, "数组索引必须为正整数、逻辑值、':' 或 'end'。"},
        {"mask beyond", row({1, 2, 3, 4, 5}), {mask({false, false, false, false, false, true})},
         "逻辑索引包含一个超出数组范围 5 的 true 值。"},
        {"bounds before the non-colon count", iota({2, 3}), {num(1), num(4)}, "索引超出数组元素的边界(3)。"},
        {"undefined variable", undefined(), {num(1)}, "必须从现有变量中删除。"},
        {"no subscript", iota({2, 3}), {}, "赋值左侧的索引表达式必须至少包含一个下标。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the call, because assign works on the target itself and the old shape could
        // not be read afterwards.
        const std::vector<long> d0 = dims(*c.target);
        EXPECT_EQ(error_of([&] { assign(c.target, c.subs, empty()); }), c.message);
        EXPECT_EQ(dims(*c.target), d0);
    }
}

// b is a copy of the za_obj that a points to. Deleting through a must detach it from anything the
// two hold in common, so b keeps all three elements.
TEST(BlockDelete, SharedPayloadIsNotChanged) {
    auto a = row({1, 2, 3});
    auto b = std::make_shared<za_obj>(*a);
    assign(a, {num(1)}, empty());
    EXPECT_EQ(elems(*a), (std::vector<double>{2, 3}));
    EXPECT_EQ(elems(*b), (std::vector<double>{1, 2, 3}));
}

TEST(BlockDelete, GrowthAfterDeletionFillsZeros) {
    // The spare room a deletion leaves holds old elements; growth must not show them.
    auto a = row({1, 2, 3, 4, 5, 6, 7, 8});
    assign(a, {row({7, 8})}, empty());
    // Six elements are left, so writing index 8 grows the row by two. Nothing assigns position 7,
    // which must therefore read 0 and not the 7 that was deleted from it.
    assign(a, {num(8)}, num(1));
    EXPECT_EQ(elems(*a), (std::vector<double>{1, 2, 3, 4, 5, 6, 0, 1}));
}

}  // namespace

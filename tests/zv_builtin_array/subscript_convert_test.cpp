// ind2sub and sub2ind.
#include <gtest/gtest.h>

#include <cmath>

#include <zelvara/zv_worker/help_registry.hpp>

#include "index_support.hpp"

using namespace zt;

namespace {

// Calls ind2sub, sub2ind and the subsindex family through the function table and checks their
// results as flat vectors of doubles, or their error texts. The helpers pack the arguments and
// create the output slots before the call, since the builtin writes through them, and tests differ
// in how many slots they ask for. The last test checks help and internal function lookups instead.
std::vector<std::vector<double>> ind2sub(value sz, value ind, std::size_t n) {
    inputs in{sz, ind};
    outputs out;
    for (std::size_t k = 0; k < n; ++k) out.push_back(std::make_shared<za_obj>());
    fn("ind2sub")(in, out);
    std::vector<std::vector<double>> r;
    for (auto& o : out) r.push_back(elems(*o));
    return r;
}

std::vector<double> sub2ind(std::vector<value> args) {
    inputs in(args.begin(), args.end());
    outputs out{std::make_shared<za_obj>()};
    fn("sub2ind")(in, out);
    return elems(*out[0]);
}

TEST(SubscriptConversion, Ind2sub) {
    using V = std::vector<std::vector<double>>;
    // Column-major and one-based: index 4 in a 3x3 size gives row (4-1)%3+1 = 1 and column
    // (4-1)/3+1 = 2.
    EXPECT_EQ(ind2sub(row({3, 3}), row({3, 4, 5, 6}), 2), (V{{3, 1, 2, 3}, {1, 2, 2, 2}}));
    // With fewer outputs than dimensions the last output folds the rest: 24 = 2 + (12-1)*2, so
    // column 12 of 3*4.
    EXPECT_EQ(ind2sub(row({2, 3, 4}), num(24), 2), (V{{2}, {12}}));
    EXPECT_EQ(ind2sub(row({2, 3, 4}), num(24), 3), (V{{2}, {3}, {4}}));
    // Outputs beyond the given dimensions are 1.
    EXPECT_EQ(ind2sub(row({2, 3, 4}), num(24), 4), (V{{2}, {3}, {4}, {1}}));
    EXPECT_EQ(ind2sub(row({2, 3}), typed<int>(1, 1, {5}), 1), (V{{5}}));
    EXPECT_EQ(ind2sub(col({2, 3}), num(5), 2), (V{{1}, {3}}));
    // A size with no rows gives NaN subscripts rather than an error.
    auto nan = ind2sub(row({0, 3}), row({1, 2}), 2);
    EXPECT_TRUE(std::isnan(nan[0][0]) && std::isnan(nan[1][1]));
    // The column size vector that worked for two outputs is refused for four.
    EXPECT_EQ(error_of([&] { ind2sub(col({2, 3}), num(5), 4); }),
              "返回多个输出时，大小向量必须为包含至少 2 个元素的实数行向量。");
    EXPECT_EQ(error_of([&] { ind2sub(num(5), num(1), 2); }), "大小向量必须为包含至少 2 个元素的实数向量。");
}

TEST(SubscriptConversion, Sub2ind) {
    // First element: 1 + (2-1)*3 = 4.
    EXPECT_EQ(sub2ind({row({3, 3}), row({1, 2, 3, 1}), row({2, 2, 2, 3})}), (std::vector<double>{4, 5, 6, 7}));
    // The scalar row subscript is repeated for each column.
    EXPECT_EQ(sub2ind({row({3, 3}), num(2), row({1, 2, 3})}), (std::vector<double>{2, 5, 8}));
    EXPECT_EQ(sub2ind({row({2, 3}), num(1), num(1), num(1)}), (std::vector<double>{1}));
    // Fractions pass through unrounded: 1.5 + (1-1)*2 = 1.5.
    EXPECT_EQ(sub2ind({row({2, 3}), num(1.5), num(1)}), (std::vector<double>{1.5}));
    EXPECT_EQ(error_of([&] { sub2ind({row({2, 3}), num(7)}); }), "下标超出范围。");
    // An extra trailing subscript may be 1, as above, but 2 leaves the array.
    EXPECT_EQ(error_of([&] { sub2ind({row({2, 3}), num(1), num(1), num(2)}); }), "下标超出范围。");
    EXPECT_EQ(error_of([&] { sub2ind({row({2, 3}), row({1, 2}), col({1, 2})}); }),
              "下标参量必须为标量或大小相同的数组。");
    EXPECT_EQ(error_of([&] { sub2ind({row({2, 3}), std::make_shared<za_obj>(static_cast<int>(zelv::ZA_CELL), new zelv::cell_array(1, 1))}); }),
              "该输入暂不支持。");
}

TEST(SubscriptConversion, SubsindexRefusesOrdinaryValues) {
    for (const char* name : {"subsindex", "subsind", "builtin::subsind"}) {
        SCOPED_TRACE(name);
        inputs one{num(1)};
        outputs out{std::make_shared<za_obj>()};
        EXPECT_EQ(error_of([&] { fn(name)(one, out); }), "无法将 double 类型的变量转化为下标索引。");
        inputs two{num(1), num(2)};
        EXPECT_EQ(error_of([&] { fn(name)(two, out); }), "输入参数过多。");
        inputs none;
        EXPECT_EQ(error_of([&] { fn(name)(none, out); }), "输入参数过少。");
    }
}

TEST(Registration, HelpTexts) {
    const char* h = zelv::lookup_help("block");
    ASSERT_NE(h, nullptr);
    // rfind at position 0 tests for a prefix, so the rest of the help text may change freely.
    EXPECT_EQ(std::string(h).rfind("\nblock 获取或修改矩阵的子块（内部函数，用户不必使用）。\n", 0), 0u);
    // Two null pointers would compare equal below, so one of the texts must exist first.
    ASSERT_NE(zelv::lookup_help("brace_set"), nullptr);
    EXPECT_STREQ(zelv::lookup_help("brace_get"), zelv::lookup_help("brace_set"));
    EXPECT_NE(zelv::lookup_internal_function("struct_set_merge"), nullptr);
    EXPECT_NE(zelv::lookup_internal_function("brace_get_lhs"), nullptr);
}

}  // namespace

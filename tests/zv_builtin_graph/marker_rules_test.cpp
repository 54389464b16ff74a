/*
 * Checks the marker rules directly on plain numbers, lists and dimensions, with no figure or axes.
 * Rules that refuse input throw std::invalid_argument, and failure turns that into text, so a
 * table can pair a call with the message it should give. Rules that compute something are compared
 * by value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "objects/marker_rules.hpp"

namespace {

using namespace zelv::graph::marker;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The message of the failure, empty when the call passes.
std::string failure(const std::function<void()>& call) {
    // Only std::invalid_argument becomes text. Any other exception passes through and fails the
    // test, so it can't be mistaken for a refusal.
    try {
        call();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return {};
}

TEST(MarkerRules, ScatterSizeDataAndMarkerSize) {
    const std::string bad = "大小数据必须为正的数值类型的向量或为 nan。";
    EXPECT_EQ(failure([] { checkScatterSizeData({36, 0}); }), bad);
    EXPECT_EQ(failure([] { checkScatterSizeData({-1}); }), bad);
    // NaN is allowed and so is a tiny positive area; the bound is zero itself, which is refused.
    EXPECT_EQ(failure([] { checkScatterSizeData({36, kNaN, 1e-9}); }), "");
    EXPECT_NEAR(scatterMarkerSize(36), 6.7703, 1e-4);
    EXPECT_TRUE(std::isnan(scatterMarkerSize(kNaN)));
}

TEST(MarkerRules, SizeDataRangeFollowsFiniteValues) {
    struct Case {
        std::vector<double> data;
        std::pair<double, double> expected;
    };
    const Case cases[] = {
        {{4, 4, 4}, {3, 4}},
        {{kInf, kNaN}, {0, 1}},
        {{7, kNaN, 2, -kInf, 9}, {2, 9}},
        {{}, {1, 20}},  // an empty list keeps the new chart's range
    };
    for (const Case& c : cases) {
        // The function changes the pair in place, so each case starts again from 1 to 20.
        // Otherwise the empty list would keep the previous case's result.
        std::pair<double, double> range{1, 20};
        updateSizeDataRange(c.data, range);
        EXPECT_EQ(range, c.expected) << c.data.size();
    }
}

TEST(MarkerRules, BubbleSizesClampToTheLimits) {
    const std::pair<double, double> limits{1, 10}, sizes{5, 20};
    // Between the limits the size grows by 15 over a span of 9, so 5.5 gives 5 + 4.5 * 15 / 9 =
    // 12.5.
    const double data[] = {0, 1, 5.5, 10, 12};
    const double expected[] = {5, 5, 12.5, 20, 20};
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(bubbleMarkerSize(data[i], limits, sizes), expected[i]) << data[i];
}

TEST(MarkerRules, AlphaMapping) {
    EXPECT_EQ(mappedAlphas({1, 3, 5}, "scaled", {2, 4}), (std::vector<double>{0, 0.5, 1}));
    EXPECT_EQ(mappedAlphas({1, 3, 5}, "none", {2, 4}), (std::vector<double>{1, 1, 1}));
    // The mapping name matches in any case: as "none", 5 is held at 1, while "scaled" below turns
    // it into 0.5.
    EXPECT_EQ(mappedAlphas({0, 5, 10}, "None", {0, 10}), (std::vector<double>{0, 1, 1}));
    EXPECT_EQ(mappedAlphas({0, 5, 10}, "scaled", {0, 10}), (std::vector<double>{0, 0.5, 1}));
    // Equal values leave no span to divide by, and 0 / 0 gives NaN, so callers have to expect it.
    std::vector<double> same{3, 3};
    normalizeToUnitRange(same);
    EXPECT_TRUE(std::isnan(same[0]) && std::isnan(same[1]));
}

TEST(MarkerRules, ValueChecks) {
    const std::string rgb = "RGB 三元组无效。指定由 0 到 1 之间的值组成的三元素向量。";
    const std::string count = "NumBubbles 必须是 2 或者 3。";
    const std::string labels = "limitLabels 元素个数必须是 2 或者 3。";
    struct Case {
        std::function<void()> call;
        std::string expected;
    };
    // NaN in a triple is refused like a number out of range. Two bubble counts fail as not being a
    // scalar, though 2 and 3 are each valid. The wrong kind of labels is reported ahead of their
    // number.
    const Case cases[] = {
        {[] { checkRgbTriple({0.2, 0.4, 1}); }, ""},
        {[] { checkRgbTriple({0.2, 0.4, 1.2}); }, rgb},
        {[] { checkRgbTriple({-0.1, 0.4, 1}); }, rgb},
        {[] { checkRgbTriple({0.5, kNaN, 1}); }, rgb},
        {[] { checkNumBubbles({2}); }, ""},
        {[] { checkNumBubbles({3}); }, ""},
        {[] { checkNumBubbles({4}); }, count},
        {[] { checkNumBubbles({2.5}); }, count},
        {[] { checkNumBubbles({2, 3}); }, "NumBubbles 必须是数值标量。"},
        {[] { checkLimitLabels(true, 2); }, ""},
        {[] { checkLimitLabels(true, 3); }, ""},
        {[] { checkLimitLabels(true, 1); }, labels},
        {[] { checkLimitLabels(true, 4); }, labels},
        {[] { checkLimitLabels(false, 4); }, "limitLabels 必须是字符串数组或字符向量元胞数组。"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(failure(cases[i].call), cases[i].expected) << i;
}

TEST(MarkerRules, QuiverGrid) {
    const std::string bad = "X 的大小必须与 U 的大小或 U 的列数匹配。";
    const std::vector<long> u{3, 4};
    struct Case {
        std::vector<long> x;
        std::string expected;
    };
    // With U of 3 by 4, a vector of 4 passes lying or standing. Matching the element count isn't
    // enough: 2 by 6 also holds 12 but is refused, as is 1 by 1 by 4.
    const Case cases[] = {
        {{1, 4}, ""}, {{4, 1}, ""}, {{3, 4}, ""}, {{1, 3}, bad}, {{3, 1}, bad}, {{2, 6}, bad}, {{1, 1, 4}, bad},
    };
    for (const Case& c : cases) EXPECT_EQ(failure([&] { checkQuiverGrid(c.x, u); }), c.expected) << c.x[0] << "x" << c.x[1];
    // The limit is on the number of dimensions, not their sizes: four are refused, three pass.
    EXPECT_EQ(failure([] { checkQuiverDataDims("XData", {2, 2, 2, 2}); }), "XData 不支持维度超过 3 的数据");
    EXPECT_EQ(failure([] { checkQuiverDataDims("XData", {2, 2, 2}); }), "");
}

}  // namespace

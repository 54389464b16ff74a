#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "objects/scatter_jitter.hpp"

namespace {

using namespace zelv::graph::marker;

// Draws 0.5, 1, 0, 0.75, ... so each member's value shows which draw it took.
std::function<double()> cycle(std::vector<double> values) {
    auto pos = std::make_shared<std::size_t>(0);
    return [values, pos] { return values[(*pos)++ % values.size()]; };
}

// Groups by a linear search over the sorted distinct values, as the plain definition reads.
std::vector<double> reference(const std::vector<double>& keys, const std::vector<double>& v, bool sparse,
                              const std::function<double()>& uniform) {
    const std::size_t n = keys.size();
    std::vector<double> distinct(keys);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<std::vector<std::int64_t>> counts(distinct.size());
    std::vector<double> lows(distinct.size()), widths(distinct.size());
    std::int64_t most = 0;
    for (std::size_t g = 0; g < distinct.size(); ++g) {
        double lo = INFINITY, hi = -INFINITY;
        for (std::size_t i = 0; i < n; ++i)
            if (keys[i] == distinct[g]) lo = std::min(lo, v[i]), hi = std::max(hi, v[i]);
        const double range = hi - lo;
        const auto k = static_cast<std::int32_t>(range);
        double w = k != 0 ? range / k : range / 0.00001;
        if (w == 0) w = 0.00001;
        lows[g] = lo, widths[g] = w;
        counts[g].assign(k + 1, 0);
        for (std::size_t i = 0; i < n; ++i)
            if (keys[i] == distinct[g]) most = std::max(most, ++counts[g][static_cast<std::int32_t>((v[i] - lo) / w)]);
    }
    const double d = most - 1 != 0 ? most - 1 : 1;
    std::vector<double> base(n, 0.0);
    for (std::size_t g = 0; g < distinct.size(); ++g)
        for (std::size_t i = 0; i < n; ++i)
            if (keys[i] == distinct[g]) {
                double density = (counts[g][static_cast<std::int32_t>((v[i] - lows[g]) / widths[g])] - 1) / d;
                if (density == 0 && sparse) density = 1;
                base[i] = (2 * uniform() - 1) * density;
            }
    return base;
}

TEST(ScatterJitter, DensityMatchesThePlainGroupingOnManyGroups) {
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> group(0, 49);
    std::normal_distribution<double> spread(0, 4);
    std::vector<double> keys(3000), v(3000);
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = group(gen), v[i] = spread(gen);
    for (bool sparse : {true, false}) {
        const auto fast = densityJitterBase(keys, v, keys.size(), sparse, cycle({0.1, 0.9, 0.35, 0.6}));
        const auto slow = reference(keys, v, sparse, cycle({0.1, 0.9, 0.35, 0.6}));
        ASSERT_EQ(fast.size(), slow.size());
        for (std::size_t i = 0; i < fast.size(); ++i) ASSERT_DOUBLE_EQ(fast[i], slow[i]) << i;
    }
}

TEST(ScatterJitter, DensityDrawsInGroupOrderAndScalesByCrowding) {
    // Groups 1 (points 1, 3, 4) then 2 (points 0, 2); points 3 and 4 share a bin.
    const std::vector<double> keys{2, 1, 2, 1, 1};
    const std::vector<double> v{0, 1.3, 5, 0, 0.2};
    const auto base = densityJitterBase(keys, v, 5, true, cycle({1, 0.75, 0, 0.5, 0.25}));
    // Densities 0, 1, 1 in group 1 and 0, 0 in group 2; the sparse rule lifts the zeros to 1.
    const std::vector<double> expected{0, 1, -0.5, 0.5, -1};
    EXPECT_EQ(base, expected);
    const auto dense = densityJitterBase(keys, v, 5, false, cycle({1, 0.75, 0, 0.5, 0.25}));
    EXPECT_EQ(dense, (std::vector<double>{0, 0, 0, 0.5, -1}));
}

TEST(ScatterJitter, DensityEdgeCasesGiveZeros) {
    const auto draw = cycle({1});
    const double inf = std::numeric_limits<double>::infinity();
    // A NaN key or a non-finite measured value leaves every offset zero.
    EXPECT_EQ(densityJitterBase({1, NAN, 1}, {0, 0, 1}, 3, true, draw), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(densityJitterBase({1, 2, 2}, {0, inf, 1}, 3, true, draw), (std::vector<double>{0, 0, 0}));
    // A group whose range does not fit the bins keeps zeros; the others are jittered.
    EXPECT_EQ(densityJitterBase({1, 1, 2, 2}, {0, 1e12, 0, 1}, 4, true, draw), (std::vector<double>{0, 0, 1, 1}));
    // Only the first n points take part.
    EXPECT_EQ(densityJitterBase({1, 1, 1}, {0, 0, 0}, 2, true, draw).size(), 2u);
}

TEST(ScatterJitter, SpacingIsTheSmallestGapOfDistinctValues) {
    JitterAxis axis;
    updateAxisSpacing(axis, {3, 1, 3, 1.5, NAN});
    EXPECT_DOUBLE_EQ(axis.spacing, 0.5);
    ASSERT_EQ(axis.distinct.size(), 4u);
    EXPECT_TRUE(std::isnan(axis.distinct.back()));
    JitterAxis single;
    updateAxisSpacing(single, {2, 2});
    EXPECT_EQ(single.spacing, 1.0);
    updateAxisSpacing(single, {});
    EXPECT_EQ(single.distinct, (std::vector<double>{2}));
}

TEST(ScatterJitter, RandomOffsetsRepeatAndKeepTheirBase) {
    JitterAxis y;
    y.type = "randn";
    y.halfWidth = 0.5;
    y.dataChanged = true;
    computeRandomJitter({&y}, 4, cycle({0.5}));
    const auto first = y.offsets;
    ASSERT_EQ(first.size(), 4u);
    EXPECT_NE(first[0], first[1]);
    computeRandomJitter({&y}, 4, cycle({0.5}));
    EXPECT_EQ(y.offsets, first);  // the same data set twice gives the same offsets
    for (std::size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(y.randnBase[i] * 0.5, first[i]);

    // A kept base shorter than the points draws only the missing values.
    JitterAxis x;
    x.type = "rand";
    x.halfWidth = 2;
    x.randBase = {0.25, -0.5};
    computeRandomJitter({&x}, 3, cycle({1}));
    EXPECT_EQ(x.offsets, (std::vector<double>{0.5, -1, 2}));
    EXPECT_EQ(x.randBase, (std::vector<double>{0.25, -0.5, 1}));

    // A width change rescales the kept base; positions add the offsets.
    x.halfWidth = 1;
    rescaleJitter(x);
    EXPECT_EQ(x.offsets, (std::vector<double>{0.25, -0.5, 1}));
    updatePositions(x, {10, 20, 30, 40});
    EXPECT_EQ(x.positions, (std::vector<double>{10.25, 19.5, 31}));
    x.offsets.clear();
    updatePositions(x, {10, 20});
    EXPECT_EQ(x.positions, (std::vector<double>{10, 20}));
}

}  // namespace

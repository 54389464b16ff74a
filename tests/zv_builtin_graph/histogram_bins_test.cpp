// The histogram bin routines and the counting kernel, by tables of cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "plot2d/histogram_bins.hpp"

namespace {

using namespace zelv::graph;

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// The size check returns from this helper on a mismatch, before `actual` could be indexed past its
// end. The calling test goes on with its next case.
void expectEdges(const std::vector<double>& actual, const std::vector<double>& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(actual[k], expected[k], 1e-12) << what << " edge " << k;
}

TEST(HistogramBins, Statistics) {
    struct Case {
        std::vector<double> values;
        double mean, median, spread, iqr;
    };
    // The spread is the root mean square distance from the median, not from the mean. For 10, 1,
    // 4, 2, 3 the median is 3, the squares add up to 55, and 55 / 5 = 11; around the mean of 4 it
    // would be 10. The quartiles of the same list lie at ranks 1.5 and 4.5, which gives 1.5 and 7,
    // so 5.5 between them.
    const Case cases[] = {
        {{10, 1, 4, 2, 3}, 4, 3, std::sqrt(11.0), 5.5},
        {{4, 3, 2, 1}, 2.5, 2.5, 1.118033988749895, 2.5},
        {{7}, 7, 7, 0, 0},
    };
    for (const Case& c : cases) {
        BinStatistics s;
        binStatistics(c.values, s);
        EXPECT_DOUBLE_EQ(s.mean, c.mean);
        EXPECT_DOUBLE_EQ(s.median, c.median);
        EXPECT_NEAR(s.spread, c.spread, 1e-12);
        EXPECT_NEAR(s.interquartileRange, c.iqr, 1e-12);
    }
    // Empty input must leave the caller's structure as it was.
    BinStatistics untouched{1, 2, 3, 4};
    binStatistics({}, untouched);
    EXPECT_EQ(untouched.median, 2);
}

// Large inputs take the bucketed selection; its median and quartiles are those of a full sort,
// with repeated values and a far outlier that crowds everything into few buckets.
TEST(HistogramBins, StatisticsOfLargeInputsMatchASort) {
    std::mt19937 random(3);
    std::normal_distribution<double> normal(0, 1);
    for (const double outlier : {0.0, 1e300}) {
        // Odd counts have one middle value, the even count averages two.
        for (const std::size_t n : {70001u, 70002u, 200003u}) {
            std::vector<double> v(n);
            // Multiples of 0.1, nearly all within 45 of zero, so tens of thousands of draws share
            // some hundreds of distinct values.
            for (double& x : v) x = std::round(normal(random) * 100) / 10;
            v[n / 2] = outlier;
            std::vector<double> sorted = v;
            std::sort(sorted.begin(), sorted.end());
            BinStatistics large;
            binStatistics(v, large);
            // The same rules over the sorted copy.
            const auto at = [&](double h) {
                // `h` is a one-based rank that may be fractional; `i` and `j` are the zero-based
                // neighbours, held inside the list. With n = 5 and h = 1.5 they are 0 and 1, each
                // weighted 0.5. A whole rank such as 3 makes both of them 2.
                const double i = std::max(0.0, std::round(h - 0.5) - 1), j = std::min(std::round(h + 0.4) - 1, n - 1.0);
                const double a = sorted[static_cast<std::size_t>(i)], b = sorted[static_cast<std::size_t>(j)];
                // The two weights add up to j - i, so equal neighbours would give 0 instead of the
                // value; that case has to return early.
                return i == j ? a : (j - h + 1) * a + (h - 1 - i) * b;
            };
            // The rank is whole for an odd n: 70001 gives 35001, and both positions are 35000. For
            // 70002 it is 35001.5, and positions 35000 and 35001 are averaged.
            const double p = (n + 1) / 2.0;
            const double mi = std::max(0.0, std::round(p - 0.5) - 1), mj = std::min(std::round(p + 0.4) - 1, n - 1.0);
            const double median = mi == mj ? sorted[static_cast<std::size_t>(mi)]
                                           : (sorted[static_cast<std::size_t>(mi)] + sorted[static_cast<std::size_t>(mj)]) / 2;
            // Compared exactly, not within a tolerance: selection must find the very elements that
            // sorting finds and combine them with the same arithmetic.
            EXPECT_EQ(large.median, median) << n;
            EXPECT_EQ(large.interquartileRange, at(3 * (n + 1) / 4.0) - at((n + 1) / 4.0)) << n;
        }
    }
}

TEST(HistogramBins, EdgeRoutines) {
    struct Case {
        const char* what;
        std::vector<double> edges;
        double width;
        std::vector<double> expected;
        double expectedWidth;
    };
    std::vector<Case> cases;
    {
        // The routines change `w` in place. The braces evaluate their items from left to right, so
        // the `w` after the call is the resulting width, here 0.37 brought down to 0.3. A count of
        // 0 leaves the number of bins free; the edges start at or below 0.1 and end at or above
        // 2.0.
        double w = 0.37;
        cases.push_back({"nice automatic", niceBinEdges(w, 0.1, 2.0, 0), w, {0, 0.3, 0.6, 0.9, 1.2, 1.5, 1.8, 2.1}, 0.3});
    }
    {
        // Three bins of 7/3 would fit the data exactly. At width 2, three bins from 0 would stop
        // at 6, short of 8, so the width becomes 3.
        double w = 7.0 / 3;
        cases.push_back({"nice fixed count", niceBinEdges(w, 1, 8, 3), w, {0, 3, 6, 9}, 3});
    }
    {
        double w = 2;
        cases.push_back({"nice exact", niceBinEdges(w, 0, 8, 4), w, {0, 2, 4, 6, 8}, 2});
    }
    {
        // The limits stay the outer edges and the width gives way: 1 / 0.3 is 3.33, taken up to 4
        // bins of 0.25.
        double w = 0.3;
        cases.push_back({"limits", limitBinEdges(w, 0, 1), w, {0, 0.25, 0.5, 0.75, 1}, 0.25});
    }
    {
        // Free integer bins are centred on the whole numbers, so their edges lie at halves.
        double w = 0;
        const std::vector<double> v{1, 2, 3};
        cases.push_back({"integers free", integerBinEdges(v, w, false, 1, 3), w, {0.5, 1.5, 2.5, 3.5}, 1});
    }
    {
        // Fixed limits replace the outer halves, which leaves half-wide bins at both ends, 1 to
        // 1.5 and 4.5 to 5. The reported width is still 1.
        double w = 0;
        const std::vector<double> v{1, 2, 3};
        cases.push_back({"integers fixed", integerBinEdges(v, w, true, 1, 5), w, {1, 1.5, 2.5, 3.5, 4.5, 5}, 1});
    }
    {
        // An upper limit between half-integers still ends the list.
        double w = 0;
        const std::vector<double> v{1, 2};
        cases.push_back({"integers fixed, fractional limit", integerBinEdges(v, w, true, 1, 3.2), w, {1, 1.5, 2.5, 3.2}, 1});
    }
    {
        // Without values, one bin around zero comes back, the limits are not used, and the width
        // passed in is kept.
        double w = 5;
        cases.push_back({"integers without values", integerBinEdges({}, w, false, 0, 1), w, {-0.5, 0.5}, 5});
    }
    {
        // A single 2.5 is enough to rule out integer bins, though the other four values are whole.
        double w = 0;
        const std::vector<double> v{1, 2, 2.5, 3, 7};
        cases.push_back({"auto, not integers", binEdgesByMethod(v, "auto", w, false, 1, 7), w, {0, 5, 10}, 5});
    }
    {
        double w = 0;
        const std::vector<double> v{1, 2, 2, 3};
        cases.push_back({"auto, integers", binEdgesByMethod(v, "auto", w, false, 1, 3), w, {0.5, 1.5, 2.5, 3.5}, 1});
    }
    {
        // NaN and infinity do not count as data here, which leaves one bin over the fixed limits.
        double w = 0;
        const std::vector<double> v{nan, inf};
        cases.push_back({"sturges without finite values", binEdgesByMethod(v, "sturges", w, true, 0, 1), w, {0, 1}, 1});
    }
    for (const Case& c : cases) {
        expectEdges(c.edges, c.expected, c.what);
        EXPECT_NEAR(c.width, c.expectedWidth, 1e-12) << c.what;
    }
    // Width 1 would need about a million bins, against at most 65536. Width 10 would still need
    // about 100000, so 100 is the first power of ten that fits.
    double w = 0;
    const std::vector<double> wide{0, 1000000};
    const std::vector<double> e = binEdgesByMethod(wide, "integers", w, false, 0, 1000000);
    EXPECT_EQ(w, 100);
    EXPECT_LE(e.size(), 65537u);
    // Whole numbers over more than 50 go by the Scott rule.
    std::vector<double> spread;
    for (int k = 0; k <= 100; ++k) spread.push_back(k);
    w = 0;
    binEdgesByMethod(spread, "auto", w, false, 0, 100);
    EXPECT_NE(w, 1);
    // A method name that is not known gives no edges at all.
    EXPECT_TRUE(binEdgesByMethod(spread, "none", w, false, 0, 100).empty());
}

// The counts of the kernel against a direct reading of each rule, on even and uneven edges.
TEST(HistogramBins, CountingKernelFollowsTheEdgeRules) {
    std::mt19937 random(7);
    std::normal_distribution<double> normal(0, 1);
    std::vector<double> data;
    // Multiples of 0.25, so a large share of the values falls exactly on an edge, where the two
    // rules differ.
    for (int k = 0; k < 20000; ++k) data.push_back(std::round(normal(random) * 8) / 4);
    for (double v : {nan, inf, -inf, -2.0, 2.0, 1.0, 1.5}) data.push_back(v);
    // Besides even and uneven spacing, the lists hold a bin of zero width (-2 to -2), infinite
    // outer edges, and steps of a third that are not exact in floating point.
    const std::vector<std::vector<double>> edgeLists = {
        {-2, -1.5, -1, -0.5, 0, 0.5, 1, 1.5, 2},
        {-2, -1, 0, 0.1, 2},
        {-2, -2, 0, 2},
        {-inf, -1, 1, inf},
        {0.25, 0.25 + 1.0 / 3, 0.25 + 2.0 / 3, 1.25},
    };
    for (const std::vector<double>& e : edgeLists) {
        const std::size_t m = e.size() - 1;
        // Indices start at -1, so an entry that was never written differs from 0, the mark for a
        // value in no bin.
        std::vector<double> left(m, 0), right(m, 0), index(data.size(), -1);
        countIntoBins(data, e, BinSide::left, left.data(), index.data());
        countIntoBins(data, e, BinSide::rightOpenEnds, right.data());
        std::vector<double> wantLeft(m, 0), wantRight(m, 0);
        for (std::size_t i = 0; i < data.size(); ++i) {
            const double v = data[i];
            double want = 0;
            // A bin holds its left edge but not its right one, except the last, which holds both.
            // On the edges -2, -2, 0, 2 the value -2 therefore goes to bin 2, and bin 1 stays
            // empty. NaN fails each comparison and keeps 0.
            for (std::size_t j = 0; j < m; ++j)
                if ((e[j] <= v && v < e[j + 1]) || (j == m - 1 && v == e[m])) {
                    want = static_cast<double>(j + 1);
                    break;
                }
            if (want > 0) wantLeft[static_cast<std::size_t>(want) - 1] += 1;
            EXPECT_EQ(index[i], want) << "value " << v;
            // NaN must leave before the right-hand rule, whose default would count it in the last
            // bin.
            if (std::isnan(v)) continue;
            // Here a bin holds its right edge, and the ends are open: values below the first edge
            // go to bin 1, and those above the last edge keep the default, the last bin.
            std::size_t r = m - 1;
            for (std::size_t j = 0; j < m; ++j)
                if (v <= e[j + 1]) {
                    r = j;
                    break;
                }
            wantRight[r] += 1;
        }
        EXPECT_EQ(left, wantLeft);
        EXPECT_EQ(right, wantRight);
        // Without indices the counts take their own path; an odd count of values leaves one over.
        std::vector<double> countsOnly(m, 0);
        countIntoBins(data, e, BinSide::left, countsOnly.data());
        EXPECT_EQ(countsOnly, wantLeft);
    }
    // A single edge makes no bins, so each index must be overwritten with 0. The one count slot
    // just provides a valid pointer.
    std::vector<double> none(1, 0), index(3, 5);
    countIntoBins(std::vector<double>{1, 2, 3}, std::vector<double>{1}, BinSide::left, none.data(), index.data());
    EXPECT_EQ(index, std::vector<double>(3, 0));
}

// Evenly spaced edges made as left + i*w: the arithmetic estimate lands a bin off for values on or
// next to an edge, and the correction must bring each to the bin the rules give.
TEST(HistogramBins, EvenEdgesCorrectTheEstimateAtEveryEdge) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> start(-10, 10), width(0.001, 3);
    std::uniform_int_distribution<int> bins(2, 60);
    for (int trial = 0; trial < 300; ++trial) {
        const double left = start(random), w = width(random);
        const int m = bins(random);
        std::vector<double> e, data;
        for (int i = 0; i <= m; ++i) e.push_back(left + i * w);
        // Each edge is tried with the nearest doubles below and above it, where a rounding error
        // in the estimate is enough to change the bin.
        for (double x : e)
            for (double v : {x, std::nextafter(x, -inf), std::nextafter(x, inf)}) data.push_back(v);
        for (const BinSide side : {BinSide::left, BinSide::rightOpenEnds}) {
            std::vector<double> counts(static_cast<std::size_t>(m), 0), index(data.size(), 0);
            if (side == BinSide::left) {
                countIntoBins(data, e, side, counts.data(), index.data());
                std::vector<double> countsOnly(static_cast<std::size_t>(m), 0);
                countIntoBins(data, e, side, countsOnly.data());
                ASSERT_EQ(countsOnly, counts) << "trial " << trial;
            } else {
                // This side is run without indices. Counting one value at a time shows its bin: it
                // is the slot that holds 1.
                for (std::size_t i = 0; i < data.size(); ++i) {
                    std::vector<double> one(static_cast<std::size_t>(m), 0);
                    countIntoBins(std::vector<double>{data[i]}, e, side, one.data());
                    for (std::size_t j = 0; j < one.size(); ++j)
                        if (one[j] == 1) index[i] = static_cast<double>(j + 1);
                }
            }
            for (std::size_t i = 0; i < data.size(); ++i) {
                const double v = data[i];
                double want = 0;
                for (int j = 0; j < m; ++j) {
                    // On the right-hand side the last bin accepts whatever the earlier ones did
                    // not, so values above the last edge still get a bin.
                    const bool inBin = side == BinSide::left ? (e[j] <= v && v < e[j + 1]) || (j == m - 1 && v == e[m])
                                                             : (v <= e[j + 1] || j == m - 1);
                    if (inBin) {
                        want = j + 1;
                        break;
                    }
                }
                ASSERT_EQ(index[i], want) << "trial " << trial << " value " << v << " side " << static_cast<int>(side);
            }
        }
    }
}

TEST(HistogramBins, EdgeCountsBeyondMemoryAreRefused) {
    // Width 1e-300 over 0 to 1 asks for about 1e300 bins. The refusal must be a runtime_error,
    // which a failed allocation would not give, as bad_alloc is not derived from it.
    double w = 1e-300;
    EXPECT_THROW(limitBinEdges(w, 0, 1), std::runtime_error);
}

}  // namespace

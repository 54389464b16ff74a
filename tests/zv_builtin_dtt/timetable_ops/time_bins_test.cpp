// Time bins of rows in time order (found as row ranges) against the same rows out of order
// (binned one by one): every row must land in the same result row, for both included edges,
// with and without the row of the outer target, over repeated edges, rows on edges, rows
// outside the targets, infinite and missing times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "timetable_ops/sync_aggregate.hpp"

namespace {

using zelv::internal::sync::bin_map;
using zelv::internal::sync::scan_rows;
using zelv::internal::sync::time_bins;

// Result row of every row below n (-1: none), read through the map's own walk.
std::vector<long> bins_of_rows(const bin_map& m, long n, long rows) {
    std::vector<long> b(n, -1);
    long last_end = 0;
    m.each(n, rows, [&](long r, long i0, long i1) {
        EXPECT_GE(i0, last_end) << "rows visited out of order";
        last_end = i1;
        for (long i = i0; i < i1; ++i) b[i] = r;
    });
    return b;
}

TEST(TimeBins, RowsInOrderMatchRowsOutOfOrder) {
    std::mt19937 gen(7);
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    for (int trial = 0; trial < 400; ++trial) {
        // Edges on a coarse integer grid, repeats allowed; rows on a finer one around them.
        std::uniform_int_distribution<int> count(2, 9), step(0, 3), row(-3, 40);
        std::vector<double> edges{static_cast<double>(step(gen))};
        for (int k = 1, n = count(gen); k < n; ++k) edges.push_back(edges.back() + step(gen) * 2);
        std::vector<double> t(std::uniform_int_distribution<int>(0, 600)(gen));
        for (double& x : t) x = row(gen) * 0.5;
        if (trial % 5 == 0 && !t.empty()) t.front() = -inf, t.back() = inf;
        std::sort(t.begin(), t.end());
        if (trial % 3 == 0) t.insert(t.end(), 3, nan);
        std::vector<long> perm(t.size());
        std::iota(perm.begin(), perm.end(), 0L);
        std::shuffle(perm.begin(), perm.end(), gen);
        std::vector<double> shuffled(t.size());
        for (std::size_t i = 0; i < t.size(); ++i) shuffled[i] = t[perm[i]];
        const long n = static_cast<long>(t.size()), rows = static_cast<long>(edges.size());
        for (bool right : {false, true})
            for (bool drop : {false, true}) {
                const bin_map in_order = time_bins(t, scan_rows(t), edges, right, drop);
                const bin_map loose = time_bins(shuffled, scan_rows(shuffled), edges, right, drop);
                ASSERT_FALSE(in_order.start.empty());
                if (n > 1 && !std::is_sorted(shuffled.begin(), shuffled.end())) {
                    ASSERT_TRUE(loose.start.empty());
                }
                const std::vector<long> a = bins_of_rows(in_order, n, rows), b = bins_of_rows(loose, n, rows);
                for (long i = 0; i < n; ++i)
                    ASSERT_EQ(a[perm[i]], b[i]) << "time " << shuffled[i] << ", right " << right << ", drop " << drop
                                                << ", trial " << trial;
            }
    }
}

TEST(TimeBins, EdgesOfOneGrid) {
    // [0, 1), [1, 2), [2, 3], and 3 alone unless dropped; with the right edge (0, 1] and so on.
    const std::vector<double> t{0, 0.5, 1, 2, 3, 3, 4}, e{0, 1, 2, 3};
    const auto bins = [&](bool right, bool drop) {
        return bins_of_rows(time_bins(t, scan_rows(t), e, right, drop), 7, drop ? 3 : 4);
    };
    EXPECT_EQ(bins(false, false), (std::vector<long>{0, 0, 1, 2, 3, 3, -1}));
    EXPECT_EQ(bins(false, true), (std::vector<long>{0, 0, 1, 2, 2, 2, -1}));
    EXPECT_EQ(bins(true, false), (std::vector<long>{0, 0, 0, 1, 2, 2, -1}));
    EXPECT_EQ(bins(true, true), (std::vector<long>{0, 0, 0, 1, 2, 2, -1}));
}

}  // namespace

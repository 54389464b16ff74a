// The category counting kernel: exact counts whatever the number of threads, code 0 and codes
// beyond the categories never counted.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "categorical/category_counts.hpp"

using namespace zelv::internal;

namespace {

struct shape {
    long inner, length, outer, categories;
};

// Codes that cycle through 0..categories (0 undefined) with a stride that mixes them.
std::vector<long> codes_for(const shape& s) {
    std::vector<long> codes(static_cast<std::size_t>(s.inner * s.length * s.outer));
    for (std::size_t k = 0; k < codes.size(); ++k) codes[k] = static_cast<long>((k * 7 + k / 3) % (s.categories + 1));
    return codes;
}

std::vector<double> counted(const shape& s, const std::vector<long>& codes, int threads) {
    std::vector<double> result(static_cast<std::size_t>(s.inner * s.categories * s.outer), 0.0);
    category_count_work w;
    w.inner = s.inner, w.length = s.length, w.outer = s.outer, w.categories = s.categories;
    w.result_stride = s.categories * s.inner, w.input_stride = s.length * s.inner;
    w.result = result.data(), w.codes = codes.data();
    count_categories(w, threads);
    return result;
}

// One loop over every element, the definition of the counts.
std::vector<double> reference(const shape& s, const std::vector<long>& codes) {
    std::vector<double> result(static_cast<std::size_t>(s.inner * s.categories * s.outer), 0.0);
    for (long i = 0; i < s.outer; ++i)
        for (long j = 0; j < s.length; ++j)
            for (long k = 0; k < s.inner; ++k) {
                const long c = codes[static_cast<std::size_t>(i * s.length * s.inner + j * s.inner + k)];
                if (c > 0) result[static_cast<std::size_t>(i * s.categories * s.inner + (c - 1) * s.inner + k)] += 1;
            }
    return result;
}

}  // namespace

TEST(CategoryCounts, RowAlongSecondDimensionAnyThreads) {
    const shape s{1, 5000, 1, 3};
    const auto codes = codes_for(s);
    const long defined = std::count_if(codes.begin(), codes.end(), [](long c) { return c != 0; });
    ASSERT_GT(5000 - defined, 0);  // the fixture holds undefined elements
    const auto one = counted(s, codes, 1);
    EXPECT_EQ(std::accumulate(one.begin(), one.end(), 0.0), static_cast<double>(defined));
    EXPECT_EQ(one, reference(s, codes));
    for (int threads : {2, 7}) EXPECT_EQ(counted(s, codes, threads), one) << threads << " threads";
}

// Shares that start and end inside an outer index, several per outer index, and outer indices
// covered whole, all against the one-loop definition.
TEST(CategoryCounts, SharesAcrossOuterIndices) {
    const shape shapes[] = {{3, 7, 5, 4}, {1, 3, 11, 2}, {4, 1, 9, 3}, {2, 50, 2, 5}, {5, 2, 1, 2}};
    for (const auto& s : shapes) {
        const auto codes = codes_for(s);
        const auto want = reference(s, codes);
        for (int threads : {1, 2, 3, 4, 7, 16})
            EXPECT_EQ(counted(s, codes, threads), want)
                << s.inner << "x" << s.length << "x" << s.outer << " with " << threads << " threads";
    }
}

TEST(CategoryCounts, EmptyDimensionAndOutOfRangeCodes) {
    EXPECT_EQ(counted({2, 0, 3, 2}, {}, 4), std::vector<double>(12, 0.0));
    // Codes beyond the categories and negative ones are left alone, not written past the result.
    const std::vector<long> codes{1, 9, -1, 2, 0, 2};
    EXPECT_EQ(counted({1, 6, 1, 2}, codes, 3), std::vector<double>({1, 2}));
}

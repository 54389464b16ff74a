// Elements made in place, inside the array or in an allocation of their own: each is made once
// and released once, also when making a later one fails.
#include <zelvara/zv_core/small_array.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>

namespace {

using element = std::pair<std::size_t, std::shared_ptr<int>>;

TEST(SmallArray, ElementsAreMadeInOrderAndReleasedOnce) {
    const auto token = std::make_shared<int>(0);
    for (std::size_t n : {0, 1, 8, 9, 20}) {
        {
            zelv::small_array<element> a(n, [&](std::size_t k) { return element{k, token}; });
            ASSERT_EQ(a.size(), n);
            for (std::size_t k = 0; k < n; ++k) EXPECT_EQ(a[k].first, k) << n;
            EXPECT_EQ(token.use_count(), static_cast<long>(n) + 1) << n;
        }
        EXPECT_EQ(token.use_count(), 1) << n;
    }
    zelv::small_array<int*> slots(9);
    for (int* p : slots) EXPECT_EQ(p, nullptr);
}

TEST(SmallArray, AFailedElementReleasesTheOnesMadeBefore) {
    const auto token = std::make_shared<int>(0);
    for (std::size_t n : {5, 12}) {
        auto make = [&](std::size_t k) {
            if (k == n - 2) throw std::runtime_error("no element");
            return element{k, token};
        };
        EXPECT_THROW((zelv::small_array<element>(n, make)), std::runtime_error) << n;
        EXPECT_EQ(token.use_count(), 1) << n;
    }
}

}  // namespace

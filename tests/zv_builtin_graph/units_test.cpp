#include <gtest/gtest.h>

#include <cmath>

#include "objects/units.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using zelv::graph::convertPosition;

// At the root's 96 pixels per inch.
TEST(Units, PositionsConvertThroughPixels) {
    graph_test::install();
    graph_test::clearObjects();
    struct Case {
        std::vector<double> in;
        const char* from;
        const char* to;
        std::vector<double> out;
    };
    const std::vector<double> reference = {800, 600};
    const Case cases[] = {
        {{96, 192, 48, 96}, "pixels", "inches", {1, 2, 0.5, 1}},
        {{1, 2, 0.5, 1}, "inches", "pixels", {96, 192, 48, 96}},
        {{72, 72}, "points", "pixels", {96, 96}},
        {{2.54, 0, 0, 0}, "centimeters", "inches", {1, 0, 0, 0}},
        {{400, 300, 800, 600}, "pixels", "normalized", {0.5, 0.5, 1, 1}},
        {{0.25, 0.5, 0.5, 0.5}, "normalized", "pixels", {200, 300, 400, 300}},
        {{5, 6, 7}, "inches", "pixels", {480, 576, 0}},
        {{3, 4, 5, 6}, "weird", "weird", {3, 4, 5, 6}},
        {{3, 4, 5, 6}, "weird", "pixels", {0, 0, 0, 0}},
        {{3, 4, 5, 6}, "pixels", "weird", {3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        const std::vector<double> out = convertPosition(c.in, reference, c.from, c.to);
        ASSERT_EQ(out.size(), c.out.size()) << c.from << "->" << c.to;
        for (std::size_t k = 0; k < out.size(); ++k) EXPECT_NEAR(out[k], c.out[k], 1e-12) << c.from << "->" << c.to;
    }
    // Characters are twice as tall as wide.
    const std::vector<double> chars = convertPosition({10, 10}, reference, "characters", "pixels");
    EXPECT_NEAR(chars[1] / chars[0], 2.0, 1e-12);
}

}  // namespace

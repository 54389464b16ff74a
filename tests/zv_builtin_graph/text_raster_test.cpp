/*
 * Turns small coverage bitmaps with rotateBitmap and checks the size and the pixels of the result.
 * Quarter turns are compared value by value, other angles by bounding box, total coverage and a
 * few sample points. Angles that amount to no turn must return the same bitmap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numeric>

#include "text/text_raster.hpp"

namespace {

using namespace zelv::graph;

TextBitmap filled(int width, int height) {
    TextBitmap b;
    b.width = width;
    b.height = height;
    // The cast comes before the product so that it is computed as size_t and not as int.
    b.coverage.assign(static_cast<std::size_t>(width) * height, 255);
    return b;
}

// Rows are stored from the top down and x runs to the right, so y = 2 is near the upper edge. The
// caller keeps x and y inside the bitmap.
int at(const TextBitmap& b, int x, int y) { return b.coverage[static_cast<std::size_t>(y) * b.width + x]; }

double total(const TextBitmap& b) { return std::accumulate(b.coverage.begin(), b.coverage.end(), 0.0); }

TEST(TextRaster, AQuarterTurnMovesTheRightEndToTheTop) {
    TextBitmap b;
    b.width = 3;
    b.height = 2;
    b.coverage = {1, 2, 3, 4, 5, 6};
    const TextBitmap t = rotateBitmap(b, 90);
    ASSERT_EQ(t.width, 2);
    ASSERT_EQ(t.height, 3);
    // The rows are 1 2 3 and 4 5 6. Turned counter-clockwise, the right column 3 6 becomes the top
    // row and the left column 1 4 the bottom one.
    EXPECT_EQ(t.coverage, (std::vector<std::uint8_t>{3, 6, 2, 5, 1, 4}));
    EXPECT_EQ(rotateBitmap(b, -270).coverage, t.coverage);
}

TEST(TextRaster, OtherAnglesTurnABarWithinItsTurnedBoundingBox) {
    // A 20 x 4 bar: turned by 45 degrees its box is (20 + 4) / sqrt(2) on each side, the right end
    // rises counter-clockwise, the coverage is kept and the box's far corners stay empty.
    struct Case {
        double degrees;
        bool risesToTheRight;
    };
    // 405 degrees is 45 after a whole turn, and 135 is -45 plus a half turn, which maps the bar
    // onto itself.
    for (const Case c : {Case{45, true}, Case{405, true}, Case{-45, false}, Case{135, false}}) {
        SCOPED_TRACE(c.degrees);
        const TextBitmap t = rotateBitmap(filled(20, 4), c.degrees);
        // 24 / sqrt(2) is 16.97, rounded up to 17.
        ASSERT_EQ(t.width, 17);
        ASSERT_EQ(t.height, 17);
        // Blending at the edges may shift the sum a little: 5 percent of 20400 allows 1020.
        EXPECT_NEAR(total(t), 20 * 4 * 255, 0.05 * 20 * 4 * 255);
        const int upperRight = at(t, 14, 2), upperLeft = at(t, 2, 2);
        EXPECT_GT(c.risesToTheRight ? upperRight : upperLeft, 200);
        EXPECT_EQ(c.risesToTheRight ? upperLeft : upperRight, 0);
        EXPECT_EQ(c.risesToTheRight ? at(t, 14, 14) : at(t, 2, 14), 0);
    }
    // 30 degrees: width 20 cos 30 + 4 sin 30, height 20 sin 30 + 4 cos 30.
    const TextBitmap t = rotateBitmap(filled(20, 4), 30);
    // 17.32 + 2 rounds up to 20, and the height 10 + 3.46 to 14.
    EXPECT_EQ(t.width, static_cast<int>(std::ceil(20 * std::cos(M_PI / 6) + 2)));
    EXPECT_EQ(t.height, static_cast<int>(std::ceil(10 + 4 * std::cos(M_PI / 6))));
}

TEST(TextRaster, WholeTurnsAndAnglesThatAreNotNumbersLeaveTheBitmap) {
    const TextBitmap b = filled(5, 2);
    for (const double d : {0.0, 360.0, -720.0, double(NAN), double(INFINITY)}) {
        SCOPED_TRACE(d);
        const TextBitmap t = rotateBitmap(b, d);
        EXPECT_EQ(t.width, 5);
        EXPECT_EQ(t.height, 2);
        EXPECT_EQ(t.coverage, b.coverage);
    }
    // An empty bitmap stays empty at an angle that does turn others.
    EXPECT_EQ(rotateBitmap(TextBitmap{}, 45).width, 0);
}

}  // namespace

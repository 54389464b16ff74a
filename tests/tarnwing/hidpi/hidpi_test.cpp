/*
 * Checks at a scale factor of 2 that the indicator icon renders its image with double the pixels
 * while the label keeps its logical size of 18 x 18. The program has its own main because the
 * scale must be set before the application object exists.
 */
#include "zelvara/tarnwing/indicator_icons.hpp"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(IndicatorIconWidgetHiDpi, PixmapHasTwiceThePixelsAndFillsTheLabel) {
    ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), 2.0);
    for (bool hover : {false, true}) {
        IndicatorIconWidget icon(":/ads/img/indicator_left.svg", LeftDropArea);
        icon.setImgHover(hover);
        const QPixmap p = icon.label()->pixmap();
        EXPECT_EQ(p.size(), QSize(36, 36)) << hover;
        EXPECT_DOUBLE_EQ(p.devicePixelRatio(), 2.0);
        EXPECT_EQ(p.deviceIndependentSize().toSize(), icon.label()->size());
        EXPECT_EQ(icon.label()->size(), QSize(18, 18));
        // Drawn over the whole pixmap, not only its top-left quarter.
        const QImage img = p.toImage();
        // Looks at pixels 18 to 35 in both directions, the quarter that stays empty if the image
        // is drawn at 18 x 18.
        bool lowerRight = false;
        for (int y = 18; y < 36; ++y)
            for (int x = 18; x < 36; ++x) lowerRight = lowerRight || qAlpha(img.pixel(x, y)) > 0;
        EXPECT_TRUE(lowerRight) << hover;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Qt reads these variables while QApplication is constructed, so they come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    qputenv("HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

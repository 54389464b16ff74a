/*
 * Checks how an axes object derives its camera, matrices, box outline and label places from the
 * view angles, limits, aspect ratio and pixel size. The tests set properties on new axes and then
 * call updateView, or applyView, which stores the angles and brings the matrices up to date as
 * well. Results are read back both from properties and from the fields that drawing uses. One test
 * takes the triangle helper on its own, without axes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/draw_object.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::row;

class AxesView : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
    }
    void TearDown() override { graph_test::clearObjects(); }
    // Each call makes another figure with its own axes, so the cases of a loop share no view
    // state. The viewport size has to be set before updatePixelRect, which works out the pixel
    // rectangle from it.
    Axes& axes(int width = 800, int height = 600) {
        Figure& f = *new Figure(0);
        auto& a = *new Axes(f.handle, "Axes", true);
        a.setViewportSize(width, height);
        a.updatePixelRect();
        return a;
    }
    static bool finite(const mat4::Mat& m) {
        for (double v : m)
            if (!std::isfinite(v)) return false;
        return true;
    }
};

TEST_F(AxesView, TheDefaultViewLooksDownWithXRightAndYUp) {
    Axes& a = axes();
    a.updateView();
    ASSERT_EQ(a.eyeDirection.size(), 3u);
    EXPECT_NEAR(a.eyeDirection[0], 0, 1e-12);
    EXPECT_NEAR(a.eyeDirection[1], 0, 1e-12);
    EXPECT_NEAR(a.eyeDirection[2], 1, 1e-12);
    // This is a reference, so it would also show the result of a later updateView. In the 16
    // values, 0, 5 and 10 are the diagonal of the rotation part and 1, 2, 4, 6, 8 and 9 the rest
    // of it; with no rotation those six are zero.
    const mat4::Mat& m = a.modelView;
    EXPECT_GT(m[0], 0);
    EXPECT_GT(m[5], 0);
    EXPECT_GT(m[10], 0);
    for (int k : {1, 2, 4, 6, 8, 9}) EXPECT_NEAR(m[k], 0, 1e-12) << k;
    EXPECT_EQ(std::vector<int>(a.viewClass, a.viewClass + 3), (std::vector<int>{2, 3, 1}));
    // The axis lines lie at the lower y and the left x limit.
    EXPECT_EQ(a.cornerP.x, 0);
    EXPECT_EQ(a.cornerP.y, 0);
    // The camera looks down from above the target.
    const std::vector<double> camera = a.getDoubleVectorProperty("CameraPosition");
    const std::vector<double> target = a.getDoubleVectorProperty("CameraTarget");
    ASSERT_EQ(camera.size(), 3u);
    EXPECT_NEAR(camera[0], target[0], 1e-12);
    EXPECT_NEAR(camera[1], target[1], 1e-12);
    EXPECT_GT(camera[2], a.zLim()[1]);
    EXPECT_GE(a.depthRange[0], 0);
    EXPECT_LE(a.depthRange[1], 1);
    a.GraphicsBase::setProperty("XDir", textValue("reverse"));
    // The base setter only stores the direction, so the matrix has to be rebuilt before the x
    // scale turns negative.
    a.updateView();
    EXPECT_LT(a.modelView[0], 0);
}

TEST_F(AxesView, SettingTheViewTakesAnglesTwoThreeOrADirection) {
    struct Case {
        std::vector<double> in;
        std::vector<double> view;
    };
    // Three numbers are a direction towards the eye, with azimuth counted from the negative y axis
    // towards positive x: {1, 0, 0} gives 90 and {0, 1, 0} gives 180. A single 2 or 3 picks the
    // standard flat or spatial view, and two numbers are the angles themselves. Other input, such
    // as 2.5 or four numbers, leaves the view as it was.
    const Case cases[] = {
        {{1, 0, 0}, {90, 0}},     {{0, -1, 0}, {0, 0}}, {{0, 1, 0}, {180, 0}}, {{-1, 0, 0}, {-90, 0}},
        {{3}, {-37.5, 30}},       {{2}, {0, 90}},       {{20, 40}, {20, 40}},  {{2.5}, {7, 8}},
        {{1, 2, 3, 4}, {7, 8}},
    };
    for (const Case& c : cases) {
        Axes& a = axes();
        // No accepted case yields 7 and 8, so finding them afterwards proves that the input was
        // ignored.
        a.GraphicsBase::setProperty("View", row({7, 8}));
        a.applyView(c.in);
        const std::vector<double> view = a.getDoubleVectorProperty("View");
        ASSERT_EQ(view.size(), 2u);
        EXPECT_NEAR(view[0], c.view[0], 1e-9) << c.in.size() << " " << c.in[0];
        EXPECT_NEAR(view[1], c.view[1], 1e-9) << c.in.size() << " " << c.in[0];
    }
    Axes& a = axes();
    a.applyView({3});
    EXPECT_EQ(a.getDoubleVectorProperty("CameraUpVector"), (std::vector<double>{0, 0, 1}));
}

TEST_F(AxesView, LookingAlongTheUpVectorGivesTheFlatView) {
    Axes& a = axes();
    a.applyView({3});
    // The first call leaves z as the up vector, and this view looks straight along z. The cross
    // product of the two is then zero, and normalising it would fill the matrices with NaN unless
    // another up vector is taken.
    a.applyView({0, 90});
    EXPECT_TRUE(finite(a.modelView));
    EXPECT_TRUE(finite(a.projectionColumnMajor));
    EXPECT_GT(a.modelView[0], 0);
    EXPECT_GT(a.modelView[5], 0);
    EXPECT_EQ(std::vector<int>(a.viewClass, a.viewClass + 3), (std::vector<int>{2, 3, 1}));
}

TEST_F(AxesView, AManualDataAspectStretchesTheShorterExtent) {
    Axes& a = axes(500, 500);
    // Filling the 500 by 500 viewport makes the plot area square, so equal data units need a
    // visible box as high as it is wide.
    a.GraphicsBase::setProperty("Position", row({0, 0, 1, 1}));
    a.updatePixelRect();
    a.GraphicsBase::setProperty("XLim", row({0, 10}));
    a.GraphicsBase::setProperty("YLim", row({0, 1}));
    a.setProperty("DataAspectRatio", row({1, 1, 1}));
    a.updateView();
    const double w = a.orthoBox[1] - a.orthoBox[0], h = a.orthoBox[3] - a.orthoBox[2];
    // The y limits span 1 and the x limits 10, so the box is stretched in y to match x.
    EXPECT_NEAR(h / w, 1, 1e-9);
    const std::vector<double> z = a.zLim();
    // With equal data units the box ratio is simply the lengths of the three limits.
    EXPECT_EQ(a.getDoubleVectorProperty("PlotBoxAspectRatio"), (std::vector<double>{10, 1, z[1] - z[0]}));
}

TEST_F(AxesView, AManualCameraAboveTheTargetGivesTheTopView) {
    Axes& a = axes();
    a.GraphicsBase::setProperty("View", row({30, 20}));
    a.GraphicsBase::setProperty("CameraPositionMode", textValue("manual"));
    // The camera stands over the middle of the default limits. The azimuth is undefined straight
    // above the target and comes out as 0, replacing the stored 30 and 20.
    a.GraphicsBase::setProperty("CameraPosition", row({0.5, 0.5, 10}));
    a.updateView();
    EXPECT_EQ(a.getDoubleVectorProperty("View"), (std::vector<double>{0, 90}));
}

TEST_F(AxesView, OnlyNearlyAxisAlignedAzimuthsGiveTheRectangularOutline) {
    struct Case {
        double az, el;
        std::size_t points;
        bool rectangle;
    };
    // A box seen at an angle has a six-point outline. An azimuth one degree off a quarter turn,
    // such as 361, still counts as aligned, and one five degrees off does not.
    const Case cases[] = {{0, 90, 4, true},    {90, 30, 4, true},   {180, 30, 4, true}, {360, 30, 4, true},
                          {361, 30, 4, true},  {365, 30, 6, false}, {-37.5, 30, 6, false}};
    for (const Case& c : cases) {
        Axes& a = axes();
        a.twoDimensional = false;
        a.GraphicsBase::setProperty("View", row({c.az, c.el}));
        a.GraphicsBase::setProperty("CameraUpVector", row({0, 0, 1}));
        a.updateView();
        ASSERT_EQ(a.outline.size(), c.points) << c.az;
        // Exact comparison is intended: the rectangular outline takes its corners straight from
        // plotBoxRect, with point 2 at the far x side from point 0.
        const bool rectangle = a.outline[0].x == a.plotBoxRect[0] && a.outline[0].y == a.plotBoxRect[1] &&
                               a.outline[2].x == a.plotBoxRect[0] + a.plotBoxRect[2];
        EXPECT_EQ(rectangle, c.rectangle) << c.az;
    }
}

TEST_F(AxesView, CornersInsideTheirNeighboursAreHidden) {
    const Point3 a{0, 0, 0}, b{10, 0, 0}, c{0, 10, 0};
    EXPECT_TRUE(pointInTriangle(a, b, c, 2, 2));
    // The order of the corners, clockwise or not, must not matter.
    EXPECT_TRUE(pointInTriangle(a, c, b, 2, 2));
    // This point lies on the edge from a to b, and the edge does not count as inside.
    EXPECT_FALSE(pointInTriangle(a, b, c, 5, 0));
    EXPECT_FALSE(pointInTriangle(a, b, c, 8, 8));
}

TEST_F(AxesView, TwoDimensionalTicksPointInAndLabelsStandOff) {
    Axes& a = axes();
    GraphicsBase* ylabel = a.findLabel("ylabel");
    ylabel->setProperty("String", makeStringVectorValue({"Volts"}));
    a.updateView();
    EXPECT_EQ(a.getStringProperty("TickDir"), "in");
    const double size = a.getDoubleProperty("FontSize");
    EXPECT_NEAR(a.tickLabelOffsets[0], 0.75 * size, 1e-9);
    EXPECT_NEAR(a.tickLabelOffsets[1], 0.5 * size, 1e-9);
    EXPECT_NEAR(a.tickLabelOffsets[2], 0.5 * size, 1e-9);
    // A negative length is how an inward tick is stored.
    EXPECT_LT(a.tickLengths[0], 0);
    EXPECT_EQ(ylabel->getDoubleProperty("Rotation"), 90);
    ASSERT_EQ(a.labelScreenPositions[1].size(), 3u);
    // The y label has to clear the tick labels, so it lies further left than their offset from the
    // box.
    EXPECT_LT(a.labelScreenPositions[1][0], a.plotBoxRect[0] - a.tickLabelOffsets[1]);
    // A rotation of its own stays.
    ylabel->setProperty("Rotation", std::make_shared<const zelv::za_obj>(10.0));
    a.updateView();
    EXPECT_EQ(ylabel->getDoubleProperty("Rotation"), 10);
    // Three dimensions: outward ticks.
    a.applyView({3});
    EXPECT_EQ(a.getStringProperty("TickDir"), "out");
}

}  // namespace

/*
 * Draws a polar axes into an off-screen frame buffer and reads pixels back to see which areas its
 * background covers. The fixture opens the frame, puts an axes with a yellow background and no
 * grid into a hand-made panel, and leaves the last settings to each test. A test sets its limits,
 * calls refresh(), draws, takes a picture and samples it through at(), which uses the axes' own
 * projection.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QImage>

#include <cmath>
#include <memory>

#include "gl_frame.hpp"
#include "objects/handle_registry.hpp"
#include "objects/polar_axes.hpp"
#include "objects/value_text.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::row;
constexpr double kPi = 3.141592653589793;

// A polar axes filling a 200 x 200 panel, drawn into a frame buffer of that size.
class PolarGl : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::startGui();
        graph_test::clearObjects();
        frame.open(200, 200, 0, 0, 0);
        // An ASSERT failing inside open() leaves only open(), so the failure is checked here
        // before any GL object is created.
        if (HasFatalFailure()) return;
        render = std::make_unique<OpenglRender>(target);
        render->setSize(200, 200);

        panel = new GraphicsBase();
        panel->handle = 5000000;
        panel->parent = 0;
        panel->className = "Container";
        panel->typeName = "Panel";
        panel->properties.set("Position", row({0, 0, 200, 200}));
        HandleRegistry::instance().insert(panel->handle, panel);
        axes = new PolarAxes(panel->handle);
        axes->setViewportSize(200, 200);
        axes->setProperty("Color", row({1, 1, 0}));
        axes->setProperty("GridColor", textValue("none"));
    }
    void TearDown() override {
        // The renderer goes first, while the frame it draws into is still open.
        render.reset();
        frame.close();
        graph_test::clearObjects();
    }
    QImage picture() const { return frame.picture(); }
    // The margins accept slightly blended pixels but still reject the black the frame starts with.
    static bool yellow(QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 80; }
    // The pixel of a polar point (theta in radians, r in data units).
    QRgb at(const QImage& image, double theta, double r) {
        const Point3 p = axes->projectPoint(axes->polarToDrawing(theta, r));
        return image.pixel(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }

    graph_test::GlFrame frame;
    GlDrawTarget target;
    std::unique_ptr<OpenglRender> render;
    GraphicsBase* panel = nullptr;
    PolarAxes* axes = nullptr;
};

TEST_F(PolarGl, TheDiscIsFilledInsideItsCircleOnly) {
    axes->refresh();
    render->drawObject(axes->handle);
    const QImage image = picture();
    EXPECT_TRUE(yellow(at(image, 0, 0))) << std::hex << at(image, 0, 0);
    EXPECT_TRUE(yellow(at(image, 1, 0.9)));
    EXPECT_TRUE(yellow(at(image, 4, 0.9)));
    // Just outside the circle, on a diagonal of the square plot box, nothing is drawn.
    EXPECT_EQ(at(image, kPi / 4, 1.1), qRgb(0, 0, 0));
}

TEST_F(PolarGl, ASectorIsAWedge) {
    axes->setProperty("ThetaLim", row({0, 90}));
    axes->refresh();
    render->drawObject(axes->handle);
    const QImage image = picture();
    // ThetaLim is in degrees while at() takes radians: pi/4 is 45 degrees, inside the wedge, and
    // pi + pi/4 is 225 degrees, outside it.
    EXPECT_TRUE(yellow(at(image, kPi / 4, 0.5)));
    EXPECT_FALSE(yellow(at(image, kPi + kPi / 4, 0.2)));
}

}  // namespace

#include <gtest/gtest.h>

#include <QImage>

#include <memory>

#include "gl_frame.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "render/tessellator.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::row;

class RenderGl : public graph_test::GlBoxTest {};

TEST_F(RenderGl, LineAndMarkersReachThePicture) {
    LineDrawStyle style;
    style.color = row({1, 0, 0});
    style.lineWidth = 2;
    style.markerStyle.marker = "s";
    style.markerStyle.markerSize = graph_test::num(8);
    style.markerStyle.faceColor = row({0, 0, 1});
    render->drawLines({{1, 1, 0}, {9, 9, 0}}, style, false, true, true);
    const QImage image = picture();
    // The diagonal is red in its middle, the markers sit blue on its ends, the corners stay white.
    EXPECT_TRUE(red(image.pixel(50, 50))) << std::hex << image.pixel(50, 50);
    EXPECT_TRUE(blue(image.pixel(10, 10))) << std::hex << image.pixel(10, 10);
    EXPECT_TRUE(blue(image.pixel(90, 90))) << std::hex << image.pixel(90, 90);
    EXPECT_EQ(image.pixel(90, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(10, 90), qRgb(255, 255, 255));
    // The state around the markers is given back: the clip planes are off, stippling off.
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE0));
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 100);
}

TEST_F(RenderGl, ClipPlanesCutASegmentAtTheBox) {
    // Make the box [0 5] in x: the line from x = -5 to x = 15 stops near x = 5.
    render->setClipPlanes(0, 5, 0, 10, -1, 1);
    LineDrawStyle style;
    style.color = row({1, 0, 0});
    style.lineWidth = 3;
    style.markerStyle.marker = "none";
    render->drawLines({{-5, 5, 0}, {15, 5, 0}}, style, false, true, true);
    const QImage image = picture();
    EXPECT_TRUE(red(image.pixel(25, 50)));
    EXPECT_FALSE(red(image.pixel(80, 50)));
    // Without clipping the same segment runs to the edge.
    render->drawLines({{-5, 7, 0}, {15, 7, 0}}, style, false, false, true);
    EXPECT_TRUE(red(picture().pixel(80, 70)));
}

TEST_F(RenderGl, DottedLineLeavesGaps) {
    LineDrawStyle style;
    style.color = row({1, 0, 0});
    style.lineStyle = ":";
    style.lineWidth = 0.75;  // one pixel at 96 dpi
    style.markerStyle.marker = "none";
    render->drawLines({{0.5, 5, 0}, {9.5, 5, 0}}, style, false, true, true);
    const QImage image = picture();
    int lit = 0;
    for (int x = 10; x < 90; ++x) lit += !(image.pixel(x, 50) == qRgb(255, 255, 255) && image.pixel(x, 49) == qRgb(255, 255, 255));
    EXPECT_GT(lit, 10);
    EXPECT_LT(lit, 40);
}

TEST_F(RenderGl, TessellatedConcaveFaceIsFilledInsideOnly) {
    PolygonTessellator t;
    auto v = [](double x, double y) {
        VertexData d;
        d.vertex = {x, y, 0};
        d.color = {0, 0, 1};
        d.alpha = 1;
        return d;
    };
    t.beginPolygon(true);
    t.beginContour();
    for (const auto& d : {v(1, 1), v(9, 1), v(9, 4), v(4, 4), v(4, 9), v(1, 9)}) t.addVertex(d);
    t.endContour();
    t.endPolygon();
    t.draw(target);
    const QImage image = picture();
    EXPECT_TRUE(blue(image.pixel(20, 80)));
    EXPECT_TRUE(blue(image.pixel(80, 20)));
    EXPECT_EQ(image.pixel(70, 70), qRgb(255, 255, 255));
}

}  // namespace

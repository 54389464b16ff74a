#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <memory>
#include <vector>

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

TEST_F(RenderGl, ManyMarkersOfMixedSizesAndColoursLookAsEachDrawnAlone) {
    // Past a few hundred markers of one size and colour each (bubbles), the markers are drawn
    // together in layers; the picture is the one of drawing them one by one, pixel for pixel.
    // Each marker drawn alone starts from the frame state, so every case reaches the state it
    // keeps in its first marker (a translucent face, or no face).
    constexpr int n = 700;
    std::vector<Point3> points;
    std::vector<double> sizes, faces(3 * n), edges(3 * n);
    for (int j = 0; j < n; ++j) {
        points.push_back({std::fmod(j * 0.618034, 1) * 10, std::fmod(j * 0.754878, 1) * 10, 0});
        sizes.push_back(2 + std::fmod(j * 0.569840, 1) * 14);
        for (int k = 0; k < 3; ++k) {
            faces[j + k * n] = std::fmod(j * (0.31 + 0.16 * k), 1);
            edges[j + k * n] = std::fmod(j * (0.53 + 0.21 * k), 1);
        }
    }
    auto matrix = [](std::vector<double> v, long rows, long cols) {
        return std::make_shared<zelv::za_obj>(v.data(), rows, cols);
    };
    struct Case {
        const char* marker;
        bool face, edge;
        double faceAlpha, edgeAlpha;
    };
    for (const Case& c : {Case{"o", true, true, 0.6, 1}, Case{"o", false, true, 1, 1}, Case{"s", true, false, 1, 1},
                          Case{"d", true, true, 0.8, 0.5}, Case{"+", false, true, 1, 1}}) {
        SCOPED_TRACE(c.marker);
        MarkerDrawStyle style;
        style.marker = c.marker;
        style.markerSize = matrix(sizes, 1, n);
        if (c.face) style.faceColor = matrix(faces, n, 3);
        if (c.edge) style.edgeColor = matrix(edges, n, 3);
        style.faceAlpha = graph_test::num(c.faceAlpha);
        style.edgeAlpha = graph_test::num(c.edgeAlpha);
        auto draw = [&](bool together) {
            glClearColor(1, 1, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            render->setupGlState(true, false);
            if (together) {
                render->drawMarkers(points, style, true, true);
                return picture();
            }
            for (int j = 0; j < n; ++j) {
                MarkerDrawStyle one = style;
                one.markerSize = graph_test::num(sizes[j]);
                if (c.face) one.faceColor = row({faces[j], faces[j + n], faces[j + 2 * n]});
                if (c.edge) one.edgeColor = row({edges[j], edges[j + n], edges[j + 2 * n]});
                render->drawMarkers({points[j]}, one, true, true);
            }
            return picture();
        };
        const QImage together = draw(true), alone = draw(false);
        int differing = 0, marked = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                differing += together.pixel(x, y) != alone.pixel(x, y);
                marked += alone.pixel(x, y) != qRgb(255, 255, 255);
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(marked, 5000);
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <QImage>

#include <memory>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "gl_frame.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "render/patches.hpp"
#include "render/surfaces.hpp"
#include "render/tessellator.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::row;
using graph_test::text;

class RenderShapesGl : public graph_test::GlBoxTest {};

// A concave L over the box, red, every vertex with the given normal, through the patch
// tessellator with interpolated colours and vertex normals; the light shines towards the viewer.
void drawLitL(GlDrawTarget& target, const std::vector<double>& normal) {
    PatchTessellator t(2, 1, 2, true, 0);
    t.beginPolygon(true);
    t.beginContour();
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}) {
        VertexData v;
        v.vertex = {x, y, 0};
        v.color = {1, 0, 0};
        v.alpha = 1;
        v.vertexNormal = normal;
        v.ambientStrength = 0.3f;
        v.diffuseStrength = 0.6f;
        v.specularStrength = 0.9f;
        v.specularColorReflectance = 0;  // a red highlight
        t.addVertex(v);
    }
    t.endContour();
    t.endPolygon();
    target.setLighting(true);
    target.setLight(0, true, {0, 0, 1, 0}, {1, 1, 1, 1});
    target.setAmbient({0.5f, 0.5f, 0.5f, 1});
    t.draw(target);
    target.setLight(0, false, {}, {});
    target.setLighting(false);
}

TEST_F(RenderShapesGl, ALitConcavePatchIsFilledAndShadedByItsNormals) {
    drawLitL(target, {0, 0, 1});
    const QImage facing = picture();
    // The notch of the L stays empty, its arms are filled.
    EXPECT_EQ(facing.pixel(75, 75), qRgb(255, 255, 255));
    EXPECT_GT(qRed(facing.pixel(25, 75)), 150);
    EXPECT_LT(qGreen(facing.pixel(25, 75)), qRed(facing.pixel(25, 75)) - 100);
    EXPECT_GT(qRed(facing.pixel(75, 25)), 150);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Turned away from the light, only the ambient part is left.
    drawLitL(target, {1, 0, 0});
    const QImage sideways = picture();
    EXPECT_LT(qRed(sideways.pixel(25, 25)), qRed(facing.pixel(25, 25)) - 60)
        << qRed(sideways.pixel(25, 25)) << " " << qRed(facing.pixel(25, 25));
    EXPECT_GT(qRed(sideways.pixel(25, 25)), 0);
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
}

// A red roof over the box: two faces rising from x = 0 and x = 10 to a ridge at x = 5, lit
// from the right and above, without highlights.
PatchDrawData roof(const char* lighting, int lights) {
    PatchDrawData p;
    p.vertices = {{0, 0, 0}, {5, 0, 0.9}, {5, 10, 0.9}, {0, 10, 0}, {10, 0, 0}, {10, 10, 0}};
    p.faces = {{1, 2, 3, 4}, {2, 5, 6, 3}};
    p.faceColor = row({1, 0, 0});
    p.edgeColor = text("none");
    p.faceAlpha = graph_test::num(1);
    p.faceLighting = lighting;
    p.specularStrength = 0;
    p.lights = lights;
    return p;
}

TEST_F(RenderShapesGl, LitPatchIsShadedByItsFaceOrVertexNormals) {
    target.setLight(0, true, {1, 0, 1, 0}, {1, 1, 1, 1});
    target.setAmbient({0.2f, 0.2f, 0.2f, 1});
    auto shot = [&](const char* lighting, int lights) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawPatch(*render, roof(lighting, lights));
        return picture();
    };
    // Unlit, both faces keep their colour.
    const QImage unlit = shot("flat", 0);
    EXPECT_EQ(unlit.pixel(20, 50), qRgb(255, 0, 0));
    EXPECT_EQ(unlit.pixel(80, 50), qRgb(255, 0, 0));
    // Flat: each face one shade, the one turned to the light brighter.
    const QImage flat = shot("flat", 1);
    const int left = qRed(flat.pixel(10, 50)), right = qRed(flat.pixel(90, 50));
    EXPECT_LT(left, 230);
    EXPECT_GT(right, left + 20) << left << " " << right;
    EXPECT_NEAR(qRed(flat.pixel(45, 50)), left, 1);
    EXPECT_NEAR(qRed(flat.pixel(55, 50)), right, 1);
    EXPECT_EQ(qGreen(flat.pixel(10, 50)), 0);
    // Gouraud: the shade runs across each face towards the ridge's mean normal.
    const QImage gouraud = shot("gouraud", 1);
    EXPECT_GT(qRed(gouraud.pixel(45, 50)), qRed(gouraud.pixel(5, 50)) + 8)
        << qRed(gouraud.pixel(45, 50)) << " " << qRed(gouraud.pixel(5, 50));
    EXPECT_LT(qRed(gouraud.pixel(55, 50)), qRed(gouraud.pixel(95, 50)) - 8);
    EXPECT_NEAR(qRed(gouraud.pixel(5, 50)), left, 3);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    target.setLight(0, false, {}, {});
}

// A 2-by-2 surface filling the box at z = 0, corners coloured red, green, blue, yellow in
// vertex order (0,0), (0,1), (1,0), (1,1).
SurfaceDrawData fullSquare() {
    SurfaceDrawData s;
    s.x = {{0, 10}, {0, 10}};
    s.y = {{0, 0}, {10, 10}};
    s.z = {{0, 0}, {0, 0}};
    s.faceColors = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    s.faceAlphas = {1, 1, 1, 1};
    s.edgeColors = ColourRows(4, {0, 0, 0});
    s.edgeAlphas = {1, 1, 1, 1};
    s.faceColor = text("interp");
    s.faceAlpha = graph_test::num(1);
    s.edgeColor = text("none");
    return s;
}

TEST_F(RenderShapesGl, InterpolatedSurfaceShowsItsCornerColours) {
    drawSurface(*render, fullSquare());
    const QImage image = picture();
    EXPECT_TRUE(red(image.pixel(2, 2))) << std::hex << image.pixel(2, 2);
    EXPECT_TRUE(blue(image.pixel(2, 97))) << std::hex << image.pixel(2, 97);
    const QRgb mid = image.pixel(50, 50);
    EXPECT_NE(mid, image.pixel(2, 2));
    EXPECT_NE(mid, qRgb(255, 255, 255));
    // The state is given back: no clip planes, no multisampling, no polygon offset.
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE0));
    EXPECT_FALSE(glIsEnabled(GL_SAMPLE_ALPHA_TO_COVERAGE));
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
}

TEST_F(RenderShapesGl, FlatSurfaceAndItsMesh) {
    SurfaceDrawData s = fullSquare();
    s.faceColor = text("flat");
    s.edgeColor = row({0, 0, 0});
    s.lineWidth = 3;
    s.x = {{1, 9}, {1, 9}};
    s.y = {{1, 1}, {9, 9}};
    drawSurface(*render, s);
    const QImage image = picture();
    // One colour, that of the first corner, and black edges on the cell's sides.
    EXPECT_TRUE(red(image.pixel(70, 70))) << std::hex << image.pixel(70, 70);
    EXPECT_TRUE(red(image.pixel(30, 30)));
    const QRgb edge = image.pixel(50, 10);
    EXPECT_LT(qRed(edge) + qGreen(edge) + qBlue(edge), 200) << std::hex << edge;
    EXPECT_EQ(image.pixel(3, 3), qRgb(255, 255, 255));
}

TEST_F(RenderShapesGl, TextureMapPutsImageRowsOnGridRows) {
    // A 2-by-2 RGB image: row 1 red then green, row 2 blue then yellow.
    auto* m = new zelv::matrix<double>({2L, 2L, 3L});
    const double rgb[2][2][3] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {1, 1, 0}}};
    for (long r = 0; r < 2; ++r)
        for (long c = 0; c < 2; ++c)
            for (long k = 0; k < 3; ++k) (*m)(r + 2 * c + 4 * k) = rgb[r][c][k];
    SurfaceDrawData s = fullSquare();
    s.faceColor = text("texturemap");
    s.cdata = std::make_shared<const zelv::za_obj>(zelv::ZA_DOUBLE, m);
    drawSurface(*render, s);
    const QImage image = picture();
    EXPECT_TRUE(red(image.pixel(10, 10))) << std::hex << image.pixel(10, 10);
    EXPECT_TRUE(blue(image.pixel(10, 90))) << std::hex << image.pixel(10, 90);
    const QRgb green = image.pixel(90, 10);
    EXPECT_TRUE(qGreen(green) > 200 && qRed(green) < 80) << std::hex << green;
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(RenderShapesGl, PatchFaceAndRoundedRectangle) {
    PatchDrawData p;
    p.vertices = {{1, 1}, {9, 1}, {1, 9}};
    p.faces = {{1, 2, 3}};
    p.faceColor = row({1, 0, 0});
    p.edgeColor = text("none");
    p.faceAlpha = graph_test::num(1);
    drawPatch(*render, p);
    QImage image = picture();
    EXPECT_TRUE(red(image.pixel(30, 30)));
    EXPECT_EQ(image.pixel(80, 80), qRgb(255, 255, 255));

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    LineDrawStyle style;
    style.markerStyle.faceColor = row({0, 0, 1});
    style.lineStyle = "none";
    drawRectangle(*render, style, {1, 1}, true, true, 0, 0, 10, 10);
    image = picture();
    // A circle: the centre is filled, the box corners are not.
    EXPECT_TRUE(blue(image.pixel(50, 50)));
    EXPECT_EQ(image.pixel(4, 4), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(95, 95), qRgb(255, 255, 255));
}

}  // namespace

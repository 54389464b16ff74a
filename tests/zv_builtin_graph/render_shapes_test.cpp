/*
 * Checks the drawing routines for surfaces, patches, boxes, rectangles and ellipses by what they
 * send to a recording target instead of a screen. Each test fills a plain data record, draws it
 * through the renderer and then counts primitives or reads the vertices, colours and normals of
 * the recorded batches. The target keeps adding calls until it is cleared, so tests that draw more
 * than once clear it in between. Axis settings such as logarithmic scale, exponent and offset are
 * written straight into the renderer, and clip planes are given in the coordinates that result
 * from them. A few tests call the geometry helpers directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/draw_object.hpp"
#include "objects/figure.hpp"
#include "objects/quiver_style.hpp"
#include "objects/value_text.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "render/patches.hpp"
#include "render/surfaces.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::row;
using graph_test::text;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Drawers on the recording target, in a cartesian axes box [0 10] x [0 10] x [-10 10].
class RenderShapes : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        render.setSize(400, 300);
        render.cartesian_ = true;
        render.setClipPlanes(0, 10, 0, 10, -10, 10);
        render.cameraPosition_ = {0, 0, 1};
        target.clear();
    }
    void TearDown() override { graph_test::clearObjects(); }

    // An m-by-n surface over x = j, y = i with z = 1, coloured per vertex.
    static SurfaceDrawData surface(int m, int n) {
        // The per-vertex lists run row by row, so vertex (i, j) has index i * n + j. Red encodes
        // the row and green the column, which lets a test tell from a colour which corner it came
        // from.
        SurfaceDrawData s;
        for (int i = 0; i < m; ++i) {
            std::vector<double> xr, yr, zr;
            for (int j = 0; j < n; ++j) {
                xr.push_back(j);
                yr.push_back(i);
                zr.push_back(1);
                s.faceColors.push_back({0.1 * i, 0.1 * j, 0.5});
                s.faceAlphas.push_back(1);
            }
            s.x.push_back(xr);
            s.y.push_back(yr);
            s.z.push_back(zr);
        }
        // The edges are black and opaque, clearly different from the face colours, whose blue is
        // 0.5.
        s.edgeColors = ColourRows(s.faceColors.size(), {0, 0, 0});
        s.edgeAlphas = std::vector<double>(s.faceColors.size(), 1);
        s.faceColor = text("flat");
        s.faceAlpha = graph_test::num(1);
        s.edgeColor = row({0, 0, 0});
        s.edgeAlpha = graph_test::num(1);
        return s;
    }
    static FunctionSurfaceDrawData functionSurface(int samples) {
        // The sampled surface is square, with the same number of samples along x and y.
        const SurfaceDrawData s = surface(samples, samples);
        FunctionSurfaceDrawData f;
        f.x = s.x, f.y = s.y, f.z = s.z;
        f.faceColors = s.faceColors;
        f.edgeColors = s.edgeColors;
        f.faceAlphas = s.faceAlphas;
        f.faceColor = text("interp");
        f.faceAlpha = graph_test::num(1);
        f.edgeColor = row({0, 0, 0});
        f.colormap = text("parula");
        return f;
    }
    std::size_t quads() const {
        std::size_t n = 0;
        // Adds up the cells of all quad batches, at four vertices each.
        for (const auto& c : target.callsOf("meshQuads")) n += c.vertices.size() / 4;
        return n;
    }
    std::size_t segments() const {
        std::size_t n = 0;
        // A segment is a pair of vertices, and shared end points are repeated in the batch.
        for (const auto& c : target.callsOf("meshLines")) n += c.vertices.size() / 2;
        return n;
    }
    std::size_t markers(const char* primitive) const {
        std::size_t n = 0;
        // One call can hold several markers; counts has one entry for each of them.
        for (const auto& c : target.callsOf(primitive)) n += c.counts.size();
        return n;
    }
    // Follows the first recorded call of this kind to its batch, whose number is the first
    // argument. It throws if there was no such call, so tests that expect nothing drawn must not
    // ask for a batch.
    const MeshBatch& batchOf(const char* op) const { return target.batch(target.callsOf(op).at(0).args.at(0)); }
    // Whether `op` was recorded between the last `after` before the first `before` and `before`.
    bool recordedBefore(const std::string& op, const std::string& before) const {
        // The first of the two operations to turn up decides. If neither was recorded the answer
        // is false; if op occurs and before does not, it is true.
        for (const auto& c : target.calls()) {
            if (c.op == before) return false;
            if (c.op == op) return true;
        }
        return false;
    }
    bool blendsBeforeFaces() const {
        // Follows the blending state through the recording and gives its value at the first quads,
        // or at the end when no quads were drawn.
        bool on = false;
        for (const auto& c : target.calls()) {
            if (c.op == "meshQuads") return on;
            if (c.op == "blend") on = c.args[0] != 0;
            if (c.op == "beginBlendStencil") on = true;
        }
        return on;
    }
    RecordingDrawTarget target;
    OpenglRender render{target};
};

TEST_F(RenderShapes, SingleVertexSurfaceDrawsOnlyItsMarker) {
    SurfaceDrawData s = surface(1, 1);
    s.marker = "o";
    // A single colour row serves for all markers.
    s.markerEdgeColors = {{0, 0, 1}};
    drawSurface(render, s);
    EXPECT_EQ(quads(), 0u);
    EXPECT_EQ(segments(), 0u);
    EXPECT_EQ(markers("lineLoop"), 1u);
    // An empty ZData draws nothing at all.
    target.clear();
    // Only z is emptied and the other lists keep their entries, so it is z that decides whether
    // there is anything to draw.
    s.z.clear();
    drawSurface(render, s);
    EXPECT_TRUE(target.calls().empty());
}

TEST_F(RenderShapes, NonFiniteZRemovesTheCellsAndSegmentsAroundIt) {
    struct Case {
        int i, j;
        std::size_t cells, segments;
    };
    // A 3-by-3 grid has 4 cells and 12 segments.
    const Case cases[] = {{1, 1, 0, 8}, {0, 0, 3, 10}, {0, 1, 2, 9}, {2, 2, 3, 10}};
    for (const Case& c : cases) {
        for (double bad : {kNaN, std::numeric_limits<double>::infinity()}) {
            target.clear();
            SurfaceDrawData s = surface(3, 3);
            s.z[c.i][c.j] = bad;
            s.marker = "s";
            s.markerEdgeColors = {{0, 0, 1}};
            drawSurface(render, s);
            EXPECT_EQ(quads(), c.cells) << c.i << "," << c.j;
            EXPECT_EQ(segments(), c.segments) << c.i << "," << c.j;
            // The other eight markers stay.
            EXPECT_EQ(markers("lineLoop"), 8u);
        }
    }
}

TEST_F(RenderShapes, NonFiniteColoursSkipCellsByColourMode) {
    struct Case {
        const char* mode;
        int i, j;
        std::size_t cells;
    };
    // A flat cell reads just the colour of its corner with the lowest indices, so a bad colour at
    // the centre costs one cell and one at (2, 2) costs none. An interpolated cell reads all four
    // corners, so the centre costs all four cells and (2, 2) costs one.
    const Case cases[] = {{"interp", 1, 1, 0}, {"flat", 1, 1, 3}, {"interp", 2, 2, 3}, {"flat", 2, 2, 4},
                          {"flat", 0, 0, 3}};
    for (const Case& c : cases) {
        target.clear();
        SurfaceDrawData s = surface(3, 3);
        s.faceColor = text(c.mode);
        // One bad channel is enough to make the colour unusable.
        s.faceColors[static_cast<std::size_t>(c.i * 3 + c.j)][1] = kNaN;
        drawSurface(render, s);
        EXPECT_EQ(quads(), c.cells) << c.mode << " " << c.i << "," << c.j;
    }
}

TEST_F(RenderShapes, FlatCellsTakeTheirFirstCornerColourInterpCellsEachCorner) {
    SurfaceDrawData s = surface(2, 2);
    drawSurface(render, s);
    const MeshBatch& flat = batchOf("meshQuads");
    ASSERT_EQ(flat.colours.size(), 4u);
    for (const auto& c : flat.colours) EXPECT_EQ(c, flat.colours[0]);
    EXPECT_FLOAT_EQ(flat.colours[0][1], 0);  // corner (0, 0)
    target.clear();
    s.faceColor = text("interp");
    drawSurface(render, s);
    const MeshBatch& interp = batchOf("meshQuads");
    ASSERT_EQ(interp.colours.size(), 4u);
    // Corners go (0,0), (0,1), (1,1), (1,0).
    EXPECT_FLOAT_EQ(interp.colours[1][1], 0.1f);
    // Corner (1, 1) is the third and has red 0.1 from its row; corner (1, 0) is the fourth and has
    // green 0 from its column.
    EXPECT_FLOAT_EQ(interp.colours[2][0], 0.1f);
    EXPECT_FLOAT_EQ(interp.colours[3][1], 0);
}

TEST_F(RenderShapes, FaceAlphaBlendsOnlyForAScalarBelowOne) {
    struct Case {
        zelv::graph::value_ptr alpha;
        double listed;
        bool blends;
    };
    // The scalar FaceAlpha decides, not the listed opacities: the text "interp" does not blend
    // even with 0.5 in the list. A value within a tiny distance of 1 counts as opaque.
    const Case cases[] = {{graph_test::num(0.5), 0.5, true},
                          {graph_test::num(1 - 1e-9), 1 - 1e-9, false},
                          {text("interp"), 0.5, false},
                          {graph_test::num(1), 1, false}};
    for (const Case& c : cases) {
        target.clear();
        SurfaceDrawData s = surface(2, 2);
        s.faceAlpha = c.alpha;
        s.faceAlphas.assign(4, c.listed);
        drawSurface(render, s);
        ASSERT_EQ(quads(), 1u);
        EXPECT_EQ(blendsBeforeFaces(), c.blends) << c.listed;
    }
    // A FaceAlpha text outside the modes draws no faces.
    target.clear();
    SurfaceDrawData s = surface(2, 2);
    s.faceAlpha = text("texturemap");
    drawSurface(render, s);
    EXPECT_EQ(quads(), 0u);
    // The edges do not depend on the face opacity, so the four segments of the single cell remain.
    EXPECT_EQ(segments(), 4u);
}

TEST_F(RenderShapes, LightingNeedsUsableNormalsAndLights) {
    struct Case {
        const char* lighting;
        int normalWidth;
        int lights;
        bool lit;
        std::size_t normals;
    };
    // Normals need three components to be used. With usable normals but no light they are still
    // sent along, only lighting stays off; with "none" or "flat" a surface sends no normals.
    const Case cases[] = {{"gouraud", 0, 1, false, 0}, {"gouraud", 2, 1, false, 0}, {"gouraud", 3, 1, true, 4},
                          {"gouraud", 3, 0, false, 4}, {"none", 3, 1, false, 0}, {"flat", 3, 1, false, 0}};
    for (const Case& c : cases) {
        target.clear();
        SurfaceDrawData s = surface(2, 2);
        s.faceLighting = c.lighting;
        s.lights = c.lights;
        if (c.normalWidth > 0) s.vertexNormals.assign(4, std::vector<double>(static_cast<std::size_t>(c.normalWidth), 1.0));
        drawSurface(render, s);
        bool lightingOn = false;
        // Lighting may be switched off again after the faces, so any call that turns it on counts.
        for (const auto& call : target.callsOf("lighting")) lightingOn = lightingOn || call.args[0] != 0;
        EXPECT_EQ(lightingOn, c.lit) << c.lighting << " " << c.normalWidth << " " << c.lights;
        EXPECT_EQ(batchOf("meshQuads").normals.size(), c.normals) << c.lighting << " " << c.normalWidth;
    }
}

TEST(SurfaceNormals, BackFacesFollowTheMode) {
    const std::vector<double> camera{0, 0, 1};
    struct Case {
        int mode;
        std::vector<double> normal, expected;
    };
    // Mode 0 only brings the normal to unit length, mode 1 also turns one that faces away from the
    // camera, and mode 2 makes such a normal zero. (0, 3, 4) has length 5 and faces the camera, so
    // it becomes (0, 0.6, 0.8). A zero normal stays zero instead of being divided by its length,
    // and an empty one stays empty.
    const Case cases[] = {{0, {0, 0, -2}, {0, 0, -1}}, {1, {0, 0, -2}, {0, 0, 1}}, {2, {0, 0, -2}, {0, 0, 0}},
                          {1, {0, 3, 4}, {0, 0.6, 0.8}},  {2, {0, 3, 4}, {0, 0.6, 0.8}}, {1, {0, 0, 0}, {0, 0, 0}},
                          {1, {}, {}}};
    for (const Case& c : cases) {
        const auto n = emitNormal(c.mode, c.normal, camera);
        ASSERT_EQ(n.size(), c.expected.size()) << c.mode;
        for (std::size_t k = 0; k < n.size(); ++k) EXPECT_DOUBLE_EQ(n[k], c.expected[k]) << c.mode << " " << k;
    }
}

zelv::graph::value_ptr image(long rows, long cols, long channels, double value) {
    auto* m = new zelv::matrix<double>({rows, cols, channels});
    // Elements count up in storage order, column by column, so the value at zero-based (r, c,
    // channel) is value + r + c * rows + channel * rows * cols.
    for (long k = 0; k < m->size(); ++k) (*m)(k) = value + k;
    return std::make_shared<const zelv::za_obj>(zelv::ZA_DOUBLE, m);
}

TEST_F(RenderShapes, TextureMapLayoutAndCoordinates) {
    SurfaceDrawData s = surface(3, 5);
    // The handle stays the same through the whole test, so that later draws can find the texture
    // of the earlier ones.
    s.handle = 42;
    s.faceColor = text("texturemap");
    s.cdata = image(3, 5, 3, 0);
    drawSurface(render, s);
    const auto uploads = target.callsOf("uploadTexture");
    ASSERT_EQ(uploads.size(), 1u);
    // The texture is widened to powers of two: 5 columns need 8, 3 rows need 4, and there are 3
    // channels.
    EXPECT_EQ(uploads[0].args, (std::vector<double>{8, 4, 3}));
    // Texel (row 1, column 2), channel 1 is CData(2, 3, 2) in one-based terms.
    EXPECT_FLOAT_EQ(target.lastTexels()[(1 * 8 + 2) * 3 + 1], static_cast<float>(1 + 2 * 3 + 15));
    const MeshBatch& b = batchOf("meshQuads");
    ASSERT_EQ(b.texCoords.size(), b.vertices.size());
    EXPECT_TRUE(b.colours.empty());
    // The image fills only part of the texture, so the coordinates stop short of 1: at the far
    // corner they are 5/8 = 0.625 and 3/4 = 0.75.
    bool origin = false, far = false;
    for (std::size_t k = 0; k < b.vertices.size(); ++k) {
        if (b.vertices[k].x == 0 && b.vertices[k].y == 0)
            origin = b.texCoords[k][0] == 0 && b.texCoords[k][1] == 0;
        if (b.vertices[k].x == 4 && b.vertices[k].y == 2)
            far = std::abs(b.texCoords[k][0] - 0.625f) < 1e-6 && std::abs(b.texCoords[k][1] - 0.75f) < 1e-6;
    }
    EXPECT_TRUE(origin);
    EXPECT_TRUE(far);
    // The next frame reuses the texture; new colour data replaces it.
    target.clear();
    drawSurface(render, s);
    EXPECT_TRUE(target.callsOf("uploadTexture").empty());
    s.cdata = image(3, 5, 4, 1);
    drawSurface(render, s);
    // The old texture is released when the new one replaces it, so repeated changes do not pile up
    // textures.
    EXPECT_EQ(target.callsOf("deleteTexture").size(), 1u);
    EXPECT_EQ(target.callsOf("uploadTexture").at(0).args, (std::vector<double>{8, 4, 4}));
    // An image larger than the GL limit is not uploaded.
    target.clear();
    // The padded width of 8 exceeds this limit. The cells are still drawn, all 2 x 4 of them.
    target.setMaxTextureSize(4);
    s.cdata = image(3, 5, 3, 0);
    drawSurface(render, s);
    EXPECT_TRUE(target.callsOf("uploadTexture").empty());
    EXPECT_EQ(quads(), 8u);
    target.setMaxTextureSize(4096);
    // Colour data that is no image draws white, untextured faces.
    target.clear();
    // A single row of three numbers has no colour channels and cannot serve as an image.
    s.cdata = row({1, 2, 3});
    drawSurface(render, s);
    EXPECT_TRUE(target.callsOf("uploadTexture").empty());
    EXPECT_TRUE(batchOf("meshQuads").texCoords.empty());
    EXPECT_EQ(quads(), 8u);
}

TEST_F(RenderShapes, LogZAxisDropsZeroCellsAndKeepsMarkersOnVertices) {
    render.axes_[2].logScale = true;
    render.axes_[2].positiveSide = true;
    render.axes_[0].scaleExponent = 3;
    // The z planes are in powers of ten here, from 0.1 to 100, and the x planes are in thousands.
    render.setClipPlanes(0, 10, 0, 10, -1, 2);
    SurfaceDrawData s = surface(2, 3);
    for (auto& r : s.x)
        for (double& v : r) v *= 1000;
    // Zero has no logarithm, so the one cell that uses this vertex goes and the second of the two
    // remains.
    s.z[0][0] = 0;
    s.z[1][2] = 100;
    s.marker = "s";
    s.markerEdgeColors = {{0, 0, 1}};
    drawSurface(render, s);
    EXPECT_EQ(quads(), 1u);
    const MeshBatch& b = batchOf("meshQuads");
    // The remaining cell starts at vertex (0, 1), whose x of 1000 becomes 1 under the exponent 3.
    // Its third corner is (1, 2), where z is 100.
    EXPECT_EQ(b.vertices[0].x, 1);  // X divided by 1000
    EXPECT_EQ(b.vertices[2].z, 2);  // log10(100)
    // Five markers, each on its vertex; the zero one has none.
    const auto loops = target.callsOf("lineLoop");
    ASSERT_EQ(markers("lineLoop"), 5u);
    std::vector<double> xs;
    // Each square marker has four vertices, and the midpoint of two opposite ones is its centre.
    // Rounding removes the small error of going through pixels.
    for (const auto& c : loops)
        for (std::size_t k = 0; k < c.vertices.size(); k += 4) xs.push_back(std::round((c.vertices[k].x + c.vertices[k + 2].x) / 2));
    // The list is not sorted, so it also fixes the order: column by column, with one marker in the
    // first column, where the zero vertex lost its own.
    EXPECT_EQ(xs, (std::vector<double>{0, 1, 1, 2, 2}));
}

TEST_F(RenderShapes, MeshStyleChoosesRowsOrColumns) {
    struct Case {
        const char* style;
        std::size_t rows, columns;
    };
    // 3 rows of 4: 9 row segments (same y at both ends), 8 column segments (same x).
    const Case cases[] = {{"both", 9, 8}, {"row", 9, 0}, {"column", 0, 8}, {"ROW", 9, 0}, {"other", 0, 0}};
    for (const Case& c : cases) {
        target.clear();
        SurfaceDrawData s = surface(3, 4);
        s.meshStyle = c.style;
        drawSurface(render, s);
        std::size_t rows = 0, columns = 0;
        for (const auto& call : target.callsOf("meshLines"))
            for (std::size_t k = 0; k < call.vertices.size(); k += 2) {
                // On this grid a segment changes either x or y, so it is counted in exactly one of
                // the two sums.
                rows += call.vertices[k].y == call.vertices[k + 1].y;
                columns += call.vertices[k].x == call.vertices[k + 1].x;
            }
        EXPECT_EQ(rows, c.rows) << c.style;
        EXPECT_EQ(columns, c.columns) << c.style;
    }
}

TEST_F(RenderShapes, OutlineMarkersWithoutFaceColours) {
    SurfaceDrawData s = surface(2, 2);
    s.marker = "o";
    s.markerEdgeColors = ColourRows(4, {1, 0, 0});
    drawSurface(render, s);
    // Without a face colour a marker is an outline alone; once face colours are given, a filled
    // polygon is drawn for each one too.
    EXPECT_EQ(markers("lineLoop"), 4u);
    EXPECT_EQ(markers("polygon"), 0u);
    target.clear();
    s.markerFaceColors = ColourRows(4, {0, 1, 0});
    drawSurface(render, s);
    EXPECT_EQ(markers("polygon"), 4u);
}

TEST_F(RenderShapes, FaceColourTextOutsideTheModesDrawsEdgesOnly) {
    // An unknown text and a missing value are treated alike.
    for (zelv::graph::value_ptr colour : {text("bogus"), zelv::graph::value_ptr()}) {
        target.clear();
        SurfaceDrawData s = surface(2, 2);
        s.faceColor = colour;
        drawSurface(render, s);
        EXPECT_EQ(quads(), 0u);
        EXPECT_EQ(segments(), 4u);
    }
}

TEST_F(RenderShapes, EdgesTakeFaceColoursForAnEdgeTextOutsideTheModes) {
    SurfaceDrawData s = surface(2, 2);
    s.edgeColor = text("texturemap");
    drawSurface(render, s);
    const MeshBatch& b = batchOf("meshLines");
    // One cell has four segments with two ends each, which gives eight colours.
    ASSERT_EQ(b.colours.size(), 8u);
    EXPECT_FLOAT_EQ(b.colours[0][2], 0.5f);  // the face colour's blue
    target.clear();
    // With one fixed face colour there are no face colours per vertex to borrow, and the edges are
    // left out.
    s.faceColor = row({1, 0, 0});
    drawSurface(render, s);
    EXPECT_EQ(segments(), 0u);
}

TEST_F(RenderShapes, MismatchedSurfaceListsDrawWhatTheyCan) {
    // Ragged rows, short colour, opacity and normal lists: drawn or left out, never read past.
    SurfaceDrawData s = surface(3, 3);
    // One row of x for three rows of z, and a short last row of y: vertices without a coordinate
    // of their own still have to be placed somehow without reading outside the lists.
    s.x = {{0, 1}};
    s.y[2] = {2};
    s.faceColor = text("interp");
    s.faceColors.resize(2);
    s.faceAlphas.clear();
    s.edgeColor = text("interp");
    s.edgeColors.resize(1);
    s.faceLighting = "gouraud";
    s.lights = 1;
    s.vertexNormals.assign(9, {0, 0});
    s.vertexNormals[0] = {0, 0, 1};
    s.marker = "o";
    s.markerEdgeColors = {{0, 0, 0}};
    drawSurface(render, s);
    EXPECT_EQ(quads(), 0u);  // no opacities: interpolated cells are left out
    // All 12 segments of the 3-by-3 grid are drawn in spite of a single edge colour.
    EXPECT_EQ(segments(), 12u);
    PatchDrawData p;
    p.vertices = {{0}, {1, 0}, {1, 1, 1, 1}};
    // The second face has an index that is not a whole number and the third is empty, while the
    // vertices have one, two and four coordinates.
    p.faces = {{1, 2, 3}, {2, 3, 1.5}, {}};
    p.faceColor = text("interp");
    p.edgeColor = text("flat");
    p.colours = {{1, 0, 0}};
    p.cdata = {1};
    // From here on nothing is compared; the draws only have to return without reading past a list
    // or throwing.
    drawPatch(render, p);
    drawFaces(render, {{kNaN, kNaN, kNaN}}, LineDrawStyle{}, true, true, true, true);
    drawEllipses(render, {{1, 1, 0}}, MarkerDrawStyle{}, {}, {1});
}

TEST_F(RenderShapes, SurfaceAndLineShareTheAxisOffset) {
    render.axes_[0].offsetActive = true;
    // Near 100000 neighbouring floats are about 0.008 apart, so 100000.002 would collapse onto
    // 100000 in single precision. The offset has to be subtracted in double precision first, which
    // leaves 0 and 0.002.
    render.axes_[0].offset = 100000;
    render.setClipPlanes(0, 0.002, 0, 10, -10, 10);
    SurfaceDrawData s = surface(2, 2);
    for (auto& r : s.x) r = {100000, 100000.002};
    drawSurface(render, s);
    LineDrawStyle line;
    line.markerStyle.marker = "none";
    render.drawLines({{100000, 0, 1}, {100000.002, 0, 1}}, line, true, false, true);
    const MeshBatch& b = batchOf("meshQuads");
    const auto strip = target.callsOf("lineStrip").at(0).vertices;
    // Compared exactly: a surface and a line through the same point would visibly separate if they
    // were shifted differently.
    EXPECT_EQ(b.vertices[0].x, strip[0].x);
    EXPECT_EQ(b.vertices[1].x, strip[1].x);
    EXPECT_NEAR(b.vertices[1].x, 0.002, 1e-9);
}

TEST(FunctionSurfaceMesh, SamplesPerAxis) {
    // The density is cut to a whole number and held between 3 and 60: 2.9 gives 2 and then 3, 59.9
    // gives 59, and 100 gives 60. NaN falls to the lower bound.
    const std::pair<double, int> cases[] = {{35, 35}, {2, 3}, {2.9, 3}, {3.7, 3}, {100, 60}, {60, 60}, {59.9, 59}, {kNaN, 3}};
    for (const auto& [density, samples] : cases) EXPECT_EQ(meshSampleCount(density), samples) << density;
}

TEST_F(RenderShapes, FunctionSurfaceMeshOnEverySample) {
    for (int samples : {3, 5, 40}) {
        target.clear();
        FunctionSurfaceDrawData f = functionSurface(samples);
        // The density differs from each of the sample counts, so the results show that the mesh
        // follows the samples actually given. For 40 samples that is 39 x 39 cells, 2 x 40 x 39
        // segments and 1600 markers.
        f.meshDensity = 35;
        f.marker = "s";
        f.markerEdgeColors = {{0, 0, 1}};
        // Wider than the fixture's box, since 40 samples reach up to 39.
        render.setClipPlanes(0, 40, 0, 40, -10, 10);
        ASSERT_TRUE(drawFunctionSurface(render, f));
        const std::size_t n = static_cast<std::size_t>(samples);
        EXPECT_EQ(quads(), (n - 1) * (n - 1));
        EXPECT_EQ(segments(), 2 * n * (n - 1)) << samples;
        EXPECT_EQ(markers("lineLoop"), n * n) << samples;
    }
    // MeshDensity rounding to 1 draws nothing.
    for (double density : {1.0, 1.4}) {
        target.clear();
        FunctionSurfaceDrawData f = functionSurface(3);
        f.meshDensity = density;
        // The return value tells the caller that nothing was drawn.
        EXPECT_FALSE(drawFunctionSurface(render, f));
        EXPECT_TRUE(target.calls().empty());
    }
}

TEST_F(RenderShapes, FunctionSurfaceColourModeFollowsTheColormap) {
    struct Case {
        zelv::graph::value_ptr colormap;
        const char* faceColor;
        bool interpolated;
        std::size_t cells;
    };
    // A numeric colormap and "prism" give each cell one colour even under "interp", while "parula"
    // blends between corners. FaceColor "none" and an unknown text draw no cells.
    const Case cases[] = {{row({0, 0, 1, 1, 0, 0}), "interp", false, 4}, {text("prism"), "interp", false, 4},
                          {text("parula"), "interp", true, 4},           {text("PRISM"), "none", false, 0},
                          {text("parula"), "bogus", false, 0}};
    for (const Case& c : cases) {
        target.clear();
        FunctionSurfaceDrawData f = functionSurface(3);
        f.colormap = c.colormap;
        f.faceColor = text(c.faceColor);
        drawFunctionSurface(render, f);
        ASSERT_EQ(quads(), c.cells) << c.faceColor;
        // With no cells there is no quad batch to fetch, and batchOf would throw.
        if (c.cells == 0) continue;
        const MeshBatch& b = batchOf("meshQuads");
        bool differs = false;
        // Compares the other three corners of each quad with its first; one difference anywhere
        // means the colours were interpolated.
        for (std::size_t k = 0; k < b.colours.size(); k += 4)
            for (std::size_t v = 1; v < 4; ++v) differs = differs || b.colours[k + v] != b.colours[k];
        EXPECT_EQ(differs, c.interpolated);
    }
}

TEST_F(RenderShapes, FunctionSurfaceOpacityAndDefaultEdges) {
    FunctionSurfaceDrawData f = functionSurface(3);
    f.faceAlpha = graph_test::num(0.3);
    f.faceAlphas.assign(9, 0.3);
    drawFunctionSurface(render, f);
    EXPECT_TRUE(blendsBeforeFaces());
    for (const auto& c : batchOf("meshQuads").colours) EXPECT_FLOAT_EQ(c[3], 0.3f);
    const MeshBatch& lines = batchOf("meshLines");
    // The face opacity of 0.3 does not carry over to the edges, which stay opaque black.
    for (const auto& c : lines.colours) EXPECT_EQ(c, (std::array<float, 4>{0, 0, 0, 1}));
    bool oneTimesDpi = false;
    // A width of one point is 96/72 pixels, about 1.33, at 96 dots per inch.
    for (const auto& c : target.callsOf("lineWidth")) oneTimesDpi = oneTimesDpi || c.args[0] == 96.0 / 72;
    EXPECT_TRUE(oneTimesDpi);
    // A zero on a logarithmic axis lies at -308 instead of leaving a hole.
    target.clear();
    render.axes_[2].logScale = true;
    render.axes_[2].positiveSide = true;
    f = functionSurface(2);
    f.z[0][0] = 0;
    drawFunctionSurface(render, f);
    EXPECT_EQ(quads(), 1u);
    // The cell survives with its corner pushed far down, where drawSurface would have dropped the
    // cell.
    EXPECT_EQ(batchOf("meshQuads").vertices[0].z, -308);
}

// A 2-by-2 square of vertices.
PatchDrawData square() {
    // The vertices run counter-clockwise seen from +z, so a face listing them in order has the
    // normal (0, 0, 1). The faces are left for each test to fill in, with one-based vertex
    // numbers.
    PatchDrawData p;
    p.vertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    p.faceColor = row({1, 0, 0});
    p.edgeColor = row({0, 0, 0});
    p.faceAlpha = graph_test::num(1);
    p.edgeAlpha = graph_test::num(1);
    return p;
}

TEST_F(RenderShapes, PatchFaceRowsPaddedWithNaN) {
    PatchDrawData p = square();
    p.faces = {{1, 2, 3, kNaN}};
    drawPatch(render, p);
    // The NaN only pads the row to the width of the matrix, so the face has three vertices and
    // three edges, six end points in all.
    EXPECT_EQ(batchOf("meshPolygon").counts, (std::vector<int>{3}));
    const auto& edges = batchOf("meshLines").vertices;
    ASSERT_EQ(edges.size(), 6u);
    // The last edge closes 3 to 1.
    EXPECT_EQ(edges[4].x, 1);
    EXPECT_EQ(edges[4].y, 1);
    EXPECT_EQ(edges[5].x, 0);
    EXPECT_EQ(edges[5].y, 0);
}

TEST_F(RenderShapes, PatchVertexWithNaNLosesItsFaceAndEdges) {
    PatchDrawData p = square();
    p.vertices[3] = {kNaN, 1};
    // Both faces share the edge from 1 to 3. Vertex 4 takes the second face and its two outer
    // edges with it, but the shared edge is still drawn for that face, giving 3 + 1 segments.
    p.faces = {{1, 2, 3}, {1, 3, 4}};
    drawPatch(render, p);
    EXPECT_EQ(batchOf("meshPolygon").counts, (std::vector<int>{3}));
    EXPECT_EQ(batchOf("meshLines").vertices.size(), 8u);  // 3 + the shared 1-3 edge
    // A face index beyond the vertices is refused the same way.
    target.clear();
    p = square();
    p.faces = {{1, 2, 9}, {1, 3, 4}};
    drawPatch(render, p);
    EXPECT_EQ(batchOf("meshPolygon").counts, (std::vector<int>{3}));
}

TEST_F(RenderShapes, PatchFlatColoursPerFace) {
    PatchDrawData p = square();
    p.faces = {{1, 2, 3}, {1, 3, 4}, {2, 3, 4}};
    p.faceColor = text("flat");
    p.colours = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // The second face has no colour value and is hidden. The third must still get its own blue,
    // not the green of the hidden face.
    p.cdata = {1, kNaN, 3};
    drawPatch(render, p);
    const MeshBatch& b = batchOf("meshPolygon");
    ASSERT_EQ(b.counts, (std::vector<int>{3, 3}));
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(b.colours[k], (std::array<float, 4>{1, 0, 0, 1}));
    for (std::size_t k = 3; k < 6; ++k) EXPECT_EQ(b.colours[k], (std::array<float, 4>{0, 0, 1, 1}));
    // Interpolated: a NaN at vertex 4 hides both faces that use it.
    target.clear();
    p.faceColor = text("interp");
    p.colours = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}};
    // Under "interp" the values belong to vertices and not to faces, so only the face 1 2 3 is
    // left.
    p.cdata = {1, 2, 3, kNaN};
    drawPatch(render, p);
    EXPECT_EQ(batchOf("meshPolygon").counts, (std::vector<int>{3}));
}

TEST_F(RenderShapes, PatchOpacityThreshold) {
    // The same tolerance as for surfaces: just below 1 still counts as opaque, and 0.5 is drawn
    // with the stencil for blending.
    for (const auto& [alpha, blends] : {std::pair{1 - 1e-9, false}, std::pair{0.5, true}}) {
        target.clear();
        PatchDrawData p = square();
        p.faces = {{1, 2, 3, 4}};
        p.edgeColor = text("none");
        p.faceAlpha = graph_test::num(alpha);
        drawPatch(render, p);
        EXPECT_EQ(recordedBefore("beginBlendStencil", "meshPolygon"), blends) << alpha;
    }
}

TEST(PatchNormals, NewellNormalsOfFacesAndVertices) {
    // A roof: two squares folded along the line x = 1, each sloping up to the ridge.
    const std::vector<Point3> v{{0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}};
    // The indices are zero-based here, unlike the faces of a patch record. The third face is a
    // single point, so its normal is zero and adds nothing to vertex 0.
    const PatchNormals n = patchNormals(v, {{0, 1, 2, 3}, {1, 4, 5, 2}, {0, 0, 0}});
    const double h = std::sqrt(0.5);
    const std::vector<std::vector<double>> faces{{-h, 0, h}, {h, 0, h}, {0, 0, 0}};
    // A vertex normal is the normalised sum over its faces. On the ridge, vertices 1 and 2, the x
    // parts of both slopes cancel and (0, 0, 1) remains; the others touch one slope and take its
    // normal.
    const std::vector<std::vector<double>> vertices{{-h, 0, h}, {0, 0, 1}, {0, 0, 1}, {-h, 0, h}, {h, 0, h}, {h, 0, h}};
    for (std::size_t f = 0; f < faces.size(); ++f)
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(n.faces[f][i], faces[f][i], 1e-12) << f;
    for (std::size_t k = 0; k < vertices.size(); ++k)
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(n.vertices[k][i], vertices[k][i], 1e-12) << k;
    // A concave L keeps its upward normal; the reversed ring points down.
    const std::vector<Point3> l{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
    // The L turns inwards at (1, 1), where a normal from that corner alone would point down.
    // Summing over the whole ring is what keeps it right.
    EXPECT_EQ(patchNormals(l, {{0, 1, 2, 3, 4, 5}}).faces[0], (std::vector<double>{0, 0, 1}));
    EXPECT_EQ(patchNormals(l, {{5, 4, 3, 2, 1, 0}}).faces[0], (std::vector<double>{0, 0, -1}));
}

TEST_F(RenderShapes, LitPatchFacesCarryNormalsAndMaterials) {
    PatchDrawData p = square();
    p.vertices = {{0, 0, 0}, {1, 0, 1}, {1, 1, 1}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}};
    // The two slopes of the roof, now with one-based numbers; the edge from 2 to 3 is the ridge
    // they share.
    p.faces = {{1, 2, 3, 4}, {2, 5, 6, 3}};
    p.edgeColor = text("none");
    p.lights = 1;
    // High above the roof, so both slopes face the camera and no normal is turned.
    render.cameraPosition_ = {0, 0, 10};
    const float h = static_cast<float>(std::sqrt(0.5));
    // Flat: the face normal on the first vertex of each face's triangles, one material per face.
    p.faceLighting = "flat";
    drawPatch(render, p);
    EXPECT_TRUE(target.callsOf("meshPolygon").empty());
    const auto& flat = target.litRuns();
    ASSERT_EQ(flat.size(), 2u);
    for (std::size_t r = 0; r < flat.size(); ++r) {
        ASSERT_EQ(flat[r].size(), 6u);  // two triangles
        ASSERT_TRUE(flat[r][0].normal);
        EXPECT_NEAR((*flat[r][0].normal)[0], r == 0 ? -h : h, 1e-6) << r;
        // The later vertices carry nothing, since OpenGL keeps the last normal in force until
        // another one is set.
        for (std::size_t k = 1; k < 6; ++k) EXPECT_FALSE(flat[r][k].normal || flat[r][k].colour);
    }
    const auto materials = target.callsOf("material");
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_FLOAT_EQ(static_cast<float>(materials[0].args[0]), 0.3f);  // ambient red 1 x 0.3
    EXPECT_FLOAT_EQ(static_cast<float>(materials[0].args[4]), 0.6f);  // diffuse red 1 x 0.6
    EXPECT_TRUE(recordedBefore("lighting", "lit"));
    // Gouraud: a normal on every vertex, the ridge's the mean of both faces.
    target.clear();
    p.faceLighting = "gouraud";
    drawPatch(render, p);
    const auto& gouraud = target.litRuns();
    ASSERT_EQ(gouraud.size(), 2u);
    bool ridge = false;
    for (const auto& run : gouraud)
        for (const LitVertex& v : run) {
            ASSERT_TRUE(v.normal);
            // On the ridge the mean of both slopes points straight up, so its z is 1; a flat
            // normal there would have about 0.71.
            if (v.position.x == 1) ridge = ridge || std::abs((*v.normal)[2] - 1) < 1e-6;
        }
    EXPECT_TRUE(ridge);
    // Interpolated colours go with each vertex as colour and material.
    target.clear();
    p.faceColor = text("interp");
    p.colours = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}};
    drawPatch(render, p);
    for (const auto& run : target.litRuns())
        for (const LitVertex& v : run) EXPECT_TRUE(v.colour && v.material);
    // BackFaceLighting "reverselit" turns a normal facing away from the camera towards it.
    target.clear();
    p = square();
    // Listed in reverse, so the normal is (0, 0, -1), away from the camera at z = 10.
    p.faces = {{4, 3, 2, 1}};
    p.edgeColor = text("none");
    p.lights = 1;
    // "reverselit" flips the normal, "lit" leaves it as it is, and "unlit" makes it zero.
    for (const auto& [mode, z] : {std::pair{"reverselit", 1.0f}, std::pair{"lit", -1.0f}, std::pair{"unlit", 0.0f}}) {
        target.clear();
        p.backFaceLighting = mode;
        drawPatch(render, p);
        ASSERT_FALSE(target.litRuns().empty());
        EXPECT_FLOAT_EQ((*target.litRuns()[0][0].normal)[2], z) << mode;
    }
    // Without lights, or with FaceLighting "none", faces stay one polygon each.
    for (const auto& [lights, lighting] : {std::pair{0, "flat"}, std::pair{1, "none"}}) {
        target.clear();
        p.lights = lights;
        p.faceLighting = lighting;
        drawPatch(render, p);
        EXPECT_TRUE(target.litRuns().empty()) << lighting;
        // A face that is not lit is passed on whole, with four vertices, and not split into
        // triangles.
        EXPECT_EQ(batchOf("meshPolygon").counts, (std::vector<int>{4}));
    }
}

TEST_F(RenderShapes, LitPatchEdgesCarryNormals) {
    PatchDrawData p = square();
    p.faces = {{1, 2, 3, 4}};
    // The edges get their normals from the face even though the face itself is not drawn.
    p.faceColor = text("none");
    p.lights = 1;
    p.edgeLighting = "flat";
    drawPatch(render, p);
    const MeshBatch& b = batchOf("meshLines");
    ASSERT_EQ(b.normals.size(), b.vertices.size());
    for (const auto& n : b.normals) EXPECT_EQ(n, (std::array<float, 3>{0, 0, 1}));
    target.clear();
    p.lights = 0;
    drawPatch(render, p);
    // Without a light the normals are left out, since nothing would use them.
    EXPECT_TRUE(batchOf("meshLines").normals.empty());
}

TEST_F(RenderShapes, ZeroOnALogAxisLosesThePatchFaceButNotThePolygon) {
    render.axes_[1].logScale = true;
    render.axes_[1].positiveSide = true;
    PatchDrawData p = square();
    // The fourth vertex has y = 0, which has no place on a logarithmic axis, so the face 1 3 4 is
    // lost and the face 1 2 3 stays.
    p.vertices = {{1, 1}, {2, 1}, {2, 10}, {1, 0}};
    p.faces = {{1, 2, 3}, {1, 3, 4}};
    p.marker = "s";
    p.markerStyle.marker = "s";
    p.markerStyle.edgeColor = row({0, 0, 1});
    drawPatch(render, p);
    EXPECT_EQ(batchOf("meshPolygon").counts, (std::vector<int>{3}));
    EXPECT_EQ(markers("lineLoop"), 3u);  // the zero vertex has no marker
    target.clear();
    LineDrawStyle style;
    style.markerStyle.faceColor = row({1, 0, 0});
    drawFaces(render, {{1, 1, 0}, {2, 10, 0}, {1, 0, 0}}, style, true, false, true, true);
    const auto pieces = target.callsOf("triangles");
    ASSERT_EQ(pieces.size(), 1u);
    bool low = false;
    // drawFaces keeps the point and puts it at -308, so the polygon stretches far down instead of
    // vanishing.
    for (const auto& v : pieces[0].vertices) low = low || v.y == -308;
    EXPECT_TRUE(low);
}

TEST_F(RenderShapes, DrawFacesInterpolatedQuadsAndOutline) {
    std::vector<Point3> pts;
    ColourRows colours;
    for (int k = 0; k < 6; ++k) pts.push_back({double(k), 1, 0});
    std::vector<double> m(18, 0.5);
    LineDrawStyle style;
    style.markerStyle.shading = "interp";
    style.markerStyle.faceColor = std::make_shared<const zelv::za_obj>(m.data(), 6L, 3L);
    drawFaces(render, pts, style, true, false, true, true);
    // Points are taken in groups of four: points 0 to 3 make a quad and the remaining two are
    // ignored. That is why the last vertex has x = 3.
    EXPECT_EQ(quads(), 1u);
    EXPECT_EQ(batchOf("meshQuads").vertices.back().x, 3);
    // Five colour rows for six points draw nothing.
    target.clear();
    // The same numbers read as a 5-by-3 matrix, one row short of the six points.
    style.markerStyle.faceColor = std::make_shared<const zelv::za_obj>(m.data(), 5L, 3L);
    drawFaces(render, pts, style, true, false, true, true);
    EXPECT_EQ(quads(), 0u);
    // The outline keeps a NaN point in its loop.
    target.clear();
    style.markerStyle.shading = "flat";
    style.markerStyle.edgeColor = row({0, 0, 0});
    pts[2].y = kNaN;
    drawFaces(render, pts, style, false, false, true, true);
    EXPECT_EQ(target.callsOf("lineLoop").at(0).vertices.size(), 6u);
}

std::vector<Point3> unitBox() {
    // Four corners of the bottom in ring order, then the four above them in the same order.
    // drawBox needs exactly this arrangement.
    return {{1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}, {1, 1, 1}, {2, 1, 1}, {2, 2, 1}, {1, 2, 1}};
}

TEST_F(RenderShapes, BoxDepthWritesAndSideShading) {
    struct Case {
        double alpha;
        const char* lighting;
        bool depthWrites;
        float side;
    };
    // Only a translucent box stops writing depth, so that what lies behind it can still be drawn.
    // The lighting text matches regardless of case but must match in full: "LIT" darkens the sides
    // to 0.7, "lite" does not.
    const Case cases[] = {{0.5, "flat", false, 1}, {1, "LIT", true, 0.7f}, {1, "lite", true, 1}, {1, "flat", true, 1}};
    for (const Case& c : cases) {
        target.clear();
        LineDrawStyle style;
        style.markerStyle.faceColor = row({1, 1, 1});
        style.markerStyle.faceAlpha = graph_test::num(c.alpha);
        style.markerStyle.edgeColor = row({0, 0, 0});
        drawBox(render, unitBox(), style, c.lighting, true, true);
        const auto masks = target.callsOf("depthMask");
        // One call before the box and one after it; the second always turns depth writes back on
        // for whatever is drawn next.
        ASSERT_EQ(masks.size(), 2u);
        EXPECT_EQ(masks[0].args[0] != 0, c.depthWrites) << c.alpha;
        EXPECT_EQ(masks[1].args[0], 1);
        const MeshBatch& b = batchOf("meshQuads");
        // Six faces with four colours each. Entry 0 belongs to the first face, which keeps its
        // colour, and entry 8 to the third, one of the darkened sides.
        ASSERT_EQ(b.colours.size(), 24u);
        EXPECT_FLOAT_EQ(b.colours[0][0], 1);
        EXPECT_FLOAT_EQ(b.colours[8][0], c.side) << c.lighting;
        EXPECT_FLOAT_EQ(b.colours[8][3], static_cast<float>(c.alpha));
        // Twelve edges with two ends each.
        EXPECT_EQ(target.callsOf("lines").at(0).vertices.size(), 24u);
    }
    target.clear();
    // A box needs eight corners; with seven nothing is drawn.
    drawBox(render, std::vector<Point3>(7), LineDrawStyle{}, "lit", true, true);
    EXPECT_TRUE(target.calls().empty());
}

TEST(RectangleShape, CornerRadii) {
    struct Case {
        std::vector<double> curvature;
        double rx, ry;
        bool rounded;
    };
    // For a 4-by-2 rectangle a pair scales each half side: [1 1] gives 4/2 = 2 and 2/2 = 1. A
    // single value uses the shorter side for both radii, so 1 gives 1 and 1. One non-zero radius
    // is enough to count as rounded.
    const Case cases[] = {{{1, 1}, 2, 1, true}, {{1}, 1, 1, true}, {{0, 0}, 0, 0, false}, {{0, 0.5}, 0, 0.5, true}, {{}, 0, 0, false}};
    for (const Case& c : cases) {
        const CornerRadii r = cornerRadii(c.curvature, 4, 2);
        EXPECT_DOUBLE_EQ(r.rx, c.rx);
        EXPECT_DOUBLE_EQ(r.ry, c.ry);
        EXPECT_EQ(r.rounded, c.rounded);
        EXPECT_EQ(rectangleOutline(0, 0, 4, 2, r).size(), c.rounded ? 84u : 4u);
    }
    // Curvature [1 1] gives an ellipse through the middles of the sides.
    const auto outline = rectangleOutline(0, 0, 4, 2, cornerRadii({1, 1}, 4, 2));
    EXPECT_NEAR(outline.front().x, 4, 1e-12);
    EXPECT_NEAR(outline.front().y, 1, 1e-12);
    // Each corner takes 21 points, so the first quarter runs from the middle of the right side at
    // index 0 to the middle of the top at index 20.
    EXPECT_NEAR(outline[20].x, 2, 1e-12);
    EXPECT_NEAR(outline[20].y, 2, 1e-12);
}

TEST_F(RenderShapes, RectangleFaceAndEdge) {
    LineDrawStyle style;
    style.markerStyle.faceColor = row({1, 0, 0});
    style.markerStyle.edgeColor = row({0, 0, 0});
    drawRectangle(render, style, {0, 0}, true, true, 1, 1, 4, 2);
    EXPECT_EQ(target.callsOf("triangleFan").at(0).vertices.size(), 4u);
    EXPECT_EQ(target.callsOf("lineLoop").size(), 1u);
    target.clear();
    // Only the outline goes; the face is still filled.
    style.lineStyle = "none";
    drawRectangle(render, style, {1, 1}, true, true, 1, 1, 4, 2);
    EXPECT_EQ(target.callsOf("triangleFan").at(0).vertices.size(), 84u);
    EXPECT_TRUE(target.callsOf("lineLoop").empty());
    // A negative extent or a NaN position draws nothing.
    for (const auto& [x, w] : {std::pair{1.0, -1.0}, std::pair{kNaN, 1.0}}) {
        target.clear();
        drawRectangle(render, style, {0}, true, true, x, 1, w, 2);
        EXPECT_TRUE(target.calls().empty());
    }
    // The axis offset shifts the rectangle as it shifts lines.
    target.clear();
    render.axes_[0].offsetActive = true;
    render.axes_[0].offset = 100000;
    drawRectangle(render, style, {0}, true, true, 100001, 1, 2, 2);
    const auto fan = target.callsOf("triangleFan").at(0).vertices;
    // 100001 less the offset is 1, and the width of 2 puts the next corner at 3.
    EXPECT_EQ(fan[0].x, 1);
    EXPECT_EQ(fan[1].x, 3);
}

TEST_F(RenderShapes, EllipseIconsShareOneRadius) {
    MarkerDrawStyle style;
    style.faceColor = row({1, 0, 0});
    style.edgeColor = row({0, 0, 0});
    style.marker = "-";
    // One x radius is shared by all three centres, while the y radii come one per centre.
    drawEllipses(render, {{10, 10, 0}, {50, 10, 0}, {90, 10, 0}}, style, {5}, {2, 3, 4});
    const auto polygons = target.callsOf("polygon");
    ASSERT_EQ(polygons.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Vertex 50 lies opposite vertex 0, so their distance is the full width, 2 x 5. Vertex 25
        // is a quarter turn on, so its height above vertex 0 is the y radius alone: 2, 3 and 4.
        EXPECT_NEAR(polygons[i].vertices[0].x - polygons[i].vertices[50].x, 10, 1e-4);
        EXPECT_NEAR(polygons[i].vertices[25].y - polygons[i].vertices[0].y, 2.0 + double(i), 1e-4);
    }
    EXPECT_EQ(target.callsOf("lineLoop").size(), 3u);
    // Two x radii for three centres draw nothing.
    target.clear();
    drawEllipses(render, {{10, 10, 0}, {50, 10, 0}, {90, 10, 0}}, style, {5, 6}, {2});
    EXPECT_TRUE(target.calls().empty());
}

TEST_F(RenderShapes, QuiverMarkerColours) {
    graph_test::clearObjects();
    Figure& f = *new Figure(0);
    auto& axes = *new Axes(f.handle, "Axes", true);
    auto* quiver = new DrawObject(axes.handle, "Quiver", "Quiver");
    // Set after the child, which brings the axes' properties up to date.
    axes.properties.set("Color", row({1, 1, 0}));
    quiver->properties.set("Color", row({0, 0, 1}));
    quiver->properties.set("Marker", text("o"));
    quiver->properties.set("LineWidth", graph_test::num(2));
    struct Case {
        zelv::graph::value_ptr edge, face;
        std::vector<double> edgeWanted, faceWanted;
        const char* edgeText;
    };
    // An automatic edge takes the colour of the quiver itself, an automatic face the background of
    // the axes, and the text matches regardless of case. "none" is passed on as text, and explicit
    // colours go through unchanged.
    const Case cases[] = {{text("AUTO"), text("auto"), {0, 0, 1}, {1, 1, 0}, nullptr},
                          {row({1, 0, 0}), text("none"), {1, 0, 0}, {}, nullptr},
                          {text("none"), row({0, 1, 0}), {}, {0, 1, 0}, "none"}};
    for (const Case& c : cases) {
        quiver->properties.set("MarkerEdgeColor", c.edge);
        quiver->properties.set("MarkerFaceColor", c.face);
        const StyleRecord s = QuiverArrowStyle::fromObject(*quiver);
        EXPECT_EQ(s.marker, "o");
        // The outline of the marker takes its width from the LineWidth of the quiver.
        EXPECT_EQ(s.edgeWidth, 2);
        ASSERT_TRUE(s.edgeColor && s.faceColor);
        if (c.edgeText)
            EXPECT_EQ(zelv::graph::textOf(*s.edgeColor).value_or(""), c.edgeText);
        else
            EXPECT_EQ(zelv::graph::numbersOf(*s.edgeColor), c.edgeWanted);
        if (c.faceWanted.empty())
            EXPECT_EQ(zelv::graph::textOf(*s.faceColor).value_or(""), "none");
        else
            EXPECT_EQ(zelv::graph::numbersOf(*s.faceColor), c.faceWanted);
    }
}

}  // namespace

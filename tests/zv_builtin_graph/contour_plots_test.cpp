/*
 * Checks contour plots from the cutting of a single grid cell up to the recorded draw calls, and
 * image drawing with the same fixture. The geometry tests feed small grids with hand-worked
 * heights to the tracing functions, which turn each level into segments, joined lines and fill
 * polygons. The drawing tests then create objects through the plotting functions, paint them on a
 * recording target and look at the order, colour and vertices of the calls. Order matters
 * throughout, since faces painted later cover earlier ones and pieces have to follow the level
 * list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/contour_object.hpp"
#include "objects/figure.hpp"
#include "objects/handle_value.hpp"
#include "objects/handle_registry.hpp"
#include "objects/image_object.hpp"
#include "objects/value_text.hpp"
#include "plot2d/image_plots.hpp"
#include "plot3d/contour_geometry.hpp"
#include "plot3d/contour_plots.hpp"
#include "plotting/target_axes.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::text;

const double nan = std::numeric_limits<double>::quiet_NaN();

using Points = std::vector<Point3>;

// Gives every point the same z, which suits cuts and polygons that lie flat at one height.
Points xy(std::initializer_list<std::pair<double, double>> ps, double z = 0) {
    Points out;
    for (const auto& [x, y] : ps) out.push_back({x, y, z});
    return out;
}

// Compares point by point in order with a tolerance of 1e-12, so the same points in another
// sequence do not match.
bool samePoints(const Points& a, const Points& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (std::abs(a[k].x - b[k].x) > 1e-12 || std::abs(a[k].y - b[k].y) > 1e-12 || std::abs(a[k].z - b[k].z) > 1e-12)
            return false;
    return true;
}

// Writes the points out for failure messages only.
std::string show(const Points& p) {
    std::string s;
    for (const Point3& q : p) s += "(" + std::to_string(q.x) + "," + std::to_string(q.y) + "," + std::to_string(q.z) + ")";
    return s;
}

// Corners bl, br, tr, tl of the unit cell (0,0)-(1,1) with the given heights.
void unitCell(double bl, double br, double tr, double tl, Point3 corners[4]) {
    // The corners go round the cell, from the lower left to the lower right, the upper right and
    // the upper left. The functions under test take them in this sequence.
    corners[0] = {0, 0, bl}, corners[1] = {1, 0, br}, corners[2] = {1, 1, tr}, corners[3] = {0, 1, tl};
}

// Heights come row by row, unlike the column-by-column arrays that the plotting functions receive.
// x and y count from 1, so the first cell spans 1 to 2 in both directions.
ContourGrid gridOf(long rows, long cols, const std::vector<double>& zRowMajor) {
    ContourGrid g;
    g.rows = rows, g.cols = cols, g.z = zRowMajor;
    for (long r = 0; r < rows; ++r)
        for (long c = 0; c < cols; ++c) g.x.push_back(double(c + 1)), g.y.push_back(double(r + 1));
    return g;
}

TEST(ContourGeometry, CellCutsOnTheFourEdges) {
    // The cut lies where the height changes linearly to the level: in "one side", going from 0 to
    // 4 at level 1 gives 1/4 of the edge. In the saddle all four edges are cut at 0.5.
    struct Case {
        const char* what;
        double bl, br, tr, tl, level;
        Points cuts;
    };
    const Case cases[] = {
        // Left (tl-bl), right (tr-br), bottom (br-bl), top (tr-tl); no saddle decision.
        {"saddle", 0, 10, 0, 10, 5, xy({{0, 0.5}, {1, 0.5}, {0.5, 0}, {0.5, 1}}, 7)},
        {"one side", 0, 0, 4, 4, 1, xy({{0, 0.25}, {1, 0.25}}, 7)},
        {"corner on the level: once from each of its edges", 0, 2, 4, 2, 0, xy({{0, 0}, {0, 0}}, 7)},
        {"an edge with both ends on the level gives nothing", 2, 2, 4, 4, 2, xy({{0, 0}, {1, 0}}, 7)},
        {"outside the heights", 0, 1, 2, 1, 3, {}},
        {"NaN at the second end fails, at the first defers", nan, 2, 4, 2, 2, xy({{1, 0}, {0, 1}}, 7)},
    };
    for (const Case& c : cases) {
        // Four places are enough, since each of the four edges gives at most one cut.
        Point3 corners[4], out[4];
        unitCell(c.bl, c.br, c.tr, c.tl, corners);
        // The 7 is the z written into every cut, separate from the level itself, and n says how
        // many entries of out are filled.
        const int n = cellLevelCuts(corners, c.level, 7, out);
        const Points got(out, out + n);
        EXPECT_TRUE(samePoints(got, c.cuts)) << c.what << ": " << show(got);
    }
}

TEST(ContourGeometry, FillPolygonCoversTheCellFromTheLowestHeightToTheLevel) {
    struct Case {
        const char* what;
        double bl, br, tr, tl, level, zmin;
        Points polygon;
    };
    // In the NaN case the candidates are the corners (1,0), (1,1) and (0,1). The last, (0,1), goes
    // first, the second-to-last, (1,1), goes last, and (1,0) is left for the middle. No cuts are
    // added there, because the edges between equal heights on the level give none.
    const Case cases[] = {
        {"whole cell, corners in order", 0, 1, 2, 1, 5, 0, xy({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, -1)},
        {"nothing below the level", 3, 4, 5, 4, 1, 0, {}},
        // Corners bl, br, the cuts at 2 (left, right), the cuts at zmin (bl, br again). The last
        // candidate goes first and the second-to-last last, the others by their angle seen from
        // it (one on it last of them).
        {"lower half", 0, 0, 4, 4, 2, 0, xy({{1, 0}, {1, 0}, {1, 0.5}, {0, 0.5}, {0, 0}, {0, 0}}, -1)},
        {"NaN corner left out", nan, 1, 1, 1, 1, 1, xy({{0, 1}, {1, 0}, {1, 1}}, -1)},
    };
    for (const Case& c : cases) {
        // Room for four corners, up to four cuts at the level and up to four at the lowest height.
        Point3 corners[4], out[12];
        unitCell(c.bl, c.br, c.tr, c.tl, corners);
        const int n = cellFillPolygon(corners, c.level, c.zmin, -1, out);
        const Points got(out, out + n);
        EXPECT_TRUE(samePoints(got, c.polygon)) << c.what << ": " << show(got);
    }
}

TEST(ContourGeometry, LevelChoice) {
    // 3/7 steps added one by one fall just short of 4 at the seventh.
    const std::vector<double> stepped = steppedLevels(1, 4, 3.0 / 7);
    ASSERT_EQ(stepped.size(), 7u);
    // The first level is one step above the lowest height, 1 + 3/7, not the lowest height itself.
    EXPECT_EQ(stepped.front(), 1.4285714285714286);
    EXPECT_EQ(stepped.back(), 3.999999999999999);
    // With equal heights and a step of 0 there is nothing to step through, and the list must be
    // empty instead of growing without end.
    EXPECT_TRUE(steppedLevels(2, 2, 0).empty());
    // The step is the height range divided by the count, and the count need not be whole. 10 / 2.5
    // = 4 gives 4 and 8, and 9 / 1.5 = 6 gives 6 alone. A count of 0.5 makes a step of 20, which
    // is past the top at once.
    EXPECT_EQ(countedLevels(4, 0, 8), (std::vector<double>{2, 4, 6, 8}));
    EXPECT_EQ(countedLevels(2.5, 0, 10), (std::vector<double>{4, 8}));
    EXPECT_EQ(countedLevels(1.5, 0, 9), (std::vector<double>{6}));
    EXPECT_TRUE(countedLevels(0.5, 0, 10).empty());
    EXPECT_TRUE(countedLevels(-0.5, 0, 10).empty());
    // The last level never passes the largest height.
    EXPECT_EQ(countedLevels(3, 0, 0.3).back(), 0.3);
}

TEST(ContourGeometry, TracingKeepsListOrderAndJoinsEachLevelOnce) {
    // 2-by-3 grid 0 1 2 / 1 2 3.
    const ContourGrid g = gridOf(2, 3, {0, 1, 2, 1, 2, 3});
    const ContourGeometry geo = traceContours(g, {3, 1, 2, 1}, 0, -5, false, true);
    // The segments follow the given list, repeated level included. Level 3 touches only the second
    // cell, at one corner; levels 1 and 2 each cross both cells.
    EXPECT_EQ(geo.segments.levels, (std::vector<double>{3, 1, 1, 2, 2, 1, 1}));
    for (const Point3& p : geo.segments.points) EXPECT_EQ(p.z, -5);
    // The joined lines are keyed by level in ascending order, so the repeated level 1 appears once
    // and its points are not doubled.
    ASSERT_EQ(geo.lines.size(), 3u);
    EXPECT_EQ(geo.lines.begin()->first, 1);
    long columns = 0;
    const std::vector<double> m = contourMatrixColumns(geo.lines, columns);
    // Three header columns and 14 points: a corner on the level counts once for each of its two
    // edges in a cell, which makes 6 points for level 1, 6 for level 2 and 2 for level 3.
    EXPECT_EQ(columns, 17);
    // Headers of 1, 2, 3 in that order, with their point counts.
    EXPECT_EQ((std::vector<double>{m[0], m[1]}), (std::vector<double>{1, 6}));
    // Each column takes two numbers, so the header of level 2 follows 1 + 6 columns and starts at
    // index 14, and that of level 3 at 28.
    EXPECT_EQ((std::vector<double>{m[14], m[15]}), (std::vector<double>{2, 6}));
    EXPECT_EQ((std::vector<double>{m[28], m[29]}), (std::vector<double>{3, 2}));
    // Fill polygons follow the list too: level 3 covers both cells whole.
    EXPECT_EQ(geo.fills.levels.front(), 3);
    EXPECT_EQ(geo.fills.piece(0).size(), 4u);

    // A cell covered whole by a level gets no polygon of the later levels, which it would hide.
    const ContourPieces culled = traceFills(g, {2.5, 3, 1}, 0, 0);
    // (Level 1 comes after both cells were covered whole.)
    EXPECT_EQ(culled.levels, (std::vector<double>{2.5, 2.5, 3}));

    // Lines of contour3 stand at their level; no fills when they are not wanted.
    const ContourGeometry lifted = traceContours(g, {1.5}, 0, -5, true, false);
    for (const Point3& p : lifted.segments.points) EXPECT_EQ(p.z, 1.5);
    EXPECT_EQ(lifted.fills.size(), 0u);
}

TEST(ContourGeometry, LargeGridsTraceInTheOrderOfOnePass) {
    // Enough cells to be traced in bands side by side; the pieces must still come level by level
    // and, within a level, cell by cell in row order.
    const long rows = 700, cols = 500;
    // Heights for 699 by 499 cells, nearly 349,000 in all.
    std::vector<double> z(static_cast<std::size_t>(rows * cols));
    unsigned state = 12345;
    // A small generator with a fixed start gives the same heights in every run, from 0 to 0.999.
    // The arithmetic is unsigned, so its overflow wraps in a defined way.
    for (double& v : z) v = ((state = state * 1103515245u + 12345u) >> 8) % 1000 / 1000.0;
    const ContourGrid g = gridOf(rows, cols, z);
    const std::vector<double> levels{0.7, 0.3};
    // Neither lifted lines nor fills are asked for; only the order of the segments is of interest.
    const ContourGeometry geo = traceContours(g, levels, 0, 0, false, false);
    std::size_t k = 0;
    bool same = true;
    // Rebuilds the expected pieces with plain nested loops, levels outermost, and compares each
    // one as it comes. The loops over the cells stop at the first difference.
    for (double level : levels)
        for (long r = 0; r + 1 < rows && same; ++r)
            for (long c = 0; c + 1 < cols && same; ++c) {
                const Point3 corners[4] = {g.at(r, c), g.at(r, c + 1), g.at(r + 1, c + 1), g.at(r + 1, c)};
                Point3 cut[4];
                const int n = cellLevelCuts(corners, level, 0, cut);
                if (n == 0) continue;
                // The bound on k is tested first, so that the level and the piece are read only
                // when they exist.
                same = k < geo.segments.size() && geo.segments.levels[k] == level &&
                       samePoints(Points(geo.segments.piece(k).begin(), geo.segments.piece(k).end()), Points(cut, cut + n));
                ++k;
            }
    EXPECT_TRUE(same) << "piece " << k;
    // Also catches surplus pieces at the end, which the loop would never reach.
    EXPECT_EQ(k, geo.segments.size());
}

TEST(ContourGeometry, LevelTexts) {
    // The noise left by adding steps such as 0.1 must not show in a label, and whole numbers are
    // written without a decimal point.
    EXPECT_EQ(contourLevelText(0.30000000000000004), "0.3");
    EXPECT_EQ(contourLevelText(2), "2");
    EXPECT_EQ(contourLevelText(-1.25), "-1.25");
    EXPECT_EQ(contourLevelText(1e20), "1e+20");
}

// Fresh axes and a renderer on a recording target, with helpers that create contours through
// contourBody just as a plotting call does. target is declared before render because render is
// built on it.
class ContourDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        std::tie(figure, axes) = graph_test::freshAxes();
        render.setSize(400, 300);
        render.cartesian_ = true;
        render.setClipPlanes(-100, 100, -100, 100, -100, 100);
        target.clear();
    }
    void TearDown() override { graph_test::clearObjects(); }

    // Puts the fixture's axes in front of the arguments, so that the plot goes there, and asks for
    // two outputs because the object handle is the second one. Returns null when no contour was
    // made, which the tests check before they use the result.
    ContourObject* contour(inputs_t in, int variant = contourLines) {
        outputs_t out{std::make_shared<zelv::za_obj>(), std::make_shared<zelv::za_obj>()};
        in.insert(in.begin(), handleValueOfAxes());
        contourBody(in, out, variant);
        std::vector<GraphicsBase*> objects;
        objectsFromArgument(out[1], objects);
        return objects.empty() ? nullptr : dynamic_cast<ContourObject*>(objects[0]);
    }
    value_ptr handleValueOfAxes();

    Figure* figure = nullptr;
    Axes* axes = nullptr;
    RecordingDrawTarget target;
    OpenglRender render{target};
};

value_ptr ContourDrawing::handleValueOfAxes() { return handleValueOf(*axes); }

// Wraps heights given column by column. Most grids in the drawing tests are symmetric, so rows and
// columns may be exchanged without changing them.
value_ptr grid(long rows, long cols, const std::vector<double>& columnMajor) {
    return std::make_shared<const zelv::za_obj>(columnMajor.data(), rows, cols);
}

// The colour set before each draw call of the kind.
std::vector<std::array<double, 4>> coloursBefore(const RecordingDrawTarget& t, const std::string& op) {
    // Remembers the latest colour call and notes it at each call of the wanted kind. The start
    // value of -1 shows up plainly if something is drawn before any colour was set.
    std::vector<std::array<double, 4>> colours;
    std::array<double, 4> last{-1, -1, -1, -1};
    for (const auto& c : t.calls()) {
        if (c.op == "color") last = {c.args[0], c.args[1], c.args[2], c.args[3]};
        if (c.op == op) colours.push_back(last);
    }
    return colours;
}

TEST_F(ContourDrawing, LinesTakeTheEdgeColourAndFilledContoursDrawBlackLinesOverTheirFaces) {
    // The four cells have heights 0 to 4, 2 to 6, 2 to 6 and 4 to 8. Level 6 therefore covers the
    // first three whole and the last in part.
    const value_ptr z = grid(3, 3, {0, 2, 4, 2, 4, 6, 4, 6, 8});
    ContourObject* red = contour({z, text("r")});
    ASSERT_NE(red, nullptr);
    drawContourOn(render, red);
    EXPECT_TRUE(target.callsOf("polygon").empty());
    const auto lineColours = coloursBefore(target, "lineStrip");
    ASSERT_FALSE(lineColours.empty());
    for (const auto& c : lineColours) EXPECT_EQ(c, (std::array<double, 4>{1, 0, 0, 1}));

    target.clear();
    ContourObject* filled = contour({z, graph_test::row({2, 6})}, contourFilled);
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(filled->getStringProperty("FaceColor"), "flat");
    drawContourOn(render, filled);
    // Level 6 first (painted over by level 2): its three whole cells as quads (the two of the
    // first row as one), its fourth cell as a polygon; then level 2, one cell in part and two
    // touched at a corner. Black lines.
    const auto quads = coloursBefore(target, "quads"), polygons = coloursBefore(target, "polygon");
    // Whole cells of one level go out together in a single quads call, and partial cells of one
    // level in a single polygon call, so there is one polygon call for each of the two levels.
    ASSERT_EQ(quads.size(), 1u);
    ASSERT_EQ(polygons.size(), 2u);
    // Whole and partial cells of the same level must have one colour, or the cell borders would be
    // visible.
    EXPECT_EQ(quads[0], polygons[0]);
    EXPECT_NE(polygons[0], polygons[1]);
    // Eight vertices are two quads. The first stretches from x = 1 to x = 3 because the two whole
    // cells of that row are drawn as one.
    EXPECT_EQ(target.callsOf("quads")[0].vertices.size(), 8u);
    EXPECT_EQ(target.callsOf("quads")[0].vertices[1].x, 3);
    EXPECT_EQ(target.callsOf("polygon")[0].counts.size(), 1u);
    EXPECT_EQ(target.callsOf("polygon")[1].counts.size(), 3u);
    for (const auto& c : coloursBefore(target, "lineStrip")) EXPECT_EQ(c, (std::array<double, 4>{0, 0, 0, 1}));

    // Hidden, or without faces and edges: nothing.
    target.clear();
    filled->GraphicsBase::setProperty("Visible", text("OFF"));
    drawContourOn(render, filled);
    EXPECT_TRUE(target.calls().empty());
}

TEST_F(ContourDrawing, LinesStandAtTheirZLocationOrAtTheirLevel) {
    // Level 4 passes through the middle of the heights 0 to 8, so every variant gets segments. The
    // expected heights are 0 without a setting, 8 for "zmax", the number itself when one is given,
    // and the level for the three-dimensional variant.
    const value_ptr z = grid(2, 2, {0, 4, 4, 8});
    const struct {
        inputs_t extra;
        int variant;
        double height;
    } cases[] = {{{}, contourLines, 0},
                 {{text("ZLocation"), text("zmax")}, contourLines, 8},
                 {{text("ZLocation"), graph_test::num(3)}, contourFilled, 3},
                 {{}, contourLines3, 4}};
    for (const auto& c : cases) {
        inputs_t in{z, graph_test::row({4, 4})};
        in.insert(in.end(), c.extra.begin(), c.extra.end());
        ContourObject* made = contour(in, c.variant);
        ASSERT_NE(made, nullptr);
        ASSERT_FALSE(made->cellSegments.points.empty());
        for (const Point3& p : made->cellSegments.points) EXPECT_EQ(p.z, c.height) << c.variant;
        // An unfilled contour may have no polygons yet, in which case this loop has nothing to
        // check.
        for (const Point3& p : made->fillPolygons.points) EXPECT_EQ(p.z, c.variant == contourLines3 ? 0 : c.height);
    }
}

TEST_F(ContourDrawing, FacesTracedLaterWhenAnUnfilledContourGetsAFaceColour) {
    // Level 8 covers the only cell whole and level 4 in part, which later gives one quads call and
    // one polygon call.
    ContourObject* c = contour({grid(2, 2, {0, 4, 4, 8}), graph_test::row({4, 8})});
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->fillsTraced);
    // Setting the face colour does not have to trace anything; the polygons are there after the
    // next paint, which is why the count is read after drawing.
    c->GraphicsBase::setProperty("FaceColor", text("flat"));
    drawContourOn(render, c);
    EXPECT_EQ(c->fillPolygons.size(), 2u);
    EXPECT_EQ(coloursBefore(target, "quads").size(), 1u);
    EXPECT_EQ(coloursBefore(target, "polygon").size(), 1u);
}

TEST_F(ContourDrawing, LabelsStandOnTheMiddlePointOfEachLine) {
    auto* c = new ContourObject(axes->handle, "Contour", "Contour");
    c->GraphicsBase::setProperty("ShowText", text("on"));
    c->GraphicsBase::setProperty("EdgeColor", text("none"));
    // The lines are put in directly, without heights. The middle is the point at index size / 2:
    // the third of five points, (100, 50), and the second of two, (300, 200). The outlying
    // position of the third point sets it apart from an average.
    c->contourLines[0.30000000000000004] = {xy({{10, 10}, {20, 10}, {100, 50}, {30, 10}, {40, 10}}),
                                             xy({{5, 5}, {300, 200}})};
    drawContourOn(render, c);
    const auto texts = target.callsOf("text");
    ASSERT_EQ(texts.size(), 2u);
    const double anchors[2][2] = {{100, 50}, {300, 200}};
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(texts[k].texts, std::vector<std::string>{"0.3"});
        // Centred on the anchor: the lower-left corner a little left of and below it.
        EXPECT_LT(texts[k].args[0], anchors[k][0]);
        EXPECT_GT(texts[k].args[0], anchors[k][0] - 30);
        EXPECT_LT(texts[k].args[1], anchors[k][1]);
        EXPECT_GT(texts[k].args[1], anchors[k][1] - 30);
        // The edge colour is "none", so the labels have no line colour to take and come out black.
        EXPECT_EQ((std::vector<double>{texts[k].args[3], texts[k].args[4], texts[k].args[5]}), (std::vector<double>{0, 0, 0}));
    }
}

TEST_F(ContourDrawing, MatrixLabelsDrawTheirTextAndTheirMarker) {
    outputs_t out{std::make_shared<zelv::za_obj>()};
    // Read in columns, this is a contour matrix: the header (5, 3) announces level 5 with three
    // points, followed by (1, 2), (2, 4) and (3, 6).
    const std::vector<double> c{5, 3, 1, 2, 2, 4, 3, 6};
    inputs_t in{std::make_shared<const zelv::za_obj>(c.data(), 2, 4)};
    clabelBody(in, out);
    std::vector<GraphicsBase*> made;
    objectsFromArgument(out[0], made);
    // One line of the matrix gives two objects. The second is drawn without any text call, so it
    // stands for the marker.
    ASSERT_EQ(made.size(), 2u);
    drawClabelOn(render, made[1]);
    EXPECT_TRUE(target.callsOf("text").empty());
    EXPECT_FALSE(target.calls().empty());
    target.clear();
    made[1]->GraphicsBase::setProperty("Visible", text("Off"));
    drawClabelOn(render, made[1]);
    EXPECT_TRUE(target.calls().empty());
}

// Uses the contour fixture unchanged, under a suite name of its own.
class ImageDrawing : public ContourDrawing {};

TEST_F(ImageDrawing, UnsignedIntegerDataIsMarked) {
    const std::vector<double> data{1, 2, 3, 4};
    const value_ptr d = std::make_shared<const zelv::za_obj>(data.data(), 2, 2);
    // The same four numbers are passed in different types. Only the unsigned ones set the mark;
    // signed integers and doubles leave it off.
    const struct {
        value_ptr value;
        bool marked;
    } cases[] = {{zelv::internal::matrix_numeric_cast<zelv::ZA_UINT8>(d), true},
                 {zelv::internal::matrix_numeric_cast<zelv::ZA_UINT64>(d), true},
                 {zelv::internal::matrix_numeric_cast<zelv::ZA_INT8>(d), false},
                 {d, false}};
    for (const auto& c : cases) {
        const value_ptr typed = c.value;
        outputs_t out{std::make_shared<zelv::za_obj>()};
        inputs_t in{typed};
        imageBody(in, out, imageMode);
        std::vector<GraphicsBase*> made;
        objectsFromArgument(out[0], made);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(dynamic_cast<ImageObject*>(made[0])->unsignedIntegerCData, c.marked) << typed->type();
    }
}

TEST_F(ImageDrawing, ResampledToThePlotBoxInOneTexture) {
    auto* im = new ImageObject(axes->handle, "Image", "Image");
    // True colour, 2 rows by 3 columns: red holds the column number / 10, green the row number / 10.
    std::vector<double> rgb(18, 0);
    for (long c = 0; c < 3; ++c)
        for (long r = 0; r < 2; ++r) rgb[r + 2 * c] = (c + 1) / 10.0, rgb[6 + r + 2 * c] = (r + 1) / 10.0;
    auto* m = new zelv::matrix<double>({2, 3, 3});
    std::copy(rgb.begin(), rgb.end(), m->data());
    im->setProperty("CData", std::make_shared<const zelv::za_obj>(zelv::ZA_DOUBLE, m));
    // Fixes the plot box at 300 by 200 pixels, the size to which the image is resampled.
    axes->plotBoxRect[2] = 300, axes->plotBoxRect[3] = 200;
    drawImageOn(render, im);
    const auto uploads = target.callsOf("uploadTexture");
    ASSERT_EQ(uploads.size(), 1u);
    // The texture sides are the next powers of two, 512 for 300 and 256 for 200, with four
    // channels per texel.
    EXPECT_EQ(uploads[0].args, (std::vector<double>{512, 256, 4}));
    const auto quads = target.callsOf("meshQuads");
    ASSERT_EQ(quads.size(), 1u);
    const MeshBatch& batch = target.batch(quads[0].args[0]);
    ASSERT_EQ(batch.texCoords.size(), 4u);
    // Only the part that was filled is mapped onto the quad, so the far corner is at 300/512 and
    // 200/256 and not at 1.
    EXPECT_FLOAT_EQ(batch.texCoords[2][0], 300.0f / 512);
    EXPECT_FLOAT_EQ(batch.texCoords[2][1], 200.0f / 256);
    // The texture lives for one paint only; without the deletion every repaint would leave another
    // one behind.
    EXPECT_EQ(target.callsOf("deleteTexture").size(), 1u);
    const std::vector<float>& texels = target.lastTexels();
    // Finds channel k in the flat list, where a row is 512 texels long, the texture's width and
    // not the 300 in use.
    auto texel = [&](int r, int c, int k) { return texels[static_cast<std::size_t>((r * 512 + c) * 4 + k)]; };
    // Texture row 0 is data row 1, column 0 data column 1; each data pixel 100 by 100 texels.
    EXPECT_FLOAT_EQ(texel(0, 0, 0), 0.1f);
    EXPECT_FLOAT_EQ(texel(0, 0, 1), 0.1f);
    // The last texel in use belongs to data row 2 and column 3, hence red 0.3 and green 0.2.
    EXPECT_FLOAT_EQ(texel(199, 299, 0), 0.3f);
    EXPECT_FLOAT_EQ(texel(199, 299, 1), 0.2f);
    EXPECT_FLOAT_EQ(texel(0, 0, 3), 1.0f);
    // Column 300 is the first one beyond the plot box, and its alpha of 0 keeps the padding
    // invisible.
    EXPECT_EQ(texel(0, 300, 3), 0.0f);

    // XData running down puts the first column on the right.
    target.clear();
    im->setProperty("XData", graph_test::row({3, 1}));
    drawImageOn(render, im);
    const std::vector<float>& flipped = target.lastTexels();
    // In texture row 0, the texel at column 299 now holds the red of the first data column, and
    // the one at column 0 that of the third.
    EXPECT_FLOAT_EQ(flipped[static_cast<std::size_t>(299 * 4)], 0.1f);
    EXPECT_FLOAT_EQ(flipped[0], 0.3f);

    // Hidden, empty, or a plot box beyond the texture limit: nothing.
    target.clear();
    // The texture would need a side of 512, which is over this limit, so the image is skipped and
    // not scaled down.
    target.setMaxTextureSize(256);
    drawImageOn(render, im);
    EXPECT_TRUE(target.callsOf("uploadTexture").empty());
    // Raised again so that the next paint is stopped by the visibility alone. The target is not
    // cleared in between, so the final check covers both paints.
    target.setMaxTextureSize(4096);
    im->GraphicsBase::setProperty("Visible", text("off"));
    drawImageOn(render, im);
    EXPECT_TRUE(target.calls().empty());
}

}  // namespace

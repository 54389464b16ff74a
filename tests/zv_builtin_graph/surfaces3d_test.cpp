#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/contour_object.hpp"
#include "objects/handle_registry.hpp"
#include "objects/patch_object.hpp"
#include "objects/surface_object.hpp"
#include "objects/type_handlers.hpp"
#include "plot2d/plot_series.hpp"
#include "plot3d/surfaces3d.hpp"
#include "plotting/name_value.hpp"
#include "plotting/target_axes.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::text;

value_ptr matrixOf(long rows, long cols, std::vector<double> values) {
    return std::make_shared<const zelv::za_obj>(values.data(), rows, cols);
}

// The traced pieces as (level, points) pairs, in their order.
std::vector<std::pair<double, ContourPoints>> entriesOf(const ContourPieces& pieces) {
    std::vector<std::pair<double, ContourPoints>> out;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const auto piece = pieces.piece(k);
        out.emplace_back(pieces.levels[k], ContourPoints(piece.begin(), piece.end()));
    }
    return out;
}

std::set<double> levelsOf(const std::vector<std::pair<double, ContourPoints>>& entries) {
    std::set<double> levels;
    for (const auto& e : entries) levels.insert(e.first);
    return levels;
}

bool holds(const ContourPoints& points, double x, double y) {
    return std::any_of(points.begin(), points.end(),
                       [&](const Point3& p) { return std::fabs(p.x - x) < 1e-12 && std::fabs(p.y - y) < 1e-12; });
}

class Surfaces3d : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        graph_test::takeOutput();
        render.setSize(400, 300);
        render.cartesian_ = true;
        render.setClipPlanes(-100, 100, -100, 100, -100, 100);
        target.clear();
    }
    void TearDown() override { graph_test::clearObjects(); }

    static std::vector<GraphicsBase*> objectsOf(const std::shared_ptr<zelv::za_obj>& cell) {
        std::vector<GraphicsBase*> objects;
        objectsFromArgument(cell, objects);
        return objects;
    }
    std::vector<GraphicsBase*> surfc(inputs_t in) {
        outputs_t out{std::make_shared<zelv::za_obj>()};
        surfaceFamilyBody(in, out, surface_modes::surfc);
        return objectsOf(out[0]);
    }

    RecordingDrawTarget target;
    OpenglRender render{target};
};

// One cell with heights 0, 1 (right), 2 (top) and 3: a level cuts the edges it lies between, the
// bands take the corners between their levels, everything lies on the ZLocation plane.
TEST_F(Surfaces3d, OneCellCutsAndBands) {
    const std::vector<GraphicsBase*> made = surfc({matrixOf(2, 2, {0, 2, 1, 3})});
    ASSERT_EQ(made.size(), 2u);
    auto* contour = dynamic_cast<ContourObject*>(made[1]);
    ASSERT_NE(contour, nullptr);
    contour->setProperty("LevelList", matrixOf(1, 1, {1.5}));
    buildSurfaceContours(*contour);
    EXPECT_EQ(levelsOf(entriesOf(contour->cellSegments)), (std::set<double>{0, 1.5, 3}));
    for (const auto& [level, cuts] : entriesOf(contour->cellSegments)) {
        if (level != 1.5) continue;
        ASSERT_EQ(cuts.size(), 2u);
        EXPECT_TRUE(holds(cuts, 1, 1.75));  // left edge, 0 to 2
        EXPECT_TRUE(holds(cuts, 2, 1.25));  // right edge, 1 to 3
    }
    bool band = false;
    for (const auto& [level, polygon] : entriesOf(contour->fillPolygons)) {
        for (const Point3& p : polygon) EXPECT_EQ(p.z, 0);
        if (level != 1.5) continue;
        band = true;
        EXPECT_TRUE(holds(polygon, 1, 1) && holds(polygon, 2, 1) && holds(polygon, 1, 1.75) && holds(polygon, 2, 1.25));
        EXPECT_FALSE(holds(polygon, 1, 2) || holds(polygon, 2, 2));
    }
    EXPECT_TRUE(band);
    ASSERT_EQ(contour->contourLines.count(1.5), 1u);
    EXPECT_EQ(contour->contourLines.at(1.5).size(), 1u);

    contour->setProperty("ZLocation", matrixOf(1, 1, {5}));
    buildSurfaceContours(*contour);
    for (const auto& entries : {entriesOf(contour->cellSegments), entriesOf(contour->fillPolygons)})
        for (const auto& e : entries)
            for (const Point3& p : e.second) EXPECT_EQ(p.z, 5);
}

// A whole cell between two consecutive levels is the band of the upper one, corner for corner.
TEST_F(Surfaces3d, ACellBetweenTwoLevelsIsOneBand) {
    const std::vector<GraphicsBase*> made = surfc({matrixOf(2, 2, {1.1, 1.3, 1.2, 1.4}), text("FaceColor"), text("r")});
    auto* contour = dynamic_cast<ContourObject*>(made[1]);
    ASSERT_NE(contour, nullptr);
    contour->setProperty("LevelList", matrixOf(1, 0, {}));
    buildSurfaceContours(*contour);
    bool found = false;
    for (const auto& [level, polygon] : entriesOf(contour->fillPolygons))
        if (level == 1.4) {
            ASSERT_EQ(polygon.size(), 4u);
            EXPECT_TRUE(polygon[0].x == 1 && polygon[0].y == 1 && polygon[1].x == 2 && polygon[1].y == 1 &&
                        polygon[2].x == 2 && polygon[2].y == 2 && polygon[3].x == 1 && polygon[3].y == 2);
            found = true;
        }
    EXPECT_TRUE(found);
}

// The update handler rebuilds the contours among its objects and leaves the levels alone; a
// surface alone does not rebuild the contour under it.
TEST_F(Surfaces3d, UpdateHandlerRebuildsContoursOnly) {
    const std::vector<GraphicsBase*> made = surfc({matrixOf(2, 4, {0, 1, 2, 3, 4, 5, 6, 7})});
    auto* contour = dynamic_cast<ContourObject*>(made[1]);
    ASSERT_NE(contour, nullptr);
    EXPECT_EQ(levelsOf(entriesOf(contour->cellSegments)), (std::set<double>{0, 1, 2, 3, 4, 5, 6, 7}));
    contour->setProperty("LevelList", matrixOf(1, 2, {0.5, 1.5}));
    dispatchByTypeName({made[0]}, {{"FaceAlpha", matrixOf(1, 1, {0.5})}});
    EXPECT_EQ(levelsOf(entriesOf(contour->cellSegments)).count(0.5), 0u);
    dispatchByTypeName({contour}, {{"LevelList", contour->getPropertyValue("LevelList")}});
    EXPECT_EQ(levelsOf(entriesOf(contour->cellSegments)), (std::set<double>{0, 0.5, 1.5, 7}));
    EXPECT_EQ(contour->getDoubleVectorProperty("LevelList"), (std::vector<double>{0.5, 1.5}));
}

// Constant data: no levels and no geometry.
TEST_F(Surfaces3d, ConstantDataHasNoContour) {
    const std::vector<GraphicsBase*> made = surfc({matrixOf(2, 2, {3, 3, 3, 3})});
    auto* contour = dynamic_cast<ContourObject*>(made[1]);
    ASSERT_NE(contour, nullptr);
    EXPECT_TRUE(contour->getDoubleVectorProperty("LevelList").empty());
    EXPECT_TRUE(contour->cellSegments.size() == 0 && contour->fillPolygons.size() == 0 && contour->contourLines.empty());
}

// The curtain: grids two wider on every side, the outer ring at the lowest finite height.
TEST_F(Surfaces3d, MeshCurtainWidensInPlace) {
    GridRows x{{1, 2}, {1, 2}}, y{{1, 1}, {2, 2}}, z{{NAN, 4}, {2, 3}};
    addMeshCurtain(x, y, z);
    ASSERT_EQ(z.size(), 6u);
    EXPECT_EQ(x[0], (std::vector<double>{1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(y[5], (std::vector<double>{2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(z[0], std::vector<double>(6, 2.0));
    EXPECT_EQ(z[3], (std::vector<double>{2, 2, 2, 3, 3, 2}));
    EXPECT_EQ(z[4], (std::vector<double>{2, 2, 2, 3, 2, 2}));
    GridRows none{{NAN, NAN}, {NAN, NAN}}, nx = x, ny = y;
    addMeshCurtain(nx, ny, none);
    EXPECT_EQ(none.size(), 2u);
    GridRows c{{1, 5}};
    padCurtainColors(c);
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[2], (std::vector<double>{3, 3, 1, 5, 3, 3}));
}

// Waterfall curtains draw their edges from the last vertex back, the base edge first, leaving out
// the edges of no length: curtain 2 five, curtain 1 four (its left drop starts at the base).
TEST_F(Surfaces3d, WaterfallEdgesRunBackwards) {
    outputs_t out{std::make_shared<zelv::za_obj>()};
    inputs_t in{matrixOf(2, 3, {1, 4, 2, 5, 3, 6})};
    waterfallBody(in, out);
    const std::vector<GraphicsBase*> made = objectsOf(out[0]);
    ASSERT_EQ(made.size(), 1u);
    drawWaterfallOn(render, made[0]);
    const auto lines = target.callsOf("meshLines");
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<Point3>& ends = lines[0].vertices;
    ASSERT_EQ(ends.size(), 18u);
    // Curtain 2's base edge, from vertex 8 back to vertex 1 at y = 2, in the colour of NaN.
    EXPECT_EQ(ends[0].x, 3);
    EXPECT_EQ(ends[0].y, 2);
    EXPECT_EQ(ends[1].x, 1);
    EXPECT_EQ(ends[10].y, 1);
    // Each curtain filled once, as strips under its profile down to the base level 1.
    const auto fills = target.callsOf("triangles");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].vertices.size(), 24u);
    for (const Point3& p : fills[0].vertices) EXPECT_TRUE(p.y == 1 && p.z >= 1 && p.z <= 3);
    target.clear();
    made[0]->setProperty("EdgeColor", text("none"));
    drawWaterfallOn(render, made[0]);
    EXPECT_TRUE(target.callsOf("meshLines").empty());
}

}  // namespace

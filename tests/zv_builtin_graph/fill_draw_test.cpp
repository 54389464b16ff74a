// Patches of the polygon builtins on the recording target: what a face walk fills and outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/patch_object.hpp"
#include "plot2d/patch_draw.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "render/patches.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::text;

const double nan = std::numeric_limits<double>::quiet_NaN();

value_ptr array(long rows, long cols, const std::vector<double>& data) {
    auto* m = new zelv::matrix<double>(rows, cols);
    for (long k = 0; k < m->size(); ++k) (*m)(k) = data[static_cast<std::size_t>(k)];
    return GraphicsBase::wrapMatrixValue(zelv::ZA_DOUBLE, m);
}
value_ptr row(const std::vector<double>& v) { return array(1, static_cast<long>(v.size()), v); }

class FillDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        figure = new Figure(0);
        axes = new Axes(figure->handle, "Axes", true);
        render.setSize(400, 300);
        render.cartesian_ = true;
        render.setClipPlanes(-10, 10, -10, 10, -10, 10);
        render.cameraPosition_ = {0, 0, 1};
        target.clear();
    }
    void TearDown() override { graph_test::clearObjects(); }

    // A patch as fill makes it: one polygon, a red face.
    PatchObject* fillPolygon(const std::vector<double>& x, const std::vector<double>& y) {
        auto* p = new PatchObject(axes->handle, "Patch", "Fill");
        p->buildGeometry({{"XData", row(x)}, {"YData", row(y)}});
        p->setProperty("FaceColor", row({1, 0, 0}));
        return p;
    }
    std::size_t countOf(const char* op) const { return target.callsOf(op).size(); }
    const MeshBatch& batchOf(const char* op) const { return target.batch(target.callsOf(op).at(0).args.at(0)); }

    Figure* figure = nullptr;
    Axes* axes = nullptr;
    RecordingDrawTarget target;
    OpenglRender render{target};
};

TEST_F(FillDrawing, AFilledPolygonWithItsOutline) {
    drawPatchOn(render, fillPolygon({0, 1, 1}, {0, 0, 1}));
    ASSERT_EQ(countOf("meshPolygon"), 1u);
    EXPECT_EQ(batchOf("meshPolygon").counts, (std::vector<int>{3}));
    EXPECT_EQ(batchOf("meshLines").vertices.size(), 6u);
}

// A face with a NaN vertex: no fill, no segment touching that vertex, so nothing is drawn to
// the origin.
TEST_F(FillDrawing, ANonFiniteVertexIsLeftOut) {
    PatchObject* p = fillPolygon({0, 1, nan, 1}, {0, 0, 0, 1});
    p->setProperty("Marker", text("o"));
    drawPatchOn(render, p);
    EXPECT_EQ(countOf("meshPolygon"), 0u);
    const MeshBatch& lines = batchOf("meshLines");
    ASSERT_EQ(lines.vertices.size(), 4u);  // (x1, x2) and (x4, x1)
    for (const Point3& q : lines.vertices) EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
}

// Face entries that name no vertex row (NaN, below 1, past the rows) are skipped; a face is
// still filled while three of its entries remain.
TEST_F(FillDrawing, FaceEntriesNamingNoVertexAreSkipped) {
    PatchDrawData d = patchDrawData(*fillPolygon({0, 1, 1}, {0, 0, 1}));
    d.faces = {{1, 2, 3, 7}, {1, nan, 2, 3}, {0, 1, 2, 3}, {1, 2, 9, nan}};
    drawPatch(render, d);
    ASSERT_EQ(countOf("meshPolygon"), 1u);
    EXPECT_EQ(batchOf("meshPolygon").counts, (std::vector<int>{3, 3, 3}));
    // Three closing segments of three faces; the last face is a lone segment out and back.
    EXPECT_EQ(batchOf("meshLines").vertices.size(), 22u);
}

TEST_F(FillDrawing, NothingWithoutFacesOrWithoutEdges) {
    PatchObject* p = fillPolygon({0, 1, 1}, {0, 0, 1});
    p->setProperty("Faces", array(0, 0, {}));
    drawPatchOn(render, p);
    EXPECT_EQ(countOf("meshPolygon") + countOf("meshLines"), 0u);

    target.clear();
    PatchObject* q = fillPolygon({0, 1, 1}, {0, 0, 1});
    q->setProperty("EdgeColor", text("none"));
    drawPatchOn(render, q);
    EXPECT_EQ(countOf("meshPolygon"), 1u);
    EXPECT_EQ(countOf("meshLines"), 0u);
}

}  // namespace

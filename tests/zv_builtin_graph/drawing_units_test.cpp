/*
 * Draws one set of forty points through OpenglRender under three axis mappings and checks each
 * vertex, bit for bit, against tickToDrawingUnits. A RecordingDrawTarget takes the place of real
 * output. The mappings go into the render's axes before drawLines is called, and the recorded
 * lineStrip calls are read back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "render/render_math.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;

// Compares the stored bytes, so 0.0 and -0.0 differ although == calls them equal, and a NaN
// matches a NaN with the same bits.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A drawn line maps every coordinate through its own axis exactly as a tick of the same value is
// placed: the same bits, so a line through a tick value meets the tick.
TEST(DrawingUnitsOfLines, EveryVertexLandsWhereATickOfItsValueWould) {
    graph_test::install();
    struct Case {
        const char* what;
        AxisMapping x, y, z;
    };
    const Case cases[] = {
        {"plain", {false, false, 0, false, 0}, {false, false, 0, false, 0}, {false, false, 0, false, 0}},
        {"scaled and offset", {false, false, -3, true, 2}, {false, false, 5, false, 0}, {false, false, 1, true, -7}},
        {"logarithmic", {true, true, 0, false, 0}, {true, false, 0, false, 0}, {false, false, 2, false, 0}},
    };
    std::vector<Point3> points;
    // Starting at k = 1 keeps each coordinate away from zero; the first point is (0.101, -0.37,
    // 0.033).
    for (int k = 1; k <= 40; ++k) points.push_back({0.1 * k + 1e-3 * k * k, -0.37 * k, 3.3e-2 * k * k});
    for (const Case& c : cases) {
        RecordingDrawTarget target;
        OpenglRender render{target};
        render.setSize(400, 300);
        render.axes_ = {c.x, c.y, c.z};
        const std::vector<Point3>& in = points;
        render.drawLines(in, LineDrawStyle(), true, false, true);
        std::vector<Point3> drawn;
        // A line may arrive as several strips, so they are joined in call order before vertices
        // are matched by index.
        for (const auto& call : target.callsOf("lineStrip"))
            drawn.insert(drawn.end(), call.vertices.begin(), call.vertices.end());
        ASSERT_EQ(drawn.size(), in.size()) << c.what;
        for (std::size_t i = 0; i < in.size(); ++i) {
            EXPECT_TRUE(sameBits(drawn[i].x, tickToDrawingUnits(in[i].x, c.x))) << c.what << " x " << i;
            EXPECT_TRUE(sameBits(drawn[i].y, tickToDrawingUnits(in[i].y, c.y))) << c.what << " y " << i;
            EXPECT_TRUE(sameBits(drawn[i].z, tickToDrawingUnits(in[i].z, c.z))) << c.what << " z " << i;
        }
    }
}

}  // namespace

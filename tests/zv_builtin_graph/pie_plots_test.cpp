// pie and pie3 wedges as numbers, their drawing in a fixed plot box, the pie chart's drawing and
// the Pareto chart's order, shown bars and percent ticks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/patch_object.hpp"
#include "objects/pie_chart.hpp"
#include "objects/text_object.hpp"
#include "objects/value_text.hpp"
#include "plot2d/pie_geometry.hpp"
#include "plot2d/pie_plots.hpp"
#include "plotting/target_axes.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"
#include "support/object_fixture.hpp"

namespace {

using namespace zelv::graph;
using graph_test::objects::errorOf;
using graph_test::objects::row;

constexpr double pi = 3.14159265358979323846;

// Collects the labels in wedge order. A value that gets no wedge, such as a negative one, has no
// label here either.
std::vector<std::string> labelsOf(const PieLayout& l) {
    std::vector<std::string> out;
    for (const PieWedge& w : l.wedges) out.push_back(w.label);
    return out;
}

// The arguments after the values are the explode flags, the labels, whether the label is a format,
// and whether the pie is raised.
TEST(PieLayoutNumbers, FractionsAnglesAndLabels) {
    const PieLayout four = pieLayout({1, 2, 3, 4}, {0, 0, 0, 0}, {}, false, false);
    ASSERT_EQ(four.wedges.size(), 4u);
    EXPECT_EQ(labelsOf(four), (std::vector<std::string>{"10%", "20%", "30%", "40%"}));
    // From the top, counter-clockwise: the first rim point is (0, 1), the next lies left of it.
    const PieWedge& first = four.wedges[0];
    // Point 0 of an outline is the centre, so the rim begins at index 1. The outline also ends at
    // the centre, as the checks on front and back show.
    EXPECT_NEAR(first.x[1], 0, 1e-15);
    EXPECT_EQ(first.y[1], 1);
    EXPECT_LT(first.x[2], 0);
    // The first share is 1/10 of a turn, or 0.2 * pi, added to the top at pi/2.
    EXPECT_NEAR(first.endAngle, pi / 2 + 0.2 * pi, 1e-12);
    // Exact equality: a wedge takes over the end angle of the one before it, so rounding cannot
    // open a gap between them.
    EXPECT_EQ(four.wedges[1].startAngle, first.endAngle);
    EXPECT_NEAR(four.wedges[3].endAngle, pi / 2 + 2 * pi, 1e-12);
    EXPECT_EQ(first.x.front(), 0);
    EXPECT_EQ(first.x.back(), 0);

    // A sum below 1 is not scaled up: 0.2 and 0.3 keep their percentages and fill half the circle.
    const PieLayout half = pieLayout({0.2, 0.3}, {0, 0}, {}, false, false);
    EXPECT_EQ(labelsOf(half), (std::vector<std::string>{"20%", "30%"}));
    EXPECT_NEAR(half.wedges[1].endAngle, pi / 2 + pi, 1e-12);

    // A sum within 1e-8 of 1 is not normalised.
    const PieLayout near1 = pieLayout({0.5, 0.5 + 5e-9}, {0, 0}, {}, false, false);
    EXPECT_EQ(near1.wedges[1].fraction, 0.5 + 5e-9);

    // A zero still gets a wedge, with an outline of just three points and the label "<1%", whereas
    // a negative value gets none.
    const PieLayout zero = pieLayout({0, 1}, {0, 0}, {}, false, false);
    EXPECT_EQ(zero.wedges[0].x.size(), 3u);
    EXPECT_EQ(zero.wedges[0].label, "<1%");

    // The negative value is left out before summing, so 1 and 3 become 1/4 and 3/4. The position
    // keeps the index in the input, 2 for the last value, and the labels are picked by it: "c"
    // follows "a".
    const PieLayout negative = pieLayout({1, -2, 3}, {0, 0, 0}, {"a", "b", "c"}, false, false);
    EXPECT_TRUE(negative.negativesIgnored);
    ASSERT_EQ(negative.wedges.size(), 2u);
    EXPECT_EQ(negative.wedges[0].fraction, 0.25);
    EXPECT_EQ(negative.wedges[1].fraction, 0.75);
    EXPECT_EQ(negative.wedges[1].position, 2);
    EXPECT_EQ(labelsOf(negative), (std::vector<std::string>{"a", "c"}));

    // The format receives the percentage, not the fraction: 0.25 is printed as 25.0, and %%
    // supplies the percent sign.
    EXPECT_EQ(labelsOf(pieLayout({1, 3}, {0, 0}, {"%.1f%%"}, true, false)), (std::vector<std::string>{"25.0%", "75.0%"}));
    // pie3 accepts a format but keeps its own labels; one empty label means none.
    EXPECT_EQ(labelsOf(pieLayout({1, 3}, {0, 0}, {"%.1f%%"}, true, true)), (std::vector<std::string>{"25%", "75%"}));
    EXPECT_EQ(labelsOf(pieLayout({1, 3}, {0, 0}, {""}, false, true)), (std::vector<std::string>{"25%", "75%"}));
    // Below one percent wins over a format.
    EXPECT_EQ(pieLayout({1, 999}, {0, 0}, {"%.3f%%"}, true, false).wedges[0].label, "<1%");
}

TEST(PieLayoutNumbers, ExplodeAndLabelPlaces) {
    const PieLayout l = pieLayout({1, 2, 3}, {0, 1, 0}, {}, false, false);
    const PieWedge& w = l.wedges[1];
    // The odd last digit is what 1.1 + 0.1 gives in double arithmetic, and the comparison is
    // exact.
    EXPECT_EQ(w.labelRadius, 1.2000000000000002);
    EXPECT_EQ(l.wedges[0].labelRadius, 1.1);
    // Half of the wedge's 2*pi/3 is pi/3, added to its start angle to get the middle.
    const double t = pi * (1.0 / 3) + w.startAngle;
    EXPECT_DOUBLE_EQ(w.bisector, t);
    // The complete outline is moved by 0.1 along the middle, so its first and last points leave
    // the origin. The unexploded wedge next to it still starts at 0.
    EXPECT_DOUBLE_EQ(w.x[0], 0.1 * std::cos(t));
    EXPECT_DOUBLE_EQ(w.y.back(), 0.1 * std::sin(t));
    EXPECT_EQ(l.wedges[0].x[0], 0);
    EXPECT_DOUBLE_EQ(w.labelPosition.x, 1.2000000000000002 * std::cos(t));
    // Labels left of the top end at their anchor, those low on the left hang below it, those on
    // the right start at it.
    EXPECT_EQ(l.wedges[0].horizontalAlignment, "right");
    // The middles lie at 120, 210 and 360 degrees. The second is low on the left and hangs below
    // its anchor, and the third points right and is centred on its height.
    EXPECT_EQ(l.wedges[1].verticalAlignment, "top");
    EXPECT_EQ(l.wedges[2].horizontalAlignment, "left");
    EXPECT_EQ(l.wedges[2].verticalAlignment, "middle");

    // pie3 labels: front or rear of the disc, anchors moved 0.1 outwards.
    const PieLayout raised = pieLayout({1, 1}, {0, 0}, {}, false, true);
    EXPECT_EQ(raised.wedges[0].labelPosition.z, -0.35);  // left half, below 0.7071
    EXPECT_EQ(raised.wedges[1].labelPosition.z, 0.35);   // right half
    // The first wedge's middle points left at 180 degrees, so outwards means a smaller x.
    EXPECT_DOUBLE_EQ(raised.wedges[0].anchor.x, raised.wedges[0].labelPosition.x - 0.1);
    EXPECT_EQ(raised.wedges[0].horizontalAlignment, "center");
}

TEST(PieLayoutNumbers, Refusals) {
    // Each row gives the arguments of one pieLayout call and the message it must fail with. Two
    // labels for three values are refused with a different message for the raised pie. An input of
    // negative values alone is refused like an empty one, since both leave no wedge.
    const struct {
        std::vector<double> x, explode;
        std::vector<std::string> labels;
        bool format, threeD;
        const char* message;
    } cases[] = {
        {{1, 2, 3}, {0, 1}, {}, false, false, "X 和 EXPLODE 的长度必须相同。"},
        {{1, 2, 3}, {0, 0, 0}, {"a", "b"}, false, false, "标签必须具有与 X 相同数量的元素，或是有效的格式字符串。"},
        {{1, 2, 3}, {0, 0, 0}, {"a", "b"}, false, true, "字符向量元胞数组的长度必须与 X 的长度相同。"},
        {{-1, -2}, {0, 0}, {}, false, false, "X 至少包含 1 个非负值。"},
        {{}, {}, {}, false, false, "X 至少包含 1 个非负值。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { pieLayout(c.x, c.explode, c.labels, c.format, c.threeD); }), c.message) << c.message;
}

// Text around the conversion, flags, width and precision are accepted, but there must be exactly
// one conversion and it must take a floating value. A doubled percent sign does not count as one,
// and %d is refused because a double passed to it is undefined in printf formatting.
TEST(PieLabelFormats, OneConversionOfTheFloatingKinds) {
    const std::pair<const char*, bool> cases[] = {
        {"%.0f%%", true}, {"%.1f%%", true}, {"%+08.3e", true}, {"x %g y", true}, {"%-5G", true},
        {"%d", false},    {"%f %f", false}, {"abc", false},     {"%%", false},    {"", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(isLabelFormat(text), expected) << text;
}

TEST(PieLabelPlaces, FlatScaledRaisedLifted) {
    // A place with z of 0 is flat: x is multiplied by the second argument, 1.1 * 0.5 = 0.55, and
    // the last argument has no effect even at 99.
    const Point3 flat = pieLabelPlace({1.1, 0, 0}, 0.5, 1, 99);
    EXPECT_EQ(flat.x, 0.55);
    EXPECT_EQ(flat.z, 0);
    // A place with a height is raised instead: x stays unscaled and z is lifted. For the same last
    // argument the rear place at 0.35 rises by 0.1 and the front one at -0.35 by 0.25; a last
    // argument of 0 lifts nothing.
    EXPECT_DOUBLE_EQ(pieLabelPlace({0.2, 0.3, 0.35}, 0.5, 1, 19.2).z, 0.45);
    EXPECT_DOUBLE_EQ(pieLabelPlace({0.2, 0.3, -0.35}, 0.5, 1, 19.2).z, -0.1);
    EXPECT_EQ(pieLabelPlace({0.2, 0.3, 0.35}, 0.5, 1, 19.2).x, 0.2);
    EXPECT_EQ(pieLabelPlace({0.2, 0.3, 0.35}, 0.5, 1, 0).z, 0.35);
}

// Runs the pie body on real axes and then draws the objects it made into a target that records the
// calls, so both the stored properties and the drawing can be checked.
class PieDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        figure = new Figure(0);
        axes = new Axes(figure->handle, "Axes", true);
        render.setSize(800, 600);
        render.cartesian_ = true;
        // The limits lie far outside a pie of about unit radius, so clipping removes none of its
        // points.
        render.setClipPlanes(-10, 10, -10, 10, -10, 10);
    }
    void TearDown() override { graph_test::clearObjects(); }

    // Returns the objects that the body made. Its single output holds their handles, which are
    // turned back into pointers in the same order.
    std::vector<GraphicsBase*> call(inputs_t in, int threeD) {
        outputs_t out{std::make_shared<zelv::za_obj>()};
        pieBody(in, out, threeD);
        std::vector<GraphicsBase*> objects;
        objectsFromArgument(out[0], objects);
        return objects;
    }
    // Sets only the width and height of the plot box and leaves its corner alone. The size has to
    // be set before drawing, as the flat pie is scaled from it.
    void box(int w, int h) {
        axes->plotBoxRect[2] = w;
        axes->plotBoxRect[3] = h;
    }

    Figure* figure = nullptr;
    Axes* axes = nullptr;
    // Declared before render, which is constructed with a reference to it; members are initialised
    // in the order of their declaration.
    RecordingDrawTarget target;
    OpenglRender render{target};
};

// Looks for a point by x and y with a small tolerance. A third coordinate is ignored, and rows
// with fewer than two numbers are skipped.
bool hasRow(const MatrixRows& rows, double x, double y) {
    for (const auto& r : rows)
        if (r.size() >= 2 && std::abs(r[0] - x) < 1e-9 && std::abs(r[1] - y) < 1e-9) return true;
    return false;
}

TEST_F(PieDrawing, FlatWedgesAndLabelsFollowThePlotBox) {
    const std::vector<GraphicsBase*> p = call({row({1, 1})}, 0);
    // Two wedges give four objects, a patch followed by its text. Wedges run counterclockwise from
    // the top, so the first patch is the left half.
    ASSERT_EQ(p.size(), 4u);
    auto* left = dynamic_cast<PatchObject*>(p[0]);
    auto* right = dynamic_cast<PatchObject*>(p[2]);
    auto* label = dynamic_cast<TextObject*>(p[3]);
    ASSERT_TRUE(left && right && label);
    EXPECT_EQ(axes->getStringProperty("Visible"), "off");

    // The box is twice as wide as high, so x is halved to keep the pie round: the rim point (1, 0)
    // is drawn at (0.5, 0) while (0, 1) stays.
    box(400, 200);
    for (GraphicsBase* o : p) drawPieObjectOn(render, o);
    EXPECT_TRUE(hasRow(right->vertexRows, 0.5, 0));
    EXPECT_TRUE(hasRow(left->vertexRows, 0, 1));
    EXPECT_TRUE(hasRow(right->getMatrixProperty("Vertices"), 1, 0));  // the stored vertices stay
    // The label's own Position is overwritten by the drawing, and 1.1 * 0.5 gives 0.55.
    const std::vector<double> at = label->getDoubleVectorProperty("Position");
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.55, 1e-12);
    EXPECT_NEAR(at[1], 0, 1e-12);
    // The fill may arrive as one of three operations, and one of them is enough.
    EXPECT_FALSE(target.callsOf("meshPolygon").empty() && target.callsOf("polygon").empty() &&
                 target.callsOf("triangles").empty());

    // A second draw gives the same rows: the scaling does not pile up.
    const MatrixRows once = right->vertexRows;
    drawPieObjectOn(render, right);
    drawPieObjectOn(render, label);
    EXPECT_EQ(right->vertexRows, once);
    EXPECT_EQ(label->getDoubleVectorProperty("Position"), at);

    // In a tall box it is y that shrinks, so (1, 0) comes back unscaled. That works because the
    // drawing starts from the stored vertices and not from the rows of the last draw.
    box(200, 400);
    drawPieObjectOn(render, right);
    EXPECT_TRUE(hasRow(right->vertexRows, 1, 0));
    EXPECT_TRUE(hasRow(left->getMatrixProperty("Vertices"), 0, 1));
}

TEST_F(PieDrawing, NothingFlatInABoxWithoutArea) {
    const std::vector<GraphicsBase*> p = call({row({1, 2})}, 0);
    // A box with no width has no usable ratio of width to height, and nothing may be drawn in it.
    box(0, 200);
    target.clear();
    for (GraphicsBase* o : p) drawPieObjectOn(render, o);
    EXPECT_TRUE(target.calls().empty());
    // The value is written in capitals and still has to hide the patch. The box below has an area
    // again, so visibility alone explains the empty recording.
    p[0]->setProperty("Visible", graph_test::text("OFF"));
    box(100, 100);
    target.clear();
    drawPieObjectOn(render, p[0]);
    EXPECT_TRUE(target.calls().empty());
}

TEST_F(PieDrawing, RaisedPartsKeepTheirGeometry) {
    const std::vector<GraphicsBase*> p = call({row({1, 3})}, 1);
    // A raised wedge consists of four objects, with a surface at index 1, its top patch at 2 and
    // its label at 3, so index 7 is the second wedge's label.
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(p[1]->typeName, "Surface");
    auto* top = dynamic_cast<PatchObject*>(p[2]);
    ASSERT_TRUE(top);
    box(400, 200);
    const MatrixRows built = top->getMatrixProperty("Vertices");
    for (GraphicsBase* o : p) drawPieObjectOn(render, o);
    // The box is as wide as in the flat test, but a raised pie is not scaled in x: the drawn rows
    // equal the stored ones.
    EXPECT_EQ(top->vertexRows, built);
    EXPECT_EQ(built[1][2], 0.35);
    // A label without text measures nothing: it stays at its marker height.
    auto* label = dynamic_cast<TextObject*>(p[7]);
    label->setProperty("String", graph_test::text(""));
    drawPieObjectOn(render, label);
    EXPECT_EQ(label->getDoubleVectorProperty("Position").at(2), 0.35);
}

class PieChartDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        figure = new Figure(0);
        render.setSize(800, 600);
    }
    void TearDown() override { graph_test::clearObjects(); }

    // Makes a chart that owns its inner axes: they are taken out of the registry and the figure,
    // yet must stay alive for setInnerAxes. The properties are applied last, when the axes are
    // already in place.
    PieChartObject* chart(const std::vector<std::pair<std::string, value_ptr>>& properties) {
        HandleRegistry& registry = HandleRegistry::instance();
        auto* inner = new Axes(figure->handle, "Axes", true);
        registry.insert(inner->handle, nullptr);
        registry.erase(inner->handle);
        figure->removeChild(inner->handle);
        auto* c = new PieChartObject(figure->handle, "PieChart");
        c->setInnerAxes(inner);
        NameValueMap map;
        for (const auto& [name, value] : properties) map.set(name, value);
        c->applyProperties(map);
        return c;
    }
    // The colour set before each wedge fill.
    std::vector<std::vector<double>> fillColours() const {
        std::vector<std::vector<double>> out;
        // Stays empty until a colour is set, so a wedge filled without one adds an empty entry
        // that a check can notice.
        std::vector<double> last;
        for (const auto& call : target.calls()) {
            if (call.op == "color") last = {call.args[0], call.args[1], call.args[2]};
            if (call.op == "triangleFan") out.push_back(last);
        }
        return out;
    }

    Figure* figure = nullptr;
    RecordingDrawTarget target;
    OpenglRender render{target};
};

TEST_F(PieChartDrawing, HalfACircleClockwiseFromTheTop) {
    // Two quarters sum to a half and are not scaled up. The first runs from the top to (1, 0) on
    // the right, the second from there to the bottom.
    PieChartObject* c = chart({{"Data", row({0.25, 0.25})}});
    drawPieChartOn(render, c);
    const auto fans = target.callsOf("triangleFan");
    ASSERT_EQ(fans.size(), 2u);
    const auto& a = fans[0].vertices;
    EXPECT_EQ(a.front().x, 0);
    EXPECT_NEAR(a[1].x, 0, 1e-12);
    EXPECT_NEAR(a[1].y, 1, 1e-12);
    EXPECT_NEAR(a.back().x, 1, 1e-12);
    EXPECT_NEAR(a.back().y, 0, 1e-12);
    EXPECT_NEAR(fans[1].vertices.back().y, -1, 1e-12);
    // Each of the two wedges has one outline and one text.
    EXPECT_EQ(target.callsOf("lineLoop").size(), 2u);
    EXPECT_EQ(target.callsOf("text").size(), 2u);
}

TEST_F(PieChartDrawing, FlatColoursCycleThroughTheColourOrder) {
    // The numbers fill the matrix column by column, so the first three are the red parts of the
    // three rows and the first row is 0.1, 0.4, 0.7.
    const value_ptr order = graph_test::objects::array({3, 3}, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9});
    PieChartObject* c = chart({{"Data", row({1, 1, 1, 1, 1})}, {"ColorOrder", order}});
    drawPieChartOn(render, c);
    const auto colours = fillColours();
    ASSERT_EQ(colours.size(), 5u);
    // Five wedges share three rows, so the fourth starts again at the first row.
    const double firsts[5] = {0.1, 0.2, 0.3, 0.1, 0.2};
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(colours[static_cast<std::size_t>(i)][0], firsts[i]) << i;

    // Without colour rows "flat" takes the axes' default order.
    target.clear();
    PieChartObject* bare = chart({{"Data", row({1, 1})}});
    bare->GraphicsBase::setProperty("ColorOrder", graph_test::objects::array({0, 3}, {}));
    drawPieChartOn(render, bare);
    const auto defaults = fillColours();
    ASSERT_EQ(defaults.size(), 2u);
    EXPECT_NE(defaults[0], defaults[1]);
    // An empty entry would mean that the wedge was filled before a colour had been set.
    EXPECT_FALSE(defaults[0].empty());
}

TEST(ParetoOrder, SortSumsAndShownBars) {
    // The values are sorted downwards and summed in that order. The order gives zero-based
    // positions in the input, so 1, 3, 2 yields 1, 2, 0 further down.
    const ParetoOrder p = paretoOrder({5, 3, 2}, 0.95, true);
    EXPECT_EQ(p.sorted, (std::vector<double>{5, 3, 2}));
    EXPECT_EQ(p.cumulative, (std::vector<double>{5, 8, 10}));
    EXPECT_EQ(p.shown, 3);
    EXPECT_EQ(p.total, 10);
    // Reaching the threshold exactly does not stop the row: at 0.8 of 10 the second sum is already
    // 8, yet a third bar is shown. A threshold of 0 still shows one bar, and 1 cannot show more
    // than there are.
    const std::pair<double, long> thresholds[] = {{0.8, 3}, {0.5, 2}, {0, 1}, {1, 3}};
    for (const auto& [t, k] : thresholds) EXPECT_EQ(paretoOrder({5, 3, 2}, t, false).shown, k) << t;
    // Reaching 0.95 of 15 equal values would take more than ten bars, but the number shown stops
    // at ten.
    EXPECT_EQ(paretoOrder(std::vector<double>(15, 1), 0.95, false).shown, 10);
    const ParetoOrder zeros = paretoOrder({0, 0, 0}, 0.95, false);
    // A total of zero is replaced by the double machine epsilon, so dividing by the total stays
    // defined.
    EXPECT_EQ(zeros.total, 2.220446049250313e-16);
    EXPECT_EQ(zeros.shown, 3);
    EXPECT_EQ(paretoOrder({1, 3, 2}, 0.95, true).order, (std::vector<long>{1, 2, 0}));
    // The order is cut to the bars shown: the total is 6, the first sum of 3 meets the threshold
    // of 3 exactly, and one more bar follows.
    EXPECT_EQ(paretoOrder({1, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.5, false).order, (std::vector<long>{1, 2}));
}

// Ticks are labelled with their share of the total in whole percent, such as 6/11 as "55%". In the
// second row 12 lies beyond the total of 11 and is removed, so the labels end at 91%. In the third
// row the total of 23 is added as a last tick to give 100%.
TEST(ParetoOrder, PercentTicks) {
    const struct {
        std::vector<double> ticks;
        double total;
        std::vector<double> kept;
        std::vector<std::string> labels;
    } cases[] = {
        {{0, 2, 4, 6, 8, 10}, 10, {0, 2, 4, 6, 8, 10}, {"0%", "20%", "40%", "60%", "80%", "100%"}},
        {{0, 2, 4, 6, 8, 10, 12}, 11, {0, 2, 4, 6, 8, 10}, {"0%", "18%", "36%", "55%", "73%", "91%"}},
        {{0, 5, 10, 15, 20}, 23, {0, 5, 10, 15, 20, 23}, {"0%", "22%", "43%", "65%", "87%", "100%"}},
    };
    for (const auto& c : cases) {
        // The function changes the ticks in place, so it works on a copy of the constant table.
        std::vector<double> t = c.ticks;
        std::vector<std::string> labels;
        paretoPercentTicks(t, c.total, labels);
        EXPECT_EQ(t, c.kept) << c.total;
        EXPECT_EQ(labels, c.labels) << c.total;
    }
}

}  // namespace

/*
 * Checks how transparency, shading and hidden-surface commands change the properties of plotted
 * objects. Lower-level tests call updateTransparency or applyTransparencyPlans on one object and
 * read its properties, while the later ones call the alpha, shading and hidden builtins on the
 * current axes. Besides the resulting properties they check the exact error text, that a refusal
 * leaves objects unchanged, and how many update requests were posted. The request and output
 * stores outlive a test, so the fixture drains the callback queue and empties them around it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/appearance_builtins.hpp"
#include "builtins/transparency.hpp"
#include "objects/axes.hpp"
#include "objects/bar_area_objects.hpp"
#include "objects/figure.hpp"
#include "objects/handle_value.hpp"
#include "objects/image_object.hpp"
#include "objects/line_objects.hpp"
#include "objects/marker_objects.hpp"
#include "objects/patch_object.hpp"
#include "objects/surface_object.hpp"
#include "objects/value_text.hpp"
#include "queue/callback_queue.hpp"
#include "support/object_fixture.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::text;
using graph_test::objects::array;
using graph_test::objects::errorOf;
using graph_test::objects::mapOf;
using graph_test::objects::numbers;
using graph_test::objects::row;

std::string textProperty(const GraphicsBase& o, const char* name) { return o.getStringProperty(name); }
std::vector<long> dims(const GraphicsBase& o, const char* name) {
    return zelv::internal::getDimVec(o.getPropertyValue(name));
}

// Wraps the values in a 1-by-n cell. The elements are copied because the cell holds pointers to
// mutable objects, while value_ptr points to const ones.
value_ptr cellOf(const std::vector<value_ptr>& elements) {
    std::vector<std::shared_ptr<zelv::za_obj>> values;
    for (const value_ptr& e : elements) values.push_back(std::make_shared<zelv::za_obj>(*e));
    const long n = static_cast<long>(values.size());
    return std::make_shared<const zelv::za_obj>(static_cast<int>(zelv::ZA_CELL),
                                                new zelv::cell_array(std::vector<long>{1, n}, std::move(values)));
}

class Appearance : public ::testing::Test {
protected:
    void SetUp() override {
        std::tie(figure, axes) = graph_test::freshAxes();
        // Requests raised while the axes were made are still on their way. Draining first and
        // discarding afterwards keeps them out of the counts a test makes with posts().
        CallBack::instance().waitDrained();
        graph_test::takeForwarded();
        graph_test::takeOutput();
    }
    void TearDown() override {
        // The queue is emptied before the objects go, so no pending callback meets a deleted
        // object.
        CallBack::instance().waitDrained();
        graph_test::takeForwarded();
        graph_test::clearObjects();
    }

    // A 2-by-3 grid of heights with colour data following them.
    SurfaceObject* surface() {
        auto* s = new SurfaceObject(axes->handle, "Surface", "Surf");
        // Three x and two y values call for a 2-by-3 grid. Heights and colours share one value, so
        // a size taken from either gives the same answer.
        const value_ptr z = array({2, 3}, {1, 2, 3, 4, 5, 6});
        s->applyProperties(mapOf({{"XData", row({1, 2, 3})}, {"YData", row({1, 2})}, {"ZData", z}, {"CData", z}}));
        return s;
    }
    LineObject* line() {
        auto* l = new LineObject(axes->handle, "Line", "Line");
        l->setProperty("XData", row({1, 2}));
        l->setProperty("YData", row({1, 2}));
        return l;
    }
    ScatterObject* scatter() {
        auto* s = new ScatterObject(axes->handle, "Scatter", "Scatter");
        s->setProperty("XData", row({1, 2, 3}));
        s->setProperty("YData", row({1, 2, 3}));
        return s;
    }
    PatchObject* patch() {
        auto* p = new PatchObject(axes->handle, "Patch", "Patch");
        // The triangle (0,0), (1,0), (1,1): one face with three vertices, so a per-face count (1)
        // and a per-vertex count (3) can be told apart.
        p->buildGeometry({{"XData", row({0, 1, 1})}, {"YData", row({0, 0, 1})}});
        return p;
    }
    ImageObject* image(const std::vector<long>& cdims) {
        auto* im = new ImageObject(axes->handle, "Image", "Image");
        // The element count is the product of the sizes, e.g. {2, 3, 3} gives 18 values, all 0.5.
        long n = 1;
        for (long d : cdims) n *= d;
        im->setProperty("CData", array(cdims, std::vector<double>(static_cast<std::size_t>(n), 0.5)));
        return im;
    }
    // Counts the requests forwarded since the last take, and consumes them. A call whose result is
    // ignored therefore resets the count.
    std::size_t posts() {
        CallBack::instance().waitDrained();
        return graph_test::takeForwarded().size();
    }

    Figure* figure = nullptr;
    Axes* axes = nullptr;
};

TEST_F(Appearance, KindsFollowTheTypeNameExactly) {
    struct Case {
        const char* type;
        // The lower-case "surface" row shows that the match is case-sensitive: it lands in Other,
        // not in Surface.
        TransparencyKind kind;
    } cases[] = {{"Image", TransparencyKind::Image},         {"Patch", TransparencyKind::Patch},
                 {"Surface", TransparencyKind::Surface},     {"BubbleChart", TransparencyKind::Scatter},
                 {"Bar", TransparencyKind::FaceAlphaOnly},   {"Polygon", TransparencyKind::FaceAlphaOnly},
                 {"surface", TransparencyKind::Other},       {"Line", TransparencyKind::Other}};
    for (const Case& c : cases) EXPECT_EQ(transparencyKind(c.type), c.kind) << c.type;
}

TEST_F(Appearance, ConstantsGoToTheFirstTransparencyPropertyOfTheObject) {
    SurfaceObject* s = surface();
    ScatterObject* sc = scatter();
    LineObject* l = line();
    EXPECT_TRUE(updateTransparency(s, num(0.5), TransparencyMode::Constant));
    EXPECT_EQ(s->getDoubleProperty("FaceAlpha"), 0.5);
    EXPECT_TRUE(updateTransparency(sc, num(0.5), TransparencyMode::Constant));
    EXPECT_EQ(sc->getDoubleProperty("MarkerFaceAlpha"), 0.5);
    // One constant sets both marker alphas of a scatter, not just the first.
    EXPECT_EQ(sc->getDoubleProperty("MarkerEdgeAlpha"), 0.5);
    // A line has no transparency: a constant changes nothing, a mapping word counts as done.
    EXPECT_FALSE(updateTransparency(l, num(0.5), TransparencyMode::Constant));
    EXPECT_TRUE(updateTransparency(l, text("none"), TransparencyMode::Mapping));
}

TEST_F(Appearance, DataOnASurfaceMakesItsNumericFaceAlphaFollowTheFaceColour) {
    // An interpolated face colour gives interpolated alpha. A flat one gives flat, and so does a
    // fixed RGB colour, which has no mapping of its own to follow.
    struct Case {
        value_ptr faceColor;
        const char* want;
    } cases[] = {{text("interp"), "interp"}, {text("flat"), "flat"}, {row({1, 0, 0}), "flat"}};
    for (const Case& c : cases) {
        SurfaceObject* s = surface();
        s->setProperty("FaceColor", c.faceColor);
        // The alpha starts as a number, since it is a numeric value that the data mode has to
        // replace with a mapping word.
        s->setProperty("FaceAlpha", num(0.4));
        EXPECT_TRUE(updateTransparency(s, array({2, 3}, {0, 0.2, 0.4, 0.6, 0.8, 1}), TransparencyMode::Data));
        EXPECT_EQ(textProperty(*s, "FaceAlpha"), c.want);
        EXPECT_EQ(numbers(s->getPropertyValue("AlphaData")), (std::vector<double>{0, 0.2, 0.4, 0.6, 0.8, 1}));
    }
    SurfaceObject* s = surface();
    // A 3-by-2 array has the same six elements as the 2-by-3 grid, so the refusal depends on the
    // shape and not on the count.
    EXPECT_EQ(errorOf([&] { updateTransparency(s, array({3, 2}, {0, 0, 0, 0, 0, 0}), TransparencyMode::Data); }),
              "更新 Surface 时出错。'AlphaData' 的大小必须与当前坐标区中的对象一致。");
}

TEST_F(Appearance, ImageDataMatchesTheRowsAndColumnsOfTrueColour) {
    // True colour: two rows, three columns and three colour pages. Alpha data has to match the
    // first two sizes alone.
    ImageObject* im = image({2, 3, 3});
    EXPECT_TRUE(updateTransparency(im, array({2, 3}, {1, 1, 1, 0, 0, 0}), TransparencyMode::Data));
    EXPECT_EQ(dims(*im, "AlphaData"), (std::vector<long>{2, 3}));
    EXPECT_EQ(errorOf([&] {
                  // Rows and columns fit here, yet a third dimension in the alpha data is still
                  // refused.
                  updateTransparency(im, array({2, 3, 2}, std::vector<double>(12, 1)), TransparencyMode::Data);
              }),
              "更新 Image 时出错。'AlphaData' 的大小必须与当前坐标区中的对象一致。");
    // "color" takes the red page and warns.
    EXPECT_TRUE(updateTransparency(im, text("color"), TransparencyMode::Data));
    EXPECT_EQ(dims(*im, "AlphaData"), (std::vector<long>{2, 3}));
    // The warning is looked up in the captured output, as the call itself succeeds and returns
    // true.
    EXPECT_NE(graph_test::takeOutput().find("'CData' 数据超过二维"), std::string::npos);
}

TEST_F(Appearance, KeywordsRefusedByKind) {
    auto* bar = new BarObject(axes->handle, "Bar", "Bar");
    ImageObject* im = image({2, 2});
    ScatterObject* sc = scatter();
    // Matches the scatter's three points, so the "texture" case below is refused for the object's
    // kind and not for missing alpha data.
    sc->setProperty("AlphaData", row({1, 1, 1}));
    struct Case {
        GraphicsBase* object;
        const char* word;
        TransparencyMode mode;
        std::string message;
    } cases[] = {
        {bar, "flat", TransparencyMode::Interpolation, "更新 Bar 时出错。提供的数据类型不适合参数 flat。"},
        {im, "flat", TransparencyMode::Interpolation, "更新 Image 时出错。提供的数据类型不适合参数 flat。"},
        {bar, "rand", TransparencyMode::Data, "参数与 Bar 对象不兼容。"},
        {bar, "none", TransparencyMode::Mapping,
         "更新 Bar 时出错。仅支持设置 Surface, Scatter, Patch, Image 对象的 'AlphaDataMapping' 属性。"},
        {im, "x", TransparencyMode::Data, "更新 Image 时出错。Image 对象与参数 'x', 'y' 和 'z' 不兼容。"},
        {sc, "texture", TransparencyMode::Interpolation,
         "更新 Scatter 时出错。仅支持设置 Surface 对象的 'FaceAlpha' 为 'texturemap'。"},
    };
    // The whole message is compared because it names the object type and repeats the offending
    // word, and both vary by case.
    for (const Case& c : cases) EXPECT_EQ(errorOf([&] { updateTransparency(c.object, text(c.word), c.mode); }), c.message) << c.word;
}

TEST_F(Appearance, PatchCoordinatesAndFaceCounts) {
    PatchObject* p = patch();
    // An upper-case letter works as well. The x coordinates 0, 1, 1 of the three vertices become a
    // 3-by-1 column, and the face alpha turns to "flat".
    EXPECT_TRUE(updateTransparency(p, text("X"), TransparencyMode::Data));
    EXPECT_EQ(dims(*p, "FaceVertexAlphaData"), (std::vector<long>{3, 1}));
    EXPECT_EQ(numbers(p->getPropertyValue("FaceVertexAlphaData")), (std::vector<double>{0, 1, 1}));
    EXPECT_EQ(textProperty(*p, "FaceAlpha"), "flat");
    // Two-column vertices have no z: nothing changes.
    EXPECT_FALSE(updateTransparency(p, text("z"), TransparencyMode::Data));
    EXPECT_EQ(numbers(p->getPropertyValue("FaceVertexAlphaData")), (std::vector<double>{0, 1, 1}));
    // One face of three vertices: "FLAT" wants one value per face, "interp" one per vertex.
    EXPECT_TRUE(updateTransparency(p, text("interp"), TransparencyMode::Interpolation));
    EXPECT_EQ(textProperty(*p, "FaceAlpha"), "interp");
    // Three alpha values are stored by now but there is one face, so per-face alpha is refused.
    // The message repeats the word in the letter case it was given.
    EXPECT_EQ(errorOf([&] { updateTransparency(p, text("FLAT"), TransparencyMode::Interpolation); }),
              "更新 Patch 时出错。设置 Patch 对象的 'FaceAlpha' 为 'FLAT' 时，'FaceVertexAlphaData' "
              "必须为大小与 'Faces' 属性中的面数相同的向量。");
}

TEST_F(Appearance, RandomDataFillsTheColourGridWithUnitNumbers) {
    SurfaceObject* s = surface();
    EXPECT_TRUE(updateTransparency(s, text("rand"), TransparencyMode::Data));
    EXPECT_EQ(dims(*s, "AlphaData"), (std::vector<long>{2, 3}));
    const std::vector<double> a = numbers(s->getPropertyValue("AlphaData"));
    // The range is half open: 0 may occur, 1 may not.
    for (double x : a) EXPECT_TRUE(x >= 0 && x < 1) << x;
    // Two differing neighbours rule out a grid filled with a single random number.
    EXPECT_NE(a[0], a[1]);
}

TEST_F(Appearance, SurfaceInterpTakesTheHeightsWhenTheAlphaDataDoesNotFit) {
    SurfaceObject* s = surface();
    // No alpha data was set beforehand, so what the surface holds does not fit the 2-by-3 grid.
    // The call must store data of that size and switch the face colour to "interp" along with the
    // face alpha.
    EXPECT_TRUE(updateTransparency(s, text("interp"), TransparencyMode::Interpolation));
    EXPECT_EQ(dims(*s, "AlphaData"), (std::vector<long>{2, 3}));
    EXPECT_EQ(textProperty(*s, "FaceColor"), "interp");
    EXPECT_EQ(textProperty(*s, "FaceAlpha"), "interp");
}

TEST_F(Appearance, ASetterThatRefusesGetsEveryEarlierWriteUndone) {
    SurfaceObject* s = surface();
    s->setProperty("FaceAlpha", num(0.25));
    // The surface takes the face alpha and then refuses alpha data that does not fit its grid.
    TransparencyPlan plan;
    // The plan is written by hand to fix the order of the writes: FaceAlpha 0.75 goes through
    // first, then the 3-by-3 data fails on a 2-by-3 grid. Ending at 0.25 proves a real rollback,
    // since that is neither the planned value nor the one a new surface has.
    plan.changed = true;
    plan.writes = {{"FaceAlpha", num(0.75)}, {"AlphaData", array({3, 3}, std::vector<double>(9, 0.5))}};
    EXPECT_NE(errorOf([&] { applyTransparencyPlans({{s, plan}}); }), "");
    EXPECT_EQ(s->getDoubleProperty("FaceAlpha"), 0.25);
    EXPECT_NE(dims(*s, "AlphaData"), (std::vector<long>{3, 3}));
}

TEST_F(Appearance, AlphaChangesTheSurfaceNotTheLineAndPostsOnce) {
    SurfaceObject* s = surface();
    LineObject* l = line();
    const std::vector<double> lineColour = l->getDoubleVectorProperty("Color");
    // No handle is passed, so the command works on the objects of the current axes. The surface
    // changes, and the line, which has no transparency, is passed over without an error.
    inputs_t in{num(0.3)};
    outputs_t out{zelv::za_obj::make_void(1)};
    alpha(in, out);
    EXPECT_EQ(s->getDoubleProperty("FaceAlpha"), 0.3);
    EXPECT_EQ(l->getDoubleVectorProperty("Color"), lineColour);
    // One request covers the whole command, however many objects it looked at.
    EXPECT_EQ(posts(), 1u);
}

TEST_F(Appearance, AlphaRefusedByOneObjectLeavesEveryObjectAsItWas) {
    SurfaceObject* s = surface();
    ImageObject* im = image({2, 3});
    s->setProperty("FaceColor", text("interp"));
    // The surface comes first and would accept "flat"; the image behind it refuses. If objects
    // were changed one after another, the surface would already be altered when the error came.
    inputs_t in{cellOf({handleValueOf(*s), handleValueOf(*im)}), text("flat")};
    outputs_t out{zelv::za_obj::make_void(1)};
    EXPECT_EQ(errorOf([&] { alpha(in, out); }), "更新 Image 时出错。提供的数据类型不适合参数 flat。");
    EXPECT_EQ(textProperty(*s, "FaceColor"), "interp");
    EXPECT_EQ(s->getDoubleProperty("FaceAlpha"), 1);
    // A failed command must not ask for a redraw either.
    EXPECT_EQ(posts(), 0u);
}

TEST_F(Appearance, ShadingKeepsMeshFacesAndEdgesFacetedSurfacesInBlack) {
    SurfaceObject* solid = surface();
    SurfaceObject* mesh = surface();
    LineObject* l = line();
    // The two surfaces differ in face colour alone, and that decides their treatment: "none" marks
    // a mesh, whose colour is carried by its edges.
    solid->setProperty("FaceColor", text("interp"));
    mesh->setProperty("FaceColor", text("none"));
    const std::vector<double> lineColour = l->getDoubleVectorProperty("Color");
    inputs_t in{text("faceted")};
    outputs_t out{zelv::za_obj::make_void(1)};
    shading(in, out);
    EXPECT_EQ(textProperty(*solid, "FaceColor"), "flat");
    // Faceted means flat faces with black edges. On the mesh the faces stay "none" and the edges
    // take the flat colours, since black edges would lose the colour data.
    EXPECT_EQ(solid->getDoubleVectorProperty("EdgeColor"), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(textProperty(*mesh, "FaceColor"), "none");
    EXPECT_EQ(textProperty(*mesh, "EdgeColor"), "flat");
    EXPECT_EQ(l->getDoubleVectorProperty("Color"), lineColour);
    EXPECT_EQ(posts(), 1u);
}

TEST_F(Appearance, HiddenSwitchesMeshFacesBetweenBackgroundAndNone) {
    SurfaceObject* mesh = surface();
    axes->setProperty("Color", row({0.9, 0.8, 0.7}));
    // A face colour equal to the axes background is what makes a mesh look opaque, so this surface
    // starts in the "on" state.
    mesh->setProperty("FaceColor", row({0.9, 0.8, 0.7}));
    const auto run = [&](const char* word) {
        inputs_t in{text(word)};
        // An ordinary value here instead of a void slot, because the test wants the resulting
        // state back as text.
        outputs_t out{std::make_shared<zelv::za_obj>()};
        hidden(in, out);
        return out[0]->as_string();
    };
    EXPECT_EQ(run("off"), "off");
    EXPECT_EQ(textProperty(*mesh, "FaceColor"), "none");
    EXPECT_EQ(run("on"), "on");
    EXPECT_EQ(mesh->getDoubleVectorProperty("FaceColor"), (std::vector<double>{0.9, 0.8, 0.7}));
    // Axes without a colour of their own: the figure's.
    axes->setProperty("Color", text("none"));
    figure->setProperty("Color", row({0.2, 0.3, 0.4}));
    mesh->setProperty("FaceColor", text("none"));
    EXPECT_EQ(run("on"), "on");
    EXPECT_EQ(mesh->getDoubleVectorProperty("FaceColor"), (std::vector<double>{0.2, 0.3, 0.4}));
    // Nothing to change: no update.
    posts();
    mesh->setProperty("FaceColor", text("flat"));
    // A word other than "on" or "off" is taken as a toggle and reported as "tog". The surface has
    // flat faces and so is no mesh, which leaves nothing to switch and nothing to post.
    EXPECT_EQ(run("maybe"), "tog");
    EXPECT_EQ(posts(), 0u);
}

}  // namespace

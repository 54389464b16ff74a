/*
 * Checks function surfaces from argument reading to drawing: property setters, vertex colours,
 * legend icons, sampling on a grid, contour lines and the draw handler. The fixture replaces
 * evaluation of user functions with a hook that adds its arguments, so expected heights can be
 * worked out by hand. Sampling tests set a function, ranges and density, call
 * updateFunctionSurfaces, and then read the data properties or contour lines back. The hook, the
 * object registry and the printed output are shared between tests, so the fixture resets them
 * around each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "builtins/entry_frame.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/function_surface_object.hpp"
#include "objects/handle_registry.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "plot2d/function_plots.hpp"
#include "plot3d/function_surfaces.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::text;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// The body starts with the parameter list in parentheses, as in "(x,y)x+y"; the tests rely on that
// list for counting variables and for the display name.
value_ptr anonymous(const char* body) {
    return std::make_shared<zelv::za_obj>(zelv::function_handle(zelv::FH_ANONYMOUS, body));
}
// Fills the matrix by linear index, which runs down the columns, so columnMajor needs at least r *
// c entries. matrixOf(2, 2, {1, 2, 3, 4}) has the rows 1 3 and 2 4. The new matrix is handed to
// the wrapper and not deleted here.
value_ptr matrixOf(long r, long c, const std::vector<double>& columnMajor) {
    auto* m = new zelv::matrix<double>(r, c);
    for (long k = 0; k < m->size(); ++k) (*m)(k) = columnMajor[static_cast<std::size_t>(k)];
    return GraphicsBase::wrapMatrixValue(zelv::ZA_DOUBLE, m);
}
// A complex row of two elements. It has the right shape for a range, so a refusal must come from
// its being complex.
value_ptr complexPair() {
    auto* m = new zelv::matrix<std::complex<double>>(1, 2);
    (*m)(0) = {0, 1};
    (*m)(1) = {1, 0};
    return GraphicsBase::wrapMatrixValue(zelv::ZA_COMPLEX_DOUBLE, m);
}

// Returns the message of an invalid_argument, or an empty string when f completes, so comparing
// with "" asserts success. Exceptions of other types pass through and fail the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "";
}

const std::string twoVariables = "输入必须为含 2 个变量的函数。";
const std::string rangeMessage = "范围值必须为递增的 2 元素有限实数行向量。";
const std::string densityMessage = "'MeshDensity' 应为大于 0 的整数";

// A named function rather than a lambda in the test, because graphicsEntry takes it as a template
// argument. The thrown value 3 is what the caller should find in its outputs.
void failingBody(inputs_t&, outputs_t&) { throw UserFunctionFailure{std::make_shared<zelv::za_obj>(3.0)}; }

class FunctionSurfaces : public ::testing::Test {
protected:
    void SetUp() override {
        std::tie(figure, axes) = graph_test::freshAxes();
        // Two colours over [0, 10]: the mapping is the library's own, read back per value.
        axes->GraphicsBase::setProperty("Colormap", text("gray"));
        // The qualified call runs the base class setter directly and bypasses any override in
        // Axes. The limits must stay equal to those in colourOf, or the expected colours no longer
        // match.
        axes->GraphicsBase::setProperty("CLim", rowValue({0, 10}));
        axes->GraphicsBase::setProperty("CLimMode", text("manual"));
        graph_test::takeOutput();
        // The stand-in runs anonymous functions of the form "(x,y)..." as x + y, "(x)..." as x.
        graph_test::standIn().feval = [this](graph_test::inputs& in, graph_test::outputs& out) {
            ++calls;
            if (onCall) onCall();
            // Input 0 is the function itself; the sampled coordinates follow from input 1 on.
            const std::vector<double> a = numbersOf(*in[1]);
            std::vector<double> r(a);
            if (in.size() > 2) {
                const std::vector<double> b = numbersOf(*in[2]);
                for (std::size_t k = 0; k < r.size(); ++k) r[k] += b[k];
            }
            // The summed values come back as a square matrix whose side is the rounded square root
            // of their number, so 81 samples give 9 by 9. The hook therefore fits square sampling
            // grids.
            const long n = static_cast<long>(std::lround(std::sqrt(static_cast<double>(r.size()))));
            out[0] = std::make_shared<zelv::za_obj>(*matrixOf(n, n, r));
        };
    }
    void TearDown() override {
        graph_test::standIn().feval = nullptr;
        graph_test::clearObjects();
    }
    FunctionSurfaceObject* surface() { return new FunctionSurfaceObject(axes->handle, "FunctionSurface", "Fsurf"); }
    ParameterizedFunctionSurfaceObject* parametric() {
        return new ParameterizedFunctionSurfaceObject(axes->handle, "ParameterizedFunctionSurface", "Fsurf");
    }
    // Maps one value through the same colour map and limits that SetUp gives the axes, and reads
    // the single resulting row. Tests can then name a height instead of writing out colour
    // numbers.
    std::array<double, 3> colourOf(double v) {
        const std::vector<double> values{v}, limits{0, 10};
        const auto m = resolveColorData("gray", nullptr, values, limits);
        const auto& rgb = m->payload<zelv::matrix<double>>();
        return {rgb(0, 0), rgb(0, 1), rgb(0, 2)};
    }
    // The same colour as a plain vector, the form numbersOf returns for a style's colour.
    std::vector<double> colourRow(double v) {
        const std::array<double, 3> c = colourOf(v);
        return {c[0], c[1], c[2]};
    }

    Figure* figure = nullptr;
    Axes* axes = nullptr;
    int calls = 0;
    // Runs inside the hook before the result is computed, which lets a test change the object tree
    // in the middle of an evaluation.
    std::function<void()> onCall;
};

// ---- Setters ----

TEST_F(FunctionSurfaces, FunctionSetsTheDisplayName) {
    // An anonymous function shows its body without the parameter list and leading blank, a named
    // one gets an @ in front, and a number is printed in plain decimals, so 1e-7 becomes 0. Text
    // that is not a function leaves the name empty.
    const std::pair<value_ptr, std::string> cases[] = {
        {anonymous("(x,y)x+y"), "x+y"},     {anonymous("(x,y) x+y"), "x+y"}, {anonymous("(x)x.^2"), "x.^2"},
        {anonymous("(xx,yy) xx+yy"), "xx+yy"}, {graph_test::handleTo("peaks"), "@peaks"},
        {num(2), "2"},                      {num(0.25), "0.25"},             {num(1e-7), "0"},
        {text("x+y"), ""},
    };
    for (const auto& [value, expected] : cases) {
        FunctionSurfaceObject* s = surface();
        s->setProperty("Function", value);
        EXPECT_EQ(s->getStringProperty("DisplayName"), expected) << expected;
    }
    FunctionSurfaceObject* s = surface();
    s->setProperty("Function", anonymous("(x,y)x+y"));
    // Zero and three parameters are both refused, and the earlier function and its display name
    // must survive the failed call.
    for (const char* refused : {"()1", "(x,y,z)x"}) {
        EXPECT_EQ(errorOf([&] { s->setProperty("Function", anonymous(refused)); }), twoVariables) << refused;
        EXPECT_EQ(s->getStringProperty("DisplayName"), "x+y") << refused;
        EXPECT_EQ(zelv::graph::surfaceFunctionText(*s->getPropertyValue("Function")), "x+y") << refused;
    }
}

TEST_F(FunctionSurfaces, RangesAndMeshDensityAreChecked) {
    FunctionSurfaceObject* s = surface();
    // Equal ends are accepted; among finite pairs it is the descending one that is refused. A
    // successful set also switches that range's mode to manual and leaves the other range on auto.
    s->setProperty("XRange", rowValue({1, 1}));
    EXPECT_EQ(s->getDoubleVectorProperty("XRange"), (std::vector<double>{1, 1}));
    EXPECT_EQ(s->getStringProperty("XRangeMode"), "manual");
    EXPECT_EQ(s->getStringProperty("YRangeMode"), "auto");
    // Each value breaks a different condition: order, finiteness, NaN, element count, row shape
    // and being real.
    const value_ptr refused[] = {rowValue({2, 1}),          rowValue({0, inf}), rowValue({nan, 1}), rowValue({0, 1, 2}),
                                 matrixOf(2, 1, {0, 1}), complexPair()};
    for (const value_ptr& v : refused) {
        EXPECT_EQ(errorOf([&] { s->setProperty("YRange", v); }), rangeMessage);
        // A refused value must leave both the default range and its automatic mode untouched.
        EXPECT_EQ(s->getDoubleVectorProperty("YRange"), (std::vector<double>{-5, 5}));
        EXPECT_EQ(s->getStringProperty("YRangeMode"), "auto");
    }
    // Zero, a fraction, a negative, infinity and NaN are refused, and the default of 35 stays in
    // place.
    for (double d : {0.0, 2.5, -3.0, inf, nan}) {
        EXPECT_EQ(errorOf([&] { s->setProperty("MeshDensity", num(d)); }), densityMessage) << d;
        EXPECT_EQ(s->getDoubleProperty("MeshDensity"), 35) << d;
    }
    for (double d : {1.0, 35.0}) EXPECT_EQ(errorOf([&] { s->setProperty("MeshDensity", num(d)); }), "") << d;
}

TEST_F(FunctionSurfaces, ParametricDisplayNameJoinsTheThreeTexts) {
    ParameterizedFunctionSurfaceObject* p = parametric();
    p->setProperty("XFunction", anonymous("(u,v)u.*cos(v)"));
    // Functions not yet set contribute an empty text, but their commas remain.
    EXPECT_EQ(p->getStringProperty("DisplayName"), "[u.*cos(v),,]");
    p->setProperty("YFunction", anonymous("(u,v)u.*sin(v)"));
    p->setProperty("ZFunction", anonymous("(u,v)v"));
    EXPECT_EQ(p->getStringProperty("DisplayName"), "[u.*cos(v),u.*sin(v),v]");
    EXPECT_EQ(errorOf([&] { p->setProperty("YFunction", anonymous("(a,b,c)a")); }), twoVariables);
    // Index 1 belongs to YFunction. The refused three-parameter function must change neither the
    // stored text nor the joined name.
    EXPECT_EQ(p->functionTexts[1], "u.*sin(v)");
    EXPECT_EQ(p->getStringProperty("DisplayName"), "[u.*cos(v),u.*sin(v),v]");
    p->setProperty("ZFunction", num(3));
    EXPECT_EQ(p->getStringProperty("DisplayName"), "[u.*cos(v),u.*sin(v),3]");
    p->setProperty("URange", rowValue({0, 6}));
    EXPECT_EQ(p->getStringProperty("URangeMode"), "manual");
    EXPECT_EQ(errorOf([&] { p->setProperty("VRange", rowValue({1, 0})); }), rangeMessage);
}

// ---- Drawing data ----

TEST_F(FunctionSurfaces, EmptyDataGivesEmptyListsAndABareIcon) {
    FunctionSurfaceObject* s = surface();
    EXPECT_TRUE(s->faceVertexColors().empty());
    EXPECT_TRUE(s->edgeVertexColors().empty());
    EXPECT_TRUE(s->faceVertexAlpha().empty());
    double lo = 0, hi = 0;
    // The query still returns true without data. The limits come back as +inf and -inf, the
    // neutral start for a minimum and maximum, so merging them into another range changes nothing.
    EXPECT_TRUE(s->queryRangeFirst(&lo, &hi));
    EXPECT_EQ(lo, inf);
    EXPECT_EQ(hi, -inf);
    const LegendIcon icon = s->legendIcon();
    // The icon keeps its 14 rectangles, but with no heights there are no colours to give them.
    EXPECT_EQ(icon.parts, std::vector<std::string>(14, "rectangle"));
    EXPECT_TRUE(icon.styles.empty());
}

TEST_F(FunctionSurfaces, VertexListsRunRowByRow) {
    FunctionSurfaceObject* s = surface();
    // 2-by-3, column-major: row 1 is 1 2 3, row 2 is 4 5 6.
    s->setProperty("ZData", matrixOf(2, 3, {1, 4, 2, 5, 3, 6}));
    const VertexColors faces = s->faceVertexColors();
    ASSERT_EQ(faces.size(), 6u);
    // Heights are numbered in row order, so vertex k must have the colour of k + 1. Walking the
    // stored columns instead would give 1, 4, 2 and so on.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(faces[static_cast<std::size_t>(k)], colourOf(k + 1)) << k;
    // Edge colour [0 0 0] repeats; fmesh's white faces and mapped edges.
    EXPECT_EQ(s->edgeVertexColors(), VertexColors(6, {0, 0, 0}));
    s->setProperty("FaceColor", rowValue({1, 1, 1}));
    // Interpolated edges take their colours from the heights, so they must equal the face list
    // saved earlier, although the faces themselves are now white.
    s->setProperty("EdgeColor", text("interp"));
    EXPECT_EQ(s->faceVertexColors(), VertexColors(6, {1, 1, 1}));
    EXPECT_EQ(s->edgeVertexColors(), faces);
    s->setProperty("FaceAlpha", num(0.5));
    // A single alpha is repeated for each of the six vertices.
    EXPECT_EQ(s->faceVertexAlpha(), std::vector<double>(6, 0.5));
}

TEST_F(FunctionSurfaces, MarkerColoursFollowTheirRules) {
    struct Case {
        value_ptr markerEdge, markerFace, edge;
        // Expected lists hold one colour, or are empty where no marker colour applies.
        VertexColors edges, faces;
    };
    // In the first row an automatic marker edge takes the surface's blue edge. In the second the
    // edge is interpolated and has no single colour, so black is used. Explicit colours in the
    // last row win over the edge colour.
    const Case cases[] = {
        {text("auto"), text("none"), rowValue({0, 0, 1}), {{0, 0, 1}}, {}},
        {text("auto"), text("auto"), text("interp"), {{0, 0, 0}}, {{0, 0, 0}}},
        {text("none"), text("auto"), rowValue({0, 0, 1}), {}, {}},
        {rowValue({1, 0, 0}), rowValue({0, 1, 0}), rowValue({0, 0, 1}), {{1, 0, 0}}, {{0, 1, 0}}},
    };
    for (const Case& c : cases) {
        FunctionSurfaceObject* s = surface();
        s->setProperty("EdgeColor", c.edge);
        s->setProperty("MarkerEdgeColor", c.markerEdge);
        s->setProperty("MarkerFaceColor", c.markerFace);
        EXPECT_EQ(s->markerEdgeColors(), c.edges);
        EXPECT_EQ(s->markerFaceColors(), c.faces);
    }
}

TEST_F(FunctionSurfaces, RangeAndIconSkipNonFiniteHeights) {
    FunctionSurfaceObject* s = surface();
    // Heights 1 and 4 are the finite ones; the infinity and the NaN must affect neither the range
    // nor the icon.
    s->setProperty("ZData", matrixOf(2, 2, {1, inf, nan, 4}));
    double lo = 0, hi = 0;
    s->queryRangeFirst(&lo, &hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 4);
    const LegendIcon icon = s->legendIcon();
    ASSERT_EQ(icon.styles.size(), 14u);
    // The 14 strips run from the colour of the lowest height to that of the highest.
    EXPECT_EQ(numbersOf(*icon.styles.front().style.faceColor), colourRow(1));
    EXPECT_EQ(numbersOf(*icon.styles.back().style.faceColor), colourRow(4));
    EXPECT_EQ(icon.styles.front().lineStyle, "none");
    // With equal heights the span is zero, and each strip must still get the colour of 7.
    s->setProperty("ZData", matrixOf(1, 2, {7, 7}));
    for (const DrawRecord& r : s->legendIcon().styles)
        EXPECT_EQ(numbersOf(*r.style.faceColor), colourRow(7));
}

// ---- Readers ----

TEST(FunctionSurfaceReaders, FunctionArguments) {
    struct Case {
        const char* name;
        value_ptr arg;
        // Parameter count of an anonymous function, or -1 for named handles and constants. In rows
        // that expect an error it is not checked.
        int count;
        // Number of constants collected: a numeric row adds one for each element, and a cell one
        // for each scalar in it.
        std::size_t constants;
        // False for the empty row alone: it is accepted without error but brings nothing to plot.
        bool hasData;
        std::string error;
    };
    const std::string typeList =
        "输入 应为以下类型之一: function_handle, double, single, uint8, uint16, uint32, uint64, int8, int16, int32, int64\n";
    const std::string two = "输入必须为一个或多个包含两个变量的函数。";
    const Case cases[] = {
        {"@(x,y)", anonymous("(x,y)x+y"), 2, 0, true, ""},
        {"@(x)", anonymous("(x)x"), 1, 0, true, ""},
        {"named", graph_test::handleTo("peaks"), -1, 0, true, ""},
        {"@()", anonymous("()1"), -1, 0, true, two},
        {"three", anonymous("(a,b,c)a"), -1, 0, true, two},
        {"3", num(3), -1, 1, true, ""},
        {"[1 2]", rowValue({1, 2}), -1, 2, true, ""},
        {"[]", rowValue({}), -1, 0, false, ""},
        {"complex", complexPair(), -1, 0, true, "不支持复数值。"},
        {"{1,2}", graph_test::cell({num(1), num(2)}), -1, 2, true, ""},
        {"{[1 2]}", graph_test::cell({rowValue({1, 2})}), -1, 0, true, "参数必须为标量或函数句柄。"},
        {"{handle}", graph_test::cell({anonymous("(x,y)x")}), -1, 0, true, typeList},
        {"'abc'", text("abc"), -1, 0, true, typeList},
    };
    for (const Case& c : cases) {
        SurfaceFunctionArgs args;
        EXPECT_EQ(errorOf([&] { readSurfaceFunction(c.arg, args); }), c.error) << c.name;
        // After a refusal the contents of args are not part of what is tested.
        if (!c.error.empty()) continue;
        EXPECT_EQ(args.parameterCounts[0], c.count) << c.name;
        EXPECT_EQ(args.constants.size(), c.constants) << c.name;
        EXPECT_EQ(args.hasData, c.hasData) << c.name;
    }
}

TEST(FunctionSurfaceReaders, RangesAndLineSpecs) {
    struct Case {
        value_ptr arg;
        // Ranges appended to the list: two numbers make one, and four make two.
        std::size_t ranges;
        std::string error;
    };
    const Case cases[] = {
        {rowValue({0, 1}), 1, ""},          {rowValue({0, 1, -2, 2}), 2, ""}, {rowValue({2, 2}), 1, ""},
        {rowValue({1, 0}), 0, rangeMessage}, {rowValue({0, inf}), 0, rangeMessage}, {rowValue({0, nan}), 0, rangeMessage},
        {rowValue({0, 1, 2}), 0, "第 4 个参数无效。"}, {text("r"), 0, "第 4 个参数无效。"},
        {complexPair(), 0, rangeMessage},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<double>> ranges;
        // The 4 is the argument's position and comes back in the message for a wrong type or
        // element count. A pair with bad values gets the range message instead, which has no
        // position.
        EXPECT_EQ(errorOf([&] { readSurfaceRange(c.arg, ranges, 4); }), c.error);
        if (c.error.empty()) {
            EXPECT_EQ(ranges.size(), c.ranges);
        }
    }
    for (bool mesh : {false, true}) {
        SurfaceFunctionArgs args;
        args.isMesh = mesh;
        readSurfaceLineSpec(text("r--"), args, 2);
        // The colour of a line specification goes to the edges of a mesh and to the faces of a
        // surface, in addition to the general Color entry.
        const char* coloured = mesh ? "EdgeColor" : "FaceColor";
        EXPECT_EQ(args.properties.order, (std::vector<std::string>{"LineStyle", "Color", coloured}));
        EXPECT_EQ(numbersOf(*args.properties.find(coloured)), (std::vector<double>{1, 0, 0}));
        EXPECT_FALSE(args.properties.contains("MarkerEdgeColor"));
    }
    SurfaceFunctionArgs args;
    readSurfaceLineSpec(text("--"), args, 2);
    // Without a colour letter, neither Color nor a face or edge colour may be added.
    EXPECT_EQ(args.properties.order, (std::vector<std::string>{"LineStyle"}));
    EXPECT_EQ(errorOf([&] { readSurfaceLineSpec(text("qq"), args, 3); }), "第 3 个参数无效。");
    EXPECT_EQ(errorOf([&] { readSurfaceLineSpec(num(1), args, 5); }), "第 5 个参数无效。");
}

// ---- Sampling and contours ----

TEST_F(FunctionSurfaces, SamplingFollowsTheDensityAndTheAxesLimits) {
    FunctionSurfaceObject* s = surface();
    s->setProperty("Function", anonymous("(x,y)x+y"));
    s->setProperty("XRange", rowValue({0, 1}));
    // Nine samples make eight steps: x on [0, 1] moves by 0.125 and y on the default [-5, 5] by
    // 1.25.
    s->setProperty("MeshDensity", num(9));
    updateFunctionSurfaces({s}, {});
    const auto x = s->getMatrixProperty("XData"), y = s->getMatrixProperty("YData"), z = s->getMatrixProperty("ZData");
    ASSERT_EQ(z.size(), 9u);
    ASSERT_EQ(z[0].size(), 9u);
    for (std::size_t i = 0; i < 9; ++i)
        for (std::size_t j = 0; j < 9; ++j) {
            // x grows with the row index and y with the column index, so swapping the two would
            // fail here.
            EXPECT_DOUBLE_EQ(x[i][j], 0.125 * static_cast<double>(i));
            EXPECT_DOUBLE_EQ(y[i][j], -5 + 1.25 * static_cast<double>(j));
            EXPECT_DOUBLE_EQ(z[i][j], x[i][j] + y[i][j]);
        }
    // Manual x-limits replace the automatic y... only where the range is automatic.
    axes->GraphicsBase::setProperty("YLim", rowValue({2, 3}));
    axes->GraphicsBase::setProperty("YLimMode", text("manual"));
    axes->GraphicsBase::setProperty("XLim", rowValue({7, 8}));
    axes->GraphicsBase::setProperty("XLimMode", text("manual"));
    updateFunctionSurfaces({s}, {});
    // The x range was set by hand and stays at [0, 1] even though the axes now show [7, 8].
    EXPECT_EQ(s->getDoubleVectorProperty("XRange"), (std::vector<double>{0, 1}));
    EXPECT_EQ(s->getDoubleVectorProperty("YRange"), (std::vector<double>{2, 3}));
    // The y range took the axes limits but stays automatic, so a later update can follow new
    // limits again.
    EXPECT_EQ(s->getStringProperty("YRangeMode"), "auto");
    EXPECT_DOUBLE_EQ(s->getMatrixProperty("YData")[0][8], 3);
    // A parametric surface keeps its own ranges.
    ParameterizedFunctionSurfaceObject* p = parametric();
    for (const char* f : {"XFunction", "YFunction", "ZFunction"}) p->setProperty(f, anonymous("(u,v)u+v"));
    p->setProperty("MeshDensity", num(3));
    updateFunctionSurfaces({p}, {});
    EXPECT_EQ(p->getDoubleVectorProperty("URange"), (std::vector<double>{-5, 5}));
    // Both parameters end at 5 on the default range, so the last corner is 5 + 5. The axes limits
    // of [7, 8] and [2, 3] had no influence.
    EXPECT_DOUBLE_EQ(p->getMatrixProperty("ZData")[2][2], 10);
}

TEST_F(FunctionSurfaces, EachSurfaceOfAListUsesItsOwnAxes) {
    // A second axes in the same figure. Using the first surface's limits for the whole list would
    // give the second one [0, 1] instead of [2, 4].
    auto* other = new Axes(figure->handle, "Axes", true);
    const std::pair<Axes*, std::vector<double>> limits[] = {{axes, {0, 1}}, {other, {2, 4}}};
    std::vector<GraphicsBase*> list;
    for (const auto& [a, lim] : limits) {
        auto* s = new FunctionSurfaceObject(a->handle, "FunctionSurface", "Fsurf");
        s->setProperty("Function", anonymous("(x,y)x+y"));
        s->setProperty("MeshDensity", num(3));
        list.push_back(s);
        a->GraphicsBase::setProperty("XLim", rowValue(lim));
        a->GraphicsBase::setProperty("XLimMode", text("manual"));
    }
    updateFunctionSurfaces(list, {});
    EXPECT_EQ(list[0]->getDoubleVectorProperty("XRange"), (std::vector<double>{0, 1}));
    EXPECT_EQ(list[1]->getDoubleVectorProperty("XRange"), (std::vector<double>{2, 4}));
    EXPECT_DOUBLE_EQ(list[1]->getMatrixProperty("XData")[2][0], 4);
}

TEST_F(FunctionSurfaces, ConstantSurfacesKeepTheirMeshDensity) {
    FunctionSurfaceObject* s = surface();
    s->setProperty("Function", num(4));
    // The second round shows that updating a constant surface twice gives the same grid and does
    // not write a reduced density back to the property.
    for (int round = 0; round < 2; ++round) {
        updateFunctionSurfaces({s}, {});
        const auto z = s->getMatrixProperty("ZData");
        // A constant needs few points: density 35 still gives 5 by 5, and density 2 below gives 3
        // by 3.
        ASSERT_EQ(z.size(), 5u) << round;
        EXPECT_EQ(z[4], std::vector<double>(5, 4)) << round;
        EXPECT_EQ(s->getDoubleProperty("MeshDensity"), 35) << round;
    }
    s->setProperty("MeshDensity", num(2));
    updateFunctionSurfaces({s}, {});
    EXPECT_EQ(s->getMatrixProperty("ZData").size(), 3u);
    // Constants are filled in without calling the evaluation hook.
    EXPECT_EQ(calls, 0);
}

TEST_F(FunctionSurfaces, AFunctionThatDeletesItsSurfaceWritesNothing) {
    FunctionSurfaceObject* s = surface();
    s->setProperty("Function", anonymous("(x,y)x+y"));
    // Copied first, because s points to a destroyed object once the update has run and must not be
    // dereferenced afterwards.
    const std::int32_t handle = s->handle;
    // Runs for the second surface as well, when the handle is already gone, so destroying it again
    // has to be harmless.
    onCall = [&] { destroyObject(handle); };
    FunctionSurfaceObject* other = surface();
    other->setProperty("Function", anonymous("(x,y)x+y"));
    other->setProperty("MeshDensity", num(3));
    std::vector<GraphicsBase*> list{s, other};
    updateFunctionSurfaces(list, {});
    // Looks the object up by handle, which is possible without touching the old pointer.
    EXPECT_EQ(HandleRegistry::instance().find(handle), nullptr);
    onCall = nullptr;
    // The next surface of the list is still sampled.
    EXPECT_EQ(other->getMatrixProperty("ZData").size(), 3u);
}

TEST_F(FunctionSurfaces, AUserFunctionsErrorValueIsHandedBack) {
    // An error object returned as an ordinary result, as opposed to an exception thrown by the
    // hook.
    const auto error = std::make_shared<zelv::za_obj>(zelv::ZA_ERROR, static_cast<const void*>(nullptr));
    graph_test::standIn().feval = [&](graph_test::inputs&, graph_test::outputs& out) { out[0] = error; };
    FunctionSurfaceObject* s = surface();
    s->setProperty("Function", anonymous("(x,y)x+y"));
    try {
        updateFunctionSurfaces({s}, {});
        ADD_FAILURE() << "no failure";
    } catch (const UserFunctionFailure& failure) {
        // Compares the shared pointers: the failure must carry the same error object, not a new
        // one made from it.
        EXPECT_EQ(failure.error, error);
    }
    // The failure leaves the update by an exception, so the call depth has to be restored on that
    // path and no partial heights may be stored.
    EXPECT_EQ(graphicsCallDepth.load(), 0);
    EXPECT_TRUE(s->getMatrixProperty("ZData").empty());
    // The entry frame returns it as the builtin's result; the lock is free again.
    graph_test::inputs in;
    graph_test::outputs out;
    // The entry frame turns the thrown failure into output 0 and does not let it escape to the
    // caller.
    graphicsEntry<&failingBody>(in, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->as_double(), 3);
    EXPECT_TRUE(graphicsMutex.try_lock());
    // Releases the lock taken by the check, so that later tests can enter the graphics code.
    graphicsMutex.unlock();
}

TEST_F(FunctionSurfaces, ContoursCrossEveryCellOfTheSampledGrid) {
    FunctionSurfaceObject* s = surface();
    s->setProperty("Function", anonymous("(x,y)x+y"));
    s->setProperty("MeshDensity", num(3));
    updateFunctionSurfaces({s}, {});
    EXPECT_TRUE(s->contourLines.empty());  // ShowContours off
    s->setProperty("ShowContours", text("on"));
    updateFunctionSurfaces({s}, {});
    // x + y on [-5 5]^2 sampled 3-by-3: heights -10..10, levels -10 + 20k/9.
    std::vector<int> cellsMet(4, 0);
    double previous = -inf;
    for (const SurfaceContourLine& line : s->contourLines) {
        // Lines must come in order of rising level; starting from -inf lets the first one pass.
        EXPECT_GE(line.level, previous);
        previous = line.level;
        // Points are stored flat as x, y, z, and a line needs at least two of them, hence six
        // numbers.
        ASSERT_EQ(line.points.size() % 3, 0u);
        ASSERT_GE(line.points.size(), 6u);
        for (std::size_t k = 0; k < line.points.size(); k += 3) {
            // The lines lie flat at the lowest sampled height, not at the height of their level.
            EXPECT_EQ(line.points[k + 2], -10);
            EXPECT_NEAR(line.points[k] + line.points[k + 1], line.level, 1e-9);
            // Samples at -5, 0 and 5 make four cells that meet at the origin. Index 2 * (x > 0) +
            // (y > 0) numbers them, so x = 3, y = -2 falls into cell 2.
            const int cell = (line.points[k] > 0 ? 2 : 0) + (line.points[k + 1] > 0 ? 1 : 0);
            // Points on the inner grid lines belong to neighbouring cells at once and would not
            // prove that a particular cell was crossed.
            const bool interior = std::abs(line.points[k]) > 1e-9 && std::abs(line.points[k + 1]) > 1e-9;
            if (interior) ++cellsMet[static_cast<std::size_t>(cell)];
        }
    }
    for (int c = 0; c < 4; ++c) EXPECT_GT(cellsMet[static_cast<std::size_t>(c)], 0) << c;
    EXPECT_DOUBLE_EQ(s->contourLines.front().level, -10);
    EXPECT_DOUBLE_EQ(s->contourLines.back().level, 10);
    // Without data the list stays as it was.
    const std::size_t kept = s->contourLines.size();
    FunctionSurfaceObject* empty = surface();
    // Filled beforehand, so that clearing the list and leaving it alone can be told apart.
    empty->contourLines = s->contourLines;
    computeSurfaceContours(*empty);
    EXPECT_EQ(empty->contourLines.size(), kept);
}

TEST_F(FunctionSurfaces, DrawHandlerWarnsOnceAndDrawsContours) {
    RecordingDrawTarget target;
    OpenglRender render{target};
    render.setSize(400, 300);
    render.cartesian_ = true;
    render.setClipPlanes(-5, 5, -5, 5, -10, 10);
    FunctionSurfaceObject* s = surface();
    s->setProperty("Function", anonymous("(x,y)x+y"));
    s->setProperty("MeshDensity", num(1));
    updateFunctionSurfaces({s}, {});
    // Drops anything recorded so far, so the check below covers the two draws.
    target.clear();
    drawFunctionSurfaceOn(render, s);
    drawFunctionSurfaceOn(render, s);
    EXPECT_TRUE(target.calls().empty());
    EXPECT_EQ(graph_test::takeOutput(),
              "警告：更新 FunctionSurface 时出错。索引超过数组元素的数量，可通过增大 'MeshDensity' 的值解决该问题。\n");
    s->setProperty("MeshDensity", num(3));
    s->setProperty("ShowContours", text("on"));
    // With faces and edges off, the contours are the remaining source of line strips, which makes
    // one strip per contour line an exact count.
    s->setProperty("FaceColor", text("none"));
    s->setProperty("EdgeColor", text("none"));
    updateFunctionSurfaces({s}, {});
    drawFunctionSurfaceOn(render, s);
    EXPECT_EQ(target.callsOf("lineStrip").size(), s->contourLines.size());
    s->setProperty("Visible", text("off"));
    // The strips from the visible draw must go first, or the final check for no calls could not
    // hold.
    target.clear();
    drawFunctionSurfaceOn(render, s);
    EXPECT_TRUE(target.calls().empty());
}

}  // namespace

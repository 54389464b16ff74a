/*
 * Checks surface objects by setting properties and reading back the stored values, the error text,
 * and the colours, alphas and vertex rows derived from them; alpha mapping and the 3-D vector
 * helpers are tested on their own. The fixture gives each surface test a new figure and axes, and
 * grid() supplies a consistent surface to start from. Test matrices are filled column by column,
 * while the derived lists run row by row, so expected values often stand in another order than the
 * data. Calls written GraphicsBase::setProperty bypass a derived class's override, which lets a
 * test put a state in place directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/alpha_mapping.hpp"
#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/line_objects.hpp"
#include "objects/point3_ops.hpp"
#include "objects/surface_object.hpp"
#include "objects/value_text.hpp"
#include "plotting/name_value.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::text;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Data is column-major and must hold at least as many numbers as the dimensions multiply to. For
// example, {2, 3} with {1, 4, 2, 5, 3, 6} has the rows 1 2 3 and 4 5 6.
value_ptr array(const std::vector<long>& dims, const std::vector<double>& data) {
    auto* m = new zelv::matrix<double>(dims);
    for (long k = 0; k < m->size(); ++k) (*m)(k) = data[static_cast<std::size_t>(k)];
    return GraphicsBase::wrapMatrixValue(zelv::ZA_DOUBLE, m);
}
value_ptr row(const std::vector<double>& v) { return array({1, static_cast<long>(v.size())}, v); }
value_ptr column(const std::vector<double>& v) { return array({static_cast<long>(v.size()), 1}, v); }
// Both ends are included, so range(1, 4) is a 1-by-4 row; it is empty when to is below from.
value_ptr range(int from, int to) {
    std::vector<double> v;
    for (int k = from; k <= to; ++k) v.push_back(k);
    return row(v);
}
// An r-by-c matrix holding 1..r*c column-major.
value_ptr counting(long r, long c, std::size_t pages = 1) {
    // With r = 2 and c = 3 the rows are 1 3 5 and 2 4 6. Further pages go on counting: with three
    // pages, grid point (0, 1) holds 3, 9 and 15.
    std::vector<double> v(static_cast<std::size_t>(r * c) * pages);
    for (std::size_t k = 0; k < v.size(); ++k) v[k] = static_cast<double>(k + 1);
    return pages == 1 ? array({r, c}, v) : array({r, c, static_cast<long>(pages)}, v);
}
// A float matrix of ones, for trying a numeric class other than double where the shape alone would
// fit.
value_ptr single(long r, long c) {
    auto* m = new zelv::matrix<float>(r, c);
    for (long k = 0; k < m->size(); ++k) (*m)(k) = 1.0f;
    return GraphicsBase::wrapMatrixValue(zelv::ZA_SINGLE, m);
}

// An unset property gives an empty list, so a comparison with real dimensions fails instead of
// dereferencing null.
std::vector<long> dims(const GraphicsBase& o, const char* name) {
    const value_ptr v = o.getPropertyValue(name);
    return v ? valueDims(*v) : std::vector<long>{};
}

// An empty result stands for "accepted". Exceptions of other types are not caught here and fail
// the test that raised them.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "";
}

NameValueMap mapOf(const std::vector<std::pair<std::string, value_ptr>>& pairs) {
    NameValueMap m;
    for (const auto& [n, v] : pairs) m.set(n, v);
    return m;
}

// For a 3-by-4 ZData the x vector needs 4 elements, one per column, and the y vector 3, one per
// row.
const std::string messageX = "x 坐标数据，指定为大小与 ZData 相同的矩阵或长度为 n 的向量，其中 [m,n] = size(ZData)";
const std::string messageY = "y 坐标数据，指定为大小与 ZData 相同的矩阵或长度为 m 的向量，其中 [m,n] = size(ZData)";

class Surfaces : public ::testing::Test {
protected:
    void SetUp() override {
        std::tie(figure, axes) = graph_test::freshAxes();
        // Drops text left by earlier tests, so a test comparing the printed output sees its own
        // warnings alone.
        graph_test::takeOutput();
    }
    void TearDown() override { graph_test::clearObjects(); }

    SurfaceObject* make() { return new SurfaceObject(axes->handle, "Surface", "Surf"); }
    // A surface on the grid 1:n by 1:m with the given heights (CData following them).
    SurfaceObject* grid(long m, long n, value_ptr z = nullptr) {
        SurfaceObject* s = make();
        // The four go in as one map because the setters check against the stored grid; one at a
        // time, a value could be refused for not fitting its still missing partners. A given z
        // must be m-by-n, and ZData and CData then share that one object.
        s->applyProperties(mapOf({{"XData", range(1, static_cast<int>(n))},
                                  {"YData", range(1, static_cast<int>(m))},
                                  {"ZData", z ? z : counting(m, n)},
                                  {"CData", z ? z : counting(m, n)}}));
        return s;
    }

    Figure* figure = nullptr;
    Axes* axes = nullptr;
};

// ---- Property checks ----

TEST_F(Surfaces, SingleSettersCheckAgainstTheStoredGrid) {
    struct Case {
        const char* name;
        value_ptr value;
        std::string error;
    };
    // The grid under test has 3 rows and 4 columns. Names match in any letter case, as "xdata"
    // shows, and the FaceAlpha message repeats the caller's spelling, as "faceALPHA" shows.
    const std::string zMatrix = "Z 必须为矩阵，不能是标量或向量。";
    const std::vector<Case> cases = {
        {"XData", range(1, 4), ""},
        {"XData", range(1, 3), messageX},
        {"XData", counting(3, 4), ""},
        {"XData", counting(4, 3), messageX},
        {"XData", single(1, 4), messageX},
        {"xdata", counting(3, 4, 2), "值必须是数值类型的标量、向量或数组。不支持高维数据"},
        {"YData", range(1, 3), ""},
        {"YData", column({1, 2, 3}), ""},
        {"YData", range(1, 4), messageY},
        {"ZData", num(5), zMatrix},
        {"ZData", range(1, 5), zMatrix},
        {"ZData", counting(3, 4, 2), "值必须是数值类型的标量、向量或数组。不支持高维数据"},
        {"ZData", counting(3, 5), "数据维度必须一致。"},
        {"CData", counting(3, 5), "输入的 CData 的格式不对！"},
        {"CData", counting(3, 4, 3), ""},
        {"AlphaData", counting(2, 2), "AlphaData 必须为标量或与 CData 大小相等的矩阵。"},
        {"AlphaData", counting(3, 4), ""},
        {"FaceAlpha", text("flat"), "设置 FaceAlpha 为 'flat' 时，AlphaData 必须为与 ZData 大小相同的矩阵。"},
        {"faceALPHA", text("interp"), "设置 faceALPHA 为 'interp' 时，AlphaData 必须为与 ZData 大小相同的矩阵。"},
        {"FaceAlpha", num(0.5), ""},
    };
    for (const Case& c : cases) {
        // A new surface per case, so a value accepted in one row cannot change what the next row
        // is checked against.
        SurfaceObject* s = grid(3, 4);
        // Kept to compare object identity: an accepted value must be stored as the very object
        // passed in, and a refused one must leave the former object in place, not an equal copy.
        const value_ptr before = s->getPropertyValue(c.name);
        EXPECT_EQ(errorOf([&] { s->setProperty(c.name, c.value); }), c.error) << c.name;
        if (c.error.empty())
            EXPECT_EQ(s->getPropertyValue(c.name).get(), c.value.get()) << c.name;
        else
            EXPECT_EQ(s->getPropertyValue(c.name).get(), before.get()) << c.name << " changed when refused";
    }
    // With no heights any coordinates are taken.
    EXPECT_EQ(errorOf([&] { make()->setProperty("XData", counting(7, 2)); }), "");
}

TEST_F(Surfaces, AlphaAndColourWordsMustAgree) {
    SurfaceObject* s = grid(3, 4);
    s->setProperty("FaceColor", text("interp"));
    // Alpha data of the grid's size has to be there first; without it "flat" would be refused for
    // the missing matrix and the colour rule would not be reached.
    EXPECT_EQ(errorOf([&] { s->setProperty("AlphaData", counting(3, 4)); }), "");
    EXPECT_EQ(errorOf([&] { s->setProperty("FaceAlpha", text("flat")); }),
              "当 FaceAlpha 为 'flat' 时，FaceColor 也必须为 'flat' 或颜色值。");
    // A fixed colour goes with "flat" alpha, so the same request now passes. From then on the rule
    // works the other way round and refuses an "interp" colour.
    s->setProperty("FaceColor", row({1, 0, 0}));
    EXPECT_EQ(errorOf([&] { s->setProperty("FaceAlpha", text("flat")); }), "");
    EXPECT_EQ(errorOf([&] { s->setProperty("FaceColor", text("interp")); }),
              "当 FaceColor 为 'interp' 时，FaceAlpha 也必须为 'interp' 或 0 到 1 之间的数值。");
    // While FaceAlpha is "flat" a single number no longer serves as AlphaData, since each grid
    // point needs its own.
    EXPECT_EQ(errorOf([&] { s->setProperty("AlphaData", num(1)); }), "AlphaData 数组的形状或大小错误。");

    // Together in one map the three agree; one by one the first already fails.
    SurfaceObject* t = grid(3, 4);
    EXPECT_EQ(errorOf([&] {
                  // FaceAlpha is listed ahead of the values it depends on, so passing shows that
                  // the check looks at the whole map and not at what is stored so far.
                  t->applyProperties(mapOf({{"FaceAlpha", text("interp")},
                                            {"FaceColor", text("interp")},
                                            {"AlphaData", counting(3, 4)}}));
              }),
              "");
    EXPECT_EQ(t->getStringProperty("FaceAlpha"), "interp");
    EXPECT_EQ(t->getStringProperty("FaceColor"), "interp");
    SurfaceObject* u = grid(3, 4);
    EXPECT_NE(errorOf([&] { u->setProperty("FaceAlpha", text("interp")); }), "");
}

TEST_F(Surfaces, DataGroupMovesToANewGridInOneMap) {
    SurfaceObject* s = grid(3, 4);
    // A lone wider ZData does not fit the stored coordinates...
    EXPECT_EQ(errorOf([&] { s->setProperty("ZData", counting(3, 5)); }), "数据维度必须一致。");
    EXPECT_EQ(dims(*s, "ZData"), (std::vector<long>{3, 4}));
    // ...but the whole group does, with CData or, while CDataMode is "auto", without it.
    EXPECT_EQ(errorOf([&] {
                  s->applyProperties(mapOf({{"XData", range(1, 5)}, {"YData", range(1, 3)}, {"ZData", counting(3, 5)},
                                            {"CData", counting(3, 5)}}));
              }),
              "");
    EXPECT_EQ(dims(*s, "ZData"), (std::vector<long>{3, 5}));

    SurfaceObject* a = make();
    // Set through the base class so that the mode changes without the surface's own setter acting
    // on it; that setter would copy the heights at once.
    a->GraphicsBase::setProperty("CDataMode", text("auto"));
    const value_ptr z = counting(2, 6);
    EXPECT_EQ(errorOf([&] {
                  a->applyProperties(mapOf({{"XData", range(1, 6)}, {"YData", range(1, 2)}, {"ZData", z}}));
              }),
              "");
    // CData is the same object as ZData, not a copy, and having been filled this way the mode
    // turns to "manual".
    EXPECT_EQ(a->getPropertyValue("CData").get(), z.get());
    EXPECT_EQ(a->getStringProperty("CDataMode"), "manual");

    // A group that disagrees is refused before anything of it is stored.
    SurfaceObject* b = grid(3, 4);
    EXPECT_EQ(errorOf([&] {
                  b->applyProperties(mapOf({{"XData", range(1, 5)}, {"YData", range(1, 3)}, {"ZData", counting(3, 5)},
                                            {"CData", counting(3, 4)}}));
              }),
              "输入的CData的格式不对！");
    // The new XData suited the new ZData, yet the old 1-by-4 row is still there: one misfit, the
    // 3-by-4 CData, holds back the whole map.
    EXPECT_EQ(dims(*b, "XData"), (std::vector<long>{1, 4}));
    EXPECT_EQ(dims(*b, "ZData"), (std::vector<long>{3, 4}));
    // ZData keeps 3 rows here while YData brings 4 values, so the y message is the one expected.
    EXPECT_EQ(errorOf([&] {
                  b->applyProperties(mapOf({{"XData", range(1, 4)}, {"YData", range(1, 4)}, {"ZData", counting(3, 4)}}));
              }),
              messageY);
}

TEST_F(Surfaces, SkipChecksOnceStoresOneMapUnchecked) {
    SurfaceObject* s = make();
    // Heights without coordinates would not pass the checks, so the flag is needed here. The call
    // uses it up, and the last line shows the next map being checked again.
    s->skipChecksOnce = true;
    s->applyProperties(mapOf({{"ZData", counting(3, 4)}}));
    EXPECT_FALSE(s->skipChecksOnce);
    EXPECT_EQ(dims(*s, "ZData"), (std::vector<long>{3, 4}));
    EXPECT_NE(errorOf([&] { s->applyProperties(mapOf({{"ZData", counting(3, 5)}})); }), "");
}

TEST_F(Surfaces, CDataFollowsZDataWhileAuto) {
    SurfaceObject* s = grid(3, 4);
    s->GraphicsBase::setProperty("CDataMode", text("auto"));
    // Both hold the same numbers, so the pointer comparisons below are what tell which of them
    // CData took.
    const value_ptr z1 = counting(3, 4), z2 = counting(3, 4);
    s->setProperty("ZData", z1);
    EXPECT_EQ(s->getPropertyValue("CData").get(), z1.get());
    EXPECT_EQ(s->getStringProperty("CDataMode"), "manual");
    // The mode became "manual" with the first copy, so these heights are stored but CData stays
    // with z1.
    s->setProperty("ZData", z2);
    EXPECT_EQ(s->getPropertyValue("CData").get(), z1.get());
    // Setting "auto" copies the current heights once more.
    s->setProperty("CDataMode", text("auto"));
    EXPECT_EQ(s->getPropertyValue("CData").get(), z2.get());
    // Unlike the copy made by a ZData change, the one made by setting the mode leaves it at
    // "auto".
    EXPECT_EQ(s->getStringProperty("CDataMode"), "auto");
}

TEST_F(Surfaces, TexturemapFaceColourWarnsAndKeepsTheColour) {
    SurfaceObject* s = grid(2, 2);
    s->setProperty("FaceColor", row({0, 1, 0}));
    // The refusal is a printed warning, not an exception, so no error text comes back and the
    // green set before must survive.
    EXPECT_EQ(errorOf([&] { s->setProperty("FaceColor", text("texturemap")); }), "");
    EXPECT_EQ(graph_test::takeOutput(), "警告：FaceColor 暂不支持设置为 'texturemap'。设置未成功。\n");
    EXPECT_EQ(s->getDoubleVectorProperty("FaceColor"), (std::vector<double>{0, 1, 0}));
}

TEST_F(Surfaces, DataRangesSkipNonFiniteValues) {
    SurfaceObject* s = make();
    double lo = 0, hi = 0;
    // With no data the query still succeeds and gives the empty range, inf to -inf, which leaves a
    // minimum and maximum unchanged when merged into them.
    EXPECT_TRUE(s->queryRangeFirst(&lo, &hi));
    EXPECT_EQ(lo, inf);
    EXPECT_EQ(hi, -inf);
    // This surface has no ZData for the CData to match, so the checks are skipped for the one map.
    s->skipChecksOnce = true;
    s->applyProperties(mapOf({{"CData", array({2, 2}, {1, inf, nan, 4})}}));
    EXPECT_TRUE(s->queryRangeFirst(&lo, &hi));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 4);

    // A single value has no extent, so its range is widened by 1 on each side: 0.5 gives -0.5 to
    // 1.5.
    s->GraphicsBase::setProperty("AlphaData", num(0.5));
    EXPECT_TRUE(s->queryRangeSecond(&lo, &hi));
    EXPECT_EQ(lo, -0.5);
    EXPECT_EQ(hi, 1.5);
    s->GraphicsBase::setProperty("AlphaDataMapping", text("none"));
    // The 7 is a marker: when the query returns false it must leave the output alone.
    lo = hi = 7;
    EXPECT_FALSE(s->queryRangeSecond(&lo, &hi));
    EXPECT_EQ(lo, 7);
}

TEST_F(Surfaces, DrawStyleTakesEdgeColour) {
    SurfaceObject* s = grid(2, 2);
    DrawRecord r = s->lineStyleRecord();
    EXPECT_EQ(r.lineWidth, 1);
    EXPECT_EQ(numbersOf(*r.color), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(numbersOf(*r.style.faceColor), (std::vector<double>{1, 1, 0}));
    s->setProperty("EdgeColor", row({0, 0, 1}));
    // The record is a value taken at the time of the call, so it has to be fetched again to show
    // the new edge colour, both as the line colour and in the style.
    r = s->lineStyleRecord();
    EXPECT_EQ(numbersOf(*r.color), (std::vector<double>{0, 0, 1}));
    EXPECT_EQ(numbersOf(*r.style.edgeColor), (std::vector<double>{0, 0, 1}));
}

// ---- Mesh data ----

TEST_F(Surfaces, VertexRowsRepeatVectorsAndRefuseMisfits) {
    GridRows x, y, z;
    // The x row is repeated for each of the 2 rows and each y value across the 3 columns, so the
    // three results have the shape of z.
    mergeVertexRows(row({1, 2, 3}), column({10, 20}), array({2, 3}, {1, 4, 2, 5, 3, 6}), x, y, z);
    EXPECT_EQ(x, (GridRows{{1, 2, 3}, {1, 2, 3}}));
    EXPECT_EQ(y, (GridRows{{10, 10, 10}, {20, 20, 20}}));
    EXPECT_EQ(z, (GridRows{{1, 2, 3}, {4, 5, 6}}));
    GridRows mx, my, mz;
    // Matrix coordinates are not repeated but turned from column order into rows: 7 8 9 10 11 12
    // becomes 7 9 11 and 8 10 12.
    mergeVertexRows(counting(2, 3), array({2, 3}, {7, 8, 9, 10, 11, 12}), counting(2, 3), mx, my, mz);
    EXPECT_EQ(mx, (GridRows{{1, 3, 5}, {2, 4, 6}}));
    EXPECT_EQ(my, (GridRows{{7, 9, 11}, {8, 10, 12}}));
    // Empty or disagreeing grids give nothing and read nothing outside them.
    for (const auto& [xs, ys, zs] : std::vector<std::tuple<value_ptr, value_ptr, value_ptr>>{
             {row({1, 2, 3}), column({1, 2}), array({0, 0}, {})},
             {row({1, 2}), column({1, 2}), counting(2, 3)},
             {counting(3, 3), column({1, 2}), counting(2, 3)},
             {row({1, 2, 3}), column({1, 2, 3}), counting(2, 3)}}) {
        // The cases are empty heights, an x vector of 2 for 3 columns, a 3-by-3 x matrix for 2
        // rows, and a y vector of 3 for 2 rows. One misfit leaves the three outputs empty.
        GridRows a, b, c;
        mergeVertexRows(xs, ys, zs, a, b, c);
        EXPECT_TRUE(a.empty() && b.empty() && c.empty());
    }
}

TEST_F(Surfaces, ColourListsFollowTheirRules) {
    SurfaceObject* s = grid(2, 3);
    // One fixed colour is repeated for each of the 2 * 3 grid points, so callers can index the
    // list by point.
    s->setProperty("EdgeColor", row({1, 0, 0}));
    const PointColors edges = surfaceEdgeColors(*s);
    ASSERT_EQ(edges.size(), 6u);
    for (const auto& e : edges) EXPECT_EQ(e, (std::array<double, 3>{1, 0, 0}));
    s->setProperty("EdgeColor", text("none"));
    EXPECT_EQ(surfaceEdgeColors(*s), surfaceMappedColors(*s));
    EXPECT_EQ(surfaceMappedColors(*s).size(), 6u);

    // The setter refuses "texturemap" with a warning, so the unchecked map is the way to store it
    // and see that it yields no face colours and no legend part.
    s->skipChecksOnce = true;
    s->applyProperties(mapOf({{"FaceColor", text("texturemap")}}));
    EXPECT_TRUE(surfaceFaceColors(*s).empty());
    EXPECT_TRUE(s->legendIcon().parts.empty());
    EXPECT_TRUE(surfaceMarkerFaceColors(*s).empty());
    // "auto" takes the colour of the axes, again once per grid point.
    s->setProperty("MarkerFaceColor", text("auto"));
    axes->GraphicsBase::setProperty("Color", row({0.25, 0.5, 0.75}));
    const PointColors marker = surfaceMarkerFaceColors(*s);
    ASSERT_EQ(marker.size(), 6u);
    EXPECT_EQ(marker[5], (std::array<double, 3>{0.25, 0.5, 0.75}));

    // True colour: entry 1 is grid point (0, 1).
    SurfaceObject* t = grid(2, 3);
    // Three pages are read as red, green and blue and taken as they are, even above 1. Point (0,
    // 1) is the third element of each 6-element page: 3, 9, 15. Entry 3 begins the second row,
    // with 2, 8, 14.
    t->setProperty("CData", counting(2, 3, 3));
    const PointColors tc = surfaceMappedColors(*t);
    ASSERT_EQ(tc.size(), 6u);
    EXPECT_EQ(tc[1], (std::array<double, 3>{3, 9, 15}));
    EXPECT_EQ(tc[3], (std::array<double, 3>{2, 8, 14}));
}

TEST_F(Surfaces, DirectMappingPicksColormapRows) {
    // Column-major, so the four colormap rows are (0, 0, 0), (0.25, 0.25, 0), (0.5, 0.5, 0) and
    // (1, 1, 0).
    const std::vector<double> map = {0, 0.25, 0.5, 1, 0, 0.25, 0.5, 1, 0, 0, 0, 0};
    axes->GraphicsBase::setProperty("Colormap", array({4, 3}, map));
    SurfaceObject* s = grid(1 + 1, 2, array({2, 2}, {1, 2.7, 4, 1}));
    s->setProperty("CDataMapping", text("direct"));
    const PointColors c = surfaceMappedColors(*s);
    ASSERT_EQ(c.size(), 4u);
    // Row order: (0,0)=1, (0,1)=4, (1,0)=2.7, (1,1)=1.
    EXPECT_EQ(c[0], (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(c[1], (std::array<double, 3>{1, 1, 0}));
    // The value 2.7 is cut to 2 and picks the second row; rounding would have picked the third.
    EXPECT_EQ(c[2], (std::array<double, 3>{0.25, 0.25, 0}));
    EXPECT_EQ(c[3], c[0]);
}

TEST_F(Surfaces, ScaledColoursComeFromTheirOwnPoint) {
    // Two colours, black then white, so a colour taken from the wrong point shows at once.
    axes->GraphicsBase::setProperty("Colormap", array({2, 3}, {0, 1, 0, 1, 0, 1}));
    axes->GraphicsBase::setProperty("CLim", row({0, 1}));
    // Manual limits pin 0 to the black end and 1 to the white end whatever the data holds.
    axes->GraphicsBase::setProperty("CLimMode", text("manual"));
    // Only point (0, 2) is high.
    SurfaceObject* s = grid(2, 3, array({2, 3}, {0, 0, 0, 0, 1, 0}));
    // The 1 is the fifth number in column order, which is row 0, column 2, and so comes third in
    // the row-ordered result.
    const PointColors c = surfaceMappedColors(*s);
    ASSERT_EQ(c.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_EQ(c[k], k == 2 ? (std::array<double, 3>{1, 1, 1}) : (std::array<double, 3>{0, 0, 0})) << k;
    // The legend shows the middle point of a 3-by-3 grid.
    SurfaceObject* t = grid(3, 3, array({3, 3}, {0, 0, 0, 0, 1, 0, 0, 0, 0}));
    // The fifth of nine numbers is point (1, 1), the one white point, so a white face shows that
    // the icon took its colour there.
    const LegendIcon icon = t->legendIcon();
    ASSERT_EQ(icon.parts, (std::vector<std::string>{"rectangle"}));
    EXPECT_EQ(numbersOf(*icon.styles[0].style.faceColor), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(numbersOf(*icon.styles[0].style.edgeColor), (std::vector<double>{0, 0, 0}));
}

TEST_F(Surfaces, AlphaListsUseMappingOrTheNumber) {
    SurfaceObject* s = grid(2, 3);
    // A numeric FaceAlpha is repeated per point and needs no alpha data.
    s->setProperty("FaceAlpha", num(0.4));
    EXPECT_EQ(surfaceFaceAlphas(*s), std::vector<double>(6, 0.4));
    axes->GraphicsBase::setProperty("Alphamap", row({0.1, 0.5, 1}));
    s->setProperty("AlphaDataMapping", text("direct"));
    // By rows the indices read 1 2 3 and 3 1 2, so the alphamap gives 0.1, 0.5, 1 and then 1, 0.1,
    // 0.5.
    s->setProperty("AlphaData", array({2, 3}, {1, 3, 2, 1, 3, 2}));
    s->setProperty("EdgeAlpha", text("flat"));
    EXPECT_EQ(surfaceEdgeAlphas(*s), (std::vector<double>{0.1, 0.5, 1, 1, 0.1, 0.5}));
}

// ---- Alpha mapping ----

std::vector<double> mapped(const GraphicsBase& o, long count) {
    // The output is sized by the caller and filled with -7 beforehand, so entries that
    // mapAlphaData leaves unwritten can be told from mapped ones.
    zelv::matrix<double> alpha(1, count);
    for (long k = 0; k < count; ++k) alpha(k) = -7;
    mapAlphaData(o, alpha);
    std::vector<double> out;
    for (long k = 0; k < count; ++k) out.push_back(alpha(k));
    return out;
}

TEST_F(Surfaces, AlphaMappingRules) {
    SurfaceObject* s = make();
    axes->GraphicsBase::setProperty("Alphamap", row({0.1, 0.5, 1}));
    struct Case {
        const char* mapping;
        value_ptr data;
        std::vector<double> want;
    };
    // In a map of three entries "direct" cuts 2.7 to entry 2, holds 0 and 9 at the ends and sends
    // nan to the first. "none" clamps to 0..1, with nan as 0. A single number fills the whole
    // output, and under "scaled" it lands on the middle entry, 0.5. An unknown mapping copies a
    // single number but leaves the output untouched for an array.
    const std::vector<Case> cases = {
        {"direct", row({0, 1, 2.7, 3, 9, nan}), {0.1, 0.1, 0.5, 1, 1, 0.1}},
        {"none", row({-1, 0.25, 2, nan}), {0, 0.25, 1, 0}},
        {"none", num(2), {1, 1}},
        {"none", num(-3), {0, 0}},
        {"scaled", num(9), {0.5, 0.5}},
        {"other", num(0.3), {0.3, 0.3}},
        {"other", row({0.3, 0.4}), {-7, -7}},
    };
    // The properties are set through the base class because this surface has no grid that the data
    // could be checked against. The length of the wanted list sets the output size.
    for (const Case& c : cases) {
        s->GraphicsBase::setProperty("AlphaDataMapping", text(c.mapping));
        s->GraphicsBase::setProperty("AlphaData", c.data);
        const std::vector<double> got = mapped(*s, static_cast<long>(c.want.size()));
        EXPECT_EQ(got, c.want) << c.mapping;
    }
    std::vector<double> ramp(64);
    // Entry k holds k, so a mapped value names the entry that was picked.
    for (int k = 0; k < 64; ++k) ramp[static_cast<std::size_t>(k)] = k;
    axes->GraphicsBase::setProperty("Alphamap", row(ramp));
    axes->GraphicsBase::setProperty("ALim", row({0, 10}));
    axes->GraphicsBase::setProperty("ALimMode", text("manual"));
    s->GraphicsBase::setProperty("AlphaDataMapping", text("scaled"));
    s->GraphicsBase::setProperty("AlphaData", row({0, 5, 10, 9.99, nan, -4}));
    // Over limits 0 to 10 the 64 entries are spread evenly: 5 gives 5 / 10 * 64 = 32, and 9.99
    // gives 63.9, cut to 63. The upper limit itself would give 64 and is held at 63, -4 is held at
    // 0, and nan comes out as 1.
    EXPECT_EQ(mapped(*s, 6), (std::vector<double>{0, 32, 63, 63, 1, 0}));
    // An empty map never gets read.
    axes->GraphicsBase::setProperty("Alphamap", row({}));
    EXPECT_EQ(mapped(*s, 2), (std::vector<double>{1, 1}));
    s->GraphicsBase::setProperty("AlphaDataMapping", text("direct"));
    EXPECT_EQ(mapped(*s, 2), (std::vector<double>{1, 1}));
    // Other classes are read as doubles; a larger source is cut to the output.
    auto* u = new zelv::matrix<std::uint8_t>(1, 3);
    (*u)(0) = 1, (*u)(1) = 2, (*u)(2) = 3;
    // A filled map is put back, as the empty one would give 1 for any data. The source has three
    // elements and the output two, so the third is dropped.
    axes->GraphicsBase::setProperty("Alphamap", row({0.1, 0.5, 1}));
    s->GraphicsBase::setProperty("AlphaData", GraphicsBase::wrapMatrixValue(zelv::ZA_UINT8, u));
    EXPECT_EQ(mapped(*s, 2), (std::vector<double>{0.1, 0.5}));
}

// No fixture is needed, since these functions work on plain points.
TEST(Point3Ops, ProductsLengthsAndAngles) {
    const Point3 a = makePoint3(1, 0, 0), b = makePoint3(0, 2, 0);
    const Point3 c = vectorProductPoint3(a, b);
    EXPECT_TRUE(equalPoint3(c, makePoint3(0, 0, 2)));
    // The two differ in direction: subtractPoint3(a, b) is b - a, while differencePoint3(a, b) is
    // a - b. Swapping one for the other flips the sign.
    EXPECT_TRUE(equalPoint3(subtractPoint3(a, b), makePoint3(-1, 2, 0)));
    EXPECT_TRUE(equalPoint3(differencePoint3(a, b), makePoint3(1, -2, 0)));
    EXPECT_NEAR(anglePoint3(a, b), std::acos(0.0), 1e-15);
    Point3 zero;
    // A zero vector has no direction, so it must stay zero and not turn into nan through a
    // division by its length.
    normalizePoint3(zero);
    EXPECT_TRUE(equalPoint3(zero, Point3{}));
    // The length is 5, so the result is (0.6, 0, 0.8).
    Point3 d = makePoint3(3, 0, 4);
    normalizePoint3(d);
    EXPECT_DOUBLE_EQ(lengthPoint3(d), 1);
    // A nan coordinate makes points unequal even to themselves, as with plain doubles.
    EXPECT_FALSE(equalPoint3(makePoint3(nan, 0, 0), makePoint3(nan, 0, 0)));
}

}  // namespace

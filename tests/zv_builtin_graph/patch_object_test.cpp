/*
 * Exercises patch objects through their two geometry descriptions, coordinate data and faces with
 * vertices, and checks that a change to one reaches the other. Geometry has to be built before
 * properties can be set; after that a value arrives singly through setProperty or in a batch
 * through applyProperties, and the two paths can give different results for the same input. Colour
 * rows and alpha values are derived from stored data plus the axes' limits and maps, then feed the
 * style records and the drawing calls. Calls qualified with GraphicsBase:: skip the patch or axes
 * override and so can put in states the normal setters would refuse or adjust. Refusals are
 * compared by their full message text, and usually also by the state they leave behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <complex>
#include <functional>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/line_objects.hpp"
#include "objects/patch_object.hpp"
#include "objects/value_text.hpp"
#include "plot2d/patch_draw.hpp"
#include "plotting/name_value.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using zelv::ZA_CHAR;
using zelv::ZA_DOUBLE;
using graph_test::num;
using graph_test::text;
using Map = std::unordered_map<std::string, value_ptr>;

// NaN compares unequal to itself, so lists that may hold it go through expectElements or
// std::isnan instead of a plain EXPECT_EQ.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// A double array of any size from its elements in column-major order.
value_ptr array(const std::vector<long>& dims, const std::vector<double>& data) {
    // data must hold at least as many elements as the dimensions multiply to, because the loop
    // follows the matrix size and indexes data unchecked. For example {3, 2} with {0, 1, 1, 5, 6,
    // 6} gives the columns (0, 1, 1) and (5, 6, 6).
    auto* m = new zelv::matrix<double>(dims);
    for (long k = 0; k < m->size(); ++k) (*m)(k) = data[static_cast<std::size_t>(k)];
    return GraphicsBase::wrapMatrixValue(ZA_DOUBLE, m);
}
// The orientation matters to some properties: FaceVertexAlphaData refuses a row of three values
// and accepts the same count as a column.
value_ptr row(const std::vector<double>& v) { return array({1, static_cast<long>(v.size())}, v); }
value_ptr column(const std::vector<double>& v) { return array({static_cast<long>(v.size()), 1}, v); }
value_ptr empty() { return array({0, 0}, {}); }

// A property without a value yields an empty list, so a comparison with real dimensions fails in
// the test instead of dereferencing a null pointer.
std::vector<long> dims(const GraphicsBase& o, const char* name) {
    const value_ptr v = o.getPropertyValue(name);
    return v ? valueDims(*v) : std::vector<long>{};
}
std::vector<double> values(const GraphicsBase& o, const char* name) { return o.getDoubleVectorProperty(name); }

// NaN-aware equality of element lists.
void expectElements(const std::vector<double>& got, const std::vector<double>& want) {
    // A failed ASSERT leaves this helper, not the calling test, and it keeps the loop from
    // indexing past the shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        // The wanted value picks the branch. A NaN where a number is wanted still fails, since
        // EXPECT_EQ finds NaN unequal to it.
        if (std::isnan(want[k]))
            EXPECT_TRUE(std::isnan(got[k])) << "element " << k;
        else
            EXPECT_EQ(got[k], want[k]) << "element " << k;
    }
}

// Returns the message of a std::invalid_argument, or an empty string when f finishes normally,
// which the tables use to mean "accepted". An exception of another type passes through and fails
// the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "";
}

// Entries are set in the order of the list, and tests rely on that order: of two competing
// descriptions in one map, the later one decides.
NameValueMap mapOf(const std::vector<std::pair<std::string, value_ptr>>& pairs) {
    NameValueMap m;
    for (const auto& [n, v] : pairs) m.set(n, v);
    return m;
}

// Gives each test its own figure and axes. Patches are created under those axes by handle, so
// colour limits, colormap and alpha limits set on the axes affect them.
class Patches : public ::testing::Test {
protected:
    void SetUp() override {
        std::tie(figure, axes) = graph_test::freshAxes();
    }
    // The tests delete none of the objects they create with new; this is the fixture's one cleanup
    // step.
    void TearDown() override { graph_test::clearObjects(); }

    // The patch has no geometry yet. Callers run buildGeometry first, because setProperty and
    // applyProperties refuse a patch whose geometry is not ready.
    PatchObject* make() { return new PatchObject(axes->handle, "Patch", "Patch"); }
    // One polygon from coordinate rows.
    PatchObject* polygon(const std::vector<double>& x, const std::vector<double>& y) {
        PatchObject* p = make();
        p->buildGeometry({{"XData", row(x)}, {"YData", row(y)}});
        return p;
    }
    // Vertices (0,0), (1,0), (1,1) and the single face 1 2 3. Expectations below that use one face
    // and three vertices rest on this.
    PatchObject* triangle() { return polygon({0, 1, 1}, {0, 0, 1}); }
    // Vertices (0,0), (1,0), (1,1), (0,1) and one face with four corners. Tests that need two
    // faces then set Faces to the triangles 1 2 3 and 1 3 4.
    PatchObject* square() { return polygon({0, 1, 1, 0}, {0, 0, 1, 1}); }

    Figure* figure = nullptr;
    Axes* axes = nullptr;
};

// ---- Geometry ----

TEST_F(Patches, CoordinateDataGivesConsecutiveFacesAndUnsharedVertices) {
    PatchObject* rows = triangle();
    PatchObject* cols = make();
    cols->buildGeometry({{"XData", column({0, 1, 1})}, {"YData", column({0, 0, 1})}});
    // A row and a column must both give one three-cornered face. Reading the row strictly by
    // columns would give three faces of one vertex instead.
    for (PatchObject* p : {rows, cols}) {
        EXPECT_TRUE(p->geometryReady);
        EXPECT_EQ(dims(*p, "Faces"), (std::vector<long>{1, 3}));
        EXPECT_EQ(values(*p, "Faces"), (std::vector<double>{1, 2, 3}));
        EXPECT_EQ(p->vertexRows, (MatrixRows{{0, 0}, {1, 0}, {1, 1}}));
    }

    // Scalars are the smallest valid geometry: one vertex and one face with a single corner.
    PatchObject* one = make();
    one->buildGeometry({{"XData", num(2)}, {"YData", num(3)}});
    EXPECT_EQ(values(*one, "Faces"), (std::vector<double>{1}));
    EXPECT_EQ(one->vertexRows, (MatrixRows{{2, 3}}));

    // Two triangles as columns: one face per column, vertices taken column by column.
    PatchObject* two = make();
    two->buildGeometry({{"XData", array({3, 2}, {0, 1, 1, 5, 6, 6})},
                        {"YData", array({3, 2}, {0, 0, 1, 0, 0, 1})},
                        {"ZData", array({3, 2}, {7, 7, 7, 8, 8, 8})}});
    EXPECT_EQ(two->getMatrixProperty("Faces"), (MatrixRows{{1, 2, 3}, {4, 5, 6}}));
    ASSERT_EQ(two->vertexRows.size(), 6u);
    // Vertex 4 is the first element of the second column in each array: x 5, y 0, z 8. Numbering
    // runs through column 1 first, so the second face is 4 5 6.
    EXPECT_EQ(two->vertexRows[3], (std::vector<double>{5, 0, 8}));
    EXPECT_EQ(two->xDataRows, 3);
    EXPECT_EQ(two->xDataCols, 2);
}

TEST_F(Patches, FacesAndVerticesGiveOneColumnPerFace) {
    PatchObject* p = make();
    // In column-major order the faces read 1 2 3 and 1 3 4, over the vertices (0,0), (1,0), (1,1),
    // (0,1). The one-element XData does not survive: it is replaced by the coordinates taken
    // through the faces.
    p->buildGeometry({{"Faces", array({2, 3}, {1, 1, 2, 3, 3, 4})},
                      {"Vertices", array({4, 2}, {0, 1, 1, 0, 0, 0, 1, 1})},
                      {"XData", row({9})}});
    // The derived layout is turned round against Faces: three corners down, two faces across,
    // while Faces is 2-by-3.
    EXPECT_EQ(dims(*p, "XData"), (std::vector<long>{3, 2}));
    // Column 2 holds the x of vertices 1, 3 and 4.
    EXPECT_EQ(values(*p, "XData"), (std::vector<double>{0, 1, 1, 0, 1, 0}));
    EXPECT_EQ(values(*p, "YData"), (std::vector<double>{0, 0, 1, 0, 1, 1}));

    // 2.7 selects vertex 2; 0.5 and NaN name none of three vertices.
    PatchObject* q = make();
    // The vertices are (0,0), (5,6), (1,1), so the middle x tells truncation from rounding: index
    // 2 gives 5, index 3 would give 1.
    q->buildGeometry({{"Faces", row({1, 2.7, 3})}, {"Vertices", array({3, 2}, {0, 5, 1, 0, 6, 1})}});
    EXPECT_EQ(values(*q, "XData"), (std::vector<double>{0, 5, 1}));
    const std::string index = "属性 Faces 的取值存在大于 Vertices 的最大索引 3 或小于 1 的值。";
    for (double bad : {0.5, nan, 4.0}) {
        PatchObject* r = make();
        EXPECT_EQ(errorOf([&] { r->buildGeometry({{"Faces", row({1, bad, 3})}, {"Vertices", array({3, 2}, {0, 5, 1, 0, 6, 1})}}); }),
                  index);
        // The refusal comes before anything is stored: the patch is still not ready and its
        // Vertices are still empty.
        EXPECT_FALSE(r->geometryReady);
        EXPECT_TRUE(r->getMatrixProperty("Vertices").empty());
    }
}

TEST_F(Patches, GeometryRefusals) {
    PatchObject* p = make();
    EXPECT_EQ(errorOf([&] { p->buildGeometry({{"XData", row({0, 1})}, {"YData", row({0, 1, 2})}}); }),
              "属性 XData 与 YData 的 value 的 size 必须相同。");
    EXPECT_EQ(errorOf([&] { p->buildGeometry({{"XData", row({0, 1})}, {"YData", row({0, 1})}, {"ZData", row({1})}}); }),
              "属性 XData 、 YData  与 zData 的 value 的 size 必须相同。");
    EXPECT_TRUE(values(*p, "XData").empty());
    // XData lacks YData and Faces lacks Vertices, so neither description is complete enough to
    // build from.
    EXPECT_EQ(errorOf([&] { p->buildGeometry({{"XData", row({0, 1})}, {"Faces", row({1})}}); }), "Patch 属性类初始化失败。");
    // Empty coordinate data leaves the patch without geometry: every later set is refused.
    p->buildGeometry({{"XData", empty()}, {"YData", empty()}});
    EXPECT_FALSE(p->geometryReady);
    EXPECT_EQ(errorOf([&] { p->setProperty("LineWidth", num(2)); }), "Patch 属性对象未进行初始化。");
    EXPECT_EQ(errorOf([&] { p->applyProperties(mapOf({{"Tag", text("a")}})); }), "Patch 属性对象未进行初始化。");
    // The value is still 1 although 2 was offered above, so the refused set did not reach the
    // property.
    EXPECT_EQ(p->getDoubleProperty("LineWidth"), 1);
}

// ---- Setting ----

TEST_F(Patches, FacesAndVerticesSetAloneKeepTheCoordinateDataInStep) {
    PatchObject* p = square();
    // Property names match without regard to case. The four vertices stay, and the coordinate data
    // are taken again through the two new triangles.
    p->setProperty("faces", array({2, 3}, {1, 1, 2, 3, 3, 4}));
    EXPECT_EQ(p->getMatrixProperty("Faces"), (MatrixRows{{1, 2, 3}, {1, 3, 4}}));
    EXPECT_EQ(values(*p, "XData"), (std::vector<double>{0, 1, 1, 0, 1, 0}));

    // The four rows are (0,0,1), (2,0,1), (2,2,1), (0,2,1). The third column is what makes ZData
    // appear, in the same 3-by-2 layout as XData.
    p->setProperty("Vertices", array({4, 3}, {0, 2, 2, 0, 0, 0, 2, 2, 1, 1, 1, 1}));
    EXPECT_EQ(values(*p, "XData"), (std::vector<double>{0, 2, 2, 0, 2, 0}));
    EXPECT_EQ(dims(*p, "ZData"), (std::vector<long>{3, 2}));
    ASSERT_EQ(p->vertexRows.size(), 4u);
    EXPECT_EQ(p->vertexRows[1], (std::vector<double>{2, 0, 1}));

    // An empty Vertices empties both descriptions but keeps ZData.
    EXPECT_TRUE(p->setProperty("Vertices", empty()));
    for (const char* n : {"XData", "YData", "Faces", "Vertices"}) EXPECT_TRUE(values(*p, n).empty()) << n;
    // These are the 3-by-2 values from the previous Vertices, so ZData can outlive the geometry it
    // came from.
    EXPECT_EQ(values(*p, "ZData").size(), 6u);
    EXPECT_TRUE(p->vertexRows.empty());
}

TEST_F(Patches, CoordinateDataSetAloneKeepsOtherColumns) {
    // A longer x leaves y as it was: the new vertex has no y, the face covers the full ones.
    PatchObject* p = triangle();
    p->setProperty("XData", row({0, 2, 2, 0}));
    // The x column has four entries and the y column three, so y is filled up with NaN: the fourth
    // vertex is (0, NaN).
    expectElements(values(*p, "Vertices"), {0, 2, 2, 0, 0, 0, 1, nan});
    EXPECT_EQ(values(*p, "Faces"), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(values(*p, "YData"), (std::vector<double>{0, 0, 1}));
    EXPECT_EQ(p->xDataCols, 4);

    // A shorter y: rows left with no coordinate at all disappear.
    PatchObject* q = polygon({nan, 1, 1}, {0, 0, 1});
    // The new y is filled up to NaN, 5, NaN beside x NaN, 1, 1. Row 1 has no number left and goes;
    // rows (1, 5) and (1, NaN) stay.
    q->setProperty("YData", row({nan, 5}));
    expectElements(values(*q, "Vertices"), {1, 1, 5, nan});
    EXPECT_EQ(values(*q, "Faces"), (std::vector<double>{1, 2}));

    // ZData on a flat patch gives the vertices a third column.
    PatchObject* r = triangle();
    r->setProperty("ZData", row({4, 5, 6}));
    EXPECT_EQ(r->vertexRows, (MatrixRows{{0, 0, 4}, {1, 0, 5}, {1, 1, 6}}));
    // Empty coordinate data empties XData, YData, Faces and Vertices, but not ZData.
    EXPECT_TRUE(r->setProperty("ZData", empty()));
    EXPECT_TRUE(values(*r, "XData").empty());
    EXPECT_TRUE(values(*r, "Vertices").empty());
    EXPECT_EQ(values(*r, "ZData"), (std::vector<double>{4, 5, 6}));
}

TEST_F(Patches, OtherClassesAreStoredAsRealDoubles) {
    // Empties the captured output first, so that the later comparison sees nothing but the warning
    // caused by the complex XData.
    graph_test::takeOutput();
    PatchObject* p = triangle();
    const std::vector<std::complex<double>> z{{0, 1}, {3, 2}, {3, 3}};
    p->setProperty("XData", std::make_shared<const zelv::za_obj>(z.data(), 1L, 3L));
    EXPECT_EQ(graph_test::takeOutput(), "警告: 复数 X 和/或 Y 和/或 Z 参数的虚部已忽略。\n");
    ASSERT_EQ(p->getPropertyValue("XData")->type(), ZA_DOUBLE);
    // Only the real parts 0, 3, 3 are kept, and the vertices follow, so vertex 2 becomes (3, 0).
    EXPECT_EQ(values(*p, "XData"), (std::vector<double>{0, 3, 3}));
    EXPECT_EQ(p->vertexRows[1], (std::vector<double>{3, 0}));

    const std::vector<signed char> faces{3, 2, 1};
    p->setProperty("Faces", std::make_shared<const zelv::za_obj>(faces.data(), 1L, 3L));
    EXPECT_EQ(p->getPropertyValue("Faces")->type(), ZA_DOUBLE);
    // The face now visits vertices 3, 2, 1, whose x values are 3, 3, 0. The integer indices must
    // be converted before they can be used this way.
    EXPECT_EQ(values(*p, "XData"), (std::vector<double>{3, 3, 0}));

    const std::vector<int> cdata{2, 4, 6};
    p->setProperty("CData", std::make_shared<const zelv::za_obj>(cdata.data(), 1L, 3L));
    EXPECT_EQ(p->getPropertyValue("FaceVertexCData")->type(), ZA_DOUBLE);
    EXPECT_EQ(p->colorDataMin, 2);
    EXPECT_EQ(p->colorDataMax, 6);
}

TEST_F(Patches, ColourDataDerivesTheOtherFormAndTheRange) {
    struct Case {
        value_ptr cdata;
        std::vector<long> faceVertexDims;
        double lo, hi;
    };
    // The second form is the data as one column, so 2-by-3 becomes 6-by-1. The range uses finite
    // values: a constant 5 is widened by 1 to 4..6, and inf, 2, NaN counts as the single value 2,
    // giving 1..3. With no finite value the range itself is NaN. Two colours for three vertices
    // pass because the default FaceColor is numeric and takes no colour from the data.
    const std::vector<Case> cases{
        {array({2, 3}, {1, 2, 3, 4, 5, 6}), {6, 1}, 1, 6},
        {row({5, 5}), {2, 1}, 4, 6},
        {row({nan, nan}), {2, 1}, nan, nan},
        {row({inf, 2, nan}), {3, 1}, 1, 3},
    };
    for (const Case& c : cases) {
        PatchObject* p = triangle();
        p->setProperty("CData", c.cdata);
        EXPECT_EQ(dims(*p, "FaceVertexCData"), c.faceVertexDims);
        expectElements({p->colorDataMin, p->colorDataMax}, {c.lo, c.hi});
        double lo = 0, hi = 0;
        // The query succeeds even when the range is NaN, so its return value does not tell a
        // caller that the limits are usable.
        EXPECT_TRUE(p->queryRangeFirst(&lo, &hi));
        expectElements({lo, hi}, {c.lo, c.hi});
    }
    // True colour per vertex: CData n-by-1-by-3, the range stays.
    PatchObject* p = triangle();
    // Each row is the RGB colour of one vertex. As CData the channels move to the third dimension,
    // which leaves the column-major element order unchanged, so both forms list the same numbers.
    p->setProperty("FaceVertexCData", array({3, 3}, {1, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(dims(*p, "CData"), (std::vector<long>{3, 1, 3}));
    EXPECT_EQ(values(*p, "CData"), (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(p->colorDataMin, 0);
    EXPECT_EQ(p->colorDataMax, 1);
    p->setProperty("FaceVertexCData", column({7, 8, 9}));
    EXPECT_EQ(dims(*p, "CData"), (std::vector<long>{3, 1}));
    EXPECT_EQ(p->colorDataMax, 9);
}

TEST_F(Patches, AlphaSettingRefusals) {
    PatchObject* p = triangle();
    const std::string shape = "FaceVertexAlphaData 必须为标量或大小与面数或顶点数相等的 mx1 向量。";
    // The count matches the three vertices, but the row orientation is refused. The column of two
    // after it has the right shape and fits neither one face nor three vertices.
    EXPECT_EQ(errorOf([&] { p->setProperty("FaceVertexAlphaData", row({0.1, 0.2, 0.3})); }), shape);
    EXPECT_EQ(errorOf([&] { p->setProperty("FaceVertexAlphaData", column({0.1, 0.2})); }), shape);
    EXPECT_TRUE(values(*p, "FaceVertexAlphaData").empty());
    // The mode word is matched without regard to case. The message repeats the property name as
    // the caller wrote it, which the lower-case edgealpha shows next.
    EXPECT_EQ(errorOf([&] { p->setProperty("FaceAlpha", text("Flat")); }),
              "要设置 FaceAlpha 为 flat 或 interp 时必须先设置 FaceVertexAlphaData。");
    EXPECT_EQ(errorOf([&] { p->setProperty("edgealpha", text("interp")); }),
              "要设置 edgealpha 为 flat 或 interp 时必须先设置 FaceVertexAlphaData。");
    p->setProperty("FaceVertexAlphaData", num(0.3));
    // One alpha value is enough for "flat", while "interp" needs one per vertex, here three. The
    // data must therefore be replaced before the mode can change.
    EXPECT_EQ(errorOf([&] { p->setProperty("FaceAlpha", text("interp")); }),
              "interp 模式下 FaceVertexAlphaData 值的数目必须等于顶点数目");
    p->setProperty("FaceAlpha", text("flat"));
    p->setProperty("FaceVertexAlphaData", column({0.1, 0.2, 0.3}));
    p->setProperty("FaceAlpha", text("interp"));
    EXPECT_EQ(p->getStringProperty("FaceAlpha"), "interp");
}

TEST_F(Patches, AMapAppliesTheLaterColourDataOnly) {
    PatchObject* p = triangle();
    // CData and FaceVertexCData are two forms of the same data, so applying both would let one
    // overwrite the other. The later entry decides, whichever form it is, and the earlier form is
    // derived from it.
    p->applyProperties(mapOf({{"CData", row({1, 2, 3})}, {"FaceVertexCData", column({7, 8, 9})}}));
    EXPECT_EQ(values(*p, "CData"), (std::vector<double>{7, 8, 9}));
    PatchObject* q = triangle();
    q->applyProperties(mapOf({{"FaceVertexCData", column({7, 8, 9})}, {"cdata", row({1, 2, 3})}}));
    EXPECT_EQ(values(*q, "FaceVertexCData"), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(q->colorDataMax, 3);
}

TEST_F(Patches, AMapRebuildsTheGeometryFromTheLastDescription) {
    // Only XData: the faces follow its length and the coordinate data come from the faces.
    PatchObject* p = triangle();
    // Here y is cut to the two points of the new x, giving vertices (0,0) and (2,0). XData comes
    // back as a 2-by-1 column although a row was given, because it is rebuilt from the face.
    p->applyProperties(mapOf({{"XData", row({0, 2})}}));
    EXPECT_EQ(p->vertexRows, (MatrixRows{{0, 0}, {2, 0}}));
    EXPECT_EQ(values(*p, "Faces"), (std::vector<double>{1, 2}));
    EXPECT_EQ(dims(*p, "XData"), (std::vector<long>{2, 1}));
    EXPECT_EQ(values(*p, "XData"), (std::vector<double>{0, 2}));
    EXPECT_EQ(values(*p, "YData"), (std::vector<double>{0, 0}));
    // The same value through setProperty keeps three vertex rows.
    PatchObject* q = triangle();
    q->setProperty("XData", row({0, 2}));
    // The old y keeps its three values, so x is filled up with NaN and the third vertex is (NaN,
    // 1). A batch and a single set thus differ for the same input.
    expectElements(values(*q, "Vertices"), {0, 2, nan, 0, 0, 1});
    EXPECT_EQ(values(*q, "Faces"), (std::vector<double>{1, 2}));

    // Vertices after XData: the vertices win, XData is rebuilt from the faces.
    PatchObject* r = triangle();
    r->applyProperties(mapOf({{"XData", row({7, 7, 7})}, {"Vertices", array({3, 2}, {0, 4, 4, 0, 0, 4})}}));
    EXPECT_EQ(values(*r, "XData"), (std::vector<double>{0, 4, 4}));

    // Faces alone keep the vertices, shared ones included.
    PatchObject* f = make();
    f->buildGeometry({{"Faces", array({2, 3}, {1, 1, 2, 3, 3, 4})}, {"Vertices", array({4, 2}, {0, 1, 1, 0, 0, 0, 1, 1})}});
    // The faces become 1 2 4 and 2 3 4. With vertex x values 0, 1, 1, 0 the columns of XData are
    // 0, 1, 0 and 1, 1, 0.
    f->applyProperties(mapOf({{"Faces", array({2, 3}, {1, 2, 2, 3, 4, 4})}}));
    EXPECT_EQ(f->vertexRows, (MatrixRows{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_EQ(values(*f, "XData"), (std::vector<double>{0, 1, 0, 1, 1, 0}));

    // Vertices alone keep the faces the patch has.
    PatchObject* s = square();
    s->setProperty("Faces", array({2, 3}, {1, 1, 2, 3, 3, 4}));
    s->applyProperties(mapOf({{"Vertices", array({4, 2}, {0, 3, 3, 0, 0, 0, 3, 3})}}));
    EXPECT_EQ(s->getMatrixProperty("Faces"), (MatrixRows{{1, 2, 3}, {1, 3, 4}}));
    EXPECT_EQ(values(*s, "XData"), (std::vector<double>{0, 3, 3, 0, 3, 0}));
}

TEST_F(Patches, ARefusedMapChangesNothing) {
    PatchObject* p = square();
    p->setProperty("Faces", array({2, 3}, {1, 1, 2, 3, 3, 4}));
    // Copies taken before the refused maps. All cases run on the same patch, so a change leaking
    // from one case would also upset the following ones.
    const MatrixRows vertices = p->vertexRows;
    const std::vector<double> x = values(*p, "XData");
    struct Case {
        NameValueMap map;
        std::string error;
    };
    const std::string index = "属性 Faces 的取值存在大于 Vertices 的最大索引 4 或小于 1 的值。";
    // The cases fail at different stages: a NaN between two corners, two vertices for faces that
    // reach index 4, a six-point XData followed by only two vertices, and a bad FaceAlpha after a
    // valid XData and LineWidth. The last one shows that earlier valid entries must not stay
    // applied when a later one is refused.
    const std::vector<Case> cases{
        {mapOf({{"Vertices", array({4, 2}, {0, 9, 9, 0, 0, 0, 9, 9})}, {"Faces", row({1, nan, 3})}}), index},
        {mapOf({{"Vertices", array({2, 2}, {0, 9, 0, 9})}}), "设置的点数过少，导致faces中的索引值超出范围。"},
        {mapOf({{"XData", row({0, 5, 5, 0, 0, 5})}, {"Vertices", array({2, 2}, {0, 9, 0, 9})}}),
         "以下一个或多个属性的值中有错误: Faces Vertices ，面中的值必须位于 1 到顶点数目的范围内。"},
        {mapOf({{"XData", row({0, 5, 5, 0})}, {"LineWidth", num(3)}, {"FaceAlpha", text("flat")}}),
         "要设置 FaceAlpha 为 flat 或 interp 时必须先设置 FaceVertexAlphaData。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(errorOf([&] { p->applyProperties(c.map); }), c.error);
        EXPECT_EQ(p->vertexRows, vertices);
        EXPECT_EQ(values(*p, "Vertices").size(), 8u);
        EXPECT_EQ(p->getMatrixProperty("Faces"), (MatrixRows{{1, 2, 3}, {1, 3, 4}}));
        EXPECT_EQ(values(*p, "XData"), x);
        EXPECT_EQ(p->getDoubleProperty("LineWidth"), 1);
    }
    // An empty map changes nothing and still checks the faces.
    EXPECT_TRUE(p->applyProperties(NameValueMap{}));
    EXPECT_EQ(p->vertexRows, vertices);
}

// ---- Checks ----

TEST_F(Patches, ValidatePropertyTable) {
    struct Case {
        const char* name;
        value_ptr value;
        std::string error;
    };
    // The first case has the faces 1 2 3 and 2 3 NaN: a NaN after the last corner is accepted,
    // whereas infinity is refused with its own message. Two vertices are too few for the face 1 2
    // 3. Two colours and a 2-by-2-by-2 CData pass because the default FaceColor is numeric.
    const std::vector<Case> cases{
        {"Faces", array({2, 3}, {1, 2, 2, 3, 3, nan}), ""},
        {"FACES", row({1, 2, 4}), "属性 Faces 的取值存在大于 Vertices 的最大索引 3 或小于 1 的值。"},
        {"Faces", row({0, 1, 2}), "属性 Faces 的取值存在大于 Vertices 的最大索引 3 或小于 1 的值。"},
        {"faces", row({1, inf, 2}), "值必须是数值类型并且大于 1。"},
        {"Vertices", array({2, 2}, {0, 1, 0, 1}), "设置的点数过少，导致faces中的索引值超出范围。"},
        {"FaceVertexCData", array({4, 2}, {1, 2, 3, 4, 5, 6, 7, 8}), "值必须是数值类型的 Nx1 或 Nx3 数组。"},
        {"FaceVertexCData", column({1, 2}), ""},
        {"CData", array({2, 2, 2}, {1, 2, 3, 4, 5, 6, 7, 8}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " -> " + c.error);
        PatchObject* p = triangle();
        // validateProperty can replace the value it is given, so it gets a separate pointer
        // variable and the table entry stays as written.
        value_ptr v = c.value;
        EXPECT_EQ(errorOf([&] { p->validateProperty(c.name, v); }), c.error);
    }
    // A numeric FaceColor skips the colour test; a three-dimensional CData then becomes empty.
    PatchObject* p = triangle();
    value_ptr cube = array({2, 2, 2}, {1, 2, 3, 4, 5, 6, 7, 8});
    // The check passes and still rewrites the caller's value: cube comes back as an empty 0-by-0
    // array.
    p->validateProperty("CData", cube);
    EXPECT_EQ(zelv::graph::valueDims(*cube), (std::vector<long>{0, 0}));

    // Faces with FaceColor "none" and no colour data: 0 colours fit neither count.
    PatchObject* q = triangle();
    q->setProperty("FaceColor", text("none"));
    EXPECT_EQ(errorOf([&] { q->setProperty("Faces", row({1, 2, 3})); }), "颜色数目必须等于顶点数目或面数目! ");
}

TEST_F(Patches, ColourCountsFollowTheColourMode) {
    // Four vertices, two faces, FaceColor "flat".
    PatchObject* p = square();
    p->setProperty("Faces", array({2, 3}, {1, 1, 2, 3, 3, 4}));
    // Two colours match the two faces. They are set before "flat", because that mode is refused
    // unless the colour count fits the vertices or the faces.
    p->setProperty("CData", row({1, 2}));
    p->setProperty("FaceColor", text("flat"));
    struct Case {
        value_ptr cdata;
        std::string error;
    };
    // With four vertices and two faces, counts of 4 and 2 fit and 5 does not. A row of three is
    // first tested as an RGB triple, so 1.5 is out of range; 0.2 0.4 0.6 is a valid triple but its
    // count of 3 fits neither number.
    const std::vector<Case> cases{
        {column({1, 2, 3, 4}), ""},
        {row({1, 2}), ""},
        {row({1, 2, 3, 4, 5}), "向量长度必须相同。"},
        {row({0.2, 0.4, 1.5}), "RGB 三元组无效。指定由 0 到 1 之间的值组成的三元素向量。"},
        {row({0.2, 0.4, 0.6}), "颜色数目必须等于顶点数目或面数目!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        value_ptr v = c.cdata;
        EXPECT_EQ(errorOf([&] { p->validateProperty("CData", v); }), c.error);
    }
    // Two colours are enough for one per face, but "interp" needs four, one per vertex. The
    // refusal leaves the mode at "flat".
    EXPECT_EQ(errorOf([&] { p->setProperty("FaceColor", text("interp")); }),
              "当 FaceColor 为 interp 时，颜色数目必须等于顶点数目。");
    EXPECT_EQ(p->getStringProperty("FaceColor"), "flat");
}

TEST_F(Patches, RemoveAllNaNRows) {
    // Works in place. The middle row stays because one of its entries is a number, and its NaN is
    // kept with it.
    MatrixRows m{{nan, nan}, {1, nan}, {nan, nan}};
    PatchObject::removeAllNaNRows(m);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0][0], 1);
    EXPECT_TRUE(std::isnan(m[0][1]));
    // A row without elements has no number in it and counts as all NaN, so it is removed too.
    MatrixRows none{{}, {}};
    PatchObject::removeAllNaNRows(none);
    EXPECT_TRUE(none.empty());
}

// ---- Colours and alpha ----

TEST_F(Patches, ColourRowsComeFromTheColormapWithWhiteForNaN) {
    axes->GraphicsBase::setProperty("Colormap", text("parula"));
    axes->setProperty("CLim", row({1, 3}));
    PatchObject* p = triangle();
    p->setProperty("CData", row({1, nan, 3}));
    p->updateColors();
    EXPECT_TRUE(p->colorRows.empty());  // no colour property takes its colour from the data
    p->setProperty("EdgeColor", text("interp"));
    p->updateColors();
    // Mapping just the two colour limits gives the end colours of the colormap, which are the
    // expected colours for the data values 1 and 3.
    const std::vector<double> ends{1, 3};
    const auto expected = resolveColorData("parula", nullptr, ends, axes->effectiveCLim());
    ASSERT_TRUE(expected);
    const std::vector<double> e = numbersOf(*expected);  // 2-by-3, column-major
    ASSERT_EQ(p->colorRows.size(), 3u);
    // The expected array is 2-by-3 in column-major order, so its first row is at 0, 2, 4 and its
    // second at 1, 3, 5.
    EXPECT_EQ(p->colorRows[0], (std::vector<double>{e[0], e[2], e[4]}));
    EXPECT_EQ(p->colorRows[1], (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(p->colorRows[2], (std::vector<double>{e[1], e[3], e[5]}));

    value_ptr out;
    // Besides filling out, this removes the row of the NaN element from colorRows itself. Code
    // that needs one row per element has to call updateColors again first.
    p->colorRowsValue(out);
    ASSERT_TRUE(out);
    EXPECT_EQ(valueDims(*out), (std::vector<long>{2, 3}));
    EXPECT_EQ(numbersOf(*out), e);
    EXPECT_EQ(p->colorRows.size(), 2u);
    // In the legend pass only the first row, nothing removed.
    p->updateColors();
    p->legendColorPass = true;
    p->colorRowsValue(out);
    EXPECT_EQ(valueDims(*out), (std::vector<long>{1, 3}));
    EXPECT_EQ(p->colorRows.size(), 3u);
}

TEST_F(Patches, ColourRowsFollowEveryChangeOfTheirSources) {
    axes->GraphicsBase::setProperty("Colormap", text("parula"));
    axes->setProperty("CLim", row({1, 3}));
    PatchObject* p = triangle();
    p->setProperty("CData", row({1, 2, 3}));
    p->setProperty("FaceColor", text("flat"));
    p->updateColors();
    const MatrixRows first = p->colorRows;
    ASSERT_EQ(first.size(), 3u);
    p->updateColors();
    EXPECT_EQ(p->colorRows, first);
    // Colour limits, colormap and colour data each give new rows.
    axes->setProperty("CLim", row({0, 10}));
    p->updateColors();
    EXPECT_NE(p->colorRows[2], first[2]);
    axes->setProperty("CLim", row({1, 3}));
    p->updateColors();
    EXPECT_EQ(p->colorRows, first);
    axes->GraphicsBase::setProperty("Colormap", text("gray"));
    p->updateColors();
    // The value 3 sits at the upper limit and takes the last gray, which is white. Reversing the
    // data below moves that white to the first row.
    EXPECT_EQ(p->colorRows[2], (std::vector<double>{1, 1, 1}));
    p->setProperty("CData", column({3, 2, 1}));
    p->updateColors();
    EXPECT_EQ(p->colorRows[0], (std::vector<double>{1, 1, 1}));
    // Rows dropped by a style request come back with the next rebuild.
    p->setProperty("CData", column({3, nan, 1}));
    value_ptr out;
    p->colorRowsValue(out);
    // The list is one row short at this point although no source has changed, so the rebuild must
    // notice that too. The second request then drops the NaN row again, and the last update
    // restores it.
    p->updateColors();
    p->colorRowsValue(out);
    EXPECT_EQ(p->colorRows.size(), 2u);
    p->updateColors();
    EXPECT_EQ(p->colorRows.size(), 3u);
}

TEST_F(Patches, ColourRowsStayWithinTheirData) {
    // True colour: the three planes of each element.
    PatchObject* p = polygon({0, 1}, {0, 1});
    // A 1-by-2-by-3 array holds one channel per plane: 0.1 0.2, then 0.3 0.4, then 0.5 0.6.
    // Element 1 is therefore 0.1 0.3 0.5.
    p->GraphicsBase::setProperty("CData", array({1, 2, 3}, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6}));
    p->GraphicsBase::setProperty("FaceColor", text("flat"));
    p->updateColors();
    EXPECT_EQ(p->colorRows, (MatrixRows{{0.1, 0.3, 0.5}, {0.2, 0.4, 0.6}}));
    // A third dimension other than 3 gives no colours.
    p->GraphicsBase::setProperty("CData", array({1, 2, 2}, {0.1, 0.2, 0.3, 0.4}));
    p->updateColors();
    EXPECT_TRUE(p->colorRows.empty());
    // An empty two-dimensional CData gives no colours, and no vertices none either.
    p->GraphicsBase::setProperty("CData", row({1, 2}));
    p->updateColors();
    EXPECT_EQ(p->colorRows.size(), 2u);
    p->GraphicsBase::setProperty("CData", empty());
    p->updateColors();
    EXPECT_TRUE(p->colorRows.empty());
    p->GraphicsBase::setProperty("CData", row({1, 2}));
    p->setProperty("Vertices", empty());
    p->updateColors();
    EXPECT_TRUE(p->colorRows.empty());

    // Without parent axes the list stays, the alpha list is empty, "auto" stays text.
    PatchObject* lone = new PatchObject(figure->handle, "Patch", "Patch");
    lone->buildGeometry({{"XData", row({0, 1})}, {"YData", row({0, 1})}});
    lone->GraphicsBase::setProperty("CData", row({1, 2}));
    lone->GraphicsBase::setProperty("FaceColor", text("flat"));
    lone->GraphicsBase::setProperty("FaceVertexAlphaData", num(0.5));
    lone->GraphicsBase::setProperty("MarkerFaceColor", text("auto"));
    // A recognisable row put in by hand: updateColors has no axes to take a colormap or limits
    // from and must leave it alone.
    lone->colorRows = {{0, 0, 1}};
    lone->updateColors();
    EXPECT_EQ(lone->colorRows, (MatrixRows{{0, 0, 1}}));
    EXPECT_TRUE(lone->alphaValues().empty());
    const StyleRecord s = lone->markerStyle();
    ASSERT_TRUE(s.faceColor);
    EXPECT_EQ(textOf(*s.faceColor).value_or(""), "auto");
}

TEST_F(Patches, AlphaValuesThroughTheMapping) {
    const std::vector<double> map = figure->getDoubleVectorProperty("Alphamap");
    ASSERT_EQ(map.size(), 64u);
    // Five points give five vertices, one for each alpha value below.
    PatchObject* p = polygon({0, 1, 1, 0, 0}, {0, 0, 1, 1, 0});
    p->GraphicsBase::setProperty("FaceVertexAlphaData", column({0.5, 1, 2.7, 100, nan}));
    struct Case {
        const char* mapping;
        std::vector<double> alphas;
    };
    // "direct" reads the value as an index counted from 1: 2.7 is cut to 2, the second entry, 100
    // is held at the last, and 0.5 and NaN take the first. "none" uses the value as opacity,
    // limited to 0..1, with NaN as 0. The names are case-sensitive here, so "Direct" gives no
    // values at all.
    const std::vector<Case> cases{
        {"direct", {map[0], map[0], map[1], map[63], map[0]}},
        {"none", {0.5, 1, 1, 1, 0}},
        {"Direct", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapping);
        p->GraphicsBase::setProperty("AlphaDataMapping", text(c.mapping));
        EXPECT_EQ(p->alphaValues(), c.alphas);
    }
    // "scaled" over ALim [0 1]: 0.5 takes entry 32; the ends the first and last; NaN opacity 1.
    axes->GraphicsBase::setProperty("ALim", row({0, 1}));
    // The manual mode goes with the fixed limits, so that they hold instead of limits derived from
    // the alpha data.
    axes->GraphicsBase::setProperty("ALimMode", text("manual"));
    p->GraphicsBase::setProperty("AlphaDataMapping", text("scaled"));
    p->GraphicsBase::setProperty("FaceVertexAlphaData", column({0.5, 0, 1, nan, -3}));
    // Entries are counted from 0. The value -3 lies below the limits and takes the first entry,
    // while NaN becomes opaque here, unlike in the two mappings above.
    EXPECT_EQ(p->alphaValues(), (std::vector<double>{map[32], map[0], map[63], 1, map[0]}));
    // An empty Alphamap gives opacity 1; one value gives one entry.
    ASSERT_TRUE(axes->GraphicsBase::setProperty("Alphamap", empty()));
    EXPECT_EQ(p->alphaValues(), (std::vector<double>(5, 1.0)));
    // Without a mapping the opacity comes straight from the data, so the Alphamap emptied above no
    // longer matters.
    p->GraphicsBase::setProperty("AlphaDataMapping", text("none"));
    p->GraphicsBase::setProperty("FaceVertexAlphaData", num(0.25));
    EXPECT_EQ(p->alphaValues(), (std::vector<double>{0.25}));
}

TEST_F(Patches, AlphaDataRange) {
    PatchObject* p = triangle();
    // 42 is a marker value that shows whether a query which returns false has written to its
    // outputs.
    double lo = 42, hi = 42;
    // No alpha data: the axes' alpha limits stay [0 1].
    EXPECT_FALSE(p->queryRangeSecond(&lo, &hi));
    axes->updateLimits();
    EXPECT_EQ(axes->getDoubleVectorProperty("ALim"), (std::vector<double>{0, 1}));
    p->GraphicsBase::setProperty("AlphaDataMapping", text("direct"));
    p->GraphicsBase::setProperty("FaceVertexAlphaData", num(0.3));
    EXPECT_TRUE(p->queryRangeSecond(&lo, &hi));
    // A single value is widened by 1 on both sides, 0.3 to -0.7 and 1.3. Differing values are used
    // as they are, so 4, 1, 9 gives 1 to 9.
    EXPECT_DOUBLE_EQ(lo, -0.7);
    EXPECT_DOUBLE_EQ(hi, 1.3);
    p->GraphicsBase::setProperty("FaceVertexAlphaData", column({4, 1, 9}));
    EXPECT_TRUE(p->queryRangeSecond(&lo, &hi));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 9);
    // Unmapped alpha data need no limits, so the query reports no range and leaves lo at its
    // marker value.
    p->GraphicsBase::setProperty("AlphaDataMapping", text("none"));
    lo = hi = 42;
    EXPECT_FALSE(p->queryRangeSecond(&lo, &hi));
    EXPECT_EQ(lo, 42);
}

// ---- Styles ----

TEST_F(Patches, DefaultStylesAndIcon) {
    PatchObject* p = triangle();
    const DrawRecord d = p->lineStyleRecord();
    EXPECT_EQ(numbersOf(*d.style.faceColor), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(numbersOf(*d.style.edgeColor), (std::vector<double>{0, 0, 0}));
    // The line style travels in the marker field of the style record.
    EXPECT_EQ(d.style.marker, "-");
    EXPECT_EQ(d.lineWidth, 1);
    const StyleRecord m = p->markerStyle();
    EXPECT_EQ(numbersOf(*m.edgeColor), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(textOf(*m.faceColor).value_or(""), "none");
    EXPECT_EQ(p->legendIcon().parts, (std::vector<std::string>{"rectangle", "marker"}));

    // Without a filled face the legend shows a line in place of the rectangle, and the face colour
    // in its style stays the text "none".
    p->setProperty("FaceColor", text("none"));
    const LegendIcon icon = p->legendIcon();
    EXPECT_EQ(icon.parts, (std::vector<std::string>{"line", "marker"}));
    ASSERT_EQ(icon.styles.size(), 2u);
    EXPECT_EQ(icon.styles[0].style.faceColor->type(), ZA_CHAR);
    EXPECT_EQ(textOf(*icon.styles[0].style.faceColor).value_or(""), "none");
}

TEST_F(Patches, FlatFaceColourInStyleAndIcon) {
    PatchObject* p = square();
    p->setProperty("CData", row({1, 2, 3, 4}));
    p->setProperty("FaceColor", text("flat"));
    const DrawRecord d = p->lineStyleRecord();
    ASSERT_TRUE(d.style.faceColor);
    EXPECT_EQ(valueDims(*d.style.faceColor), (std::vector<long>{4, 3}));
    const std::vector<double> all = numbersOf(*d.style.faceColor);
    const LegendIcon icon = p->legendIcon();
    const std::vector<double> first = numbersOf(*icon.styles[0].style.faceColor);
    // The style holds a 4-by-3 array, one row per vertex colour. Its first row is at 0, 4 and 8 in
    // column-major order, and the icon takes just that row.
    EXPECT_EQ(first, (std::vector<double>{all[0], all[4], all[8]}));

    // Marker colours: "auto" faces take the axes' Color, "auto" edges the EdgeColor.
    axes->GraphicsBase::setProperty("Color", row({0.9, 0.8, 0.7}));
    p->setProperty("MarkerFaceColor", text("auto"));
    // The marker edge follows EdgeColor, so a "none" set here must arrive in the marker style as
    // text.
    p->setProperty("EdgeColor", text("none"));
    const StyleRecord m = p->markerStyle();
    EXPECT_EQ(numbersOf(*m.faceColor), (std::vector<double>{0.9, 0.8, 0.7}));
    EXPECT_EQ(textOf(*m.edgeColor).value_or(""), "none");

    // No vertices, no colour rows: "flat" stays text.
    p->setProperty("Vertices", empty());
    EXPECT_EQ(textOf(*p->lineStyleRecord().style.faceColor).value_or(""), "flat");
}

// ---- Drawing ----

class PatchDrawing : public Patches {
protected:
    void SetUp() override {
        // The base set-up has to run as well, since the drawing tests create their patches under
        // its axes.
        Patches::SetUp();
        render.setSize(400, 300);
        render.cartesian_ = true;
        // The unit-sized test shapes lie within these planes.
        render.setClipPlanes(0, 10, 0, 10, -10, 10);
        render.cameraPosition_ = {0, 0, 1};
        // Drops calls recorded during set-up, so that the first call found later belongs to the
        // test's own drawing.
        target.clear();
    }
    // The first argument of a recorded mesh call is the index of its batch. If op was not called,
    // at(0) throws and the test fails instead of reading a wrong batch.
    const MeshBatch& batchOf(const char* op) const { return target.batch(target.callsOf(op).at(0).args.at(0)); }
    // Must stay declared before render, which is constructed with a reference to it: members are
    // built in declaration order and destroyed in reverse.
    RecordingDrawTarget target;
    OpenglRender render{target};
};

TEST_F(PatchDrawing, FlatFacesTakeTheirColourRowsPastANaN) {
    axes->GraphicsBase::setProperty("Colormap", text("parula"));
    axes->setProperty("CLim", row({1, 3}));
    PatchObject* p = square();
    // The faces are 1 2 3, 1 3 4 and 2 3 4, with the colour values 1, NaN and 3, one per face.
    p->setProperty("Faces", array({3, 3}, {1, 1, 2, 2, 3, 3, 3, 4, 4}));
    p->setProperty("CData", column({1, nan, 3}));
    p->setProperty("FaceColor", text("flat"));
    // A style request drops the NaN row from the list; drawing rebuilds it.
    p->lineStyleRecord();
    drawPatchOn(render, p);
    const MeshBatch& b = batchOf("meshPolygon");
    // The NaN face is not filled, so two triangles remain. Entry 3 of the colours is the first
    // corner of the third face and must have the upper end colour; a list still shortened by the
    // style request would shift the rows.
    ASSERT_EQ(b.counts, (std::vector<int>{3, 3}));
    const std::vector<double> ends{1, 3};
    const std::vector<double> e = numbersOf(*resolveColorData("parula", nullptr, ends, axes->effectiveCLim()));
    EXPECT_FLOAT_EQ(b.colours[0][0], static_cast<float>(e[0]));
    EXPECT_FLOAT_EQ(b.colours[0][1], static_cast<float>(e[2]));
    EXPECT_FLOAT_EQ(b.colours[3][0], static_cast<float>(e[1]));
    EXPECT_FLOAT_EQ(b.colours[3][2], static_cast<float>(e[5]));
    // Three faces with three edges of two end points give 18, so the edges of the NaN face are
    // still drawn.
    EXPECT_EQ(batchOf("meshLines").vertices.size(), 18u);

    target.clear();
    p->setProperty("Visible", text("off"));
    drawPatchOn(render, p);
    EXPECT_TRUE(target.calls().empty());
}

TEST_F(PatchDrawing, AlphaDataReachTheFaces) {
    PatchObject* p = square();
    p->setProperty("FaceColor", row({1, 0, 0}));
    p->setProperty("FaceVertexAlphaData", num(0.25));
    p->setProperty("AlphaDataMapping", text("none"));
    // The alpha data must already be there, as "flat" is refused without them. With mapping "none"
    // the 0.25 is used directly as the opacity of all four corners.
    p->setProperty("FaceAlpha", text("flat"));
    drawPatchOn(render, p);
    const MeshBatch& b = batchOf("meshPolygon");
    ASSERT_EQ(b.colours.size(), 4u);
    EXPECT_EQ(b.colours[0], (std::array<float, 4>{1, 0, 0, 0.25f}));
}

}  // namespace

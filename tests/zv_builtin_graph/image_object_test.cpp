/*
 * Checks an image object through its properties and the two textures it builds. The tests set
 * CData along with placement, alpha or colormap values and read back what the object derived from
 * them. The picture's size decides the placement until XData is set, and a refused value must
 * leave the old state in place. The textures combine the image's own data with the colormap,
 * limits and alphamap held by the axes. Matrices are given as flat column-major lists, which fixes
 * how the expected pixels are indexed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/image_object.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::text;

// NaN compares unequal even to itself, so the expected lists hold the value that replaces it.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Fills in linear order, down the columns first: dims {2, 2} with data {1, 3, 2, 4} puts 3 at row
// 1, column 0. The data must hold at least as many numbers as the dimensions multiply to.
value_ptr array(const std::vector<long>& dims, const std::vector<double>& data) {
    auto* m = new zelv::matrix<double>(dims);
    for (long k = 0; k < m->size(); ++k) (*m)(k) = data[static_cast<std::size_t>(k)];
    return GraphicsBase::wrapMatrixValue(zelv::ZA_DOUBLE, m);
}
value_ptr filled(const std::vector<long>& dims, double v) {
    // The product of the dimensions gives the length, for example 32 for {4, 4, 2}.
    long n = 1;
    for (long d : dims) n *= d;
    return array(dims, std::vector<double>(static_cast<std::size_t>(n), v));
}
value_ptr row(const std::vector<double>& v) { return array({1, static_cast<long>(v.size())}, v); }

std::vector<long> dims(const GraphicsBase& o, const char* name) {
    // A property without a value gives an empty list, so a comparison fails instead of reading
    // through null.
    const value_ptr v = o.getPropertyValue(name);
    return v ? valueDims(*v) : std::vector<long>{};
}

std::string errorOf(const std::function<void()>& f) {
    // An empty string means that nothing was thrown. Exceptions other than std::invalid_argument
    // pass through and fail the test, so a refusal must be of that type.
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "";
}

using Range = std::pair<double, double>;

class Images : public ::testing::Test {
protected:
    // The axes need the figure's handle and an image needs the axes' handle, so the objects are
    // built in that order, after the old ones are cleared.
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
        figure = new Figure(0);
        axes = new Axes(figure->handle, "Axes", true);
    }
    void TearDown() override { graph_test::clearObjects(); }
    ImageObject* make() { return new ImageObject(axes->handle, "Image", "Image"); }

    Figure* figure = nullptr;
    Axes* axes = nullptr;
};

TEST_F(Images, NewImageShowsTheDefaultPicture) {
    ImageObject* im = make();
    EXPECT_EQ(dims(*im, "CData"), (std::vector<long>{64, 64, 3}));
    EXPECT_EQ(im->getDoubleVectorProperty("XData"), (std::vector<double>{1, 64}));
    EXPECT_EQ(im->getDoubleVectorProperty("YData"), (std::vector<double>{1, 64}));
    // Pixel centres run from 1 to 64, and the outer pixels reach half a pixel further.
    EXPECT_EQ(im->ranges[0], Range(0.5, 64.5));
    EXPECT_EQ(im->ranges[1], Range(0.5, 64.5));
    EXPECT_FALSE(im->rangeFromData);
    // The picture comes from the library's resources, not from the flat fallback colour.
    const std::vector<double> c = im->getDoubleVectorProperty("CData");
    bool varied = false;
    // One value that differs from the first is enough. The tolerance keeps mere rounding from
    // counting as a difference.
    for (double v : c) varied |= std::abs(v - c.front()) > 1e-9;
    EXPECT_TRUE(varied);
}

TEST_F(Images, CDataPlacesTheImageUntilXDataIsSet) {
    ImageObject* im = make();
    // Columns go to x and rows to y: 3 by 5 has x centres 1 to 5 and y centres 1 to 3.
    im->setProperty("CData", filled({3, 5}, 1));
    EXPECT_EQ(im->getDoubleVectorProperty("XData"), (std::vector<double>{1, 5}));
    EXPECT_EQ(im->getDoubleVectorProperty("YData"), (std::vector<double>{1, 3}));
    EXPECT_EQ(im->ranges[0], Range(0.5, 5.5));
    EXPECT_EQ(im->ranges[1], Range(0.5, 3.5));

    ImageObject* placed = make();
    placed->setProperty("XData", row({10, 20}));
    // The XData set before survives the new picture. Five columns between centres 10 and 20 are 10
    // / 4 = 2.5 apart, and half of that on both sides gives 8.75 to 21.25.
    placed->setProperty("CData", filled({3, 5}, 1));
    EXPECT_EQ(placed->getDoubleVectorProperty("XData"), (std::vector<double>{10, 20}));
    EXPECT_EQ(placed->ranges[0], Range(8.75, 21.25));
    // The range stays in ascending order, and xReversed holds the direction.
    placed->setProperty("XData", row({20, 10}));
    EXPECT_TRUE(placed->xReversed);
    EXPECT_EQ(placed->ranges[0], Range(8.75, 21.25));
    // A scalar is the first centre, with pixels one unit wide: five columns have centres 5 to 9,
    // hence 4.5 to 9.5.
    placed->setProperty("XData", num(5));
    EXPECT_EQ(placed->ranges[0], Range(4.5, 9.5));

    ImageObject* none = make();
    none->setProperty("XData", row({1, 2}));
    none->setProperty("YData", num(3));
    // With no pixels there is nothing to place, so the range falls back to 0 to 1 in spite of the
    // XData given before.
    none->setProperty("CData", array({0, 0}, {}));
    EXPECT_FALSE(none->extentValid);
    EXPECT_EQ(none->ranges[0], Range(0, 1));
}

TEST_F(Images, RefusedValuesChangeNothing) {
    struct Case {
        const char* name;
        value_ptr value;
        std::string error;
    };
    // An empty error marks a value that must be accepted. AlphaData may be a scalar or match the 3
    // by 3 CData set below, so 2 by 2 is refused.
    const std::vector<Case> cases = {
        {"XData", array({0, 0}, {}), "XData 设置出错。"},
        {"YData", row({1, nan}), "YData 设置出错。"},
        {"CData", filled({4, 4, 2}, 0), "C 必须为二维或三维矩阵。！"},
        {"AlphaData", filled({2, 2}, 1), "AlphaData 必须为标量或与 CData 大小相等的矩阵。"},
        {"AlphaData", num(0.5), ""},
        {"AlphaData", filled({3, 3}, 0.5), ""},
    };
    for (const Case& c : cases) {
        // A new image per case keeps one value from shaping the next result.
        ImageObject* im = make();
        im->setProperty("CData", filled({3, 3}, 1));
        const value_ptr before = im->getPropertyValue(c.name);
        const auto extent = im->ranges[0];
        EXPECT_EQ(errorOf([&] { im->setProperty(c.name, c.value); }), c.error) << c.name;
        if (!c.error.empty()) {
            // Comparing addresses shows that the stored value itself is still there, which equal
            // contents wouldn't prove.
            EXPECT_EQ(im->getPropertyValue(c.name).get(), before.get()) << c.name;
            EXPECT_EQ(im->ranges[0], extent);
            // A refused XData must not count as set, or later CData would no longer place the
            // image.
            EXPECT_FALSE(im->xDataSet);
        }
    }
}

TEST_F(Images, DataRanges) {
    ImageObject* im = make();
    double lo = 0, hi = 0;
    EXPECT_TRUE(im->queryRangeFirst(&lo, &hi));
    EXPECT_EQ(Range(lo, hi), Range(0, 1));
    // NaN and infinity are left out, so -5 alone remains and the colour range has no width.
    im->setProperty("CData", array({2, 2}, {-5, -5, nan, inf}));
    EXPECT_TRUE(im->queryRangeFirst(&lo, &hi));
    EXPECT_EQ(Range(lo, hi), Range(-5, -5));
    EXPECT_FALSE(im->queryRangeSecond(&lo, &hi));
    im->setProperty("AlphaDataMapping", text("scaled"));
    // Unlike the colour range, a lone scaled alpha is widened by 1 on both sides: 0.3 gives -0.7
    // to 1.3.
    im->setProperty("AlphaData", num(0.3));
    EXPECT_TRUE(im->queryRangeSecond(&lo, &hi));
    EXPECT_DOUBLE_EQ(lo, -0.7);
    EXPECT_DOUBLE_EQ(hi, 1.3);
}

TEST_F(Images, TexturesFollowTheirPixels) {
    ImageObject* im = make();
    // Three channels of two pixels, clamped to 0 to 1: 1.7 and infinity become 1, -0.2 and NaN
    // become 0.
    im->setProperty("CData", array({1, 2, 3}, {1.7, -0.2, nan, inf, 0.5, 0.25}));
    const zelv::matrix<double> t = im->colorTexture();
    ASSERT_EQ(t.size(), 6);
    EXPECT_EQ(std::vector<double>(t.data(), t.data() + 6), (std::vector<double>{1, 0, 0, 1, 0.5, 0.25}));

    // Direct indices into a 3-row colormap, NaN taking the first row.
    axes->GraphicsBase::setProperty("Colormap", array({3, 3}, {1, 0, 0, 0, 1, 0, 0, 0, 1}));
    im->setProperty("CData", array({2, 2}, {1, 3, 2, nan}));
    const zelv::matrix<double> d = im->colorTexture();
    ASSERT_EQ(dims(*im, "CData"), (std::vector<long>{2, 2}));
    // Four pixels with three channels each: red sits at i + 2j, green 4 and blue 8 entries further
    // on.
    ASSERT_EQ(d.size(), 12);
    // Pixel (0,0)=1 red, (1,0)=3 blue, (0,1)=2 green, (1,1)=NaN red.
    const auto pixel = [&](long i, long j) { return std::vector<double>{d(i + 2 * j), d(i + 2 * j + 4), d(i + 2 * j + 8)}; };
    EXPECT_EQ(pixel(0, 0), (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(pixel(1, 0), (std::vector<double>{0, 0, 1}));
    EXPECT_EQ(pixel(0, 1), (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(pixel(1, 1), (std::vector<double>{1, 0, 0}));

    // Unsigned integer data counts from 0 over its own range.
    im->unsignedIntegerCData = true;
    // Index 0 now takes the first colormap row, which index 1 took above. Three pixels make the
    // step between channels 3.
    im->setProperty("CData", array({1, 3}, {0, 1, 2}));
    const zelv::matrix<double> u = im->colorTexture();
    EXPECT_EQ(std::vector<double>({u(0), u(3), u(6)}), (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(std::vector<double>({u(1), u(4), u(7)}), (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(std::vector<double>({u(2), u(5), u(8)}), (std::vector<double>{0, 0, 1}));

    im->setProperty("AlphaDataMapping", text("none"));
    // Unmapped alpha is clamped, -1 to 0 and 2 to 1.
    im->setProperty("AlphaData", array({1, 3}, {-1, 0.25, 2}));
    const zelv::matrix<double> a = im->alphaTexture();
    EXPECT_EQ(std::vector<double>(a.data(), a.data() + a.size()), (std::vector<double>{0, 0.25, 1}));
    im->setProperty("AlphaDataMapping", text("direct"));
    axes->GraphicsBase::setProperty("Alphamap", row({0.2, 0.6}));
    // Index 2 picks 0.6 from the two-entry alphamap, and the scalar is repeated for the three
    // pixels of CData.
    im->setProperty("AlphaData", num(2));
    const zelv::matrix<double> s = im->alphaTexture();
    EXPECT_EQ(std::vector<double>(s.data(), s.data() + s.size()), (std::vector<double>{0.6, 0.6, 0.6}));
    // Without pixels both textures are empty, whatever alpha was set before.
    im->setProperty("CData", array({0, 0}, {}));
    EXPECT_EQ(im->colorTexture().size(), 0);
    EXPECT_EQ(im->alphaTexture().size(), 0);
}

TEST_F(Images, NamedColormapTextureMatchesTheLookup) {
    ImageObject* im = make();
    axes->GraphicsBase::setProperty("Colormap", text("hot"));
    axes->GraphicsBase::setProperty("CLim", row({0, 10}));
    axes->GraphicsBase::setProperty("CLimMode", text("manual"));
    im->setProperty("CDataMapping", text("scaled"));
    const std::vector<double> v = {0, 2.5, 7, 10, inf, nan};
    im->setProperty("CData", array({2, 3}, v));
    const zelv::matrix<double> t = im->colorTexture();
    // Infinity is replaced by 255 and NaN by 0 before scaling. With limits 0 to 10, the one then
    // lies above the upper limit and the other on the lower.
    const std::vector<double> cleaned = {0, 2.5, 7, 10, 255, 0};
    const std::vector<double> limits = {0, 10};
    const auto want = resolveColorData("hot", nullptr, cleaned, limits);
    ASSERT_TRUE(want);
    const auto& w = want->payload<zelv::matrix<double>>();
    ASSERT_EQ(t.size(), 18);
    // Six pixels times three channels, compared without a tolerance: the texture and
    // resolveColorData must round alike.
    for (long k = 0; k < 18; ++k) EXPECT_EQ(t(k), w(k)) << k;
}

}  // namespace

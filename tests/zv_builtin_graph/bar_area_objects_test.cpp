/*
 * Checks bar and area series: which property values they accept, which settings spread through a
 * group, and how face colours and legend icons are found. The fixture builds series that know each
 * other through the handles in seriesGroup. Values go in through a series' own setter or
 * applyProperties when checks and side effects are wanted, and through GraphicsBase::setProperty
 * when a state is to be stored without them. Colours then come either from the axes' colour order,
 * by SeriesIndex, or from the colormap for "flat" faces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/bar_area_objects.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "plotting/name_value.hpp"
#include "support/graph_stand_in.hpp"
#include "support/object_fixture.hpp"

namespace {

using namespace zelv::graph;
using graph_test::num;
using graph_test::text;
using graph_test::objects::array;
using graph_test::objects::row;
using graph_test::objects::column;
using graph_test::objects::mapOf;
using graph_test::objects::errorOf;
using graph_test::objects::numbers;

const double nan = std::numeric_limits<double>::quiet_NaN();

// A 0 by 0 array is a value with no elements, not a null pointer.
value_ptr empty() { return array({0, 0}, {}); }

// Axes with seven distinct colour-order rows, so that a shifted row shows.
class Series : public graph_test::objects::ColourOrderAxes {
protected:
    // Rows count from 1 as SeriesIndex does, so row 3 is 0.3, 0.31, 0.32.
    std::vector<double> orderRow(int r) const { return {r / 10.0, r / 10.0 + 0.01, r / 10.0 + 0.02}; }

    // A group of bar series of three bars each, data stored as the bar builtins store them.
    std::vector<BarObject*> bars(int count) {
        std::vector<BarObject*> made;
        std::vector<std::int32_t> group;
        for (int k = 0; k < count; ++k) {
            made.push_back(new BarObject(axes->handle, "Bar", "Bar"));
            // XData stays empty here, which BarMapChecks relies on to see that a refused map
            // stored nothing.
            made.back()->GraphicsBase::setProperty("YData", row({1, 2, 3}));
            group.push_back(made.back()->handle);
        }
        // The handle list is complete only after the first loop, so it is handed out in a second
        // one. Each bar's list includes the bar itself.
        for (BarObject* b : made) b->seriesGroup = group;
        return made;
    }
    std::vector<AreaObject*> areas(int count) {
        std::vector<AreaObject*> made;
        std::vector<std::int32_t> group;
        for (int k = 0; k < count; ++k) {
            made.push_back(new AreaObject(axes->handle, "Area", "Area"));
            // A new area takes XData through its own setter, while AreaDataChecks expects an error
            // from the same call on a finished one. The YData set next fixes the length that later
            // values must have.
            made.back()->setProperty("XData", row({1, 2, 3}));
            made.back()->setProperty("YData", row({1, 2, 3}));
            group.push_back(made.back()->handle);
        }
        for (AreaObject* a : made) a->seriesGroup = group;
        return made;
    }

};

// ---- Bars ----

TEST_F(Series, BarMapChecks) {
    struct Case {
        NameValueMap map;
        std::string error;
    };
    // Messages are compared in full. In order they say that XData values must be unique, that
    // XData must have the size of YData, that data lengths must match, and that an RGB triplet
    // needs three values from 0 to 1.
    const std::string unique = "XData 值必须是唯一的。", size = "XData 的大小必须与 YData 的大小相同。",
                      length = "数据长度必须匹配。", rgb = "RGB 三元组无效。指定由 0 到 1 之间的值组成的三元素向量。";
    // The bar under test has three YData values. 0 and -0.0 count as duplicates. XData and CData
    // are measured against a YData in the same map, so four of each pass, whichever is named
    // first. A CData row of three is read as one RGB triplet, which is why 5, 6, 7 fails on its
    // range and not on its length. One number is accepted, and a matrix needs one RGB row per bar,
    // so 2 by 3 fails.
    const std::vector<Case> cases{
        {mapOf({{"BarWidth", num(0.5)}, {"XData", row({1, 2, 2})}}), unique},
        {mapOf({{"XData", row({0, -0.0, 1})}}), unique},
        {mapOf({{"XData", row({1, 2})}}), size},
        {mapOf({{"XData", row({1, 2, 3, 4})}, {"YData", row({5, 6, 7, 8})}}), ""},
        {mapOf({{"YData", row({5, 6, 7, 8})}, {"XData", row({1, 2, 3, 4})}, {"CData", row({1, 2, 3, 4})}}), ""},
        {mapOf({{"CData", row({5, 6, 7})}}), rgb},
        {mapOf({{"CData", row({1, 2})}}), length},
        {mapOf({{"CData", num(7)}}), ""},
        {mapOf({{"CData", empty()}}), length},
        {mapOf({{"CData", array({3, 3}, {0, 0.5, 1, 0, 0.5, 1, 0, 0.5, 1})}}), ""},
        {mapOf({{"CData", array({3, 3}, {0, 0.5, 1, 0, 0.5, 1, 0, 0.5, 1.5})}}), rgb},
        {mapOf({{"CData", array({2, 3}, {0, 0.5, 0, 0.5, 0, 0.5})}}), length},
        {mapOf({{"BaseValue", num(nan)}}), "BaseValue 值应为有效数值。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error.empty() ? std::string("accepted") : c.error);
        // A new bar for each case keeps accepted values from leaking into the next one.
        BarObject* b = bars(1)[0];
        EXPECT_EQ(errorOf([&] { b->applyProperties(c.map); }), c.error);
        if (!c.error.empty()) {
            // The first case also carries a valid BarWidth of 0.5. Finding 0.8 shows that the
            // whole map is checked before any entry is stored.
            EXPECT_EQ(b->getDoubleProperty("BarWidth"), 0.8);
            EXPECT_TRUE(b->getDoubleVectorProperty("XData").empty());
            EXPECT_TRUE(b->getDoubleVectorProperty("CData").empty());
        }
    }
    // Four bars take a one-row CData of four values.
    BarObject* b = bars(1)[0];
    b->GraphicsBase::setProperty("YData", row({1, 2, 3, 4}));
    EXPECT_EQ(errorOf([&] { b->applyProperties(mapOf({{"CData", row({5, 6, 7, 8})}})); }), "");
}

TEST_F(Series, BarGroupPropertiesReachEveryMember) {
    std::vector<BarObject*> g = bars(3);
    g[1]->setProperty("BarWidth", num(0.5));
    // Changes made through different members, by the single setter or by a map, have to arrive at
    // all three bars. The lower-case name shows that case is ignored in property names.
    g[2]->applyProperties(mapOf({{"barlayout", text("stacked")}, {"BaseValue", num(2)}}));
    for (BarObject* b : g) {
        EXPECT_EQ(b->getDoubleProperty("BarWidth"), 0.5);
        EXPECT_EQ(b->getStringProperty("BarLayout"), "stacked");
        EXPECT_EQ(b->getDoubleProperty("BaseValue"), 2);
    }
    // The face colour belongs to one bar, unlike the layout settings above. Setting it also turns
    // its mode to "manual", which later shields it from automatic colouring.
    g[0]->setProperty("FaceColor", row({1, 0, 0}));
    EXPECT_EQ(g[0]->getStringProperty("FaceColorMode"), "manual");
    EXPECT_EQ(numbers(g[0]->getPropertyValue("FaceColor")), (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(g[1]->getStringProperty("FaceColorMode"), "auto");
    EXPECT_NE(numbers(g[1]->getPropertyValue("FaceColor")), (std::vector<double>{1, 0, 0}));
    // A deleted member is passed over.
    HandleRegistry::instance().erase(g[2]->handle);
    // The remaining bars still list the erased handle, so the walk over the group meets one that
    // leads to no object.
    g[0]->setProperty("Horizontal", text("on"));
    EXPECT_EQ(g[1]->getStringProperty("Horizontal"), "on");
}

TEST_F(Series, BarFaceColourFollowsTheColourOrder) {
    BarObject* b = bars(1)[0];
    struct Case {
        value_ptr index;
        std::vector<double> colour;
    };
    // Indices past the seven rows wrap round: 9 gives (9 - 1) % 7 + 1 = 2. "none" gives black.
    const std::vector<Case> cases{
        {num(3), orderRow(3)}, {num(9), orderRow(2)}, {num(1), orderRow(1)}, {text("none"), {0, 0, 0}}};
    for (const Case& c : cases) {
        // The base setter stores the index without recolouring, so the colour changes through the
        // explicit call that follows.
        b->GraphicsBase::setProperty("SeriesIndex", c.index);
        b->applyAutoColor();
        EXPECT_EQ(numbers(b->getPropertyValue("FaceColor")), c.colour);
        EXPECT_EQ(b->getStringProperty("FaceColorMode"), "auto");
    }
    // A map naming SeriesIndex recolours; a manual colour stays.
    b->applyProperties(mapOf({{"SeriesIndex", num(4)}}));
    EXPECT_EQ(numbers(b->getPropertyValue("FaceColor")), orderRow(4));
    b->setProperty("FaceColor", row({0, 1, 0}));
    b->GraphicsBase::setProperty("SeriesIndex", num(5));
    b->applyAutoColor();
    EXPECT_EQ(numbers(b->getPropertyValue("FaceColor")), (std::vector<double>{0, 1, 0}));
}

TEST_F(Series, BarColourDataRangeAndStyle) {
    BarObject* b = bars(1)[0];
    double lo = -1, hi = -1;
    b->GraphicsBase::setProperty("CData", row({0.1, 0.2, 0.3}));
    // Three values from 0 to 1 on three bars are one RGB triplet, not data, so they give no range
    // for the colour limits. 4, 1, 9 cannot be a colour and count as one value per bar.
    EXPECT_FALSE(b->queryRangeFirst(&lo, &hi));
    b->GraphicsBase::setProperty("CData", row({4, 1, 9}));
    EXPECT_TRUE(b->queryRangeFirst(&lo, &hi));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 9);

    // "flat" over bar values: one colour per bar from the colormap and CLim.
    axes->setProperty("CLim", row({1, 9}));
    b->GraphicsBase::setProperty("FaceColor", text("flat"));
    b->GraphicsBase::setProperty("EdgeColor", text("none"));
    DrawRecord d = b->lineStyleRecord();
    const std::vector<double> values{4, 1, 9};
    const auto expected = resolveColorData("parula", nullptr, values, axes->effectiveCLim());
    ASSERT_TRUE(expected && d.style.faceColor);
    // One row per bar, stored by columns: the colour of bar k, counted from 0, is at k, k + 3 and
    // k + 6.
    EXPECT_EQ(valueDims(*d.style.faceColor), (std::vector<long>{3, 3}));
    EXPECT_EQ(numbers(d.style.faceColor), numbersOf(*expected));
    EXPECT_EQ(textOf(*d.style.edgeColor).value_or(""), "none");
    const LegendIcon icon = b->legendIcon();
    EXPECT_EQ(icon.parts, (std::vector<std::string>{"rectangle"}));
    const std::vector<double> e = numbersOf(*expected);
    // The icon shows a single rectangle, so it takes the first bar's colour.
    EXPECT_EQ(numbers(icon.styles[0].style.faceColor), (std::vector<double>{e[0], e[3], e[6]}));

    // RGB rows are the colours themselves.
    b->GraphicsBase::setProperty("CData", array({3, 3}, {1, 0, 0, 0, 1, 0, 0, 0, 1}));
    d = b->lineStyleRecord();
    EXPECT_EQ(numbers(d.style.faceColor), (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

// ---- Areas ----

TEST_F(Series, AreaDataChecks) {
    AreaObject* a = areas(1)[0];
    const std::string fixed = "Area 对象暂不支持 XData 属性的 set 功能。";
    EXPECT_EQ(errorOf([&] { a->setProperty("XData", row({1, 2, 3})); }), fixed);
    // XData is refused whatever the values and the case of the name, even when they equal the
    // stored ones.
    EXPECT_EQ(errorOf([&] { a->setProperty("xdata", row({4, 5, 6})); }), fixed);
    // A column may replace the stored row, since the number of values is what has to match.
    EXPECT_EQ(errorOf([&] { a->setProperty("YData", column({4, 5, 6})); }), "");
    EXPECT_EQ(a->getDoubleVectorProperty("YData"), (std::vector<double>{4, 5, 6}));
    EXPECT_EQ(errorOf([&] { a->setProperty("YData", row({1, 2})); }), "set 属性 YData 的值的大小必须与原有值的大小相同。");
    EXPECT_EQ(errorOf([&] { a->setProperty("BaseValue", num(nan)); }), "BaseValue 值应为有效数值。");
    EXPECT_EQ(a->getDoubleProperty("BaseValue"), 0);

    // A refused map stores none of its entries; the single setter checks again afterwards.
    EXPECT_EQ(errorOf([&] { a->applyProperties(mapOf({{"BaseValue", num(5)}, {"YData", row({1, 2})}})); }),
              "set 属性 YData 的值的大小必须与原有值的大小相同。");
    // BaseValue 5 is valid by itself, yet it must not be stored when another entry of the map
    // fails.
    EXPECT_EQ(a->getDoubleProperty("BaseValue"), 0);
    // The flag has to be on again even though applyProperties left with an error; otherwise the
    // next single set would go through unchecked.
    EXPECT_TRUE(a->checksEnabled);
    EXPECT_EQ(errorOf([&] { a->setProperty("YData", row({1})); }), "set 属性 YData 的值的大小必须与原有值的大小相同。");
}

TEST_F(Series, AreaFlatColoursSpreadOverTheGroup) {
    std::vector<AreaObject*> g = areas(3);
    // Member k of a group of three takes the colour at position k on the limits 1 to 3, so the
    // areas spread over the whole colormap. The result is stored by columns, so the second area
    // reads elements 1, 4 and 7.
    const std::vector<double> positions{1, 2, 3}, limits{1, 3};
    const std::vector<double> e = numbersOf(*resolveColorData("parula", nullptr, positions, limits));
    for (int k = 0; k < 3; ++k) {
        g[static_cast<std::size_t>(k)]->setProperty("FaceColor", text("flat"));
        const DrawRecord d = g[static_cast<std::size_t>(k)]->lineStyleRecord();
        EXPECT_EQ(numbers(d.style.faceColor),
                  (std::vector<double>{e[static_cast<std::size_t>(k)], e[static_cast<std::size_t>(k) + 3],
                                       e[static_cast<std::size_t>(k) + 6]}));
        // The icon's style is the drawing style as it is.
        EXPECT_EQ(numbers(g[static_cast<std::size_t>(k)]->legendIcon().styles[0].style.faceColor), numbers(d.style.faceColor));
    }
    // One series takes the colour of 1 on [1, 2]; outside a group "flat" stays text.
    AreaObject* one = areas(1)[0];
    one->setProperty("FaceColor", text("flat"));
    // Limits from 1 to 1 would have no width to map over, so the upper one is 2.
    const std::vector<double> first{1}, two{1, 2};
    EXPECT_EQ(numbers(one->lineStyleRecord().style.faceColor), numbersOf(*resolveColorData("parula", nullptr, first, two)));
    one->seriesGroup.clear();
    EXPECT_EQ(textOf(*one->lineStyleRecord().style.faceColor).value_or(""), "flat");
}

TEST_F(Series, AreaFaceColourFollowsTheColourOrder) {
    AreaObject* a = areas(1)[0];
    // The colour of row 1 is already there before any index is set by the test.
    EXPECT_EQ(numbers(a->getPropertyValue("FaceColor")), orderRow(1));
    a->applyProperties(mapOf({{"SeriesIndex", num(2)}}));
    EXPECT_EQ(numbers(a->getPropertyValue("FaceColor")), orderRow(2));
    EXPECT_EQ(a->getStringProperty("FaceColorMode"), "auto");
    a->GraphicsBase::setProperty("SeriesIndex", num(5));
    a->applyProperties(mapOf({{"LineWidth", num(2)}}));
    // The stored index is now 5, but a map without SeriesIndex does not recolour, so row 2
    // remains.
    EXPECT_EQ(numbers(a->getPropertyValue("FaceColor")), orderRow(2));
    a->applyProperties(mapOf({{"SeriesIndex", text("none")}}));
    EXPECT_EQ(numbers(a->getPropertyValue("FaceColor")), (std::vector<double>{0, 0, 0}));
    // Index 0 recolours only an empty face colour.
    a->GraphicsBase::setProperty("SeriesIndex", num(0));
    a->applyAutoColor();
    // The black left by "none" is a colour and not an empty value, so index 0 keeps it.
    EXPECT_EQ(numbers(a->getPropertyValue("FaceColor")), (std::vector<double>{0, 0, 0}));
    a->GraphicsBase::setProperty("FaceColor", empty());
    a->applyAutoColor();
    EXPECT_EQ(numbers(a->getPropertyValue("FaceColor")), orderRow(1));

    // A new colour order of the axes reaches bars and areas still in "auto".
    a->applyProperties(mapOf({{"SeriesIndex", num(2)}}));
    BarObject* b = bars(1)[0];
    b->applyProperties(mapOf({{"SeriesIndex", num(2)}}));
    // Stored by columns, the two rows are red (1, 0, 0) and green (0, 1, 0). Both series have
    // index 2 and turn green without a call on either of them.
    axes->setProperty("ColorOrder", array({2, 3}, {1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(numbers(a->getPropertyValue("FaceColor")), (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(numbers(b->getPropertyValue("FaceColor")), (std::vector<double>{0, 1, 0}));
}

}  // namespace

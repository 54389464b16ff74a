/*
 * Tests the axes object itself: how it gets its handle, what it takes from its figure, how it
 * checks and stores properties, and what a new plot command does to its contents. Creating an axes
 * registers it under its parent figure, and creating a DrawObject with the axes' handle adds it to
 * children. The NextPlot property and the nextPlotPending flag together decide whether that clears
 * earlier plots. Many checks read a property and a plain field side by side, because setters have
 * to keep the two in step. The handle registry is one shared instance, so the fixture empties it
 * on both sides of a test.
 */
#include <gtest/gtest.h>

#include <complex>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/draw_object.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;
using graph_test::row;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

class AxesObject : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
    }
    void TearDown() override { graph_test::clearObjects(); }
    HandleRegistry& registry = HandleRegistry::instance();
};

// Turns a throw into its message so that errors can be compared as text. An empty result means
// nothing was thrown, and an exception not derived from std::exception passes through to gtest.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST_F(AxesObject, HandlesComeFromTheAxesRangeOfTheParentsSide) {
    Figure& f = *new Figure(0);
    EXPECT_EQ((new Axes(f.handle, "Axes", true))->handle, 1001);
    // A null entry is enough to occupy a handle, since the search for a free one looks at the
    // registered numbers. With 1002 taken, the next axes gets 1003.
    registry.insert(1002, nullptr);
    EXPECT_EQ((new Axes(f.handle, "Axes", true))->handle, 1003);
    registry.erase(1002);

    // The argument 1 puts the figure on the other side, where the axes handles are the same
    // numbers with a minus sign and NextPlot starts as replacechildren.
    Figure& app = *new Figure(1);
    auto* ui = new Axes(app.handle, "Axes", true);
    EXPECT_EQ(ui->handle, -1001);
    EXPECT_EQ(ui->getStringProperty("NextPlot"), "replacechildren");

    // Fills the gaps up to 10000 so that no handle is free for another axes. Entries already
    // present are skipped so that the real axes are not overwritten.
    for (std::int32_t h = 1001; h <= 10000; ++h)
        if (!registry.contains(h)) registry.insert(h, nullptr);
    const std::size_t before = registry.handles().size();
    const auto childrenBefore = f.children;
    EXPECT_EQ(errorOf([&] { new Axes(f.handle, "Axes", true); }), "创建的坐标区对象超出最大限制数目！");
    // The failed constructor must leave neither a registry entry nor a child behind, as either
    // would refer to an axes that was never finished.
    EXPECT_EQ(registry.handles().size(), before);
    EXPECT_EQ(f.children, childrenBefore);
    // Starts at 1004 because 1001 and 1003 belong to real axes and must stay registered.
    for (std::int32_t h = 1004; h <= 10000; ++h) registry.erase(h);
}

TEST_F(AxesObject, AFigureGivesTheBoxesItsColoursAndTheAxesTheirLabels) {
    Figure& f = *new Figure(0);
    // Has to be set before the axes is created, because the new axes takes its ColorOrder from the
    // figure at that moment.
    f.colorOrder = {{1, 0, 0}, {0, 1, 0}};
    auto& axes = *new Axes(f.handle, "Axes", true);
    EXPECT_EQ(std::vector<int>(axes.viewportBox, axes.viewportBox + 4), (std::vector<int>{0, 0, 800, 690}));
    EXPECT_EQ(std::vector<int>(axes.plotBoxRect, axes.plotBoxRect + 4), (std::vector<int>{104, 101, 619, 473}));
    EXPECT_EQ(axes.getMatrixProperty("ColorOrder"), (std::vector<std::vector<double>>{{1, 0, 0}, {0, 1, 0}}));
    EXPECT_EQ(axes.getPropertyValue("Colormap"), f.getPropertyValue("Colormap"));
    const std::vector<double> ticks = axes.getDoubleVectorProperty("YTick");
    ASSERT_EQ(ticks.size(), 11u);
    // Compared with a tolerance because multiples of 0.1 are not exact in binary: 0.1 * 3 gives
    // 0.30000000000000004.
    for (int k = 0; k <= 10; ++k) EXPECT_NEAR(ticks[k], 0.1 * k, 1e-12);
    EXPECT_EQ(axes.getStringVectorProperty("YTickLabel"),
              (std::vector<std::string>{"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1"}));

    struct Case {
        const char* property;
        const char* weight;
    };
    for (const Case& c : std::vector<Case>{{"XLabel", "normal"},
                                           {"YLabel", "normal"},
                                           {"ZLabel", "normal"},
                                           {"Title", "bold"},
                                           {"Subtitle", "normal"}}) {
        const value_ptr v = axes.getPropertyValue(c.property);
        ASSERT_TRUE(v) << c.property;
        // A label property holds the handle of a Text object and not the text itself, so the
        // object has to be looked up. The assertion after it ends the test before a null pointer
        // could be used.
        const GraphicsBase* label = registry.find(handleOfValue(*v));
        ASSERT_NE(label, nullptr) << c.property;
        EXPECT_EQ(label->typeName, "Text");
        EXPECT_EQ(label->parent, axes.handle);
        EXPECT_EQ(handleOfValue(*label->getPropertyValue("Parent")), axes.handle);
        EXPECT_DOUBLE_EQ(label->getDoubleProperty("FontSize"), 13.2) << c.property;
        EXPECT_EQ(label->getStringProperty("FontWeight"), c.weight) << c.property;
    }
    // Labels are no children.
    EXPECT_TRUE(axes.children.empty());

    // A title deleted elsewhere is made again at the next reset, under the one "title" entry.
    const std::int32_t oldTitle = handleOfValue(*axes.getPropertyValue("Title"));
    destroyObject(oldTitle);
    // The new size is there to be undone: after the reset the remade title has 13.2 again, not a
    // size based on 20.
    axes.setProperty("FontSize", std::make_shared<const zelv::za_obj>(20.0));
    axes.restoreDefaults();
    const GraphicsBase* title = axes.findLabel("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(handleOfValue(*axes.getPropertyValue("Title")), title->handle);
    EXPECT_DOUBLE_EQ(title->getDoubleProperty("FontSize"), 13.2);
    // Still five entries, so the new title took over the old key instead of adding a sixth.
    EXPECT_EQ(axes.labelMap.size(), 5u);

    // Deleting the axes takes the labels with it.
    std::vector<std::int32_t> labels;
    // The handles are copied first because labelMap belongs to the axes and is gone once the axes
    // is destroyed.
    for (const auto& [name, h] : axes.labelMap) labels.push_back(h);
    destroyObject(axes.handle);
    for (std::int32_t h : labels) EXPECT_FALSE(registry.contains(h)) << h;
}

value_ptr num(double v) { return std::make_shared<const zelv::za_obj>(v); }

TEST_F(AxesObject, LimitsOfALogarithmicAxisMoveToOneSideOfZero) {
    struct Case {
        std::vector<double> range, in, out;
    };
    // The pair Inf, -Inf is an empty range, the result of taking a minimum and maximum over no
    // data.
    const std::vector<double> data{0.5, 200}, none{inf, -inf};
    // A lower end of 0 takes the data minimum, so 0 to 100 becomes 0.5 to 100. A negative lower
    // end under a positive upper one becomes 1, or 0.1 when the upper end is only 5. Two zeros
    // give the data range, or 0.1 to 10 without data. Equal ends spread by a factor of ten each
    // way, so 3 gives 0.3 to 30. A reversed pair and a pair already on one side stay unchanged.
    for (const Case& c : std::vector<Case>{{data, {0, 100}, {0.5, 100}},
                                           {data, {-5, 50}, {1, 50}},
                                           {data, {-5, 5}, {0.1, 5}},
                                           {data, {0, 0}, {0.5, 200}},
                                           {none, {0, 0}, {0.1, 10}},
                                           {data, {3, 3}, {0.3, 30}},
                                           {data, {-2, -2}, {-20, -0.2}},
                                           {none, {0, -5}, {0, -5}},
                                           {none, {-50, 0}, {-50, -1}},
                                           {none, {-5, 0}, {-5, -0.1}},
                                           {data, {-50, 0}, {-50, 200}},
                                           {data, {2, 8}, {2, 8}}}) {
        // Copied out of the case because fixLogLimits changes both ends in place, and the failure
        // text still needs the input.
        double lo = c.in[0], hi = c.in[1];
        Axes::fixLogLimits(lo, hi, c.range);
        EXPECT_NEAR(lo, c.out[0], 1e-12) << c.in[0] << " " << c.in[1];
        EXPECT_NEAR(hi, c.out[1], 1e-12) << c.in[0] << " " << c.in[1];
    }
    Figure& f = *new Figure(0);
    auto& axes = *new Axes(f.handle, "Axes", true);
    axes.setProperty("XScale", textValue("log"));
    // Filled in by hand since no update has run that would collect it from data. The setter then
    // applies the same correction as above, turning -5 into 1, and stores the result under XLim
    // although the name was given in lower case.
    axes.logDataRange[0] = data;
    axes.setProperty("xlim", row({-5, 50}));
    EXPECT_EQ(axes.getDoubleVectorProperty("XLim"), (std::vector<double>{1, 50}));
    EXPECT_EQ(axes.getStringProperty("XLimMode"), "manual");
}

TEST_F(AxesObject, SettingChecksLimitsRotationsAndRatiosAndMarksModes) {
    Figure& f = *new Figure(0);
    auto& axes = *new Axes(f.handle, "Axes", true);
    // Cleared first so that the flag found afterwards can only have been raised by the setter.
    axes.tickDirty[0] = false;
    EXPECT_TRUE(axes.setProperty("xlim", row({0, 1})));
    EXPECT_EQ(axes.getStringProperty("XLimMode"), "manual");
    EXPECT_TRUE(axes.tickDirty[0]);

    axes.propertiesApplied = true;
    const auto before = axes.getPropertyValue("XLim");
    // Equal ends, reversed ends, a NaN and a third element each break the rule in the message. The
    // stored value must be the same after all four attempts, so the check has to come before the
    // write.
    for (const std::vector<double>& bad : std::vector<std::vector<double>>{{1, 1}, {2, 1}, {nan, 1}, {0, 1, 2}})
        EXPECT_EQ(errorOf([&] { axes.setProperty("XLim", rowValue(bad)); }),
                  "Axes 属性 XLim 的值必须是数值类型的 1x2 向量，其中第二个元素大于第一个元素或为 Inf。");
    EXPECT_EQ(axes.getPropertyValue("XLim"), before);
    // The message repeats the property name as the caller spelled it, here in lower case.
    EXPECT_EQ(errorOf([&] { axes.setProperty("clim", row({3, 3})); }),
              "Axes 属性 clim 的值必须是数值类型的 1x2 向量，其中第二个元素大于第一个元素或为 Inf。");
    EXPECT_TRUE(axes.setProperty("XLim", row({0, inf})));

    // The stored ratio is divided by 2, so the proportions stay and the smallest number is 1.
    // Setting it also switches the mode to manual.
    axes.setProperty("PlotBoxAspectRatio", row({2, 4, 8}));
    EXPECT_EQ(axes.getDoubleVectorProperty("PlotBoxAspectRatio"), (std::vector<double>{1, 2, 4}));
    EXPECT_EQ(axes.getStringProperty("PlotBoxAspectRatioMode"), "manual");

    const char* rotation = "旋转值必须是以度为单位的标量角度。";
    EXPECT_EQ(errorOf([&] { axes.setProperty("XTickLabelRotation", std::make_shared<const zelv::za_obj>(std::complex<double>(1, 2))); }),
              rotation);
    EXPECT_EQ(errorOf([&] { axes.setProperty("XTickLabelRotation", num(inf)); }), rotation);
    // An integer scalar is accepted and keeps its type; it is not converted to double on the way
    // in.
    const value_ptr int8Value = zelv::za_obj::make_matrix<std::int8_t>(1, 1, {45});
    EXPECT_TRUE(axes.setProperty("XTickLabelRotation", int8Value));
    EXPECT_EQ(axes.getPropertyValue("XTickLabelRotation")->type(), zelv::ZA_INT8);
    EXPECT_EQ(axes.getStringProperty("XTickLabelRotationMode"), "manual");
    // The mode value is recognised in capitals as well, and returning to automatic puts the angle
    // back to 0.
    axes.setProperty("XTickLabelRotationMode", textValue("AUTO"));
    EXPECT_EQ(axes.getDoubleProperty("XTickLabelRotation"), 0);

    // Setting the same scale again clears the flags.
    axes.setProperty("YScale", textValue("log"));
    EXPECT_TRUE(axes.logScale[1] && axes.scaleChanged && axes.tickDirty[1]);
    axes.setProperty("YScale", textValue("log"));
    EXPECT_FALSE(axes.scaleChanged || axes.tickDirty[1]);
    // Discards whatever was printed so far, so that the comparison below sees the text of the next
    // call alone.
    graph_test::takeOutput();
    // The y axis is still logarithmic at this point, which triggers the warning. It is no refusal:
    // the mode becomes manual all the same.
    axes.setProperty("DataAspectRatio", row({1, 1, 1}));
    EXPECT_EQ(graph_test::takeOutput(),
              "警告：更新对数坐标轴比例出错。\n     对数坐标轴暂不支持设置 DataAspectRatio 或 PlotBoxAspectRatio。 \n");
    EXPECT_EQ(axes.getStringProperty("DataAspectRatioMode"), "manual");

    for (bool& d : axes.tickDirty) d = false;
    axes.setProperty("view", row({10, 10}));
    EXPECT_FALSE(axes.tickDirty[0]);
    axes.setProperty("View", row({10, 10}));
    EXPECT_TRUE(axes.tickDirty[0] && axes.tickDirty[2]);

    axes.setProperty("Visible", textValue("off"));
    EXPECT_FALSE(axes.visibleFlag);
    // Setting a minor grid by hand is recorded by name in addition to the property.
    axes.setProperty("XMinorGrid", textValue("on"));
    EXPECT_EQ(axes.minorGridOverrides.count("XMinorGrid"), 1u);

    // A font change reaches the labels.
    axes.setProperty("FontSize", num(10));
    EXPECT_EQ(axes.getStringProperty("FontSizeMode"), "manual");
    EXPECT_DOUBLE_EQ(axes.findLabel("title")->getDoubleProperty("FontSize"), 11);
}

// One plot command of `series` objects: only the first sees the command start.
std::vector<std::int32_t> plotCommand(Axes& axes, int series, const char* kind = "line") {
    std::vector<std::int32_t> made;
    for (int k = 0; k < series; ++k) {
        made.push_back((new DrawObject(axes.handle, "Line", kind))->handle);
        // Lowered after the first object so that the remaining series join it. Left raised, each
        // series would count as a new command and could remove the one before.
        axes.nextPlotPending = false;
    }
    // Raised again so that the next call starts a new command and NextPlot takes effect once more.
    axes.nextPlotPending = true;
    return made;
}

TEST_F(AxesObject, NextPlotReplaceKeepsOnlyTheLastCommandAndRestoresDefaults) {
    Figure& f = *new Figure(0);
    auto& axes = *new Axes(f.handle, "Axes", true);
    ASSERT_EQ(axes.getStringProperty("NextPlot"), "replace");
    plotCommand(axes, 2);
    const auto position = rowValue({0.2, 0.2, 0.5, 0.5});
    axes.setProperty("Position", position);
    axes.setProperty("Units", textValue("normalized"));
    axes.setProperty("XScale", textValue("log"));
    // The first object of this command triggers the replacement. Both earlier lines go and XScale
    // returns to linear together with its logScale flag, but Position and Units survive the reset.
    // The series count starts over, so three lines leave NextSeriesIndex at 4.
    const auto second = plotCommand(axes, 3);
    EXPECT_EQ(axes.children, second);
    EXPECT_EQ(axes.getStringProperty("XScale"), "linear");
    EXPECT_FALSE(axes.logScale[0]);
    EXPECT_EQ(axes.getDoubleVectorProperty("Position"), (std::vector<double>{0.2, 0.2, 0.5, 0.5}));
    EXPECT_EQ(axes.getStringProperty("Units"), "normalized");
    EXPECT_NE(axes.findLabel("title"), nullptr);
    EXPECT_EQ(axes.getDoubleProperty("NextSeriesIndex"), 4);
}

TEST_F(AxesObject, NextPlotReplaceChildrenKeepsSettingsAndRestartsTheCycling) {
    Figure& f = *new Figure(0);
    auto& axes = *new Axes(f.handle, "Axes", true);
    axes.setProperty("NextPlot", textValue("replacechildren"));
    plotCommand(axes, 3);
    EXPECT_EQ(axes.getDoubleProperty("ColorOrderIndex"), 4);
    // Set while the scale is still linear, because on a logarithmic axis the setter could move the
    // lower end away from 0.
    axes.setProperty("XLim", row({0, 5}));
    axes.setProperty("XScale", textValue("log"));
    // Comparing handles shows that the title is the same object afterwards and not a replacement
    // with the same look.
    const std::int32_t title = axes.findLabel("title")->handle;
    const auto one = plotCommand(axes, 1);
    EXPECT_EQ(axes.children, one);
    EXPECT_EQ(axes.getDoubleVectorProperty("XLim"), (std::vector<double>{0, 5}));
    EXPECT_EQ(axes.getStringProperty("XScale"), "log");
    EXPECT_EQ(axes.findLabel("title")->handle, title);
    // The single new line uses index 1 and leaves 2 for the next. Without a restart the count
    // would have gone on from 4.
    EXPECT_EQ(axes.getDoubleProperty("ColorOrderIndex"), 2);
    EXPECT_EQ(registry.find(one[0])->getDoubleProperty("SeriesIndex"), 1);
}

TEST_F(AxesObject, SpyPlotsDoNotAdvanceTheColoursAndOnlyPlotObjectsAreChildren) {
    Figure& f = *new Figure(0);
    auto& axes = *new Axes(f.handle, "Axes", true);
    // Needed so that the second command keeps the first line; replacing would restart the counters
    // and hide whether the spy plot moved them.
    axes.setProperty("NextPlot", textValue("add"));
    plotCommand(axes, 1);
    const auto spy = plotCommand(axes, 1, "Spy");
    EXPECT_EQ(axes.getDoubleProperty("ColorOrderIndex"), 2);
    EXPECT_EQ(registry.find(spy[0])->getDoubleProperty("SeriesIndex"), 1);
    EXPECT_EQ(axes.getDoubleProperty("NextSeriesIndex"), 2);

    // Another kind of object is refused and changes nothing.
    Figure& other = *new Figure(0);
    const auto children = axes.children;
    EXPECT_EQ(errorOf([&] { axes.addChild(other.handle); }), "创建图像对象失败。");
    // A handle that is not registered gets the same error as a figure's handle, which exists but
    // is no plot object.
    EXPECT_EQ(errorOf([&] { axes.addChild(123456); }), "创建图像对象失败。");
    EXPECT_EQ(axes.children, children);
}

TEST_F(AxesObject, ColourOrderRowsWrapAroundFromOne) {
    Figure& f = *new Figure(0);
    auto& axes = *new Axes(f.handle, "Axes", true);
    std::vector<std::vector<double>> rows;
    // The red part identifies the row: row k, counted from zero, holds k / 10.
    for (int k = 0; k < 7; ++k) rows.push_back({k / 10.0, 0, 0});
    axes.GraphicsBase::setProperty("ColorOrder", makeRowsMatrixValue(rows));
    struct Case {
        int index;
        bool found;
        double red;
    };
    // Index 1 is the first row, so 7 reads 0.6 from the last of the seven and 8 wraps back to red
    // 0. Index 0 is treated like 1, while a negative index returns false and its colour is not
    // looked at.
    for (const Case& c : std::vector<Case>{{0, true, 0}, {1, true, 0}, {2, true, 0.1}, {7, true, 0.6}, {8, true, 0}, {-1, false, 0}}) {
        std::vector<double> rgb;
        EXPECT_EQ(axes.colorOrderEntry(c.index, rgb), c.found) << c.index;
        if (c.found) {
            EXPECT_EQ(rgb[0], c.red) << c.index;
        }
    }
}

}  // namespace

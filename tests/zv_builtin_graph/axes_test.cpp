#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/draw_object.hpp"
#include "objects/figure.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/value_text.hpp"
#include "support/graph_stand_in.hpp"

namespace {

using namespace zelv::graph;

class AxesObject : public ::testing::Test {
protected:
    void SetUp() override {
        graph_test::install();
        graph_test::clearObjects();
    }
    void TearDown() override { graph_test::clearObjects(); }
    HandleRegistry& registry = HandleRegistry::instance();
};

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
    registry.insert(1002, nullptr);
    EXPECT_EQ((new Axes(f.handle, "Axes", true))->handle, 1003);
    registry.erase(1002);

    Figure& app = *new Figure(1);
    auto* ui = new Axes(app.handle, "Axes", true);
    EXPECT_EQ(ui->handle, -1001);
    EXPECT_EQ(ui->getStringProperty("NextPlot"), "replacechildren");

    for (std::int32_t h = 1001; h <= 10000; ++h)
        if (!registry.contains(h)) registry.insert(h, nullptr);
    const std::size_t before = registry.handles().size();
    const auto childrenBefore = f.children;
    EXPECT_EQ(errorOf([&] { new Axes(f.handle, "Axes", true); }), "创建的坐标区对象超出最大限制数目！");
    EXPECT_EQ(registry.handles().size(), before);
    EXPECT_EQ(f.children, childrenBefore);
    for (std::int32_t h = 1004; h <= 10000; ++h) registry.erase(h);
}

TEST_F(AxesObject, AFigureGivesTheBoxesItsColoursAndTheAxesTheirLabels) {
    Figure& f = *new Figure(0);
    f.defaultColours = {{1, 0, 0}, {0, 1, 0}};
    auto& axes = *new Axes(f.handle, "Axes", true);
    EXPECT_EQ(std::vector<int>(axes.viewportBox, axes.viewportBox + 4), (std::vector<int>{0, 0, 800, 690}));
    EXPECT_EQ(std::vector<int>(axes.plotBoxRect, axes.plotBoxRect + 4), (std::vector<int>{104, 101, 619, 473}));
    EXPECT_EQ(axes.getMatrixProperty("ColorOrder"), (std::vector<std::vector<double>>{{1, 0, 0}, {0, 1, 0}}));
    EXPECT_EQ(axes.getPropertyValue("Colormap"), f.getPropertyValue("Colormap"));
    const std::vector<double> ticks = axes.getDoubleVectorProperty("YTick");
    ASSERT_EQ(ticks.size(), 11u);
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
    axes.setProperty("FontSize", std::make_shared<const zelv::za_obj>(20.0));
    axes.restoreDefaults();
    const GraphicsBase* title = axes.findLabel("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(handleOfValue(*axes.getPropertyValue("Title")), title->handle);
    EXPECT_DOUBLE_EQ(title->getDoubleProperty("FontSize"), 13.2);
    EXPECT_EQ(axes.labelMap.size(), 5u);

    // Deleting the axes takes the labels with it.
    std::vector<std::int32_t> labels;
    for (const auto& [name, h] : axes.labelMap) labels.push_back(h);
    destroyObject(axes.handle);
    for (std::int32_t h : labels) EXPECT_FALSE(registry.contains(h)) << h;
}

}  // namespace

/*
 * Sizes a standalone chart inside its owner and derives one of its position rectangles from the
 * other. attachChart enters the chart in the handle registry, takes its viewport and pixel boxes
 * from the owner's size and links the two, while applyChartInsets works on the stored position
 * properties alone.
 */
#include "objects/chart_layout.hpp"

#include <algorithm>
#include <iterator>
#include <string>

#include "objects/axes.hpp"
#include "objects/handle_registry.hpp"
#include "objects/property_map.hpp"
#include "objects/value_text.hpp"

namespace zelv::graph {

void attachChart(Axis& chart, GraphicsBase& owner, std::int32_t outerBox[4], std::int32_t innerBox[4]) {
    HandleRegistry& registry = HandleRegistry::instance();
    registry.insert(chart.handle, &chart);
    // These defaults also stay in force when a non-figure owner's Position does not hold four
    // numbers.
    double w = 800, h = 690;
    if (owner.className != "Figure") {
        const std::vector<double> box = owner.getDoubleVectorProperty("Position");
        if (box.size() == 4) {
            w = box[2];
            h = box[3];
        }
    }
    chart.viewportWidth = static_cast<std::int32_t>(w);
    chart.viewportHeight = static_cast<std::int32_t>(h);
    const std::int32_t outer[4] = {0, 0, chart.viewportWidth, chart.viewportHeight};
    // Fractions of the size, cut to whole pixels: 800 by 690 gives {104, 101, 619, 473}.
    const std::int32_t inner[4] = {static_cast<std::int32_t>(0.131 * w), static_cast<std::int32_t>(0.147 * h),
                                   static_cast<std::int32_t>(0.774 * w), static_cast<std::int32_t>(0.686 * h)};
    std::copy(std::begin(outer), std::end(outer), outerBox);
    std::copy(std::begin(inner), std::end(inner), innerBox);
    attachNewAxes(chart, owner);
    if (GraphicsBase* above = registry.find(owner.parent)) above->updateChildrenProperty();
    chart.updateParentProperty();
}

void applyChartInsets(GraphicsBase& chart, const std::vector<double>& I) {
    if (I.size() != 4) return;
    const std::vector<double> outer = chart.getDoubleVectorProperty("OuterPosition");
    const std::vector<double> inner = chart.getDoubleVectorProperty("Position");
    if (equalsIgnoringCase(chart.getStringProperty("PositionConstraint"), "outerposition") && outer.size() == 4) {
        // Outer {0, 0, 1, 1} with insets {0.1, 0.1, 0.05, 0.05} gives {0.1, 0.1, 0.85, 0.85}.
        const value_ptr p = rowValue({outer[0] + I[0], outer[1] + I[1], outer[2] - I[0] - I[2], outer[3] - I[1] - I[3]});
        // The qualified call bypasses any setProperty override of the chart.
        chart.GraphicsBase::setProperty("Position", p);
        chart.GraphicsBase::setProperty("InnerPosition", p);
    } else if (inner.size() == 4) {
        chart.GraphicsBase::setProperty(
            "OuterPosition", rowValue({inner[0] - I[0], inner[1] - I[1], inner[2] + I[0] + I[2], inner[3] + I[1] + I[3]}));
    }
}

}  // namespace zelv::graph

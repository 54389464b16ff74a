/*
 * Finds the parent of a standalone chart and clears the spot the chart will take.
 * chartParentArguments sets the two argument flags in a ChartPlace; placeChart must then get the
 * same inputs and the same ChartPlace, since it reads in[0] on the strength of those flags. The
 * hold check runs before the old axes are removed, so a refusal leaves them in place.
 */
#include "plot2d/chart_parent.hpp"

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/value_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/target_axes.hpp"

namespace zelv::graph {

std::size_t chartParentArguments(const inputs_t& in, ChartPlace& place) {
    place.figureArgument = !in.empty() && isFigureValue(in[0]);
    place.containerArgument = !in.empty() && !place.figureArgument && isHandleOfType(in[0], "Container", true) == 0;
    return place.figureArgument || place.containerArgument ? 1 : 0;
}

void placeChart(const inputs_t& in, ChartPlace& place, const char* holdMessage) {
    HandleRegistry& registry = HandleRegistry::instance();
    // Looks up a handle, -1 standing for no object, and raises holdMessage if what it finds has
    // NextPlot set to "add".
    const auto held = [&](std::int32_t h) -> GraphicsBase* {
        GraphicsBase* o = h == -1 ? nullptr : registry.find(h);
        if (o && o->hasProperty("NextPlot") && equalsIgnoringCase(o->getStringProperty("NextPlot"), "add"))
            msg::arg_error(holdMessage, o->typeName.c_str());
        return o;
    };
    std::int32_t current = -1;
    if (place.figureArgument || place.containerArgument) {
        const za_obj* given = in[0].get();
        place.parent = registry.find(handleOfValue(*given));
        if (!place.parent) msg::arg_error("图形句柄不存在。");
        if (auto* f = dynamic_cast<Figure*>(place.parent))
            current = f->currentAxes();
        else
            current = place.parent->currentChild;
    } else {
        // Checked before the figure's own NextPlot is carried out.
        if (Figure* f = registry.findFigure(registry.root(false).currentChild)) held(f->currentAxes());
        place.parent = &currentFigure(place.figureCreated, true);
        current = static_cast<Figure*>(place.parent)->currentAxes();
    }
    GraphicsBase* old = held(current);
    auto* axes = dynamic_cast<Axis*>(old);
    if (!axes) return;
    // The grid cell is copied out first, because axes must not be read once destroyObject has run.
    place.rows = axes->gridRow;
    place.columns = axes->gridColumn;
    place.cells = axes->gridSpan;
    place.parent->removeChild(axes->handle);
    destroyObject(axes->handle);
    place.replaced = true;
}

}  // namespace zelv::graph

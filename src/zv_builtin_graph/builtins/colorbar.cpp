// colorbar: the colour bar of an axes made, updated or deleted; the bar's draw and change handlers.
#include <cmath>
#include <string>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "builtins/colorbar_builtin.hpp"
#include "objects/axes.hpp"
#include "objects/colorbar_object.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/text_object.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plotting/handle_args.hpp"
#include "plotting/name_value.hpp"
#include "properties/property_check.hpp"
#include "queue/callback_queue.hpp"
#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"
#include "render/text_drawing.hpp"
#include "text/text_measure.hpp"

namespace zelv::graph {

namespace {

const char* const unrecognised = "输入无法识别。";

// Null and non-text values become an empty string, so callers can compare the result with a word
// without checking the type first.
std::string textOrEmpty(const value_ptr& v) {
    if (!v || (v->type() != ZA_CHAR && v->type() != ZA_STRING)) return {};
    return textOf(*v).value_or(std::string());
}

// The bar of the axes that their figure holds (the last one in child order); null when none.
ColorBarObject* existingBar(const Axis& axes) {
    HandleRegistry& registry = HandleRegistry::instance();
    const GraphicsBase* figure = registry.find(axes.parent);
    if (!figure) return nullptr;
    ColorBarObject* found = nullptr;
    // The loop does not stop at the first match, so with several bars for these axes the last one
    // wins.
    for (std::int32_t h : std::vector<std::int32_t>(figure->children)) {
        auto* bar = dynamic_cast<ColorBarObject*>(registry.find(h));
        if (bar && bar->typeName == "ColorBar" && bar->hostAxes == axes.handle) found = bar;
    }
    return found;
}

void discardBar(ColorBarObject* bar, Axis* axes) {
    const std::int32_t h = bar->handle;
    // The parent and the axes drop the handle before the object is destroyed, so neither list
    // keeps a handle to a dead object. The axes are null for a bar that was never added to them.
    if (GraphicsBase* parent = HandleRegistry::instance().find(bar->parent)) parent->removeChild(h);
    if (axes) axes->removePlotChild(h);
    destroyObject(h);
}

void deleteBar(ColorBarObject* bar, Axis& axes, outputs_t& out) {
    discardBar(bar, &axes);
    // The refresh comes after the removal, so the axes are recomputed without the bar. The output
    // is set to an empty handle list.
    axes.refresh();
    CallBack::instance().post(axes.parent, -1, -1);
    setHandleOutput(out[0], {});
}

}  // namespace

void colorbar(inputs_t& in, outputs_t& out) {
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // t is the index of the first argument after an optional leading handle, 0 or 1.
    const std::size_t t = !in.empty() && isHandleValue(in[0]) ? 1 : 0;
    NameValueMap pairs;
    value_ptr location;
    bool offGiven = false;
    if (in.size() != t) {
        std::size_t leading = 0;
        applyNameValuePairs(in, "ColorBar", leading, pairs);
        // The arguments before the name-value pairs are each tried as a Location first; only one
        // that is not a valid location can be the word off, matched here in lower case. If several
        // locations are given, the last one is kept.
        for (std::size_t k = t; k < leading; ++k) {
            std::string name = "Location";
            value_ptr stored;
            if (validatePropertyValue("ColorBar", name, in[k], stored) == PropertyCheck::Ok) {
                location = stored;
            } else if (textOrEmpty(in[k]) == "off") {
                offGiven = true;
            } else {
                msg::arg_error(unrecognised);
            }
        }
    }
    // Limits are checked before the target is looked up or a bar is made, so bad limits change
    // nothing.
    for (const auto& [name, value] : pairs.entries)
        if (name == "Limits") ColorBarObject::checkLimits(name, value);

    HandleRegistry& registry = HandleRegistry::instance();
    Axis* axes = nullptr;
    ColorBarObject* named = nullptr;
    if (t == 0) {
        axes = dynamic_cast<Axis*>(resolveAxes(nullptr, false));
    } else {
        // A cell of handles must hold exactly one, because a call works on a single target.
        if (in[0]->type() == ZA_CELL && in[0]->payload<cell_array>().size() != 1) msg::arg_error(unrecognised);
        GraphicsBase* object = registry.find(handleOfValue(*in[0]));
        if (!object) msg::arg_error(unrecognised);
        // The handle may name axes or a bar. For a bar, the axes come from its hostAxes, so the
        // code below has valid axes in both cases.
        if (object->className == "Axis") {
            axes = dynamic_cast<Axis*>(object);
        } else {
            named = dynamic_cast<ColorBarObject*>(object);
            if (!named || object->typeName != "ColorBar") msg::arg_error(unrecognised);
            // A bar whose axes are gone cannot be shown or named any more.
            axes = dynamic_cast<Axis*>(registry.find(named->hostAxes));
            if (!axes || axes->beingDeleted) msg::arg_error(unrecognised);
        }
    }
    if (!axes) msg::arg_error(unrecognised);

    // A heatmap gets no bar object; its ColorbarVisible property is switched instead. With m
    // counting the arguments after the handle, none turns it on, a lone off turns it off, and
    // anything else is an error.
    if (axes->typeName == "HeatmapChart") {
        const std::size_t m = in.size() - t;
        std::string visible;
        if (m == 0)
            visible = "on";
        else if (m == 1 && offGiven)
            visible = "off";
        else
            msg::arg_error("将 colorbar 与 heatmap 结合使用时，指定的选项无效。");
        axes->setProperty("ColorbarVisible", textValue(visible));
        CallBack::instance().post(axes->parent, -1, -1);
        return;
    }
    if (axes->typeName == "PieChart") msg::arg_error("不支持将 colorbar 与 piechart 结合使用。");

    if (named) {
        // A bar given by its handle can only be switched off; here the word matches in any letter
        // case.
        if (in.size() < 2 || !equalsIgnoringCase(textOrEmpty(in[1]), "off"))
            msg::arg_error("颜色栏句柄必须后跟 'off'。");
        deleteBar(named, *axes, out);
        return;
    }
    ColorBarObject* bar = existingBar(*axes);
    if (offGiven) {
        if (bar) {
            deleteBar(bar, *axes, out);
            return;
        }
        // Switching off a bar that does not exist is not an error: the axes are still refreshed
        // and the output is an empty handle list.
        axes->refresh();
        CallBack::instance().post(axes->parent, -1, -1);
        setHandleOutput(out[0], {});
        return;
    }
    // Remembers whether this call created the bar, since a failure below may discard only a new
    // one. An existing bar survives the failure and keeps the properties set before it.
    const bool made = bar == nullptr;
    if (made) bar = new ColorBarObject(axes->parent, "ColorBar", "Colorbar");
    try {
        // Pairs are applied in the order they were recorded, and the positional location comes
        // last, so it overrides a Location pair.
        for (const std::string& name : pairs.order) bar->setProperty(name, pairs.entries.at(name));
        if (location) bar->setProperty("Location", location);
    } catch (...) {
        if (made) discardBar(bar, nullptr);
        throw;
    }
    // The bar joins the axes only after every property was accepted, which is why the failure path
    // above passes no axes to discardBar.
    axes->addPlotChild(bar->handle);
    // A bar keeps its label through later calls.
    if (!bar->label) {
        auto* label = new TextObject(bar->handle, "Text", "Colorbar");
        label->setProperty("Rotation", std::make_shared<const za_obj>(90.0));
        label->setProperty("HorizontalAlignment", textValue("center"));
        label->setProperty("VerticalAlignment", textValue("top"));
        // The qualified call goes straight to the base class and bypasses any override of
        // setProperty in ColorBarObject. The pointer stored next is what the drawing code uses and
        // what stops a second label from being made.
        bar->GraphicsBase::setProperty("Label", handleValueOf(*label));
        bar->label = label;
    }
    // This link is what existingBar and the drawing code use to match a bar with its axes; without
    // it the next call would make a second bar.
    bar->hostAxes = axes->handle;
    // The limits have to be stored before updateLimits runs, and the layout follows the refresh so
    // that it works from up-to-date axes.
    bar->colorLimits = colorLimitRule(*axes, false);
    bar->updateLimits();
    axes->refresh();
    layoutColorBar(*bar, *axes);
    CallBack::instance().post(axes->parent, -1, -1);
    setHandleOutput(out[0], {bar});
}

void drawColorBarOn(OpenglRender& render, GraphicsBase* object) {
    auto* bar = dynamic_cast<ColorBarObject*>(object);
    if (!bar || bar->typeName != "ColorBar" || bar->getStringProperty("Visible") == "off") return;
    auto* axes = dynamic_cast<Axis*>(HandleRegistry::instance().find(bar->hostAxes));
    if (!axes || axes->beingDeleted) return;
    // The layout is redone on each draw, before any geometry is read, so the strip, ticks and
    // label anchors fit the present axes.
    layoutColorBar(*bar, *axes);
    DrawTarget& target = render.target();
    if (!bar->stripVertices.empty()) {
        std::vector<std::array<double, 4>> colours;
        colours.reserve(bar->stripColors.size());
        for (const auto& c : bar->stripColors) colours.push_back({c[0], c[1], c[2], 1.0});
        // Every four vertices form one polygon: 256 vertices give 64 counts of 4. The colours get
        // full opacity.
        target.drawColoured(Primitive::Polygon, bar->stripVertices, colours,
                            std::vector<int>(bar->stripVertices.size() / 4, 4));
    }
    const std::vector<double> colour = bar->color();
    // The colour applies to the outline, ticks and labels; without three components only the strip
    // is drawn.
    if (colour.size() != 3) return;
    // Converts points to pixels at 72 points per inch: 0.5 points at 144 dpi give a width of 1
    // pixel.
    const double width = bar->lineWidth() * render.dpi() / 72;
    if (bar->getStringProperty("Box") == "on" && bar->outline.size() == 4) {
        target.setColor(colour[0], colour[1], colour[2], 1);
        target.setLineWidth(width);
        target.draw(Primitive::LineLoop, bar->outline, {4});
    }
    if (bar->ticks.empty()) return;
    target.setColor(colour[0], colour[1], colour[2], 1);
    target.setLineWidth(width);
    // Two points make one tick segment, so 12 points give 6 separate lines.
    target.draw(Primitive::Lines, bar->tickSegments, std::vector<int>(bar->tickSegments.size() / 2, 2));
    // Leaving here for an empty list also keeps the modulo below from dividing by zero.
    if (bar->tickLabels.empty()) return;
    GraphFont font = bar->font();
    font.textColor = rowValue(colour);
    const std::array<double, 4> rgba{colour[0], colour[1], colour[2], 1.0};
    for (std::size_t k = 0; k < bar->tickLabelAnchors.size(); ++k) {
        // Labels repeat when there are more anchors than texts: with 3 labels and 5 anchors the
        // indices run 0, 1, 2, 0, 1.
        const std::string& text = bar->tickLabels[k % bar->tickLabels.size()];
        const TextExtent e = measureText(text, font);
        const Point3& a = bar->tickLabelAnchors[k];
        // The text is moved up by its rounded height and cut to whole pixels: an anchor y of 100.6
        // and a height of 12.4 give 88.6, drawn at 88.
        target.drawText({text}, font, rgba, std::trunc(a.x), std::trunc(a.y - std::round(e.height)), 0);
    }
    if (bar->label) drawTextObjectOn(render, *bar->label, bar->hostAxes);
}

void drawColorBar(GraphicsBase* object) {
    // An object without a render target is skipped silently.
    if (OpenglRender* render = renderTargetOf(object)) drawColorBarOn(*render, object);
}

namespace {
const TypeHandlerRow colorbarHandlers[] = {{"Colorbar", &drawColorBar, &refreshColorBarLimits}};
// The handlers are registered as a side effect of initialising this constant at program start; the
// comma expression only supplies its value, 0.
const int colorbarHandlersEntered = (registerTypeHandlers(colorbarHandlers), 0);
}  // namespace

}  // namespace zelv::graph

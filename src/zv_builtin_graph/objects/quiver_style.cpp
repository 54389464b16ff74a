/*
 * Builds the marker style of a quiver object from its stored properties. Colours are copied as
 * they are, except "auto", which isAuto detects without regard to case and fromObject replaces by
 * the object's own or its parent's Color.
 */
#include "objects/quiver_style.hpp"

#include <cctype>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/handle_registry.hpp"
#include "objects/value_text.hpp"

namespace zelv::graph {

namespace {
bool isAuto(const value_ptr& v) {
    if (!v) return false;
    const auto text = textOf(*v);
    if (!text || text->size() != 4) return false;
    std::string k;
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    for (char c : *text) k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k == "auto";
}
}  // namespace

StyleRecord QuiverArrowStyle::fromObject(const GraphicsBase& object) {
    StyleRecord style;
    if (object.hasProperty("Marker")) style.marker = object.getStringProperty("Marker");
    style.markerSize = object.getPropertyValue("MarkerSize");
    style.edgeColor = object.getPropertyValue("MarkerEdgeColor");
    if (isAuto(style.edgeColor)) style.edgeColor = object.getPropertyValue("Color");
    style.faceColor = object.getPropertyValue("MarkerFaceColor");
    if (isAuto(style.faceColor)) {
        // A parent handle the registry cannot find gives a null face colour.
        const GraphicsBase* parent = HandleRegistry::instance().find(object.parent);
        style.faceColor = parent ? parent->getPropertyValue("Color") : nullptr;
    }
    if (object.hasProperty("LineWidth")) style.edgeWidth = object.getDoubleProperty("LineWidth");
    return style;
}

}  // namespace zelv::graph

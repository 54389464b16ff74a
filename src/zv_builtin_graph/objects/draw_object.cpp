/*
 * Sets up plot objects and keeps their derived state in step with their properties. The
 * constructor claims a handle, loads the properties, registers the object and informs its parent,
 * in that order. Later changes pass through setProperty, which stores the value in the base, marks
 * it as set by hand and refreshes the drawing font through updateTextStyle.
 */
#include "objects/draw_object.hpp"

#include <limits>
#include <optional>

#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/value_text.hpp"

namespace zelv::graph {

namespace {
// Values are never changed in place: every record starts from the same two.
const value_ptr& black() {
    static const value_ptr v = rowValue({0, 0, 0});
    return v;
}
const value_ptr& one() {
    static const value_ptr v = std::make_shared<const za_obj>(1.0);
    return v;
}
}  // namespace

DrawRecord::DrawRecord() : color(black()), extraValue(one()) {}

std::int32_t DrawObject::freeHandle(bool ui) { return HandleRegistry::instance().firstFreeHandle(10001, 1000000, ui); }

DrawObject::DrawObject(std::int32_t parentHandle, const std::string& type, const std::string& kind) {
    // Must come before freeHandle, which is told by uiSide which side to search.
    if (parentHandle < 0) uiSide = 1;
    className = "Object";
    parent = parentHandle;
    typeName = type;
    role = kind;
    const std::int32_t free = freeHandle(uiSide != 0);
    // A handle of 0 means that none is free. This is checked before anything is registered.
    if (free == 0) msg::arg_error("创建的图形对象个数超出最大限制数目！");
    handle = free;
    const double inf = std::numeric_limits<double>::infinity();
    // Inverted limits, so that the first value taken in by minimum and maximum replaces both. The
    // third range starts as 0 to 1 instead.
    for (auto& r : ranges) r = {inf, -inf};
    ranges[2] = {0, 1};
    HandleRegistry& registry = HandleRegistry::instance();
    GraphicsBase* owner = registry.find(parentHandle);
    if (!owner) return;
    initProperties(typeName);
    registry.insert(handle, this);
    owner->addChild(handle);
    if (GraphicsBase* above = registry.find(owner->parent)) above->updateChildrenProperty();
    // Reads the properties, so it has to follow initProperties.
    updateTextStyle();
    updateParentProperty();
}

bool DrawObject::setProperty(const std::string& name, const value_ptr& value) {
    if (name == "SeriesIndex" && value && value->type() >= ZA_INT8 && value->type() <= ZA_COMPLEX_SINGLE) {
        const std::optional<long> n = value->try_as_int();
        if (!n) msg::arg_error("SeriesIndex 值应为大于 0 的整数。");
    }
    // A refused value leaves the mode and the auto flags unchanged.
    const bool done = GraphicsBase::setProperty(name, value);
    if (done) {
        const std::string mode = name + "Mode";
        // Setting XData turns XDataMode to manual if the object has that property. Going through
        // GraphicsBase avoids a second round for "XDataModeMode".
        if (hasProperty(mode)) GraphicsBase::setProperty(mode, textValue("manual"));
    }
    if (name == "DisplayName") displayNameMode_ = "manual";
    if (done && equalsIgnoringCase(name, "Rotation")) autoRotation = false;
    if (done && equalsIgnoringCase(name, "HorizontalAlignment")) autoHorizontalAlignment = false;
    if (done && equalsIgnoringCase(name, "VerticalAlignment")) autoVerticalAlignment = false;
    updateTextStyle();
    return done;
}

bool DrawObject::setProperties(const std::unordered_map<std::string, value_ptr>& values) {
    // Calls the virtual setProperty, so the checks of derived kinds apply. The map has no fixed
    // order, so values that depend on each other may arrive either way round.
    for (const auto& [name, value] : values) setProperty(name, value);
    return true;
}

DrawRecord DrawObject::lineStyleRecord() const { return {}; }

// FontColor wins over Color, and with neither the former text colour stays. Font fields whose
// property the object lacks keep their value too.
void DrawObject::updateTextStyle() {
    if (value_ptr c = getPropertyValue("FontColor"))
        textColor = c;
    else if (value_ptr c2 = getPropertyValue("Color"))
        textColor = c2;
    if (hasProperty("FontName")) {
        const std::string name = getStringProperty("FontName");
        // This name stands for the font set on the root object of the same side; if that is empty,
        // the current font name is kept.
        if (name == "FixedWidth") {
            const std::string fixed = HandleRegistry::instance().root(uiSide != 0).getStringProperty("FixedWidthFontName");
            if (!fixed.empty()) font_.fontName = fixed;
        } else if (!name.empty()) {
            font_.fontName = name;
        }
    }
    if (hasProperty("FontSize")) font_.fontSize = getDoubleProperty("FontSize");
    if (hasProperty("FontWeight")) font_.fontWeight = getStringProperty("FontWeight");
    if (hasProperty("FontAngle")) font_.fontAngle = getStringProperty("FontAngle");
    if (hasProperty("FontUnits")) font_.fontUnits = getStringProperty("FontUnits");
    if (hasProperty("FontSmoothing")) font_.fontSmoothing = getStringProperty("FontSmoothing");
    if (hasProperty("Rotation")) font_.rotation = getDoubleProperty("Rotation");
}

}  // namespace zelv::graph

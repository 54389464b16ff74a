/*
 * Converts positions between units by way of pixels: one set of factors multiplies the input into
 * pixels, a second divides the pixels into the target unit. Physical units depend on the screen
 * density read from the root object, and "normalized" on the caller's reference size. A separate
 * helper collects an object's font properties into one font record.
 */
#include "objects/units.hpp"

#include "objects/graphics_base.hpp"
#include "objects/handle_registry.hpp"

namespace zelv::graph {

namespace {

// While known is false the unit name was not recognised, and the zero factors must not be used.
struct Factors {
    double x = 0, y = 0;
    bool known = false;
};

// Pixels per unit, horizontally and vertically.
Factors factorsOf(const std::string& units, const std::vector<double>& reference, double ppi) {
    if (units == "pixels") return {1, 1, true};
    // A reference with missing elements gives a factor of 0 for the missing direction.
    if (units == "normalized")
        return {reference.size() > 0 ? reference[0] : 0, reference.size() > 1 ? reference[1] : 0, true};
    // A character cell counts as half as wide as it is high, so x and y differ here.
    if (units == "characters") return {ppi * 12 / 74.951 / 2, ppi * 12 / 74.951, true};
    if (units == "points") return {ppi / 72, ppi / 72, true};
    if (units == "inches") return {ppi, ppi, true};
    if (units == "centimeters") return {ppi / 2.54, ppi / 2.54, true};
    return {};
}

double screenDensity() {
    const double ppi = HandleRegistry::instance().root(false).getDoubleProperty("ScreenPixelsPerInch");
    // The comparison also turns a NaN density into 96.
    return ppi > 0 ? ppi : 96.0;
}

}  // namespace

std::vector<double> convertPosition(const std::vector<double>& position, const std::vector<double>& reference,
                                    const std::string& from, const std::string& to) {
    if (from == to) return position;
    const double ppi = screenDensity();
    const std::size_t n = position.size();
    const std::size_t converted = n == 3 ? 2 : n;
    // x and width horizontal, y and height vertical.
    const auto vertical = [](std::size_t k) { return k % 2 == 1; };
    // Elements that no factor applies to stay 0, as with an unknown source unit. At 96 pixels per
    // inch, [72 36] in points has the factor 96/72 and becomes [96 48] pixels, which in inches is
    // [1 0.5].
    std::vector<double> pixels(n, 0.0);
    const Factors in = factorsOf(from, reference, ppi);
    const bool normalizedIn = from == "normalized";
    for (std::size_t k = 0; k < converted; ++k) {
        const double f = vertical(k) ? in.y : in.x;
        if (from == "pixels")
            pixels[k] = position[k];
        else if (in.known && (normalizedIn || f > 0))
            pixels[k] = position[k] * f;
    }
    std::vector<double> out = pixels;
    const Factors outF = factorsOf(to, reference, ppi);
    // For an unknown target unit the result stays in pixels.
    if (outF.known && to != "pixels") {
        const bool normalizedOut = to == "normalized";
        for (std::size_t k = 0; k < converted; ++k) {
            const double f = vertical(k) ? outF.y : outF.x;
            if (normalizedOut || f > 0) out[k] = pixels[k] / f;
        }
    }
    if (n == 3) out[2] = 0;
    return out;
}

GraphFont makeGraphFont(const GraphicsBase& object) {
    GraphFont font;
    // Each property is tested first because not every object has all of them; an absent one leaves
    // the default of GraphFont in place.
    if (object.hasProperty("FontSize")) font.fontSize = object.getDoubleProperty("FontSize");
    if (object.hasProperty("FontUnits")) font.fontUnits = object.getStringProperty("FontUnits");
    if (object.hasProperty("FontName")) font.fontName = object.getStringProperty("FontName");
    if (object.hasProperty("FontWeight")) font.fontWeight = object.getStringProperty("FontWeight");
    if (object.hasProperty("FontAngle")) font.fontAngle = object.getStringProperty("FontAngle");
    if (object.hasProperty("FontSmoothing")) font.fontSmoothing = object.getStringProperty("FontSmoothing");
    return font;
}

}  // namespace zelv::graph

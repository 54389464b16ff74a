#pragma once
// How a text of a graphics object is drawn and measured, and what a measurement gives.
#include <memory>
#include <string>

namespace zelv {
class za_obj;
}

namespace zelv::graph {

struct GraphFont {
    GraphFont();

    std::string fontName = "Source Han Sans CN Regular";
    // In fontUnits.
    double fontSize = 10;
    double secondarySize = 0;
    std::string fontWeight = "normal";
    std::string fontAngle = "normal";
    std::string fontUnits = "points";
    std::string fontSmoothing = "on";
    // The stored TextColor value; the character row "none" by default.
    std::shared_ptr<const za_obj> textColor;
};

// In pixels of the font as built. The glyph values are filled by the glyph measurer only.
struct TextExtent {
    double width = 0;
    double height = 0;
    double ascent = 0;
    double descent = 0;
    double lineSpacing = 0;
    double leading = 0;
    double glyphFirst = 0;
    double glyphSecond = 0;
};

}  // namespace zelv::graph

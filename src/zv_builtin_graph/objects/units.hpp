#pragma once
// Positions between "pixels", "normalized", "characters", "points", "inches" and "centimeters".
#include <cstdint>
#include <string>
#include <vector>

#include "objects/text_font.hpp"

namespace zelv::graph {

class GraphicsBase;

// [x, y] or [x, y, width, height] (x and width horizontal); a 3-element vector converts its first
// two and gets 0 as its third. `reference` is the pixel size [width, height] that "normalized"
// refers to; the screen density is the root's ScreenPixelsPerInch (96 when not above 0).
std::vector<double> convertPosition(const std::vector<double>& position, const std::vector<double>& reference,
                                    const std::string& from, const std::string& to);

// FontSize, FontUnits, FontName, FontWeight, FontAngle and FontSmoothing of the object over the
// default font, an empty FontName included.
GraphFont makeGraphFont(const GraphicsBase& object);

// Window coordinates [x y depth] of a text's position in its axes ("data" or "normalized"
// units); empty for other units, other objects or axes without a viewport.
std::vector<double> textAnchorPixels(const GraphicsBase& text, std::int32_t axesHandle);

}  // namespace zelv::graph

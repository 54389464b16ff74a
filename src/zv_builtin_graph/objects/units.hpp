#pragma once
// Positions between "pixels", "normalized", "characters", "points", "inches" and "centimeters".
#include <string>
#include <vector>

namespace zelv::graph {

// [x, y] or [x, y, width, height] (x and width horizontal); a 3-element vector converts its first
// two and gets 0 as its third. `reference` is the pixel size [width, height] that "normalized"
// refers to; the screen density is the root's ScreenPixelsPerInch (96 when not above 0).
std::vector<double> convertPosition(const std::vector<double>& position, const std::vector<double>& reference,
                                    const std::string& from, const std::string& to);

}  // namespace zelv::graph

#pragma once
// Colours given as text: the eight colour names and their leading parts, "#rrggbb" and "#rgb".
#include <array>
#include <string_view>

namespace zelv::graph {

using Rgb = std::array<double, 3>;

// True when the text (any letter case) is a colour; its triple, each in [0, 1], is then in rgb.
// An empty text leaves rgb as it was; any other text that is no colour may leave it changed.
bool parseColorName(std::string_view text, Rgb& rgb);

}  // namespace zelv::graph

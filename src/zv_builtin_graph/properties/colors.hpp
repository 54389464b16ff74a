#pragma once
// Colours given as text: the eight colour names and their leading parts, "#rrggbb" and "#rgb".
#include <array>
#include <string_view>

namespace zelv::graph {

using Rgb = std::array<double, 3>;

// The seven colours a figure's colour order starts with.
inline constexpr std::array<Rgb, 7> defaultColorOrder = {{{0.2588, 0.647, 0.9607},
                                                          {0.9098, 0.3921, 0.3215},
                                                          {0.9647, 0.7411, 0.0862},
                                                          {0.4941, 0.3411, 0.7607},
                                                          {0.6117, 0.8, 0.396},
                                                          {0.1411, 0.6274, 0.8},
                                                          {0.7176, 0.1098, 0.1098}}};

// True when the text (any letter case) is a colour; its triple, each in [0, 1], is then in rgb.
// An empty text leaves rgb as it was; any other text that is no colour may leave it changed.
bool parseColorName(std::string_view text, Rgb& rgb);

}  // namespace zelv::graph

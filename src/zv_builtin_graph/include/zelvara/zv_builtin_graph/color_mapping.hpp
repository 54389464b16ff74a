#pragma once
// Data values to colours through a colormap: the 22 named maps, kept as anchors, and the lookups
// that plot objects, colour bars and the colormap builtins share. Everything here is read-only
// after the library is loaded and may run on any thread.
#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::graph {

// One anchor: a position and its colour (red, green, blue in [0, 1]).
struct ColormapAnchor {
    double position;
    std::array<double, 3> color;
};
using ColorStop = ColormapAnchor;

// interpolated: anchors at positions 0..1, linear between them. cyclic: a list of colours repeated
// over 256 entries. colorcube: anchors at entry numbers 1..256, with ramps. binned: the rows of a
// colour matrix, the colour limits cut into as many equal bins.
enum class ColormapRule { interpolated, cyclic, colorcube, binned };

struct NamedColormap {
    std::string_view name;
    ColormapRule rule;
    std::span<const ColormapAnchor> anchors;
};

// The 22 maps, in the order in which the "Colormap" property lists their names.
std::span<const NamedColormap> namedColormaps();
// By exact name (the names are lower case); null when no map has it.
const NamedColormap* findNamedColormap(std::string_view name);
// The rule a map name selects, letter case ignored: "lines", "prism", "flag" and "white" are
// cyclic, "colorcube" is itself, every other name interpolated.
ColormapRule colormapRuleOf(std::string_view name);

// The colours of values: each value is clamped into [lo, hi] (lo < hi is the caller's check) and
// row k of out (n-by-3, column-major, leading dimension ld >= n) receives its colour; a NaN value
// gets NaN, NaN, NaN. A single anchor colours every value.
void lookupColors(ColormapRule rule, std::span<const ColormapAnchor> anchors, std::span<const double> values,
                  double lo, double hi, double* out, std::size_t ld);

// One RGB row per value for a named map, looked up by exact name; empty when the name is no map
// or the limits are not two values lo < hi.
std::vector<std::vector<double>> colorsFromColormap(std::span<const double> values, std::span<const double> limits,
                                                    std::string_view name);

// The colours of values as an N-by-3 double matrix: through the named map (letter case ignored)
// or, with an empty name, through the rows of a real double colour matrix (a vector is read as
// consecutive triples; NaN components count as 0). No values stand for the 256 values k/255; no
// limits for [0, 1]. Null for an unknown name, an unusable matrix, or limits not lo < hi.
std::shared_ptr<za_obj> resolveColorData(std::string_view name, const za_obj* colorMatrix,
                                         std::span<const double> values, std::span<const double> limits);

// The colour of one value of a cyclic map or of "colorcube" (chosen by the name, letter case
// ignored); 0, 0, 0 for any other name and for a colorcube entry beyond the last anchor.
std::array<double, 3> discreteColormapColor(std::string_view name, std::span<const ColormapAnchor> anchors,
                                            double value, double lo, double hi);

// Rewrites the anchors of a cyclic map or of "colorcube" into the flat bands a colour bar draws
// (four anchors per entry of 256); other lists stay as they are.
void expandColorBands(std::vector<ColormapAnchor>& anchors, bool cyclic, bool colorCube);

}  // namespace zelv::graph

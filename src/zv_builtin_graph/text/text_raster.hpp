#pragma once
// Lines of text rasterised with FreeType into a coverage bitmap, as the GL surface draws them.
#include <cstdint>
#include <string>
#include <vector>

#include "objects/text_font.hpp"

namespace zelv::graph {

// width x height coverage values (0..255), row 0 at the top.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// The lines one under the other, left-aligned, at the font's pixel size (ppi pixels per inch, the
// root's when 0). Empty without a font that opens.
TextBitmap rasterizeText(const std::vector<std::string>& lines, const GraphFont& font, double ppi = 0);
// The bitmap turned counter-clockwise by an angle in degrees: the bounding box of the turned
// bitmap, exact for multiples of 90, resampled for other angles; not finite angles leave it.
TextBitmap rotateBitmap(const TextBitmap& bitmap, double degrees);
// The counter-clockwise quarter turns (0 to 3) of an angle that is a multiple of 90 degrees; 0
// for other angles.
int quarterTurns(double degrees);

}  // namespace zelv::graph

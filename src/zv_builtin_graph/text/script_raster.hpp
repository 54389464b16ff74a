#pragma once
// One line with "^{...}" and "_{...}" groups rasterised with FreeType: scripts at 0.9 of the
// size, raised or lowered by 0.4 of the line's ascent.
#include <string>

#include "text/text_raster.hpp"

namespace zelv::graph {

// Empty without a font that opens (ppi pixels per inch, the root's when 0).
TextBitmap rasterizeScriptText(const std::string& line, const GraphFont& font, double ppi = 0);

}  // namespace zelv::graph

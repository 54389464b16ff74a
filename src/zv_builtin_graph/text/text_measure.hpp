#pragma once
// Sizes of texts in pixels, measured with FreeType in the font a GraphFont names.
#include <string>
#include <utility>
#include <vector>

#include "objects/text_font.hpp"

namespace zelv::graph {

// 0 normal, 1 superscript, 2 subscript.
struct ScriptRun {
    std::u32string text;
    int kind = 0;
};

// One line. Without FreeType or a font file that opens, Qt's metrics (width, height, ascent,
// line spacing, leading). glyphFirst and glyphSecond hold the last glyph's bitmap left and top.
TextExtent measureText(const std::string& text, const GraphFont& font);
// The widest line and the summed height.
std::pair<double, double> measureTextLines(const std::vector<std::string>& lines, const GraphFont& font);
// A line with "^{...}" and "_{...}" groups, scripts at 0.9 of the size: width, height, ascent
// and descent (positive); zeros without FreeType.
TextExtent measureScriptText(const std::string& text, const GraphFont& font);
std::vector<ScriptRun> splitScriptRuns(const std::u32string& text);
// Ill-formed sequences become replacement characters.
std::u32string toUtf32(const std::string& text);

}  // namespace zelv::graph

#pragma once
// Texts and formula images sent to a drawing surface: the lines of a laid-out text object, or its
// rendered image, at the rectangles of its layout record.
#include <cstdint>
#include <string>
#include <vector>

#include "objects/text_object.hpp"

namespace zelv::graph {

class OpenglRender;

// The lines at the record's text rectangle in the font's colour; nothing for a colour of "none".
void drawTextList(OpenglRender& render, const std::vector<std::string>& lines, const GraphFont& font,
                  const TextRecord& record);
void drawTextLabel(OpenglRender& render, const FormulaImage& image, const TextRecord& record);
// Lays the text out, then draws its image (unless Interpreter is "none") or its lines.
void drawTextObjectOn(OpenglRender& render, TextObject& text, std::int32_t axesHandle);
// The same on the surface that shows the text; nothing without one.
void drawTextObject(TextObject& text, std::int32_t axesHandle);

}  // namespace zelv::graph

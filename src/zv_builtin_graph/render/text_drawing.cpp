/*
 * Sends text objects to a draw target, either as lines of text or as one rendered image.
 * drawTextObject finds the surface showing the text and passes on to drawTextObjectOn, which lays
 * the text out first, because the position and rotation used for drawing come from the layout
 * record. The RecordingDrawTarget methods put the same requests in a list of calls instead of
 * drawing them.
 */
#include "render/text_drawing.hpp"

#include <boost/algorithm/string/predicate.hpp>

#include "render/draw_target.hpp"
#include "render/opengl_render.hpp"

namespace zelv::graph {

void RecordingDrawTarget::drawText(const std::vector<std::string>& lines, const GraphFont& font,
                                   const std::array<double, 4>& c, double x, double y, double rotation) {
    // The argument order is fixed: position, rotation, four colour components, font size.
    Call call{"text", {x, y, rotation, c[0], c[1], c[2], c[3], font.fontSize}, {}, {}, {}};
    call.texts = lines;
    calls_.push_back(std::move(call));
}

void RecordingDrawTarget::drawScriptText(const std::string& line, const GraphFont& font, const std::array<double, 4>& c,
                                         double x, double y, double rotation) {
    drawText({line}, font, c, x, y, rotation);
    // Marks the call just recorded as script text: it has nine arguments, the last being 1, where
    // plain text has eight.
    calls_.back().args.push_back(1);
}

// Only the size and placement are recorded; the pixels are left out.
void RecordingDrawTarget::drawImage(int width, int height, const std::vector<std::uint32_t>&, double x, double y,
                                    double rotation) {
    calls_.push_back({"image", {x, y, double(width), double(height), rotation}, {}, {}, {}});
}

void drawTextList(OpenglRender& render, const std::vector<std::string>& lines, const GraphFont& font,
                  const TextRecord& record) {
    if (lines.empty()) return;
    const auto colours = colourList(font.textColor);
    if (colours.empty()) return;
    // The first colour of the list serves all lines, fully opaque.
    const std::array<double, 4> c{colours[0][0], colours[0][1], colours[0][2], 1.0};
    render.target().drawText(lines, font, c, record.textRect[0], record.textRect[1], record.rotation);
}

void drawTextLabel(OpenglRender& render, const FormulaImage& image, const TextRecord& record) {
    if (image.isNull()) return;
    render.target().drawImage(image.width, image.height, image.pixels, record.textRect[0], record.textRect[1],
                              record.rotation);
}

void drawTextObjectOn(OpenglRender& render, TextObject& text, std::int32_t axesHandle) {
    const std::vector<std::string> lines = text.getStringVectorProperty("String");
    // Tested before the layout, so hidden or empty texts cost none; an empty String also
    // suppresses the image.
    if (lines.empty() || text.getStringProperty("Visible") == "off") return;
    text.layoutText(axesHandle);
    // Checked after layoutText and before the layout record is used; without an anchor nothing is
    // drawn.
    if (text.anchor().empty()) return;
    if (text.drawsImage())
        drawTextLabel(render, text.formulaImage(), text.layoutRecord());
    else
        drawTextList(render, lines, text.font(), text.layoutRecord());
}

void drawTextObject(TextObject& text, std::int32_t axesHandle) {
    if (OpenglRender* render = renderTargetOf(&text)) drawTextObjectOn(*render, text, axesHandle);
}

}  // namespace zelv::graph

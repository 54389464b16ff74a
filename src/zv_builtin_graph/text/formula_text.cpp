/*
 * Connects graphics objects to the formula renderer. An object's font becomes the four strings of
 * a request, the request goes to the shared renderer client, and a returned image can be converted
 * to the pixel form that the objects store. Text of several lines is packed separately into one
 * aligned formula.
 */
#include "text/formula_text.hpp"

#include <cstdio>

#include <zelvara/zv_core/za_obj.hpp>

#include "objects/text_object.hpp"
#include "objects/value_text.hpp"
#include "text/formula_spans.hpp"

namespace zelv::graph {

namespace {

// A string colour passes through unchanged. Numbers are scaled by 255 and truncated, so 0.5 gives
// 127. Anything else, or no colour, gives black.
std::string colorText(const std::shared_ptr<const za_obj>& color) {
    if (color && color->type() == ZA_STRING) {
        if (std::optional<std::string> text = textOf(*color)) return *text;
    }
    if (color && color->type() == ZA_DOUBLE) {
        const std::vector<double> c = numbersOf(*color);
        // Fewer than three elements: the missing ones read as 0.
        auto channel = [&](std::size_t k) { return k < c.size() ? static_cast<long long>(c[k] * 255) : 0LL; };
        return "rgb(" + std::to_string(channel(0)) + ", " + std::to_string(channel(1)) + ", " +
               std::to_string(channel(2)) + ")";
    }
    return "rgb(0,0,0)";
}

}  // namespace

LatexTextStyle latexStyleOf(const GraphFont& font) {
    LatexTextStyle style;
    style.fontName = font.fontName;
    style.fontWeight = font.fontWeight;
    // Points become pixels at 96 per inch: 12 points give 16. Other units pass through
    // unconverted.
    const double size = font.fontUnits == "points" ? font.fontSize * 96 / 72 : font.fontSize;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", size);
    style.fontSize = buf;
    style.fontColor = colorText(font.textColor);
    return style;
}

std::vector<RenderedFormula> textStyleOf(const std::vector<std::string>& latexList, const GraphFont& font) {
    return LatexRenderProxy::instance().render(latexList, latexStyleOf(font));
}

// Unlike formulaBlock(), this wraps a single line too. The separators are added after escaping,
// which would rewrite their line breaks.
std::string toAlignedLatex(const std::vector<std::string>& lines) {
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined += "\\\\\n";
        joined += escapeForLatex(extractFormulas(lines[i]));
    }
    return "\\begin{aligned}\n" + joined + "\n\\end{aligned}";
}

FormulaImage formulaImageOf(const QImage& image) {
    FormulaImage out;
    // A null image gives the default, empty result.
    if (image.isNull()) return out;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    out.width = argb.width();
    out.height = argb.height();
    // The cast comes before the multiplication, so the product is computed in size_t, not int.
    out.pixels.resize(std::size_t(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        // Rows are copied one by one because the image's memory layout is defined per scan line.
        const auto* row = reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y));
        std::copy(row, row + out.width, out.pixels.begin() + std::size_t(y) * out.width);
    }
    return out;
}

}  // namespace zelv::graph

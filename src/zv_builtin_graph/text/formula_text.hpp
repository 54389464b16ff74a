#pragma once
// Formula requests from graphics objects: the four style texts from an object's font, and the
// lines of one text packed into one aligned formula.
#include <string>
#include <vector>

#include "objects/text_font.hpp"
#include "objects/text_object.hpp"
#include "text/latex_render_proxy.hpp"

namespace zelv::graph {

LatexTextStyle latexStyleOf(const GraphFont& font);
// The formulas rendered through the process's renderer client in the font's style; empty when
// rendering failed.
std::vector<RenderedFormula> textStyleOf(const std::vector<std::string>& latexList, const GraphFont& font);
// "\begin{aligned}\n" + the prepared lines joined by "\\\n" + "\n\end{aligned}".
std::string toAlignedLatex(const std::vector<std::string>& lines);
// A rendered formula as the objects keep it (ARGB pixels, row by row from the top).
FormulaImage formulaImageOf(const QImage& image);

}  // namespace zelv::graph

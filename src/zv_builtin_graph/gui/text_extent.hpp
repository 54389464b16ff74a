#pragma once
// The toolkit's view of graphics text: screen scaling, fonts and their metrics.
#include <string>

#include "objects/text_font.hpp"

class QFont;
class QWidget;

namespace zelv::graph {

// The widget's fractional device pixel ratio; without a widget the primary screen's (1 without
// a GUI application or screen).
double devicePixelRatio(const QWidget* widget);

// Family, weight, angle, and a pixel size from the font's size and units at the root's
// ScreenPixelsPerInch. Units other than "pixels" read the root: the caller holds graphicsMutex.
QFont makeQFont(const GraphFont& font);

// Width of the text's bounding rectangle and the font's height, ascent, line spacing and leading
// (UTF-8 text; descent and glyph values 0). All zero without a GUI application, which fonts need.
TextExtent textExtentQt(const std::string& text, const GraphFont& font);

}  // namespace zelv::graph

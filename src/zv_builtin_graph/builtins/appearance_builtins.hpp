#pragma once
// Builtins of the appearance of axes and their plots: alpha limits, transparency and alpha maps,
// the outline box, hidden mesh faces, grid lines, shading, fonts, bubble limits and sizes.
#include <string>
#include <vector>

#include "builtins/graph_builtins.hpp"

namespace zelv::graph {

void alim(inputs_t& in, outputs_t& out);
void alpha(inputs_t& in, outputs_t& out);
void alphamap(inputs_t& in, outputs_t& out);
void box(inputs_t& in, outputs_t& out);
void hidden(inputs_t& in, outputs_t& out);
void grid(inputs_t& in, outputs_t& out);
void shading(inputs_t& in, outputs_t& out);
void listfonts(inputs_t& in, outputs_t& out);
void fontname(inputs_t& in, outputs_t& out);
void fontsize(inputs_t& in, outputs_t& out);
void bubblelim(inputs_t& in, outputs_t& out);
void bubblesize(inputs_t& in, outputs_t& out);

// The new alpha map that in[first] (and the argument after it) asks of the target; with store it
// is stored into the target and the result stays null. Throws before anything is stored.
value_ptr computeAlphamap(GraphicsBase* target, std::size_t first, const inputs_t& in, bool store);

// Sets the property "off" when it reads "on" (letter case ignored), else "on".
void toggleOnOff(GraphicsBase* object, const std::string& name);

// One property write of a builtin that changes several objects.
struct PropertyWrite {
    GraphicsBase* object;
    std::string name;
    value_ptr value;
};
// The writes in order through each object's setProperty; when a setter throws, every property
// written so far gets its old value back before the error goes on.
void writeAllOrNone(const std::vector<PropertyWrite>& writes);

// A character row vector holding the text.
value_ptr charText(const std::string& text);

// The family names fontconfig lists, sorted by bytes; duplicates kept.
std::vector<std::string> sortedFontFamilies();

}  // namespace zelv::graph

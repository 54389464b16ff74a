#pragma once
// The texts of axes labels and titles, read from builtin arguments, and their draw handlers.
#include <string>
#include <vector>

#include "builtins/graph_builtins.hpp"

namespace zelv::graph {

class OpenglRender;

// One line per row of a char array, per element of a string array or a cell of texts, per
// element of a double array ("%f" with trailing zeros dropped). A cell element that is no text
// throws cellMessage, any other type the text-type message.
std::vector<std::string> readLabelLines(const za_obj& value, const char* cellMessage);

// xlabel, ylabel and zlabel: name is the builtin's name.
void axisLabelBuiltin(inputs_t& in, outputs_t& out, const char* name);
// title and subtitle.
void setAxesTitle(inputs_t& in, outputs_t& out, const char* name);
void xlabel(inputs_t& in, outputs_t& out);
void ylabel(inputs_t& in, outputs_t& out);
void zlabel(inputs_t& in, outputs_t& out);
void title(inputs_t& in, outputs_t& out);
void subtitle(inputs_t& in, outputs_t& out);

// A label or title: its Position from the axes' last layout, then its text or image on render
// (nothing drawn for a null render). A z label is not drawn on axes seen from above.
void drawAxisLabelOn(OpenglRender* render, GraphicsBase* object);
void drawAxisLabel(GraphicsBase* object);

}  // namespace zelv::graph

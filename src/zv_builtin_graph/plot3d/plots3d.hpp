#pragma once
// Three-dimensional lines and arrow plots: the builtins, the arrow geometry they and the update
// handlers share, and the draw handlers of their objects.
#include "builtins/graph_builtins.hpp"
#include "objects/property_map.hpp"

namespace zelv::graph {

class GraphicsBase;
class OpenglRender;
class QuiverObject;

void plot3Body(inputs_t& in, outputs_t& out);
// quiver with threeD false, quiver3 with threeD true.
void quiverBody(inputs_t& in, outputs_t& out, bool threeD);
constexpr bool quiver2D = false;
constexpr bool quiver3D = true;

// The start, tip and head corners of every arrow, the automatic scale applied, and the object's
// extent from them. Data that are empty, or whose sizes no longer agree, leave everything as it
// was.
void computeQuiverArrows(QuiverObject& object);

// Update handlers: the geometry again after a change of a data or scaling property.
void refreshQuiverObjects(const std::vector<GraphicsBase*>& objects,
                          const std::unordered_map<std::string, value_ptr>& changed);

// Draw handlers on a given renderer (the registered handlers pass the object's own).
void drawPlot3SeriesOn(OpenglRender& render, GraphicsBase* object);
void drawQuiverOn(OpenglRender& render, GraphicsBase* object);

// Where computeQuiverArrows keeps a coordinate of a point in QuiverObject::geometry.
enum QuiverPoint { quiverStart = 0, quiverTip = 1, quiverHead1 = 2, quiverHead2 = 3 };
constexpr int quiverSlot(QuiverPoint point, int axis) { return 3 * point + axis; }

}  // namespace zelv::graph

#pragma once
// Which axes a plotting or axes builtin works on, handle arguments that name several objects, and
// the removal of an object with its descendants.
#include <memory>
#include <string>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::graph {

class Axis;
class Figure;
class GraphicsBase;
using value_ptr = std::shared_ptr<const za_obj>;

// The axes named by an axes argument (null when the argument is no axes value), or else the
// current axes of the kind; throws when the axes are of another kind.
Axis* targetAxes(const value_ptr& argument, const std::string& kind, bool applyFigureNextPlot);
// The current figure's current axes of the kind: made when there are none, replaced in their
// place when of another kind and not held.
Axis* currentAxesOfKind(const std::string& kind, bool applyFigureNextPlot);
// The object the argument names (null when unregistered), else the current axes, made when there
// are none.
GraphicsBase* getAxes(const value_ptr& argument, const std::string& kind, bool applyFigureNextPlot,
                      bool* created = nullptr);
bool argIsPolarAxes(const value_ptr& value);
// 0: the objects were appended; 1: an empty argument; 2: not a handle argument. Objects appended
// before a failure stay.
int objectsFromArgument(const value_ptr& value, std::vector<GraphicsBase*>& objects);
// Axes and plot objects go with their descendants; a figure is asked to close.
void deleteGraphicsObject(GraphicsBase* object);
// New axes of the kind in the figure, as the current-axes lookup makes them.
Axis* makeAxesOfKind(Figure& figure, const std::string& kind);

}  // namespace zelv::graph

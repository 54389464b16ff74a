#pragma once
// The marker style of a quiver object, its "auto" marker colours resolved.
#include "objects/draw_object.hpp"

namespace zelv::graph {

struct QuiverArrowStyle {
    // MarkerEdgeColor "auto" takes the object's Color, MarkerFaceColor "auto" its parent's Color
    // (the axes background); missing properties leave the record's defaults.
    static StyleRecord fromObject(const GraphicsBase& object);
};

}  // namespace zelv::graph

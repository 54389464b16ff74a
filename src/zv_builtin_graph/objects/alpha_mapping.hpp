#pragma once
// Per-element opacities from a plot object's alpha data, its AlphaDataMapping and the Alphamap
// and alpha limits of its parent axes; shared by images and surfaces.
#include <zelvara/zv_core/matrix.hpp>

namespace zelv::graph {

class GraphicsBase;

// Writes one opacity per source element into `alpha` (sized by the caller); elements beyond the
// source, or beyond `alpha`, are left as they are. Patches read FaceVertexAlphaData, every other
// class AlphaData; values of any numeric class are read as doubles. An empty Alphamap or a NaN
// under "scaled" gives opacity 1, so no read leaves the map.
void mapAlphaData(const GraphicsBase& object, matrix<double>& alpha);

}  // namespace zelv::graph

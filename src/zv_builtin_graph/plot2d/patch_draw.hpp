#pragma once
// Drawing of patch objects: the patch's faces, edges and vertex markers from its properties,
// colour list and alpha values.
#include "render/patches.hpp"

namespace zelv::graph {

class GraphicsBase;
class PatchObject;

// What the patch drawer gets of a patch: its faces and vertices, the colour rows rebuilt from
// CData, the alpha values, colours, lighting, line and marker style.
PatchDrawData patchDrawData(const PatchObject& patch);
// Nothing for an invisible patch or another kind of object.
void drawPatchOn(OpenglRender& render, GraphicsBase* object);

}  // namespace zelv::graph

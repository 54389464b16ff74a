#pragma once
// The draw handler of scatter objects, callable on any render target.
namespace zelv::graph {

class GraphicsBase;
class OpenglRender;

// The markers of a scatter at its jittered positions, sized, coloured and faded per point as its
// record says; nothing for an invisible object or one that is not a scatter.
void drawScatterOn(OpenglRender& render, GraphicsBase* object);

}  // namespace zelv::graph

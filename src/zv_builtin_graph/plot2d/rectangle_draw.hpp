#pragma once
// The draw handler of rectangle objects, callable on any render target.
namespace zelv::graph {

class GraphicsBase;
class OpenglRender;

// The rectangle at its Position with its Curvature: the face unless FaceColor is "none", then
// the edge; nothing for an invisible object, one that is not a rectangle, a Position of other
// than four or a Curvature of more than two elements.
void drawRectangleOn(OpenglRender& render, GraphicsBase* object);

}  // namespace zelv::graph

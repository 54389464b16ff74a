#pragma once
// image and imagesc: one worker with the mode flag, and the draw handler of image objects.
#include "builtins/graph_builtins.hpp"

namespace zelv::graph {

class GraphicsBase;
class OpenglRender;

constexpr bool imageMode = false;
constexpr bool imagescMode = true;
void imageBody(inputs_t& in, outputs_t& out, bool scaled);

// The image resampled to the parent axes' plot box (nearest pixel), uploaded as one texture for
// one textured quad over the image's extent, and released again.
void drawImageOn(OpenglRender& render, GraphicsBase* object);

}  // namespace zelv::graph

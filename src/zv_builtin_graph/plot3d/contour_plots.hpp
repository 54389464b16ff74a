#pragma once
// Contour plots and their labels: contour, contourf, contourc and contour3 as one body, the level
// and geometry passes on a contour object, clabel, and the draw handlers of contours and labels.
#include <vector>

#include "builtins/graph_builtins.hpp"

namespace zelv::graph {

class ContourObject;
class GraphicsBase;
class OpenglRender;

enum ContourVariant : int { contourLines = 0, contourFilled = 1, contourMatrixOnly = 2, contourLines3 = 3 };

void contourBody(inputs_t& in, outputs_t& out, int variant);
void clabelBody(inputs_t& in, outputs_t& out);

// Stores the grid, then LevelStep, LevelList and TextList (from `levels` when given: one element
// a count, more the levels themselves). False, with the warning printed unless `warned` was
// already set, when the heights hold no finite value.
bool setContourLevels(ContourObject& object, const value_ptr& x, const value_ptr& y, const value_ptr& z,
                      bool xyGiven, const value_ptr& levels, bool& warned);
// The cell segments, fill polygons and joined lines of the stored grid and levels; the contour
// matrix into out[0] and ContourMatrix unless nobody asked for it (contourc always builds it);
// an empty matrix when the heights hold no finite value.
void computeContours(ContourObject& object, outputs_t& out, int variant, bool& warned);
// Traces the fill polygons when they were left out (the object was made without faces).
void ensureContourFills(ContourObject& object);

// The label text of a level: 15 significant digits without trailing zeros.
std::string contourLevelText(double level);

void drawContourOn(OpenglRender& render, GraphicsBase* object);
// The level labels of a contour's joined lines, centred on each line's middle point.
void drawContourLabels(OpenglRender& render, const ContourObject& contour);
void drawClabelOn(OpenglRender& render, GraphicsBase* object);

}  // namespace zelv::graph

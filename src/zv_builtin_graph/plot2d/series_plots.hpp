#pragma once
// The logarithmic line plots, stairs, stems and spy: their bodies and the draw handlers the tests
// call on a recording target.
#include <vector>

#include "builtins/graph_builtins.hpp"
#include "objects/axes.hpp"

namespace zelv::graph {

class OpenglRender;

// Which axes a logarithmic plot makes logarithmic.
enum LogAxesMode : int { logBoth = 0, logX = 1, logY = 2 };

void logPlotBody(inputs_t& in, outputs_t& out, int mode);
void stairsBody(inputs_t& in, outputs_t& out);
void spyBody(inputs_t& in, outputs_t& out);
void stemBody(inputs_t& in, outputs_t& out);
void stem3Body(inputs_t& in, outputs_t& out);

void drawStairsOn(OpenglRender& render, GraphicsBase* object);
// The plot line handler with long polylines thinned on logarithmic axes too.
void drawLogLineOn(OpenglRender& render, GraphicsBase* object);

// A long polyline with increasing x on flat axes (linear or logarithmic) keeps, of the points
// that fall into one half-pixel column in drawing units, the first, the lowest, the highest and
// the last: the same pixels with a few vertices per column. Anything else is returned as it is.
std::vector<Point3> pixelColumnReduced(const OpenglRender& render, const GraphicsBase& object,
                                       const std::vector<Point3>& points);
void drawSpyOn(OpenglRender& render, GraphicsBase* object);
// Stems of stem and stem3 objects, their markers, and the baseline of a stem call's first object.
void drawStemOn(OpenglRender& render, GraphicsBase* object);

// The staircase through the points: (x1,y1), (x2,y1), (x2,y2), ..., (xn,yn), over the common
// prefix of the coordinates; z from zs when it is not empty.
std::vector<Point3> staircaseVertices(const std::vector<double>& xs, const std::vector<double>& ys,
                                      const std::vector<double>& zs);

// The positions (x = column, y = row, counted from 1) of the nonzero elements of a dense or
// sparse numeric, char or sparse logical array, in column-major order, with its first two
// dimensions (left as they are for an empty array). False for other types.
bool appendNonzeroPositions(const za_obj& value, std::vector<Point3>& points, int& rows, int& cols);

}  // namespace zelv::graph

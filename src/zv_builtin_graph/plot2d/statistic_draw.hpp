#pragma once
// Drawing of histograms, bivariate histograms, box charts and binned scatter plots from what their
// builtins stored: outlines, bins, box statistics and bin counts. Nothing is drawn for an
// invisible object or another kind of object.
namespace zelv::graph {

class GraphicsBase;
class OpenglRender;

// The bar or stair outline of the histogram's private data.
void drawHistogramOn(OpenglRender& render, GraphicsBase* object);
// One box ("bar3") or tile ("tile") per bin of Values over XBinEdges and YBinEdges.
void drawHistogram2On(OpenglRender& render, GraphicsBase* object);
// Box (notched when Notch is on), median line, whiskers and outliers of every box.
void drawBoxChartOn(OpenglRender& render, GraphicsBase* object);
// One tile per bin coloured by its count; empty bins only with ShowEmptyBins on.
void drawBinscatterOn(OpenglRender& render, GraphicsBase* object);

}  // namespace zelv::graph

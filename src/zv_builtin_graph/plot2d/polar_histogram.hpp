#pragma once
// polarhistogram: a histogram object of angles in polar axes. Its bins snap to multiples of pi/4;
// counting runs before the axes choose their radial limits, the wedges after.
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "builtins/graph_builtins.hpp"
#include "objects/draw_object.hpp"
#include "objects/axes.hpp"

namespace zelv::graph {

class GraphicsBase;
class HistogramObject;
class OpenglRender;

// The wedge polygons (or one stairs outline) in the polar drawing units.
struct PolarWedgeData : DrawPrivateData {
    std::vector<std::vector<Point3>> polygons;
};

void polarhistogramBody(inputs_t& in, outputs_t& out);

// Limits [l, h] snapped outwards to multiples of pi/4 with whole turns kept; with count > 0 the
// width that divides them into count bins.
std::pair<double, double> polarNiceLimits(double lo, double hi, double count, double& width);
// BinEdges, NumBins, BinWidth (and automatic BinLimits) from Data by the binning name `key`.
void updatePolarBinEdges(HistogramObject& histogram, const std::string& key);
// BinCounts, Values and the radial data range; angles past the last even edge wrap round.
void countPolarBins(HistogramObject& histogram);
// The wedges against the parent polar axes' limits in effect.
void buildPolarWedges(HistogramObject& histogram);

// The type's recomputation: bins by the changed binning name, then counts or wedges by the phase.
void refreshPolarHistograms(const std::vector<GraphicsBase*>& objects,
                            const std::unordered_map<std::string, value_ptr>& changed);
void drawPolarHistogramOn(OpenglRender& render, GraphicsBase* object);

}  // namespace zelv::graph

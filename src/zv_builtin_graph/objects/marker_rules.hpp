#pragma once
// Size, colour, alpha and grid rules shared by the scatter, bubble chart, bubble legend and
// quiver objects.
#include <string>
#include <utility>
#include <vector>

namespace zelv::graph::marker {

// Marker size of a scatter SizeData value (an area in points squared); NaN stays NaN.
double scatterMarkerSize(double sizeData);
// Throws unless every value is positive or NaN.
void checkScatterSizeData(const std::vector<double>& sizeData);

// The smallest and largest finite SizeData value: [0, 1] without one, the low end lowered by 1
// when both ends are equal; an empty list leaves `range` unchanged.
void updateSizeDataRange(const std::vector<double>& sizeData, std::pair<double, double>& range);
// Bubble marker size of d for the bubble limits and the bubble size range.
double bubbleMarkerSize(double d, std::pair<double, double> limits, std::pair<double, double> sizes);

// Alphas of AlphaData: clamped to [0, 1] for mapping "none", else rescaled over `alim`.
std::vector<double> mappedAlphas(const std::vector<double>& alphaData, const std::string& mapping,
                                 std::pair<double, double> alim);
// Each value becomes (v - min) / (max - min).
void normalizeToUnitRange(std::vector<double>& values);

// Throws unless the three values lie in 0..1.
void checkRgbTriple(const std::vector<double>& rgb);

// NumBubbles: a numeric scalar 2 or 3.
void checkNumBubbles(const std::vector<double>& value);
// LimitLabels: 2 or 3 texts; `textList` false for a value that is no string array or cell row of
// char vectors.
void checkLimitLabels(bool textList, std::size_t count);

// Quiver grid: X (or Y) must have the dimensions of U, or be a vector of U's column count.
void checkQuiverGrid(const std::vector<long>& xDims, const std::vector<long>& uDims);
// Coordinate values of more than three dimensions are refused.
void checkQuiverDataDims(const std::string& name, const std::vector<long>& dims);

}  // namespace zelv::graph::marker

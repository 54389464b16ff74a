#pragma once
// Histogram bins: the edges chosen from data, a bin method, a bin count or width and the bin
// limits, and the one counting kernel every histogram builtin sorts its data with. Stateless
// functions over spans of doubles; a routine that settles on a bin width writes it back.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace zelv::graph {

// Of the finite data: the spread is the root-mean-square deviation about the median.
struct BinStatistics {
    double mean = 0;
    double median = 0;
    double spread = 0;
    double interquartileRange = 0;
};

// The values at the ascending 0-based ranks, by selection (no full sort).
std::vector<double> valuesAtRanks(std::span<const double> values, const std::vector<std::size_t>& ranks);

// Leaves the statistics as they are for empty values.
void binStatistics(std::span<const double> values, BinStatistics& stats);

// Edges of a rounded width over [xmin, xmax]: nbins 0 picks the count from the width, otherwise
// the width is rounded so that nbins bins reach xmax.
std::vector<double> niceBinEdges(double& width, double xmin, double xmax, double nbins);
// Edges from exactly lo to exactly hi, the width shrunk to divide the range evenly.
std::vector<double> limitBinEdges(double& width, double lo, double hi);
// Bins centred on integers (on multiples of a power of ten past 65536 bins); with fixed limits
// the outer bins are the parts between the limits and the first and last half-integer edge.
std::vector<double> integerBinEdges(std::span<const double> values, double& width, bool fixedLimits, double lo,
                                    double hi);

// The two callers differ in two rules: histcounts needs a finite value to call data integer and
// widens only an exactly zero width; the histogram object needs any value and widens every width
// below 2^-52.
enum class BinRules { counts, histogram };

// Edges by BinMethod ("auto", "scott", "fd", "integers", "sturges", "sqrt"; no edges for any other
// name) over [lo, hi], the data range or, with fixedLimits, the BinLimits.
std::vector<double> binEdgesByMethod(std::span<const double> data, const std::string& method, double& width,
                                     bool fixedLimits, double lo, double hi, BinRules rules = BinRules::counts);

// Which side of a bin an edge value belongs to.
enum class BinSide {
    // [e(j), e(j+1)), the last bin closed on both sides; values outside the edges and NaN are not
    // counted (histcounts and histogram).
    left,
    // (e(j-1), e(j)], the first bin also takes everything below and the last everything above;
    // only NaN is not counted (hist).
    rightOpenEnds,
};

// Adds each element's bin to counts (edges.size() - 1 of them) and, when binIndex is given, writes
// its 1-based bin (0 when not counted) at the element's position. Evenly spaced edges find the bin
// by arithmetic and correct it at the edges; other edges search.
void countIntoBins(std::span<const double> data, std::span<const double> edges, BinSide side, double* counts,
                   double* binIndex = nullptr);

// The smallest and largest finite value; false (lo and hi untouched) when there is none.
bool finiteRange(std::span<const double> data, double& lo, double& hi);

// An edge list of `count` entries or the out-of-memory error, raised before anything is allocated
// for counts no list can hold.
void reserveEdges(std::vector<double>& edges, double count);

}  // namespace zelv::graph

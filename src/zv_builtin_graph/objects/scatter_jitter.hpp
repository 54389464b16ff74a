#pragma once
// Density jitter of one scatter axis: points grouped by equal values, spread by how crowded
// their bin of the measured coordinate is.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zelv::graph::marker {

// Base values in -1..1 for the first n points (one per point), grouped by `keys` and binned
// along `measured`. Groups run in ascending key order, members in index order; `uniform` gives
// one value in 0..1 per member. All zeros when a group's measured range is not finite (a NaN
// key makes a group without members); a group whose range does not fit the binning keeps zeros.
std::vector<double> densityJitterBase(const std::vector<double>& keys, const std::vector<double>& measured,
                                      std::size_t n, bool sparsePointRule,
                                      const std::function<double()>& uniform);

// Jitter state of one coordinate of a scatter object.
struct JitterAxis {
    std::vector<double> distinct;     // distinct data values, ascending
    std::vector<double> densityBase;  // per point, in -1..1
    std::vector<double> randBase;     // per point, in -1..1
    std::vector<double> randnBase;    // per point, a standard normal draw / 3.1
    std::vector<double> offsets;      // base times half-width; empty means no jitter
    std::vector<double> positions;    // data plus offset
    std::string densityReference;
    std::string type = "none";
    double halfWidth = 0.9;
    double spacing = 0;
    bool dataChanged = false;
    bool typeChanged = false;
    bool widthChanged = false;
};

// Distinct values and the smallest gap between them; empty data changes nothing.
void updateAxisSpacing(JitterAxis& axis, const std::vector<double>& data);
// "rand" and "randn" offsets of the first n points: kept bases are rescaled, the others drawn
// anew ("randn" from a fresh engine each call, so equal updates give equal offsets).
void computeRandomJitter(const std::vector<JitterAxis*>& axes, std::size_t n,
                         const std::function<double()>& uniform);
// Offsets from the current type's base times the half-width.
void rescaleJitter(JitterAxis& axis);
// Data plus offsets, or the data itself without offsets.
void updatePositions(JitterAxis& axis, const std::vector<double>& data);

}  // namespace zelv::graph::marker

#pragma once
// Density jitter of one scatter axis: points grouped by equal values, spread by how crowded
// their bin of the measured coordinate is.
#include <cstddef>
#include <functional>
#include <vector>

namespace zelv::graph::marker {

// Base values in -1..1 for the first n points (one per point), grouped by `keys` and binned
// along `measured`. Groups run in ascending key order, members in index order; `uniform` gives
// one value in 0..1 per member. All zeros when a group's measured range is not finite (a NaN
// key makes a group without members); a group whose range does not fit the binning keeps zeros.
std::vector<double> densityJitterBase(const std::vector<double>& keys, const std::vector<double>& measured,
                                      std::size_t n, bool sparsePointRule,
                                      const std::function<double()>& uniform);

}  // namespace zelv::graph::marker

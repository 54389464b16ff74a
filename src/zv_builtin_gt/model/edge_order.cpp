#include "model/edge_order.hpp"

#include <algorithm>
#include <numeric>

namespace zelv::graphtheory {

namespace {

// One stable counting pass: the positions of from in ascending key order.
std::vector<long> counting_pass(const std::vector<long>& from, const std::vector<long>& key, long bound) {
    std::vector<long> start(static_cast<std::size_t>(bound) + 1, 0);
    for (long p : from) ++start[static_cast<std::size_t>(key[static_cast<std::size_t>(p)]) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<long> out(from.size());
    for (long p : from) out[static_cast<std::size_t>(start[static_cast<std::size_t>(key[static_cast<std::size_t>(p)])]++)] = p;
    return out;
}

}  // namespace

std::vector<long> stable_key_order(const std::vector<long>& a, const std::vector<long>& b, long bound) {
    const long n = static_cast<long>(a.size());
    std::vector<long> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0L);
    if (n < 2) return order;
    // Two counting passes (by target, then by source) cost n plus the node count: the choice
    // while the nodes are not many more than the edges.
    if (bound <= 4 * n + 1024) return counting_pass(counting_pass(order, b, bound), a, bound);
    std::stable_sort(order.begin(), order.end(), [&](long x, long y) {
        const auto ux = static_cast<std::size_t>(x), uy = static_cast<std::size_t>(y);
        return a[ux] != a[uy] ? a[ux] < a[uy] : b[ux] < b[uy];
    });
    return order;
}

}  // namespace zelv::graphtheory

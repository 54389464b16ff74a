#include "model/edge_order.hpp"

#include <algorithm>
#include <numeric>

namespace zelv::graphtheory {

std::vector<edge_id> stable_key_order(const std::vector<node_id>& a, const std::vector<node_id>& b, long bound) {
    const std::size_t n = a.size();
    std::vector<edge_id> order(n);
    std::iota(order.begin(), order.end(), edge_id(0));
    bool sorted = true;
    for (std::size_t k = 1; k < n && sorted; ++k) sorted = std::pair{a[k - 1], b[k - 1]} <= std::pair{a[k], b[k]};
    if (sorted) return order;
    // Counting passes cost the node count each: with far more nodes than keys, compare.
    if (bound > 4 * static_cast<long>(n) + 1024) {
        std::stable_sort(order.begin(), order.end(),
                         [&](edge_id x, edge_id y) { return std::pair{a[x], b[x]} < std::pair{a[y], b[y]}; });
        return order;
    }
    // By target, then stably by source.
    std::vector<edge_id> count(static_cast<std::size_t>(bound) + 1, 0);
    std::vector<edge_id> by_target(n);
    for (std::size_t k = 0; k < n; ++k) ++count[b[k] + 1];
    std::partial_sum(count.begin(), count.end(), count.begin());
    for (std::size_t k = 0; k < n; ++k) by_target[count[b[k]]++] = static_cast<edge_id>(k);
    std::fill(count.begin(), count.end(), 0);
    for (std::size_t k = 0; k < n; ++k) ++count[a[k] + 1];
    std::partial_sum(count.begin(), count.end(), count.begin());
    for (const edge_id k : by_target) order[count[a[k]]++] = k;
    return order;
}

}  // namespace zelv::graphtheory

#include "model/edge_order.hpp"

#include <algorithm>
#include <numeric>

namespace zelv::graphtheory {

namespace {

// Stable by b within [first, last): insertion for the short runs most sources have.
void sort_run(sorted_key* first, sorted_key* last) {
    if (last - first <= 32) {
        for (sorted_key* i = first + 1; i < last; ++i) {
            const sorted_key x = *i;
            sorted_key* j = i;
            for (; j > first && (j - 1)->b > x.b; --j) *j = *(j - 1);
            *j = x;
        }
        return;
    }
    std::stable_sort(first, last, [](const sorted_key& x, const sorted_key& y) { return x.b < y.b; });
}

}  // namespace

std::vector<sorted_key> stable_key_order(const std::vector<long>& a, const std::vector<long>& b, long bound,
                                         const double* weights, std::size_t weight_count) {
    const std::size_t n = a.size();
    std::vector<sorted_key> keys(n);
    auto weight = [&](std::size_t k) { return weight_count == 0 ? 1.0 : weights[weight_count == 1 ? 0 : k]; };
    // One counting pass by source costs n plus the node count: the choice while the nodes are
    // not many more than the edges. Each source's run is then sorted by target.
    if (bound > 4 * static_cast<long>(n) + 1024) {
        for (std::size_t k = 0; k < n; ++k) keys[k] = {a[k], b[k], static_cast<long>(k), weight(k)};
        std::stable_sort(keys.begin(), keys.end(), [](const sorted_key& x, const sorted_key& y) {
            return x.a != y.a ? x.a < y.a : x.b < y.b;
        });
        return keys;
    }
    std::vector<std::size_t> start(static_cast<std::size_t>(bound) + 1, 0);
    for (long x : a) ++start[static_cast<std::size_t>(x) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    {
        std::vector<std::size_t> at(start.begin(), start.end() - 1);
        for (std::size_t k = 0; k < n; ++k)
            keys[at[static_cast<std::size_t>(a[k])]++] = {a[k], b[k], static_cast<long>(k), weight(k)};
    }
    for (std::size_t x = 0; x + 1 < start.size(); ++x)
        if (start[x + 1] - start[x] > 1) sort_run(keys.data() + start[x], keys.data() + start[x + 1]);
    return keys;
}

}  // namespace zelv::graphtheory

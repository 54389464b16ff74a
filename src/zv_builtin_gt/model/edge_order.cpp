#include "model/edge_order.hpp"

#include <algorithm>
#include <numeric>

#include "model/radix_sort.hpp"

namespace zelv::graphtheory {

flat_array<sorted_key> stable_key_order(const std::vector<node_id>& a, const std::vector<node_id>& b, long bound) {
    const std::size_t n = a.size();
    flat_array<sorted_key> keys(n);
    bool sorted = true;
    for (std::size_t k = 0; k < n; ++k) {
        keys[k] = {a[k], b[k], static_cast<edge_id>(k)};
        if (k > 0 && sorted) sorted = std::pair{a[k - 1], b[k - 1]} <= std::pair{a[k], b[k]};
    }
    if (sorted) return keys;
    // Counting passes cost the node count each: with far more nodes than keys, compare.
    if (bound > 4 * static_cast<long>(n) + 1024) {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const sorted_key& x, const sorted_key& y) { return std::pair{x.a, x.b} < std::pair{y.a, y.b}; });
        return keys;
    }
    // Source, target and position packed in 64 bits: a radix sort by the ends.
    const int bk = bits_for(n), bn = bits_for(static_cast<std::uint64_t>(bound));
    if (bk + 2 * bn <= 64) {
        flat_array<std::uint64_t> packed(n);
        for (std::size_t k = 0; k < n; ++k)
            packed[k] = ((std::uint64_t(a[k]) << bn | b[k]) << bk) | k;
        radix_sort(packed, bk, bk + 2 * bn);
        const std::uint64_t node_mask = (std::uint64_t(1) << bn) - 1, key_mask = (std::uint64_t(1) << bk) - 1;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t x = packed[i];
            keys[i] = {static_cast<node_id>(x >> (bk + bn)), static_cast<node_id>((x >> bk) & node_mask),
                       static_cast<edge_id>(x & key_mask)};
        }
        return keys;
    }
    // By target, then stably by source; the keys move whole, so neither pass reads elsewhere.
    std::vector<edge_id> count(static_cast<std::size_t>(bound) + 1, 0);
    flat_array<sorted_key> by_target(n);
    for (std::size_t k = 0; k < n; ++k) ++count[b[k] + 1];
    std::partial_sum(count.begin(), count.end(), count.begin());
    for (const sorted_key& key : keys) by_target[count[key.b]++] = key;
    std::fill(count.begin(), count.end(), 0);
    for (std::size_t k = 0; k < n; ++k) ++count[a[k] + 1];
    std::partial_sum(count.begin(), count.end(), count.begin());
    for (const sorted_key& key : by_target) keys[count[key.a]++] = key;
    return keys;
}

}  // namespace zelv::graphtheory

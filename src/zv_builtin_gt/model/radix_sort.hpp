#pragma once
// Stable least-significant-digit radix sort of packed 64-bit records by a range of their bits.
// Digits of at most 11 bits keep every pass's bucket heads in cache, so each pass streams its
// input and output; a pass whose digit is the same for every record is skipped.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "model/graph_model.hpp"

namespace zelv::graphtheory {

// Bits needed for values below bound (at least 1).
inline int bits_for(std::uint64_t bound) {
    int b = 1;
    while (b < 64 && (std::uint64_t(1) << b) < bound) ++b;
    return b;
}

// Sorts v stably by bits [low, high) of each record.
inline void radix_sort(flat_array<std::uint64_t>& v, int low, int high) {
    const std::size_t n = v.size();
    if (n < 2 || high <= low) return;
    const int width = high - low;
    const int passes = (width + 10) / 11;
    const int digit = (width + passes - 1) / passes;
    flat_array<std::uint64_t> other(n);
    std::uint64_t* from = v.data();
    std::uint64_t* to = other.data();
    std::array<std::size_t, 2048> count;
    for (int shift = low; shift < high; shift += digit) {
        const int bits = std::min(digit, high - shift);
        const std::uint64_t mask = (std::uint64_t(1) << bits) - 1;
        const std::size_t buckets = std::size_t(1) << bits;
        std::fill(count.begin(), count.begin() + static_cast<long>(buckets), 0);
        for (std::size_t i = 0; i < n; ++i) ++count[(from[i] >> shift) & mask];
        if (count[(from[0] >> shift) & mask] == n) continue;
        std::size_t sum = 0;
        for (std::size_t d = 0; d < buckets; ++d) sum += std::exchange(count[d], sum);
        for (std::size_t i = 0; i < n; ++i) to[count[(from[i] >> shift) & mask]++] = from[i];
        std::swap(from, to);
    }
    if (from != v.data()) v.swap(other);
}

}  // namespace zelv::graphtheory

/*
 * Looks for a zero dimension in a value and turns an oversized result into an out-of-memory error.
 */
#include "value_extent.hpp"

#include <algorithm>
#include <exception>
#include <vector>

#include "index/subscript_state.hpp"

#include <zelvara/zv_core/insufficient_memory.hpp>

namespace zelv::internal {

bool holds_no_elements(const za_obj& v) {
    std::vector<long> d;
    try {
        if (!read_value_dims(v, d)) return true;
    } catch (const std::exception&) {
        return false;
    }
    return std::any_of(d.begin(), d.end(), [](long x) { return x == 0; });
}

void refuse_beyond_physical_memory(unsigned long count, unsigned long item_bytes) {
    unsigned long bytes;
    // Wrapping is tested first: 2^61 items of 8 bytes would come out as 0 bytes and look tiny.
    if (__builtin_mul_overflow(count, item_bytes, &bytes)) throw insufficient_memory(~0ULL);
    if (beyond_physical_memory(bytes)) throw insufficient_memory(bytes);
}

}  // namespace zelv::internal

#pragma once
// How many slabs the value pool has mapped, for tests that check what it keeps.
#include <cstddef>

namespace zelv::internal::value_chunk {

struct chunk_slab_counts {
    // Slabs mapped and not yet unmapped: holding values, kept for use again, waiting for a put-off
    // unmap, or spares.
    std::size_t mapped;
    // Spares among them: mapped ahead of a growing class's need, their pages filled in by other
    // threads meanwhile.
    std::size_t spares;
};

chunk_slab_counts chunk_slabs() noexcept;

}  // namespace zelv::internal::value_chunk

#pragma once
// A bound on the memory of value blocks, set from within the process by programs that must stay
// inside a memory limit (fuzz drivers). The large blocks held at once, kept ones included, may
// take at most this many bytes, and beyond_physical_memory counts it as the machine's memory: a
// request past it fails as one the system cannot meet. 0, the default, sets no bound.
#include <cstddef>

namespace zelv::internal {

void bound_block_memory(std::size_t bytes) noexcept;
std::size_t block_memory_bound() noexcept;

}  // namespace zelv::internal

#pragma once
// Small blocks and values come from malloc's heap. The heap grows in large steps, and each step
// is advised for transparent huge pages, so that making many small values faults in a huge page
// now and then instead of every small page.

namespace zelv::internal {

// Advises the heap grown since the last call; cheap when it has not grown.
void advise_heap_growth() noexcept;

}  // namespace zelv::internal

#pragma once
// Emptiness of a value as the subscripts see it, and the memory a result may claim.
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {

// True for void and for a value with a zero dimension; a value whose dims cannot be read counts
// as holding elements.
bool holds_no_elements(const za_obj& v);

// The out-of-memory error for a result needing count items of item_bytes each, when the product
// overflows or exceeds the physical memory: raised before anything is tried, since overcommitting
// systems would otherwise fail much later, on first touch.
void refuse_beyond_physical_memory(unsigned long count, unsigned long item_bytes);

}  // namespace zelv::internal

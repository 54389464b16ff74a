#pragma once
// The per-type code of median: one dispatcher per element type, found by type code.
#include <cstdint>
#include <memory>
#include <vector>

#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::median {

// Slice loops run in parallel above this many input elements.
constexpr long parallel_threshold = 1000;

// (x, output slot, dims of x changed in place, working dimension: 0 all, -1 identity, else
// 1-based, 'includenan'); assigns the result to the output slot.
using dispatch_fn = void (*)(const std::shared_ptr<const za_obj>& x, std::shared_ptr<za_obj>& out,
                             std::vector<long>& dims, std::int64_t wd, bool include_nan);

// The integer and char dispatchers; ZA_LOGICAL gives the one for the uint8 copy of a logical x.
dispatch_fn integer_dispatch(int code);
// double, single and the complex types.
dispatch_fn floating_dispatch(int code);

}  // namespace zelv::median

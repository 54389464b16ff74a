// median of the integer, char and logical element types.
#include <zelvara/zv_core/za_type.hpp>

#include "median_kernel.hpp"

namespace zelv::median {

dispatch_fn integer_dispatch(int code) {
    // The type chosen here must match the payload's element type, because median_dispatch reads it
    // as matrix<T>.
    switch (code) {
        case ZA_INT8: return &median_dispatch<signed char, integer_midpoint>;
        case ZA_INT16: return &median_dispatch<short, integer_midpoint>;
        case ZA_INT32: return &median_dispatch<int, integer_midpoint>;
        case ZA_INT64: return &median_dispatch<long, integer_midpoint>;
        case ZA_UINT8: return &median_dispatch<unsigned char, integer_midpoint>;
        case ZA_UINT16: return &median_dispatch<unsigned short, integer_midpoint>;
        case ZA_UINT32: return &median_dispatch<unsigned int, integer_midpoint>;
        case ZA_UINT64: return &median_dispatch<unsigned long, integer_midpoint>;
        // Kept apart from int8 because the payload is matrix<char>, though ordering and midpoint
        // both treat it as signed bytes.
        case ZA_CHAR: return &median_dispatch<char, integer_midpoint>;
        // Expects a uint8 copy, not the logical matrix itself; the caller casts both ways.
        case ZA_LOGICAL: return &median_dispatch<unsigned char, or_midpoint>;
        default: return nullptr;
    }
}

}  // namespace zelv::median

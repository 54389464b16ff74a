// median of the double, single and complex element types.
#include <zelvara/zv_core/za_type.hpp>

#include "median_kernel.hpp"

namespace zelv::median {

dispatch_fn floating_dispatch(int code) {
    switch (code) {
        case ZA_DOUBLE: return &median_dispatch<double, float_midpoint>;
        case ZA_SINGLE: return &median_dispatch<float, float_midpoint>;
        case ZA_COMPLEX_DOUBLE: return &median_dispatch<std::complex<double>, float_midpoint>;
        case ZA_COMPLEX_SINGLE: return &median_dispatch<std::complex<float>, float_midpoint>;
        default: return nullptr;
    }
}

}  // namespace zelv::median

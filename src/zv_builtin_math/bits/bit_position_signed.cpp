// bitget and bitshift in the signed assumed classes.
#include "bits/bit_position_impl.hpp"

namespace zelv::internal::bits {

// Defines both run templates for the signed classes, which bit_position.hpp declares extern.
#define ZV_BIT_POSITION_INSTANCE(U)                                                             \
    template void run_bit_position<U>(const za_obj&, const matrix<signed char>&, za_obj&, int); \
    template void run_one_count<U>(const za_obj&, long, za_obj&, int);
// With a signed U a right shift fills with the sign: -5 shifted by -1 gives -3.
ZV_BIT_POSITION_INSTANCE(signed char)
ZV_BIT_POSITION_INSTANCE(short)
ZV_BIT_POSITION_INSTANCE(int)
ZV_BIT_POSITION_INSTANCE(long)
#undef ZV_BIT_POSITION_INSTANCE

}  // namespace zelv::internal::bits

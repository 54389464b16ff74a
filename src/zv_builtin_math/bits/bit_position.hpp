#pragma once
// bitget and bitshift over the elementwise engine: X of an integer class (read in that class) or
// double (read in the assumed class), N of any of the nine classes; the result has X's class.
#include "bits/bits.hpp"

namespace zelv::internal::bits {

enum bit_position_mode { mode_get = 1, mode_shift = 2 };

// Fills out[0], already sized to the broadcast dims and not empty, from operands {X, N}; U is the
// assumed class. One unit per class instantiates it (bit_position_<class>.cpp), to keep each
// compile short.
template <class U> void run_bit_position(const value_inputs& operands, value_outputs& out, int mode);

#define ZV_BIT_POSITION_CLASSES(X) \
    X(signed char) X(unsigned char) X(short) X(unsigned short) X(int) X(unsigned int) X(long) X(unsigned long)
#define ZV_BIT_POSITION_EXTERN(U) extern template void run_bit_position<U>(const value_inputs&, value_outputs&, int);
ZV_BIT_POSITION_CLASSES(ZV_BIT_POSITION_EXTERN)
#undef ZV_BIT_POSITION_EXTERN

}  // namespace zelv::internal::bits

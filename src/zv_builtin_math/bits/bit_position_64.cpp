// bitget and bitshift of the 64-bit assumed classes.
#include "bits/bit_position_impl.hpp"

namespace zelv::internal::bits {

template void run_bit_position<long>(const value_inputs&, value_outputs&, int);
template void run_bit_position<unsigned long>(const value_inputs&, value_outputs&, int);

}  // namespace zelv::internal::bits

// bitget and bitshift in the assumed class uint8.
#include "bits/bit_position_impl.hpp"

namespace zelv::internal::bits {

template void run_bit_position<unsigned char>(const value_inputs&, value_outputs&, int);

}  // namespace zelv::internal::bits

// bitget and bitshift in the assumed class int64.
#include "bits/bit_position_impl.hpp"

namespace zelv::internal::bits {

template void run_bit_position<long>(const value_inputs&, value_outputs&, int);

}  // namespace zelv::internal::bits

// The elementwise power with the fixed exponents 3 and 4.
#include "linalg/power_fixed_table.hpp"

namespace zelv::internal {

template void power_fixed::run<3>(const za_obj&, za_obj&);
template void power_fixed::run<4>(const za_obj&, za_obj&);

}  // namespace zelv::internal

// The elementwise power with the fixed exponents 0 and 2, and the choice among the four.
#include "linalg/power_fixed_table.hpp"

namespace zelv::internal {

template void power_fixed::run<0>(const za_obj&, za_obj&);
template void power_fixed::run<2>(const za_obj&, za_obj&);

void run_fixed_power(int n, const za_obj& base, za_obj& out) {
    switch (n) {
    case 0: return power_fixed::run<0>(base, out);
    case 2: return power_fixed::run<2>(base, out);
    case 3: return power_fixed::run<3>(base, out);
    default: return power_fixed::run<4>(base, out);
    }
}

}  // namespace zelv::internal

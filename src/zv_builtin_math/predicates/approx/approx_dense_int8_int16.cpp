// isapprox kernels for two first-operand types against every second-operand type.
#include "predicates/approx/approx_dense_impl.hpp"

namespace zelv::internal {

template void isapprox_dense_first<1>(const za_obj&, const za_obj&, za_obj&, const approx_rule&);
template void isapprox_dense_first<2>(const za_obj&, const za_obj&, za_obj&, const approx_rule&);

}  // namespace zelv::internal

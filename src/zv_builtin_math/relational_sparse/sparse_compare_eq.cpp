/*
 * Explicitly instantiates the equality form of sparse_compare.
 */
#include "relational_sparse/sparse_compare_impl.hpp"

namespace zelv::internal {

template void sparse_compare<rel_op::eq>(value_inputs&, value_outputs&);

}  // namespace zelv::internal

/*
 * Expands ZV_SPARSE_TIMES_SPARSE_LEFT_C with an empty argument, where sparse_times.cpp passes
 * extern.
 */
#include "arith_sparse/sparse_arith_impl.hpp"

namespace zelv::internal {

ZV_SPARSE_TIMES_SPARSE_LEFT_C()

}  // namespace zelv::internal

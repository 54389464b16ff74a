// The reductions of min.
#include "minmax_reduce_impl.hpp"

namespace zelv {

void min_reduce(const std::shared_ptr<const za_obj>& a, long dim, bool linear, minmax_outputs& out) {
    reduce_kind<minimum_kind>(a, dim, linear, out);
}

}  // namespace zelv

// The reductions of max.
#include "minmax_reduce_impl.hpp"

namespace zelv {

void max_reduce(const std::shared_ptr<const za_obj>& a, long dim, bool linear, minmax_outputs& out) {
    reduce_kind<maximum_kind>(a, dim, linear, out);
}

}  // namespace zelv

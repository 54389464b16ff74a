#include "minmax_builtins.hpp"

namespace zelv {

void minmax_reduce(CLASSNAME kind, const std::shared_ptr<const za_obj>& a, std::int64_t dim, bool linear,
                   minmax_outputs& out) {
    if (kind == maximum_kind) max_reduce(a, static_cast<long>(dim), linear, out);
    else min_reduce(a, static_cast<long>(dim), linear, out);
}

}  // namespace zelv

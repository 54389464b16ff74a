#include "minmax/minmax_sparse_pair.hpp"

#include <memory>
#include <type_traits>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include "sparse_column_cursor.hpp"
#include "sparse_operand_check.hpp"

namespace zelv::internal {

namespace sparse_minmax_detail {
// Made in the units of the left operand groups.
template <CLASSNAME Kind, class PA> void with_left(const PA& a, const za_obj& b, za_obj& slot);
}  // namespace sparse_minmax_detail

template <CLASSNAME Kind> void sparse_minmax_two_input(const value_inputs& in, value_outputs& out) {
    check_sparse_operands(*in[0], *in[1]);
    // Built aside: the output may hold an operand, and a failure leaves it as it was.
    za_obj result;
    with_payload(*in[0], [&](const auto& a) { sparse_minmax_detail::with_left<Kind>(a, *in[1], result); });
    out[0] = std::make_shared<za_obj>(std::move(result));
}

template void sparse_minmax_two_input<maximum_kind>(const value_inputs&, value_outputs&);
template void sparse_minmax_two_input<minimum_kind>(const value_inputs&, value_outputs&);

}  // namespace zelv::internal

#include "minmax/minmax_sparse_pair.hpp"

#include <memory>
#include <type_traits>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "sparse_column_cursor.hpp"
#include "sparse_operand_check.hpp"

namespace zelv::internal {

namespace sparse_minmax_detail {
// Made in the units of the left operand groups, the sparse and the dense right operands apart.
template <CLASSNAME Kind, class PA, bool SparseRight> void with_left(const PA& a, const za_obj& b, za_obj& slot);
}  // namespace sparse_minmax_detail

template <CLASSNAME Kind> void sparse_minmax_two_input(const value_inputs& in, value_outputs& out) {
    check_sparse_operands(*in[0], *in[1]);
    // Built aside: the output may hold an operand, and a failure leaves it as it was.
    za_obj result;
    const bool sparse_right = is_sparse(in[1]->type());
    with_payload(*in[0], [&](const auto& a) {
        using PA = std::decay_t<decltype(a)>;
        if (sparse_right) sparse_minmax_detail::with_left<Kind, PA, true>(a, *in[1], result);
        else sparse_minmax_detail::with_left<Kind, PA, false>(a, *in[1], result);
    });
    out[0] = std::make_shared<za_obj>(std::move(result));
}

template void sparse_minmax_two_input<maximum_kind>(const value_inputs&, value_outputs&);
template void sparse_minmax_two_input<minimum_kind>(const value_inputs&, value_outputs&);

}  // namespace zelv::internal

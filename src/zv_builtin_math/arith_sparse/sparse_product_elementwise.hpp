#pragma once
// The elementwise product of the matrix product: the elementwise engine's column merge with a
// product step that keeps double precision for a dense complex single operand.
#include <type_traits>
#include <utility>

#include "arith_sparse/sparse_arith_impl.hpp"

namespace zelv::internal {

template <class PA, class PB, class PR> void product_elementwise(const PA& a, const PB& b, PR& r) {
    using namespace sparse_arith_detail;
    static_assert(std::is_same_v<typename element_of<PR>::type, product_elem_t<PA, PB>>);
    za_obj value;
    combine<product_step<true>, is_sparse_payload<PR>>(a, b, value);
    r = std::move(value.payload<PR>());
}

}  // namespace zelv::internal

/*
 * Resolves two run-time type codes to one typed elementwise loop. The first code is fixed by the
 * template argument, the second picks a pair kernel from a table, and that kernel passes both
 * typed payloads and the rule to the elementwise engine.
 */
#pragma once
// The dense isapprox kernels of one first-operand type against the twelve second-operand types;
// included by the units that instantiate them.
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/elementwise_impl.hpp"
#include "predicates/approx/approx_rule.hpp"

namespace zelv::internal {

template <int CA, int CB> void isapprox_dense_pair(const za_obj& a, const za_obj& b, za_obj& out, const approx_rule& rule) {
    using A = elem_t<CA>;
    using B = elem_t<CB>;
    elementwise<approx_rule, A, B, bool>::run(a.payload<matrix<A>>(), b.payload<matrix<B>>(), out.payload<matrix<bool>>(),
                                             rule);
}

template <int CA> void isapprox_dense_first(const za_obj& a, const za_obj& b, za_obj& out, const approx_rule& rule) {
    using pair_kernel = void (*)(const za_obj&, const za_obj&, za_obj&, const approx_rule&);
    static constexpr pair_kernel by_second[] = {
        isapprox_dense_pair<CA, 1>,  isapprox_dense_pair<CA, 2>,  isapprox_dense_pair<CA, 3>,
        isapprox_dense_pair<CA, 4>,  isapprox_dense_pair<CA, 5>,  isapprox_dense_pair<CA, 6>,
        isapprox_dense_pair<CA, 7>,  isapprox_dense_pair<CA, 8>,  isapprox_dense_pair<CA, 9>,
        isapprox_dense_pair<CA, 10>, isapprox_dense_pair<CA, 11>, isapprox_dense_pair<CA, 12>,
    };
    // Codes start at 1 and slots at 0, so code 3 reads slot 2. The caller must have settled that b
    // is dense with a code from 1 to 12.
    by_second[b.type() - 1](a, b, out, rule);
}

}  // namespace zelv::internal

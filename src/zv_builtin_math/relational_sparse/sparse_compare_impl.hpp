#pragma once
// One column merge serves every operand pairing of the sparse comparisons. Each operand column
// is read through a cursor that lists some rows with their values and gives one value, `rest`,
// for every row it does not list: a sparse column lists its stored entries (rest 0), a dense
// column lists every row, and an operand with one row lists nothing (rest its single value).
// Rows listed by neither side compare rest against rest, so they form runs that are all true
// or all false; the result stores only true positions.
#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/element_types.hpp"
#include "message.hpp"
#include "relational/compare_rules.hpp"
#include "relational_sparse/sparse_compare.hpp"
#include "sparse_column_cursor.hpp"
#include "sparse_logical_result.hpp"
#include "sparse_operand_check.hpp"

namespace zelv::internal {

namespace sparse_compare_detail {

template <rel_op Op, class CA, class CB> void merge_column(CA a, CB b, long m, sparse_sink& sink) {
    const bool gap = compare_elements<Op>(a.rest, b.rest);
    long next = 0;
    for (;;) {
        const long ra = a.row(), rb = b.row();
        const long r = std::min(ra, rb);
        if (gap) sink.fill(next, r);
        if (r >= m) break;
        const auto va = ra == r ? a.take() : a.rest;
        const auto vb = rb == r ? b.take() : b.rest;
        if (compare_elements<Op>(va, vb)) sink.put(r);
        next = r + 1;
    }
}

// The result is built aside and moved into the slot when complete: the slot may be one of the
// operands, and a failed allocation leaves it as it was.
template <rel_op Op, class PA, class PB> void compare_payloads(const PA& a, const PB& b, za_obj& slot) {
    using A = typename element_of<PA>::type;
    using B = typename element_of<PB>::type;
    const long m = expanded(a.rows(), b.rows()), n = expanded(a.cols(), b.cols());
    const long cells = checked_product(m, n);
    long capacity = cells;
    // Only two sparse operands whose implicit zeros compare false can bound the result by their
    // entries; otherwise every position may be true.
    if constexpr (is_sparse_payload<PA> && is_sparse_payload<PB>) {
        if (!compare_elements<Op>(A{}, B{})) {
            long bound = 0;
            if (!__builtin_add_overflow(entry_estimate(a, m, n), entry_estimate(b, m, n), &bound))
                capacity = std::min(cells, bound);
        }
    }
    auto* result = new sparse_matrix<bool>(m, n, capacity);
    za_obj value(ZA_SPARSE_LOGICAL, result);
    if (cells > 0) {
        long* jc = result->jc();
        sparse_sink sink{result->ir(), result->pr()};
        for (long j = 0; j < n; ++j) {
            merge_column<Op>(column_of(a, j, m), column_of(b, j, m), m, sink);
            jc[j + 1] = sink.pos;
        }
        std::copy(jc + 1, jc + n + 1, result->jce());
    }
    slot = std::move(value);
}

}  // namespace sparse_compare_detail

template <rel_op Op> void sparse_compare(value_inputs& in, value_outputs& out) {
    using namespace sparse_compare_detail;
    check_sparse_operands(in);
    if (!has_sparse_operand(in)) return;
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    za_obj& slot = *out[0];
    with_payload(*in[0], [&](const auto& a) {
        with_payload(*in[1], [&](const auto& b) {
            using PA = std::decay_t<decltype(a)>;
            using PB = std::decay_t<decltype(b)>;
            if constexpr (is_sparse_payload<PA> || is_sparse_payload<PB>) compare_payloads<Op>(a, b, slot);
        });
    });
}

}  // namespace zelv::internal

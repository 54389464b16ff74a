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

// Upper bound of the true entries a dense operand can give where the sparse side is 0: its
// elements that compare true against 0, each spread over the positions it broadcasts to.
template <rel_op Op, bool DenseLeft, class T, class Other> long dense_true_estimate(const matrix<T>& x, long m, long n) {
    const long rows = x.rows(), cols = x.cols();
    if (rows == 0 || cols == 0) return 0;
    const T* p = x.data();
    long k = 0;
    for (long j = 0; j < cols; ++j)
        for (long i = 0; i < rows; ++i) {
            const T v = p[i * x.row_stride() + j * x.col_stride()];
            k += DenseLeft ? compare_elements<Op>(v, Other{}) : compare_elements<Op>(Other{}, v);
        }
    return checked_product(k, checked_product(m / rows, n / cols));
}

// The result is built aside and moved into the slot when complete: the slot may be one of the
// operands, and a failed allocation leaves it as it was.
template <rel_op Op, class PA, class PB> void compare_payloads(const PA& a, const PB& b, za_obj& slot) {
    using A = typename element_of<PA>::type;
    using B = typename element_of<PB>::type;
    const long m = expanded(a.rows(), b.rows()), n = expanded(a.cols(), b.cols());
    const long cells = checked_product(m, n);
    // Positions the sparse side leaves at 0 are true only where 0 compares true with the other
    // side; the sparse side's own entries may all be true.
    long bound = cells;
    if constexpr (is_sparse_payload<PA> && is_sparse_payload<PB>) {
        if (!compare_elements<Op>(A{}, B{}) &&
            __builtin_add_overflow(entry_estimate(a, m, n), entry_estimate(b, m, n), &bound))
            bound = cells;
    } else if constexpr (is_sparse_payload<PA>) {
        if (__builtin_add_overflow(entry_estimate(a, m, n), dense_true_estimate<Op, false, B, A>(b, m, n), &bound))
            bound = cells;
    } else {
        if (__builtin_add_overflow(dense_true_estimate<Op, true, A, B>(a, m, n), entry_estimate(b, m, n), &bound))
            bound = cells;
    }
    const long capacity = std::min(cells, bound);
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

template <rel_op K> void compare_operands(const za_obj& x, const za_obj& y, za_obj& slot) {
    with_payload(x, [&](const auto& a) {
        with_payload(y, [&](const auto& b) {
            using PA = std::decay_t<decltype(a)>;
            using PB = std::decay_t<decltype(b)>;
            if constexpr (is_sparse_payload<PA> || is_sparse_payload<PB>) compare_payloads<K>(a, b, slot);
        });
    });
}

}  // namespace sparse_compare_detail

}  // namespace zelv::internal

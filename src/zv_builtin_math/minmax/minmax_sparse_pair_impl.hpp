#pragma once
// One column merge serves every operand pairing of max and min with a sparse operand. Each
// operand column is read through a cursor (sparse_column_cursor.hpp): a sparse column lists its
// entries and is 0 elsewhere, a sparse operand with one row lists nothing and is its single value
// everywhere, a dense column lists every row, a dense operand with one row lists nothing. Rows
// listed by neither side take one decision per column, so they form runs that are stored or not
// as a whole. The result's room is fixed before the walk from what each column can store.
#include <algorithm>
#include <complex>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "minmax/minmax_pair.hpp"
#include "minmax/minmax_sparse.hpp"
#include "minmax/minmax_sparse_pair.hpp"
#include "sparse_column_cursor.hpp"
#include "sparse_logical_result.hpp"
#include "sparse_operand_check.hpp"

namespace zelv::internal::sparse_minmax_detail {

template <class T> struct precision_of {
    using type = T;
};
template <class T> struct precision_of<std::complex<T>> {
    using type = T;
};

// Logical for two logical operands; otherwise complex when either is, single when either is
// single (a logical counts as double).
template <class A, class B> struct result_of {
    static constexpr bool single =
        std::is_same_v<typename precision_of<A>::type, float> || std::is_same_v<typename precision_of<B>::type, float>;
    using P = std::conditional_t<single, float, double>;
    using number = std::conditional_t<is_complex_elem<A> || is_complex_elem<B>, std::complex<P>, P>;
    using type = std::conditional_t<std::is_same_v<A, bool> && std::is_same_v<B, bool>, bool, number>;
};

// The element as it meets the other operand's: a logical meets a number as 0 or 1 in double.
template <class T, class Other>
using key_of = std::conditional_t<std::is_same_v<T, bool> && !std::is_same_v<Other, bool>, double, T>;

// NaN is not zero; a complex value is zero only when both parts are.
template <class R> bool nonzero(const R& v) {
    if constexpr (is_complex_elem<R>) return v.real() != 0 || v.imag() != 0;
    else return v != R(0);
}

// The decision of one position: the left element first, the right one second, each in its own
// type; only the kept element is converted into the result type.
template <class R, class D, class A, class B> struct chooser {
    using KA = key_of<A, B>;
    using KB = key_of<B, A>;
    D decision;
    [[gnu::always_inline]] R operator()(A a, B b) const {
        const KA x = static_cast<KA>(a);
        const KB y = static_cast<KB>(b);
        return decision(x, y) ? minmax::store<R>(x) : minmax::store<R>(y);
    }
};

// Appends the nonzero values of a column; the result was made with room for all of them.
template <class R> struct entry_sink {
    long* ir;
    R* pr;
    long pos = 0;
    void put(long r, R v) {
        if (!nonzero(v)) return;
        ir[pos] = r;
        pr[pos] = v;
        ++pos;
    }
    // Rows first .. last-1 of a run whose value is not zero.
    void fill(long first, long last, R v) {
        for (long r = first; r < last; ++r) ir[pos + r - first] = r;
        std::fill(pr + pos, pr + pos + (last - first), v);
        pos += last - first;
    }
};

// Counts what an entry_sink would store.
struct count_sink {
    long pos = 0;
    template <class R> void put(long, R v) { pos += nonzero(v); }
    template <class R> void fill(long first, long last, R) { pos += last - first; }
};

template <class C> inline constexpr bool is_sparse_cursor = !C::may_vary;

// The entries k .. end-1 of a sparse column against the other side's one value (on the right
// when Left holds).
template <bool Left, class Ch, class T, class O, class Sink>
[[gnu::always_inline]] inline void drain(const Ch& choose, const long* rows, const T* values, long k, long end, O other,
                                         Sink& sink) {
    for (; k < end; ++k) {
        if constexpr (Left) sink.put(rows[k], choose(values[k], other));
        else sink.put(rows[k], choose(other, values[k]));
    }
}

// A column whose unlisted rows all give zero: only the listed rows can be stored. Both sides
// are sparse columns, or one side is a dense operand of one row, which lists nothing.
template <class Ch, class CA, class CB, class Sink>
[[gnu::always_inline]] inline void merge_listed(const Ch& choose, const CA& a, const CB& b, Sink& sink) {
    if constexpr (is_sparse_cursor<CA> && is_sparse_cursor<CB>) {
        using A = decltype(a.rest);
        using B = decltype(b.rest);
        const long *ira = a.ir, *irb = b.ir;
        const A* pa = a.pr;
        const B* pb = b.pr;
        long ka = a.k, kb = b.k;
        const long ea = a.end, eb = b.end;
        while (ka < ea && kb < eb) {
            const long ra = ira[ka], rb = irb[kb];
            const bool ta = ra <= rb, tb = rb <= ra;
            // Chosen by index, not by a branch: which side comes first is not predictable.
            const A xa[2] = {a.rest, pa[ka]};
            const B xb[2] = {b.rest, pb[kb]};
            sink.put(ta ? ra : rb, choose(xa[ta], xb[tb]));
            ka += ta;
            kb += tb;
        }
        drain<true>(choose, ira, pa, ka, ea, b.rest, sink);
        drain<false>(choose, irb, pb, kb, eb, a.rest, sink);
    } else if constexpr (is_sparse_cursor<CA>) {
        drain<true>(choose, a.ir, a.pr, a.k, a.end, b.rest, sink);
    } else if constexpr (is_sparse_cursor<CB>) {
        drain<false>(choose, b.ir, b.pr, b.k, b.end, a.rest, sink);
    }
}

// One result column. A dense side that varies lists every row; otherwise the unlisted rows are
// one decision, filled as runs when it is not zero.
template <class R, class Ch, class CA, class CB, class Sink>
[[gnu::always_inline]] inline void merge_column(const Ch& choose, CA a, CB b, long m, Sink& out) {
    // A local copy: stores into the result cannot change the counters.
    Sink sink = out;
    const bool constant = !a.varies() && !b.varies();
    const R gap = constant ? choose(a.rest, b.rest) : R{};
    const bool fills = constant && nonzero(gap);
    if (constant && !fills) {
        merge_listed(choose, a, b, sink);
    } else {
        long next = 0;
        for (;;) {
            const long ra = a.row(), rb = b.row();
            const long r = std::min(ra, rb);
            if (fills && r > next) sink.fill(next, r, gap);
            if (r >= m) break;
            const auto va = ra == r ? a.take() : a.rest;
            const auto vb = rb == r ? b.take() : b.rest;
            sink.put(r, choose(va, vb));
            next = r + 1;
        }
    }
    out = sink;
}

template <class V> inline constexpr bool is_dense_view = false;
template <class T> inline constexpr bool is_dense_view<dense_columns<T>> = true;

[[noreturn]] inline void too_large() { throw insufficient_memory(static_cast<std::uint64_t>(-1)); }

// Entries the result can receive: per column, every row when the unlisted rows give a value that
// is not zero, else the listed rows. A dense column that varies lists every row; where one such
// column serves many result columns against a sparse side that is 0 off its entries, its rows
// that give a value against 0 are counted once instead.
template <class R, class Ch, class VX, class VY>
long result_room(const Ch& choose, const VX& x, const VY& y, long m, long n) {
    constexpr bool dense_x = is_dense_view<VX>, dense_y = is_dense_view<VY>;
    long shared = -1;
    if constexpr (dense_x != dense_y) {
        const auto& d = [&]() -> const auto& {
            if constexpr (dense_x) return x;
            else return y;
        }();
        const auto& s = [&]() -> const auto& {
            if constexpr (dense_x) return y;
            else return x;
        }();
        if (d.rows > 1 && d.cols == 1 && n > 1 && s.rows > 1) {
            count_sink c;
            const auto dense = column_of(d, 0, m);
            using S = decltype(s.pr[0]);
            const sparse_cursor<std::decay_t<S>> none{s.ir, s.pr, 0, 0, m, {}};
            if constexpr (dense_x) merge_column<R>(choose, dense, none, m, c);
            else merge_column<R>(choose, none, dense, m, c);
            shared = c.pos;
        }
    }
    long total = 0;
    for (long j = 0; j < n; ++j) {
        const auto a = column_of(x, j, m);
        const auto b = column_of(y, j, m);
        long k = 0;
        if (shared >= 0) {
            k = std::min(m, shared + (dense_x ? b.listed() : a.listed()));
        } else {
            const bool constant = !a.varies() && !b.varies();
            k = constant && nonzero(choose(a.rest, b.rest)) ? m : std::min(m, a.listed() + b.listed());
        }
        if (__builtin_add_overflow(total, k, &total)) too_large();
    }
    return total;
}

// The result into slot, false (slot untouched) when a column of x or y is out of row order.
template <class R, class Ch, class VX, class VY>
bool build(const Ch& choose, const VX& x, const VY& y, long m, long n, za_obj& slot) {
    const long room = result_room<R>(choose, x, y, m, n);
    sparse_matrix<R>* made = nullptr;
    {
        // Every kept slot is written; the rest is cut off at the end.
        blocks_for_overwrite unwritten;
        made = new sparse_matrix<R>(m, n, room);
    }
    za_obj value(sparse_code_of<R>(), made);
    long* jc = made->jc();
    long* jce = made->jce();
    entry_sink<R> sink{made->ir(), made->pr()};
    for (long j = 0; j < n; ++j) {
        if (!column_ascends(x, j) || !column_ascends(y, j)) return false;
        merge_column<R>(choose, column_of(x, j, m), column_of(y, j, m), m, sink);
        jc[j + 1] = sink.pos;
        jce[j] = sink.pos;
    }
    made->reserve(sink.pos);
    slot = std::move(value);
    return true;
}

// max or min of one pair of payloads into slot under the active comparator of kind Kind.
template <CLASSNAME Kind, class PA, class PB> void minmax_payloads(const PA& a, const PB& b, za_obj& slot) {
    using A = typename element_of<PA>::type;
    using B = typename element_of<PB>::type;
    using R = typename result_of<A, B>::type;
    const long m = expanded(a.rows(), b.rows()), n = expanded(a.cols(), b.cols());
    if (m == 0 || n == 0) {
        slot = za_obj(sparse_code_of<R>(), new sparse_matrix<R>(m, n, 0));
        return;
    }
    bool done = false;
    std::visit(
        [&](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (C::kind == Kind) {
                using KA = key_of<A, B>;
                using KB = key_of<B, A>;
                using D = minmax::decide<Kind, minmax::method_of<KA, KB>(C::method)>;
                const chooser<R, D, A, B> choose{D{c.include_nan}};
                if (!build<R>(choose, columns(a), columns(b), m, n, slot))
                    build<R>(choose, columns(in_row_order(a)), columns(in_row_order(b)), m, n, slot);
                done = true;
            }
        },
        active_minmax_comparator);
    if (!done) throw std::logic_error("sparse max/min: the active comparator is of the other kind");
}

}  // namespace zelv::internal::sparse_minmax_detail

namespace zelv::internal {

template <CLASSNAME Kind> void sparse_minmax_two_input(const value_inputs& in, value_outputs& out) {
    using namespace sparse_minmax_detail;
    check_sparse_operands(*in[0], *in[1]);
    // Built aside: the output may hold an operand, and a failure leaves it as it was.
    za_obj result;
    with_payload(*in[0], [&](const auto& a) {
        with_payload(*in[1], [&](const auto& b) {
            using PA = std::decay_t<decltype(a)>;
            using PB = std::decay_t<decltype(b)>;
            if constexpr (is_sparse_payload<PA> || is_sparse_payload<PB>) minmax_payloads<Kind>(a, b, result);
        });
    });
    out[0] = std::make_shared<za_obj>(std::move(result));
}

}  // namespace zelv::internal

#pragma once
// One column merge for every pairing of plus, minus and division with a sparse operand. Each
// operand column is read through a cursor (sparse_column_cursor.hpp): listed rows are the sparse
// operand's entries, every other row takes the cursor's value there. Rows listed by neither side
// form runs between the listed rows; where both sides are constant on a run, the run is one
// value, so an implicit zero that divides into NaN fills its run at once.
#include <algorithm>
#include <complex>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include <zelvara/zv_builtin_math/lap_translate.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/element_types.hpp"
#include "arith_sparse/sparse_arith.hpp"
#include "arith_sparse/sparse_elements.hpp"
#include "sparse_column_cursor.hpp"
#include "sparse_logical_result.hpp"

namespace zelv::internal {

namespace sparse_arith_detail {

[[noreturn]] inline void lap_error(const char* id) { throw std::runtime_error(LAP::lap_translate(id)); }

// keeps_double: a dense complex single operand with a sparse operand of double precision gives
// double precision. sized_empty: an empty operand gives an empty result of the expanded size,
// not 0x0.
struct add_step {
    static constexpr bool keeps_double = true, sized_empty = false;
    template <class R> static R apply(R x, R y) { return x + y; }
};
struct sub_step {
    static constexpr bool keeps_double = true, sized_empty = false;
    template <class R> static R apply(R x, R y) { return x - y; }
};
// A complex quotient is the full complex division, also by a real divisor taken as x + 0i.
struct div_step {
    static constexpr bool keeps_double = true, sized_empty = false;
    template <class R> static R apply(R x, R y) { return x / y; }
};
// A complex product is the full complex multiplication (infinities recovered where both parts
// come out NaN), also with a real factor taken as x + 0i. The matrix product's elementwise
// forms keep double precision; the elementwise times does not.
template <bool KeepDouble> struct product_step {
    static constexpr bool keeps_double = KeepDouble, sized_empty = true;
    template <class R> static R apply(R x, R y) { return x * y; }
};
using mul_step = product_step<false>;

// A sparse entry is added onto +0 first, so a stored -0 takes part as +0.
template <class T> [[gnu::always_inline]] inline sparse_cursor<T> cursor(const sparse_columns<T>& x, long j, long m) {
    auto c = column_of(x, j, m);
    c.rest = c.rest + T{};
    return c;
}
template <class T> [[gnu::always_inline]] inline dense_cursor<T> cursor(const dense_columns<T>& x, long j, long m) {
    return unlisted_column_of(x, j, m);
}

template <class R> struct dense_sink {
    R* col;
    void put(long r, R v) { col[r] = v; }
    void fill(long first, long last, R v) { std::fill(col + first, col + last, v); }
};

template <class Step, class R, class CA, class CB> R step_at(const CA& a, const CB& b, long r) {
    return Step::apply(to_result<R>(a.at(r)), to_result<R>(b.at(r)));
}

template <class T> struct is_sparse_sink : std::false_type {};
template <class R> struct is_sparse_sink<sparse_sink_of<R>> : std::true_type {};

// Entries k .. end-1 of a sparse column, each with the other operand's constant (on the right
// when Left holds); returns the new count of the result's entries.
template <class Step, bool Left, class T, class R>
long drain(const long* rows, const T* values, long k, long end, R other, long* ir, R* pr, long pos) {
    for (; k < end; ++k) {
        const R x = to_result<R>(T(values[k] + T{}));
        const R v = Left ? Step::apply(x, other) : Step::apply(other, x);
        if (entry_nonzero(v)) {
            ir[pos] = rows[k];
            pr[pos] = v;
            ++pos;
        }
    }
    return pos;
}

// The rows listed by a or b, when every other row gives a zero: two sparse columns merged by
// row, or one sparse column against a constant.
template <class Step, class R, class CA, class CB, class Sink> void merge_listed(CA& a, CB& b, Sink& sink) {
    using A = decltype(a.rest);
    using B = decltype(b.rest);
    if constexpr (!CA::may_vary && !CB::may_vary) {
        // Locals: the result arrays could alias the cursors' fields otherwise.
        const long *ira = a.ir, *irb = b.ir;
        const A* pa = a.pr;
        const B* pb = b.pr;
        long ka = a.k, kb = b.k, pos = sink.pos;
        const long ea = a.end, eb = b.end;
        const A ra_rest = a.rest;
        const B rb_rest = b.rest;
        long* ir = sink.ir;
        R* pr = sink.pr;
        while (ka < ea && kb < eb) {
            const long ra = ira[ka], rb = irb[kb];
            const bool ta = ra <= rb, tb = rb <= ra;
            // Chosen by index, not by a branch: which side comes first is not predictable.
            const A xa[2] = {ra_rest, A(pa[ka] + A{})};
            const B xb[2] = {rb_rest, B(pb[kb] + B{})};
            const R v = Step::apply(to_result<R>(xa[ta]), to_result<R>(xb[tb]));
            // A zero is rare: the branch predicts well and leaves the next slot's address free of
            // the value.
            if (entry_nonzero(v)) {
                ir[pos] = ta ? ra : rb;
                pr[pos] = v;
                ++pos;
            }
            ka += ta;
            kb += tb;
        }
        a.k = ka;
        b.k = kb;
        sink.pos = pos;
    }
    // What is left of one side meets the other side's constant.
    if constexpr (!CA::may_vary)
        sink.pos = drain<Step, true>(a.ir, a.pr, a.k, a.end, to_result<R>(b.at(0)), sink.ir, sink.pr, sink.pos);
    if constexpr (!CB::may_vary)
        sink.pos = drain<Step, false>(b.ir, b.pr, b.k, b.end, to_result<R>(a.at(0)), sink.ir, sink.pr, sink.pos);
}

template <class Step, class R, class CA, class CB, class Sink>
[[gnu::always_inline]] inline void merge_column(CA a, CB b, long m, Sink& sink) {
    const bool constant = !a.varies() && !b.varies();
    const R gap = constant ? step_at<Step, R>(a, b, 0) : R{};
    if constexpr (is_sparse_sink<Sink>::value) {
        if (constant && !entry_nonzero(gap)) return merge_listed<Step, R>(a, b, sink);
    }
    long next = 0;
    for (;;) {
        const long ra = a.row(), rb = b.row();
        const long r = std::min(ra, rb);
        if (r > next) {
            if (constant) sink.fill(next, r, gap);
            else
                for (long i = next; i < r; ++i) sink.put(i, step_at<Step, R>(a, b, i));
        }
        if (r >= m) break;
        using A = decltype(a.rest);
        using B = decltype(b.rest);
        const R va = to_result<R>(ra == r ? A(a.take() + A{}) : a.at(r));
        const R vb = to_result<R>(rb == r ? B(b.take() + B{}) : b.at(r));
        sink.put(r, Step::apply(va, vb));
        next = r + 1;
    }
}

// Entries one result column can receive, at most: the listed rows, plus the runs where the
// step gives no zero.
template <class Step, class R, class CA, class CB>
[[gnu::always_inline]] inline long column_bound(const CA& a, const CB& b, long m) {
    if (!a.varies() && !b.varies())
        return entry_nonzero(step_at<Step, R>(a, b, 0)) ? m : std::min(m, a.listed() + b.listed());
    long count = a.listed() + b.listed();
    for (long i = 0; i < m; ++i) count += entry_nonzero(step_at<Step, R>(a, b, i));
    return std::min(m, count);
}

// Entries of x in the result's columns, or -1 when its rows other than the listed ones do not
// hold one value in every column (a dense column, or a sparse row against several columns).
template <class T> long listed_entries(const sparse_columns<T>& x, long n) {
    if (x.rows == 1 && x.cols > 1) return -1;
    long k = 0;
    for (long c = 0; c < x.cols; ++c) k += x.jce[c] - x.jc[c];
    return x.cols == n ? k : checked_product(k, n);
}
template <class T> long listed_entries(const dense_columns<T>& x, long) { return x.rows == 1 && x.cols == 1 ? 0 : -1; }

// The bound of the result's entries without a pass over the columns, where every unlisted
// position gives the same zero: the listed entries of both operands. False where that does not hold.
template <class Step, class R, class VX, class VY>
bool entries_bound(const VX& x, const VY& y, long m, long n, long& total) {
    const long kx = listed_entries(x, n), ky = listed_entries(y, n);
    if (kx < 0 || ky < 0 || m == 0 || n == 0) return false;
    if (entry_nonzero(step_at<Step, R>(cursor(x, 0, m), cursor(y, 0, m), 0))) return false;
    if (__builtin_add_overflow(kx, ky, &total)) throw insufficient_memory(static_cast<std::uint64_t>(-1));
    long cells = 0;
    if (!__builtin_mul_overflow(m, n, &cells)) total = std::min(total, cells);
    return true;
}

inline bool compatible(long a, long b) { return a == b || a == 1 || b == 1; }

template <class P> bool beyond_two_dims(const P& x) {
    if constexpr (is_sparse_payload<P>) return false;
    else return x.ndims() > 2;
}

template <class V> struct element_of_view;
template <class T> struct element_of_view<sparse_columns<T>> { using type = T; };
template <class T> struct element_of_view<dense_columns<T>> { using type = T; };

template <class V> inline constexpr bool is_dense_view = false;
template <class T> inline constexpr bool is_dense_view<dense_columns<T>> = true;

// The rows of an m-row column where the unlisted positions give a value that is not zero.
template <class Step, class R, class CA, class CB>
void unlisted_nonzero_rows(const CA& a, const CB& b, long m, std::vector<long>& rows) {
    for (long i = 0; i < m; ++i)
        if (entry_nonzero(step_at<Step, R>(a, b, i))) rows.push_back(i);
}

// One column from the listed rows of the sparse side and the given rows (ascending) where the
// dense side makes an unlisted position nonzero; every other position gives zero.
template <class Step, class R, class CA, class CB, class Sink>
void merge_with_rows(CA a, CB b, const long* next, const long* last, long m, Sink& sink) {
    using A = decltype(a.rest);
    using B = decltype(b.rest);
    for (;;) {
        const long ra = a.row(), rb = b.row(), rs = next < last ? *next : m;
        const long r = std::min(std::min(ra, rb), rs);
        if (r >= m) break;
        const R va = to_result<R>(ra == r ? A(a.take() + A{}) : a.at(r));
        const R vb = to_result<R>(rb == r ? B(b.take() + B{}) : b.at(r));
        next += rs == r;
        sink.put(r, Step::apply(va, vb));
    }
}

// A sparse result with a dense operand that varies down its rows (x sparse and y dense, or the
// other way round). The rows where the dense side leaves an entry at an unlisted position are
// found in one pass over each dense column, and once for all columns when the dense operand has
// one column and the sparse one leaves the same value in every column: the work is the dense
// operand's elements plus the entries, not rows x cols.
template <class Step, class R, class VX, class VY>
bool build_with_dense_rows(const VX& x, const VY& y, long m, long n, za_obj& slot) {
    const auto& d = [&]() -> const auto& {
        if constexpr (is_dense_view<VX>) return x;
        else return y;
    }();
    const auto& s = [&]() -> const auto& {
        if constexpr (is_dense_view<VX>) return y;
        else return x;
    }();
    const bool shared = d.cols == 1 && (s.rows > 1 || s.cols == 1);
    std::vector<long> rows;
    std::vector<long> start(static_cast<std::size_t>(n) + 1, 0);
    if (shared) unlisted_nonzero_rows<Step, R>(cursor(x, 0, m), cursor(y, 0, m), m, rows);
    long total = 0;
    for (long j = 0; j < n; ++j) {
        const auto a = cursor(x, j, m);
        const auto b = cursor(y, j, m);
        if (!shared) {
            start[j] = static_cast<long>(rows.size());
            unlisted_nonzero_rows<Step, R>(a, b, m, rows);
        }
        const long found = shared ? static_cast<long>(rows.size()) : static_cast<long>(rows.size()) - start[j];
        const long k = std::min(m, a.listed() + b.listed() + found);
        if (__builtin_add_overflow(total, k, &total)) throw insufficient_memory(static_cast<std::uint64_t>(-1));
    }
    if (!shared) start[n] = static_cast<long>(rows.size());
    constexpr int code = sparse_code<R>();
    sparse_matrix<R>* made = nullptr;
    {
        blocks_for_overwrite unwritten;
        made = new sparse_matrix<R>(m, n, total);
    }
    za_obj value(code, made);
    long* jc = made->jc();
    long* jce = made->jce();
    sparse_sink_of<R> sink{made->ir(), made->pr()};
    const long* found = rows.data();
    for (long j = 0; j < n; ++j) {
        if (!column_ascends(x, j) || !column_ascends(y, j)) return false;
        const long first = shared ? 0 : start[j], last = shared ? static_cast<long>(rows.size()) : start[j + 1];
        merge_with_rows<Step, R>(cursor(x, j, m), cursor(y, j, m), found + first, found + last, m, sink);
        jc[j + 1] = sink.pos;
        jce[j] = sink.pos;
    }
    made->reserve(sink.pos);
    slot = std::move(value);
    return true;
}

template <class V> inline constexpr bool is_sparse_view = false;
template <class T> inline constexpr bool is_sparse_view<sparse_columns<T>> = true;

// A sparse x of the result's shape against the one value c of a 1x1 operand (on the right of
// the step when Left holds), where the implicit zeros give zero: one pass over the stored
// entries, each written and kept when not zero. False (slot untouched) when a column of x is out
// of row order.
template <class Step, bool Left, class R, class T>
bool with_constant(const sparse_columns<T>& x, R c, za_obj& slot) {
    const long n = x.cols;
    long total = 0;
    for (long j = 0; j < n; ++j) total += x.jce[j] - x.jc[j];
    sparse_matrix<R>* made = nullptr;
    {
        blocks_for_overwrite unwritten;
        made = new sparse_matrix<R>(x.rows, n, total);
    }
    za_obj value(sparse_code<R>(), made);
    long* jc = made->jc();
    long* jce = made->jce();
    long* ir = made->ir();
    R* pr = made->pr();
    long pos = 0;
    bool ascending = true;
    for (long j = 0; j < n; ++j) {
        long previous = -1;
        for (long k = x.jc[j], end = x.jce[j]; k < end; ++k) {
            const long r = x.ir[k];
            ascending &= r > previous;
            previous = r;
            const R e = to_result<R>(T(x.pr[k] + T{}));
            const R v = Left ? Step::apply(e, c) : Step::apply(c, e);
            // Written always, kept when not zero: no branch on the value.
            ir[pos] = r;
            pr[pos] = v;
            pos += nonzero(v);
        }
        jc[j + 1] = pos;
        jce[j] = pos;
    }
    if (!ascending) return false;
    made->reserve(pos);
    slot = std::move(value);
    return true;
}

// The one value of a 1x1 operand, false when it has none (a 1x1 sparse operand listing a row twice).
template <class T> bool single_value(const dense_columns<T>& y, T& v) {
    v = y.data[0];
    return y.rows == 1 && y.cols == 1;
}
template <class T> bool single_value(const sparse_columns<T>& y, T& v) {
    if (y.rows != 1 || y.cols != 1 || y.jce[0] - y.jc[0] > 1) return false;
    v = y.jce[0] > y.jc[0] ? T(y.pr[y.jc[0]] + T{}) : T{};
    return true;
}

// x op y by with_constant where x is sparse of the result's shape and y a 1x1 operand, or the
// other way round; -1 where that road does not apply.
template <class Step, class R, class VX, class VY> int by_constant(const VX& x, const VY& y, long m, long n, za_obj& slot) {
    if constexpr (is_sparse_view<VX>) {
        typename element_of_view<VY>::type c{};
        if (x.rows == m && x.cols == n && single_value(y, c)) {
            const R rc = to_result<R>(c);
            if (!nonzero(Step::apply(R{}, rc))) return with_constant<Step, true, R>(x, rc, slot);
        }
    }
    if constexpr (is_sparse_view<VY>) {
        typename element_of_view<VX>::type c{};
        if (y.rows == m && y.cols == n && single_value(x, c)) {
            const R rc = to_result<R>(c);
            if (!nonzero(Step::apply(rc, R{}))) return with_constant<Step, false, R>(y, rc, slot);
        }
    }
    return -1;
}

// x op y into slot, false (slot untouched) when a column of x or y is out of row order. The
// result is built aside and moved into the slot when complete: the slot may be an operand, and
// a failure leaves it.
template <class Step, bool SparseResult, class R, class VX, class VY> bool build(const VX& x, const VY& y, za_obj& slot) {
    constexpr int code = SparseResult ? sparse_code<R>() : dense_code<R>();
    const long m = expanded(x.rows, y.rows), n = expanded(x.cols, y.cols);
    if constexpr (SparseResult && (is_dense_view<VX> || is_dense_view<VY>)) {
        const bool varies = is_dense_view<VX> ? x.rows > 1 : y.rows > 1;
        if (varies) return build_with_dense_rows<Step, R>(x, y, m, n, slot);
    }
    if constexpr (SparseResult) {
        if (const int done = by_constant<Step, R>(x, y, m, n, slot); done >= 0) return done == 1;
        long total = 0;
        if (!entries_bound<Step, R>(x, y, m, n, total))
            for (long j = 0; j < n; ++j) {
                const long k = column_bound<Step, R>(cursor(x, j, m), cursor(y, j, m), m);
                if (__builtin_add_overflow(total, k, &total)) throw insufficient_memory(static_cast<std::uint64_t>(-1));
            }
        sparse_matrix<R>* made = nullptr;
        {
            // Every kept slot is written; the rest is cut off at the end.
            blocks_for_overwrite unwritten;
            made = new sparse_matrix<R>(m, n, total);
        }
        za_obj value(code, made);
        auto& result = value.payload<sparse_matrix<R>>();
        long* jc = result.jc();
        long* jce = result.jce();
        sparse_sink_of<R> sink{result.ir(), result.pr()};
        for (long j = 0; j < n; ++j) {
            if (!column_ascends(x, j) || !column_ascends(y, j)) return false;
            merge_column<Step, R>(cursor(x, j, m), cursor(y, j, m), m, sink);
            jc[j + 1] = sink.pos;
            jce[j] = sink.pos;
        }
        result.reserve(sink.pos);
        slot = std::move(value);
    } else {
        checked_product(m, n);
        matrix<R>* out = nullptr;
        {
            blocks_for_overwrite unwritten;
            out = new matrix<R>(m, n);
        }
        za_obj value(code, out);
        for (long j = 0; j < n; ++j) {
            if (!column_ascends(x, j) || !column_ascends(y, j)) return false;
            dense_sink<R> sink{out->data() + j * m};
            merge_column<Step, R>(cursor(x, j, m), cursor(y, j, m), m, sink);
        }
        slot = std::move(value);
    }
    return true;
}

struct operand_shape {
    long rows, cols;
    bool empty, deep;
};

// The operand checks of every pairing, in their order, out of the typed instances: true when an
// operand is empty (the result is then empty), an error for shapes that do not combine. A page
// beyond the first has no place in a two-dimensional result.
[[gnu::noinline]] inline bool operand_checks(const operand_shape& x, const operand_shape& y, const char* size_message) {
    const bool fits = compatible(x.cols, y.cols) && compatible(x.rows, y.rows);
    if (x.empty || y.empty) {
        if (!fits) lap_error("向量维度不匹配。");
        return true;
    }
    if (x.deep || y.deep || !fits) lap_error(size_message);
    return false;
}

// x op y into slot, with a sparse result when SparseResult holds: the operand checks, then the
// result, from canonical copies when a column is out of row order.
template <class Step, bool SparseResult, class PX, class PY>
void combine(const PX& x_in, const PY& y_in, za_obj& slot) {
    using R = typename result_of<PX, PY, Step::keeps_double>::type;
    constexpr int code = SparseResult ? sparse_code<R>() : dense_code<R>();
    constexpr bool both_sparse = is_sparse_payload<PX> && is_sparse_payload<PY>;
    const char* size_message = !SparseResult ? "矩阵维度不兼容" : both_sparse ? "矩阵维度不兼容。" : "矩阵维度不兼容！";
    if (operand_checks({x_in.rows(), x_in.cols(), x_in.is_empty(), beyond_two_dims(x_in)},
                       {y_in.rows(), y_in.cols(), y_in.is_empty(), beyond_two_dims(y_in)}, size_message)) {
        const long m = expanded(x_in.rows(), y_in.rows()), n = expanded(x_in.cols(), y_in.cols());
        if constexpr (!Step::sized_empty) slot = za_obj(code, nullptr);
        else if constexpr (SparseResult) slot = za_obj(code, new sparse_matrix<R>(m, n, 0));
        else slot = za_obj(code, new matrix<R>(m, n));
        return;
    }
    if (!build<Step, SparseResult, R>(columns(x_in), columns(y_in), slot)) {
        const auto& x = in_row_order(x_in);
        const auto& y = in_row_order(y_in);
        build<Step, SparseResult, R>(columns(x), columns(y), slot);
    }
}

inline bool accepted_code(int c) { return is_floating_code(c) || (c >= ZA_SPARSE_DOUBLE && c <= ZA_SPARSE_COMPLEX_SINGLE); }

}  // namespace sparse_arith_detail

namespace sparse_arith_detail {

// The kernels of one left operand class against every right one; a unit of its own can make them.
template <sparse_arith_op Op, class PA> void with_left(const PA& pa, const za_obj& b, za_obj& out) {
    with_payload(b, [&](const auto& pb) {
        using PB = std::decay_t<decltype(pb)>;
        constexpr bool sa = is_sparse_payload<PA>, sb = is_sparse_payload<PB>;
        if constexpr (Op == sparse_arith_op::times) {
            if constexpr (sa || sb) combine<mul_step, true>(pa, pb, out);
        } else if constexpr (arith_payload<PA> && arith_payload<PB> && (sa || sb)) {
            if constexpr (Op == sparse_arith_op::plus) combine<add_step, sa && sb>(pa, pb, out);
            else if constexpr (Op == sparse_arith_op::minus) combine<sub_step, sa && sb>(pa, pb, out);
            // a .\ b is b ./ a, sparse where the numerator b is.
            else combine<div_step, sb>(pb, pa, out);
        }
    });
}

}  // namespace sparse_arith_detail

template <sparse_arith_op Op> void sparse_elementwise(const za_obj& a, const za_obj& b, za_obj& out) {
    using namespace sparse_arith_detail;
    // The product's operands were checked by its entry.
    if constexpr (Op != sparse_arith_op::times) {
        if (!accepted_code(a.type())) lap_error("输入参数类型未支持！");
        if (!accepted_code(b.type())) lap_error("输入参数类型未支持!");
        if (is_floating_code(a.type()) && is_floating_code(b.type()))
            lap_error("稀疏二元运算需要有输入参数为稀疏类型！");
    }
    with_payload(a, [&](const auto& pa) { with_left<Op>(pa, b, out); });
}

// Sparse left operands made in units of their own: the product's real ones (R) and the others
// (C); the left division's four numeric ones.
#define ZV_SPARSE_LEFT(X, OP, T)                                                                              \
    X template void sparse_arith_detail::with_left<sparse_arith_op::OP>(const sparse_matrix<T>&, const za_obj&, \
                                                                       za_obj&);
#define ZV_SPARSE_TIMES_SPARSE_LEFT_R(X) ZV_SPARSE_LEFT(X, times, double) ZV_SPARSE_LEFT(X, times, float)
#define ZV_SPARSE_TIMES_SPARSE_LEFT_C(X)                                                                      \
    ZV_SPARSE_LEFT(X, times, std::complex<double>)                                                            \
    ZV_SPARSE_LEFT(X, times, std::complex<float>) ZV_SPARSE_LEFT(X, times, bool)
#define ZV_SPARSE_LDIVIDE_SPARSE_LEFT(X)                                                                      \
    ZV_SPARSE_LEFT(X, ldivide, double) ZV_SPARSE_LEFT(X, ldivide, float)                                      \
    ZV_SPARSE_LEFT(X, ldivide, std::complex<double>) ZV_SPARSE_LEFT(X, ldivide, std::complex<float>)

}  // namespace zelv::internal

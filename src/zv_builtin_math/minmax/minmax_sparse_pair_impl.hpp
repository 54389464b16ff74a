#pragma once
// One column merge serves every operand pairing of max and min with a sparse operand. Each
// operand column is read through a cursor (sparse_column_cursor.hpp): a sparse column lists its
// entries and is 0 elsewhere, a sparse operand with one row lists nothing and is its single value
// everywhere, a dense column lists every row, a dense operand with one row lists nothing. Rows
// listed by neither side take one decision per column, so they form runs that are stored or not
// as a whole. The result's room is fixed before the walk from what each column can store.
#include <algorithm>
#include <bit>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/sparse_overwrite.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_builtin_math/elementwise_engine.hpp>

#include "minmax/minmax_pair.hpp"
#include "minmax/minmax_sparse.hpp"
#include "sparse_column_cursor.hpp"
#include "sparse_logical_result.hpp"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

template <class D> struct decide_traits;
template <CLASSNAME K, CmparisonType M> struct decide_traits<minmax::decide<K, M>> {
    static constexpr CLASSNAME kind = K;
    static constexpr CmparisonType method = M;
};

// The floating comparators' "c strictly better than r" (MyComparator::decide, method 'auto' or
// 'abs') on vector lanes: all ones where it holds. Vector compares set no flags and take no
// branch, so a loop over many elements keeps them independent of each other. Vectors pass by
// reference and inline: the flat write calls these with 256-bit vectors, which no call made for
// narrower ones may carry.
template <CLASSNAME K, CmparisonType M, bool IncludeNan, class V, class IV>
[[gnu::always_inline]] inline void lanes_better(const V& c_in, const V& r_in, IV& out) {
    V c = c_in, r = r_in;
    if constexpr (M == abs_method) {
        c = c < 0 ? -c : c;
        r = r < 0 ? -r : r;
    }
    const auto c_num = c == c, r_num = r == r;
    const auto beats = K == maximum_kind ? c > r : c < r;
    if constexpr (IncludeNan) out = (IV)(r_num & (beats | ~c_num));
    else out = (IV)(beats | (~r_num & c_num));
}

// All ones in the lanes where the left element is kept: max keeps it unless the right one is
// strictly better, min only when it is.
template <CLASSNAME K, CmparisonType M, bool IncludeNan, class V, class IV>
[[gnu::always_inline]] inline void keeps_left(const V& c, const V& r, IV& keep) {
    if constexpr (K == maximum_kind) {
        lanes_better<K, M, IncludeNan>(r, c, keep);
        keep = ~keep;
    } else {
        lanes_better<K, M, IncludeNan>(c, r, keep);
    }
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
        // Chosen by index, not by a branch: which side wins is not predictable.
        const R kept[2] = {minmax::store<R>(y), minmax::store<R>(x)};
        return kept[decision(x, y)];
    }
    // The same choice with the NaN option fixed, for loops over many independent elements. A
    // real result is picked by a mask from vector compares: a branch on the values would often
    // be mispredicted, and a mask built from the comparison flags chains each element to the one
    // before.
    template <bool IncludeNan> [[gnu::always_inline]] R select(A a, B b) const {
        const KA x = static_cast<KA>(a);
        const KB y = static_cast<KB>(b);
        const R kx = minmax::store<R>(x), ky = minmax::store<R>(y);
        if constexpr (std::is_floating_point_v<R>) {
            using W = std::conditional_t<std::is_same_v<KA, KB>, KA, double>;
            using V [[gnu::vector_size(16)]] = W;
            using I = std::conditional_t<sizeof(W) == 8, std::int64_t, std::int32_t>;
            using U = std::conditional_t<sizeof(R) == 8, std::uint64_t, std::uint32_t>;
            constexpr CLASSNAME kind = decide_traits<D>::kind;
            constexpr CmparisonType method = decide_traits<D>::method;
            const V c = {static_cast<W>(x)}, r = {static_cast<W>(y)};
            using IV [[gnu::vector_size(16)]] = I;
            IV keeps;
            keeps_left<kind, method, IncludeNan>(c, r, keeps);
            const I keep = keeps[0];
            const U mask = static_cast<U>(keep);
            return std::bit_cast<R>((std::bit_cast<U>(kx) & mask) | (std::bit_cast<U>(ky) & ~mask));
        } else {
            return D{IncludeNan}(x, y) ? kx : ky;
        }
    }
    // Whether the result of each lane pair is stored (all ones), for two operands of the result's
    // real type: the same choice as select, two or four lanes at a time.
    static constexpr bool has_lanes = std::is_same_v<A, R> && std::is_same_v<B, R> && std::is_floating_point_v<R>;
    template <bool IncludeNan, class V> auto stored_lanes(V a, V b) const {
        using IV [[gnu::vector_size(16)]] = std::conditional_t<sizeof(R) == 8, std::int64_t, std::int32_t>;
        IV keep;
        keeps_left<decide_traits<D>::kind, decide_traits<D>::method, IncludeNan>(a, b, keep);
        // The stored test of the kept lane, by masks only: a select of the values would be done
        // lane by lane.
        return (keep & (IV)(a != 0)) | (~keep & (IV)(b != 0));
    }
};

// Writes the slot whatever the value and keeps it only when it is not zero: zeros are common in
// these results, and a branch on them would often be mispredicted. The room must count every
// position offered.
template <class R> struct dropping_sink : sparse_sink_of<R> {
    void put(long r, R v) {
        this->ir[this->pos] = r;
        this->pr[this->pos] = v;
        this->pos += entry_nonzero(v);
    }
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

// Counts what a dropping sink keeps and writes nothing: the count pass of a team.
template <class R> struct counting_sink {
    long pos = 0;
    void put(long, R v) { pos += entry_nonzero(v); }
    void fill(long first, long last, R v) { pos += entry_nonzero(v) ? last - first : 0; }
};

// A dropping sink that keeps the slots below limit: a zero after a run's last kept entry goes
// to the slot spare, which no other run writes.
template <class R> struct bounded_sink : sparse_sink_of<R> {
    long limit = 0, spare = 0;
    void put(long r, R v) {
        const long at = this->pos < limit ? this->pos : spare;
        this->ir[at] = r;
        this->pr[at] = v;
        this->pos += entry_nonzero(v);
    }
};

#if defined(__x86_64__)
inline bool flat_writes_supported();
// Rows i .. e-1 of a contiguous dense column against one value, four at a time while a group
// fits the sink: the first row left for the caller.
template <bool IncludeNan, bool DenseLeft, class Ch, class S, class Sink>
[[gnu::target("avx2,popcnt,bmi,bmi2")]] long dense_groups(const Ch& choose, const S* p, S rest, long i, long e,
                                                          Sink& sink);
#endif

// A dense column that varies against a sparse column (d on the left when DenseLeft holds): every
// row is decided, the sparse column's entries at their rows and its rest elsewhere. The rows
// between two entries are one loop without cursor calls.
template <bool DenseLeft, class Ch, class CD, class CS, class Sink>
[[gnu::always_inline]] inline void merge_dense(const Ch& choose, const CD& d, const CS& s, long m, Sink& sink) {
    const auto pick = [&](auto dv, auto sv) {
        if constexpr (DenseLeft) return choose(dv, sv);
        else return choose(sv, dv);
    };
    const auto* __restrict p = d.p;
    const long step = d.step;
    const auto rest = s.rest;
    // Operands of the result's real type and a contiguous column: the rows between entries are
    // decided four at a time.
    const auto groups = [&](long i, long e) {
#if defined(__x86_64__)
        if constexpr (Ch::has_lanes)
            if (step == 1 && e - i >= 4 && flat_writes_supported())
                return choose.decision.include_nan ? dense_groups<true, DenseLeft>(choose, p, rest, i, e, sink)
                                                   : dense_groups<false, DenseLeft>(choose, p, rest, i, e, sink);
#endif
        return i;
    };
    long i = 0;
    for (long k = s.k; k < s.end; ++k) {
        const long r = s.ir[k];
        for (i = groups(i, r); i < r; ++i) sink.put(i, pick(p[step * i], rest));
        sink.put(r, pick(p[step * r], s.pr[k]));
        i = r + 1;
    }
    for (i = groups(i, m); i < m; ++i) sink.put(i, pick(p[step * i], rest));
}

// One result column. A dense side that varies lists every row; otherwise the unlisted rows are
// one decision, filled as runs when it is not zero.
template <class R, class Ch, class CA, class CB, class Sink>
[[gnu::always_inline]] inline void merge_column(const Ch& choose, CA a, CB b, long m, Sink& out) {
    // A local copy: stores into the result cannot change the counters.
    Sink sink = out;
    const bool constant = !a.varies() && !b.varies();
    const R gap = constant ? choose(a.rest, b.rest) : R{};
    const bool fills = constant && entry_nonzero(gap);
    constexpr bool dense_a = CA::may_vary && !CB::may_vary, dense_b = CB::may_vary && !CA::may_vary;
    if (constant && !fills) {
        merge_listed(choose, a, b, sink);
    } else if (dense_a && a.varies()) {
        if constexpr (dense_a) merge_dense<true>(choose, a, b, m, sink);
    } else if (dense_b && b.varies()) {
        if constexpr (dense_b) merge_dense<false>(choose, b, a, m, sink);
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
// is not zero, else the listed rows (every row of a dense column that varies).
template <class Ch, class VX, class VY> long result_room(const Ch& choose, const VX& x, const VY& y, long m, long n) {
    long total = 0;
    for (long j = 0; j < n; ++j) {
        const auto a = column_of(x, j, m);
        const auto b = column_of(y, j, m);
        const bool constant = !a.varies() && !b.varies();
        const long k = constant && entry_nonzero(choose(a.rest, b.rest)) ? m : std::min(m, a.listed() + b.listed());
        if (__builtin_add_overflow(total, k, &total)) too_large();
    }
    return total;
}

template <class R> sparse_matrix<R>* new_result(long m, long n, long room) {
    // Every kept slot is written; the rest is cut off at the end.
    blocks_for_overwrite unwritten;
    return new sparse_matrix<R>(m, n, room);
}

// One dense column that varies serves every result column against a sparse operand that is 0
// off its entries: the rows where the dense element against 0 is stored are found once, and
// each result column merges them with the sparse column's entries. The work is the dense
// column, the entries and what is stored, not rows x columns.
template <class R, bool DenseLeft, class Ch, class VD, class VS>
bool build_shared(const Ch& choose, const VD& d, const VS& s, long m, long n, za_obj& slot) {
    using S = std::decay_t<decltype(s.pr[0])>;
    const auto dense = column_of(d, 0, m);
    const auto pick = [&](auto dv, S sv) {
        if constexpr (DenseLeft) return choose(dv, sv);
        else return choose(sv, dv);
    };
    std::vector<long> rows;
    std::vector<R> values;
    for (long i = 0; i < m; ++i) {
        const R v = pick(dense.at(i), S{});
        if (!entry_nonzero(v)) continue;
        rows.push_back(i);
        values.push_back(v);
    }
    const long shared = static_cast<long>(rows.size());
    long room = 0;
    for (long j = 0; j < n; ++j)
        if (__builtin_add_overflow(room, std::min(m, shared + column_of(s, j, m).listed()), &room)) too_large();
    sparse_matrix<R>* made = new_result<R>(m, n, room);
    za_obj value(sparse_code_of<R>(), made);
    long* jc = made->jc();
    long* jce = made->jce();
    dropping_sink<R> out{{made->ir(), made->pr()}};
    for (long j = 0; j < n; ++j) {
        if (!column_ascends(s, j)) return false;
        const auto c = column_of(s, j, m);
        dropping_sink<R> sink = out;
        long q = 0;
        for (long k = c.k; k < c.end; ++k) {
            const long r = c.ir[k];
            for (; q < shared && rows[q] < r; ++q) sink.put(rows[q], values[q]);
            q += q < shared && rows[q] == r;
            sink.put(r, pick(dense.at(r), c.pr[k]));
        }
        for (; q < shared; ++q) sink.put(rows[q], values[q]);
        out = sink;
        jc[j + 1] = out.pos;
        jce[j] = out.pos;
    }
    made->reserve(out.pos);
    slot = std::move(value);
    return true;
}

// An operand that shows one value off its listed rows in every result column, and the count
// of its listed rows over the result's n columns.
template <class T> bool same_rest(const sparse_columns<T>& x) { return x.rows > 1 || x.cols == 1; }
template <class T> bool same_rest(const dense_columns<T>& x) { return x.rows == 1 && x.cols == 1; }
template <class T> long listed_total(const sparse_columns<T>& x, long n) {
    if (x.rows == 1) return 0;
    long k = 0;
    for (long c = 0; c < x.cols; ++c) k += x.jce[c] - x.jc[c];
    return x.cols == n ? k : checked_product(k, n);
}
template <class T> long listed_total(const dense_columns<T>&, long) { return 0; }

// An operand of one element, and that element (a 1 x 1 sparse operand without an entry is 0).
template <class T> bool one_element(const sparse_columns<T>& x) { return x.rows == 1 && x.cols == 1; }
template <class T> bool one_element(const dense_columns<T>& x) { return x.rows == 1 && x.cols == 1; }
template <class T> T element_of_one(const sparse_columns<T>& x) { return x.jce[0] > x.jc[0] ? x.pr[x.jc[0]] : T{}; }
template <class T> T element_of_one(const dense_columns<T>& x) { return x.data[0]; }
template <class T> T zero_of(const sparse_columns<T>&) { return T{}; }

// The runs of columns of a pass over a sparse operand's entries, as the first column of each run
// and the column count at the end: one run below the parallel threshold, else one per thread of
// the team, of about equal entries and columns (made in minmax_sparse_pair.cpp, like
// for_each_run).
std::vector<long> entry_runs(const long* jc, long cols);
// Calls run(context, t) for every run t, on a team when there is more than one.
void for_each_run(long runs, void* context, void (*run)(void*, long));
// The first column of each of pieces chunks of about equal entries and columns, and the column
// count at the end.
std::vector<long> entry_chunks(const long* jc, long cols, long pieces);
// For every chunk c in order, on a team of up to team threads: count(context, c) gives the
// chunk's kept count, then write(context, c, pos, kept) gets the sum of the counts before it.
// A chunk waits only for the counts of the chunks before it, never for their writes.
void for_each_chunk_in_order(long chunks, long team, void* context, long (*count)(void*, long),
                             void (*write)(void*, long, long, long));
// Entries of a chunk of a team's pass: its operand slots stay near in the cache from the count
// to the write.
inline constexpr long entries_per_chunk = 32768;

// The decision of one stored element against the other side's one value (on the right when
// SparseLeft holds), with the NaN option fixed.
template <bool IncludeNan, bool SparseLeft, class Ch, class S, class O>
[[gnu::always_inline]] inline auto entry_against(const Ch& choose, S x, O other) {
    if constexpr (SparseLeft) return choose.template select<IncludeNan>(x, other);
    else return choose.template select<IncludeNan>(other, x);
}

// What a flat write returns when the run has free slots (or was not made): the column loop must
// write it.
inline constexpr long run_has_free_slots = -2;

#if defined(__x86_64__)
// The flat write below runs where the processor has 256-bit integer vectors.
inline bool flat_writes_supported() {
    static const bool supported = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    return supported;
}

// For each set of kept lanes out of four, the lanes that move to the front, in order: as pairs
// of 32-bit lanes for 64-bit elements (wide) and as lanes of 32-bit elements (narrow).
struct compaction_table {
    alignas(32) std::int32_t wide[16][8];
    alignas(16) std::int32_t narrow[16][4];
};
constexpr compaction_table make_compaction_table() {
    compaction_table t{};
    for (int kept = 0; kept < 16; ++kept)
        for (int lane = 0, out = 0; lane < 4; ++lane)
            if (kept >> lane & 1) {
                t.wide[kept][2 * out] = 2 * lane;
                t.wide[kept][2 * out + 1] = 2 * lane + 1;
                t.narrow[kept][out++] = lane;
            }
    return t;
}
inline constexpr compaction_table compaction = make_compaction_table();

// Four elements of a real type with their lane masks, and the two steps on them.
template <class S> struct four_lanes;
template <> struct four_lanes<double> {
    using V [[gnu::vector_size(32)]] = double;
    using IV [[gnu::vector_size(32)]] = std::int64_t;
    [[gnu::target("avx2"), gnu::always_inline]] static unsigned bits(IV m) { return _mm256_movemask_pd((__m256d)m); }
    [[gnu::target("avx2"), gnu::always_inline]] static V front(V v, unsigned kept) {
        return (V)_mm256_permutevar8x32_ps((__m256)v, _mm256_load_si256((const __m256i*)compaction.wide[kept]));
    }
};
template <> struct four_lanes<float> {
    using V [[gnu::vector_size(16)]] = float;
    using IV [[gnu::vector_size(16)]] = std::int32_t;
    [[gnu::target("avx2"), gnu::always_inline]] static unsigned bits(IV m) { return _mm_movemask_ps((__m128)m); }
    [[gnu::target("avx2"), gnu::always_inline]] static V front(V v, unsigned kept) {
        return (V)_mm_permutevar_ps((__m128)v, _mm_load_si128((const __m128i*)compaction.narrow[kept]));
    }
};

// The results of four entries against the other side's value o, decided as one element is.
template <bool IncludeNan, bool SparseLeft, class Ch, class V>
[[gnu::target("avx2,popcnt,bmi,bmi2"), gnu::always_inline]] inline V flat_results(const Ch& choose, const V& x,
                                                                                  const V& o) {
    using D = decltype(choose.decision);
    using IV = typename four_lanes<std::decay_t<decltype(x[0])>>::IV;
    IV keep;
    if constexpr (SparseLeft) {
        keeps_left<decide_traits<D>::kind, decide_traits<D>::method, IncludeNan>(x, o, keep);
        return keep ? x : o;
    } else {
        keeps_left<decide_traits<D>::kind, decide_traits<D>::method, IncludeNan>(o, x, keep);
        return keep ? o : x;
    }
}

template <bool IncludeNan, bool DenseLeft, class Ch, class S, class Sink>
[[gnu::target("avx2,popcnt,bmi,bmi2")]] long dense_groups(const Ch& choose, const S* p, S rest, long i, long e,
                                                          Sink& sink) {
    using lanes = four_lanes<S>;
    using V = typename lanes::V;
    using IV = typename lanes::IV;
    constexpr bool counts = std::is_same_v<Sink, counting_sink<S>>;
    constexpr bool bounded = std::is_same_v<Sink, bounded_sink<S>>;
    const V o = V{} + rest;
    __m256i rows = _mm256_setr_epi64x(i, i + 1, i + 2, i + 3);
    const __m256i four = _mm256_set1_epi64x(4);
    long pos = sink.pos;
    for (; i + 4 <= e; i += 4) {
        // A team's run writes no slot at or past its limit: the next run's slots start there.
        if constexpr (bounded)
            if (pos + 4 > sink.limit) break;
        V x;
        std::memcpy(&x, p + i, sizeof x);
        const V v = flat_results<IncludeNan, DenseLeft>(choose, x, o);
        const unsigned stored = lanes::bits((IV)(v != 0));
        if constexpr (!counts) {
            const __m256i moved_rows = _mm256_permutevar8x32_epi32(
                rows, _mm256_load_si256(reinterpret_cast<const __m256i*>(compaction.wide[stored])));
            const V moved = lanes::front(v, stored);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(sink.ir + pos), moved_rows);
            std::memcpy(sink.pr + pos, &moved, sizeof moved);
            rows = _mm256_add_epi64(rows, four);
        }
        pos += __builtin_popcount(stored);
    }
    sink.pos = pos;
    return i;
}

// The entries of slots b .. e-1 that the result keeps, four at a time.
template <bool IncludeNan, bool SparseLeft, class Ch, class S>
[[gnu::target("avx2,popcnt,bmi,bmi2")]] long flat_count(const Ch& choose, const S* __restrict pr_in, S other, long b,
                                                        long e) {
    using lanes = four_lanes<S>;
    using V = typename lanes::V;
    const V o = V{} + other;
    long kept = 0;
    for (; b + 4 <= e; b += 4) {
        V x;
        std::memcpy(&x, pr_in + b, sizeof x);
        const V v = flat_results<IncludeNan, SparseLeft>(choose, x, o);
        kept += __builtin_popcount(lanes::bits((typename lanes::IV)(v != 0)));
    }
    for (; b < e; ++b) kept += entry_nonzero(entry_against<IncludeNan, SparseLeft>(choose, pr_in[b], other));
    return kept;
}

// The four entries from k of a flat write (fewer at the range end e, the missing lanes not
// kept): their results decided, the stored ones moved to the front and written from pos, their
// stored lanes set in kept from bit g and the lanes whose row does not rise over the one before
// in descents. A whole group inside a block that stays below the limit reads the row before from
// memory; a group at a range start or end takes it from last.
template <bool Whole, bool IncludeNan, bool SparseLeft, class Ch, class S>
[[gnu::target("avx2,popcnt,bmi,bmi2"), gnu::always_inline]] inline void flat_group(
    const Ch& choose, const long* __restrict ir_in, const S* __restrict pr_in, const typename four_lanes<S>::V& o,
    long k, long e, long g, __m256i& last, std::uint64_t& kept, std::uint64_t& descents, long& pos, long limit,
    long* __restrict ir, S* __restrict pr) {
    using lanes = four_lanes<S>;
    using V = typename lanes::V;
    using IV = typename lanes::IV;
    V x;
    __m256i rows, before;
    unsigned valid = 15;
    if constexpr (Whole) {
        std::memcpy(&x, pr_in + k, sizeof x);
        rows = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ir_in + k));
        before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ir_in + k - 1));
    } else {
        if (k + 4 <= e) {
            std::memcpy(&x, pr_in + k, sizeof x);
            rows = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ir_in + k));
        } else {
            S xs[4] = {};
            long long rs[4] = {};
            for (long i = 0; k + i < e; ++i) {
                xs[i] = pr_in[k + i];
                rs[i] = ir_in[k + i];
            }
            std::memcpy(&x, xs, sizeof x);
            rows = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rs));
            valid = (1u << (e - k)) - 1;
        }
        before = _mm256_blend_epi32(_mm256_permute4x64_epi64(rows, 0x90), last, 0x03);
        last = _mm256_permute4x64_epi64(rows, 0xff);
    }
    const V v = flat_results<IncludeNan, SparseLeft>(choose, x, o);
    unsigned stored = lanes::bits((IV)(v != 0));
    unsigned rises = static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpgt_epi64(rows, before))));
    if constexpr (!Whole) stored &= valid;
    kept |= std::uint64_t(stored) << g;
    descents |= std::uint64_t(~rises & valid) << g;
    const __m256i moved_rows = _mm256_permutevar8x32_epi32(
        rows, _mm256_load_si256(reinterpret_cast<const __m256i*>(compaction.wide[stored])));
    const V moved = lanes::front(v, stored);
    const long count = __builtin_popcount(stored);
    if (Whole || pos + 4 <= limit) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(ir + pos), moved_rows);
        std::memcpy(pr + pos, &moved, sizeof moved);
    } else {
        long long rs[4];
        S vs[4];
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(rs), moved_rows);
        std::memcpy(vs, &moved, sizeof moved);
        for (long i = 0; i < count && pos + i < limit; ++i) {
            ir[pos + i] = rs[i];
            pr[pos + i] = vs[i];
        }
    }
    pos += count;
}

// Columns q, q+1, ... that are empty at slot start (and have no free slots) take the end given,
// four at a time: in a result of many more columns than entries, most columns are such. The
// first column left for the caller.
[[gnu::target("avx2"), gnu::always_inline]] inline long fill_empty_columns(const long* __restrict jc_in,
                                                                           const long* __restrict jce_in, long q,
                                                                           long c1, long start, long end,
                                                                           long* __restrict jc, long* __restrict jce) {
    const __m256i at = _mm256_set1_epi64x(start), value = _mm256_set1_epi64x(end);
    for (; q + 4 <= c1; q += 4) {
        const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(jc_in + q + 1));
        const __m256i ends = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(jce_in + q));
        const __m256i same = _mm256_and_si256(_mm256_cmpeq_epi64(next, at), _mm256_cmpeq_epi64(ends, at));
        if (_mm256_movemask_pd(_mm256_castsi256_pd(same)) != 15) break;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(jc + q + 1), value);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(jce + q), value);
    }
    return q;
}

// entrywise_write for a run whose columns have no free slots, with operands of the result's
// real type: the run's entries are one range, decided four at a time, and the kept ones moved to
// the front of the vectors and stored together (up to three slots past the kept ones are
// overwritten, below limit only). Column ends come from the kept lanes of blocks of 64 entries;
// the rows' order is checked across the range, where a column start may step down. -1 when a
// column's rows do not ascend, run_has_free_slots (nothing reliable written) when the run has
// free slots.
template <bool IncludeNan, bool SparseLeft, class Ch, class S>
[[gnu::target("avx2,popcnt,bmi,bmi2")]] long entrywise_write_flat(const Ch& choose, const sparse_columns<S>& s, S other,
                                                                  long c0, long c1, long pos, long limit,
                                                                  long* __restrict jc, long* __restrict jce,
                                                                  long* __restrict ir, S* __restrict pr) {
    const long* __restrict jc_in = s.jc;
    const long* __restrict jce_in = s.jce;
    const long* __restrict ir_in = s.ir;
    const S* __restrict pr_in = s.pr;
    const long b = jc_in[c0], e = jc_in[c1];
    const typename four_lanes<S>::V o = typename four_lanes<S>::V{} + other;
    // The last row of the four before, in every lane; below any row at the range start.
    __m256i last = _mm256_set1_epi64x(std::numeric_limits<long long>::min());
    long j = c0, free_slots = 0;
    std::uint64_t out_of_order = 0;
    for (long block = b; block < e; block += 64) {
        const long block_pos = pos;
        std::uint64_t kept = 0, descents = 0;
        if (block > b && block + 64 <= e && pos + 64 <= limit) {
            for (long g = 0; g < 64; g += 4)
                flat_group<true, IncludeNan, SparseLeft>(choose, ir_in, pr_in, o, block + g, e, g, last, kept, descents,
                                                         pos, limit, ir, pr);
            last = _mm256_set1_epi64x(ir_in[block + 63]);
        } else {
            for (long g = 0; g < 64 && block + g < e; g += 4)
                flat_group<false, IncludeNan, SparseLeft>(choose, ir_in, pr_in, o, block + g, e, g, last, kept,
                                                          descents, pos, limit, ir, pr);
        }
        // The columns that end in this block; the entry after each end starts a column.
        for (; j < c1 && jc_in[j + 1] < block + 64; ++j) {
            const long at = jc_in[j + 1] - block;
            free_slots |= jce_in[j] ^ jc_in[j + 1];
            const long end = block_pos + __builtin_popcountll(_bzhi_u64(kept, static_cast<unsigned>(at)));
            jc[j + 1] = end;
            jce[j] = end;
            descents &= ~(std::uint64_t(1) << at);
            if (j + 2 <= c1 && jc_in[j + 2] == jc_in[j + 1])
                j = fill_empty_columns(jc_in, jce_in, j + 1, c1, jc_in[j + 1], end, jc, jce) - 1;
        }
        out_of_order |= descents;
    }
    for (j = fill_empty_columns(jc_in, jce_in, j, c1, e, pos, jc, jce); j < c1; ++j) {
        free_slots |= jce_in[j] ^ jc_in[j + 1];
        jc[j + 1] = pos;
        jce[j] = pos;
    }
    if (free_slots) return run_has_free_slots;
    return out_of_order ? -1 : pos;
}
#endif

// The entries of columns c0 .. c1-1 that the result keeps.
template <bool IncludeNan, bool SparseLeft, class Ch, class S, class O>
long entrywise_count(const Ch& choose, const sparse_columns<S>& s, O other, long c0, long c1) {
    const long* __restrict jc_in = s.jc;
    const long* __restrict jce_in = s.jce;
    const S* __restrict pr_in = s.pr;
    const auto kept_in = [&](long b, long e) {
        long kept = 0;
        if constexpr (Ch::has_lanes) {
            using V [[gnu::vector_size(16)]] = S;
            constexpr long lanes = sizeof(V) / sizeof(S);
            const V o = V{} + other;
            // Lane counters of 32 bits are emptied well before they could wrap.
            while (b + lanes <= e) {
                const long stop = std::min(e, b + (1L << 24));
                decltype(choose.template stored_lanes<IncludeNan>(o, o)) stored = {};
                for (; b + lanes <= stop; b += lanes) {
                    V x;
                    std::memcpy(&x, pr_in + b, sizeof x);
                    stored += SparseLeft ? choose.template stored_lanes<IncludeNan>(x, o)
                                         : choose.template stored_lanes<IncludeNan>(o, x);
                }
                for (long i = 0; i < lanes; ++i) kept -= stored[i];
            }
        }
        for (long k = b; k < e; ++k) kept += entry_nonzero(entry_against<IncludeNan, SparseLeft>(choose, pr_in[k], other));
        return kept;
    };
    // Columns without free slots are one run of entries: no loop ends to mispredict per column.
    bool packed = true;
    for (long j = c0; j < c1; ++j) packed &= jce_in[j] == jc_in[j + 1];
    if (c0 >= c1) return 0;
#if defined(__x86_64__)
    if constexpr (Ch::has_lanes)
        if (packed && flat_writes_supported())
            return flat_count<IncludeNan, SparseLeft>(choose, pr_in, other, jc_in[c0], jc_in[c1]);
#endif
    if (packed) return kept_in(jc_in[c0], jc_in[c1]);
    long kept = 0;
    for (long j = c0; j < c1; ++j) kept += kept_in(jc_in[j], jce_in[j]);
    return kept;
}

// Columns c0 .. c1-1 into the result's arrays from slot pos on, column ends included; the slot
// after the last kept entry, or -1 when a column's rows do not ascend. Every entry is written
// and a zero is overwritten by the next one: no branch on the values, and the counters stay in
// registers. The run keeps the slots below limit; a zero after its last kept entry goes to the
// slot spare, which no other run writes.
template <bool IncludeNan, bool SparseLeft, class R, class Ch, class S, class O>
long entrywise_write(const Ch& choose, const sparse_columns<S>& s, O other, long c0, long c1, long pos, long limit,
                     long spare, long* __restrict jc, long* __restrict jce, long* __restrict ir, R* __restrict pr) {
    const long* __restrict jc_in = s.jc;
    const long* __restrict jce_in = s.jce;
    const long* __restrict ir_in = s.ir;
    const S* __restrict pr_in = s.pr;
    bool out_of_order = false;
    for (long j = c0; j < c1; ++j) {
        // One loop per column, the order check included: its end is the one mispredicted branch.
        long previous = -1;
        for (long k = jc_in[j], e = jce_in[j]; k < e; ++k) {
            const long r = ir_in[k];
            out_of_order |= r <= previous;
            previous = r;
            const R v = entry_against<IncludeNan, SparseLeft>(choose, pr_in[k], other);
            const long at = pos < limit ? pos : spare;
            ir[at] = r;
            pr[at] = v;
            pos += entry_nonzero(v);
        }
        jc[j + 1] = pos;
        jce[j] = pos;
    }
    return out_of_order ? -1 : pos;
}

#if defined(__x86_64__)
// entrywise_pass on a team for operands of the result's real type: the columns cut into chunks
// of about equal entries, taken in order by whichever thread of the team is free; each chunk's
// entries are counted as one range (as if it had no free slots) and, once the counts before it
// are known, written by the flat write from their sum into room for every entry of the operand.
// A chunk is written while its entries are still near in the cache, and no thread waits for
// the whole team between the steps. 1 when the result is in slot, 0 (slot untouched) when a
// column's rows do not ascend, -1 (slot untouched) when a chunk has free slots, so that its
// count may hold them.
template <bool IncludeNan, bool SparseLeft, class R, class Ch, class S>
int entrywise_team_flat(const Ch& choose, const sparse_columns<S>& s, S other, long team, za_obj& slot) {
    const long chunks = std::max(team, (s.jc[s.cols] + s.cols) / entries_per_chunk);
    struct pass {
        const Ch& choose;
        const sparse_columns<S>& s;
        S other;
        std::vector<long> first, ends;
        sparse_matrix<R>* made;
    } p{choose, s, other, entry_chunks(s.jc, s.cols, chunks), std::vector<long>(static_cast<std::size_t>(chunks), 0),
        nullptr};
    // The pass writes every column start and end and the slots it keeps.
    {
        sparse_columns_for_overwrite unwritten;
        p.made = new sparse_matrix<R>(s.rows, s.cols, s.jc[s.cols]);
    }
    za_obj value(sparse_code_of<R>(), p.made);
    p.made->jc()[0] = 0;
    for_each_chunk_in_order(
        chunks, team, &p,
        [](void* q, long c) {
            pass& p = *static_cast<pass*>(q);
            return flat_count<IncludeNan, SparseLeft>(p.choose, p.s.pr, p.other, p.s.jc[p.first[c]],
                                                      p.s.jc[p.first[c + 1]]);
        },
        [](void* q, long c, long pos, long kept) {
            pass& p = *static_cast<pass*>(q);
            p.ends[c] = entrywise_write_flat<IncludeNan, SparseLeft>(p.choose, p.s, p.other, p.first[c], p.first[c + 1],
                                                                     pos, pos + kept, p.made->jc(), p.made->jce(),
                                                                     p.made->ir(), p.made->pr());
        });
    if (std::find(p.ends.begin(), p.ends.end(), run_has_free_slots) != p.ends.end()) return -1;
    if (std::find(p.ends.begin(), p.ends.end(), -1) != p.ends.end()) return 0;
    p.made->reserve(p.ends.back());
    slot = std::move(value);
    return 1;
}
#endif

// The entries of every column against one value into the result. Above the parallel threshold
// the columns are cut into runs of about equal entries, one per thread: each run is counted,
// the result made with room for exactly the kept entries (and one spare slot per run for its
// last overwritten zero), and each run written from the count before it. Below it one run is
// written into room for every entry, as counting would cost more than the pass.
template <bool IncludeNan, bool SparseLeft, class R, class Ch, class S, class O>
bool entrywise_pass(const Ch& choose, const sparse_columns<S>& s, O other, za_obj& slot) {
    struct pass {
        const Ch& choose;
        const sparse_columns<S>& s;
        O other;
        std::vector<long> first, kept, ends;
        sparse_matrix<R>* made;
    } p{choose, s, other, entry_runs(s.jc, s.cols), {}, {}, nullptr};
    const long runs = static_cast<long>(p.first.size()) - 1;
#if defined(__x86_64__)
    if constexpr (Ch::has_lanes)
        if (runs > 1 && flat_writes_supported()) {
            const int made = entrywise_team_flat<IncludeNan, SparseLeft, R>(choose, s, other, runs, slot);
            if (made >= 0) return made == 1;
        }
#endif
    p.kept.assign(p.first.size(), 0);
    if (runs == 1) {
        p.kept[1] = s.jc[s.cols];
    } else {
        for_each_run(runs, &p, [](void* q, long t) {
            pass& p = *static_cast<pass*>(q);
            p.kept[t + 1] =
                entrywise_count<IncludeNan, SparseLeft>(p.choose, p.s, p.other, p.first[t], p.first[t + 1]);
        });
        for (long t = 0; t < runs; ++t) p.kept[t + 1] += p.kept[t];
    }
    const long room = p.kept[runs];
    // The pass writes every column start and end and the slots it keeps.
    {
        sparse_columns_for_overwrite unwritten;
        p.made = new sparse_matrix<R>(s.rows, s.cols, room + runs);
    }
    za_obj value(sparse_code_of<R>(), p.made);
    p.made->jc()[0] = 0;
    p.ends.assign(p.first.size(), 0);
    for_each_run(runs, &p, [](void* q, long t) {
        pass& p = *static_cast<pass*>(q);
        const long room = p.kept.back();
        long end = run_has_free_slots;
#if defined(__x86_64__)
        if constexpr (Ch::has_lanes)
            if (flat_writes_supported())
                end = entrywise_write_flat<IncludeNan, SparseLeft>(p.choose, p.s, p.other, p.first[t], p.first[t + 1],
                                                                   p.kept[t], p.kept[t + 1], p.made->jc(),
                                                                   p.made->jce(), p.made->ir(), p.made->pr());
#endif
        if (end == run_has_free_slots)
            end = entrywise_write<IncludeNan, SparseLeft>(p.choose, p.s, p.other, p.first[t], p.first[t + 1],
                                                         p.kept[t], p.kept[t + 1], room + t, p.made->jc(),
                                                         p.made->jce(), p.made->ir(), p.made->pr());
        p.ends[t] = end;
    });
    if (std::find(p.ends.begin(), p.ends.end() - 1, -1) != p.ends.end() - 1) return false;
    p.made->reserve(p.ends[runs - 1]);
    slot = std::move(value);
    return true;
}

// A sparse operand against one value that leaves its zeros at zero: each result entry comes
// from one stored entry in its place, so one pass over the entries, without cursors, writes the
// result. False (slot untouched) when a column's rows do not ascend.
template <class R, bool SparseLeft, class Ch, class S, class O>
bool build_entrywise(const Ch& choose, const sparse_columns<S>& s, O other, za_obj& slot) {
    return choose.decision.include_nan ? entrywise_pass<true, SparseLeft, R>(choose, s, other, slot)
                                       : entrywise_pass<false, SparseLeft, R>(choose, s, other, slot);
}

// A measure of the work of the result's columns 0 .. j-1, rising with j: the entries an operand
// lists there, every row where a dense side varies or where the walk visits every row, and one
// per column. In floating point: the sizes may be far beyond any count.
template <class T> double work_before(const sparse_columns<T>& x, long j, long) {
    if (x.rows == 1) return 0;
    return x.cols == 1 ? double(j) * double(x.jce[0] - x.jc[0]) : double(x.jc[j]);
}
template <class T> double work_before(const dense_columns<T>& x, long j, long m) {
    return x.rows > 1 ? double(j) * double(m) : 0;
}
template <class VX, class VY> double work_before(const VX& x, const VY& y, long m, long j, bool listed_only) {
    return work_before(x, j, m) + work_before(y, j, m) + double(j) * (listed_only ? 1.0 : double(m));
}

// What the runs of a team share: the operands, the runs' first columns and kept counts.
template <class R, class Ch, class VX, class VY> struct team_pass {
    const Ch& choose;
    const VX& x;
    const VY& y;
    long m;
    bool listed_only;
    std::vector<long> first, kept;
    std::vector<char> out_of_order;
    sparse_matrix<R>* made;
    template <class Sink> void column(long j, Sink& sink) const {
        if (listed_only) {
            Sink local = sink;
            merge_listed(choose, column_of(x, j, m), column_of(y, j, m), local);
            sink = local;
        } else {
            merge_column<R>(choose, column_of(x, j, m), column_of(y, j, m), m, sink);
        }
    }
};

// The result's columns on a team: cut into runs of about equal work, each run counted (and its
// columns' row order checked), the result made with room for exactly the kept entries and one
// spare slot per run, and each run written from the count before it by the same column merge
// as on one thread. False when a column is out of row order.
template <class R, class Ch, class VX, class VY>
bool build_on_team(const Ch& choose, const VX& x, const VY& y, long m, long n, bool listed_only, long team,
                   za_obj& slot) {
    using pass = team_pass<R, Ch, VX, VY>;
    const auto work = [&](long j) { return work_before(x, y, m, j, listed_only); };
    pass p{choose, x, y, m, listed_only, std::vector<long>(static_cast<std::size_t>(team) + 1, n), {}, {}, nullptr};
    const double total = work(n);
    p.first[0] = 0;
    for (long t = 1; t < team; ++t) {
        const double goal = total * double(t) / double(team);
        long lo = p.first[t - 1], hi = n;
        while (lo < hi) {
            const long mid = lo + (hi - lo) / 2;
            if (work(mid) < goal) lo = mid + 1;
            else hi = mid;
        }
        p.first[t] = lo;
    }
    p.kept.assign(p.first.size(), 0);
    p.out_of_order.assign(p.first.size(), 0);
    for_each_run(team, &p, [](void* q, long t) {
        pass& p = *static_cast<pass*>(q);
        counting_sink<R> count;
        bool fault = false;
        for (long j = p.first[t]; j < p.first[t + 1]; ++j) {
            fault |= !column_ascends(p.x, j) || !column_ascends(p.y, j);
            p.column(j, count);
        }
        p.kept[t + 1] = count.pos;
        p.out_of_order[t] = fault;
    });
    if (std::find(p.out_of_order.begin(), p.out_of_order.end(), 1) != p.out_of_order.end()) return false;
    for (long t = 0; t < team; ++t) p.kept[t + 1] += p.kept[t];
    const long room = p.kept[team];
    // The pass writes every column start and end and the slots it keeps.
    {
        sparse_columns_for_overwrite unwritten;
        p.made = new sparse_matrix<R>(m, n, room + team);
    }
    za_obj value(sparse_code_of<R>(), p.made);
    p.made->jc()[0] = 0;
    for_each_run(team, &p, [](void* q, long t) {
        pass& p = *static_cast<pass*>(q);
        long* jc = p.made->jc();
        long* jce = p.made->jce();
        bounded_sink<R> sink;
        sink.ir = p.made->ir();
        sink.pr = p.made->pr();
        sink.pos = p.kept[t];
        sink.limit = p.kept[t + 1];
        sink.spare = p.kept.back() + t;
        for (long j = p.first[t]; j < p.first[t + 1]; ++j) {
            p.column(j, sink);
            jc[j + 1] = sink.pos;
            jce[j] = sink.pos;
        }
    });
    p.made->reserve(room);
    slot = std::move(value);
    return true;
}

// The result into slot, false (slot untouched) when a column of x or y is out of row order.
template <class R, class Ch, class VX, class VY>
bool build(const Ch& choose, const VX& x, const VY& y, long m, long n, za_obj& slot) {
    if constexpr (is_dense_view<VX> && !is_dense_view<VY>) {
        if (x.rows > 1 && x.cols == 1 && n > 1 && y.rows > 1) return build_shared<R, true>(choose, x, y, m, n, slot);
    } else if constexpr (is_dense_view<VY> && !is_dense_view<VX>) {
        if (y.rows > 1 && y.cols == 1 && n > 1 && x.rows > 1) return build_shared<R, false>(choose, y, x, m, n, slot);
    }
    // Real operands only: the complex and logical ones take the general walk below, which gives
    // the same entries.
    if constexpr (std::is_floating_point_v<R>) {
        if constexpr (!is_dense_view<VX>) {
            if (one_element(y) && !entry_nonzero(choose(zero_of(x), element_of_one(y))))
                return build_entrywise<R, true>(choose, x, element_of_one(y), slot);
        }
        if constexpr (!is_dense_view<VY>) {
            if (one_element(x) && !entry_nonzero(choose(element_of_one(x), zero_of(y))))
                return build_entrywise<R, false>(choose, y, element_of_one(x), slot);
        }
    }
    // Where every column leaves its unlisted rows at zero, only the listed rows are visited.
    const bool listed_only = same_rest(x) && same_rest(y) &&
                             !entry_nonzero(choose(column_of(x, 0, m).rest, column_of(y, 0, m).rest));
    long room = 0;
    if (listed_only) {
        if (__builtin_add_overflow(listed_total(x, n), listed_total(y, n), &room)) too_large();
    } else {
        room = result_room(choose, x, y, m, n);
    }
    // The room bounds every count of a team; the work decides whether a team pays.
    const double work = work_before(x, y, m, n, listed_only);
    if (work > 0 && elementwise_in_parallel(static_cast<long>(std::min(work, 0x1p62)))) {
        const long team = elementwise_team_size(static_cast<long>(std::min(work, 0x1p62)), memory_bound_parallel_threshold);
        if (team > 1) return build_on_team<R>(choose, x, y, m, n, listed_only, team, slot);
    }
    sparse_matrix<R>* made = new_result<R>(m, n, room);
    za_obj value(sparse_code_of<R>(), made);
    long* jc = made->jc();
    long* jce = made->jce();
    dropping_sink<R> sink{{made->ir(), made->pr()}};
    for (long j = 0; j < n; ++j) {
        if (!column_ascends(x, j) || !column_ascends(y, j)) return false;
        if (listed_only) {
            dropping_sink<R> local = sink;
            merge_listed(choose, column_of(x, j, m), column_of(y, j, m), local);
            sink = local;
        } else {
            merge_column<R>(choose, column_of(x, j, m), column_of(y, j, m), m, sink);
        }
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

template <class P> inline constexpr bool is_logical_payload = std::is_same_v<typename element_of<P>::type, bool>;

// max or min of a left operand with every right operand that makes a sparse pair, the sparse
// right operands or the dense ones. A logical operand pairs with a logical one only: against a
// number the caller has made it double.
template <CLASSNAME Kind, class PA, bool SparseRight> void with_left(const PA& a, const za_obj& b, za_obj& slot) {
    with_payload(b, [&](const auto& pb) {
        using PB = std::decay_t<decltype(pb)>;
        if constexpr (is_sparse_payload<PB> == SparseRight && (is_sparse_payload<PA> || is_sparse_payload<PB>)) {
            if constexpr (is_logical_payload<PA> == is_logical_payload<PB>) minmax_payloads<Kind>(a, pb, slot);
            else throw std::logic_error("sparse max/min: a logical operand against a number is made double first");
        }
    });
}

}  // namespace zelv::internal::sparse_minmax_detail

// The kernels of one kind for the left operands of one group and the right operands of one
// side, one unit each.
#define ZV_SPARSE_MINMAX_LEFT_SIDE(KIND, PA, SPARSE_RIGHT)                                  \
    template void zelv::internal::sparse_minmax_detail::with_left<zelv::KIND, PA, SPARSE_RIGHT>( \
        const PA&, const zelv::za_obj&, zelv::za_obj&);
// Both sides in one unit; a dense left operand has sparse right operands only.
#define ZV_SPARSE_MINMAX_LEFT(KIND, PA) \
    ZV_SPARSE_MINMAX_LEFT_SIDE(KIND, PA, true) ZV_SPARSE_MINMAX_LEFT_SIDE(KIND, PA, false)

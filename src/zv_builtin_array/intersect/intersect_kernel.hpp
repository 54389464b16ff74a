/*
 * Computes the common elements or rows of two operands and, on request, their indices.
 * intersect_typed checks the shapes, answers empty operands itself and otherwise picks the element
 * or the row path; the row path stays sparse only if both operands are. Each path groups A and B,
 * collects one common_item per matching pair of groups, puts the items in output order, then fills
 * out[0] and the index outputs. The size of out is an input too: it decides which indices are
 * written and whether a sorted result copies first or last occurrences. out needs at least one
 * slot.
 */
#pragma once
// The typed core of intersect: both operands as keys of one type K, each grouped in
// ascending order, the groups merged. C is built from A's elements (or rows) in
// ascending order or, for 'stable', in the order of their first occurrence in A; ia and
// ib are the first occurrences. Included by the files that instantiate it.
#include <algorithm>
#include <memory>
#include <vector>

#include "../message.hpp"
#include "../unique/sparse_rows.hpp"
#include "intersect.hpp"
#include "set_keys.hpp"

namespace zelv::internal {

namespace intersect_detail {

// Multiplies all extents, so one zero extent makes the operand empty: 3 x 0 gives 0.
inline long element_count(const matrix_base& m) {
    long n = 1;
    for (long d : m.dim_vec()) n *= d;
    return n;
}

inline std::shared_ptr<za_obj> index_column(const std::vector<double>& v) {
    auto value = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(static_cast<long>(v.size()), 1));
    std::copy(v.begin(), v.end(), value->payload<matrix<double>>().data());
    return value;
}

// A common value or row: its group in A and in B, the rows or positions that stand
// for it.
struct common_item {
    // Positions are 0-based; group indexes A's ascending groups. For A = [5 3 5] and B = [3 5],
    // the value 5 has a_first 0, a_last 2, b_first 1 and group 1.
    long a_first, a_last, b_first, group;
};

// Puts the common items in output order: ascending already; 'stable' by first position in A.
inline void order_items(std::vector<common_item>& items, bool sorted) {
    // The merge emits items in ascending order, so only 'stable' has to sort. Groups never share a
    // first position, so ties cannot arise and an unstable sort is enough.
    if (!sorted)
        std::sort(items.begin(), items.end(),
                  [](const common_item& x, const common_item& y) { return x.a_first < y.a_first; });
}

// Fills only the index slots the caller asked for; out[0] is left alone. The items must be in
// output order already, or the indices would not line up with C.
inline void write_indices(const std::vector<common_item>& items, intersect_outputs& out) {
    if (out.size() < 2) return;
    std::vector<double> ia(items.size()), ib(items.size());
    for (std::size_t k = 0; k < items.size(); ++k) {
        // Stored positions are 0-based while the language's indices start at 1.
        ia[k] = static_cast<double>(items[k].a_first + 1);
        ib[k] = static_cast<double>(items[k].b_first + 1);
    }
    out[1] = index_column(ia);
    if (out.size() >= 3) out[2] = index_column(ib);
}

// C of class c_type (dense or sparse) with r rows and c columns; at(i, j) gives element (i, j).
template <class K, class At>
std::shared_ptr<za_obj> make_result(int c_type, long r, long c, At&& at) {
    // Settled at compile time, so that sparse_matrix<K> is never formed for a key type without a
    // sparse form.
    if constexpr (sets::has_sparse_form<K>) {
        if (is_sparse(c_type)) {
            std::vector<triplet<K>> entries;
            for (long j = 0; j < c; ++j)
                for (long i = 0; i < r; ++i) {
                    const K v = at(i, j);
                    // Zeros stay implicit, and -0 counts as one since it compares equal to 0. A
                    // NaN compares unequal to 0 and would be stored.
                    if (v != K(0)) entries.push_back(triplet<K>{v, j, i});
                }
            return std::make_shared<za_obj>(c_type, new sparse_matrix<K>(entries, r, c));
        }
    }
    std::shared_ptr<za_obj> value = std::make_shared<za_obj>(c_type, new matrix<K>(r, c));
    K* d = value->payload<matrix<K>>().data();
    for (long j = 0; j < c; ++j)
        for (long i = 0; i < r; ++i) d[i + j * r] = at(i, j);
    return value;
}

template <class K>
void intersect_elements(const za_obj& a, const za_obj& b, int c_type, intersect_outputs& out, bool sorted) {
    using Order = unique_order<K>;
    // A key list carries positions only if some element was left out or the operand is sparse;
    // otherwise a key's index is its position.
    const sets::key_list<K> ka = sets::keys_of<K>(a), kb = sets::keys_of<K>(b);
    const unique_groups<K> ga = sets::key_groups<K, Order>(ka), gb = sets::key_groups<K, Order>(kb);
    std::vector<common_item> items;
    std::vector<K> values;
    // With index outputs the ascending walk keeps the value of A's last occurrence (of
    // equal values that differ, as -0 and 0 do); otherwise the first one's.
    const bool last_value = sorted && out.size() >= 2 && !ka.pos;
    sets::merge_groups<K, Order>(ga, gb, [&](long i, long j) {
        const auto gi = static_cast<std::size_t>(i);
        items.push_back({ga.first[gi], ga.last[gi], gb.first[static_cast<std::size_t>(j)], i});
    });
    order_items(items, sorted);
    const auto n = static_cast<long>(items.size());
    values.reserve(items.size());
    // a_last is a position in A, and it may index ka.values only because last_value requires that
    // there is no position list. In the other cases the value comes from the group itself.
    for (const common_item& it : items)
        values.push_back(last_value ? ka.values[it.a_last] : ga.value[static_cast<std::size_t>(it.group)]);
    // C is a row only when both operands have one row: 1 x 3 with 1 x 4 gives a row, 1 x 3 with 4
    // x 1 a column. Two row vectors with nothing in common give 1 x 0.
    const bool as_row = a.payload<matrix_base>().rows() == 1 && b.payload<matrix_base>().rows() == 1;
    // One of i and j is always 0 here, so i + j is the item number in either shape.
    out[0] = make_result<K>(c_type, as_row ? 1 : n, as_row ? n : 1,
                            [&](long i, long j) { return values[static_cast<std::size_t>(i + j)]; });
    write_indices(items, out);
}

// Two sparse operands: rows compared over their stored entries, never expanded.
template <class K>
unique_row_groups sparse_row_groups(const sparse_row_view<K>& view, long rows, std::vector<double>& group) {
    std::vector<long> order(static_cast<std::size_t>(rows));
    for (long r = 0; r < rows; ++r) order[static_cast<std::size_t>(r)] = r;
    // A stable sort leaves equal rows in ascending row number, which is the order group_rows
    // receives them in.
    std::stable_sort(order.begin(), order.end(), [&](long x, long y) { return view.less(x, y); });
    group.resize(static_cast<std::size_t>(rows));
    return group_rows(order, [&](long x, long y) { return view.same(x, y); }, group.data());
}

template <class K>
void intersect_sparse_rows(const za_obj& a, const za_obj& b, int c_type, intersect_outputs& out, bool sorted) {
    const sparse_matrix<K>& sa = a.payload<sparse_matrix<K>>();
    const sparse_row_view<K> va(sa), vb(b.payload<sparse_matrix<K>>());
    // Both calls overwrite this buffer. Only the returned groups are used here, so the operands
    // can share it.
    std::vector<double> group;
    const unique_row_groups ga = sparse_row_groups(va, sa.rows(), group);
    const unique_row_groups gb = sparse_row_groups(vb, b.payload<sparse_matrix<K>>().rows(), group);
    std::vector<common_item> items;
    // The comparison across the two views has to agree with the order each side was sorted by,
    // otherwise the merge would step past matches.
    sets::merge_sorted(
        static_cast<long>(ga.first.size()), static_cast<long>(gb.first.size()),
        [&](long i, long j) {
            return va.compare(ga.first[static_cast<std::size_t>(i)], vb, gb.first[static_cast<std::size_t>(j)]);
        },
        [&](long i, long j) {
            const auto gi = static_cast<std::size_t>(i);
            // Rows with a missing value may still compare equal, so they are dropped here, after
            // the merge has paired them.
            if (!va.has_missing(ga.first[gi]))
                items.push_back({ga.first[gi], ga.last[gi], gb.first[static_cast<std::size_t>(j)], i});
        });
    order_items(items, sorted);
    const bool last_row = sorted && out.size() >= 2;
    // In this matrix the columns are A's rows: jc and jce bound the entries of row r, and ir holds
    // their column numbers in A. The triplet therefore takes ir as its column and the item number
    // k as its row.
    const sparse_matrix<K>& t = va.rows();
    std::vector<triplet<K>> entries;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const long r = last_row ? items[k].a_last : items[k].a_first;
        for (long p = t.jc()[r]; p < t.jce()[r]; ++p)
            if (t.pr()[p] != K(0)) entries.push_back(triplet<K>{t.pr()[p], t.ir()[p], static_cast<long>(k)});
    }
    out[0] = std::make_shared<za_obj>(c_type, new sparse_matrix<K>(entries, static_cast<long>(items.size()), sa.cols()));
    write_indices(items, out);
}

template <class K>
void intersect_rows(const za_obj& a, const za_obj& b, int c_type, intersect_outputs& out, bool sorted) {
    if constexpr (sets::has_sparse_form<K>) {
        // With only one sparse operand the code goes on below, where rows_of expands that operand
        // to full.
        if (is_sparse(a.type()) && is_sparse(b.type())) return intersect_sparse_rows<K>(a, b, c_type, out, sorted);
    }
    using RowOrder = typename sorting::auto_row_order<K>::type;
    const sets::key_rows<K> ka = sets::rows_of<K>(a), kb = sets::rows_of<K>(b);
    std::vector<double> group_a, group_b;
    const unique_row_groups ga = sets::row_groups<K, RowOrder>(ka, group_a);
    const unique_row_groups gb = sets::row_groups<K, RowOrder>(kb, group_b);
    std::vector<common_item> items;
    sets::merge_row_groups<K, RowOrder>(ka, ga, kb, gb, [&](long i, long j) {
        const auto gi = static_cast<std::size_t>(i);
        items.push_back({ga.first[gi], ga.last[gi], gb.first[static_cast<std::size_t>(j)], i});
    });
    order_items(items, sorted);
    const bool last_row = sorted && out.size() >= 2;
    // ka.m keeps all of A's rows, including those left out of the comparison, so a_first and
    // a_last index it directly.
    const matrix<K>& m = ka.m;
    out[0] = make_result<K>(c_type, static_cast<long>(items.size()), m.cols(), [&](long i, long j) {
        const common_item& it = items[static_cast<std::size_t>(i)];
        return m.data()[(last_row ? it.a_last : it.a_first) + j * m.rows()];
    });
    write_indices(items, out);
}

}  // namespace intersect_detail

template <class K>
void intersect_typed(const za_obj& a, const za_obj& b, int c_type, intersect_outputs& out, bool sorted, bool rows) {
    const matrix_base& ma = a.payload<matrix_base>();
    const matrix_base& mb = b.payload<matrix_base>();
    // The shape checks come before the empty case, so with 'rows' even an empty operand must have
    // the matching column count.
    if (rows && ma.cols() != mb.cols()) msg::arg_error("如果指定 'rows' 选项，则 A 和 B 的列数必须相同！");
    if (rows && (ma.ndims() > 2 || mb.ndims() > 2)) msg::arg_error("指定 'rows' 选项时，输入必须为二维矩阵。");
    if (intersect_detail::element_count(ma) == 0 || intersect_detail::element_count(mb) == 0) {
        // An empty operand gives 0 x 1 whatever the shapes or options, unlike a search without
        // matches, which keeps the column count for 'rows'. The element function is never called,
        // as there are no rows.
        out[0] = intersect_detail::make_result<K>(c_type, 0, 1, [](long, long) { return K(); });
        if (out.size() >= 2) {
            auto none = intersect_detail::index_column({});
            // Both index outputs share this one empty column.
            out[1] = none;
            if (out.size() >= 3) out[2] = none;
        }
        return;
    }
    if (rows)
        intersect_detail::intersect_rows<K>(a, b, c_type, out, sorted);
    else
        intersect_detail::intersect_elements<K>(a, b, c_type, out, sorted);
}

// Use it inside zelv::internal, after the template's definition. A key type that no file
// instantiates fails at link time, not at compile time.
#define ZV_INTERSECT_TYPED(K) \
    template void intersect_typed<K>(const za_obj&, const za_obj&, int, intersect_outputs&, bool, bool);

}  // namespace zelv::internal

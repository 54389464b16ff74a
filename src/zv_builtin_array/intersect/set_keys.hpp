#pragma once
// The common ground of intersect and ismember: an operand's elements (or rows) as
// keys of one type K, converted exactly by set_match::exact_as (an element that no K
// equals is left out and matches nothing; only the 64-bit integer keys take other
// element types), grouped in ascending key order by unique's grouping, and the
// merge of two ascending group lists. Sorting both operands and merging keeps every
// set operation at O(n log n).
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../element_types.hpp"
#include "../setdiff/exact_match.hpp"
#include "../sort/row_sorter.hpp"
#include "../unique/sparse_zero.hpp"
#include "../unique/unique_groups.hpp"

namespace zelv::internal::sets {

template <class T>
inline constexpr bool is_wide_integer = std::is_same_v<T, long> || std::is_same_v<T, unsigned long>;

// An operand's keys in position order: values[i] stands at positions pos[i] (ascending;
// no list: i itself). total counts the operand's elements, kept or not.
template <class K>
struct key_list {
    const K* values = nullptr;
    const long* pos = nullptr;
    long n = 0;
    long total = 0;
    std::unique_ptr<K[]> own_values;
    std::vector<long> own_pos;
};

template <class K, class S>
key_list<K> dense_keys(const matrix<S>& m) {
    key_list<K> keys;
    keys.total = keys.n = m.size();
    if constexpr (std::is_same_v<K, S>) {
        if (m.is_contiguous()) {
            keys.values = m.data();
            return keys;
        }
    }
    keys.own_values.reset(new K[static_cast<std::size_t>(m.size())]);
    long n = 0, p = 0;
    bool all = true;
    for (auto it = m.begin(); it != m.end(); ++it, ++p) {
        if (!set_match::exact_as<K>(*it, keys.own_values[static_cast<std::size_t>(n)])) {
            if (all) {
                keys.own_pos.reserve(static_cast<std::size_t>(m.size()));
                for (long q = 0; q < p; ++q) keys.own_pos.push_back(q);
                all = false;
            }
            continue;
        }
        if (!all) keys.own_pos.push_back(p);
        ++n;
    }
    keys.n = n;
    keys.values = keys.own_values.get();
    if (!all) keys.pos = keys.own_pos.data();
    return keys;
}

// The stored entries of a sparse matrix and one zero for all its zeros, at the first
// zero's position (where no stored zero stands already).
template <class K>
key_list<K> sparse_keys(const sparse_matrix<K>& s) {
    key_list<K> keys;
    const long m = s.rows(), n = s.cols();
    keys.total = m * n;
    const long *jc = s.jc(), *jce = s.jce(), *ir = s.ir();
    const long z = sparse_first_implicit_zero(s);
    keys.own_values.reset(new K[static_cast<std::size_t>(s.nnz() + 1)]);
    keys.own_pos.reserve(static_cast<std::size_t>(s.nnz() + 1));
    bool zero_placed = z < 0;
    const auto push = [&](const K& v, long at) {
        keys.own_values[keys.own_pos.size()] = v;
        keys.own_pos.push_back(at);
    };
    for (long j = 0; j < n; ++j)
        for (long k = jc[j]; k < jce[j]; ++k) {
            const long at = ir[k] + j * m;
            if (!zero_placed && at >= z) {
                if (at > z) push(K(0), z);
                zero_placed = true;
            }
            push(s.pr()[k], at);
        }
    if (!zero_placed) push(K(0), z);
    keys.n = static_cast<long>(keys.own_pos.size());
    keys.values = keys.own_values.get();
    keys.pos = keys.own_pos.data();
    return keys;
}

using set_match::has_sparse_form;

// The keys of a value: dense of K's class, sparse of K's class, or (64-bit integer keys)
// any dense numeric, char or logical class.
template <class K>
key_list<K> keys_of(const za_obj& v) {
    if constexpr (has_sparse_form<K>) {
        if (is_sparse(v.type())) return sparse_keys<K>(v.payload<sparse_matrix<K>>());
    }
    if constexpr (is_wide_integer<K>) {
        key_list<K> keys;
        with_dense_element(v.type(), [&](auto tag) {
            using S = typename decltype(tag)::type;
            if constexpr (!std::is_same_v<S, std::string>) keys = dense_keys<K, S>(v.payload<matrix<S>>());
        });
        return keys;
    } else {
        return dense_keys<K, K>(v.payload<matrix<K>>());
    }
}

// Ascending groups of a key list; group_of(position, group) as in group_values.
template <class K, class Order, class GroupOf>
unique_groups<K> key_groups(const key_list<K>& keys, GroupOf&& group_of) {
    return group_values<K, Order>(keys.values, keys.pos, keys.n, group_of);
}
template <class K, class Order>
unique_groups<K> key_groups(const key_list<K>& keys) {
    return key_groups<K, Order>(keys, [](long, long) {});
}

// Walks two ascending lists of na and nb groups: compare(i, j) orders group i of the first
// against group j of the second (-1, 0 or 1), and common(i, j) is called for every pair
// that compares equal.
template <class Compare, class Common>
void merge_sorted(long na, long nb, Compare&& compare, Common&& common) {
    long i = 0, j = 0;
    while (i < na && j < nb) {
        const int c = compare(i, j);
        if (c < 0) {
            ++i;
        } else if (c > 0) {
            ++j;
        } else {
            common(i, j);
            ++i;
            ++j;
        }
    }
}

// common(i, j) for every pair of equal groups of two ascending group lists (missing values
// last, each its own group, equal to nothing).
template <class K, class Order, class Common>
void merge_groups(const unique_groups<K>& a, const unique_groups<K>& b, Common&& common) {
    // decltype(auto): a copy for vector<bool>, else a reference
    const auto value = [](const unique_groups<K>& g, long i) -> decltype(auto) { return g.value[static_cast<std::size_t>(i)]; };
    merge_sorted(
        a.size(), b.size(),
        [&](long i, long j) {
            if (Order::before(value(a, i), value(b, j))) return -1;
            return Order::before(value(b, j), value(a, i)) ? 1 : 0;
        },
        [&](long i, long j) {
            if (!Order::missing(value(a, i))) common(i, j);
        });
}

// An operand's rows as keys: the matrix of keys (first two dimensions) and the rows that
// take part, ascending (a row with an element that no key equals is left out).
template <class K>
struct key_rows {
    matrix<K> m;
    std::vector<long> rows;
};

template <class K, class S>
void fill_key_rows(const matrix<S>& src, key_rows<K>& keys) {
    const long r = src.rows(), c = src.cols();
    keys.m = matrix<K>(r, c);
    K* d = keys.m.data();
    std::vector<char> kept(static_cast<std::size_t>(r), 1);
    for (long j = 0; j < c; ++j)
        for (long i = 0; i < r; ++i)
            if (!set_match::exact_as<K>(src(i, j), d[i + j * r])) kept[static_cast<std::size_t>(i)] = 0;
    for (long i = 0; i < r; ++i)
        if (kept[static_cast<std::size_t>(i)]) keys.rows.push_back(i);
}

template <class K>
key_rows<K> rows_of(const za_obj& v) {
    key_rows<K> keys;
    if constexpr (has_sparse_form<K>) {
        if (is_sparse(v.type())) {
            fill_key_rows<K, K>(v.payload<sparse_matrix<K>>().to_full(), keys);
            return keys;
        }
    }
    if constexpr (is_wide_integer<K>) {
        with_dense_element(v.type(), [&](auto tag) {
            using S = typename decltype(tag)::type;
            if constexpr (!std::is_same_v<S, std::string>) fill_key_rows<K, S>(v.payload<matrix<S>>(), keys);
        });
    } else {
        fill_key_rows<K, K>(v.payload<matrix<K>>(), keys);
    }
    return keys;
}

// Rows compared column by column under a row order (missing values last, as the row
// sorter places them).
template <class K, class RowOrder>
struct row_compare {
    const matrix<K>& a;
    const matrix<K>& b;
    // -1, 0 or 1 for row r of a against row s of b.
    int operator()(long r, long s) const {
        const long ra = a.rows(), rb = b.rows(), c = a.cols();
        const K* x = a.data();
        const K* y = b.data();
        for (long j = 0; j < c; ++j) {
            const K& u = x[r + j * ra];
            const K& v = y[s + j * rb];
            if (RowOrder::template less<false>(u, v)) return -1;
            if (RowOrder::template less<false>(v, u)) return 1;
        }
        return 0;
    }
};

template <class K, class RowOrder>
bool row_has_missing(const matrix<K>& m, long r) {
    const K* d = m.data();
    for (long j = 0; j < m.cols(); ++j)
        if (RowOrder::missing(d[r + j * m.rows()])) return true;
    return false;
}

// The groups of equal rows in ascending order (a row holding a missing value is a group
// of its own); group[r] receives row r's group.
template <class K, class RowOrder>
unique_row_groups row_groups(const key_rows<K>& keys, std::vector<double>& group) {
    const matrix<K>& m = keys.m;
    std::vector<long> order = keys.rows;
    const std::vector<long> columns = sorting::all_columns_ascending(m.cols());
    sorting::row_sorter<K, RowOrder>(m, columns, 0).refine(order.data(), 0, static_cast<long>(order.size()));
    group.assign(static_cast<std::size_t>(m.rows()), -1.0);
    const long rows = m.rows(), cols = m.cols();
    const K* d = m.data();
    const auto same = [&](long r, long s) {
        for (long j = 0; j < cols; ++j) {
            const K& x = d[r + j * rows];
            if (RowOrder::missing(x) || !RowOrder::equal(x, d[s + j * rows])) return false;
        }
        return true;
    };
    return group_rows(order, same, group.data());
}

// The row counterpart of merge_groups: common(i, j) for every pair of equal row groups.
// Equivalent rows with a missing value hold it in the same column: neither matches.
template <class K, class RowOrder, class Common>
void merge_row_groups(const key_rows<K>& a, const unique_row_groups& ga, const key_rows<K>& b,
                      const unique_row_groups& gb, Common&& common) {
    const row_compare<K, RowOrder> compare{a.m, b.m};
    merge_sorted(
        static_cast<long>(ga.first.size()), static_cast<long>(gb.first.size()),
        [&](long i, long j) { return compare(ga.first[static_cast<std::size_t>(i)], gb.first[static_cast<std::size_t>(j)]); },
        [&](long i, long j) {
            if (!row_has_missing<K, RowOrder>(a.m, ga.first[static_cast<std::size_t>(i)])) common(i, j);
        });
}

}  // namespace zelv::internal::sets

#pragma once
// The grouping behind unique: items sorted stably by value (so equal values
// stand together, in ascending position) are cut into runs of equal values,
// each run one group. Groups come out in ascending value order; 'stable'
// renumbers them by their first position.
#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <numeric>
#include <type_traits>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../sort/sort_orders.hpp"
#include "../sort/stable_order.hpp"

namespace zelv::internal {

using unique_inputs = std::vector<std::shared_ptr<const za_obj>>;
using unique_outputs = std::vector<std::shared_ptr<za_obj>>;

// Complex values for unique: magnitude, then phase angle; values with equal
// magnitude and angle are one value.
template <class R>
inline bool unique_complex_less(const std::complex<R>& a, const std::complex<R>& b) {
    const R ma = std::abs(a), mb = std::abs(b);
    if (ma < mb) return true;
    if (!(ma == mb)) return false;
    return std::arg(a) < std::arg(b);
}

// The element order of unique: the sort's value order, and for complex the
// order above; a value with a NaN (part) is missing: after every other value,
// and equal to nothing.
template <class T>
struct unique_order {
    static bool missing(const T& x) { return sorting::is_missing(x); }
    static bool before(const T& a, const T& b) { return sorting::value_order<T, true>::before(a, b); }
};
template <class R>
struct unique_order<std::complex<R>> {
    using C = std::complex<R>;
    static bool missing(const C& x) { return std::isnan(x.real()) || std::isnan(x.imag()); }
    static bool before(const C& a, const C& b) {
        if (missing(a)) return false;
        if (missing(b)) return true;
        return unique_complex_less(a, b);
    }
};

template <class T, class Order = unique_order<T>>
inline bool unique_same(const T& a, const T& b) {
    return !Order::missing(a) && !Order::before(a, b) && !Order::before(b, a);
}

// The groups in ascending value order: 0-based first and last positions of
// their members and the first member's value.
template <class T>
struct unique_groups {
    std::vector<long> first, last;
    std::vector<T> value;
    long size() const { return static_cast<long>(first.size()); }
};

// Orders the n values stably (their positions pos[i] ascend with i; null: i
// itself) and groups them; group_of(pos, g) is told the group of every item.
// Order (missing values last) defaults to unique's.
template <class T, class Order = unique_order<T>, class GroupOf>
unique_groups<T> group_values(const T* values, const long* pos, long n, GroupOf&& group_of) {
    unique_groups<T> groups;
    groups.first.reserve(static_cast<std::size_t>(n));
    groups.last.reserve(static_cast<std::size_t>(n));
    groups.value.reserve(static_cast<std::size_t>(n));
    long g = -1;
    // value_of(item) gives the item's value when a group opens.
    const auto take = [&](long item, bool new_group, auto&& value_of) {
        const long p = pos ? pos[item] : item;
        if (new_group) {
            ++g;
            groups.first.push_back(p);
            groups.last.push_back(p);
            groups.value.push_back(value_of(item));
        } else {
            groups.last.back() = p;
        }
        group_of(p, g);
    };
    if constexpr (sorting::radix_key<T>::available && std::is_same_v<Order, unique_order<T>>) {
        // Equal keys are equal values here; every missing value is a group of its own.
        // Values come back from their keys, which are read in order; only a zero is read
        // from its place, for its sign.
        using Key = sorting::radix_key<T>;
        const auto zero = Key::of(T(0));
        const auto read = [values](long item) { return values[item]; };
        sorting::with_radix_sorted(values, n, [&](const auto& r) {
            for (std::size_t i = 0; i < r.pos.size(); ++i) {
                const auto key = r.keys[i];
                take(static_cast<long>(r.pos[i]), i == 0 || key != r.keys[i - 1],
                     [&](long item) { return key == zero ? values[item] : Key::value(key); });
            }
            for (long item : r.missing) take(item, true, read);
        });
    } else {
        const std::vector<long> order = sorting::stable_order<T, Order>(values, n);
        for (long i = 0; i < n; ++i) {
            const long item = order[static_cast<std::size_t>(i)];
            take(item, i == 0 || !unique_same<T, Order>(values[order[static_cast<std::size_t>(i - 1)]], values[item]),
                 [values](long at) { return values[at]; });
        }
    }
    return groups;
}

// Rows in the order of a stable row sort, cut into groups where same(previous, row) fails;
// ic[row] receives the row's 0-based group.
struct unique_row_groups {
    std::vector<long> first, last;
};
template <class Same>
unique_row_groups group_rows(const std::vector<long>& order, Same&& same, double* ic) {
    unique_row_groups groups;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const long r = order[i];
        if (i == 0 || !same(order[i - 1], r)) {
            groups.first.push_back(r);
            groups.last.push_back(r);
        } else {
            groups.last.back() = r;
        }
        ic[r] = static_cast<double>(groups.first.size() - 1);
    }
    return groups;
}

inline void unique_set_outputs(unique_outputs& out, std::shared_ptr<za_obj> c, std::shared_ptr<za_obj> ia,
                               std::shared_ptr<za_obj> ic) {
    out[0] = std::move(c);
    if (out.size() >= 2) out[1] = std::move(ia);
    if (out.size() >= 3) out[2] = std::move(ic);
}

// Numbers the k groups whose 0-based numbers ic holds for the n positions, and makes ic
// 1-based output numbers; returns output slot -> group. 'sorted' keeps the ascending order;
// 'stable' numbers each group where it first appears, walking the positions in order (a
// group's first position is where it is first met).
inline std::vector<long> unique_number_groups(double* ic, long n, long k, bool sorted) {
    std::vector<long> slots(static_cast<std::size_t>(k));
    if (sorted) {
        std::iota(slots.begin(), slots.end(), 0L);
        for (long p = 0; p < n; ++p) ic[p] += 1.0;
        return slots;
    }
    std::vector<double> number(static_cast<std::size_t>(k), 0.0);
    long next = 0;
    for (long p = 0; p < n; ++p) {
        const std::size_t g = static_cast<std::size_t>(ic[p]);
        if (number[g] == 0.0) {
            slots[static_cast<std::size_t>(next)] = static_cast<long>(g);
            number[g] = static_cast<double>(++next);
        }
        ic[p] = number[g];
    }
    return slots;
}

// The same slots without ic: 'stable' meets each group first at its first position, so it
// orders the groups by those.
inline std::vector<long> unique_slots_by_first(const std::vector<long>& first, bool sorted) {
    std::vector<long> slots(first.size());
    std::iota(slots.begin(), slots.end(), 0L);
    if (!sorted) {
        std::vector<unsigned long> at(first.begin(), first.end());
        sorting::radix_sort_pairs(at, slots);
    }
    return slots;
}

inline std::shared_ptr<za_obj> unique_index_value(long rows, long cols) {
    return std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(rows, cols));
}

// ia from the groups in slot order: first or last positions, 1-based.
inline void unique_fill_ia(double* ia, const std::vector<long>& slots, const std::vector<long>& first,
                           const std::vector<long>& last, bool first_occurrence) {
    const std::vector<long>& pick = first_occurrence ? first : last;
    for (std::size_t j = 0; j < slots.size(); ++j)
        ia[j] = static_cast<double>(pick[static_cast<std::size_t>(slots[j])] + 1);
}

// Empty input: a 0 x 0 c of the input's type, 0 x 0 double ia and ic.
void unique_empty_outputs(int type, unique_outputs& out);

// Typed entries; every flag as the builtin derived it. unique_matrix<T> is made for every
// dense element type, a few per file.
template <class T>
void unique_matrix(const std::shared_ptr<const za_obj>& a, unique_outputs& out, bool first, bool sorted, bool rows,
                   bool legacy);
void unique_dense(const std::shared_ptr<const za_obj>& a, unique_outputs& out, bool first_occurrence, bool sorted,
                  bool by_rows, bool legacy);
void unique_sparse(const std::shared_ptr<const za_obj>& a, unique_outputs& out, bool first_occurrence, bool sorted,
                   bool by_rows, bool legacy);

}  // namespace zelv::internal

#pragma once
// The typed core of ismember: A and B grouped in ascending key order and merged; each
// element (row) of A takes the first (legacy: last) position of its group in B. Equality
// is that of the element type: exact for integers, char and text, IEEE for floating
// point (NaN equals nothing, -0 equals 0), part by part for complex values. Included by
// the files that instantiate it.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "../intersect/set_keys.hpp"
#include "../message.hpp"
#include "ismember.hpp"

namespace zelv::internal {

namespace member_detail {

// Complex values compare part by part (real, then imaginary); every other type as unique
// orders it.
template <class T>
struct element_order {
    using type = unique_order<T>;
};
template <class R>
struct element_order<std::complex<R>> {
    struct type {
        using C = std::complex<R>;
        static bool missing(const C& z) { return std::isnan(z.real()) || std::isnan(z.imag()); }
        static bool before(const C& a, const C& b) { return sorting::complex_real_imag_order<C, true>::before(a, b); }
    };
};
template <class T>
struct row_order {
    using type = typename sorting::auto_row_order<T>::type;
};
template <class R>
struct row_order<std::complex<R>> {
    using type = sorting::complex_real_row_order<std::complex<R>>;
};

struct member_results {
    bool* lia;
    double* locb;
};

inline member_results make_outputs(member_outputs& out, const std::vector<long>& dims) {
    auto lia = std::make_shared<za_obj>(ZA_LOGICAL, new matrix<bool>(dims));
    auto& l = lia->payload<matrix<bool>>();
    std::fill(l.data(), l.data() + l.size(), false);
    member_results r{l.data(), nullptr};
    out[0] = std::move(lia);
    if (out.size() >= 2) {
        auto locb = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(dims));
        auto& m = locb->payload<matrix<double>>();
        std::fill(m.data(), m.data() + m.size(), 0.0);
        r.locb = m.data();
        out[1] = std::move(locb);
    }
    return r;
}

// Integer keys whose values in B span a range not much wider than the operands: one table,
// indexed by value, of B's first (legacy: last) position. Returns false when B's range is
// too wide for it.
template <class K>
bool member_by_table(const sets::key_list<K>& ka, const sets::key_list<K>& kb, member_outputs& out,
                     const std::vector<long>& dims, bool legacy) {
    if (kb.n == 0) return false;
    K low = kb.values[0], high = kb.values[0];
    for (long i = 1; i < kb.n; ++i) {
        low = std::min(low, kb.values[i]);
        high = std::max(high, kb.values[i]);
    }
    // The span in the unsigned type of K's width, which cannot overflow.
    using U = std::make_unsigned_t<std::conditional_t<std::is_same_v<K, bool>, unsigned char, K>>;
    const auto offset = [low](K x) { return static_cast<U>(static_cast<U>(x) - static_cast<U>(low)); };
    const U span = offset(high);
    const auto limit = static_cast<unsigned long>(4 * (ka.n + kb.n) + 1024);
    if (static_cast<unsigned long>(span) >= limit) return false;
    const member_results r = make_outputs(out, dims);
    // 32-bit positions where they reach: the table's reads are the cost.
    const auto fill = [&](auto slot_tag) {
        using P = decltype(slot_tag);
        std::vector<P> table(static_cast<std::size_t>(span) + 1, 0);
        for (long i = 0; i < kb.n; ++i) {
            P& slot = table[static_cast<std::size_t>(offset(kb.values[i]))];
            if (legacy || slot == 0) slot = static_cast<P>((kb.pos ? kb.pos[i] : i) + 1);
        }
        for (long i = 0; i < ka.n; ++i) {
            const K x = ka.values[i];
            if (x < low || x > high) continue;
            const P loc = table[static_cast<std::size_t>(offset(x))];
            if (loc == 0) continue;
            const long p = ka.pos ? ka.pos[i] : i;
            r.lia[p] = true;
            if (r.locb) r.locb[p] = static_cast<double>(loc);
        }
    };
    if (kb.total < (1L << 32) - 1)
        fill(std::uint32_t{});
    else
        fill(long{});
    return true;
}

template <class K>
void member_elements(const za_obj& a, const za_obj& b, member_outputs& out, bool legacy) {
    using Order = typename element_order<K>::type;
    const sets::key_list<K> ka = sets::keys_of<K>(a), kb = sets::keys_of<K>(b);
    if constexpr (std::is_integral_v<K>) {
        if (member_by_table(ka, kb, out, a.payload<matrix_base>().dim_vec(), legacy)) return;
    }
    // A's positions in ascending key order, group by group: group g holds
    // sorted_pos[start[g], start[g + 1]).
    std::vector<long> sorted_pos, start;
    sorted_pos.reserve(static_cast<std::size_t>(ka.n));
    const unique_groups<K> ga = sets::key_groups<K, Order>(ka, [&](long p, long g) {
        if (g == static_cast<long>(start.size())) start.push_back(static_cast<long>(sorted_pos.size()));
        sorted_pos.push_back(p);
    });
    start.push_back(static_cast<long>(sorted_pos.size()));
    const unique_groups<K> gb = sets::key_groups<K, Order>(kb);
    const member_results r = make_outputs(out, a.payload<matrix_base>().dim_vec());
    sets::merge_groups<K, Order>(ga, gb, [&](long i, long j) {
        const auto gj = static_cast<std::size_t>(j);
        const double loc = static_cast<double>((legacy ? gb.last[gj] : gb.first[gj]) + 1);
        for (long k = start[static_cast<std::size_t>(i)]; k < start[static_cast<std::size_t>(i + 1)]; ++k) {
            const long p = sorted_pos[static_cast<std::size_t>(k)];
            r.lia[p] = true;
            if (r.locb) r.locb[p] = loc;
        }
    });
}

template <class K>
void member_rows(const za_obj& a, const za_obj& b, member_outputs& out, bool legacy) {
    using RowOrder = typename row_order<K>::type;
    const matrix_base& ma = a.payload<matrix_base>();
    if (ma.cols() != b.payload<matrix_base>().cols())
        msg::arg_error("如果指定 'rows'，则输入的矩阵 A 和 B 必须具有相同的列数。");
    const sets::key_rows<K> ka = sets::rows_of<K>(a), kb = sets::rows_of<K>(b);
    std::vector<double> group_a, group_b;
    const unique_row_groups ga = sets::row_groups<K, RowOrder>(ka, group_a);
    const unique_row_groups gb = sets::row_groups<K, RowOrder>(kb, group_b);
    std::vector<long> match(ga.first.size(), -1);
    sets::merge_row_groups<K, RowOrder>(ka, ga, kb, gb, [&](long i, long j) {
        const auto gj = static_cast<std::size_t>(j);
        match[static_cast<std::size_t>(i)] = legacy ? gb.last[gj] : gb.first[gj];
    });
    const long rows = ma.rows();
    const member_results r = make_outputs(out, {rows, 1});
    for (long i = 0; i < rows; ++i) {
        const double g = group_a[static_cast<std::size_t>(i)];
        const long m = g >= 0 ? match[static_cast<std::size_t>(g)] : -1;
        r.lia[i] = m >= 0;
        if (r.locb) r.locb[i] = static_cast<double>(m + 1);
    }
}

}  // namespace member_detail

template <class K>
void ismember_typed(const za_obj& a, const za_obj& b, member_outputs& out, bool rows, bool legacy) {
    if (rows)
        member_detail::member_rows<K>(a, b, out, legacy);
    else
        member_detail::member_elements<K>(a, b, out, legacy);
}

#define ZV_ISMEMBER_TYPED(K) template void ismember_typed<K>(const za_obj&, const za_obj&, member_outputs&, bool, bool);

}  // namespace zelv::internal

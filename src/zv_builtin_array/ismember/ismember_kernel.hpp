#pragma once
// The typed core of ismember: A and B grouped in ascending key order and merged; each
// element (row) of A takes the first (legacy: last) position of its group in B. Equality
// is that of the element type: exact for integers, char and text, IEEE for floating
// point (NaN equals nothing, -0 equals 0), part by part for complex values. Included by
// the files that instantiate it.
#include <memory>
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

template <class K>
void member_elements(const za_obj& a, const za_obj& b, member_outputs& out, bool legacy) {
    using Order = typename element_order<K>::type;
    const sets::key_list<K> ka = sets::keys_of<K>(a), kb = sets::keys_of<K>(b);
    std::vector<long> group_of(static_cast<std::size_t>(ka.total), -1);
    const unique_groups<K> ga =
        sets::key_groups<K, Order>(ka, [&](long p, long g) { group_of[static_cast<std::size_t>(p)] = g; });
    const unique_groups<K> gb = sets::key_groups<K, Order>(kb);
    std::vector<long> match(static_cast<std::size_t>(ga.size()), -1);
    sets::merge_groups<K, Order>(ga, gb, [&](long i, long j) {
        const auto gj = static_cast<std::size_t>(j);
        match[static_cast<std::size_t>(i)] = legacy ? gb.last[gj] : gb.first[gj];
    });
    const member_results r = make_outputs(out, a.payload<matrix_base>().dim_vec());
    for (long p = 0; p < ka.total; ++p) {
        const long g = group_of[static_cast<std::size_t>(p)];
        const long m = g >= 0 ? match[static_cast<std::size_t>(g)] : -1;
        r.lia[p] = m >= 0;
        if (r.locb) r.locb[p] = static_cast<double>(m + 1);
    }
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

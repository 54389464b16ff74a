// B's side of the membership test and the lookups: each depends on one element type or one
// key type only, so each is made once here for every type.
#include <algorithm>
#include <complex>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "setdiff_found_impl.hpp"

namespace zelv::internal::set_match {

namespace {

// The values an operand holds, in any order: a sparse operand's stored values, and one zero
// when it leaves an element unstored.
template <class T>
flat_values<T> held_values(const za_obj& b) {
    flat_values<T> v;
    if constexpr (has_sparse_form<T>) {
        if (is_sparse(b.type())) {
            const sparse_matrix<T>& s = b.payload<sparse_matrix<T>>();
            const long stored = s.nnz();
            const bool gap = stored < s.rows() * s.cols();
            v.adopt(stored + (gap ? 1 : 0));
            long at = 0;
            for (long j = 0; j < s.cols(); ++j)
                for (long k = s.jc()[j]; k < s.jce()[j]; ++k) v.own[static_cast<std::size_t>(at++)] = s.pr()[k];
            if (gap) v.own[static_cast<std::size_t>(at)] = T(0);
            return v;
        }
    }
    dense_values(b.payload<matrix<T>>(), v);
    return v;
}

// The keys of n values, ascending; values without a key are left out.
template <class T>
std::vector<key_t<T>> sorted_keys(const T* values, long n) {
    std::vector<key_t<T>> keys;
    if constexpr (sorting::radix_key<T>::available) {
        sorting::with_radix_sorted(values, n, [&](auto&& r) { keys = std::move(r.keys); });
    } else {
        keys.reserve(static_cast<std::size_t>(n));
        key_t<T> k;
        for (long i = 0; i < n; ++i)
            if (search_key<T>::of(values[i], k)) keys.push_back(k);
        std::sort(keys.begin(), keys.end());
    }
    return keys;
}

template <class E>
int compare_rows(const E* a, std::size_t na, const E* b, std::size_t nb) {
    const std::size_t n = std::min(na, nb);
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i].col != b[i].col) return a[i].col < b[i].col ? -1 : 1;
        if (a[i].key < b[i].key) return -1;
        if (b[i].key < a[i].key) return 1;
    }
    return na < nb ? -1 : (na > nb ? 1 : 0);
}

}  // namespace

template <class TB>
held_keys<TB>::held_keys(const za_obj& b, long candidates) : values(held_values<TB>(b)) {
    if (values.n == 0) return;
    if constexpr (std::is_integral_v<TB>) {
        lo = sorting::radix_key<TB>::of(values.data[0]);
        hi = lo;
        for (long i = 1; i < values.n; ++i) {
            const key_t<TB> k = sorting::radix_key<TB>::of(values.data[i]);
            lo = k < lo ? k : lo;
            hi = k > hi ? k : hi;
        }
        const unsigned long span = static_cast<unsigned long>(hi - lo);
        if (span / 8 <= static_cast<unsigned long>(values.n + candidates)) {
            bitmap = true;
            bits.assign(span / 64 + 1, 0);
            for (long i = 0; i < values.n; ++i) {
                const unsigned long at = static_cast<unsigned long>(sorting::radix_key<TB>::of(values.data[i]) - lo);
                bits[at / 64] |= std::uint64_t(1) << (at % 64);
            }
            return;
        }
    }
    keys = sorted_keys(values.data, values.n);
}

template <class TB>
held_rows<TB>::held_rows(const za_obj& b) : entries(b), rows(rows_as_keys<TB>(entries)) {}

template <class K>
void look_up_keys(const std::vector<K>& keys, std::vector<K>& ck, std::vector<long>& at, unsigned char* found) {
    // Candidates out of order ('stable', or an order other than the keys') are sorted
    // first, so that the lookups walk B's keys once instead of bisecting at random.
    if (!std::is_sorted(ck.begin(), ck.end())) sorting::radix_sort_pairs(ck, at);
    std::size_t hint = 0;
    for (std::size_t i = 0; i < ck.size(); ++i) found[at[i]] = contains(keys, ck[i], hint);
}

template <class K>
void look_up_rows(const key_rows<K>& held, const key_rows<K>& cand, unsigned char* found) {
    if (held.count == 0 || held.width != cand.width) return;
    std::vector<long> order;
    order.reserve(static_cast<std::size_t>(held.count));
    for (long r = 0; r < held.count; ++r)
        if (held.valid[static_cast<std::size_t>(r)]) order.push_back(r);
    std::sort(order.begin(), order.end(), [&](long x, long y) {
        return compare_rows(held.begin(x), held.size(x), held.begin(y), held.size(y)) < 0;
    });
    for (long r = 0; r < cand.count; ++r) {
        if (!cand.valid[static_cast<std::size_t>(r)]) continue;
        const auto* row = cand.begin(r);
        const std::size_t len = cand.size(r);
        const auto it = std::lower_bound(order.begin(), order.end(), r, [&](long h, long) {
            return compare_rows(held.begin(h), held.size(h), row, len) < 0;
        });
        found[r] = it != order.end() && compare_rows(held.begin(*it), held.size(*it), row, len) == 0;
    }
}

#define ZV_SETDIFF_HELD(T) \
    template struct held_keys<T>; \
    template struct held_rows<T>;
ZV_SETDIFF_HELD(signed char)
ZV_SETDIFF_HELD(short)
ZV_SETDIFF_HELD(int)
ZV_SETDIFF_HELD(long)
ZV_SETDIFF_HELD(unsigned char)
ZV_SETDIFF_HELD(unsigned short)
ZV_SETDIFF_HELD(unsigned int)
ZV_SETDIFF_HELD(unsigned long)
ZV_SETDIFF_HELD(double)
ZV_SETDIFF_HELD(float)
ZV_SETDIFF_HELD(std::complex<double>)
ZV_SETDIFF_HELD(std::complex<float>)
ZV_SETDIFF_HELD(char)
ZV_SETDIFF_HELD(bool)
ZV_SETDIFF_HELD(std::string)
#undef ZV_SETDIFF_HELD

// The key types of those element types: sorted ones for the radix keys, rows for all.
#define ZV_SETDIFF_RADIX_KEY(K) \
    template void look_up_keys<K>(const std::vector<K>&, std::vector<K>&, std::vector<long>&, unsigned char*); \
    template void look_up_rows<K>(const key_rows<K>&, const key_rows<K>&, unsigned char*);
#define ZV_SETDIFF_ROW_KEY(K) template void look_up_rows<K>(const key_rows<K>&, const key_rows<K>&, unsigned char*);
ZV_SETDIFF_RADIX_KEY(std::uint8_t)
ZV_SETDIFF_RADIX_KEY(std::uint16_t)
ZV_SETDIFF_RADIX_KEY(std::uint32_t)
ZV_SETDIFF_RADIX_KEY(std::uint64_t)
ZV_SETDIFF_ROW_KEY(key_t<std::complex<double>>)
ZV_SETDIFF_ROW_KEY(key_t<std::complex<float>>)
ZV_SETDIFF_ROW_KEY(key_t<std::string>)
#undef ZV_SETDIFF_RADIX_KEY
#undef ZV_SETDIFF_ROW_KEY

}  // namespace zelv::internal::set_match

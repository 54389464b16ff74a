#pragma once
// The membership test behind setdiff_found: B's values (or rows) become sorted
// search keys of B's element type once; each candidate becomes a key of that type
// when the type holds it exactly and is looked up by bisection. Included by the
// files that instantiate found_for for a few candidate element types each.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../index/dense_types.hpp"
#include "../message.hpp"
#include "../sparse/sparse_types.hpp"
#include "exact_match.hpp"

namespace zelv::internal::set_match {

// Column-major values of an operand in one block: the payload's own storage when it is
// contiguous, else a copy.
template <class T>
struct flat_values {
    const T* data = nullptr;
    long n = 0;
    std::unique_ptr<T[]> own;
    matrix<T> copy;

    void adopt(long count) {
        own.reset(new T[static_cast<std::size_t>(count)]);
        data = own.get();
        n = count;
    }
};

template <class T>
void dense_values(const matrix<T>& m, flat_values<T>& v) {
    if (!m.is_contiguous()) {
        v.copy = m.contiguous();
        v.data = v.copy.data();
    } else {
        v.data = m.data();
    }
    v.n = m.size();
}

// Candidates: every element in column-major order, a sparse operand's unstored ones as 0.
template <class T>
flat_values<T> candidate_values(const za_obj& a) {
    flat_values<T> v;
    if constexpr (has_sparse_form<T>) {
        if (is_sparse(a.type())) {
            const sparse_matrix<T>& s = a.payload<sparse_matrix<T>>();
            const long m = s.rows();
            v.adopt(m * s.cols());
            std::fill(v.own.get(), v.own.get() + v.n, T(0));
            for (long j = 0; j < s.cols(); ++j)
                for (long k = s.jc()[j]; k < s.jce()[j]; ++k)
                    v.own[static_cast<std::size_t>(s.ir()[k] + j * m)] = s.pr()[k];
            return v;
        }
    }
    dense_values(a.payload<matrix<T>>(), v);
    return v;
}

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

template <class T>
using key_t = typename search_key<T>::type;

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

// Bisection over ascending keys. hint carries the previous answer: a key not below the
// previous one gallops forward from it, so ascending queries cost a merge.
template <class K>
bool contains(const std::vector<K>& keys, const K& k, std::size_t& hint) {
    const std::size_t n = keys.size();
    std::size_t lo = 0, hi = n;
    if (hint < n && !(k < keys[hint])) {
        lo = hint;
        std::size_t step = 1;
        while (lo + step < n && keys[lo + step] < k) {
            lo += step;
            step <<= 1;
        }
        hi = std::min(n, lo + step + 1);
    }
    const auto it = std::lower_bound(keys.begin() + static_cast<long>(lo), keys.begin() + static_cast<long>(hi), k);
    hint = static_cast<std::size_t>(it - keys.begin());
    return it != keys.end() && *it == k;
}

// Rows as lists of (column, key) over their non-zero elements, in column order: a dense
// row and a sparse one with the same values are the same list. A row holding a value
// without a key (NaN, or one that the key type cannot hold) is not valid: it equals nothing.
template <class K>
struct key_rows {
    struct entry {
        long col;
        K key;
    };
    long count = 0, width = 0;
    std::vector<std::size_t> start;
    std::vector<entry> entries;
    std::vector<unsigned char> valid;

    const entry* begin(long r) const { return entries.data() + start[static_cast<std::size_t>(r)]; }
    std::size_t size(long r) const {
        return start[static_cast<std::size_t>(r) + 1] - start[static_cast<std::size_t>(r)];
    }
};

// The (row, column, value) of every element that a row list holds: the non-zero elements
// of a dense operand (taken as rows x (numel / rows)) or the stored entries of a sparse one.
template <class TV>
class row_entries {
public:
    explicit row_entries(const za_obj& v) : v_(v), sparse_(has_sparse_form<TV> && is_sparse(v.type())) {
        if constexpr (has_sparse_form<TV>) {
            if (sparse_) {
                rows_ = v.payload<sparse_matrix<TV>>().rows();
                width_ = v.payload<sparse_matrix<TV>>().cols();
                return;
            }
        }
        dense_values(v.payload<matrix<TV>>(), dense_);
        rows_ = v.payload<matrix<TV>>().rows();
        width_ = rows_ == 0 ? 0 : dense_.n / rows_;
    }
    long rows() const { return rows_; }
    long width() const { return width_; }

    // f(row, column, value) in column order.
    template <class F>
    void visit(F&& f) const {
        if constexpr (has_sparse_form<TV>) {
            if (sparse_) {
                const sparse_matrix<TV>& s = v_.payload<sparse_matrix<TV>>();
                for (long j = 0; j < width_; ++j)
                    for (long k = s.jc()[j]; k < s.jce()[j]; ++k)
                        if (!is_zero_value(s.pr()[k])) f(s.ir()[k], j, s.pr()[k]);
                return;
            }
        }
        for (long j = 0; j < width_; ++j)
            for (long i = 0; i < rows_; ++i) {
                const TV& x = dense_.data[i + j * rows_];
                if (!is_zero_value(x)) f(i, j, x);
            }
    }

private:
    const za_obj& v_;
    bool sparse_;
    long rows_ = 0, width_ = 0;
    flat_values<TV> dense_;
};

// The rows of source with keys of TB's type; text keys view source's values.
template <class TB, class TV>
key_rows<key_t<TB>> rows_as_keys(const row_entries<TV>& source) {
    key_rows<key_t<TB>> out;
    out.count = source.rows();
    out.width = source.width();
    std::vector<std::size_t> next(static_cast<std::size_t>(out.count) + 1, 0);
    source.visit([&](long i, long, const TV&) { ++next[static_cast<std::size_t>(i) + 1]; });
    for (std::size_t i = 1; i < next.size(); ++i) next[i] += next[i - 1];
    out.start = next;
    out.entries.resize(next.back());
    out.valid.assign(static_cast<std::size_t>(out.count), 1);
    source.visit([&](long i, long j, const TV& x) {
        auto& e = out.entries[next[static_cast<std::size_t>(i)]++];
        e.col = j;
        if (!key_as<TB>(x, e.key)) out.valid[static_cast<std::size_t>(i)] = 0;
    });
    return out;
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

template <class TA, class TB>
void found_rows(const za_obj& cu, const za_obj& b, unsigned char* found) {
    const row_entries<TB> b_entries(b);
    const row_entries<TA> cu_entries(cu);
    const key_rows<key_t<TB>> held = rows_as_keys<TB>(b_entries);
    const key_rows<key_t<TB>> cand = rows_as_keys<TB>(cu_entries);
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

// Integer keys of B within a span not much wider than the keys' count are looked up in a
// bitmap, which costs no sort. True when it answered.
template <class TA, class TB>
bool found_in_bitmap(const flat_values<TB>& held, const flat_values<TA>& cand, unsigned char* found) {
    using K = key_t<TB>;
    if (held.n == 0) return true;
    K lo = sorting::radix_key<TB>::of(held.data[0]), hi = lo;
    for (long i = 1; i < held.n; ++i) {
        const K k = sorting::radix_key<TB>::of(held.data[i]);
        lo = k < lo ? k : lo;
        hi = k > hi ? k : hi;
    }
    const unsigned long span = static_cast<unsigned long>(hi - lo);
    if (span / 8 > static_cast<unsigned long>(held.n + cand.n)) return false;
    std::vector<std::uint64_t> bits(span / 64 + 1, 0);
    for (long i = 0; i < held.n; ++i) {
        const unsigned long at = static_cast<unsigned long>(sorting::radix_key<TB>::of(held.data[i]) - lo);
        bits[at / 64] |= std::uint64_t(1) << (at % 64);
    }
    K k;
    for (long i = 0; i < cand.n; ++i) {
        if (!key_as<TB>(cand.data[i], k) || k < lo || k > hi) continue;
        const unsigned long at = static_cast<unsigned long>(k - lo);
        found[i] = (bits[at / 64] >> (at % 64)) & 1;
    }
    return true;
}

template <class TA, class TB>
void found_elements(const za_obj& cu, const za_obj& b, unsigned char* found) {
    const flat_values<TB> held = held_values<TB>(b);
    if constexpr (std::is_integral_v<TB>) {
        if (found_in_bitmap(held, candidate_values<TA>(cu), found)) return;
    }
    const std::vector<key_t<TB>> keys = sorted_keys(held.data, held.n);
    if (keys.empty()) return;
    const flat_values<TA> cand = candidate_values<TA>(cu);
    std::size_t hint = 0;
    key_t<TB> k;
    if constexpr (sorting::radix_key<TB>::available) {
        // Candidates out of order ('stable', or an order other than the keys') are sorted
        // first, so that the lookups walk B's keys once instead of bisecting at random.
        std::vector<key_t<TB>> ck;
        std::vector<long> at;
        ck.reserve(static_cast<std::size_t>(cand.n));
        at.reserve(static_cast<std::size_t>(cand.n));
        for (long i = 0; i < cand.n; ++i)
            if (key_as<TB>(cand.data[i], k)) {
                ck.push_back(k);
                at.push_back(i);
            }
        if (!std::is_sorted(ck.begin(), ck.end())) sorting::radix_sort_pairs(ck, at);
        for (std::size_t i = 0; i < ck.size(); ++i) found[at[i]] = contains(keys, ck[i], hint);
    } else {
        for (long i = 0; i < cand.n; ++i) found[i] = key_as<TB>(cand.data[i], k) && contains(keys, k, hint);
    }
}

template <class TA, class TB>
void found_pair(const za_obj& cu, const za_obj& b, bool rows, unsigned char* found) {
    if (rows)
        found_rows<TA, TB>(cu, b, found);
    else
        found_elements<TA, TB>(cu, b, found);
}

[[noreturn]] inline void no_kernel(const za_obj& cu, const za_obj& b) {
    msg::run_error("运算 'setdiff' 不支持输入类型为 %1$s 和 %2$s 的变量。", type_str(cu.type()), type_str(b.type()));
}

// The pair's kernel for each element type of b: texts meet texts only.
template <class TA>
void found_for(const za_obj& cu, const za_obj& b, bool rows, unsigned char* found) {
    if constexpr (std::is_same_v<TA, std::string>) {
        if (b.type() != ZA_STRING) no_kernel(cu, b);
        found_pair<TA, TA>(cu, b, rows, found);
    } else {
        const auto pair = [&](auto tag) { found_pair<TA, typename decltype(tag)::type>(cu, b, rows, found); };
        if (!with_dense_type(b.type(), pair) && !with_sparse_type(b.type(), pair)) no_kernel(cu, b);
    }
}

#define ZV_SETDIFF_FOUND(T) template void found_for<T>(const za_obj&, const za_obj&, bool, unsigned char*);

}  // namespace zelv::internal::set_match

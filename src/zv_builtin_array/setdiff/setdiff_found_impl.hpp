#pragma once
// The membership test behind setdiff_found: B's values (or rows) become sorted
// search keys of B's element type once; each candidate becomes a key of that type
// when the type holds it exactly and is looked up by bisection. Included by the
// files that instantiate found_for for a few candidate element types each; B's side
// and the lookups, which depend on one type only, are made once in setdiff_found_keys.cpp.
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

template <class T>
using key_t = typename search_key<T>::type;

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

// B's values as keys of its own type: sorted, or for integers within a span not much wider
// than the keys' count (with the candidates' count) a bitmap, which costs no sort. Text keys
// view the values, which this keeps.
template <class TB>
struct held_keys {
    held_keys(const za_obj& b, long candidates);
    flat_values<TB> values;
    std::vector<key_t<TB>> keys;
    bool bitmap = false;
    key_t<TB> lo{}, hi{};
    std::vector<std::uint64_t> bits;
};

// B's rows as key rows of its own type, with the entries they view.
template <class TB>
struct held_rows {
    explicit held_rows(const za_obj& b);
    row_entries<TB> entries;
    key_rows<key_t<TB>> rows;
};

// found[at[i]] for each candidate key ck[i] among the ascending keys.
template <class K>
void look_up_keys(const std::vector<K>& keys, std::vector<K>& ck, std::vector<long>& at, unsigned char* found);

// found[r] for each valid candidate row r that held has.
template <class K>
void look_up_rows(const key_rows<K>& held, const key_rows<K>& cand, unsigned char* found);

template <class TA, class TB>
void found_rows(const za_obj& cu, const za_obj& b, unsigned char* found) {
    const held_rows<TB> held(b);
    const row_entries<TA> cu_entries(cu);
    look_up_rows(held.rows, rows_as_keys<TB>(cu_entries), found);
}

template <class TA, class TB>
void found_elements(const za_obj& cu, const za_obj& b, unsigned char* found) {
    const flat_values<TA> cand = candidate_values<TA>(cu);
    const held_keys<TB> held(b, cand.n);
    key_t<TB> k;
    if constexpr (std::is_integral_v<TB>) {
        if (held.bitmap) {
            for (long i = 0; i < cand.n; ++i) {
                if (!key_as<TB>(cand.data[i], k) || k < held.lo || k > held.hi) continue;
                const unsigned long at = static_cast<unsigned long>(k - held.lo);
                found[i] = (held.bits[at / 64] >> (at % 64)) & 1;
            }
            return;
        }
    }
    if (held.keys.empty()) return;
    if constexpr (sorting::radix_key<TB>::available) {
        std::vector<key_t<TB>> ck;
        std::vector<long> at;
        ck.reserve(static_cast<std::size_t>(cand.n));
        at.reserve(static_cast<std::size_t>(cand.n));
        for (long i = 0; i < cand.n; ++i)
            if (key_as<TB>(cand.data[i], k)) {
                ck.push_back(k);
                at.push_back(i);
            }
        look_up_keys(held.keys, ck, at, found);
    } else {
        std::size_t hint = 0;
        for (long i = 0; i < cand.n; ++i) found[i] = key_as<TB>(cand.data[i], k) && contains(held.keys, k, hint);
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

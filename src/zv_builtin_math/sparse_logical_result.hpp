#pragma once
// Building blocks of the sparse results of the elementwise operators: the broadcast extent,
// checked sizes, the bound on the entries one sparse operand can cause, and the writers that
// append entries column by column (true entries, or the nonzero values of any element type).
#include <algorithm>
#include <bit>
#include <complex>
#include <cstdint>
#include <type_traits>

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/sparse.hpp>

namespace zelv::internal {

// Broadcast extent of one dimension: the common extent, or the other one where an extent is 1.
inline long expanded(long a, long b) { return a == b ? a : a * b; }

// A size that does not fit a 64-bit count cannot be allocated.
inline long checked_product(long a, long b) {
    long p = 0;
    if (__builtin_mul_overflow(a, b, &p)) throw insufficient_memory(static_cast<std::uint64_t>(-1));
    return p;
}

// Upper bound of the true entries that one sparse operand can give in an m x n result.
template <class T> long entry_estimate(const sparse_matrix<T>& x, long m, long n) {
    const long k = x.nnz();
    if (x.rows() == 1 && x.cols() == 1) return checked_product(k, checked_product(m, n));
    if (x.rows() == 1) return checked_product(k, m);
    if (x.cols() == 1) return checked_product(k, n);
    return k;
}

// Appends true entries to the columns of a sparse logical result under construction; the
// result was made with room for every entry written.
struct sparse_sink {
    long* ir;
    bool* pr;
    long pos = 0;
    void put(long row) {
        ir[pos] = row;
        pr[pos] = true;
        ++pos;
    }
    // Rows first .. last-1 as one block.
    void fill(long first, long last) {
        if (last <= first) return;
        for (long r = first; r < last; ++r) ir[pos + r - first] = r;
        std::fill_n(pr + pos, last - first, true);
        pos += last - first;
    }
};

// The bits of a floating value but its sign: none set only for +0 and -0.
template <class F> auto magnitude_bits(F x) {
    using U = std::conditional_t<sizeof(F) == 8, std::uint64_t, std::uint32_t>;
    return static_cast<U>(std::bit_cast<U>(x) << 1);
}

// NaN is not zero; a complex value is zero only when both parts are. Floating values are tested
// on their bits: a comparison with zero costs more, and its flags chain one element to the next.
template <class R> bool entry_nonzero(const R& v) {
    if constexpr (std::is_same_v<R, std::complex<double>> || std::is_same_v<R, std::complex<float>>)
        return (magnitude_bits(v.real()) | magnitude_bits(v.imag())) != 0;
    else if constexpr (std::is_floating_point_v<R>) return magnitude_bits(v) != 0;
    else return v != R(0);
}

// Appends the nonzero values of a column; the result was made with room for all of them.
template <class R> struct sparse_sink_of {
    long* ir;
    R* pr;
    long pos = 0;
    void put(long r, R v) {
        if (!entry_nonzero(v)) return;
        ir[pos] = r;
        pr[pos] = v;
        ++pos;
    }
    void fill(long first, long last, R v) {
        if (!entry_nonzero(v)) return;
        for (long r = first; r < last; ++r) ir[pos + r - first] = r;
        std::fill(pr + pos, pr + pos + (last - first), v);
        pos += last - first;
    }
};

}  // namespace zelv::internal

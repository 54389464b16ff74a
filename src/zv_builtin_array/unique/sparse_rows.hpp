#pragma once
// The rows of a sparse matrix as the columns of its transpose: two rows (of one matrix or
// of two with as many columns) compare column by column over what either stores, an
// unstored element reading as zero, so that a stored zero compares as its dense form.
#include <zelvara/zv_core/sparse.hpp>

#include "../sort/row_sorter.hpp"

namespace zelv::internal {

template <class T>
class sparse_row_view {
public:
    using Order = typename sorting::auto_row_order<T>::type;

    explicit sparse_row_view(const sparse_matrix<T>& a) : t_(a.transpose()) {}

    // Walks row a of this matrix and row b of other together; at every column that either
    // stores, step(x, y) decides: it returns 0 to go on, or the result.
    template <class Step>
    int walk(long a, const sparse_row_view& other, long b, Step&& step) const {
        const sparse_matrix<T>& u = other.t_;
        const long *ir = t_.ir(), *iu = u.ir();
        const T *pr = t_.pr(), *pu = u.pr();
        long p = t_.jc()[a], q = u.jc()[b];
        const long pe = t_.jce()[a], qe = u.jce()[b], end = t_.rows();
        while (p < pe || q < qe) {
            const long ca = p < pe ? ir[p] : end, cb = q < qe ? iu[q] : end;
            const long col = ca < cb ? ca : cb;
            const T x = ca == col ? pr[p++] : T(0);
            const T y = cb == col ? pu[q++] : T(0);
            if (const int r = step(x, y)) return r;
        }
        return 0;
    }

    // -1, 0 or 1: row a of this matrix against row b of other, missing values last.
    int compare(long a, const sparse_row_view& other, long b) const {
        return walk(a, other, b, [](const T& x, const T& y) {
            if (Order::template less<false>(x, y)) return -1;
            if (Order::template less<false>(y, x)) return 1;
            return 0;
        });
    }

    bool less(long a, long b) const { return compare(a, *this, b) < 0; }

    bool same(long a, long b) const {
        return walk(a, *this, b, [](const T& x, const T& y) {
                   return Order::missing(x) || !Order::equal(x, y) ? 1 : 0;
               }) == 0;
    }

    bool has_missing(long a) const {
        for (long p = t_.jc()[a]; p < t_.jce()[a]; ++p)
            if (Order::missing(t_.pr()[p])) return true;
        return false;
    }

    const sparse_matrix<T>& rows() const { return t_; }

private:
    sparse_matrix<T> t_;
};

}  // namespace zelv::internal

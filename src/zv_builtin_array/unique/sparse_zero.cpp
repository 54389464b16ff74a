/*
 * Finds a zero in a sparse matrix in two passes: the first takes the nearest structural zero from
 * the column counts and row indices, the second walks the stored entries for a stored zero that
 * comes before it. The two searches mirror each other, one from the front and one from the back.
 * Both need the row indices to ascend within each column.
 */
#include "sparse_zero.hpp"

#include <complex>

namespace zelv::internal {

namespace {

template <class T>
bool is_zero(const T& v) {
    if constexpr (std::is_same_v<T, bool>)
        return !v;
    else
        return v == T(0);
}

}  // namespace

template <class T>
long sparse_first_implicit_zero(const sparse_matrix<T>& s) {
    const long m = s.rows(), n = s.cols();
    const long *jc = s.jc(), *jce = s.jce(), *ir = s.ir();
    long candidate = -1;
    for (long j = 0; j < n && candidate < 0; ++j) {
        if (jce[j] - jc[j] == m) continue;
        // The first row index that differs from its position marks the gap: stored rows 0, 1, 3 of
        // m = 4 stop at r = 2. A full column was skipped above, so r stays below m.
        long r = 0;
        while (jc[j] + r < jce[j] && ir[jc[j] + r] == r) ++r;
        candidate = r + j * m;
    }
    for (long j = 0; j < n; ++j)
        for (long k = jc[j]; k < jce[j]; ++k) {
            const long at = ir[k] + j * m;
            // Entries come in ascending linear index, so once past the candidate no stored zero
            // can precede it.
            if (candidate >= 0 && at > candidate) return candidate;
            if (is_zero(s.pr()[k])) return at;
        }
    return candidate;
}

template <class T>
long sparse_last_implicit_zero(const sparse_matrix<T>& s) {
    const long m = s.rows(), n = s.cols();
    const long *jc = s.jc(), *jce = s.jce(), *ir = s.ir();
    long candidate = -1;
    for (long j = n - 1; j >= 0 && candidate < 0; --j) {
        if (jce[j] - jc[j] == m) continue;
        // Rows and entries count down together: stored rows 0, 2, 3 of m = 4 leave r = 1, and an
        // empty column gives r = m - 1.
        long r = m - 1, k = jce[j] - 1;
        while (k >= jc[j] && ir[k] == r) --k, --r;
        candidate = r + j * m;
    }
    for (long j = n - 1; j >= 0; --j)
        for (long k = jce[j] - 1; k >= jc[j]; --k) {
            const long at = ir[k] + j * m;
            if (candidate >= 0 && at < candidate) return candidate;
            if (is_zero(s.pr()[k])) return at;
        }
    return candidate;
}

#define ZV_SPARSE_ZERO(T)                                                  \
    template long sparse_first_implicit_zero<T>(const sparse_matrix<T>&); \
    template long sparse_last_implicit_zero<T>(const sparse_matrix<T>&);
ZV_SPARSE_ZERO(double)
ZV_SPARSE_ZERO(float)
ZV_SPARSE_ZERO(std::complex<double>)
ZV_SPARSE_ZERO(std::complex<float>)
ZV_SPARSE_ZERO(bool)
#undef ZV_SPARSE_ZERO

}  // namespace zelv::internal

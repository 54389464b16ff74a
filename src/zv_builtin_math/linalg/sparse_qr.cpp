// qr of a sparse matrix through the package's multifrontal QR: R, Q and R in the given column
// order, or Q, R and the fill-reducing permutation P with A*P = Q*R.
#include <complex>
#include <memory>
#include <stdexcept>
#include <vector>

#include <zelvara/zv_builtin_math/lap_translate.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "linalg/qr.hpp"
#include "linalg/sparse_package_values.hpp"
#include "linear_algebra_package/lap_solve_adaptors.hpp"
#include "sparse_basic_algorithms/csc_values.hpp"

namespace zelv::internal {

namespace {

[[noreturn]] void lap_fail(const char* id) { throw std::runtime_error(LAP::lap_translate(id)); }

// Indices are one-based here: a perm of {2, 0, 1} gives the row 3 1 2, and a null perm counts 1 to
// n. This is the vector form of the matrix that permutation_value builds.
std::shared_ptr<za_obj> permutation_row(const long* perm, long n)
{
    auto* p = new matrix<double>(1, n);
    auto v = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), p);
    for (long j = 0; j < n; ++j) (*p)(0, j) = static_cast<double>(perm ? perm[j] + 1 : j + 1);
    return v;
}

// An input without rows or columns: Q the identity, R all zero, P the identity.
template <class T> void empty_factors(long m, long n, value_outputs& out, bool vector)
{
    // R keeps the m x n shape with no entries. For a 0 x 3 input Q is 0 x 0 and P has order 3, so
    // the sizes in A*P = Q*R still agree.
    auto R = std::make_shared<za_obj>(csc::sparse_code<T>(), new sparse_matrix<T>(m, n, 0));
    if (out.size() == 1) {
        out[0] = R;
        return;
    }
    auto* q = new sparse_matrix<T>(m, m, m);
    auto Q = std::make_shared<za_obj>(csc::sparse_code<T>(), q);
    for (long j = 0; j < m; ++j) {
        q->ir()[j] = j;
        q->pr()[j] = T(1);
        q->jc()[j] = j;
        q->jce()[j] = j + 1;
    }
    q->jc()[m] = m;
    out[0] = Q;
    out[1] = R;
    if (out.size() == 3) out[2] = vector ? permutation_row(nullptr, n) : package_values::permutation_value(nullptr, n);
}

// N is the number of outputs less one: 0 gives R alone, 1 gives Q and R, 2 adds the permutation. Q
// is demanded from the package and checked only when N is not 0.
template <class T, int N> void factor_outputs(const sparse_matrix<T>& s, value_outputs& out, bool vector)
{
    const long n = s.cols();
    LAP::qr<T, N> F(s);
    const long rank = F.factorize(N != 0);
    if (rank < 0 || !F.r_factor || (N != 0 && !F.q_factor)) lap_fail("计算失败！");
    if constexpr (N == 2) {
        // The permutation becomes row indices of P or entries of the output row, so it is checked
        // first. n values that are in range and not repeated must cover 0 to n-1; the loop stops
        // at the first bad one.
        std::vector<char> seen(static_cast<std::size_t>(n), 0);
        bool ok = F.col_perm != nullptr;
        for (long j = 0; ok && j < n; ++j) {
            const long c = F.col_perm[j];
            ok = c >= 0 && c < n && !seen[c];
            if (ok) seen[c] = 1;
        }
        if (!ok) lap_fail("置换出错。");
    }
    auto R = package_values::to_value<T>(*F.r_factor);
    if constexpr (N == 0) {
        out[0] = R;
    } else {
        out[0] = package_values::to_value<T>(*F.q_factor);
        out[1] = R;
        if constexpr (N == 2)
            out[2] = vector ? permutation_row(F.col_perm, n) : package_values::permutation_value(F.col_perm, n);
    }
}

}  // namespace

// The caller sizes out beforehand, since its size picks the factorization. Empty inputs are
// answered before the package is called.
void sparse_qr(const za_obj& a, value_outputs& out, bool vector)
{
    csc::with_floating_type(a.type(), [&]<class T>() {
        const sparse_matrix<T>& s = a.payload<sparse_matrix<T>>();
        if (s.rows() == 0 || s.cols() == 0) return empty_factors<T>(s.rows(), s.cols(), out, vector);
        switch (out.size()) {
        case 1: return factor_outputs<T, 0>(s, out, vector);
        case 2: return factor_outputs<T, 1>(s, out, vector);
        default: return factor_outputs<T, 2>(s, out, vector);
        }
    });
}

}  // namespace zelv::internal

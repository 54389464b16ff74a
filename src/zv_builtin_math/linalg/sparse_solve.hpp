#pragma once
// Left division A\B with a sparse A: Cholesky for a Hermitian (real: symmetric) A with a
// positive diagonal, LU for any other square A, QR (least squares, basic solutions) for a
// rectangular one, one factorization for all columns of B.
#include <memory>

#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {

// Result code of a sparse left division: ca a sparse floating code (26-29), cb a dense (9-12) or
// sparse floating code. Sparse exactly when B is; complex when either is; single when either is,
// except that a dense complex single B with an A of double precision keeps double.
constexpr int sparse_divide_result_code(int ca, int cb)
{
    const bool sb = cb >= ZA_SPARSE_DOUBLE;
    const int da = ca - ZA_SPARSE_DOUBLE + ZA_DOUBLE;
    const int db = sb ? cb - ZA_SPARSE_DOUBLE + ZA_DOUBLE : cb;
    const bool single = da == ZA_SINGLE || da == ZA_COMPLEX_SINGLE || db == ZA_SINGLE || db == ZA_COMPLEX_SINGLE;
    const bool complex = da >= ZA_COMPLEX_DOUBLE || db >= ZA_COMPLEX_DOUBLE;
    int t = complex ? (single ? ZA_COMPLEX_SINGLE : ZA_COMPLEX_DOUBLE) : (single ? ZA_SINGLE : ZA_DOUBLE);
    if (!sb && db == ZA_COMPLEX_SINGLE && (da == ZA_DOUBLE || da == ZA_COMPLEX_DOUBLE)) t = ZA_COMPLEX_DOUBLE;
    return sb ? t - ZA_DOUBLE + ZA_SPARSE_DOUBLE : t;
}

// result = a \ b for a sparse floating a and a two-dimensional floating b (dense or sparse), of
// the type sparse_divide_result_code gives. Messages in "zelv_builtin_lap" (std::runtime_error);
// result is written only when the solve is complete.
void sparse_left_divide(const std::shared_ptr<const za_obj>& a, const std::shared_ptr<const za_obj>& b,
                        za_obj& result);

}  // namespace zelv::internal

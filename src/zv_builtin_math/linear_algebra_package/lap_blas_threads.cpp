#include <omp.h>

#include "lap_super.hpp"

namespace zelv::LAP {

lap_blas_threads::lap_blas_threads() : full_(omp_get_max_threads()), now_(full_) {}

lap_blas_threads::~lap_blas_threads()
{
    if (now_ != full_) omp_set_num_threads(full_);
}

// BLAS follows the calling thread's OpenMP thread count at each call.
void lap_blas_threads::fit(double mnk)
{
    if (full_ <= 1) return;
    const int want = mnk < small_mnk ? 1 : full_;
    if (want == now_) return;
    omp_set_num_threads(want);
    now_ = want;
}

}  // namespace zelv::LAP

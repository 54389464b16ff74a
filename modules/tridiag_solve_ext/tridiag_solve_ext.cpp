// tridiag_solve_ext(e, d, b, N): solves the symmetric tridiagonal system with diagonal d(1..N)
// and off-diagonal e(1..N-1) by elimination without pivoting. The result is a copy of b whose
// first N elements hold the solution; the inputs stay as they were.
#include "module_frame.hpp"

#include <vector>

ZV_MODULE_TEXT_DOMAIN("toolbox_Signal")

namespace {

const char* const k_name = "tridiag_solve_ext";

}  // namespace

extern "C" void zvxFunction(int nlhs, zxArray* plhs[], int nrhs, const zxArray* prhs[])
{
    require_inputs(k_name, nrhs, 4);
    const double order = first_truncated(prhs[3]);
    const std::size_t n = order >= 1 && order < 0x1p53 ? static_cast<std::size_t>(order) : 0;
    const double* e_in = doubles(k_name, prhs[0], n > 0 ? n - 1 : 0);
    const double* d_in = doubles(k_name, prhs[1], n);
    doubles(k_name, prhs[2], n);

    // Private working copies of the two diagonals; mu takes the place of e.
    std::vector<double> mu(e_in, e_in + (n > 0 ? n - 1 : 0));
    std::vector<double> d(d_in, d_in + n);
    zxArray* out = zxDuplicateArray(prhs[2]);
    double* x = zxGetDoublesRW(out);
    if (n > 0) {
        for (std::size_t j = 0; j + 1 < n; ++j) {
            const double e = mu[j];
            mu[j] = e / d[j];
            d[j + 1] -= mu[j] * e;
            x[j + 1] -= mu[j] * x[j];
        }
        x[n - 1] /= d[n - 1];
        for (std::size_t j = n - 1; j-- > 0;) x[j] = x[j] / d[j] - mu[j] * x[j + 1];
    }
    plhs[0] = out;
    (void)nlhs;
}

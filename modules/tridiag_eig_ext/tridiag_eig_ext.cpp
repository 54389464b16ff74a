// tridiag_eig_ext(c, b, m1, m2[, eps1]): eigenvalues number m1..m2 (ascending) of the symmetric
// tridiagonal matrix with diagonal c and off-diagonal b (b(i) couples rows i-1 and i, b(1) unused),
// by bisection on Sturm-sequence counts.
#include "module_frame.hpp"

#include <algorithm>
#include <vector>

ZV_MODULE_TEXT_DOMAIN("toolbox_Signal")

namespace {

const char* const k_name = "tridiag_eig_ext";
const double k_eps = 0x1p-52;
// More halvings than any finite interval of doubles needs; an input that is not a number
// would otherwise keep the stopping test from ever holding.
const int k_max_halvings = 4096;

// Number of eigenvalues below x: the negative terms of the Sturm sequence.
std::size_t count_below(const std::vector<double>& c, const std::vector<double>& b,
                        const std::vector<double>& beta, double x)
{
    std::size_t a = 0;
    double q = 1.0;
    for (std::size_t i = 1; i < c.size(); ++i) {
        const double t = q != 0.0 ? beta[i] / q : std::fabs(b[i]) / k_eps;
        q = c[i] - x - t;
        if (q < 0) ++a;
    }
    return a;
}

}  // namespace

extern "C" void zvxFunction(int nlhs, zxArray* plhs[], int nrhs, const zxArray* prhs[])
{
    require_inputs(k_name, nrhs, 4);
    const std::size_t n = zxGetNumberOfElements(prhs[0]);
    const double* c_in = doubles(k_name, prhs[0], n);
    const double* b_in = doubles(k_name, prhs[1], n);
    const double m1d = first_truncated(prhs[2]), m2d = first_truncated(prhs[3]);
    if (!(m1d >= 1 && m2d <= static_cast<double>(n) && m2d >= m1d - 1))
        module_error(k_name, "特征值序号超出范围。");
    const auto m1 = static_cast<std::size_t>(m1d), m2 = static_cast<std::size_t>(m2d);
    double eps1 = nrhs > 4 ? zxGetScalar(prhs[4]) : 0.0;

    // 1-based working copies: c(i), b(i) with b(1) = 0, beta(i) = b(i)^2.
    std::vector<double> c(n + 1, 0.0), b(n + 1, 0.0), beta(n + 1, 0.0);
    for (std::size_t i = 1; i <= n; ++i) c[i] = c_in[i - 1];
    for (std::size_t i = 2; i <= n; ++i) {
        b[i] = b_in[i - 1];
        beta[i] = b[i] * b[i];
    }

    zxArray* out = zxCreateDoubleMatrix(m2 + 1 - m1, 1, 0);
    if (m2 >= m1) {
        double xmin = c[n] - std::fabs(b[n]), xmax = c[n] + std::fabs(b[n]);
        for (std::size_t i = 1; i < n; ++i) {
            const double h = std::fabs(b[i]) + std::fabs(b[i + 1]);
            xmax = std::max(xmax, c[i] + h);
            xmin = std::min(xmin, c[i] - h);
        }
        if (eps1 <= 0) eps1 = k_eps * std::max(-xmin, xmax);
        std::vector<double> x(n + 1, xmax), wu(n + 1, xmin);
        double x0 = xmax;
        for (std::size_t k = m2; k >= m1; --k) {
            double xu = xmin;
            for (std::size_t i = k; i >= m1; --i) {
                if (wu[i] > xmin) {
                    xu = wu[i];
                    break;
                }
            }
            x0 = std::min(x[k], x0);
            double x1 = 0;
            for (int step = 0; step < k_max_halvings; ++step) {
                x1 = (xu + x0) * 0.5;
                if (x0 - xu <= 2 * k_eps * (std::fabs(xu) + std::fabs(x0)) + eps1) break;
                const std::size_t a = count_below(c, b, beta, x1);
                if (a < k) {
                    if (a < m1) {
                        xu = wu[m1] = x1;
                    } else {
                        xu = wu[a + 1] = x1;
                        x[a] = std::min(x[a], x1);
                    }
                } else {
                    x0 = x1;
                }
            }
            x[k] = x1;
            if (k == m1) break;
        }
        std::copy(x.begin() + static_cast<long>(m1), x.begin() + static_cast<long>(m2) + 1, zxGetDoubles(out));
    }
    plhs[0] = out;
    (void)nlhs;
}

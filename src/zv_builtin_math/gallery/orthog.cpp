// gallery('orthog', n, k): orthogonal and nearly orthogonal matrices of eight kinds.
#include <cmath>
#include <complex>

#include "../constructors/positional_format.hpp"
#include "../linalg/mdivide.hpp"
#include "../message.hpp"
#include "gallery_support.hpp"

namespace zelv::internal {

namespace {

// Reads n and k, rejects bad values and impossible sizes, then builds one n x n matrix in the
// first output with the branch that k selects. Except for k of 0 and 4, a branch passes
// orthog_fill a formula for element (r, c), both counted from 0. The formulas divide by values
// derived from n, but with n of 0 the loops never call them. Results built by formula are real
// double, apart from the complex ones of k 3.
constexpr double pi = 3.141592653589793;
constexpr double two_pi = 6.283185307179586;

// n x n of T with element (r, c) = f(r, c); symmetric kinds compute r >= c once.
template <class T, class F> void orthog_fill(long n, bool symmetric, value_outputs& out, F f) {
    auto* a = new matrix<T>(n, n);
    za_obj result(code_of_elem<T>, a);
    T* p = a->data();
    for (long c = 0; c < n; ++c)
        for (long r = symmetric ? c : 0; r < n; ++r) {
            const T v = f(r, c);
            p[r + c * n] = v;
            // Plain mirroring without conjugation, so the flag is valid only if f(r, c) equals
            // f(c, r), also for complex T. For n of 3, f runs 6 times instead of 9.
            if (symmetric) p[c + r * n] = v;
        }
    // Assigned last, so an exception from f leaves the output untouched.
    out[0] = std::make_shared<za_obj>(std::move(result));
}

// Kind 4: D \ M with M's Helmert rows and D their lengths, through the left division.
void helmert(long n, value_outputs& out) {
    auto* m = new matrix<double>(n, n);
    auto mv = std::make_shared<const za_obj>(ZA_DOUBLE, m);
    // Only the diagonal is written below; the division relies on the constructor having zeroed the
    // rest.
    auto* d = new matrix<double>(n, n);
    auto dv = std::make_shared<const za_obj>(ZA_DOUBLE, d);
    double* pm = m->data();
    double* pd = d->data();
    for (long c = 0; c < n; ++c) {
        pm[c * n] = 1;
        // Row r holds r ones, then -r, then zeros. For n of 3 the rows are 1 1 1, 1 -1 0 and 1 1
        // -2, with lengths sqrt(3), sqrt(2) and sqrt(6).
        for (long r = 1; r < n; ++r) pm[r + c * n] = c < r ? 1.0 : c == r ? -static_cast<double>(r) : 0.0;
    }
    // With n of 0 there is no element to write.
    if (n > 0) pd[0] = std::sqrt(static_cast<double>(n));
    for (long r = 1; r < n; ++r) pd[r + r * n] = std::sqrt(static_cast<double>(r * (r + 1)));
    value_inputs operands{dv, mv};
    matrix_left_divide(operands, out);
}

}  // namespace

void gallery_orthog(value_inputs& in, value_outputs& out) {
    gallery_counts(in, out, 1, 2);
    double x = 0;
    try {
        x = in[0]->as_double();
    } catch (const std::exception&) {
        msg::arg_error("输入的 n 必须是实数标量。");
    }
    if (!std::isfinite(x)) msg::arg_error("输入的 n 必须是实数标量。");
    // Clamping comes before the cast, which is undefined for values outside long. So 2.7 gives 2,
    // -1 gives 0, and a huge order becomes the largest long, which checked_product then refuses.
    const long n = x < 0 ? 0 : x >= 9.2e18 ? std::numeric_limits<long>::max() : static_cast<long>(std::floor(x));
    const long k = in.size() > 1 ? gallery_int_or(*in[1], "输入的 k 必须是正整数标量。") : 1;
    if (k < -2 || k > 7) throw std::invalid_argument(format_positional(msg::tr("非法的 k 值： %d。"), k));
    checked_product(n, n);
    const double dn = static_cast<double>(n);
    switch (k) {
        case -2:
            orthog_fill<double>(n, false, out, [&](long r, long c) {
                return std::cos(static_cast<double>(r) * (static_cast<double>(c) + 0.5) * pi / dn);
            });
            break;
        case -1:
            orthog_fill<double>(n, true, out, [&](long r, long c) { return std::cos(static_cast<double>(r * c) * pi / (dn - 1)); });
            break;
        case 0:
            // Refused before anything is stored, as every other check.
            if (n >= 1) throw std::invalid_argument(format_positional(msg::tr("暂未实现 k 取为 %d 的情况。"), 0));
            // Reached only with n of 0, which includes negative input clamped above.
            out[0] = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(0, 0));
            break;
        case 1: {
            // For n of 2, d is 3 and s about 0.8165, so element (0, 0) is sin(pi/3) * s, about
            // 0.7071.
            const double d = dn + 1.0, s = std::sqrt(2.0 / d);
            orthog_fill<double>(n, true, out, [&](long r, long c) {
                return std::sin((static_cast<double>(r) + 1.0) * (static_cast<double>(c) + 1.0) * pi / d) * s;
            });
            break;
        }
        case 2: {
            // For n of 1, d is 3 and s about 1.1547; sin(2 * pi/3) * s gives 1.
            const double d = (dn + dn) + 1.0, s = 2.0 / std::sqrt(d);
            orthog_fill<double>(n, true, out, [&](long r, long c) {
                return std::sin(static_cast<double>(2 * (r + 1)) * static_cast<double>(c + 1) * pi / d) * s;
            });
            break;
        }
        case 3: {
            const double s = 1.0 / std::sqrt(dn);
            orthog_fill<std::complex<double>>(n, true, out, [&](long r, long c) {
                const double a = static_cast<double>(2 * (r * c)) / dn * pi;
                return std::complex<double>(std::cos(a) * s, std::sin(a) * s);
            });
            break;
        }
        case 4: helmert(n, out); break;
        case 5: {
            const double s = std::sqrt(dn);
            orthog_fill<double>(n, true, out, [&](long r, long c) {
                const double a = static_cast<double>(r) * two_pi * static_cast<double>(c) / dn;
                return std::cos(a) / s + std::sin(a) / s;
            });
            break;
        }
        case 6: {
            const double s = std::sqrt(2.0 / dn);
            orthog_fill<double>(n, true, out, [&](long r, long c) {
                return std::cos((static_cast<double>(r) + 0.5) * (static_cast<double>(c) + 0.5) * pi / dn) * s;
            });
            break;
        }
        default: {
            // Only k of 7 gets here after the range check. For n of 1, off divides by zero but is
            // never used, since row 0 and column 0 return s. For n of 2, off is about 1.7071 and
            // element (1, 1) about -0.7071.
            const double s = 1.0 / std::sqrt(dn), off = (s + 1.0) / (dn - 1);
            orthog_fill<double>(n, true, out, [&](long r, long c) {
                if (r == 0 || c == 0) return s;
                return (r == c ? 1.0 : 0.0) - off;
            });
            break;
        }
    }
}

}  // namespace zelv::internal

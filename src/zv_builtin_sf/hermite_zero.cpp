// hermite_zero(n, s), hermite_prob_zero(n, s) and hermite_func_zero(n, s): the s-th positive
// zero of H_n, of He_n and of psi_n (s = 0: the zero at the origin of an odd degree). Below
// degree 21 GSL's tables answer; above, GSL's Newton loop has no bound and fails to end for
// ordinary degrees, so the zero is found here by a bracketed Newton iteration.
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include <omp.h>

#include <gsl/gsl_sf_hermite.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

constexpr int table_degrees = 21;
constexpr int newton_cap = 60;
// Recurrence steps between two interrupt polls of a single, very high degree.
constexpr long poll_steps = 1L << 22;

struct orthonormal_at {
    double p;   // h_n(x), up to a positive factor
    double q;   // h_(n-1)(x), the same factor
    int above;  // zeros of h_n above x: the sign changes of h_0 .. h_n
};

// The recurrence's coefficients sqrt(2/(k+1)) and sqrt(k/(k+1)), k = 0 .. n-1, computed once per
// call for the degree every zero of the call shares (up to 2^16: 1 MiB).
struct recurrence_table {
    int degree = 0;
    std::vector<double> up, down;
};
constexpr int table_limit = 1 << 16;

std::shared_ptr<const recurrence_table> table_for(int n) {
    if (n < table_degrees || n > table_limit) return nullptr;
    auto t = std::make_shared<recurrence_table>();
    t->degree = n;
    t->up.resize(static_cast<std::size_t>(n));
    t->down.resize(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const double kk = static_cast<double>(k);
        t->up[static_cast<std::size_t>(k)] = std::sqrt(2.0 / (kk + 1.0));
        t->down[static_cast<std::size_t>(k)] = std::sqrt(kk / (kk + 1.0));
    }
    return t;
}

// The orthonormal Hermite polynomials h_(k+1) = sqrt(2/(k+1)) x h_k - sqrt(k/(k+1)) h_(k-1),
// rescaled as they grow so that no degree overflows; their zeros are those of H_n. The
// coefficients come from the table when it holds degree n; the sign changes are counted without
// a branch, since they come at every few steps where h_k oscillates.
orthonormal_at orthonormal(int n, double x, const recurrence_table* table) {
    double previous = 0.0, current = 1.0;
    int above = 0;
    bool negative = false;
    const bool tabled = table && table->degree == n;
    const double* const up = tabled ? table->up.data() : nullptr;
    const double* const down = tabled ? table->down.data() : nullptr;
    for (long k = 0; k < n; ++k) {
        if ((k + 1) % poll_steps == 0 && omp_get_thread_num() == 0 && interrupt_requested()) leave_for_interrupt();
        double a, b;
        if (tabled) {
            a = up[k];
            b = down[k];
        } else {
            const double kk = static_cast<double>(k);
            a = std::sqrt(2.0 / (kk + 1.0));
            b = std::sqrt(kk / (kk + 1.0));
        }
        double next = a * x * current - b * previous;
        previous = current;
        current = next;
        const bool sign = current < 0.0, nonzero = current != 0.0;
        above += nonzero & (sign != negative);
        negative = nonzero ? sign : negative;
        if (std::fabs(current) > 0x1p500) [[unlikely]] {
            previous *= 0x1p-500;
            current *= 0x1p-500;
        }
    }
    return {current, previous, above};
}

// t - sin t = c on (0, pi], by Newton from the left of the convex rise.
double tricomi_angle(double c) {
    double t = std::fmin(M_PI, std::cbrt(6.0 * c));
    for (int i = 0; i < 40; ++i) {
        const double step = (t - std::sin(t) - c) / (1.0 - std::cos(t));
        if (!std::isfinite(step)) break;
        t = std::fmin(M_PI, std::fmax(t - step, 0.5 * t));
        if (std::fabs(step) <= 1e-15 * t) break;
    }
    return t;
}

// The s-th positive zero of H_n, 1 <= s <= n/2. The start is Tricomi's asymptotic zero; the
// sign changes of the recurrence keep a bracket of the wanted zero, and a Newton step leaving
// it is replaced by bisection. The iteration ends when the step reaches 4 eps |x|, or when the
// steps stop shrinking at rounding level (the iterates then oscillate: the one of the smaller
// step wins), or after newton_cap steps.
double hermite_zero_newton(int n, int s, const recurrence_table* table) {
    constexpr double eps = std::numeric_limits<double>::epsilon();
    const double nu = 2.0 * n + 1.0;
    const int k = n / 2 - s + 1;  // the wanted zero's rank from the largest
    const double t = tricomi_angle(M_PI * (4.0 * k - 1.0) / nu);
    const double root_2n = std::sqrt(2.0 * n);
    double lo = 0.0, hi = std::sqrt(nu) + 1.0;
    double x = std::sqrt(nu) * std::cos(0.5 * t);
    if (!(x > lo && x < hi)) x = 0.5 * (lo + hi);
    double best = x, best_step = std::numeric_limits<double>::infinity();
    double previous_step = best_step;
    for (int i = 0; i < newton_cap; ++i) {
        const orthonormal_at v = orthonormal(n, x, table);
        if (v.p == 0.0) return x;
        if (v.above >= k) lo = x;
        else hi = x;
        const double step = v.p / (root_2n * v.q);
        const double next = x - step;
        // Below the spacing of doubles, x itself is the zero.
        if (std::fabs(step) <= 4.0 * eps * std::fabs(x)) return std::fabs(step) <= 0.5 * eps * std::fabs(x) ? x : next;
        if (!(next > lo && next < hi)) {
            if (hi - lo <= 4.0 * eps * hi) return best_step < hi - lo ? best : 0.5 * (lo + hi);
            x = 0.5 * (lo + hi);
            previous_step = std::numeric_limits<double>::infinity();
            continue;
        }
        const double size = std::fabs(step);
        if (size < best_step) {
            best_step = size;
            best = next;
        }
        if (size < 1e-12 * std::fabs(next) && size > 0.5 * previous_step) return best;
        previous_step = size;
        x = next;
    }
    return best;
}

using zero_function = double (*)(int, int);

template <zero_function Gsl, const char* Call, int Scale> struct zero_n_s {
    using operands = std::tuple<order_role, order_role>;
    using result = single_if_any_single;
    // A Newton zero costs 1.7 us at degree 100, 12 us at 1000 and 32 us at 2000 (a few
    // recurrences of n steps): a team starts at about 3 ms of zeros, one thread per 128 zeros
    // (hermite_zero(1000,1:500) on 3, hermite_zero(2000,1:1000) on 7), 4 zeros at a time.
    static constexpr long parallel_threshold = 256;
    static constexpr long parallel_block = 4;
    // A scalar degree gets its coefficient table before the loop.
    template <class N, class S>
    static std::shared_ptr<const recurrence_table> prepare(const matrix<N>& n, const matrix<S>&) {
        if (n.size() != 1) return nullptr;
        return table_for(order_role::convert(n.contiguous().data()[0]));
    }
    static double eval(SfErrorState& state, const std::shared_ptr<const recurrence_table>& table, int n, int s) {
        if (n < table_degrees || s < 1 || s > n / 2) return sf_checked(state, Call, Gsl, n, s);
        const double z = hermite_zero_newton(n, s, table.get());
        return Scale == 2 ? M_SQRT2 * z : z;
    }
};

constexpr char hermite_zero_call[] = "gsl_sf_hermite_zero_e(n, s, &result)";
constexpr char hermite_prob_zero_call[] = "gsl_sf_hermite_prob_zero_e(n, s, &result)";
constexpr char hermite_func_zero_call[] = "gsl_sf_hermite_func_zero_e(n, s, &result)";

// The zeros of He_n are those of H_n times sqrt(2); psi_n has the zeros of H_n.
using hermite_zero_spec = zero_n_s<gsl_sf_hermite_zero, hermite_zero_call, 1>;
using hermite_prob_zero_spec = zero_n_s<gsl_sf_hermite_prob_zero, hermite_prob_zero_call, 2>;
using hermite_func_zero_spec = zero_n_s<gsl_sf_hermite_func_zero, hermite_func_zero_call, 1>;

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_hermite_zero_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::hermite_zero_spec>(in, out);
}
void proto_hermite_prob_zero_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::hermite_prob_zero_spec>(in, out);
}
void proto_hermite_func_zero_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::hermite_func_zero_spec>(in, out);
}

}  // namespace zelv

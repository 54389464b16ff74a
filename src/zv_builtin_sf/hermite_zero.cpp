// hermite_zero(n, s), hermite_prob_zero(n, s) and hermite_func_zero(n, s): the s-th positive
// zero of H_n, of He_n and of psi_n (s = 0: the zero at the origin of an odd degree). Below
// degree 21 GSL's tables answer; above, GSL's Newton loop has no bound and fails to end for
// ordinary degrees, so the zero is found here by a bracketed Newton iteration.
#include <atomic>
#include <bit>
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
    long above;  // zeros of h_n above x: the sign changes of h_0 .. h_n
};

// Zeros of one degree are polished this many at a time: one recurrence runs for all of them, so
// that its chains of dependent multiplies interleave.
constexpr int lanes = 8;

// The recurrence's coefficients sqrt(2/(k+1)) and sqrt(k/(k+1)), k = 0 .. n-1, computed once per
// call for the degree every zero of the call shares (up to 2^16: 1 MiB). With many zeros wanted,
// the zeros s = 1 .. n/2 are found in groups of `lanes` consecutive s on first use; a group in
// the works on another thread is not waited for (the zero is found alone, bit for bit the same).
struct recurrence_table {
    int degree = 0;
    std::vector<double> up, down;
    mutable std::unique_ptr<std::atomic<unsigned char>[]> group_state;  // 0 none, 1 running, 2 done
    mutable std::vector<double> zeros;
};
constexpr int table_limit = 1 << 16;

std::shared_ptr<const recurrence_table> table_for(int n, long wanted) {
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
    if (wanted >= 2 * lanes) {
        const std::size_t groups = static_cast<std::size_t>((n / 2 + lanes - 1) / lanes);
        t->group_state = std::make_unique<std::atomic<unsigned char>[]>(groups);
        t->zeros.resize(static_cast<std::size_t>(n / 2));
    }
    return t;
}

void poll_interrupt(long k) {
    if ((k + 1) % poll_steps == 0 && omp_get_thread_num() == 0 && interrupt_requested()) leave_for_interrupt();
}

// The orthonormal Hermite polynomials h_(k+1) = sqrt(2/(k+1)) x h_k - sqrt(k/(k+1)) h_(k-1),
// rescaled as they grow so that no degree overflows; their zeros are those of H_n. The
// coefficients come from the table when it holds degree n. The sign changes are counted from the
// sign bits, without a branch: a zero h_k (k < n) lies between values of opposite signs, so
// whichever sign it takes the count is the same.
orthonormal_at orthonormal(int n, double x, const recurrence_table* table) {
    double previous = 0.0, current = 1.0;
    long above = 0;
    const bool tabled = table && table->degree == n;
    const double* const up = tabled ? table->up.data() : nullptr;
    const double* const down = tabled ? table->down.data() : nullptr;
    for (long k = 0; k < n; ++k) {
        poll_interrupt(k);
        double a, b;
        if (tabled) {
            a = up[k];
            b = down[k];
        } else {
            const double kk = static_cast<double>(k);
            a = std::sqrt(2.0 / (kk + 1.0));
            b = std::sqrt(kk / (kk + 1.0));
        }
        const double next = a * x * current - b * previous;
        above += std::signbit(next) != std::signbit(current);
        previous = current;
        current = next;
        if (std::fabs(current) > 0x1p500) [[unlikely]] {
            previous *= 0x1p-500;
            current *= 0x1p-500;
        }
    }
    return {current, previous, above};
}

// The same recurrence at `lanes` points at once, each lane's arithmetic exactly that of
// orthonormal(), in vectors of two lanes.
using two_doubles = double __attribute__((vector_size(16)));
using two_bits = unsigned long __attribute__((vector_size(16)));
constexpr int vectors = lanes / 2;

void orthonormal_lanes(const recurrence_table& table, const double* x, orthonormal_at* out) {
    two_doubles at[vectors], previous[vectors], current[vectors];
    two_bits above[vectors];
    for (int v = 0; v < vectors; ++v) {
        for (int j = 0; j < 2; ++j) at[v][j] = x[2 * v + j];
        previous[v] = two_doubles{};
        current[v] = two_doubles{} + 1.0;
        above[v] = two_bits{};
    }
    const long n = table.degree;
    const double* const up = table.up.data();
    const double* const down = table.down.data();
    for (long k = 0; k < n; ++k) {
        poll_interrupt(k);
        const double a = up[k], b = down[k];
        two_bits large{};
#pragma GCC unroll 8
        for (int v = 0; v < vectors; ++v) {
            const two_doubles next = a * at[v] * current[v] - b * previous[v];
            above[v] += (std::bit_cast<two_bits>(next) ^ std::bit_cast<two_bits>(current[v])) >> 63;
            previous[v] = current[v];
            current[v] = next;
            const two_bits magnitude = std::bit_cast<two_bits>(next) & ~(two_bits{} + (1UL << 63));
            large |= std::bit_cast<two_bits>(std::bit_cast<two_doubles>(magnitude) > 0x1p500);
        }
        if ((large[0] | large[1]) != 0) [[unlikely]] {
            for (int v = 0; v < vectors; ++v)
                for (int j = 0; j < 2; ++j)
                    if (std::fabs(current[v][j]) > 0x1p500) {
                        previous[v][j] *= 0x1p-500;
                        current[v][j] *= 0x1p-500;
                    }
        }
    }
    for (int v = 0; v < vectors; ++v)
        for (int j = 0; j < 2; ++j) out[2 * v + j] = {current[v][j], previous[v][j], static_cast<long>(above[v][j])};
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
// step wins), or after newton_cap steps. x is where the recurrence is wanted next.
class newton_zero {
public:
    newton_zero(int n, int s) : root_2n_(std::sqrt(2.0 * n)), k_(n / 2 - s + 1) {
        const double nu = 2.0 * n + 1.0;
        const double t = tricomi_angle(M_PI * (4.0 * k_ - 1.0) / nu);
        hi_ = std::sqrt(nu) + 1.0;
        x_ = std::sqrt(nu) * std::cos(0.5 * t);
        if (!(x_ > lo_ && x_ < hi_)) x_ = 0.5 * (lo_ + hi_);
    }
    double x() const { return x_; }
    bool done() const { return done_; }
    double zero() const { return zero_; }

    // Takes the recurrence at x(); true once the zero is known.
    bool advance(const orthonormal_at& v) {
        constexpr double eps = std::numeric_limits<double>::epsilon();
        if (v.p == 0.0) return finish(x_);
        if (v.above >= k_) lo_ = x_;
        else hi_ = x_;
        const double step = v.p / (root_2n_ * v.q);
        const double next = x_ - step;
        // Below the spacing of doubles, x itself is the zero.
        if (std::fabs(step) <= 4.0 * eps * std::fabs(x_))
            return finish(std::fabs(step) <= 0.5 * eps * std::fabs(x_) ? x_ : next);
        if (!(next > lo_ && next < hi_)) {
            if (hi_ - lo_ <= 4.0 * eps * hi_) return finish(best_step_ < hi_ - lo_ ? best_ : 0.5 * (lo_ + hi_));
            x_ = 0.5 * (lo_ + hi_);
            previous_step_ = std::numeric_limits<double>::infinity();
            return counted();
        }
        const double size = std::fabs(step);
        if (size < best_step_) {
            best_step_ = size;
            best_ = next;
        }
        if (size < 1e-12 * std::fabs(next) && size > 0.5 * previous_step_) return finish(best_);
        previous_step_ = size;
        x_ = next;
        return counted();
    }

private:
    bool finish(double z) {
        zero_ = z;
        done_ = true;
        return true;
    }
    bool counted() { return ++steps_ == newton_cap ? finish(best_) : false; }

    double root_2n_;
    long k_;  // the wanted zero's rank from the largest
    double lo_ = 0.0, hi_;
    double x_;
    double best_ = 0.0, best_step_ = std::numeric_limits<double>::infinity();
    double previous_step_ = std::numeric_limits<double>::infinity();
    int steps_ = 0;
    bool done_ = false;
    double zero_ = 0.0;
};

double hermite_zero_newton(int n, int s, const recurrence_table* table) {
    newton_zero z(n, s);
    while (!z.advance(orthonormal(n, z.x(), table))) {}
    return z.zero();
}

// The zeros s = first .. first + lanes - 1 (those up to n/2) of the table's degree into
// table.zeros. A lane done early runs on at its last point, its result unused.
void hermite_zero_group(const recurrence_table& table, int first) {
    const int n = table.degree, last = n / 2;
    std::vector<newton_zero> z;
    z.reserve(lanes);
    for (int j = 0; j < lanes; ++j) z.emplace_back(n, std::min(first + j, last));
    double x[lanes];
    orthonormal_at v[lanes];
    for (;;) {
        bool all_done = true;
        for (int j = 0; j < lanes; ++j) {
            x[j] = z[static_cast<std::size_t>(j)].x();
            all_done = all_done && z[static_cast<std::size_t>(j)].done();
        }
        if (all_done) break;
        orthonormal_lanes(table, x, v);
        for (int j = 0; j < lanes; ++j)
            if (!z[static_cast<std::size_t>(j)].done()) z[static_cast<std::size_t>(j)].advance(v[j]);
    }
    for (int j = 0; j < lanes && first + j <= last; ++j)
        table.zeros[static_cast<std::size_t>(first + j - 1)] = z[static_cast<std::size_t>(j)].zero();
}

// The s-th zero from the table's groups when it keeps them, else alone.
double hermite_zero_at(int n, int s, const recurrence_table* table) {
    if (!table || table->degree != n || !table->group_state) return hermite_zero_newton(n, s, table);
    const std::size_t g = static_cast<std::size_t>((s - 1) / lanes);
    std::atomic<unsigned char>& state = table->group_state[g];
    unsigned char seen = state.load(std::memory_order_acquire);
    if (seen == 0 && state.compare_exchange_strong(seen, 1, std::memory_order_acq_rel)) {
        hermite_zero_group(*table, static_cast<int>(g) * lanes + 1);
        state.store(2, std::memory_order_release);
        seen = 2;
    }
    if (seen == 2) return table->zeros[static_cast<std::size_t>(s - 1)];
    return hermite_zero_newton(n, s, table);
}

using zero_function = double (*)(int, int);

template <zero_function Gsl, const char* Call, int Scale> struct zero_n_s {
    using operands = std::tuple<order_role, order_role>;
    using result = single_if_any_single;
    // A Newton zero costs about 0.9 us at degree 100, 4 us at 1000 and 7 us at 2000 in groups
    // (three recurrences of n steps for eight zeros at once): a team starts at 256 zeros, one
    // thread per 128 (hermite_zero(1000,1:500) on 3, hermite_zero(2000,1:1000) on 7); a thread
    // takes one group of zeros at a time.
    static constexpr long parallel_threshold = 256;
    static constexpr long parallel_block = lanes;
    // A scalar degree gets its coefficient table before the loop.
    template <class N, class S>
    static std::shared_ptr<const recurrence_table> prepare(const matrix<N>& n, const matrix<S>& s) {
        if (n.size() != 1) return nullptr;
        return table_for(order_role::convert(n.contiguous().data()[0]), static_cast<long>(s.size()));
    }
    static double eval(SfErrorState& state, const std::shared_ptr<const recurrence_table>& table, int n, int s) {
        if (n < table_degrees || s < 1 || s > n / 2) return sf_checked(state, Call, Gsl, n, s);
        const double z = hermite_zero_at(n, s, table.get());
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

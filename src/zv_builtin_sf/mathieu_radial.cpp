// mathieu_McMs(k, j, n, q, x): the radial Mathieu functions Mc_n^(j)(q, x) (k = 0) and
// Ms_n^(j)(q, x) (k = 1) of kind j = 1 or 2, element by element, in GSL's normalisation.
//
// GSL sums the Bessel-product series with offset 0, whose terms cancel as the order grows (at
// q = 1, x = 0.5 order 20 comes out as -4.4e-10 for 1.05e-20). The same series is summed here
// from GSL's coefficients with the offset s at the dominant coefficient (Zhang and Jin, routine
// MTU12), which keeps the terms of the size of the result, or with offset 0 where that cancels
// less; where more than 8 digits still cancel the element fails with GSL's text.
#include <algorithm>
#include <cmath>

#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_bessel.h>
#include <gsl/gsl_sf_mathieu.h>

#include "mathieu.hpp"
#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

struct radial_function {
    bool sine;
    double (*gsl)(int, int, double, double);
    const char* call;  // GSL's text when the call fails
};

// By k: Mc, Ms.
const radial_function radials[] = {
    {false, gsl_sf_mathieu_Mc, "gsl_sf_mathieu_Mc_e(kind, order, qq, zz, &result)"},
    {true, gsl_sf_mathieu_Ms, "gsl_sf_mathieu_Ms_e(kind, order, qq, zz, &result)"},
};

[[noreturn]] void radial_failure(SfErrorState& state, const radial_function& f) {
    state.raised = false;
    throw_silent_nan(f.call);
}

// Bessel values of orders 0 .. top; an underflow to zero is no failure. J order by order: GSL's
// J array is a few units in the last place low throughout; Y rises stably by recurrence.
bool bessel_row(bool second_kind, int top, double u, double* values) {
    const auto fine = [](int status) { return status == GSL_SUCCESS || status == GSL_EUNDRFLW; };
    if (second_kind) return fine(gsl_sf_bessel_Yn_array(0, top, u, values));
    for (int k = 0; k <= top; ++k) {
        gsl_sf_result r;
        if (!fine(gsl_sf_bessel_Jn_e(k, u, &r))) return false;
        values[k] = r.val;
    }
    return true;
}

// Z_k for any integer k, by Z_-k = (-1)^k Z_k.
inline double signed_order(const double* values, int k) {
    return k >= 0 ? values[k] : ((-k) % 2 ? -values[-k] : values[-k]);
}

constexpr int coefficient_count = GSL_SF_MATHIEU_COEFF;

// GSL's coefficients below the dominant one lose digits (A_0 of order 4 at q = 1 has 12).
// Where the recurrence is diagonally dominant below index s, it rises stably from index 0 to s:
// those coefficients are recomputed from the characteristic value a and scaled to GSL's c[s].
// Rows: (a - d_0 - e) c_0 = q c_1 and (a - d_l) c_l = q (c_l+1 + c_l-1), with d_l the squared
// wave numbers, e = +q (ce odd), -q (se odd), and c_0 counted twice in row 1 for ce even.
void refine_below(double a, double q, bool sine, bool odd, int s, double* c) {
    if (s < 1) return;
    const auto wave = [&](int l) {
        const double k = odd ? 2.0 * l + 1.0 : (sine ? 2.0 * l + 2.0 : 2.0 * l);
        return k * k;
    };
    const double first_shift = odd ? (sine ? -q : q) : 0.0;
    for (int l = 0; l < s; ++l) {
        const double diagonal = a - wave(l) - (l == 0 ? first_shift : 0.0);
        if (!(std::fabs(diagonal) > 2.0 * q)) return;
    }
    double r[coefficient_count];
    r[0] = 1.0;
    r[1] = (a - wave(0) - first_shift) / q;
    for (int l = 1; l < s; ++l) {
        const double below = (!sine && !odd && l == 1) ? 2.0 * r[0] : r[l - 1];
        r[l + 1] = ((a - wave(l)) * r[l] - q * below) / q;
    }
    if (!std::isfinite(r[s]) || r[s] == 0.0) return;
    const double scale = c[s] / r[s];
    for (int l = 0; l < s; ++l) c[l] = r[l] * scale;
}
// Bessel orders reach the last coefficient's index plus the offset plus 2.
constexpr int bessel_count = 2 * coefficient_count + 2;

}  // namespace

double mathieu_radial_value(SfErrorState& state, bool sine, int kind, int order, double q, double x) {
    const radial_function& f = radials[sine ? 1 : 0];
    // What GSL refuses (q <= 0, a kind other than 1 and 2, Ms of order 0) it refuses with its own
    // texts; it also decides on NaN and infinite arguments.
    if (!(q > 0.0) || !std::isfinite(q) || !std::isfinite(x) || (kind != 1 && kind != 2) || (sine && order == 0))
        return sf_checked(state, f.call, f.gsl, kind, order, q, x);
    gsl_sf_result characteristic;
    double c[coefficient_count];
    int status = sine ? gsl_sf_mathieu_b_e(order, q, &characteristic) : gsl_sf_mathieu_a_e(order, q, &characteristic);
    if (status == GSL_SUCCESS)
        status = sine ? gsl_sf_mathieu_b_coeff(order, q, characteristic.val, c)
                      : gsl_sf_mathieu_a_coeff(order, q, characteristic.val, c);
    if (status != GSL_SUCCESS || state.raised) radial_failure(state, f);

    // The coefficients: A_2l (ce even), A_2l+1 (ce odd), B_2l+1 (se odd), B_2l+2 (se even).
    const bool odd = order % 2 != 0;
    const int gap = odd ? 1 : (sine ? 2 : 0);
    const int m = sine && !odd ? order / 2 - 1 : order / 2;
    int top = 0;
    double largest = 0.0;
    for (int l = 0; l < coefficient_count; ++l) largest = std::max(largest, std::fabs(c[l]));
    for (int l = 0; l < coefficient_count; ++l)
        if (std::fabs(c[l]) > 1e-18 * largest) top = l;
    const int dominant = std::min(m, top);
    if (c[dominant] == 0.0) radial_failure(state, f);
    refine_below(characteristic.val, q, sine, odd, dominant, c);

    const double h = std::sqrt(q), u1 = h * std::exp(-x), u2 = h * std::exp(x);
    const int orders = top + dominant + gap;
    double j1[bessel_count], z2[bessel_count];
    if (!bessel_row(false, orders, u1, j1) || !bessel_row(kind == 2, orders, u2, z2)) radial_failure(state, f);
    state.raised = false;  // underflows only

    // The series with offset s: its value and the sum of its terms' magnitudes.
    struct summed {
        double value, magnitude;
    };
    const auto series = [&](int s) {
        double sum = 0.0, magnitude = 0.0;
        for (int l = 0; l <= top; ++l) {
            const double a = signed_order(j1, l - s) * signed_order(z2, l + s + gap);
            const double b = signed_order(j1, l + s + gap) * signed_order(z2, l - s);
            const double term = (l % 2 ? -c[l] : c[l]) * (sine ? a - b : a + b);
            sum += term;
            magnitude += std::fabs(term);
        }
        const double epsilon = !sine && !odd && s == 0 ? 2.0 : 1.0;
        const double scale = std::sqrt(M_PI / 2.0) / (epsilon * c[s]);
        return summed{(m % 2 ? -scale : scale) * sum, std::fabs(scale) * magnitude};
    };
    // The offset at the dominant coefficient keeps the first kind's terms small; the second
    // kind's Y grows with the order, and offset 0 is at times the better of the two.
    summed best = series(dominant);
    if (dominant > 0 && c[0] != 0.0) {
        const summed plain = series(0);
        if (plain.magnitude * std::fabs(best.value) < best.magnitude * std::fabs(plain.value)) best = plain;
    }
    if (!std::isfinite(best.value) || !std::isfinite(best.magnitude)) radial_failure(state, f);
    if (best.magnitude == 0.0) return 0.0;
    if (best.magnitude > 1e8 * std::fabs(best.value)) radial_failure(state, f);
    return best.value;
}

namespace {

// The class of k counts toward a single result as well.
template <bool KSingle> struct radial_result {
    template <class... T>
    using type = std::conditional_t<KSingle || (std::is_same_v<T, float> || ...), float, double>;
};

template <bool Sine, bool KSingle> struct mathieu_McMs_j_n_q_x {
    using operands = std::tuple<int_role, mathieu_order_role, real_role, real_role>;
    using result = radial_result<KSingle>;
    static constexpr std::array<unsigned, 4> accepts{floating_types, floating_types, floating_types, floating_types};
    // j and n are scalars; an empty operand gives the empty result first.
    template <class J, class N, class Q, class X>
    static frame::no_setup prepare(const matrix<J>& j, const matrix<N>& n, const matrix<Q>& q, const matrix<X>& x) {
        if (j.size() && n.size() && q.size() && x.size() && (j.size() > 1 || n.size() > 1)) dims_error();
        return {};
    }
    static double eval(SfErrorState& state, int kind, int order, double q, double x) {
        return mathieu_radial_value(state, Sine, kind, order, q, x);
    }
};

template <class T> int zero_or_one(const za_obj& k) {
    const matrix<T>& m = k.payload<matrix<T>>();
    const int c = m.size() == 1 ? choice_of(m.data()[0], 2) : -1;
    if (c < 0) argument_error();
    return c;
}

bool is_floating(int code) { return code == ZA_DOUBLE || code == ZA_SINGLE; }

void mathieu_McMs(value_inputs& in, value_outputs& out) {
    if (in.size() != 5 || out.size() != 1) count_error();
    for (std::size_t a = 0; a < 4; ++a)
        if (!is_floating(in[a]->type())) type_error();
    if (in[4]->type() != in[3]->type()) type_error();
    const bool k_single = in[0]->type() == ZA_SINGLE;
    const bool sine = (k_single ? zero_or_one<float>(*in[0]) : zero_or_one<double>(*in[0])) == 1;
    value_inputs rest(in.begin() + 1, in.end());
    if (sine) {
        if (k_single) sf_map<mathieu_McMs_j_n_q_x<true, true>>(rest, out);
        else sf_map<mathieu_McMs_j_n_q_x<true, false>>(rest, out);
    } else {
        if (k_single) sf_map<mathieu_McMs_j_n_q_x<false, true>>(rest, out);
        else sf_map<mathieu_McMs_j_n_q_x<false, false>>(rest, out);
    }
}

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_mathieu_McMs_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::mathieu_McMs(in, out); }

}  // namespace zelv

// gegenpoly(n, lambda, x), hermite(n, x), hermite_deriv(m, n, x), hermite_prob(n, x),
// hermite_prob_deriv(m, n, x) and laguerre(n, a, x): the orthogonal polynomials element by element
// through GSL. Degrees and orders are integer operands, the rest real; the result is single when
// any operand is single.
#include <climits>
#include <cmath>

#include <gsl/gsl_sf_gegenbauer.h>
#include <gsl/gsl_sf_hermite.h>
#include <gsl/gsl_sf_laguerre.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

using degree_role = order_role;

// Each text goes both to refuse_largest and to sf_checked, so a refused degree and a failure
// inside GSL are tied to the same call.
constexpr char gegenpoly_call[] = "gsl_sf_gegenpoly_n_e(n, lambda, x, &result)";
constexpr char hermite_call[] = "gsl_sf_hermite_e(n, x, &result)";
constexpr char hermite_deriv_call[] = "gsl_sf_hermite_deriv_e(m, n, x, &result)";
constexpr char hermite_prob_call[] = "gsl_sf_hermite_prob_e(n, x, &result)";
constexpr char hermite_prob_deriv_call[] = "gsl_sf_hermite_prob_deriv_e(m, n, x, &result)";
constexpr char laguerre_call[] = "gsl_sf_laguerre_n_e(n, a, x, &result)";

// The tuple fixes how each operand is converted, in the order in which eval takes its parameters,
// so the two must change together. A degree of 2.7 arrives as 2; an int64 of 5000000000 arrives as
// -2147483648, not as its low 32 bits, 705032704.
struct gegenpoly_n_lambda_x {
    using operands = std::tuple<degree_role, real_role, real_role>;
    using result = single_if_any_single;
    static double eval(SfErrorState& state, int n, double lambda, double x) {
        // Comes before the GSL call, so that a refused degree does not reach the library.
        refuse_largest(gegenpoly_call, n);
        return sf_checked(state, gegenpoly_call, gsl_sf_gegenpoly_n, n, lambda, x);
    }
};

struct hermite_n_x {
    using operands = std::tuple<degree_role, real_role>;
    using result = single_if_any_single;
    static double eval(SfErrorState& state, int n, double x) {
        refuse_largest(hermite_call, n);
        return sf_checked(state, hermite_call, gsl_sf_hermite, n, x);
    }
};

// m is the order of the derivative and n the degree. Both are int, so the compiler would not
// notice a swap.
struct hermite_deriv_m_n_x {
    using operands = std::tuple<degree_role, degree_role, real_role>;
    using result = single_if_any_single;
    static double eval(SfErrorState& state, int m, int n, double x) {
        refuse_largest(hermite_deriv_call, m);
        refuse_largest(hermite_deriv_call, n);
        return sf_checked(state, hermite_deriv_call, gsl_sf_hermite_deriv, m, n, x);
    }
};

struct hermite_prob_n_x {
    using operands = std::tuple<degree_role, real_role>;
    using result = single_if_any_single;
    static double eval(SfErrorState& state, int n, double x) {
        refuse_largest(hermite_prob_call, n);
        return sf_checked(state, hermite_prob_call, gsl_sf_hermite_prob, n, x);
    }
};

struct hermite_prob_deriv_m_n_x {
    using operands = std::tuple<degree_role, degree_role, real_role>;
    using result = single_if_any_single;
    static double eval(SfErrorState& state, int m, int n, double x) {
        refuse_largest(hermite_prob_deriv_call, m);
        refuse_largest(hermite_prob_deriv_call, n);
        return sf_checked(state, hermite_prob_deriv_call, gsl_sf_hermite_prob_deriv, m, n, x);
    }
};

// GSL's L_n^a(x) is wrong for -1 < a < 0, n >= 5 and x > 0 (laguerre(100,-0.5,5) comes out as
// 1.767 for 0.5259); there the forward three-term recurrence is used,
// L_(k+1) = ((2k+1+a-x) L_k - (k+a) L_(k-1)) / (k+1).
double laguerre_recurrence(int n, double a, double x) {
    // Holds L_0 = 1 and L_1 = 1+a-x, so n must be at least 1; the caller comes here only from 5
    // up. With a = -0.5 and x = 1, L_1 is -0.5 and the first step gives (1.5 * -0.5 - 0.5 * 1) / 2
    // = -0.625.
    double previous = 1.0, current = 1.0 + a - x;
    // At the top of step k, previous is L_(k-1) and current is L_k, so the last step, k = n-1,
    // leaves L_n. Writing 2.0 * k keeps the product in double, where 2 * k would overflow int for
    // large degrees.
    for (int k = 1; k < n; ++k) {
        const double next = ((2.0 * k + 1.0 + a - x) * current - (k + a) * previous) / (k + 1.0);
        previous = current;
        current = next;
    }
    // One test after the loop is enough: once a term overflows, the later ones stay infinite or
    // become NaN.
    if (!std::isfinite(current)) throw_silent_nan(laguerre_call);
    return current;
}

struct laguerre_n_a_x {
    using operands = std::tuple<degree_role, real_role, real_role>;
    using result = single_if_any_single;
    static double eval(SfErrorState& state, int n, double a, double x) {
        refuse_largest(laguerre_call, n);
        // A NaN in a or x fails these comparisons and an infinite x fails the last one, so both go
        // on to GSL. The recurrence takes n-1 steps, so its time grows with the degree.
        if (a > -1.0 && a < 0.0 && n >= 5 && x > 0.0 && std::isfinite(x)) return laguerre_recurrence(n, a, x);
        return sf_checked(state, laguerre_call, gsl_sf_laguerre_n, n, a, x);
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

// Another form of the call, with other operands, would be a further struct in the template
// arguments, as psi has for its one- and two-operand forms.
void proto_gegenpoly_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::gegenpoly_n_lambda_x>(in, out);
}
void proto_hermite_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::hermite_n_x>(in, out); }
void proto_hermite_deriv_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::hermite_deriv_m_n_x>(in, out);
}
void proto_hermite_prob_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::hermite_prob_n_x>(in, out);
}
void proto_hermite_prob_deriv_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::hermite_prob_deriv_m_n_x>(in, out);
}
void proto_laguerre_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::laguerre_n_a_x>(in, out); }

}  // namespace zelv

// psi(x), psi(n, x), psi_1(x), psi_1piy(y) and psi_n(n, x): the digamma function, its
// derivatives and Re ψ(1+iy) element by element through GSL. Orders reach GSL as 32-bit integers;
// psi and psi_1 always give double, psi_n gives single when an operand is single.
#include <cmath>

#include <gsl/gsl_math.h>
#include <gsl/gsl_sf_psi.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

constexpr char psi_call[] = "gsl_sf_psi_e(x, &result)";
constexpr char psi_1_call[] = "gsl_sf_psi_1_e(x, &result)";
constexpr char psi_n_call[] = "gsl_sf_psi_n_e(n, x, &result)";

// GSL reflects psi for x <= -2 and psi_1 for x <= -5 through sin(pi x) of the rounded product
// pi x: at a pole it returns a large finite value (psi(-3) = -8.6e15) and near one it loses
// digits (3e-6 relative at 1e-10 from -8). There the reflection is made here, with the exact
// remainder r = x - round(x); a pole raises the call's text, as GSL does at 0, -1 and -2.
[[gnu::always_inline]] inline bool reflected(double x, double below) { return x <= below && std::isfinite(x); }

double pole_remainder(const char* call_text, double x) {
    const double r = x - std::nearbyint(x);
    if (r == 0.0) throw_silent_nan(call_text);
    return r;
}

// psi(x) = psi(1 - x) - pi cot(pi x)
double reflected_psi(SfErrorState& state, const char* call_text, double x) {
    const double r = pole_remainder(call_text, x);
    const double cot = std::cos(M_PI * r) / std::sin(M_PI * r);
    return sf_checked(state, call_text, gsl_sf_psi, 1.0 - x) - M_PI * cot;
}

// psi_1(x) = pi^2 / sin^2(pi x) - psi_1(1 - x)
double reflected_psi_1(SfErrorState& state, const char* call_text, double x) {
    const double s = std::sin(M_PI * pole_remainder(call_text, x));
    return M_PI * M_PI / (s * s) - sf_checked(state, call_text, gsl_sf_psi_1, 1.0 - x);
}

struct psi_x {
    using operands = std::tuple<real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double x) {
        if (reflected(x, -2.0)) [[unlikely]] return reflected_psi(state, psi_call, x);
        return sf_checked(state, psi_call, gsl_sf_psi, x);
    }
};

template <class Result> struct polygamma_n_x {
    using operands = std::tuple<order_role, real_role>;
    using result = Result;
    static double eval(SfErrorState& state, int n, double x) {
        if (n == 0 && reflected(x, -2.0)) [[unlikely]] return reflected_psi(state, psi_n_call, x);
        if (n == 1 && reflected(x, -5.0)) [[unlikely]] return reflected_psi_1(state, psi_n_call, x);
        return sf_checked(state, psi_n_call, gsl_sf_psi_n, n, x);
    }
};

struct psi_1_x {
    using operands = std::tuple<real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double x) {
        if (reflected(x, -5.0)) [[unlikely]] return reflected_psi_1(state, psi_1_call, x);
        return sf_checked(state, psi_1_call, gsl_sf_psi_1, x);
    }
};

struct psi_1piy_y {
    using operands = std::tuple<real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double y) {
        return sf_checked(state, "gsl_sf_psi_1piy_e(x, &result)", gsl_sf_psi_1piy, y);
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_psi_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::psi_x, sf::polygamma_n_x<sf::always_double>>(in, out);
}
void proto_psi_1_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::psi_1_x>(in, out); }
void proto_psi_1piy_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::psi_1piy_y>(in, out); }
void proto_psi_n_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::polygamma_n_x<sf::single_if_any_single>>(in, out);
}

}  // namespace zelv

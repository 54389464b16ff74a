// The elliptic integrals in Legendre's form, element by element through GSL at double
// precision: ellint_D(phi, k), ellint_E(phi, k), ellint_F(phi, k) and ellint_P(phi, k, n) of
// amplitude phi and modulus k; ellipP(k, n), the complete integral of the third kind; ellipke(m),
// the complete integrals K and E of parameter m (modulus √m). n enters as 1 + n sin²t.
#include <cmath>
#include <limits>

#include <gsl/gsl_mode.h>
#include <gsl/gsl_sf_ellint.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

struct ellint_d {
    using operands = std::tuple<real_role, real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double phi, double k) {
        return sf_checked(state, "gsl_sf_ellint_D_e(phi, k, mode, &result)", gsl_sf_ellint_D, phi, k, GSL_PREC_DOUBLE);
    }
};

struct ellint_e {
    using operands = std::tuple<real_role, real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double phi, double k) {
        return sf_checked(state, "gsl_sf_ellint_E_e(phi, k, mode, &result)", gsl_sf_ellint_E, phi, k, GSL_PREC_DOUBLE);
    }
};

struct ellint_f {
    using operands = std::tuple<real_role, real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double phi, double k) {
        return sf_checked(state, "gsl_sf_ellint_F_e(phi, k, mode, &result)", gsl_sf_ellint_F, phi, k, GSL_PREC_DOUBLE);
    }
};

struct ellint_p {
    using operands = std::tuple<real_role, real_role, real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double phi, double k, double n) {
        return sf_checked(state, "gsl_sf_ellint_P_e(phi, k, n, mode, &result)", gsl_sf_ellint_P, phi, k, n,
                          GSL_PREC_DOUBLE);
    }
};

struct ellint_pcomp {
    using operands = std::tuple<real_role, real_role>;
    using result = always_double;
    static double eval(SfErrorState& state, double k, double n) {
        return sf_checked(state, "gsl_sf_ellint_Pcomp_e(k, n, mode, &result)", gsl_sf_ellint_Pcomp, k, n,
                          GSL_PREC_DOUBLE);
    }
};

// ellipke's element: m itself and, for 0 <= m, the modulus √m (a single m's root in single).
struct parameter {
    double m;
    double k;
};

struct parameter_role {
    template <class T> static parameter convert(T v) {
        const double m = static_cast<double>(v);
        if constexpr (std::is_same_v<T, float>) return {m, static_cast<double>(std::sqrt(v))};
        else return {m, std::sqrt(m)};
    }
};

constexpr char kcomp_call[] = "gsl_sf_ellint_Kcomp_e(k, mode, &result)";
constexpr char ecomp_call[] = "gsl_sf_ellint_Ecomp_e(k, mode, &result)";

// K and E for m < 0, where GSL's modulus √m does not exist: with m' = -m/(1-m) and
// y = 1 - m' = 1/(1-m), K(m) = √y K(m') and E(m) = E(m')/√y. K(m') = RF(0, y, 1) from y as it
// stands (1 - m' would lose y's digits); below GSL's √ε, where m' rounds toward 1, both from
// their series in y.
std::array<double, 2> negative_parameter(SfErrorState& state, double m, std::size_t kept) {
    if (std::isinf(m)) return {0.0, std::numeric_limits<double>::infinity()};
    const double y = 1.0 / (1.0 - m);
    const double root = std::sqrt(y);
    if (y < 1.5e-8) {
        const double l = std::log(4.0) - 0.5 * std::log(y);
        const double k = l + y / 4 * (l - 1) + 9 * y * y / 64 * (l - 7.0 / 6);
        const double e = 1 + y / 2 * (l - 0.5) + 3 * y * y / 16 * (l - 13.0 / 12);
        return {root * k, e / root};
    }
    const double k = sf_checked(state, kcomp_call, gsl_sf_ellint_RF, 0.0, y, 1.0, GSL_PREC_DOUBLE);
    if (kept < 2) return {root * k, 0.0};
    const double e = sf_checked(state, ecomp_call, gsl_sf_ellint_Ecomp, std::sqrt(-m * y), GSL_PREC_DOUBLE);
    return {root * k, e / root};
}

struct ellipke_m {
    using operands = std::tuple<parameter_role>;
    static constexpr std::size_t results = 2;
    // E only when the caller keeps it.
    static std::array<double, 2> eval(SfErrorState& state, std::size_t kept, parameter p) {
        if (p.m < 0) return negative_parameter(state, p.m, kept);
        const double k = sf_checked(state, kcomp_call, gsl_sf_ellint_Kcomp, p.k, GSL_PREC_DOUBLE);
        if (kept < 2) return {k, 0.0};
        return {k, sf_checked(state, ecomp_call, gsl_sf_ellint_Ecomp, p.k, GSL_PREC_DOUBLE)};
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_ellint_D_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::ellint_d>(in, out); }
void proto_ellint_E_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::ellint_e>(in, out); }
void proto_ellint_F_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::ellint_f>(in, out); }
void proto_ellint_P_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::ellint_p>(in, out); }
void proto_ellipP_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::ellint_pcomp>(in, out); }
void proto_ellipke_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_multi_entry<sf::ellipke_m>(in, out); }

}  // namespace zelv

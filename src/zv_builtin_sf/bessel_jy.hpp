#pragma once
// J and Y of real order, one element each under the library's error record; besselj, bessely
// and besselh all evaluate through these. GSL's J loses accuracy as x grows (its phase is
// reduced in too little precision), and so does its Y of a negative order, which it takes from
// J; far enough beyond the order both come from Hankel's expansion with the phase reduced
// exactly.
#include "sf_error.hpp"

namespace zelv::sf {

inline constexpr const char* bessel_j_call = "gsl_sf_bessel_Jnu_e(nu, x, &result)";
inline constexpr const char* bessel_y_call = "gsl_sf_bessel_Ynu_e(nu, x, &result)";

// Whether J and Y are taken from the expansion: x at least a fixed multiple of max(1, nu^2).
bool bessel_jy_asymptotic(double nu, double x);

// Hankel's expansion of J(nu, x) and Y(nu, x) for x in that range.
double bessel_j_large_x(double nu, double x);
double bessel_y_large_x(double nu, double x);

// J(nu, x) into value; false when GSL reported a failure (the record's flag is lowered again).
bool try_bessel_j(SfErrorState& state, double nu, double x, double& value);

// J and Y; a failure raises GSL's text as std::runtime_error.
double guarded_bessel_jnu(SfErrorState& state, double nu, double x);
double guarded_bessel_ynu(SfErrorState& state, double nu, double x);

}  // namespace zelv::sf

#pragma once
// The checked scalar hypergeometric evaluations shared by every instance: a GSL report, or a
// Boost evaluation that fails or is not accurate enough, throws std::runtime_error with the
// text of the GSL call.
#include "sf_error.hpp"

namespace zelv::sf {

double hyperg_0F1_checked(SfErrorState& state, double c, double x);
double hyperg_1F1_checked(SfErrorState& state, double a, double b, double x);
double hyperg_2F0_checked(SfErrorState& state, double a, double b, double x);
double hyperg_U_checked(SfErrorState& state, double a, double b, double x);
double hyperg_2F1_checked(SfErrorState& state, double a, double b, double c, double x);
double hyperg_2F1_renorm_checked(SfErrorState& state, double a, double b, double c, double x);

// The regions that Boost.Math evaluates.
bool hyperg_1F1_by_boost(double b);
bool hyperg_2F1_by_boost(double a, double b, double c, double x);

}  // namespace zelv::sf

/*
 * Gives the builtins one common shape: operands are read from in, results are placed in out, and
 * nothing is returned. Because the signatures agree, one function pointer type can hold any of
 * these entries. The definitions spell the parameters sf::value_inputs and sf::value_outputs,
 * which must name these same vector types; otherwise they would define separate overloads and
 * calls through these declarations would not link. Most of the numeric entries defined alongside
 * hand a descriptor struct to sf::sf_entry, which leads to its eval, while computeQuasiRand sorts
 * out its operands itself and keeps state between calls.
 */
#pragma once
// The entries of the special-function builtins, listed in the table order by sf_functions.cpp.
#include <memory>
#include <vector>

namespace zelv {

// A forward declaration is enough here, since a shared_ptr may be named for an incomplete type.
// Code that creates a value or looks into one needs the full definition.
class za_obj;

// Operands are const, so an entry may read them but not change them, while out is open to writing
// and its slots may be replaced. A slot can be null, or can hold the same object as an operand;
// computeQuasiRand allows for both by putting a fresh value there before it writes.
void proto_airy_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_airyzero_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_ellint_RC_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_ellint_RD_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_ellint_RF_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_ellint_RJ_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);

void proto_besselh_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_besseli_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_besselj_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_besseljzero_zelv(std::vector<std::shared_ptr<const za_obj>>& in,
                            std::vector<std::shared_ptr<za_obj>>& out);
void proto_besselk_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_bessely_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_beta_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_betainc_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_betaincinv_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);

void proto_betaln_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_choose_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_fact_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_gamma_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_gammainc_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_gammaincinv_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_gammaln_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_gammastar_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_lnchoose_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_lnfact_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
// Stays finite where the symbol itself overflows: lnpoch(1, 200) is ln(200!), about 863.2, while
// 200! is beyond the double range.
void proto_lnpoch_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
// The order of operands is a, then x: poch(3, 2) = Γ(5)/Γ(3) = 24/2 = 12, but poch(2, 3) =
// Γ(5)/Γ(2) = 24.
void proto_poch_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
// Takes a, then x, like poch: pochrel(3, 2) = (12 - 1)/2 = 5.5.
void proto_pochrel_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_taylorcoeff_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);

// Only the first operand, n, is converted to an integer; lambda and x stay real. For degree 1 the
// value is 2 lambda x, so gegenpoly(1, 0.5, 3) is 3.
void proto_gegenpoly_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
// The physicists' polynomials, with leading coefficient 2^n: H_2(x) = 4x^2 - 2, so hermite(2, 1)
// is 2.
void proto_hermite_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
// The order of the derivative comes before the degree: hermite_deriv(1, 2, x) is 8x, while
// hermite_deriv(2, 1, x) is 0.
void proto_hermite_deriv_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_hermite_func_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_hermite_func_deriv_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_hermite_func_series_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_hermite_func_zero_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
// The probabilists' polynomials, with leading coefficient 1: He_2(x) = x^2 - 1, so hermite_prob(2,
// 1) is 0 where hermite(2, 1) is 2.
void proto_hermite_prob_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
// Operands as in hermite_deriv, order first: hermite_prob_deriv(1, 2, 3) is the derivative 2x at
// 3, which is 6.
void proto_hermite_prob_deriv_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_hermite_prob_zero_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_hermite_series_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_hermite_zero_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_hyperg_0F1_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_hyperg_1F1_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_hyperg_2F0_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_hyperg_2F1_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_hyperg_2F1_renorm_zelv(std::vector<std::shared_ptr<const za_obj>>& in,
                                  std::vector<std::shared_ptr<za_obj>>& out);
void proto_hyperg_U_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
// Takes n, a, x, with a real: L_1^a(x) = 1 + a - x, so laguerre(1, 0.5, 2) is -0.5. Part of the
// range is computed by a recurrence of its own instead of by GSL.
void proto_laguerre_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_conicalP_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_conicalP_cyl_reg_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_conicalP_sph_reg_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_legendre_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_legendre_H3d_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_legendre_P_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_legendre_Q_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);

// Accepts x alone or n and x. The two-operand form runs the same evaluation as psi_n but keeps the
// result double even for single operands, so the two entries are not interchangeable. For finite x
// <= -2 the digamma value comes from a reflection made before GSL is called.
void proto_psi_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
// Agrees with psi_n at n = 1, but the result is always double. For finite x <= -5 it is reflected
// to 1 - x, so x = -5.5 asks GSL for the value at 6.5.
void proto_psi_1_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
// The operand is the imaginary part y, not the argument of ψ itself. The real part is even in y,
// so y and -y give the same value.
void proto_psi_1piy_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
// The order n comes first. Orders 0 and 1 share the reflections of psi and psi_1, while other
// orders go straight to GSL.
void proto_psi_n_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_synchrotron_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_transport_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);

void proto_eta_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_hzeta_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_zeta_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_clausen_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
// The number of operands picks the action: none reports the state, one struct replaces it, and
// two, numPts and dims, draw points. The state outlives the call, so results depend on what was
// called before: two draws of 100 points from a fresh state give points 1 to 100, then 101 to 200,
// and leave Offset at 200. Calls must therefore not be dropped, repeated or reordered as those of
// a pure function could be.
void proto_computeQuasiRand_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_dawson_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_debye_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_dilog_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_ellint_D_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_ellint_E_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_ellint_F_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_ellint_P_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_ellipP_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_ellipke_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_ellipj_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_wigner_3j_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_wigner_6j_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_wigner_9j_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
// The area above x, so it falls as x grows: erf_Q(0) is 0.5.
void proto_erf_Q_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
// The density, not an area: erf_Z(0) = 1/sqrt(2π), about 0.3989.
void proto_erf_Z_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
// The ratio of erf_Z to erf_Q: at 0 it is 0.3989/0.5, about 0.798. Far in the upper tail both of
// these underflow to 0, so dividing their results cannot replace this entry.
void proto_hazard_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_Chi_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_Ci_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_Ei_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_Ei_3_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_Shi_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_Si_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_atanint_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_fermi_dirac_half_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_fermi_dirac_inc0_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_fermi_dirac_int_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_lambert_w_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_mathieu_McMs_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_mathieu_aq_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_mathieu_sece_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);

namespace sf {

// Registered by the table only, not exported from the library.
[[gnu::visibility("hidden")]] void hermite_prob_series_entry(std::vector<std::shared_ptr<const za_obj>>& in,
                                                             std::vector<std::shared_ptr<za_obj>>& out);

}  // namespace sf

}  // namespace zelv

// The library's builtins: one row each, in the order they register (airy first, zeta last);
// they are withdrawn in the reverse order when the library is unloaded. A row without an entry
// is a builtin still to come and registers nothing.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "sf_entries.hpp"
#include "sf_table.hpp"
#include "sf_text.hpp"

namespace zelv::sf {

namespace {

constexpr char airy_help[] =
    "\nresult=airy(x):\n"
    "    x为double矩阵，计算Ai(z)\n"
    "result=airy(k,x):\n"
    "    k为标量，x为double矩阵\n"
    "    k=0,计算Ai(x)\n"
    "    k=1,计算Ai(x)的导数\n"
    "    k=2,计算Bi(x)\n"
    "    k=3,计算Bi(x)的导数\n"
    "result=airy(k,x,scale):\n"
    "    scale=0, 计算airy(k,x)\n"
    "    scale=1, 计算scaled airy(k,x)\n";

constexpr char airyzero_help[] =
    "\nresult=airyzero(k,n)\n"
    "        计算第airy函数的第n个零点\n"
    "        k=0,1,2,3\n"
    "        k=0时计算Ai(x)的零点\n"
    "        k=1时计算Ai(x)的导数的零点\n"
    "        k=2时计算Bi(x)的零点\n"
    "        k=3时计算Bi(x)的导数的零点\n";

constexpr sf_row sf_rows[] = {
    {"airy", &proto_airy_zelv, airy_help},
    {"airyzero", &proto_airyzero_zelv, airyzero_help},
    {"besselh", nullptr, nullptr},
    {"besseli", nullptr, nullptr},
    {"besselj", nullptr, nullptr},
    {"besseljzero", nullptr, nullptr},
    {"besselk", nullptr, nullptr},
    {"bessely", nullptr, nullptr},
    {"beta", nullptr, nullptr},
    {"betainc", nullptr, nullptr},
    {"betaincinv", nullptr, nullptr},
    {"betaln", nullptr, nullptr},
    {"clausen", nullptr, nullptr},
    {"mx_computeQuasiRand", nullptr, nullptr},
    {"wigner_3j", nullptr, nullptr},
    {"wigner_6j", nullptr, nullptr},
    {"wigner_9j", nullptr, nullptr},
    {"dawson", nullptr, nullptr},
    {"debye", nullptr, nullptr},
    {"dilog", nullptr, nullptr},
    {"ellint_D", nullptr, nullptr},
    {"ellint_E", nullptr, nullptr},
    {"ellint_F", nullptr, nullptr},
    {"ellint_P", nullptr, nullptr},
    {"ellint_RC", nullptr, nullptr},
    {"ellint_RD", nullptr, nullptr},
    {"ellint_RF", nullptr, nullptr},
    {"ellint_RJ", nullptr, nullptr},
    {"ellipP", nullptr, nullptr},
    {"ellipke", nullptr, nullptr},
    {"ellipj", nullptr, nullptr},
    {"erf_Q", nullptr, nullptr},
    {"erf_Z", nullptr, nullptr},
    {"hazard", nullptr, nullptr},
    {"Chi", nullptr, nullptr},
    {"Ci", nullptr, nullptr},
    {"Ei", nullptr, nullptr},
    {"Ei_3", nullptr, nullptr},
    {"Shi", nullptr, nullptr},
    {"Si", nullptr, nullptr},
    {"atanint", nullptr, nullptr},
    {"fermi_dirac_half", nullptr, nullptr},
    {"fermi_dirac_inc0", nullptr, nullptr},
    {"fermi_dirac_int", nullptr, nullptr},
    {"choose", nullptr, nullptr},
    {"fact", nullptr, nullptr},
    {"gamma", nullptr, nullptr},
    {"gammastar", nullptr, nullptr},
    {"lnchoose", nullptr, nullptr},
    {"lnfact", nullptr, nullptr},
    {"lnpoch", nullptr, nullptr},
    {"poch", nullptr, nullptr},
    {"pochrel", nullptr, nullptr},
    {"taylorcoeff", nullptr, nullptr},
    {"gammainc", nullptr, nullptr},
    {"gammaincinv", nullptr, nullptr},
    {"gammaln", nullptr, nullptr},
    {"gegenpoly", nullptr, nullptr},
    {"hermite", nullptr, nullptr},
    {"hermite_deriv", nullptr, nullptr},
    {"hermite_func", nullptr, nullptr},
    {"hermite_func_deriv", nullptr, nullptr},
    {"hermite_func_series", nullptr, nullptr},
    {"hermite_func_zero", nullptr, nullptr},
    {"hermite_prob", nullptr, nullptr},
    {"hermite_prob_deriv", nullptr, nullptr},
    {"hermite_prob_series", nullptr, nullptr},
    {"hermite_prob_zero", nullptr, nullptr},
    {"hermite_series", nullptr, nullptr},
    {"hermite_zero", nullptr, nullptr},
    {"hyperg_0F1", nullptr, nullptr},
    {"hyperg_1F1", nullptr, nullptr},
    {"hyperg_2F0", nullptr, nullptr},
    {"hyperg_2F1", nullptr, nullptr},
    {"hyperg_2F1_renorm", nullptr, nullptr},
    {"hyperg_U", nullptr, nullptr},
    {"laguerre", nullptr, nullptr},
    {"lambert_w", nullptr, nullptr},
    {"conicalP", nullptr, nullptr},
    {"conicalP_cyl_reg", nullptr, nullptr},
    {"conicalP_sph_reg", nullptr, nullptr},
    {"legendre", nullptr, nullptr},
    {"legendre_H3d", nullptr, nullptr},
    {"legendre_P", nullptr, nullptr},
    {"legendre_Q", nullptr, nullptr},
    {"mathieu_McMs", nullptr, nullptr},
    {"mathieu_aq", nullptr, nullptr},
    {"mathieu_sece", nullptr, nullptr},
    {"psi", nullptr, nullptr},
    {"psi_1", nullptr, nullptr},
    {"psi_1piy", nullptr, nullptr},
    {"psi_n", nullptr, nullptr},
    {"synchrotron", nullptr, nullptr},
    {"transport", nullptr, nullptr},
    {"eta", nullptr, nullptr},
    {"hzeta", nullptr, nullptr},
    {"zeta", nullptr, nullptr},
};

constexpr auto registered_rows = built_rows<built_count(sf_rows)>(sf_rows);

// The helps are translated in the library's domain, bound first; a program whose path cannot be
// found registers them as written (a later translation binds the domain).
const builtin_table_registrar registrar(registered_rows, bind_library_domain() ? text_domain : nullptr);

}  // namespace

}  // namespace zelv::sf

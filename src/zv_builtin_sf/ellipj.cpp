// [sn, cn, dn] = ellipj(u, m): the Jacobian elliptic functions of argument u and parameter m,
// element by element through GSL; every element is evaluated before any output is written.
#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_elljac.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

struct jacobi_u_m {
    using operands = std::tuple<real_role, real_role>;
    static constexpr std::size_t results = 3;
    static std::array<double, 3> eval(SfErrorState& state, std::size_t, double u, double m) {
        std::array<double, 3> r;
        const int status = gsl_sf_elljac_e(u, m, &r[0], &r[1], &r[2]);
        check_sf_error(state);
        // A failure GSL does not report is one still.
        if (status != GSL_SUCCESS) [[unlikely]] throw std::runtime_error(gsl_strerror(status));
        return r;
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_ellipj_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_multi_entry<sf::jacobi_u_m>(in, out); }

}  // namespace zelv

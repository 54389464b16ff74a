// lambert_w(k, x): the real branches W_0 (k = 0) and W_-1 (k = -1) of the Lambert W function
// element by element through GSL.
#include <gsl/gsl_sf_lambert.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

struct lambert_branch {
    double (*value)(double);
    const char* call;  // GSL's text when the call fails
};

constexpr lambert_branch principal{gsl_sf_lambert_W0, "gsl_sf_lambert_W0_e(x, &result)"};
constexpr lambert_branch lower{gsl_sf_lambert_Wm1, "gsl_sf_lambert_Wm1_e(x, &result)"};

struct lambert_w_k_x {
    using operands = std::tuple<selector_role, real_role>;
    using result = single_if_any_single;
    // k: one element, exactly 0 or -1 in its own type (an int64 is compared over all its bits).
    template <class K, class X> static const lambert_branch* prepare(const matrix<K>& k, const matrix<X>&) {
        if (k.size() == 1) {
            const K v = k.data()[0];
            if (v == K(0)) return &principal;
            if (v == K(-1)) return &lower;
        }
        argument_error();
    }
    static double eval(SfErrorState& state, const lambert_branch* b, double x) {
        return sf_checked(state, b->call, b->value, x);
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_lambert_w_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::lambert_w_k_x>(in, out); }

}  // namespace zelv

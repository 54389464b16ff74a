// choose(n, m), lnchoose(n, m), taylorcoeff(n, x), fact(k, n) and lnfact(k, n): binomial
// coefficients, x^n/n! and (double) factorials element by element through GSL. Counts reach GSL
// as 32-bit integers; the result is single when an operand is single, else double.
#include <cstdint>

#include <gsl/gsl_sf_gamma.h>

#include "sf_entries.hpp"
#include "sf_map.hpp"

namespace zelv::sf {

namespace {

// A count: int32 as it is, int64 by its low 32 bits, floating values truncated toward zero with
// NaN, +Inf and values beyond 2^63 as 0. A count below 0 raises the builtin's message.
template <class Negative> struct count_role {
    template <class T> static unsigned convert(T v) {
        if constexpr (std::is_integral_v<T>) {
            if (v < 0) invalid(Negative::message);
            return static_cast<unsigned>(static_cast<std::uint64_t>(v));
        } else {
            const truncation t = truncate_toward_zero(static_cast<double>(v));
            if (t.where == truncation::kind::below || t.value < 0) invalid(Negative::message);
            return static_cast<unsigned>(static_cast<std::uint64_t>(t.value));
        }
    }
};

struct n_and_m {
    static constexpr const char* message = "n 和 m 不能为负数。";
};
struct n_only {
    static constexpr const char* message = "n 不能为负数。";
};

using pair_count = count_role<n_and_m>;
using single_count = count_role<n_only>;

struct choose_n_m {
    using operands = std::tuple<pair_count, pair_count>;
    using result = single_if_any_single;
    static double eval(SfErrorState& state, unsigned n, unsigned m) {
        return sf_checked(state, "gsl_sf_choose_e(n, m, &result)", gsl_sf_choose, n, m);
    }
};

struct lnchoose_n_m {
    using operands = std::tuple<pair_count, pair_count>;
    using result = single_if_any_single;
    static double eval(SfErrorState& state, unsigned n, unsigned m) {
        return sf_checked(state, "gsl_sf_lnchoose_e(n, m, &result)", gsl_sf_lnchoose, n, m);
    }
};

struct taylorcoeff_n_x {
    using operands = std::tuple<int_role, real_role>;
    using result = single_if_any_single;
    static double eval(SfErrorState& state, int n, double x) {
        return sf_checked(state, "gsl_sf_taylorcoeff_e(n, x, &result)", gsl_sf_taylorcoeff, n, x);
    }
};

struct factorial_function {
    double (*value)(unsigned);
    const char* call;  // GSL's text when the call fails
};

// By k: n! and n!!, and their logarithms.
constexpr factorial_function factorials[] = {
    {gsl_sf_fact, "gsl_sf_fact_e(n, &result)"},
    {gsl_sf_doublefact, "gsl_sf_doublefact_e(n, &result)"},
};
constexpr factorial_function log_factorials[] = {
    {gsl_sf_lnfact, "gsl_sf_lnfact_e(n, &result)"},
    {gsl_sf_lndoublefact, "gsl_sf_lndoublefact_e(n, &result)"},
};

// k: one element, 1 or 2; otherwise "请检查输入参数！", also before an empty n.
template <const factorial_function* Functions> struct factorial_k_n {
    using operands = std::tuple<selector_role, single_count>;
    using result = single_if_any_single;
    template <class K, class N> static const factorial_function* prepare(const matrix<K>& k, const matrix<N>&) {
        const int c = k.size() == 1 ? choice_of(k.data()[0], 3) : -1;
        if (c < 1) argument_error();
        return &Functions[c - 1];
    }
    static double eval(SfErrorState& state, const factorial_function* f, unsigned n) {
        return sf_checked(state, f->call, f->value, n);
    }
};

}  // namespace

}  // namespace zelv::sf

namespace zelv {

void proto_choose_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::choose_n_m>(in, out); }
void proto_lnchoose_zelv(sf::value_inputs& in, sf::value_outputs& out) { sf::sf_entry<sf::lnchoose_n_m>(in, out); }
void proto_taylorcoeff_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::taylorcoeff_n_x>(in, out);
}
void proto_fact_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::factorial_k_n<sf::factorials>>(in, out);
}
void proto_lnfact_zelv(sf::value_inputs& in, sf::value_outputs& out) {
    sf::sf_entry<sf::factorial_k_n<sf::log_factorials>>(in, out);
}

}  // namespace zelv

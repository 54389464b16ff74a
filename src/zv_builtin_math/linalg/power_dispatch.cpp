// Typed drivers of the elementwise power with a promoted (complex) result and of the square
// root; those of the type pairs are in power_pairs.cpp, those of a fixed small exponent in
// power_fixed.cpp.
#include <cmath>

#include <zelvara/zv_core/za_obj.hpp>

#include "arith/elementwise_impl.hpp"
#include "arith/operand_check.hpp"
#include "linalg/power.hpp"
#include "linalg/power_rules.hpp"

namespace zelv::internal {

namespace {

using power_rules::promoted_power_rule;
using power_rules::square_root_rule;

template <int CA, int CB> void promoted_driver(const za_obj& a, const za_obj& b, za_obj& out) {
    using L = elem_t<CA>;
    using R = elem_t<CB>;
    // Only a double pair is computed in complex double. promoted_power allocated out by the same
    // test, and the payload access depends on the two agreeing.
    if constexpr (CA == ZA_DOUBLE && CB == ZA_DOUBLE) {
        elementwise<promoted_power_rule, L, R, std::complex<double>>::run(
            a.payload<matrix<L>>(), b.payload<matrix<R>>(), out.payload<matrix<std::complex<double>>>());
    } else {
        elementwise<promoted_power_rule, L, R, std::complex<float>>::run(
            a.payload<matrix<L>>(), b.payload<matrix<R>>(), out.payload<matrix<std::complex<float>>>());
    }
}

// True where a negative base element meets a fractional exponent element.
struct meets_rule {
    // Applies the same tests as is_negative and is_fractional in power.cpp, so the answer does not
    // depend on which walk is used: -8 with 0.5 gives true, -8 with 3 or with Inf gives false.
    template <class Out, class A, class B> Out apply(A a, B b) const {
        return a < 0 && std::isfinite(b) && b != std::trunc(b);
    }
};

template <class L, class O> void square_root_driver(const za_obj& a, za_obj& out) {
    // The engine takes two operands but the root rule ignores the second; a 1-by-1 matrix expands
    // to any base size, so it leaves the result's size alone.
    const matrix<bool> unused(1, 1);
    elementwise<square_root_rule, L, bool, O>::run(a.payload<matrix<L>>(), unused, out.payload<matrix<O>>());
}

}  // namespace

void run_square_root(const za_obj& base, za_obj& out) {
    using cd = std::complex<double>;
    using cf = std::complex<float>;
    // The class of out was settled from the base's values when it was allocated, so it is followed
    // here and the elements are not scanned again.
    const bool complex_out = out.type() == ZA_COMPLEX_DOUBLE || out.type() == ZA_COMPLEX_SINGLE;
    switch (base.type()) {
    case ZA_DOUBLE:
        return complex_out ? square_root_driver<double, cd>(base, out) : square_root_driver<double, double>(base, out);
    case ZA_SINGLE:
        return complex_out ? square_root_driver<float, cf>(base, out) : square_root_driver<float, float>(base, out);
    case ZA_COMPLEX_DOUBLE: return square_root_driver<cd, cd>(base, out);
    default: return square_root_driver<cf, cf>(base, out);
    }
}

// Fills one flag for each expanded pair before looking at them, so the cost follows the expanded
// size: a 3-by-1-by-2 base with a 1-by-4 exponent takes 24 flags.
template <class B, class E> bool meets_under_expansion(const matrix<B>& base, const matrix<E>& exponent) {
    const std::vector<long> dims = broadcast_dims(base.dim_vec(), exponent.dim_vec());
    matrix<bool> flags(dims);
    elementwise<meets_rule, B, E, bool>::run(base, exponent, flags);
    for (long i = 0; i < flags.size(); ++i)
        if (flags[i]) return true;
    return false;
}

template bool meets_under_expansion<double, double>(const matrix<double>&, const matrix<double>&);
template bool meets_under_expansion<double, float>(const matrix<double>&, const matrix<float>&);
template bool meets_under_expansion<float, double>(const matrix<float>&, const matrix<double>&);
template bool meets_under_expansion<float, float>(const matrix<float>&, const matrix<float>&);

// Expects double or single operands, since any other class would be read as single, and an out
// already allocated as complex.
void run_promoted_power(const za_obj& base, const za_obj& exponent, za_obj& out) {
    const bool bd = base.type() == ZA_DOUBLE, ed = exponent.type() == ZA_DOUBLE;
    if (bd && ed) promoted_driver<ZA_DOUBLE, ZA_DOUBLE>(base, exponent, out);
    else if (bd) promoted_driver<ZA_DOUBLE, ZA_SINGLE>(base, exponent, out);
    else if (ed) promoted_driver<ZA_SINGLE, ZA_DOUBLE>(base, exponent, out);
    else promoted_driver<ZA_SINGLE, ZA_SINGLE>(base, exponent, out);
}

}  // namespace zelv::internal

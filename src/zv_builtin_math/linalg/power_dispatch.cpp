// Typed drivers of the elementwise power: one engine instance per type pair, from tables
// generated over the result-type rule.
#include <array>
#include <cmath>
#include <utility>

#include <zelvara/zv_core/za_obj.hpp>

#include "arith/elementwise_impl.hpp"
#include "arith/operand_check.hpp"
#include "arith/operand_widening.hpp"
#include "arith/type_pair_dispatch.hpp"
#include "linalg/power.hpp"
#include "linalg/power_rules.hpp"

namespace zelv::internal {

[[noreturn]] void missing_kernel(int a, int b);

namespace {

using power_rules::fixed_power_rule;
using power_rules::power_rule;
using power_rules::promoted_power_rule;
using power_rules::square_root_rule;

// The power result types coincide with those of the elementwise product.
constexpr int power_result_code(int a, int b) { return dense_result_code(arith_op::times, a, b); }

template <int CA, int CB> void power_driver(const za_obj& a, const za_obj& b, za_obj& out) {
    constexpr int CR = power_result_code(CA, CB);
    if constexpr (CR == 0 || CR == 17) {
        missing_kernel(CA, CB);
    } else {
        using L = elem_t<CA>;
        using R = elem_t<CB>;
        using O = elem_t<CR>;
        elementwise<power_rule, L, R, O>::run(a.payload<matrix<L>>(), b.payload<matrix<R>>(), out.payload<matrix<O>>());
    }
}

template <std::size_t... I> constexpr std::array<typed_driver, sizeof...(I)> power_table(std::index_sequence<I...>) {
    return {&power_driver<static_cast<int>(I / 12) + 1, static_cast<int>(I % 12) + 1>...};
}

template <int CA, int CB> void promoted_driver(const za_obj& a, const za_obj& b, za_obj& out) {
    using L = elem_t<CA>;
    using R = elem_t<CB>;
    if constexpr (CA == ZA_DOUBLE && CB == ZA_DOUBLE) {
        elementwise<promoted_power_rule, L, R, std::complex<double>>::run(
            a.payload<matrix<L>>(), b.payload<matrix<R>>(), out.payload<matrix<std::complex<double>>>());
    } else {
        elementwise<promoted_power_rule, L, R, std::complex<float>>::run(
            a.payload<matrix<L>>(), b.payload<matrix<R>>(), out.payload<matrix<std::complex<float>>>());
    }
}

template <int N, int CA> void fixed_driver(const za_obj& a, za_obj& out) {
    using L = elem_t<CA>;
    constexpr int CR = (CA == ZA_CHAR || CA == ZA_LOGICAL) ? int(ZA_DOUBLE) : CA;
    using O = elem_t<CR>;
    const matrix<bool> unused(1, 1);
    elementwise<fixed_power_rule<N>, L, bool, O>::run(a.payload<matrix<L>>(), unused, out.payload<matrix<O>>());
}

// True where a negative base element meets a fractional exponent element.
struct meets_rule {
    template <class Out, class A, class B> Out apply(A a, B b) const {
        return a < 0 && std::isfinite(b) && b != std::trunc(b);
    }
};

using fixed_entry = void (*)(const za_obj&, za_obj&);

template <int N, std::size_t... I> constexpr std::array<fixed_entry, sizeof...(I)> fixed_table(std::index_sequence<I...>) {
    return {&fixed_driver<N, static_cast<int>(I) + 1>...};
}

template <class L, class O> void square_root_driver(const za_obj& a, za_obj& out) {
    const matrix<bool> unused(1, 1);
    elementwise<square_root_rule, L, bool, O>::run(a.payload<matrix<L>>(), unused, out.payload<matrix<O>>());
}

}  // namespace

void run_square_root(const za_obj& base, za_obj& out) {
    using cd = std::complex<double>;
    using cf = std::complex<float>;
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

void run_power(const za_obj& base, const za_obj& exponent, za_obj& out) {
    // Over the numeric codes 1-12: char and logical operands take part as double.
    static constexpr auto table = power_table(std::make_index_sequence<12 * 12>{});
    std::shared_ptr<const za_obj> wide_base, wide_exponent;
    const za_obj& x = as_number(base, wide_base);
    const za_obj& y = as_number(exponent, wide_exponent);
    const int a = x.type(), b = y.type();
    if (a < 1 || a > 12 || b < 1 || b > 12) missing_kernel(a, b);
    table[static_cast<std::size_t>((a - 1) * 12 + (b - 1))](x, y, out);
}

void run_promoted_power(const za_obj& base, const za_obj& exponent, za_obj& out) {
    const bool bd = base.type() == ZA_DOUBLE, ed = exponent.type() == ZA_DOUBLE;
    if (bd && ed) promoted_driver<ZA_DOUBLE, ZA_DOUBLE>(base, exponent, out);
    else if (bd) promoted_driver<ZA_DOUBLE, ZA_SINGLE>(base, exponent, out);
    else if (ed) promoted_driver<ZA_SINGLE, ZA_DOUBLE>(base, exponent, out);
    else promoted_driver<ZA_SINGLE, ZA_SINGLE>(base, exponent, out);
}

void run_fixed_power(int n, const za_obj& base, za_obj& out) {
    static constexpr auto t0 = fixed_table<0>(std::make_index_sequence<14>{});
    static constexpr auto t2 = fixed_table<2>(std::make_index_sequence<14>{});
    static constexpr auto t3 = fixed_table<3>(std::make_index_sequence<14>{});
    static constexpr auto t4 = fixed_table<4>(std::make_index_sequence<14>{});
    const std::size_t k = static_cast<std::size_t>(base.type() - 1);
    switch (n) {
    case 0: return t0[k](base, out);
    case 2: return t2[k](base, out);
    case 3: return t3[k](base, out);
    default: return t4[k](base, out);
    }
}

}  // namespace zelv::internal

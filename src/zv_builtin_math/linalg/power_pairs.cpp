// Typed drivers of the elementwise power: one engine instance per type pair, from a table
// generated over the result-type rule.
#include <array>
#include <utility>

#include <zelvara/zv_core/za_obj.hpp>

#include "arith/elementwise_impl.hpp"
#include "arith/operand_widening.hpp"
#include "arith/type_pair_dispatch.hpp"
#include "linalg/power.hpp"
#include "linalg/power_rules.hpp"

namespace zelv::internal {

namespace {

using power_rules::power_rule;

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

}  // namespace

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

}  // namespace zelv::internal

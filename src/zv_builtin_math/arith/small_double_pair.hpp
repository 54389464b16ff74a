#pragma once
// The short road of the elementwise operators for two small real double operands.
#include <algorithm>
#include <type_traits>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/compact_value.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {

// Element count up to which two real double operands skip the general set-up.
inline constexpr long k_small_elements = 128;

// Two real double matrices in standard 2-D layout, of equal sizes or one of them a single
// element, with at most k_small_elements results: each result element is f(a, b), written into a
// one-chunk value, or over an operand offered as the result slot when the result is double, has
// the operand's shape and nothing else holds the operand's value or block. A result slot that is
// some other value takes the general path, which keeps that value. False: nothing done.
template <class Out, class F> bool small_double_pair(const value_inputs& in, value_outputs& out, F f) {
    const za_obj& va = *in[0];
    const za_obj& vb = *in[1];
    if (va.type() != ZA_DOUBLE || vb.type() != ZA_DOUBLE || !va.has_payload() || !vb.has_payload()) return false;
    za_obj* slot = out[0].get();
    const bool slot_is_operand = slot == &va || slot == &vb;
    if (slot && !slot_is_operand && slot->type() != ZA_VOID) return false;
    const auto& a = va.payload<matrix<double>>();
    const auto& b = vb.payload<matrix<double>>();
    if (a.ndims() != 2 || b.ndims() != 2) return false;
    const long na = a.size(), nb = b.size();
    const bool same = a.rows() == b.rows() && a.cols() == b.cols();
    if (!same && na != 1 && nb != 1) return false;
    const matrix<double>& shape = same || na == 1 ? b : a;
    const long n = shape.size();
    if (n < 1 || n > k_small_elements || !a.is_contiguous() || !b.is_contiguous()) return false;
    const double* pa = a.data();
    const double* pb = b.data();
    Out r[k_small_elements];
    if (same) {
        for (long i = 0; i < n; ++i) r[i] = f(pa[i], pb[i]);
    } else if (na == 1) {
        const double x = pa[0];
        for (long i = 0; i < n; ++i) r[i] = f(x, pb[i]);
    } else {
        const double y = pb[0];
        for (long i = 0; i < n; ++i) r[i] = f(pa[i], y);
    }
    if constexpr (std::is_same_v<Out, double>) {
        if (slot_is_operand && slot->payload_use_count() == 1) {
            auto& m = slot->payload<matrix<double>>();
            if (m.rows() == shape.rows() && m.cols() == shape.cols() && m.is_standard_format()) {
                std::copy(r, r + n, m.data());
                return true;
            }
        }
    }
    out[0] = make_compact_value(r, shape.rows(), shape.cols());
    return true;
}

}  // namespace zelv::internal

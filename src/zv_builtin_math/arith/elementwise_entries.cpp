// The five elementwise operators: a sparse operand takes the sparse road first, date and time
// operands of plus and minus take their own path, everything else goes to the typed dispatcher.
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/datetime_arith.hpp"
#include "arith/type_pair_dispatch.hpp"
#include "arith_sparse/sparse_arith.hpp"
#include "message.hpp"
#include "relational_sparse/sparse_compare.hpp"

namespace zelv::internal {

namespace {

// Called first in the five checked operators, because the type tests after it read in[0] and
// in[1].
void require_two_inputs(const value_inputs& in) {
    if (in.size() != 2) math_msg::arg_error("输入参数的数目必须为 2。");
}

bool has_time_operand(const value_inputs& in) {
    // An inclusive range of codes: a type is caught only if its number lies between these two.
    auto is_time = [](int c) { return c >= ZA_DATETIME && c <= ZA_CALENDAR_DURATION; };
    return is_time(in[0]->type()) || is_time(in[1]->type());
}

}  // namespace

// The order of the tests decides mixed pairs: a sparse operand with a date or time operand goes to
// sparse_arith_entry.
void elementwise_plus(value_inputs& in, value_outputs& out) {
    require_two_inputs(in);
    if (has_sparse_operand(in)) sparse_arith_entry(arith_op::plus, in, out);
    else if (has_time_operand(in)) datetime_elementwise(arith_op::plus, in, out);
    else dispatch_type_pair<arith_op::plus>(in, out);
}

void elementwise_minus(value_inputs& in, value_outputs& out) {
    require_two_inputs(in);
    if (has_sparse_operand(in)) sparse_arith_entry(arith_op::minus, in, out);
    else if (has_time_operand(in)) datetime_elementwise(arith_op::minus, in, out);
    else dispatch_type_pair<arith_op::minus>(in, out);
}

// There is no date and time branch here, so such operands reach the typed dispatcher unless the
// other one is sparse.
void elementwise_times(value_inputs& in, value_outputs& out) {
    require_two_inputs(in);
    if (has_sparse_operand(in)) sparse_arith_entry(arith_op::times, in, out);
    else dispatch_type_pair<arith_op::times>(in, out);
}

// The operands keep the caller's order; only the arith_op tag tells this call from
// elementwise_rdivide.
void elementwise_ldivide(value_inputs& in, value_outputs& out) {
    require_two_inputs(in);
    if (has_sparse_operand(in)) sparse_arith_entry(arith_op::ldivide, in, out);
    else dispatch_type_pair<arith_op::ldivide>(in, out);
}

void elementwise_rdivide(value_inputs& in, value_outputs& out) {
    require_two_inputs(in);
    if (has_sparse_operand(in)) sparse_arith_entry(arith_op::rdivide, in, out);
    else dispatch_type_pair<arith_op::rdivide>(in, out);
}

// Skips the count check and the sparse test, so the caller must already have made sure of two
// operands, neither of them sparse.
void elementwise_times_numeric(value_inputs& in, value_outputs& out) { dispatch_type_pair<arith_op::times>(in, out); }

void elementwise_ldivide_numeric(value_inputs& in, value_outputs& out) {
    dispatch_type_pair<arith_op::ldivide>(in, out);
}

}  // namespace zelv::internal

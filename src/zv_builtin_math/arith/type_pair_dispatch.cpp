/*
 * Runs one elementwise operator on two dense operands whose types are known only at run time.
 * dispatch_type_pair checks the counts, tries the short road for small doubles, settles the result
 * slot, checks the operands, and then joins strings or calls the typed driver of the pair. The
 * slot must have its class before the last step, which writes straight into the result's payload.
 */
#include "arith/type_pair_dispatch.hpp"

#include <stdexcept>

#include <libintl.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/element_rules.hpp"
#include "arith/operand_check.hpp"
#include "arith/operand_widening.hpp"
#include "arith/small_double_pair.hpp"
#include "message.hpp"

namespace zelv::internal {

void missing_kernel(int a, int b) {
    throw std::logic_error(math_msg::text("内部错误：类型 %1$s 与 %2$s 之间没有运算内核。", type_str(a), type_str(b)));
}

bool output_is_an_input(const value_inputs& in, const value_outputs& out) {
    if (out.empty() || !out[0]) return false;
    // Two different objects that share one payload count as the same value here.
    for (std::size_t i = 0; i < in.size() && i < 2; ++i)
        if (in[i].get() == out[0].get() || (in[i]->has_payload() && in[i]->payload_ptr() == out[0]->payload_ptr()))
            return true;
    return false;
}

void detach_output_from_inputs(value_inputs& in, value_outputs& out) {
    if (!output_is_an_input(in, out)) return;
    // An operand that merely shares the payload already has its own object and is left alone. If
    // both operands are the slot, each gets a separate object.
    for (std::size_t i = 0; i < in.size() && i < 2; ++i)
        if (in[i].get() == out[0].get()) in[i] = std::make_shared<const za_obj>(*in[i]);
}

namespace {
// dgettext returns the id itself when the catalogue has no translation, so the message is never
// empty.
[[noreturn]] void core_count_error(const char* id) { throw std::invalid_argument(dgettext("zelv_core", id)); }
}  // namespace

template <arith_op Op> void dispatch_type_pair(value_inputs& in, value_outputs& out) {
    if (in.size() < 2) core_count_error("输入参数过少。");
    if (in.size() > 2) core_count_error("输入参数过多。");
    if (out.empty()) core_count_error("输出参数过少。");
    if (out.size() > 1) core_count_error("输出参数过多。");
    // A contiguous 3x4 double plus a scalar can finish here, its 12 results being within the limit
    // of 128; a 12x12 one has 144 and goes on.
    if constexpr (!is_remainder_op(Op))
        if (small_double_pair<double>(in, out, [rule = typename rule_of<Op>::type{}](double x, double y) {
                return rule.template apply<double>(x, y);
            }))
            return;
    // The slot may still be null on entry, so out[0] is dereferenced only further down.
    settle_result_slot(in, out, arith_result_code(Op, in[0]->type(), in[1]->type()), false);
    check_operand_types<Op>(in, out);
    za_obj& result = *out[0];
    if (result.type() == ZA_STRING) {
        if (result.payload<matrix<std::string>>().size() == 0) return;
        string_array_plus(*in[0], *in[1], result);
        return;
    }
    // Char and logical operands take part as double: the result class is chosen already, and
    // the element rules read them as exactly these numbers. Two chars or two logicals keep their
    // class under mod and rem, whose small-integer rules differ from the double ones.
    const bool own_class = is_remainder_op(Op) && in[0]->type() == in[1]->type();
    // Char plus int8 becomes the pair double and int8, while mod of two chars keeps both as char.
    // a and b own any widened arrays until the driver returns.
    const auto a = own_class ? in[0] : widened(in[0], number_code(in[0]->type()));
    const auto b = own_class ? in[1] : widened(in[1], number_code(in[1]->type()));
    typed_driver_of<Op>(a->type(), b->type())(*a, *b, result);
}

// The template body is visible in this source file alone, so an operator needs its instantiation
// here to link elsewhere.
template void dispatch_type_pair<arith_op::plus>(value_inputs&, value_outputs&);
template void dispatch_type_pair<arith_op::minus>(value_inputs&, value_outputs&);
template void dispatch_type_pair<arith_op::times>(value_inputs&, value_outputs&);
template void dispatch_type_pair<arith_op::rdivide>(value_inputs&, value_outputs&);
template void dispatch_type_pair<arith_op::ldivide>(value_inputs&, value_outputs&);
template void dispatch_type_pair<arith_op::mod>(value_inputs&, value_outputs&);
template void dispatch_type_pair<arith_op::rem>(value_inputs&, value_outputs&);

}  // namespace zelv::internal

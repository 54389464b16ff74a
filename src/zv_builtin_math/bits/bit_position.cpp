// bitget and bitshift: one entry with the operation code; the checks in their order (counts, the
// class of X, the class of N, ASSUMEDTYPE, the shapes), then the elements.
#include <zelvara/zv_core/za_obj.hpp>

#include "array/array_builtins.hpp"
#include "binary/binary_builtins.hpp"
#include "bits/bit_position.hpp"

namespace zelv::internal {

namespace bits {

void refuse_fractional_count() { math_msg::arg_error("第二个参数输入必须为整数值。"); }
void refuse_position() { math_msg::arg_error("bit 输入超出了指定数据类型的范围。"); }

}  // namespace bits

namespace {

void bit_position(value_inputs& in, value_outputs& out, int mode) {
    check_array_counts(in, out, 2, 3);
    const int x = in[0]->type();
    if (!bits::integer_or_double(x)) math_msg::arg_error("数据类型无效。第一个参数必须为整数或双精度值。");
    if (!bits::integer_or_double(in[1]->type())) math_msg::arg_error("第二个参数输入必须为数值。");
    int assumed = x == ZA_DOUBLE ? ZA_UINT64 : x;
    bits::parse_assumed_type(in, x, 2, assumed);
    const value_inputs operands{in[0], in[1]};
    if (!binary::prepare_result(operands, out, x)) return;
    bits::with_integer_type(assumed, [&]<class U>() { bits::run_bit_position<U>(operands, out, mode); });
}

}  // namespace

void builtin_bitget(value_inputs& in, value_outputs& out) { bit_position(in, out, bits::mode_get); }
void builtin_bitshift(value_inputs& in, value_outputs& out) { bit_position(in, out, bits::mode_shift); }

}  // namespace zelv::internal

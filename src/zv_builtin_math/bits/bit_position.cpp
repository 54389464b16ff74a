// bitget and bitshift: one entry with the operation code; the checks in their order (counts, the
// class of X, the class of N, ASSUMEDTYPE, the shapes), then the elements.
#include <zelvara/zv_core/za_obj.hpp>

#include "array/array_builtins.hpp"
#include "binary/binary_builtins.hpp"
#include "arith/elementwise_impl.hpp"
#include "bits/bit_position.hpp"

namespace zelv::internal {

namespace bits {

void refuse_fractional_count() { math_msg::arg_error("第二个参数输入必须为整数值。"); }
void refuse_position() { math_msg::arg_error("bit 输入超出了指定数据类型的范围。"); }

}  // namespace bits

namespace {

// N's elements as counts (count_byte), in N's shape.
matrix<signed char> counts_of(const za_obj& n) {
    matrix<signed char> counts = matrix<signed char>::for_overwrite(n.payload<matrix_base>().dim_vec());
    signed char* __restrict o = counts.data();
    bits::with_bit_operand_type(n.type(), [&]<class N>() {
        const matrix<N> src = n.payload<matrix<N>>().contiguous();
        const N* __restrict a = src.data();
        engine::run_items(src.size(), bits::plain_bits_parallel_threshold, [&](long first, long last) {
            for (long i = first; i < last; ++i) o[i] = bits::count_byte(a[i]);
        });
    });
    return counts;
}

void bit_position(value_inputs& in, value_outputs& out, int mode) {
    check_array_counts(in, out, 2, 3);
    const int x = in[0]->type();
    if (!bits::integer_or_double(x)) math_msg::arg_error("数据类型无效。第一个参数必须为整数或双精度值。");
    if (!bits::integer_or_double(in[1]->type())) math_msg::arg_error("第二个参数输入必须为数值。");
    int assumed = x == ZA_DOUBLE ? ZA_UINT64 : x;
    bits::parse_assumed_type(in, x, 2, assumed);
    const value_inputs operands{in[0], in[1]};
    if (!binary::prepare_result(operands, out, x)) return;
    za_obj& result = *out[0];
    // An integer X with one count: no element of X can fail, so the count is judged once.
    if (x != ZA_DOUBLE && in[1]->payload<matrix_base>().is_scalar()) {
        long c = 0;
        bits::with_bit_operand_type(in[1]->type(), [&]<class N>() {
            c = bits::count_byte(in[1]->payload<matrix<N>>()[0]);
        });
        if (c == bits::no_count) bits::refuse_fractional_count();
        bits::with_integer_type(assumed,
                                [&]<class U>() { bits::run_one_count<U>(*in[0], c, result, mode); });
        return;
    }
    const matrix<signed char> counts = counts_of(*in[1]);
    bits::with_integer_type(assumed,
                            [&]<class U>() { bits::run_bit_position<U>(*in[0], counts, result, mode); });
}

}  // namespace

void builtin_bitget(value_inputs& in, value_outputs& out) { bit_position(in, out, bits::mode_get); }
void builtin_bitshift(value_inputs& in, value_outputs& out) { bit_position(in, out, bits::mode_shift); }

}  // namespace zelv::internal

/*
 * Settles what a two-operand operator returns before its kernel runs: the result's type code, its
 * broadcast dimensions and the array that receives it. Code 0 stands for a refused pair and is
 * turned into an error by refuse_operand_pair. check_operand_types chains these steps, and
 * reset_to_broadcast resizes whatever value sits in out[0]. When that slot may also be an operand,
 * settle_result_slot has to run first, or the resize would hit the input.
 */
#include "arith/operand_check.hpp"

#include <algorithm>
#include <complex>
#include <optional>
#include <stdexcept>
#include <string>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/type_pair_dispatch.hpp"
#include "message.hpp"

namespace zelv::internal {

namespace {

// Passing this test does not make a pair valid; it only selects which error a refused operand
// gets.
bool accepted_code(int c) {
    return is_dense(c) || c == ZA_STRING || c == ZA_HANDLE || is_sparse(c) || is_time_code(c) || c == ZA_CATEGORICAL;
}

// Date and time pairs; a plain double counts as days.
int time_result_code(arith_op op, int a, int b) {
    constexpr int D = ZA_DOUBLE, DT = ZA_DATETIME, DU = ZA_DURATION, CD = ZA_CALENDAR_DURATION;
    // A plain double is the only partner without a time class; single, integer or char operands
    // give 0.
    if (!(a == D || is_time_code(a)) || !(b == D || is_time_code(b))) return 0;
    if (op == arith_op::plus) {
        if (a == DT && b == DT) return 0;
        if (a == DT || b == DT) return DT;
        if (a == CD || b == CD) return CD;
        return DU;
    }
    // Subtraction is not symmetric: a datetime on the right needs a datetime on the left and gives
    // a duration, so double minus datetime is refused while datetime minus double stays a
    // datetime.
    if (b == DT) return a == DT ? DU : 0;
    if (a == DT) return DT;
    if (a == CD || b == CD) return CD;
    return DU;
}

// Dimensions of an operand; those of dense arrays are read in place, others land in storage.
const std::vector<long>& operand_dims(const std::shared_ptr<const za_obj>& v, std::vector<long>& storage) {
    // The returned reference points either into the operand's payload or to storage, so both must
    // outlive its use and the payload must not be resized meanwhile.
    if (!v->has_payload()) return storage = getDimVec(v);
    const std::vector<long>* dims = nullptr;
    if (with_dense_element_type(v->type(), [&]<class T>() { dims = &v->payload<matrix<T>>().dim_vec(); }))
        return *dims;
    if (v->type() == ZA_STRING) return v->payload<matrix<std::string>>().dim_vec();
    return storage = getDimVec(v);
}

template <class T> bool kept_as_is(const matrix<T>& m, const std::vector<long>& dims) {
    return m.dim_vec() == dims && m.is_standard_format();
}

// True when a reused array already has the dimensions in standard layout, so that resizing it
// would change nothing.
bool resize_kept(const za_obj& v, int code, const std::vector<long>& dims) {
    bool kept = false;
    if (with_dense_element_type(code, [&]<class T>() { kept = kept_as_is(v.payload<matrix<T>>(), dims); }))
        return kept;
    return code == ZA_STRING && kept_as_is(v.payload<matrix<std::string>>(), dims);
}

// Whether an operand of dims `from` expands into dims `to` (each extent equal or 1).
bool expands_into(const std::vector<long>& from, const std::vector<long>& to) {
    const std::size_t n = std::max(from.size(), to.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The test runs one way and takes missing trailing extents as 1: 1x4 expands into 3x4, but
        // 3x4 does not expand into 1x4.
        const long f = i < from.size() ? from[i] : 1, t = i < to.size() ? to[i] : 1;
        if (f != t && f != 1) return false;
    }
    return true;
}

}  // namespace

const char* operator_symbol(arith_op op) {
    switch (op) {
    case arith_op::plus: return "+";
    case arith_op::minus: return "-";
    case arith_op::times: return ".*";
    case arith_op::rdivide: return "./";
    case arith_op::ldivide: return ".\\";
    case arith_op::mod: return "mod";
    case arith_op::rem: return "rem";
    }
    return "?";
}

int arith_result_code(arith_op op, int a, int b) {
    if ((op == arith_op::plus || op == arith_op::minus) && (is_time_code(a) || is_time_code(b)))
        return time_result_code(op, a, b);
    return dense_result_code(op, a, b);
}

std::vector<long> broadcast_dims(const std::vector<long>& a, const std::vector<long>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    // Starting from the longer vector keeps its extra trailing extents: 3x1 with 1x4x2 gives
    // 3x4x2.
    std::vector<long> r = a.size() > b.size() ? a : b;
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i] && a[i] != 1 && b[i] != 1) math_msg::arg_error("矩阵维数必须一致。");
        // Picking the extent that is not 1 also handles empty operands: 1 against 0 gives 0, while
        // 3 against 0 has already been refused above.
        r[i] = a[i] != 1 ? a[i] : b[i];
    }
    return r;
}

void reset_to_array(za_obj& v, int code, const std::vector<long>& dims) {
    // A private dense array of the right type is reused (its block too when the count is the
    // same); a shared payload, or a date/time one with its own format and zone, is replaced.
    const bool reuse = v.type() == code && v.has_payload() && v.payload_use_count() == 1 && code <= ZA_STRING;
    v.reset(code, !reuse);
    if (reuse && resize_kept(v, code, dims)) return;
    // Numeric, char and logical results are written whole by their kernels.
    std::optional<blocks_for_overwrite> unwritten;
    if (is_dense(code)) unwritten.emplace();
    if (with_dense_element_type(code, [&]<class T>() { v.payload<matrix<T>>().resize(dims); })) return;
    switch (code) {
    case ZA_STRING: v.payload<matrix<std::string>>().resize(dims); break;
    case ZA_DATETIME: v.payload<datetime>().resize(dims); break;
    case ZA_DURATION: v.payload<duration>().resize(dims); break;
    case ZA_CALENDAR_DURATION: v.payload<calendar_duration>().resize(dims); break;
    default: throw std::logic_error("reset_to_array: not an array type code");
    }
}

// The class test comes before the code test, so an operand outside the accepted set is refused
// whatever the code. The integer message covers any refused pair with an integer in it, such as an
// integer with a single.
void refuse_operand_pair(int ca, int cb, int code, const char* name) {
    if (!accepted_code(ca) || !accepted_code(cb))
        math_msg::arg_error("不支持的数据类型。输入应当为数值、逻辑、或字符矩阵。");
    if (code != 0) return;
    if (is_integer_code(ca) || is_integer_code(cb))
        math_msg::arg_error("整数数组只能与相同类型整数或双精度类型数组运算。");
    math_msg::arg_error("运算 '%1$s' 不支持输入类型为 %2$s 和 %3$s 的变量。", name, type_str(ca), type_str(cb));
}

void settle_result_slot(const value_inputs& in, value_outputs& out, int code, bool kernel_can_fail) {
    if (!output_is_an_input(in, out)) return;
    const za_obj& slot = *out[0];
    // k stays -1 when the slot object is neither operand itself; the slot is then replaced.
    const int k = in[0].get() == &slot ? 0 : in[1].get() == &slot ? 1 : -1;
    bool fits = false;
    if (k >= 0 && !kernel_can_fail && is_dense(code) && slot.type() == code && slot.payload_use_count() == 1) {
        std::vector<long> storage_own, storage_other;
        const std::vector<long>& own = operand_dims(in[k], storage_own);
        // The slot's own shape must already be the broadcast shape. A 3x4 slot with a 1x4 partner
        // can be kept; a 1x4 slot with a 3x4 partner cannot, since it would have to grow while
        // still being read.
        fits = expands_into(operand_dims(in[1 - k], storage_other), own) && resize_kept(slot, code, own);
    }
    if (!fits) out[0] = std::make_shared<za_obj>();
}

void reset_to_broadcast(const value_inputs& in, value_outputs& out, int code) {
    std::vector<long> storage_a, storage_b;
    // The dimensions are held by value because resetting out[0] may change the payload they were
    // read from. Incompatible sizes are reported here, before the output is touched.
    const std::vector<long> dims = broadcast_dims(operand_dims(in[0], storage_a), operand_dims(in[1], storage_b));
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    reset_to_array(*out[0], code, dims);
}

template <arith_op Op> void check_operand_types(value_inputs& in, value_outputs& out) {
    const int ca = in[0]->type(), cb = in[1]->type();
    // Refusal comes first, so a rejected pair leaves out[0] as it was.
    refuse_operand_pair(ca, cb, arith_result_code(Op, ca, cb), operator_symbol(Op));
    reset_to_broadcast(in, out, arith_result_code(Op, ca, cb));
}

// The header only declares the template, so an operator used from another source file needs its
// instantiation here, and a new arith_op needs a new line.
template void check_operand_types<arith_op::plus>(value_inputs&, value_outputs&);
template void check_operand_types<arith_op::minus>(value_inputs&, value_outputs&);
template void check_operand_types<arith_op::times>(value_inputs&, value_outputs&);
template void check_operand_types<arith_op::rdivide>(value_inputs&, value_outputs&);
template void check_operand_types<arith_op::ldivide>(value_inputs&, value_outputs&);
template void check_operand_types<arith_op::mod>(value_inputs&, value_outputs&);
template void check_operand_types<arith_op::rem>(value_inputs&, value_outputs&);

}  // namespace zelv::internal

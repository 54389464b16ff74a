/*
 * Routes the two-operand logical calls. After the counts are checked, a sparse operand on either
 * side selects the sparse road and everything else goes to the typed dense dispatch. The dense
 * road settles the result slot, checks the types and shapes the output, then runs a kernel on the
 * pair. A pair without a kernel first has its right operand reduced to a logical array, which
 * always gives a pair that has one.
 */
#include "logical/logical_dispatch.hpp"

#include <stdexcept>
#include <vector>

#include <libintl.h>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/elementwise_impl.hpp"
#include "arith/operand_check.hpp"
#include "arith/type_pair_dispatch.hpp"
#include "message.hpp"

namespace zelv::internal {

namespace {

[[noreturn]] void core_count_error(const char* id) { throw std::invalid_argument(dgettext("zelv_core", id)); }

// Later code indexes in[0], in[1] and out[0] without further tests, so this has to run first. Zero
// or one input is too few, three or more too many.
void check_counts(const value_inputs& in, const value_outputs& out) {
    if (in.size() <= 1) core_count_error("输入参数过少。");
    if (in.size() != 2) core_count_error("输入参数过多。");
    if (out.empty()) core_count_error("输出参数过少。");
    if (out.size() != 1) core_count_error("输出参数过多。");
}

// Real numeric, char and logical: the classes that have a truth value element by element.
bool has_truth_code(int c) { return is_real_numeric(c) || c == ZA_CHAR || c == ZA_LOGICAL; }

// Types that get the type-pair message rather than the unsupported-type one.
bool known_code(int c) {
    return is_dense(c) || c == ZA_STRING || c == ZA_HANDLE || is_sparse(c) || is_time_code(c) || c == ZA_CATEGORICAL;
}

template <logic_op Op> void logical_entry(value_inputs& in, value_outputs& out) {
    check_counts(in, out);
    if (is_sparse(in[0]->type()) || is_sparse(in[1]->type())) sparse_logical<Op>(in, out);
    else dispatch_type_pair<Op>(in, out);
}

template <class T> std::shared_ptr<const za_obj> truth_array(const matrix<T>& src) {
    matrix<bool>* out;
    {
        const blocks_for_overwrite unwritten;
        out = new matrix<bool>(src.dim_vec());
    }
    // Wrapped before it is filled, because truth() can throw on a NaN. The wrapper is const, so
    // the loops write through the raw pointer o taken from the matrix.
    auto result = std::make_shared<const za_obj>(ZA_LOGICAL, out);
    bool* o = out->data();
    if (src.is_contiguous()) {
        const T* p = src.data();
        // Each chunk writes just its own range of o, so chunks may run in parallel without
        // locking.
        engine::run_items(src.size(), memory_bound_parallel_threshold, [&](long first, long last) {
            for (long i = first; i < last; ++i) o[i] = truth(p[i]);
        });
    } else {
        // A view with gaps has no single run of memory to index; the iterator steps over the gaps
        // while i counts positions in the packed output.
        long i = 0;
        for (auto it = src.begin(), e = src.end(); it != e; ++it) o[i++] = truth(*it);
    }
    return result;
}

}  // namespace

std::shared_ptr<const za_obj> truth_values(const za_obj& v) {
    return visit_dense<is_dense_real>(
        v.type(), [&]<class T>() { return truth_array(v.payload<matrix<T>>()); },
        []() -> std::shared_ptr<const za_obj> { throw std::logic_error("truth_values: not a real dense type"); });
}

// Declared noreturn in truth_rules.hpp, so this relies on arg_error throwing.
void nan_to_logical_error() { math_msg::arg_error("NaN 值无法转换为逻辑值。"); }

const char* logical_symbol(logic_op op) {
    switch (op) {
    case logic_op::and_op: return "&";
    case logic_op::or_op: return "|";
    case logic_op::xor_op: return "xor";
    }
    // Reached only by a value outside the three enumerators.
    return "?";
}

// Checks run from types to shapes, and the output is touched last, so a refused call leaves out[0]
// as it was.
template <logic_op Op> void check_operand_types(value_inputs& in, value_outputs& out) {
    const int ca = in[0]->type(), cb = in[1]->type();
    if (!known_code(ca) || !known_code(cb))
        math_msg::arg_error("不支持的数据类型。输入应当为数值、逻辑、或字符矩阵。");
    if (!has_truth_code(ca) || !has_truth_code(cb)) {
        // An integer beside an operand without truth values gets the integer message: int32 with
        // complex double lands here, while double with complex double gets the message that names
        // both types.
        if (is_integer_code(ca) || is_integer_code(cb))
            math_msg::arg_error("整数数组只能与相同类型整数或双精度类型数组运算。");
        math_msg::arg_error("运算 '%1$s' 不支持输入类型为 %2$s 和 %3$s 的变量。", logical_symbol(Op), type_str(ca),
                            type_str(cb));
    }
    // Computed before the slot is reset, since shapes that do not expand must fail first. A 3x1
    // and a 1x4 operand give 3x4.
    const std::vector<long> dims = broadcast_dims(getDimVec(in[0]), getDimVec(in[1]));
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    reset_to_array(*out[0], ZA_LOGICAL, dims);
}

template <logic_op Op> void dispatch_type_pair(value_inputs& in, value_outputs& out) {
    check_counts(in, out);
    const int ca = in[0]->type(), cb = in[1]->type();
    // The truth of a NaN fails the call part way through the elements.
    settle_result_slot(in, out, ZA_LOGICAL, is_floating_code(ca) || is_floating_code(cb));
    // Resets out[0], so it must follow the settling of the slot, which may be shared with an
    // operand.
    check_operand_types<Op>(in, out);
    za_obj& result = *out[0];
    // Ends the call before any element is read, so a NaN scalar against an empty array gives an
    // empty result and no error.
    if (result.payload<matrix<bool>>().size() == 0) return;
    if (has_logical_kernel(ca, cb)) {
        logical_driver_of<Op>(ca, cb)(*in[0], *in[1], result);
        return;
    }
    // Both truths are taken in full either way, so a NaN on either side still fails the call.
    const auto b = truth_values(*in[1]);
    // For int32 with double, the right side is now logical, so the (int32, logical) driver
    // applies. The local b keeps the temporary array alive during the call.
    logical_driver_of<Op>(ca, ZA_LOGICAL)(*in[0], *b, result);
}

// The two templates are defined in this unit and only declared in the header, so other units can
// link just the operators instantiated here.
#define ZV_INSTANTIATE_LOGICAL(OP)                                          \
    template void check_operand_types<OP>(value_inputs&, value_outputs&);  \
    template void dispatch_type_pair<OP>(value_inputs&, value_outputs&);
ZV_INSTANTIATE_LOGICAL(logic_op::and_op)
ZV_INSTANTIATE_LOGICAL(logic_op::or_op)
ZV_INSTANTIATE_LOGICAL(logic_op::xor_op)
#undef ZV_INSTANTIATE_LOGICAL

void logical_and(value_inputs& in, value_outputs& out) { logical_entry<logic_op::and_op>(in, out); }
void logical_or(value_inputs& in, value_outputs& out) { logical_entry<logic_op::or_op>(in, out); }
void logical_xor(value_inputs& in, value_outputs& out) { logical_entry<logic_op::xor_op>(in, out); }

}  // namespace zelv::internal

// Counts, the operand screen and the result of the two-input elementwise builtins.
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/element_types.hpp"
#include "arith/operand_check.hpp"
#include "arith/type_pair_dispatch.hpp"
#include "binary_builtins.hpp"
#include "message.hpp"

namespace zelv::internal::binary {

namespace {

// Numeric, char, logical and string arrays, handles, sparse, date and time and categorical
// arrays: the kinds that get a type-pair message rather than the unsupported-type one.
bool known_kind(int code) {
    return (code >= ZA_INT8 && code <= ZA_LOGICAL) || code == ZA_STRING || code == ZA_HANDLE ||
           (code >= ZA_SPARSE_DOUBLE && code <= ZA_SPARSE_LOGICAL) || code == ZA_DATETIME || code == ZA_DURATION ||
           code == ZA_CALENDAR_DURATION || code == ZA_CATEGORICAL;
}

// The dims of a dense array, read in place; null for other kinds.
const std::vector<long>* dense_dims(const za_obj& v) {
    const std::vector<long>* dims = nullptr;
    if (v.has_payload()) with_dense_element_type(v.type(), [&]<class T>() { dims = &v.payload<matrix<T>>().dim_vec(); });
    return dims;
}

}  // namespace

void screen_operands(int a, int b) {
    if (!known_kind(a) || !known_kind(b)) msg::arg_error("不支持的数据类型。输入应当为数值、逻辑、或字符矩阵。");
}

void refuse_pair(const char* name, int a, int b) {
    if (is_integer_code(a) || is_integer_code(b)) msg::arg_error("整数数组只能与相同类型整数或双精度类型数组运算。");
    msg::arg_error("运算 '%1$s' 不支持输入类型为 %2$s 和 %3$s 的变量。", name, type_str(a), type_str(b));
}

bool prepare_result(const value_inputs& in, value_outputs& out, int code) {
    // Two dense operands of one shape, the usual call, give their shape as it is.
    const std::vector<long>* da = dense_dims(*in[0]);
    const std::vector<long>* db = dense_dims(*in[1]);
    std::vector<long> broadcast;
    if (!da || !db || *da != *db) {
        broadcast = broadcast_dims(getDimVec(in[0]), getDimVec(in[1]));
        da = &broadcast;
    }
    const std::vector<long>& dims = *da;
    // A result slot that holds an operand gets a value of its own; the operand stays readable.
    if (!out[0] || output_is_an_input(in, out)) out[0] = std::make_shared<za_obj>();
    reset_to_array(*out[0], code, dims);
    for (long d : dims)
        if (d == 0) return false;
    return true;
}

}  // namespace zelv::internal::binary

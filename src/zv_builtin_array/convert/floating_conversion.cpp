// single and double over the shared numeric cast; double also reads string arrays as numbers
// and gives the codes of categorical arrays.
#include <cctype>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <limits>
#include <string>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "convert.hpp"
#include "../text/text.hpp"

namespace zelv::internal {

// Turns a value into double or single precision by sorting its type code into three groups:
// already of the wanted precision, castable, or refused. The first group is returned as a new
// za_obj built from the input, the second gets a target code that keeps its complex and sparse
// form and goes through matrix_numeric_cast, and the third ends in an argument error. The double
// entry handles strings and categoricals itself before it hands the rest to convert_to_double. The
// two builtins check the argument counts before they touch in[0] or out[0].
const char* const k_single_help =
    "\n"
    "single 单精度数组。\n"
    "\n"
    "    Y = single(X) 将 X 的值转换为单精度。\n"
    "\n"
    "示例：\n"
    "    single(3)     % 结果为单精度的 3\n"
    "    single('3')   % 结果为单精度的 51\n";

const char* const k_double_help =
    "\n"
    "double 双精度数组。\n"
    "\n"
    "    Y = double(X) 将 X 的值转换为双精度。\n"
    "    X 为字符串数组时，每个元素的文本读作数值，无法转换的元素为 NaN。\n"
    "\n"
    "示例：\n"
    "    double(int8(5))\n"
    "    double(\"3.5\")\n";

namespace {

// Being noreturn lets the switches below leave target at 0 in their default branch: no cast is
// reached with that value.
[[noreturn]] void unsupported(const char* op, int type) {
    msg::arg_error("运算 '%1$s' 不支持输入类型为 %2$s 的变量。", op, type_str(type));
}

std::shared_ptr<za_obj> categorical_codes(const za_obj& value) {
    // The codes are made contiguous first, since the loop below reads them by one linear index;
    // the result keeps their dimensions.
    const matrix<long> codes = value.payload<categorical>().codes_.contiguous();
    auto* m = new matrix<double>(codes.dim_vec());
    auto result = std::make_shared<za_obj>(ZA_DOUBLE, m);
    for (long i = 0, n = codes.size(); i < n; ++i) (*m)[i] = static_cast<double>(codes[i]);
    return result;
}

}  // namespace

void drop_stored_zeros(za_obj& value) {
    switch (value.type()) {
        case ZA_SPARSE_DOUBLE: value.payload<sparse_matrix<double>>().compress(false); break;
        case ZA_SPARSE_SINGLE: value.payload<sparse_matrix<float>>().compress(false); break;
        case ZA_SPARSE_COMPLEX_DOUBLE: value.payload<sparse_matrix<std::complex<double>>>().compress(false); break;
        case ZA_SPARSE_COMPLEX_SINGLE: value.payload<sparse_matrix<std::complex<float>>>().compress(false); break;
        case ZA_SPARSE_LOGICAL: value.payload<sparse_matrix<bool>>().compress(false); break;
        default: break;
    }
}

// Inputs that are double already have no case here and would be refused, so callers must deal with
// them first, as builtin_double does.
void convert_to_double(convert_inputs& in, convert_outputs& out, bool parallel) {
    const int t = in[0]->type();
    int target = 0;
    switch (t) {
        case ZA_INT8: case ZA_INT16: case ZA_INT32: case ZA_INT64:
        case ZA_UINT8: case ZA_UINT16: case ZA_UINT32: case ZA_UINT64:
        case ZA_SINGLE: case ZA_CHAR: case ZA_LOGICAL: target = ZA_DOUBLE; break;
        case ZA_COMPLEX_SINGLE: target = ZA_COMPLEX_DOUBLE; break;
        case ZA_SPARSE_SINGLE: case ZA_SPARSE_LOGICAL: target = ZA_SPARSE_DOUBLE; break;
        case ZA_SPARSE_COMPLEX_SINGLE: target = ZA_SPARSE_COMPLEX_DOUBLE; break;
        default: unsupported("double", t);
    }
    // The scope object has to be alive while the cast runs, so it is declared before it and lasts
    // to the end of the function.
    const cast_execution_scope mode(parallel ? cast_execution::automatic : cast_execution::serial);
    out[0] = matrix_numeric_cast(in[0], target);
}

void builtin_double(convert_inputs& in, convert_outputs& out) {
    check_convert_counts(in, out, 1, 1);
    const auto& x = in[0];
    switch (x->type()) {
        case ZA_DOUBLE: case ZA_COMPLEX_DOUBLE: case ZA_SPARSE_DOUBLE: case ZA_SPARSE_COMPLEX_DOUBLE:
            out[0] = std::make_shared<za_obj>(*x);
            return;
        case ZA_STRING: out[0] = string_array_to_double(*x); return;
        case ZA_CATEGORICAL: out[0] = categorical_codes(*x); return;
        default: convert_to_double(in, out, true);
    }
}

void builtin_single(convert_inputs& in, convert_outputs& out) {
    check_convert_counts(in, out, 1, 1);
    const auto& x = in[0];
    int target = 0;
    switch (x->type()) {
        case ZA_SINGLE: case ZA_COMPLEX_SINGLE: case ZA_SPARSE_SINGLE: case ZA_SPARSE_COMPLEX_SINGLE:
            out[0] = std::make_shared<za_obj>(*x);
            return;
        case ZA_INT8: case ZA_INT16: case ZA_INT32: case ZA_INT64:
        case ZA_UINT8: case ZA_UINT16: case ZA_UINT32: case ZA_UINT64:
        case ZA_DOUBLE: case ZA_CHAR: case ZA_LOGICAL: target = ZA_SINGLE; break;
        case ZA_COMPLEX_DOUBLE: target = ZA_COMPLEX_SINGLE; break;
        case ZA_SPARSE_DOUBLE: case ZA_SPARSE_LOGICAL: target = ZA_SPARSE_SINGLE; break;
        case ZA_SPARSE_COMPLEX_DOUBLE: target = ZA_SPARSE_COMPLEX_SINGLE; break;
        default: unsupported("single", x->type());
    }
    out[0] = matrix_numeric_cast(x, target);
    // Narrowing can turn a stored nonzero into zero: 1e-50 lies below the smallest float, about
    // 1.4e-45. The double path needs no such step, because each nonzero float stays nonzero when
    // widened.
    if (target == ZA_SPARSE_SINGLE || target == ZA_SPARSE_COMPLEX_SINGLE) drop_stored_zeros(*out[0]);
}

}  // namespace zelv::internal

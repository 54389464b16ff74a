// cast(A, NEWCLASS) and cast(A, 'like', Y): the target code and its refusals; the element
// conversion is the shared numeric cast.
#include <stdexcept>
#include <string>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "convert.hpp"

namespace zelv::internal {

const char* const k_cast_help =
    "\n"
    "cast 将变量转换为不同的数据类型。\n"
    "\n"
    "    B = cast(A, NEWCLASS) 将 A 转换为 NEWCLASS 类型。A 可以是整数、浮点数、字符或逻辑数组。\n"
    "    NEWCLASS 为浮点类型名时，复数 A 的结果仍为复数（例如复数 A 与 'single' 得到复数单精度）。\n"
    "    NEWCLASS 可为 'int8'、'int16'、'int32'、'int64'、'uint8'、'uint16'、'uint32'、'uint64'、\n"
    "    'double'、'single'、'char' 或 'logical'。\n"
    "\n"
    "    B = cast(A, 'like', Y) 将 A 转换为与 Y 相同的数据类型和稀疏性；只有 A 与 Y 都为实数时\n"
    "    结果才是实数。\n"
    "\n"
    "示例：\n"
    "    a = int32(5);\n"
    "    b = cast(a, 'int64')\n";

namespace {

bool is_complex_code(int t) {
    return t == ZA_COMPLEX_DOUBLE || t == ZA_COMPLEX_SINGLE || t == ZA_SPARSE_COMPLEX_DOUBLE ||
           t == ZA_SPARSE_COMPLEX_SINGLE;
}
// A range test, so it depends on the sparse codes being adjacent, with these two as the first and
// last.
bool is_sparse_code(int t) { return t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL; }

[[noreturn]] void not_supported(int from, int to) {
    msg::arg_error("不支持将 %1$s 转化为 %2$s。", type_str(from), type_str(to));
}

}  // namespace

// Settles the target code f in steps, refuses combinations that cannot work, then leaves the
// conversion to matrix_numeric_cast. The order matters, since each step reads f as the previous
// one left it.
void builtin_cast(convert_inputs& in, convert_outputs& out) {
    check_convert_counts(in, out, 2, 3);
    std::string name;
    try {
        name = in[1]->as_string();
    } catch (const std::invalid_argument&) {
        msg::arg_error("参数 2 必须为字符串或字符数组。");
    }
    const auto& a = in[0];
    const int h = a->type();
    int f = 0;
    if (in.size() == 3) {
        if (name != "like") msg::arg_error("当输入参数个数为 3 时，参数 2 必须为 'like'。");
        // With 'like' the code of Y is used directly, so a sparse or complex Y passes its kind on.
        f = in[2]->type();
    } else {
        f = type_id(name);
        // Complex types cannot be asked for by name; they come from a complex A or from 'like'.
        if (f == 0 || f == ZA_COMPLEX_DOUBLE || f == ZA_COMPLEX_SINGLE)
            msg::arg_error("参数 2 必须是可以识别的类型名，例如 'double' 或 'single'。");
        // A name says nothing about sparsity, so a sparse A keeps its own. Integer names have no
        // sparse form and stay as they are, to be refused below.
        if (is_sparse_code(h)) {
            if (f == ZA_DOUBLE) f = ZA_SPARSE_DOUBLE;
            else if (f == ZA_SINGLE) f = ZA_SPARSE_SINGLE;
            else if (f == ZA_LOGICAL) f = ZA_SPARSE_LOGICAL;
        }
    }
    const bool complex = is_complex_code(h);
    // Relies on each complex code lying two above its real one. A complex A with 'single' goes
    // from ZA_SINGLE to ZA_COMPLEX_SINGLE, and a real Y after 'like' is raised the same way, so
    // imaginary parts are kept. It must follow the name check, which refuses complex codes.
    if (complex && (f == ZA_DOUBLE || f == ZA_SINGLE || f == ZA_SPARSE_DOUBLE || f == ZA_SPARSE_SINGLE)) f += 2;

    if ((h == ZA_LOGICAL || h == ZA_SPARSE_LOGICAL) && f == ZA_CHAR) not_supported(h, f);
    if (complex && (f == ZA_LOGICAL || f == ZA_SPARSE_LOGICAL)) msg::arg_error("无法将复数值转换为逻辑值。");
    if (is_sparse_code(h) && f >= ZA_INT8 && f <= ZA_UINT64) msg::arg_error("尝试转换为未实现的稀疏类型。");
    // Tests the final f, so it covers both a sparse A and a sparse Y given after 'like'.
    if (getDim(a) > 2 && is_sparse_code(f)) msg::arg_error("不能将 N 维数组转换为稀疏数组。");

    std::shared_ptr<za_obj> result = matrix_numeric_cast(a, f);
    // A null result means that the shared cast has no such conversion. The message names f after
    // the adjustments above, which can differ from the type asked for.
    if (!result) not_supported(h, f);
    // A new sparse result (not one sharing A's payload) may hold entries rounded to zero.
    if (is_sparse_code(f) && result->payload_ptr() != a->payload_ptr()) drop_stored_zeros(*result);
    out[0] = std::move(result);
}

}  // namespace zelv::internal

// maxk and mink: argument counts, k, the dimension and 'ComparisonMethod', the refused types,
// the logical round trip through int8, and the choice of the selection kernel.
#include <complex>
#include <cstdint>
#include <string>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "../message.hpp"
#include "select_k.hpp"

namespace zelv::maxk {

using internal::is_text_scalar;

namespace {

using internal::msg::arg_error;

// k, then an optional dimension, then one 'ComparisonMethod' pair; later inputs are not read.
void parse_maxk_mink_options(const inputs_t& in, std::int64_t& k, std::int64_t& dim, std::int32_t& method) {
    // A k that cannot be converted gets the same message as a negative one, so the caller sees a
    // single error for every bad k.
    try {
        k = in[1]->as_int();
    } catch (const std::exception&) {
        arg_error("要返回的元素数目必须为非负整数。");
    }
    if (k < 0) arg_error("要返回的元素数目必须为非负整数。");
    // With only A and k given, dim and method keep the caller's presets, -1 and 0.
    if (in.size() == 2) return;
    std::size_t name = 2;
    // The type of the third input decides its role: maxk(A,3,2) reads it as the dimension, while
    // maxk(A,3,'ComparisonMethod','abs') leaves name at 2.
    if (is_real_numeric(in[2]->type()) || in[2]->type() == ZA_COMPLEX_DOUBLE || in[2]->type() == ZA_COMPLEX_SINGLE) {
        std::int64_t d = 0;
        try {
            d = in[2]->as_int();
        } catch (const std::exception&) {
            arg_error("维度参数必须为正整数。");
        }
        // Refusing zero and negatives keeps -1 free to mean "no dimension given". There is no
        // upper limit here, because the kernel answers a dimension beyond the array with a copy of
        // A.
        if (d <= 0) arg_error("维度参数必须为正整数。");
        dim = d;
        if (in.size() == 3) return;
        name = 3;
    }
    // Guards the in[name + 1] reads below. With a dimension and four inputs name is 3, and 4 >= 4
    // reports a name without its value.
    if (name + 1 >= in.size()) arg_error("输入参数的数目不正确。参数名称和值必须成对出现。");
    if (!is_text_scalar(*in[name]) || !is_text_scalar(*in[name + 1]))
        arg_error("ComparisonMethod 参数名称和值必须为字符串或字符数组。");
    if (in[name]->as_string() != "ComparisonMethod") arg_error("参数名称必须为 'ComparisonMethod'。");
    const std::string value = in[name + 1]->as_string();
    // These codes index by_method directly, so they must match the order of select_k_members.
    if (value == "auto") method = 0;
    else if (value == "real") method = 1;
    else if (value == "abs") method = 2;
    else arg_error("'ComparisonMethod' 值必须为 'auto'、'abs' 或 'real'。");
}

select_k_members members_for(int code) {
    // The last callable is the fallback and yields the char kernels, so the caller has to refuse
    // unsupported codes before asking for members.
    return visit_dense<is_dense_numeric>(
        code, []<class T>() { return members_of<T>(); }, [] { return members_of<char>(); });
}

void maxk_mink_impl(const inputs_t& in, outputs_t& out, bool smallest) {
    if (in.size() < 2) internal::msg::core_arg_error("输入参数过少。");
    if (out.empty()) internal::msg::core_arg_error("输出参数过少。");
    if (out.size() > 2) internal::msg::core_arg_error("输出参数过多。");
    std::int64_t k = 0, dim = -1;
    std::int32_t method = 0;
    parse_maxk_mink_options(in, k, dim, method);
    // Keeps the type of the original input, since a may become an int8 copy below and the result
    // still has to be cast back.
    const int code = in[0]->type();
    if (is_sparse(code)) arg_error("暂不支持稀疏矩阵。");
    // String arrays have no ordering here either: refused like every other type without a kernel.
    if (!is_dense(code)) arg_error("不支持的数据类型。");
    std::shared_ptr<const za_obj> a = in[0];
    // The kernels have no logical instantiation; as int8, false and true order as 0 and 1.
    if (code == ZA_LOGICAL) a = internal::matrix_numeric_cast(a, ZA_INT8);
    // The second index is the direction: mink with 'abs' calls by_method[2][0], maxk with the
    // default method by_method[0][1].
    members_for(a->type()).by_method[method][smallest ? 0 : 1](a, out, k, dim);
    // Only the values return to logical; the positions in out[1], when requested, stay double.
    if (code == ZA_LOGICAL) out[0] = internal::matrix_numeric_cast(out[0], ZA_LOGICAL);
}

void builtin_maxk(inputs_t& in, outputs_t& out) { maxk_mink_impl(in, out, false); }
void builtin_mink(inputs_t& in, outputs_t& out) { maxk_mink_impl(in, out, true); }

const builtin_row builtin_table[] = {
    {"maxk", builtin_maxk,
     "\nmaxk 计算数组的 k 个最大元素。\n\n"
     "    B = maxk(A,k) 返回 A 的 k 个最大元素，按降序排列。\n"
     "    - 如果 A 为向量，则 B 为向量。\n"
     "    - 如果 A 为矩阵，则 B 的各列为 A 每一列的 k 个最大元素。\n"
     "    - 如果 A 为多维数组，则沿第一个长度不为 1 的维度计算。\n"
     "    B = maxk(A,k,dim) 沿维度 dim 计算。\n"
     "    B = maxk(___,'ComparisonMethod',c) 指定比较方法：\n"
     "    - 'auto'（默认）：A 为实数时按 real(A) 比较，A 为复数时按 abs(A) 比较。\n"
     "    - 'real'：按实部比较，实部相等时按虚部比较。\n"
     "    - 'abs'：按模比较，模相等时按 (-π,π] 区间内的相位角比较。\n"
     "    [B,I] = maxk(___) 同时返回所选元素沿该维度的索引 I。\n\n"
     "    注意：目前暂不支持稀疏矩阵。\n\n示例：\n    A = 1:10;\n    B = maxk(A,3)  // 返回 10 9 8\n"},
    {"mink", builtin_mink,
     "\nmink 计算数组的 k 个最小元素。\n\n"
     "    B = mink(A,k) 返回 A 的 k 个最小元素，按升序排列。\n"
     "    - 如果 A 为向量，则 B 为向量。\n"
     "    - 如果 A 为矩阵，则 B 的各列为 A 每一列的 k 个最小元素。\n"
     "    - 如果 A 为多维数组，则沿第一个长度不为 1 的维度计算。\n"
     "    B = mink(A,k,dim) 沿维度 dim 计算。\n"
     "    B = mink(___,'ComparisonMethod',c) 指定比较方法：\n"
     "    - 'auto'（默认）：A 为实数时按 real(A) 比较，A 为复数时按 abs(A) 比较。\n"
     "    - 'real'：按实部比较，实部相等时按虚部比较。\n"
     "    - 'abs'：按模比较，模相等时按 (-π,π] 区间内的相位角比较。\n"
     "    [B,I] = mink(___) 同时返回所选元素沿该维度的索引 I。\n\n"
     "    注意：目前暂不支持稀疏矩阵。\n\n示例：\n    A = 1:10;\n    B = mink(A,3)  // 返回 1 2 3\n"},
};

// Passes the table to the registrar during static initialization, so the table has to be defined
// above it.
const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::maxk

// The ASSUMEDTYPE argument shared by every bit builtin, and the element message of a double
// operand outside it.
#include <stdexcept>
#include <string>

#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "bits/bits.hpp"

namespace zelv::internal::bits {

void parse_assumed_type(const value_inputs& in, int operand_code, std::size_t index, int& assumed) {
    if (index >= in.size()) return;
    std::string name;
    try {
        name = in[index]->as_string();
    } catch (const std::invalid_argument&) {
        math_msg::arg_error("ASSUMEDTYPE 必须为整数类型名称。");
    }
    // The whole text must be the name: one with a NUL inside names nothing.
    const int code = name.find('\0') == std::string::npos ? type_id(name) : 0;
    if (!is_integer(code)) math_msg::arg_error("ASSUMEDTYPE 必须为整数类型名称。");
    if (code != operand_code && operand_code != ZA_DOUBLE)
        math_msg::arg_error("不能将整数输入假定为其自己类型以外的任何其他类型。");
    assumed = code;
}

void refuse_double_element() { math_msg::arg_error("双精度输入必须包含 ASSUMEDTYPE 范围内的整数值。"); }

}  // namespace zelv::internal::bits

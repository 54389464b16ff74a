/*
 * Holds the checks the one-input builtins share: argument counts, empty output slots and the
 * refusal of unsupported types.
 */
#include "unary/unary_engine.hpp"

#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "message.hpp"

namespace zelv::internal::unary {

void check_counts(const value_inputs& in, const value_outputs& out, std::size_t max_outputs) {
    if (in.empty()) math_msg::core_arg_error("输入参数过少。");
    if (in.size() > 1) math_msg::core_arg_error("输入参数过多。");
    if (out.empty()) math_msg::core_arg_error("输出参数过少。");
    if (out.size() > max_outputs) math_msg::core_arg_error("输出参数过多。");
}

void ensure_outputs(value_outputs& out) {
    // A slot that already holds an object keeps it, so the caller can assign through each pointer
    // afterwards.
    for (auto& slot : out)
        if (!slot) slot = std::make_shared<za_obj>();
}

void refuse_type(const char* name, int code) {
    math_msg::arg_error("运算 '%1$s' 不支持输入类型为 %2$s 的变量。", name, type_str(code));
}

}  // namespace zelv::internal::unary

// assert(cond) and assert(cond, msg).
#include <stdexcept>

#include "fs_builtins.hpp"

namespace zelv::fs {

void builtin_assert(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 2);
    check_outputs(out, 1);
    std::string message = tr("断言失败！");
    bool cond = false;
    try {
        cond = in[0]->as_bool();
    } catch (const std::invalid_argument&) {
        arg_error("条件输入参数必须可转换为标量逻辑值。");
    }
    // The message is checked whatever the condition, so a bad message never passes unnoticed.
    if (in.size() == 2) {
        try {
            message = in[1]->as_string();
        } catch (const std::invalid_argument&) {
            arg_error("错误信息输入参数必须可转换为字符串标量。");
        }
    }
    if (!cond) throw std::invalid_argument(message);
}

}  // namespace zelv::fs

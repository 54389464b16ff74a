// zelvararoot: the installation folder, derived from the running program.
#include <zelvara/zv_core/za_obj.hpp>

#include "folder_builtins.hpp"
#include "folder_ops.hpp"

namespace zelv::fs {

void builtin_zelvararoot(inputs_t& in, outputs_t& out) {
    if (!in.empty()) core_arg_error("输入参数过多。");
    if (out.empty()) core_arg_error("输出参数过少。");
    if (out.size() > 1) core_arg_error("输出参数过多。");
    out[0] = char_value(installation_root());
}

}  // namespace zelv::fs

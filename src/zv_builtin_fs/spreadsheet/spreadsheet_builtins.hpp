#pragma once
// Worksheet builtins of the file library.
#include "../fs_message.hpp"

namespace zelv::fs {

void builtin_sheetnames(inputs_t& in, outputs_t& out);
void builtin_xlsread(inputs_t& in, outputs_t& out);
void builtin_xlswrite(inputs_t& in, outputs_t& out);

}  // namespace zelv::fs

#pragma once
// The builtin entries of the file library, registered by registration.cpp.
#include "fs_message.hpp"

namespace zelv::fs {

void builtin_disp(inputs_t& in, outputs_t& out);
void builtin_extra_disp(inputs_t& in, outputs_t& out);
void builtin_doc(inputs_t& in, outputs_t& out);
void builtin_error(inputs_t& in, outputs_t& out);
void builtin_error_bk(inputs_t& in, outputs_t& out);
void builtin_warning_bk(inputs_t& in, outputs_t& out);
void builtin_warning(inputs_t& in, outputs_t& out);
void builtin_assert(inputs_t& in, outputs_t& out);
void builtin_sprintf(inputs_t& in, outputs_t& out);
void builtin_fprintf(inputs_t& in, outputs_t& out);
void builtin_format(inputs_t& in, outputs_t& out);
void builtin_message(inputs_t& in, outputs_t& out);

}  // namespace zelv::fs

#pragma once
// The HDF5 builtins, registered by h5_registration.cpp.
#include "../fs_message.hpp"

namespace zelv::fs {

void builtin_h5create(inputs_t& in, outputs_t& out);
void builtin_h5write(inputs_t& in, outputs_t& out);
void builtin_h5writeatt(inputs_t& in, outputs_t& out);
void builtin_h5read(inputs_t& in, outputs_t& out);
void builtin_h5readatt(inputs_t& in, outputs_t& out);

// Writers return nothing: exactly the one no-result slot.
void h5_check_no_result(const outputs_t& out);

}  // namespace zelv::fs

#pragma once
// The HDF5 builtins, in their own library; hdf5_table.cpp registers them.
#include <string>

#include "../fs_message.hpp"

namespace zelv::fs {

using h5_builtin_fn = void (*)(inputs_t&, outputs_t&);

// Their order in zv_h5_builtin_entries, the one name the library is looked up by.
enum class h5_builtin { create, write, writeatt, read, readatt, info, disp, count };

void builtin_h5create(inputs_t& in, outputs_t& out);
void builtin_h5write(inputs_t& in, outputs_t& out);
void builtin_h5writeatt(inputs_t& in, outputs_t& out);
void builtin_h5read(inputs_t& in, outputs_t& out);
void builtin_h5readatt(inputs_t& in, outputs_t& out);
void builtin_h5info(inputs_t& in, outputs_t& out);
void builtin_h5disp(inputs_t& in, outputs_t& out);

// File and location of h5info and h5disp, and the count of leading positional inputs.
void h5_describe_args(const inputs_t& in, std::string& file, std::string& loc, std::size_t& positional);

// Writers return nothing: exactly the one no-result slot.
void h5_check_no_result(const outputs_t& out);

}  // namespace zelv::fs

extern "C" const zelv::fs::h5_builtin_fn zv_h5_builtin_entries[static_cast<int>(zelv::fs::h5_builtin::count)];

// The library's one entry: the HDF5 builtins in h5_builtin order.
#include "h5_builtins.hpp"

extern "C" const zelv::fs::h5_builtin_fn zv_h5_builtin_entries[static_cast<int>(zelv::fs::h5_builtin::count)] = {
    zelv::fs::builtin_h5create, zelv::fs::builtin_h5write, zelv::fs::builtin_h5writeatt, zelv::fs::builtin_h5read,
    zelv::fs::builtin_h5readatt, zelv::fs::builtin_h5info, zelv::fs::builtin_h5disp,
};

// The entries of the special-function builtins, in the table's order, for the table's library
// to call through once it has opened this one.
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "sf_builtins.hpp"
#include "sf_entries.hpp"

namespace zelv::sf {

extern "C" [[gnu::visibility("default")]] const BuiltinFunction zv_sf_builtin_entries[] = {
#define ZV_SF_ENTRY(name, entry, help) &entry,
    ZV_SF_BUILTINS(ZV_SF_ENTRY)
#undef ZV_SF_ENTRY
};

}  // namespace zelv::sf

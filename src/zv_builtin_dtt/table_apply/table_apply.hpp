#pragma once
// Builtins that apply functions to tables, split and merge their variables and mark missing values.
#include "tables/tabular_support.hpp"

#include <atomic>

#include <zelvara/zv_core/table.hpp>

namespace zelv::internal::tables {

// A builtin of another library looked up by name at its first use and kept in slot; a failed
// lookup raises and is tried again at the next use.
BuiltinFunction cached_builtin(const char* name, std::atomic<BuiltinFunction>& slot);

void builtin_varfun(inputs& in, outputs& out);
void builtin_rowfun(inputs& in, outputs& out);
void builtin_splitvars(inputs& in, outputs& out);
void builtin_mergevars(inputs& in, outputs& out);
void builtin_standardizeMissing(inputs& in, outputs& out);
void builtin_stack(inputs& in, outputs& out);
void builtin_rows2vars(inputs& in, outputs& out);
void builtin_groupcounts(inputs& in, outputs& out);
void builtin_summary(inputs& in, outputs& out);

}  // namespace zelv::internal::tables

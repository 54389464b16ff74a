#pragma once
// Struct builtins: construction, field assignment along a path, field queries and reordering.
#include <memory>
#include <string>
#include <vector>

#include "../index/assign_convert.hpp"

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using struct_inputs = std::vector<std::shared_ptr<const za_obj>>;
using struct_outputs = std::vector<std::shared_ptr<za_obj>>;

// A struct, a void value, or a numeric, char, logical, string or cell array without elements.
bool is_struct_or_empty(const za_obj& v);

// Field assignment: in = [target, name1, ..., namek, value] for structs, [target, selector,
// value] for tables, timetables and extern values. in_place changes in[0]'s value object and
// writes no output; otherwise out[0] receives the changed copy.
void setfield_impl(struct_inputs& in, struct_outputs& out, bool in_place);
void builtin_setfield(struct_inputs& in, struct_outputs& out);
void builtin_setfield_inplace(struct_inputs& in, struct_outputs& out);

void builtin_struct(struct_inputs& in, struct_outputs& out);
void builtin_getfield(struct_inputs& in, struct_outputs& out);
void builtin_isfield(struct_inputs& in, struct_outputs& out);
void builtin_fieldnames(struct_inputs& in, struct_outputs& out);
void builtin_rmfield(struct_inputs& in, struct_outputs& out);
void builtin_orderfields(struct_inputs& in, struct_outputs& out);

extern const char* const k_setfield_help;
extern const char* const k_struct_help;
extern const char* const k_getfield_help;
extern const char* const k_isfield_help;
extern const char* const k_fieldnames_help;
extern const char* const k_rmfield_help;
extern const char* const k_orderfields_help;

}  // namespace zelv::internal

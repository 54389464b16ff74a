#pragma once
// The builtins of this library, in the builtin calling form; registered by registration.cpp.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal::misc {

using builtin_inputs = std::vector<std::shared_ptr<const za_obj>>;
using builtin_outputs = std::vector<std::shared_ptr<za_obj>>;

void feature(builtin_inputs& in, builtin_outputs& out);
void dotAssign(builtin_inputs& in, builtin_outputs& out);
void dotReference(builtin_inputs& in, builtin_outputs& out);
void feval_overload(builtin_inputs& in, builtin_outputs& out);
void foreach_init(builtin_inputs& in, builtin_outputs& out);
void foreach_iterate(builtin_inputs& in, builtin_outputs& out);
void if_expr(builtin_inputs& in, builtin_outputs& out);
void magic_end(builtin_inputs& in, builtin_outputs& out);
void switch_case_match(builtin_inputs& in, builtin_outputs& out);

// Writes value into output slot k: by value assignment into the slot's value, or into a new
// value when the slot is empty.
void set_output(builtin_outputs& out, std::size_t k, za_obj&& value);

}  // namespace zelv::internal::misc

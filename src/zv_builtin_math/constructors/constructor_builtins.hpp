/*
 * Gives the array constructors, constants and limits one common signature, which lets
 * builtin_table hold them all as the same kind of function pointer. Inputs are shared and
 * read-only; results go into slots of out.
 */
#pragma once
// Entries of the array constructors, the constants and the floating-point limits.
#include <memory>
#include <vector>

namespace zelv {
// A forward declaration is enough here, as the signatures only name shared pointers to it.
class za_obj;
}

namespace zelv::internal {

using ctor_inputs = std::vector<std::shared_ptr<const za_obj>>;
using ctor_outputs = std::vector<std::shared_ptr<za_obj>>;

void builtin_zeros(ctor_inputs& in, ctor_outputs& out);
void builtin_ones(ctor_inputs& in, ctor_outputs& out);
void builtin_true(ctor_inputs& in, ctor_outputs& out);
void builtin_false(ctor_inputs& in, ctor_outputs& out);
void builtin_eye(ctor_inputs& in, ctor_outputs& out);
void builtin_inf(ctor_inputs& in, ctor_outputs& out);
void builtin_nan(ctor_inputs& in, ctor_outputs& out);
void builtin_pi(ctor_inputs& in, ctor_outputs& out);
void builtin_e(ctor_inputs& in, ctor_outputs& out);
// Registered under two names, i and j.
void builtin_imaginary_unit(ctor_inputs& in, ctor_outputs& out);
void builtin_realmax(ctor_inputs& in, ctor_outputs& out);
void builtin_realmin(ctor_inputs& in, ctor_outputs& out);
void builtin_flintmax(ctor_inputs& in, ctor_outputs& out);
void builtin_nzmax(ctor_inputs& in, ctor_outputs& out);
void builtin_eps(ctor_inputs& in, ctor_outputs& out);
// intmax and intmin default to int32, whereas realmax and realmin default to double.
void builtin_intmax(ctor_inputs& in, ctor_outputs& out);
void builtin_intmin(ctor_inputs& in, ctor_outputs& out);

}  // namespace zelv::internal

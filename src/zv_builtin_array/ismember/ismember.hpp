#pragma once
// ismember and ismembertol: the builtins and the typed membership core.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using member_inputs = std::vector<std::shared_ptr<const za_obj>>;
using member_outputs = std::vector<std::shared_ptr<za_obj>>;

void builtin_ismember(member_inputs& in, member_outputs& out);
extern const char* const k_ismember_help;

void builtin_ismembertol(member_inputs& in, member_outputs& out);
extern const char* const k_ismembertol_help;

// LIA (A's shape, or rows(A) x 1 by rows) and, with two outputs, LocB for A and B whose
// elements convert to K (dense of K's class; any dense numeric class for the 64-bit
// integer keys). LocB is the lowest matching position, the highest with legacy.
template <class K>
void ismember_typed(const za_obj& a, const za_obj& b, member_outputs& out, bool rows, bool legacy);

}  // namespace zelv::internal

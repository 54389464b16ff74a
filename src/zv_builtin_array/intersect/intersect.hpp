#pragma once
// intersect: the builtin, which setxor also calls directly with an argument list of its
// own (entries 0 and 1 are replaced by the converted operands when classes differ), and
// its typed core over one key type.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using intersect_inputs = std::vector<std::shared_ptr<const za_obj>>;
using intersect_outputs = std::vector<std::shared_ptr<za_obj>>;

void builtin_intersect(intersect_inputs& in, intersect_outputs& out);
extern const char* const k_intersect_help;

// C (of class c_type, dense or sparse, element type K), ia and ib for A and B, whose
// elements convert to K (dense or sparse of K's class; any dense numeric class for the
// 64-bit integer keys).
template <class K>
void intersect_typed(const za_obj& a, const za_obj& b, int c_type, intersect_outputs& out, bool sorted, bool rows);

}  // namespace zelv::internal

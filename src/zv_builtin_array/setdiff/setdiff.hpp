/*
 * Declares the setdiff builtin, which takes shared argument values and an output vector, and its
 * help text.
 */
#pragma once
// setdiff: the builtin.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

void builtin_setdiff(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
extern const char* const k_setdiff_help;

}  // namespace zelv::internal

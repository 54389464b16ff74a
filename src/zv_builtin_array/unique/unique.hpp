#pragma once
// unique and uniquetol: the builtins, which the other set operations also call
// directly with inputs and outputs they build themselves.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

void builtin_unique(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
extern const char* const k_unique_help;

void builtin_uniquetol(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
extern const char* const k_uniquetol_help;

}  // namespace zelv::internal

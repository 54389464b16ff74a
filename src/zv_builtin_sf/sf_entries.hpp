#pragma once
// The exported entries of the special-function builtins, each registered by the library's table.
#include <memory>
#include <vector>

namespace zelv {

class za_obj;

void proto_airy_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void proto_airyzero_zelv(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);

}  // namespace zelv

#pragma once
// The argument reader shared by the array constructors: sizes, then a class name or 'like' p.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

// Replaces dims by the sizes (at least two entries, negative ones passed on) and type by the
// code the trailing class name or prototype selects; type carries the default in.
void parse_constructor_args(std::vector<std::shared_ptr<const za_obj>>& inputs, std::vector<long>& dims, int& type,
                            bool allow_classname);
// Whether the second-to-last input abbreviates 'like'; if so type becomes the last input's code.
bool get_like_type(std::vector<std::shared_ptr<const za_obj>>& inputs, int& type);

}  // namespace zelv::internal

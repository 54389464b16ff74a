#pragma once
// Makes target and value of an indexed assignment compatible before any kernel runs.
#include <memory>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

// May replace either handle by a converted value; the caller's objects are never changed.
void convert_for_assignment(std::shared_ptr<za_obj>& target, std::shared_ptr<const za_obj>& value,
                            bool target_defined);

// Text scalar: a string scalar, or a char array that is empty or one row of two dims.
bool is_text_scalar(const za_obj& value);

}  // namespace zelv::internal

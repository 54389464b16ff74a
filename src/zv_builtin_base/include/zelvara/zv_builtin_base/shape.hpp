#pragma once
// Shape questions about any value: row, column, vector, scalar, colon, empty, dimensions, and
// the size arguments of constructors such as zeros(2,3) or ones([2 3]).
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

bool is_row(const std::shared_ptr<const za_obj>& value);
bool is_column(const std::shared_ptr<const za_obj>& value);
bool is_vector(const std::shared_ptr<const za_obj>& value);
bool is_scalar(const std::shared_ptr<const za_obj>& value);
bool is_colon(const za_obj& value);
bool is_empty(const za_obj& value);

long getDim(const std::shared_ptr<const za_obj>& value);
std::vector<long> getDimVec(const std::shared_ptr<const za_obj>& value);
// The dimensions getDimVec copies, as the value's payload holds them; null for the values whose
// dimensions getDimVec makes (handles) or refuses.
const std::vector<long>* held_dim_vec(const za_obj& value);
// As getDimVec, but a char array counts one text per row: {rows, 1}, {0, 0} when empty.
std::vector<long> getTextDimVec(const std::shared_ptr<const za_obj>& value);

// Size arguments (mode 0) or dimension arguments (other modes).
std::vector<long> get_input_dims(std::vector<std::shared_ptr<const za_obj>>& args, int mode);

}  // namespace zelv::internal

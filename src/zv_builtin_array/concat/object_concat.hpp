#pragma once
// Concatenation of class objects: the elements are numbered across the operands, the numbers
// are concatenated like numbers, and the objects are then picked by number.
#include <vector>

#include "concat/concat.hpp"

namespace zelv::internal {

bool has_object_operand(const value_list& inputs);

struct object_numbering {
    std::vector<const za_obj*> objects;
    std::vector<long> offsets;
};

// One position matrix per operand; empty operands stand as empty doubles.
value_list number_object_elements(const value_list& inputs, object_numbering& numbering);
za_obj objects_at_positions(const object_numbering& numbering, const za_obj& positions);

}  // namespace zelv::internal

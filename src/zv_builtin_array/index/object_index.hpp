#pragma once
// Parenthesis reference, assignment and deletion on arrays of class objects (value and handle).
// The subscripts are worked out on a matrix of element positions, then the elements are moved.
#include <memory>
#include <vector>

#include <zelvara/zv_core/za_type.hpp>

#include "subscript_state.hpp"

namespace zelv::internal {

inline bool is_object_code(int code) { return code == ZA_CLASS || code == ZA_HANDLE; }

// Element positions 1..n of an array of these dims, times sign.
std::shared_ptr<za_obj> element_positions(const std::vector<long>& dims, double sign, double offset = 0);
const std::vector<long>& object_dims(const za_obj& v);

// [A, s1..sk] into out.
void object_reference(const za_inputs& in, za_obj& out);
// [A, s1..sk, V]: A (an object array, or undefined or empty) becomes the changed array.
void object_assignment(za_inputs& in);

// The array of the class of `like` whose element k is element picks[k].second of
// sources[picks[k].first] (a negative source: an element of default values).
za_obj compose_objects(const za_obj& like, const std::vector<const za_obj*>& sources,
                       const std::vector<std::pair<long, long>>& picks, const std::vector<long>& dims);

}  // namespace zelv::internal

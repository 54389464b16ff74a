#pragma once
// Typed assignment and deletion on values whose payload is (or holds) a dense element array.
#include "subscript_state.hpp"

namespace zelv::internal {

// Dense target and value of codes 1-14: the member of the generated type-pair table.
void dense_assign(za_obj& target, const za_obj& value, const array_subscript_state& p, bool defined);
// String, cell, datetime, duration and calendarDuration targets with a value of their own
// type (duration also double milliseconds), or the deletion marker.
void string_assign(za_obj& target, const za_obj& value, const array_subscript_state& p, bool defined);
void cell_assign(za_obj& target, const za_obj& value, const array_subscript_state& p, bool defined);
void datetime_assign(za_obj& target, const za_obj& value, const array_subscript_state& p, bool defined);
void duration_assign(za_obj& target, const za_obj& value, const array_subscript_state& p, bool defined);
void calendar_duration_assign(za_obj& target, const za_obj& value, const array_subscript_state& p, bool defined);

// Deletion from a categorical array works on its codes.
void categorical_delete(za_obj& target, const array_subscript_state& p);
// A text scalar or a categorical value stored as codes of the target's categories; names the
// target lacks are appended (a text never adds to protected categories).
void categorical_assign(za_obj& target, const za_obj& value, const array_subscript_state& p, bool defined);

}  // namespace zelv::internal

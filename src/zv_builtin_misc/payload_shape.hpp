#pragma once
// The payload of a value seen through its shape interface, for the types that have one.
namespace zelv {
class za_obj;
class matrix_base;
class container_base;
}  // namespace zelv

namespace zelv::internal::misc {

// Dense, string, sparse, date/time and categorical arrays; null for every other type.
const matrix_base* array_payload(const za_obj& value);
// Struct, cell, table and timetable arrays; null for every other type.
const container_base* container_payload(const za_obj& value);

}  // namespace zelv::internal::misc

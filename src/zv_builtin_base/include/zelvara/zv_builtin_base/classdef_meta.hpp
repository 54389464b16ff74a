#pragma once
// The metadata of a class, fetched from the kernel's class registry by id or by name, or taken
// from an object array.

#include <memory>

namespace zelv {

class object_meta;
class za_obj;

// Never empty: an id the kernel does not know raises "内部错误。".
std::shared_ptr<object_meta> get_classdef_meta(int class_id);

// The class a class-name text names, or an object array's own class; empty for other values.
// A name without a class, and an object array without metadata, raise their messages.
std::shared_ptr<object_meta> get_classdef_meta(std::shared_ptr<const za_obj> value);

}  // namespace zelv

#pragma once
// Shared by value-class and handle-object arrays: class updates through the kernel, get methods
// and the property listing of the display.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelv {
class za_obj;
class object_meta;
class object_method;
}  // namespace zelv

namespace zelv::internal {

// Throws std::runtime_error with the translated message, %s filled with the full class name.
[[noreturn]] void throw_class_kind_changed(const char* msgid, const object_meta& m);

// Asks the kernel to reload the class of m; m may be replaced.
void request_class_update(std::shared_ptr<object_meta>& m);

// True when the kernel ran the get method and gave a value whose type code is not 0.
bool call_property_getter(const za_obj* value, std::shared_ptr<object_method> getter, std::shared_ptr<za_obj>& result);

// Property lines of a scalar (name: value) or the header and names of any other array.
std::string property_listing(const std::vector<std::pair<std::string, std::shared_ptr<const za_obj>>>& listed,
                             bool scalar, bool loose);

}  // namespace zelv::internal

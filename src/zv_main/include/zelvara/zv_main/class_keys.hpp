#pragma once
// Records of the kernel queries about class metadata. "get_class_meta" and "update_class_meta"
// take zelv::update_class_meta_record, "get_class_meta_by_id" zelv::class_meta_id_record (both in
// zv_core/object_meta.hpp).

#include <zelvara/zv_core/object_meta.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace zelv {

class object_meta;
class object_method;
class object;
class za_obj;

// "class_property_get": var.prop of a variable of the current workspace.
struct class_property_get_record {
    const char* variable;
    const char* property;
};
// "class_property_set": var.prop = value; the third field is not read.
struct class_property_set_record {
    const char* variable;
    const char* property;
    const void* unused;
    const za_obj* value;
};
// "class_property_get_zxArray": obj.prop of a value the caller holds.
struct class_property_get_value_record {
    const za_obj* object;
    const char* property;
};
// "class_property_set_zxArray": obj.prop = value; *object becomes the changed object on success.
struct class_property_set_value_record {
    za_obj* object;
    const char* property;
    const void* unused;
    const za_obj* value;
};
// Answers: exactly one of value and message is set; the caller owns and frees it.
struct class_property_get_answer {
    za_obj* value;
    std::string* message;
};
// success points to a process-wide byte (1 success); message is set on failure only.
struct class_property_set_answer {
    std::uint8_t* success;
    std::string* message;
};
// "call_prop_getter": runs a get method on a bare value-class object.
struct call_prop_getter_object_record {
    object* obj;
    std::shared_ptr<object_method>* getter;
    std::shared_ptr<za_obj>* result;
};

}  // namespace zelv

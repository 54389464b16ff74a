#pragma once
// Records of the kernel queries about class metadata. "get_class_meta" and "update_class_meta"
// take zelv::update_class_meta_record (zv_core/object_meta.hpp): class name and metadata slot.

#include <cstdint>
#include <memory>

namespace zelv {

class object_meta;

// "get_class_meta_by_id": the slot receives the registered class of that id, or empty.
struct class_meta_id_record {
    const std::int32_t* id;
    std::shared_ptr<object_meta>* meta;
};

}  // namespace zelv

#pragma once
// Base of native objects held in values of type code 21.
#include <cstdint>
#include <string>

namespace zelv {

class extern_obj_base {
public:
    extern_obj_base() = default;
    explicit extern_obj_base(std::int32_t type_id) : type_id_(type_id) {}

    // A new heap copy owned by the caller, or null when the class cannot be copied.
    virtual extern_obj_base* dup() const;
    virtual ~extern_obj_base();
    virtual std::string to_string() const;
    virtual std::string classname() const;

    // Type id registered with the plug-in manager; 0 for a plain base object.
    std::int32_t type_id_ = 0;
};

}  // namespace zelv

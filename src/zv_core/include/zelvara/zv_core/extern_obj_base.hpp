#pragma once
// Base of native objects held in values of type code 21.
#include <cstdint>
#include <string>
#include <vector>

namespace zelv {

class extern_obj_base {
public:
    // Every native object is known while it lives, so that a plug-in whose types still have
    // instances is not unloaded under them.
    extern_obj_base();
    explicit extern_obj_base(std::int32_t type_id);
    extern_obj_base(const extern_obj_base& other);
    extern_obj_base& operator=(const extern_obj_base& other) = default;

    // A new heap copy owned by the caller, or null when the class cannot be copied.
    virtual extern_obj_base* dup() const;
    virtual ~extern_obj_base();
    virtual std::string to_string() const;
    virtual std::string classname() const;

    // Type id registered with the plug-in manager; 0 for a plain base object.
    std::int32_t type_id_ = 0;
};

namespace internal {
// Number of living native objects whose type id is one of ids.
long live_extern_objects(const std::vector<std::int32_t>& ids);
}  // namespace internal

}  // namespace zelv

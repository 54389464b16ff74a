#pragma once
// The builtins' road to extension modules and toolbox plug-ins. Every call goes through here,
// so that the plug-in manager is reached from one place.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/small_array.hpp>

namespace zelv {
class za_obj;
}

namespace zelv::internal::misc {

// The arguments as the plain pointers the plug-in manager takes; a few are held in place.
class extension_args {
public:
    explicit extension_args(const std::vector<std::shared_ptr<const za_obj>>& values)
        : pointers_(values.size(), [&values](std::size_t k) { return values[k].get(); })
    {
    }
    extension_args(std::initializer_list<const za_obj*> values)
        : pointers_(values.size(), [&values](std::size_t k) { return values.begin()[k]; })
    {
    }
    const za_obj* const* data() const { return pointers_.data(); }
    std::size_t size() const { return pointers_.size(); }

private:
    small_array<const za_obj*> pointers_;
};

using extension_outputs = std::vector<std::shared_ptr<za_obj>>;

// Runs the plug-ins' overloads of name in their stored order; throws overload_check_failure
// when none is registered or all decline.
void apply_extension_overload(const char* name, const extension_args& args, extension_outputs& outputs);
// Whether a plug-in has registered an overload of name.
bool has_extension_overload(const std::string& name);
// The plug-in function registered under name, or null.
void* extension_function_by_name(const std::string& name);
// Calls an extension-interface entry (a module's or a plug-in's) on the arguments.
void apply_extension_function(void* entry, const std::string& name, const extension_args& args,
                              extension_outputs& outputs);

}  // namespace zelv::internal::misc

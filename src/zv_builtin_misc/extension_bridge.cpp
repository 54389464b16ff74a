#include "extension_bridge.hpp"

#include "misc_message.hpp"

#include <zelvara/zv_core/overload_check_failure.hpp>

namespace zelv::internal::misc {

// This build has no plug-in manager: no plug-in can have registered an overload or a
// function, which is exactly what these answers say.
void apply_extension_overload(const char*, const extension_args&, extension_outputs&)
{
    throw overload_check_failure();
}

void* extension_function_by_name(const std::string&) { return nullptr; }

// Without the extension interface an entry cannot be called; refusing beats silently
// running a different implementation of the name.
void apply_extension_function(void*, const std::string& name, const extension_args&, extension_outputs&)
{
    run_error("无法调用扩展函数 %s：扩展接口不可用。", name.c_str());
}

}  // namespace zelv::internal::misc

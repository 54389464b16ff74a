#include "extension_bridge.hpp"

#include "misc_message.hpp"

#include <zelvara/zv_core/overload_check_failure.hpp>
#include <zelvara/zv_core/plugin_manager.hpp>

namespace zelv::internal::misc {

void apply_extension_overload(const char* name, const extension_args& args, extension_outputs& outputs)
{
    // Throws overload_check_failure when no plug-in has an overload of the name, or all decline.
    global::plugin_mgr().apply_overload_function(name, static_cast<int>(args.size()),
                                                 const_cast<const za_obj**>(args.data()), outputs);
}

bool has_extension_overload(const std::string& name)
{
    return internal::plugin_config_registry::get_instance().overloads.count(name) != 0;
}

void* extension_function_by_name(const std::string& name)
{
    return reinterpret_cast<void*>(global::plugin_mgr().get_function_by_name(name));
}

void apply_extension_function(void* entry, const std::string& name, const extension_args& args,
                              extension_outputs& outputs)
{
    if (!entry)
        run_error("无法调用扩展函数 %s：扩展接口不可用。", name.c_str());
    global::plugin_mgr().apply_function(reinterpret_cast<zx_gateway>(entry), static_cast<int>(args.size()),
                                        const_cast<const za_obj**>(args.data()), outputs);
}

}  // namespace zelv::internal::misc

// Overloads of named functions by plug-in gateways, and the gateways' way to decline a call.
#include "handle_access.hpp"

#include <zelvara/zv_core/overload_check_failure.hpp>
#include <zelvara/zv_core/plugin_manager.hpp>

using namespace zelv;

extern "C" {

int zxOverloadFunction(const char* pluginName, const char* functionName, zxGateway fn)
{
    return global::plugin_mgr().register_overload_function(pluginName, functionName,
                                                           reinterpret_cast<internal::zx_gateway>(fn));
}

void zxReturnOverloadFailure() { throw overload_check_failure(); }

void zxReturnOverloadFailureMsg(const char* message) { throw overload_check_failure(message); }

}  // extern "C"

#include "unload_sweep.hpp"

#include <dlfcn.h>
#include <link.h>

namespace zelv::internal {

bool address_in_object(const void* addr, void* handle)
{
    if (!addr || !handle)
        return false;
    link_map* target = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &target) != 0 || !target)
        return false;
    Dl_info info;
    link_map* owner = nullptr;
    if (dladdr1(addr, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) == 0)
        return false;
    return owner == target;
}

std::vector<std::function<void()>> collect_entries_in(void* handle)
{
    return {export_entries_in(handle), builtin_entries_in(handle), help_entries_in(handle)};
}

}  // namespace zelv::internal

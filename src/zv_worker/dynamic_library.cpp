#include "dynamic_library.hpp"
#include "unload_sweep.hpp"

#include <zelvara/zv_core/loadable_file.hpp>

#include <dlfcn.h>
#include <link.h>

#include <utility>

namespace zelv::internal {
namespace {

std::string take_loader_error()
{
    const char* text = dlerror();
    return text ? text : "";
}

}  // namespace

shared_object::shared_object(shared_object&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_))
{
}

shared_object& shared_object::operator=(shared_object&& other) noexcept
{
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

bool shared_object::open(const std::string& path, int flags)
{
    close();
    // A file named by path is looked at first: a truncated one would fault the loader.
    if (path.find('/') != std::string::npos) {
        error_ = unloadable_file_reason(path);
        if (!error_.empty())
            return false;
    }
    dlerror();
    handle_ = dlopen(path.c_str(), flags);
    error_ = handle_ ? std::string() : take_loader_error();
    return handle_ != nullptr;
}

void* shared_object::symbol(const char* name) const
{
    if (!handle_)
        return nullptr;
    return dlsym(handle_, name);
}

bool shared_object::owns(const void* addr) const
{
    return address_in_object(addr, handle_);
}

void shared_object::keep_mapped() const
{
    link_map* map = nullptr;
    if (!handle_ || dlinfo(handle_, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
        return;
    if (void* pinned = dlopen(map->l_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE))
        dlclose(pinned);
}

bool shared_object::close()
{
    if (!handle_)
        return true;
    void* handle = std::exchange(handle_, nullptr);
    std::string name;
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name)
        name = map->l_name;
    auto removals = collect_entries_in(handle);

    dlerror();
    const bool ok = dlclose(handle) == 0;
    error_ = ok ? std::string() : take_loader_error();

    // Other openings may keep the object mapped; its registrations then stay valid.
    if (!name.empty()) {
        if (void* still = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
            dlclose(still);
            return ok;
        }
    }
    for (auto& remove : removals)
        remove();
    return ok;
}

}  // namespace zelv::internal

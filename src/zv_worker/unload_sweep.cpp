#include "unload_sweep.hpp"

#include <zelvara/zv_worker/builtin_registry.hpp>

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace zelv::internal {

namespace {

struct extent_search {
    const link_map* target;
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>>* segments;
};

bool same_name(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : "") == 0; }

int add_segments(dl_phdr_info* info, std::size_t, void* data)
{
    auto* search = static_cast<extent_search*>(data);
    if (info->dlpi_addr != search->target->l_addr || !same_name(info->dlpi_name, search->target->l_name))
        return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD)
            continue;
        const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        search->segments->emplace_back(start, start + ph.p_memsz);
    }
    return 1;
}

}  // namespace

object_extent::object_extent(void* handle)
{
    link_map* target = nullptr;
    if (!handle || dlinfo(handle, RTLD_DI_LINKMAP, &target) != 0 || !target)
        return;
    extent_search search{target, &segments_};
    dl_iterate_phdr(add_segments, &search);
}

bool object_extent::contains(const void* addr) const
{
    const auto a = reinterpret_cast<std::uintptr_t>(addr);
    for (const auto& [start, end] : segments_)
        if (a >= start && a < end)
            return true;
    return false;
}

bool address_in_object(const void* addr, void* handle)
{
    return addr && object_extent(handle).contains(addr);
}

std::vector<std::function<void()>> collect_entries_in(void* handle)
{
    // Kept to the end, the builtin and help tables keep every entry, as they do for the builtin
    // libraries themselves; the query keys are still withdrawn.
    if (builtin_tables_kept_to_exit())
        return {export_entries_in(handle)};
    return {export_entries_in(handle), builtin_entries_in(handle), help_entries_in(handle)};
}

}  // namespace zelv::internal

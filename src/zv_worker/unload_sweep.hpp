#pragma once
// Registrations pointing into a library that the loader is about to unmap are withdrawn,
// so no table keeps a function or text pointer into unmapped code.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace zelv::internal {

// The loaded segments of the object behind a loader handle, read once: a sweep over many
// entries then asks no loader query per address. Empty for a handle the loader does not know.
class object_extent {
public:
    explicit object_extent(void* handle);
    bool contains(const void* addr) const;

private:
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> segments_;
};

// True when addr lies inside the loaded object identified by its loader handle.
bool address_in_object(const void* addr, void* handle);

// Called while the object is mapped; the returned actions remove the entries of every table
// that point into it and are run only once the object is gone. Once the builtin tables are kept
// to the end of the process, only the export keys are swept.
std::vector<std::function<void()>> collect_entries_in(void* handle);

// One collector per table: the export keys, the builtin tables, the help table.
std::function<void()> export_entries_in(void* handle);
std::function<void()> builtin_entries_in(void* handle);
std::function<void()> help_entries_in(void* handle);

}  // namespace zelv::internal

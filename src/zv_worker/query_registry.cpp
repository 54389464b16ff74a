/*
 * Maps text keys to handler functions for the whole process. Registration writes the table under
 * an exclusive lock, and lookups read it under a shared one. A query copies the handler out,
 * releases the lock and then calls it with the input and an output slot. Each change raises a
 * generation number, by which holders of a looked-up handler can tell that it may be outdated.
 */
#include "printf_format.hpp"
#include "unload_sweep.hpp"

#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/query_registry.hpp>
#include <zelvara/zv_worker/text_domain.hpp>

#include <atomic>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

namespace zelv {
namespace {

// Loader threads may look keys up while libraries still register theirs, hence the lock.
struct export_table {
    std::shared_mutex mutex;
    // Hashed: every query looks its key up here.
    std::unordered_map<std::string, export_function> handlers;
    std::atomic<unsigned long> generation{1};
};

export_table& table()
{
    // Never destroyed: libraries closed by exit handlers still sweep it.
    static auto* instance = new export_table;
    return *instance;
}


}  // namespace

namespace internal {

// Works in two steps. It first notes the handlers whose code lies inside the library, while that
// extent can still be determined; the returned function erases them later. Comparing the handler
// again spares a key that another library has taken over in between.
std::function<void()> export_entries_in(void* handle)
{
    const object_extent extent(handle);
    auto& t = table();
    std::shared_lock lock(t.mutex);
    std::vector<std::pair<std::string, export_function>> found;
    for (const auto& [key, fn] : t.handlers)
        if (extent.contains(reinterpret_cast<const void*>(fn)))
            found.emplace_back(key, fn);
    return [found = std::move(found)] {
        auto& t = table();
        std::unique_lock lock(t.mutex);
        for (const auto& [key, fn] : found) {
            auto it = t.handlers.find(key);
            if (it != t.handlers.end() && it->second == fn) {
                t.handlers.erase(it);
                t.generation.fetch_add(1, std::memory_order_acq_rel);
            }
        }
    };
}

}  // namespace internal

void register_export_function(const std::string& key, export_function fn)
{
    auto& t = table();
    std::unique_lock lock(t.mutex);
    // An existing key is overwritten, so the latest registration wins.
    t.handlers[key] = fn;
    t.generation.fetch_add(1, std::memory_order_acq_rel);
}

unsigned long export_generation()
{
    return table().generation.load(std::memory_order_acquire);
}

export_function get_export_function(const std::string& key)
{
    auto& t = table();
    std::shared_lock lock(t.mutex);
    auto it = t.handlers.find(key);
    return it == t.handlers.end() ? nullptr : it->second;
}

bool has_export_function(const std::string& key)
{
    return get_export_function(key) != nullptr;
}

bool call_export_funtion(const std::string& key, void* in, void*& out)
{
    // The handler runs outside the lock: it may query or register keys itself.
    if (export_function fn = get_export_function(key))
        return fn(in, out);
    io::write_err_flush(
        internal::printf_format(worker_gettext("内部错误：指令 [%s] 对应的函数没有注册。\n"), key.c_str()));
    return false;
}

}  // namespace zelv

void* F2KQuery(const std::string& key, void* in)
{
    // A null slot asks the handler to keep the answer itself. A null result can mean failure or a
    // handler that answers nothing.
    void* slot = nullptr;
    return zelv::call_export_funtion(key, in, slot) ? slot : nullptr;
}

bool F2KQueryInplace(const std::string& key, void* in, void* out)
{
    // Only this local copy is passed by reference, so a handler that redirects the slot does not
    // change the caller's pointer.
    void* slot = out;
    return zelv::call_export_funtion(key, in, slot);
}

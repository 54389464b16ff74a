#include "deferred_index.hpp"

#include <dlfcn.h>
#include <link.h>
#include <libintl.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <zelvara/zv_core/library_path.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace zelv::internal {

namespace {

struct index_row {
    std::size_t library;
    builtin_scope scope;
    bool function;
    const char* name;
    const char* class_name;
    const char* help;
    const char* help_domain;
};

constexpr const char* libraries[] = {
#define ZV_INDEX_LIBRARY(file) file,
#define ZV_INDEX_ROW(library, scope, function, name, class_name, help, domain)
#include "builtin_index.inc"
#undef ZV_INDEX_LIBRARY
#undef ZV_INDEX_ROW
};

constexpr index_row rows[] = {
#define ZV_INDEX_LIBRARY(file)
#define ZV_INDEX_ROW(library, scope, function, name, class_name, help, domain) \
    {library, builtin_scope::scope, function, name, class_name, help, domain},
#include "builtin_index.inc"
#undef ZV_INDEX_LIBRARY
#undef ZV_INDEX_ROW
};

constexpr std::size_t row_count = std::size(rows);
constexpr std::size_t library_count = std::size(libraries);

// The library's own entry for each row, once it has been opened.
std::array<std::atomic<BuiltinFunction>, row_count> bound{};

struct opened_library {
    std::once_flag once;
    bool ok = false;
    std::string error;
};
std::array<opened_library, library_count> opened;

void open_library(std::size_t library)
{
    opened_library& state = opened[library];
    std::call_once(state.once, [&state, library] {
        const std::string path = path_beside_library(reinterpret_cast<const void*>(&open_library), libraries[library]);
        // Its own tables then register its entries over the stubs.
        if (dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE)) {
            state.ok = true;
            return;
        }
        const char* why = dlerror();
        state.error = path + " - " + (why ? why : "");
    });
    if (!state.ok) {
        std::string text = dgettext("zelv_builtin", "无法加载 %s");
        const auto at = text.find("%s");
        if (at != std::string::npos)
            text.replace(at, 2, state.error);
        throw std::runtime_error(text);
    }
}

BuiltinFunction stub_of(std::size_t n);

BuiltinFunction entry_of(std::size_t n)
{
    if (BuiltinFunction fn = bound[n].load(std::memory_order_acquire))
        return fn;
    const index_row& row = rows[n];
    open_library(row.library);
    BuiltinFunction fn = nullptr;
    if (row.scope == builtin_scope::shared)
        lookup_shared_function(row.name, fn);
    else if (row.scope == builtin_scope::internal)
        fn = lookup_internal_function(row.name);
    else
        fn = lookup_overload_function(row.name, row.class_name);
    if (!fn || fn == stub_of(n)) {
        std::string text = dgettext("zelv_builtin", "无法加载 %s");
        const auto at = text.find("%s");
        if (at != std::string::npos)
            text.replace(at, 2, std::string(libraries[row.library]) + " - " + row.name);
        throw std::runtime_error(text);
    }
    bound[n].store(fn, std::memory_order_release);
    return fn;
}

template <std::size_t N>
void stub(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out)
{
    entry_of(N)(in, out);
}

template <std::size_t... N>
constexpr std::array<BuiltinFunction, sizeof...(N)> make_stubs(std::index_sequence<N...>)
{
    return {&stub<N>...};
}

constexpr std::array<BuiltinFunction, row_count> stubs = make_stubs(std::make_index_sequence<row_count>());

BuiltinFunction stub_of(std::size_t n) { return stubs[n]; }

// The row of a stub, or row_count for a function that is none.
std::size_t row_of(BuiltinFunction fn)
{
    static const std::unordered_map<BuiltinFunction, std::size_t> rows_of = [] {
        std::unordered_map<BuiltinFunction, std::size_t> m;
        m.reserve(row_count);
        for (std::size_t n = 0; n < row_count; ++n)
            m.emplace(stubs[n], n);
        return m;
    }();
    const auto it = rows_of.find(fn);
    return it == rows_of.end() ? row_count : it->second;
}

BuiltinFunction resolve_stand_in(BuiltinFunction fn)
{
    const std::size_t n = row_of(fn);
    if (n == row_count)
        return fn;
    try {
        return entry_of(n);
    } catch (const std::exception&) {
        return fn;
    }
}

// Which of the libraries the process has loaded, by file name: asking the loader by path would
// open each file.
std::array<bool, library_count> loaded_libraries()
{
    std::array<bool, library_count> loaded{};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            const char* path = info->dlpi_name;
            if (!path)
                return 0;
            const char* slash = std::strrchr(path, '/');
            const char* file = slash ? slash + 1 : path;
            auto& found = *static_cast<std::array<bool, library_count>*>(data);
            for (std::size_t library = 0; library < library_count; ++library)
                if (std::strcmp(file, libraries[library]) == 0)
                    found[library] = true;
            return 0;
        },
        &loaded);
    return loaded;
}

}  // namespace

// The rows as the registry takes them, one table per help domain in the index's order.
class deferred_index {
public:
    deferred_index()
    {
        std::vector<const char*> domains;
        for (const index_row& row : rows) {
            bool known = false;
            for (const char* domain : domains)
                known = known || same_domain(domain, row.help_domain);
            if (!known)
                domains.push_back(row.help_domain);
        }
        tables_.resize(domains.size());
        // A library loaded already (as a plug-in's dependency, say) keeps its own entries.
        const std::array<bool, library_count> loaded = loaded_libraries();
        for (std::size_t n = 0; n < row_count; ++n) {
            const index_row& row = rows[n];
            if (loaded[row.library])
                continue;
            for (std::size_t d = 0; d < domains.size(); ++d)
                if (same_domain(domains[d], row.help_domain))
                    tables_[d].second.push_back(
                        {row.name, row.function ? stubs[n] : nullptr, row.help, row.scope, row.class_name});
        }
        for (std::size_t d = 0; d < domains.size(); ++d)
            tables_[d].first = domains[d];
        // Helps without a domain are registered as written.
        for (const auto& [domain, table] : tables_)
            register_builtin_rows(table, domain);
        set_stand_in_resolver(&resolve_stand_in);
    }

    ~deferred_index()
    {
        set_stand_in_resolver(nullptr);
        for (auto table = tables_.rbegin(); table != tables_.rend(); ++table)
            withdraw_builtin_rows(table->second);
    }

    deferred_index(const deferred_index&) = delete;
    deferred_index& operator=(const deferred_index&) = delete;

private:
    static bool same_domain(const char* a, const char* b) { return a == b || (a && b && std::strcmp(a, b) == 0); }

    std::vector<std::pair<const char*, std::vector<builtin_row>>> tables_;
};

std::shared_ptr<deferred_index> register_deferred_index() { return std::make_shared<deferred_index>(); }

}  // namespace zelv::internal

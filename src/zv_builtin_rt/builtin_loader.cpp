/*
 * Resolves builtins by name and runs them on extension-interface arrays. A lookup consults the
 * cache of its kind, then the registry, and hands out the cache entry's address as an opaque
 * pointer. The call casts that pointer straight back, so it must be null or come from a lookup.
 * Flags set when the entry is made decide whether the first argument is moved into the handler and
 * back or copied like the others, and results leave as newly allocated objects.
 */
#include <zelvara/zv_builtin_rt/builtin_loader.hpp>

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include <dlfcn.h>

#include <cstring>
#include <exception>
#include <map>
#include <vector>

namespace zelv {

namespace {

struct cache_entry {
    std::string name;
    BuiltinFunction handler = nullptr;
    // The first input is moved in and its final value moved back to the caller's array.
    bool in_place = false;
    // In place only when the caller asks for no output array at all.
    bool in_place_without_outputs = false;
};

using cache = std::map<std::string, cache_entry, std::less<>>;

enum class lookup_kind { builtin, internal };

// The flags depend on the lookup kind as well as the name: brace_get_ref works in place only as an
// internal function, block and brace_set only as builtins, and setfield_inplace as both.
void set_in_place_flags(cache_entry& entry, lookup_kind kind)
{
    const std::string& n = entry.name;
    if (kind == lookup_kind::builtin) {
        entry.in_place_without_outputs = n == "block";
        entry.in_place = n == "brace_set" || n == "setfield_inplace";
    } else {
        entry.in_place = n == "setfield_inplace" || n == "brace_get_ref";
    }
}

const za_obj* value_of(const zxArray* a) { return reinterpret_cast<const za_obj*>(a); }
// Allocates a copy on the heap, so the array handed out does not depend on the lifetime of the
// handler's outputs.
zxArray* new_array(const za_obj& v) { return reinterpret_cast<zxArray*>(new za_obj(v)); }

}  // namespace

struct BuiltinLoader::state {
    void* builtins = nullptr;
    void* interpreter = nullptr;
    cache builtin_cache;
    cache internal_cache;

    void* lookup(cache& c, const char* name, lookup_kind kind)
    {
        if (!name)
            return nullptr;
        // The map's transparent comparator accepts the string_view, so a hit builds no
        // std::string.
        if (auto it = c.find(std::string_view(name)); it != c.end())
            return &it->second;
        BuiltinFunction fn = nullptr;
        try {
            fn = kind == lookup_kind::builtin ? zelv::lookup_builtin_function(std::string(name))
                                              : zelv::lookup_internal_function(name);
        } catch (const std::exception&) {
            // A name that throws or finds nothing is not cached, so a later lookup asks the
            // registry again.
            return nullptr;
        }
        if (!fn)
            return nullptr;
        cache_entry entry;
        entry.name = name;
        entry.handler = fn;
        set_in_place_flags(entry, kind);
        // The pair builds its key before its value, so the name is copied before the entry is
        // moved from. Map nodes do not move on later insertions, which keeps the returned address
        // usable.
        auto [it, inserted] = c.emplace(entry.name, std::move(entry));
        return &it->second;
    }
};

BuiltinLoader& BuiltinLoader::get_instance()
{
    static BuiltinLoader instance;
    return instance;
}

BuiltinLoader::BuiltinLoader() : state_(std::make_unique<state>())
{
    state_->builtins = dlopen("libzv_builtin.so", RTLD_NOW);
    state_->interpreter = dlopen("libzv_main.so", RTLD_NOW);
}

BuiltinLoader::~BuiltinLoader()
{
    if (state_->builtins)
        dlclose(state_->builtins);
    if (state_->interpreter)
        dlclose(state_->interpreter);
}

bool BuiltinLoader::is_valid() const { return state_->builtins && state_->interpreter; }

void* BuiltinLoader::lookup_builtin_function(const char* name) const
{
    return state_->lookup(state_->builtin_cache, name, lookup_kind::builtin);
}

void* BuiltinLoader::lookup_internal_function(const char* name) const
{
    return state_->lookup(state_->internal_cache, name, lookup_kind::internal);
}

namespace impl {

namespace {

// Gives the first input back to the caller's array however the call ends.
class in_place_return {
public:
    in_place_return(std::shared_ptr<const za_obj>* input, const zxArray* caller) : input_(input), caller_(caller) {}
    ~in_place_return()
    {
        // The slot is read through a pointer when the scope ends, so if the handler replaced the
        // first input, the replacement is what the caller gets.
        if (input_ && *input_)
            *const_cast<za_obj*>(value_of(caller_)) = std::move(const_cast<za_obj&>(**input_));
    }
    in_place_return(const in_place_return&) = delete;
    in_place_return& operator=(const in_place_return&) = delete;

private:
    std::shared_ptr<const za_obj>* input_;
    const zxArray* caller_;
};

}  // namespace

int call(void* entry, int nlhs, zxArray** plhs, int nrhs, const zxArray** prhs, std::string& err)
{
    if (!entry) {
        err = "Built-in function is not defined.";
        return -1;
    }
    const auto& e = *static_cast<const cache_entry*>(entry);
    // For block, a null plhs selects in place and a non-null one selects a copy, even with nlhs 0.
    // Requiring an argument keeps inputs[0] below from being taken on an empty vector.
    const bool in_place = (e.in_place_without_outputs ? plhs == nullptr : e.in_place) && nrhs > 0;

    std::vector<std::shared_ptr<const za_obj>> inputs;
    inputs.reserve(nrhs > 0 ? static_cast<std::size_t>(nrhs) : 0);
    for (int i = 0; i < nrhs; ++i) {
        // From here until give_back is destroyed, the caller's array is in a moved-from state.
        if (i == 0 && in_place)
            inputs.push_back(std::make_shared<za_obj>(std::move(*const_cast<za_obj*>(value_of(prhs[0])))));
        else
            inputs.push_back(std::make_shared<za_obj>(*value_of(prhs[i])));
    }
    std::vector<std::shared_ptr<za_obj>> outputs;
    // With plhs given but nlhs 0, the handler gets one void placeholder, which shows afterwards
    // whether it produced a value.
    if (plhs && nlhs == 0) {
        outputs.push_back(za_obj::make_void(1));
    } else if (plhs) {
        outputs.reserve(static_cast<std::size_t>(nlhs));
        for (int i = 0; i < nlhs; ++i)
            outputs.push_back(std::make_shared<za_obj>());
    }

    {
        // The inner scope returns the first input before any output is converted, and also on the
        // error return.
        in_place_return give_back(in_place ? &inputs[0] : nullptr, in_place ? prhs[0] : nullptr);
        try {
            e.handler(inputs, outputs);
        } catch (const std::exception& ex) {
            err = internal::error_text(ex);
            // A failed call leaves plhs unwritten, so the caller must not read it after a nonzero
            // result.
            return 1;
        }
    }

    if (plhs && nlhs == 0) {
        const auto& out = outputs.empty() ? nullptr : outputs[0];
        plhs[0] = out && out->type() != ZA_VOID ? new_array(*out) : nullptr;
    } else if (plhs) {
        for (int i = 0; i < nlhs; ++i) {
            // The handler may have resized the outputs. With nlhs 2 and one output left, plhs[1]
            // receives a default za_obj; a null output is treated alike, and extra ones are
            // ignored.
            const auto& out = static_cast<std::size_t>(i) < outputs.size() ? outputs[i] : nullptr;
            plhs[i] = out ? new_array(*out) : new_array(za_obj());
        }
    }
    err.clear();
    return 0;
}

}  // namespace impl

}  // namespace zelv

#pragma once
// Builtins by name for generated code: the process-wide loader with its lookup caches, and the
// call of a found builtin on extension-interface arrays.
#include <memory>
#include <string>

// The extension interface's array; every such object is a zelv::za_obj.
struct __zxArray;
typedef struct __zxArray zxArray;

namespace zelv {

class BuiltinLoader {
public:
    static BuiltinLoader& get_instance();

    // Opens the builtin aggregator and the interpreter library; a failed open is not reported.
    BuiltinLoader();
    ~BuiltinLoader();
    BuiltinLoader(const BuiltinLoader&) = delete;
    BuiltinLoader& operator=(const BuiltinLoader&) = delete;

    // Both libraries opened.
    bool is_valid() const;
    // Address of the cache entry for the name, or null; an entry stays valid for the loader's
    // life. Lookups change the caches: call them from one thread at a time.
    void* lookup_builtin_function(const char* name) const;
    void* lookup_internal_function(const char* name) const;

private:
    struct state;
    std::unique_ptr<state> state_;
};

namespace impl {

// Runs the builtin of a cache entry. The arrays placed in plhs are new objects owned by the
// caller. Returns 0, 1 with the error text in err when the builtin failed, or -1 for a null entry.
int call(void* entry, int nlhs, zxArray** plhs, int nrhs, const zxArray** prhs, std::string& err);

}  // namespace impl

}  // namespace zelv

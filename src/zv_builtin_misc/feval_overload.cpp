// Calls a function by name, honouring class overloads, extension modules and plug-ins.
#include "extension_bridge.hpp"
#include "misc_builtins.hpp"
#include "misc_message.hpp"

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/overload_check_failure.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <cstdint>
#include <map>
#include <unordered_map>

namespace zelv::internal::misc {

namespace {

// The name a call gives: a string scalar's own text, or a character vector's text in `built`.
const std::string& function_name(const za_obj& v, std::string& built)
{
    bool ok = false;
    if (v.type() == ZA_STRING) {
        const auto& m = v.payload<matrix<std::string>>();
        if (m.is_scalar())
            return m.data()[0];
    } else if (v.type() == ZA_CHAR) {
        const auto& m = v.payload<matrix<char>>();
        ok = m.is_empty() || (m.ndims() == 2 && m.rows() == 1);
    }
    if (!ok)
        arg_error("参数 1 必须字符向量或字符串标量");
    built = v.as_string();
    return built;
}

// builtin::name, or class::name when the class has an overload of name; false (nothing called)
// for a class without one.
bool call_qualified(const std::string& qualifier, const std::string& member, builtin_inputs& args,
                    builtin_outputs& out)
{
    BuiltinFunction fn;
    if (qualifier == "builtin") {
        fn = lookup_builtin_function(member);
    } else {
        fn = lookup_overload_function(member.c_str(), qualifier.c_str());
        if (!fn)
            return false;
    }
    fn(args, out);
    return true;
}

// The extension module that the search path provides for name; asked only when the kernel
// answers the query, so that an unanswered key prints nothing on each call (one look-up of the
// key per call).
void* search_path_module(const std::string& name)
{
    static const std::string key = "lookup_zvx_function";
    // The handler kept while no handler is registered or removed.
    thread_local unsigned long seen = 0;
    thread_local export_function answer = nullptr;
    if (const unsigned long g = export_generation(); g != seen) {
        answer = get_export_function(key);
        seen = g;
    }
    if (!answer)
        return nullptr;
    void* slot = nullptr;
    if (!answer(const_cast<char*>(name.c_str()), slot) || !slot)
        return nullptr;
    return *static_cast<void**>(slot);
}

// The plug-ins' overloads of name in their order; true when one took the call.
bool call_plugin_overload(const std::string& name, builtin_inputs& args, builtin_outputs& out)
{
    try {
        apply_extension_overload(name.c_str(), extension_args(args), out);
        return true;
    } catch (const overload_check_failure&) {
        return false;
    }
}

// Extension modules and plug-ins (steps that hand the call to extension code); true when one ran.
bool call_extension(const std::string& name, builtin_inputs& args, builtin_outputs& out)
{
    if (void* entry = search_path_module(name)) {
        apply_extension_function(entry, name, extension_args(args), out);
        return true;
    }
    if (has_extension_overload(name) && call_plugin_overload(name, args, out))
        return true;
    if (void* entry = extension_function_by_name(name)) {
        apply_extension_function(entry, name, extension_args(args), out);
        return true;
    }
    return false;
}

// What a name resolves to once no extension code provides it; valid for one generation of
// the name sources.
struct resolution {
    std::uint64_t generation = 0;
    const std::map<std::string, BuiltinFunction>* class_overloads = nullptr;
    BuiltinFunction plain = nullptr;
};

resolution resolve_builtin(const std::string& name, std::uint64_t generation)
{
    resolution r;
    r.generation = generation;
    if (const overload_table* table = get_overload_functions())
        if (auto it = table->find(name); it != table->end() && !it->second.empty())
            r.class_overloads = &it->second;
    BuiltinFunction plain = nullptr;
    if (lookup_shared_function(name, plain))
        r.plain = plain;
    return r;
}

void run_builtin(const std::string& name, const resolution& r, builtin_inputs& args, builtin_outputs& out)
{
    if (r.class_overloads) {
        for (const auto& [class_name, fn] : *r.class_overloads) {
            if (!fn)
                continue;
            try {
                const overload_trial trial(&args);
                fn(args, out);
                if (!trial.declined())
                    return;
            } catch (const overload_check_failure&) {
            }
        }
    }
    // Without a builtin the registry's lookup raises its message naming the function.
    const BuiltinFunction plain = r.plain ? r.plain : lookup_builtin_function(name);
    plain(args, out);
}

void call_unqualified(const std::string& name, builtin_inputs& args, builtin_outputs& out)
{
    // Per thread, so that no lock is needed; `end` in a loop resolves "magic_end" once.
    thread_local std::unordered_map<std::string, resolution> cache;
    const std::uint64_t generation = resolution_generation();
    auto it = cache.find(name);
    if (it == cache.end() || it->second.generation != generation) {
        if (call_extension(name, args, out))
            return;
        it = cache.insert_or_assign(name, resolve_builtin(name, generation)).first;
    } else if (has_extension_overload(name) && call_plugin_overload(name, args, out)) {
        // Whether a plug-in overload takes the call depends on the arguments: it is asked on
        // every call, and only what the name resolves to without one is kept.
        return;
    }
    // A copy: the call may resolve other names and rehash the cache.
    const resolution r = it->second;
    run_builtin(name, r, args, out);
}

}  // namespace

void feval_overload(builtin_inputs& in, builtin_outputs& out)
{
    if (in.empty())
        throw std::invalid_argument(core_tr("输入参数过少。"));
    std::string built;
    const std::string& name = function_name(*in[0], built);
    // The callee's arguments are the rest of the list: the name leaves it (no copy of the list),
    // its value kept while its text is in use.
    const std::shared_ptr<const za_obj> name_value = std::move(in[0]);
    in.erase(in.begin());
    if (const auto split = name.rfind("::"); split != std::string::npos)
        if (call_qualified(name.substr(0, split), name.substr(split + 2), in, out))
            return;
    call_unqualified(name, in, out);
}

}  // namespace zelv::internal::misc

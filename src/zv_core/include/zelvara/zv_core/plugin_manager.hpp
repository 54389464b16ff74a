#pragma once
// Toolbox plug-ins loaded at run time: dependency order, reference counts, exported functions,
// and what plug-ins register while they initialise (operators, overloads, plain-structure types,
// native class ids).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <zelvara/zv_core/plugin_config.hpp>

namespace zelv {

class za_obj;

namespace internal {

struct plugin_function_entry {
    const char* name;
    zx_gateway gateway;
    const char* help;
};

struct plugin_function {
    std::string name;
    std::string plugin;
    zx_gateway gateway;
    const char* help;
};

using plugin_functions_entry = plugin_function_entry* (*)();
using plugin_init_lib_entry = std::int32_t (*)(void* zvx_library);
using plugin_init_entry = std::int32_t (*)(std::int32_t nargs, za_obj** args);
using plugin_fini_entry = std::int32_t (*)();

struct loaded_plugin {
    std::string name;
    std::vector<std::int32_t> type_ids;
    std::vector<std::uint64_t> operator_keys;
    void* library = nullptr;
    plugin_fini_entry fini = nullptr;
    plugin_functions_entry functions = nullptr;
};

struct cstruct_entry {
    void* (*copy)(const void*) = nullptr;
    void (*free)(void*) = nullptr;
};

using clear_extern_callback = void (*)(const std::vector<std::int32_t>& type_ids);

class plugin_manager {
public:
    static plugin_manager& get_instance();
    plugin_manager(const plugin_manager&) = delete;
    plugin_manager& operator=(const plugin_manager&) = delete;
    ~plugin_manager();

    // Result codes: 0 done, 100 already loaded, others failures (see error_msg()).
    std::int32_t add(const std::string& name, const std::vector<za_obj*>& args, const std::string& root);
    std::int32_t add_toolbox(const std::string& name, const std::vector<za_obj*>& args, const std::string& root);
    // 0 done, 6 fini failed, 101 not loaded, 102/103 still a dependency, 104 values of its types live.
    std::int32_t remove(const std::string& name);

    bool is_loaded(const std::string& name) const;
    const loaded_plugin& operator[](const std::string& name) const;
    std::vector<std::string> get_manual_load_list() const;
    std::vector<std::string> get_export_function_list(const std::string& name) const;
    zx_gateway get_function_by_name(const std::string& name) const;
    const char* get_function_help_by_name(const std::string& name) const;
    std::int32_t get_status(const std::string& name) const;

    bool lookup_plugin(const std::string& name, std::string& root_out) const;
    static bool probe_plugin_root(const std::string& root, const std::string& name);
    void show_plugin_config(const std::string& name);

    std::int32_t register_operator(const std::string& plugin, std::int32_t id, std::int32_t type, zx_gateway gateway);
    std::int32_t register_operator(const std::string& plugin, std::int32_t id, std::int32_t type1, std::int32_t type2,
                                   std::int32_t type3, zx_gateway gateway);
    std::shared_ptr<za_obj> apply_operator(std::int32_t id, std::vector<std::shared_ptr<const za_obj>>& operands,
                                           std::int32_t& status);
    std::shared_ptr<za_obj> apply_operator(std::int32_t id, std::shared_ptr<const za_obj> a,
                                           std::shared_ptr<const za_obj> b, std::shared_ptr<const za_obj> c);
    std::vector<std::string> get_overload_operators(const std::string& plugin) const;
    // Runs the gateway with outputs.size() outputs wanted (none for one void slot of flag 1)
    // and moves its results into the outputs. With none_wanted, the gateway is told no output
    // is wanted whatever the slot holds, and a result it gives still goes into outputs[0]; the
    // answer is then whether it gave one.
    bool apply_function(zx_gateway gateway, int nrhs, const za_obj* prhs[],
                        std::vector<std::shared_ptr<za_obj>>& outputs, bool none_wanted = false) const;
    std::int32_t register_overload_function(const std::string& plugin, const std::string& function, zx_gateway gateway);
    std::vector<std::string> get_overload_functions(const std::string& plugin) const;
    void apply_overload_function(const std::string& function, int nrhs, const za_obj* prhs[],
                                 std::vector<std::shared_ptr<za_obj>>& outputs) const;
    std::int32_t add_cstruct(const std::string& plugin, void* (*copy)(const void*), void (*free)(void*));
    const cstruct_entry& get_cstruct(std::int32_t id);
    std::int32_t set_cstruct_name(std::int32_t id, const std::string& name);
    std::int32_t set_cstruct_to_s(std::int32_t id, const char* (*to_text)(const void*), void (*free_text)(const char*));
    const std::string& get_cstruct_name(std::int32_t id) const;
    std::pair<const char* (*)(const void*), void (*)(const char*)> get_cstruct_to_s(std::int32_t id) const;
    std::int32_t next_cxx_obj_id(const std::string& domain);
    const std::string& error_msg() const { return error_msg_; }

    static const char* operator_name(std::int32_t id);
    static std::uint64_t operator_key(std::int32_t id, std::int32_t type);

    std::unordered_map<std::string, loaded_plugin> loaded;

private:
    plugin_manager();
    std::int32_t open_library(const std::string& name, const std::vector<za_obj*>& args, const std::string& root,
                              const char* kind, bool toolbox);
    std::int32_t release_plugin(const std::string& name);
    // Clears workspace values of the types, then counts what still lives elsewhere.
    long live_values(const std::vector<std::int32_t>& type_ids) const;

    std::unordered_map<std::string, plugin_function> functions_;
    std::unordered_map<std::int32_t, cstruct_entry> cstructs_;
    std::unordered_map<std::uint64_t, zx_gateway> operators_;
    std::string error_msg_;
    std::int32_t next_cstruct_id_ = 100;
    std::int32_t next_class_id_ = 101;
    void* zvx_library();

    void* zvx_library_ = nullptr;
    bool zvx_library_tried_ = false;
};

}  // namespace internal

namespace global {
internal::plugin_manager& plugin_mgr();
void set_clear_extern_obj(internal::clear_extern_callback callback);
// What the interpreter throws to end a command from any depth (a stop request, exit) is no
// std::exception and must pass through the gateways, which turn anything else a module throws
// into an error. The test is called inside a catch block: true when the exception being handled
// is such a request.
void set_passing_exception_test(bool (*test)());
}  // namespace global

}  // namespace zelv

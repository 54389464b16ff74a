// Query keys through which front-ends and other libraries load, unload and list plug-ins and
// switch toolboxes on and off.

#include "eval/key_answer.hpp"
#include "eval/plugins/plugin_loader.hpp"
#include "eval/plugins/toolbox_registry.hpp"

#include <zelvara/zv_core/plugin_manager.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace zelv {

namespace {

std::string name_of(void* in) {
    if (!in) throw std::logic_error("plug-in key without a name");
    return static_cast<const char*>(in);
}

// The plug-in manager's status of a name it does not know is its own business; here it is 0.
std::int32_t status_of(const std::string& name) {
    auto& manager = global::plugin_mgr();
    return manager.is_loaded(name) ? manager.get_status(name) : 0;
}

bool key_load_plugin(void* in, void*& out) {
    static std::string message;
    message.clear();
    std::string result;
    const std::int32_t code = load_named_plugin(name_of(in), &result);
    if (code != 0 && code != 100) message = result;
    return answer(message, out);
}

bool key_unload_plugin(void* in, void*& out) {
    static std::string message;
    message.clear();
    unload_named_plugin(name_of(in), &message);
    return answer(message, out);
}

bool key_is_plugin_loaded(void* in, void*& out) {
    static std::int32_t loaded;
    const std::string name = name_of(in);
    // An enabled toolbox's module is not reported as a plug-in.
    loaded = !ToolboxRegistry::instance().is_loaded_by_folder(name) && global::plugin_mgr().is_loaded(name) ? 1 : 0;
    return answer(loaded, out);
}

bool key_plugin_manual(void* in, void*& out) {
    static unsigned char manual;
    manual = static_cast<unsigned char>(status_of(name_of(in)) & 1);
    return answer(manual, out);
}

bool key_plugin_ref(void* in, void*& out) {
    static std::int32_t references;
    references = status_of(name_of(in)) >> 1;
    return answer(references, out);
}

bool key_plugin_list(void*, void*& out) {
    static std::string list;
    list.clear();
    const auto& toolboxes = ToolboxRegistry::instance();
    for (const auto& [name, plugin] : global::plugin_mgr().loaded)
        if (!toolboxes.is_loaded_by_folder(name)) list += name + ";";
    out = &list;
    return true;
}

std::int32_t id_of(void* in) {
    if (!in) throw std::logic_error("toolbox key without an id");
    return *static_cast<const std::int32_t*>(in);
}

bool key_toolbox_status(void* in, void*& out) {
    static unsigned char loaded;
    loaded = ToolboxRegistry::instance().is_loaded_by_name(name_of(in)) ? 1 : 0;
    return answer(loaded, out);
}

bool key_toolbox_status_by_id(void* in, void*& out) {
    static unsigned char loaded;
    loaded = ToolboxRegistry::instance().is_loaded_by_id(id_of(in)) ? 1 : 0;
    return answer(loaded, out);
}

bool key_is_enabled_toolbox_path(void* in, void*& out) {
    static unsigned char loaded;
    loaded = ToolboxRegistry::instance().is_loaded_by_folder(name_of(in)) ? 1 : 0;
    return answer(loaded, out);
}

// The switching keys move their text into the caller's object, or answer the process-wide one.
template <class Op>
bool switching_answer(std::string& stored, void*& out, Op op) {
    stored.clear();
    op(stored);
    if (out)
        *static_cast<std::string*>(out) = std::move(stored), stored.clear();
    else
        out = &stored;
    return true;
}

bool key_enable_toolbox(void* in, void*& out) {
    static std::string text;
    const std::string name = name_of(in);
    return switching_answer(text, out, [&](std::string& t) { ToolboxRegistry::instance().load_by_name(name, t); });
}

bool key_enable_toolbox_by_id(void* in, void*& out) {
    static std::string text;
    const std::int32_t id = id_of(in);
    return switching_answer(text, out, [&](std::string& t) { ToolboxRegistry::instance().load_by_id(id, t); });
}

bool key_disable_toolbox(void* in, void*& out) {
    static std::string text;
    const std::string name = name_of(in);
    return switching_answer(text, out, [&](std::string& t) { ToolboxRegistry::instance().unload_by_name(name, t); });
}

bool key_disable_toolbox_by_id(void* in, void*& out) {
    static std::string text;
    const std::int32_t id = id_of(in);
    return switching_answer(text, out, [&](std::string& t) { ToolboxRegistry::instance().unload_by_id(id, t); });
}

const bool registered = [] {
    register_export_function("toolbox_status", key_toolbox_status);
    register_export_function("toolbox_status_by_id", key_toolbox_status_by_id);
    register_export_function("is_enabled_toolbox_path", key_is_enabled_toolbox_path);
    register_export_function("enable_toolbox", key_enable_toolbox);
    register_export_function("enable_toolbox_by_id", key_enable_toolbox_by_id);
    register_export_function("disable_toolbox", key_disable_toolbox);
    register_export_function("disable_toolbox_by_id", key_disable_toolbox_by_id);
    register_export_function("load_plugin", key_load_plugin);
    register_export_function("unload_plugin", key_unload_plugin);
    register_export_function("is_plugin_loaded", key_is_plugin_loaded);
    register_export_function("plugin_manual", key_plugin_manual);
    register_export_function("plugin_ref", key_plugin_ref);
    register_export_function("plugin_list", key_plugin_list);
    return true;
}();

}  // namespace

}  // namespace zelv

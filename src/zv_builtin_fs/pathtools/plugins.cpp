// load_plugin, try_load_plugin, unload_plugin, plugin_call, is_plugin_loaded and
// is_plugin_function: argument checks and result codes around the plug-in manager.
#include <cstdlib>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/plugin_manager.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../format_text.hpp"
#include "pathtools.hpp"

namespace zelv::fs {

namespace {

std::string plugin_name(const za_obj& value) {
    try {
        return value.as_string();
    } catch (const std::invalid_argument&) {
        arg_error("参数 1 不是合法的字符串");
    }
}

std::string plugin_root() {
    const char* v = std::getenv("ZELV_PLUGIN_PATH");
    // A variable that is set but empty counts as unset.
    return v && *v ? v : "/opt/Zelv";
}

void check_one_in_one_out(const inputs_t& in, const outputs_t& out) {
    check_inputs(in, 1, 1);
    check_outputs(out, 1);
}

}  // namespace

// Shared by load_plugin and try_load_plugin; in[0] must exist, which both check first. raising
// picks how the manager's code is reported: as a number with an exception for failures, or as a
// logical with an optional message.
std::int32_t loadPlugin(inputs_t& in, outputs_t& out, bool raising) {
    const std::string name = plugin_name(*in[0]);
    std::vector<za_obj*> args;
    // The pointers are borrowed from in, which keeps the values alive during the call. The manager
    // takes them as non-const, hence the cast.
    for (std::size_t i = 1; i < in.size(); ++i) args.push_back(const_cast<za_obj*>(in[i].get()));
    auto& manager = global::plugin_mgr();
    const std::int32_t b = manager.add(name, args, plugin_root());
    if (raising) {
        if (!is_no_result(out[0])) out[0] = std::make_shared<za_obj>(static_cast<double>(b));
        // 100 means already loaded: the message is printed and the code returned, but it is no
        // error. Codes other than 0 and 100 throw.
        if (b == 100) write_to_cout_flush(manager.error_msg() + "\n");
        else if (b != 0) throw std::runtime_error(manager.error_msg());
        return b;
    }
    // Here too 100 counts as success, so loading the same plug-in twice gives true both times.
    out[0] = std::make_shared<za_obj>(b == 0 || b == 100);
    // The message is built only when a second output was asked for, and on success as well.
    if (out.size() == 2) out[1] = char_value(manager.error_msg());
    return b;
}

void builtin_load_plugin(inputs_t& in, outputs_t& out) {
    if (in.empty()) core_arg_error("输入参数过少。");
    check_outputs(out, 1);
    loadPlugin(in, out, true);
}

void builtin_try_load_plugin(inputs_t& in, outputs_t& out) {
    if (in.empty()) core_arg_error("输入参数过少。");
    check_outputs(out, 2);
    loadPlugin(in, out, false);
}

void builtin_unload_plugin(inputs_t& in, outputs_t& out) {
    check_one_in_one_out(in, out);
    const std::string name = plugin_name(*in[0]);
    auto& manager = global::plugin_mgr();
    const std::int32_t e = manager.remove(name);
    if (!is_no_result(out[0])) out[0] = std::make_shared<za_obj>(static_cast<double>(e));
    // These codes leave the call without an exception: the manager's message is printed and the
    // caller can test the number. Code 6 is different, as the plug-in is gone and only its
    // finalizer returned a nonzero value, so it gives a warning.
    if (e == 101 || e == 102 || e == 103) write_to_cout_flush(manager.error_msg() + "\n");
    else if (e == 6)
        write_io_flush(ZELV_IO_WARNING,
                       formatText(tr("插件 %s 已卸载。但其析构句柄（zxPluginFini）返回非 0 值。\n"), name.c_str()));
}

void builtin_plugin_call(inputs_t& in, outputs_t& out) {
    if (in.empty()) arg_error("输入参数过少");
    const std::string name = plugin_name(*in[0]);
    auto& manager = global::plugin_mgr();
    // The same lookup as in is_plugin_function, so a name that one reports as true is found by the
    // other while the set of loaded plug-ins stays the same.
    const auto gateway = manager.get_function_by_name(name);
    if (!gateway) throw std::runtime_error(formatText(tr("未定义的函数 %s"), name.c_str()));
    std::vector<const za_obj*> args;
    for (std::size_t i = 1; i < in.size(); ++i) args.push_back(in[i].get());
    // The function name is not passed on: with three inputs the gateway gets a count of 2. It
    // writes its results straight into out.
    manager.apply_function(gateway, static_cast<int>(args.size()), args.data(), out);
}

void builtin_is_plugin_loaded(inputs_t& in, outputs_t& out) {
    check_one_in_one_out(in, out);
    if (!is_text_arg(*in[0])) arg_error("插件名必须为字符串标量或字符向量。");
    out[0] = std::make_shared<za_obj>(global::plugin_mgr().is_loaded(in[0]->as_string()));
}

void builtin_is_plugin_function(inputs_t& in, outputs_t& out) {
    check_one_in_one_out(in, out);
    if (!is_text_arg(*in[0])) arg_error("参数 1 必须为字符串或字符数组。");
    out[0] = std::make_shared<za_obj>(global::plugin_mgr().get_function_by_name(in[0]->as_string()) != nullptr);
}

}  // namespace zelv::fs

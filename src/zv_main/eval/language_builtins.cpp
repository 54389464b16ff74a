// The interpreter's own language builtins: each row registers its handler under the plain name
// and under "builtin::" + name, and its help text (translated at load) under the plain name.
// Rows are added here as their handlers are written; registrations last until the process ends.
#include "eval/debugger/debug_builtins.hpp"
#include "eval/plugins/command_help.hpp"
#include "eval/plugins/plugin_builtins.hpp"
#include "eval/plugins/toolbox_builtins.hpp"
#include "eval/input_builtin.hpp"
#include "eval/introspection_builtins.hpp"
#include "eval/pause_ls.hpp"
#include "eval/workspace_listing.hpp"
#include "eval/zpcode/zpcode_builtin.hpp"

#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

#include <string>

namespace zelv {

namespace {

struct builtin_row {
    const char* name;
    BuiltinFunction handler;  // null: help only (a statement of the language)
    const std::string* help;
};

// Help texts live for the whole process: the help registry keeps the pointers.
const std::string& global_help() {
    static const std::string text = kernel_gettext(
        "\nglobal 声明全局变量。\n\n"
        "    global var1 var2 ... 将变量 var1、var2 ... 声明为全局变量。全局变量在声明它的所有函数、\n"
        "    脚本和命令行工作区之间共享同一个值；首次声明时其值为空矩阵 []。\n\n"
        "示例：\n"
        "    global counter\n"
        "    counter = 1;\n\n"
        "参见：<a href=\"docref://clear\">clear</a>, <a href=\"docref://who\">who</a>\n");
    return text;
}

const bool registered = [] {
    const builtin_row rows[] = {
        {"global", nullptr, &global_help()},
        {"help", builtin_help, &help_help()},
        {"list_plugins", builtin_list_plugins, &list_plugins_help()},
        {"plugin_help", builtin_plugin_help, &plugin_help_help()},
        {"zpcode", builtin_zpcode, &zpcode_help()},
        {"list_toolbox", builtin_list_toolbox, &list_toolbox_help()},
        {"toolbox_help", builtin_toolbox_help, &toolbox_help_help()},
        {"enable_toolbox", builtin_enable_toolbox, &enable_toolbox_help()},
        {"disable_toolbox", builtin_disable_toolbox, &disable_toolbox_help()},
        {"who", builtin_who, &who_help()},
        {"whos", builtin_whos, &whos_help()},
        {"pause", builtin_pause, &pause_help()},
        {"ls", builtin_ls, &ls_help()},
        {"start_gdb", builtin_start_gdb, &start_gdb_help()},
        {"import", builtin_import, &import_help()},
        {"localfunctions", builtin_localfunctions, &localfunctions_help()},
        {"input", builtin_input, &input_help()},
    };
    for (const auto& row : rows) {
        if (row.handler) {
            register_shared_function(row.name, row.handler);
            register_shared_function(("builtin::" + std::string(row.name)).c_str(), row.handler);
        }
        register_help(row.name, *row.help);
    }
    for (const auto& row : debug_builtin_rows()) {
        register_shared_function(row.name, row.handler);
        register_shared_function(("builtin::" + std::string(row.name)).c_str(), row.handler);
        register_help(row.name, *row.help);
    }
    return true;
}();

}  // namespace

}  // namespace zelv

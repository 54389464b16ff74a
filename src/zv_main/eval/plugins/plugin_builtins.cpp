#include "eval/plugins/plugin_builtins.hpp"

#include "eval/builtin_args.hpp"
#include "eval/plugins/plugin_loader.hpp"
#include "eval/plugins/toolbox_registry.hpp"

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/plugin_manager.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/settings_manager.hpp>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace zelv {

namespace {

using namespace builtin_args;
namespace fs = std::filesystem;

struct plugin_list_entry {
    std::string name;
    std::string description;
    bool loaded = false;
    unsigned long width = 0;
};

const std::string& interface_language() {
    static const std::string language =
        SettingsManager::getInstance().find<std::string>("worker", "language").value_or(std::string());
    return language;
}

// Every folder of the plug-in folder that holds an entry "main.so"; unreadable folders give none.
std::vector<plugin_list_entry> scan_plugins() {
    std::vector<plugin_list_entry> entries;
    const fs::path folder = plugin_root() + "/plugins";
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code probe;
        if (!it->is_directory(probe)) continue;
        if (!fs::exists(fs::symlink_status(it->path() / "main.so", probe))) continue;
        const std::string name = it->path().stem().string();
        const auto info = read_plugin_display_info(name, (it->path() / "config.json").string(), interface_language());
        plugin_list_entry entry;
        entry.name = info.name;
        entry.description = info.description;
        entry.loaded = !ToolboxRegistry::instance().is_loaded_by_folder(name) && global::plugin_mgr().is_loaded(name);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string table_text(std::vector<plugin_list_entry>& entries) {
    if (entries.empty()) return kernel_gettext("提示：未检测到任何插件。请确保插件位于软件安装目录的 plugins 文件夹下。\n");
    unsigned long widest = 0;
    for (auto& e : entries) {
        e.width = internal::display_width(e.name);
        widest = std::max(widest, e.width);
    }
    const int header_width = std::stoi(kernel_gettext("8"));
    const int w = std::max(static_cast<int>(widest), header_width);
    std::string text = format_message(kernel_gettext("  状态  插件名称%*s  说明\n"), w - header_width, "");
    text += format_message(kernel_gettext("  ----  %s  ------------------\n"), std::string(w, '-').c_str());
    for (const auto& e : entries) {
        const std::string pad(static_cast<std::size_t>(w) - e.width, ' ');
        const std::string description = e.description.empty() ? kernel_gettext("(暂无说明)") : e.description;
        text += format_message(kernel_gettext("  [%c]   %s%s  %-s\n"), e.loaded ? '*' : ' ', e.name.c_str(), pad.c_str(),
                               description.c_str());
    }
    text += kernel_gettext("\n对于已经加载的插件，可使用 plugin_help('插件名') 获取插件的详细帮助。\n\n");
    return text;
}

std::shared_ptr<za_obj> entries_as_struct(const std::vector<plugin_list_entry>& entries) {
    if (entries.empty()) return std::make_shared<za_obj>(ZA_STRUCT, new structure());
    auto* s = new structure(1, static_cast<long>(entries.size()));
    auto result = std::make_shared<za_obj>(ZA_STRUCT, s);
    auto* names = s->create_field_table("name");
    auto* descriptions = s->create_field_table("description");
    auto* statuses = s->create_field_table("status");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        (*names)[static_cast<long>(i)] = char_row(entries[i].name);
        (*descriptions)[static_cast<long>(i)] = char_row(entries[i].description);
        (*statuses)[static_cast<long>(i)] = std::make_shared<za_obj>(entries[i].loaded);
    }
    return result;
}

}  // namespace

plugin_display_info read_plugin_display_info(const std::string& plugin, const std::string& config_path,
                                             const std::string& language) {
    std::ifstream file(config_path);
    if (!file) return {plugin, ""};
    boost::property_tree::ptree tree;
    try {
        boost::property_tree::read_json(file, tree);
    } catch (const boost::property_tree::ptree_error&) {
        return {};
    }
    // Key paths use '.', so a language code is taken as one key even if it held a dot.
    auto text_at = [&tree](const std::string& code, const char* key) {
        using path = boost::property_tree::ptree::path_type;
        const auto* node = &tree;
        for (const std::string& part : {std::string("translations"), code, std::string(key)}) {
            const auto child = node->get_child_optional(path(part, '\0'));
            if (!child) return std::string();
            node = &*child;
        }
        return node->get_value<std::string>();
    };
    plugin_display_info info;
    if (language.size() > 4) {
        info.name = text_at(language.substr(0, 5), "name");
        info.description = text_at(language.substr(0, 5), "description");
    }
    if (language.size() > 1) {
        if (info.name.empty()) info.name = text_at(language.substr(0, 2), "name");
        if (info.description.empty()) info.description = text_at(language.substr(0, 2), "description");
    }
    if (info.name.empty()) info.name = tree.get<std::string>("name", "");
    if (info.description.empty()) info.description = tree.get<std::string>("description", "");
    if (info.name != plugin) info.name += "(" + plugin + ")";
    return info;
}

std::string format_in_columns(const std::vector<std::string>& names, int window_width) {
    if (names.empty()) return {};
    std::vector<unsigned long> widths;
    unsigned long widest = 0;
    for (const auto& n : names) {
        widths.push_back(internal::display_width(n));
        widest = std::max(widest, widths.back());
    }
    const long column = static_cast<long>(widest) + 2;
    const long per_line = window_width + 2 >= column ? (window_width + 2) / column : 1;
    std::string text, line;
    long in_line = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        line += names[i];
        ++in_line;
        const bool line_full = in_line == per_line;
        if (!line_full && i + 1 < names.size())
            line += std::string(static_cast<std::size_t>(column - static_cast<long>(widths[i])), ' ');
        if (line_full) {
            text += line + "\n";
            line.clear();
            in_line = 0;
        }
    }
    if (!line.empty()) text += line + "\n";
    return text;
}

void builtin_list_plugins(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out) {
    check_counts(in, out, 0, 0, 1);
    auto entries = scan_plugins();
    if (is_statement_call(out)) {
        write_to_cout_flush(table_text(entries));
        return;
    }
    out[0] = entries_as_struct(entries);
}

void builtin_plugin_help(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out) {
    check_counts(in, out, 1, 1, 1);
    if (!is_statement_call(out)) throw std::invalid_argument(kernel_gettext("输出参数过多。"));
    if (!is_text(*in[0])) throw std::invalid_argument(kernel_gettext("插件名应为字符串标量或字符向量。"));
    const std::string name = text_of(*in[0]);
    auto& manager = global::plugin_mgr();
    if (!manager.is_loaded(name)) {
        write_to_cout_flush(kernel_gettext("错误: 无法显示插件帮助，因为此插件未被加载。\n"));
        return;
    }
    const auto& plugin = manager[name];
    std::vector<std::string> functions;
    if (plugin.functions)
        if (const auto* row = plugin.functions())
            for (; row->gateway; ++row) functions.emplace_back(row->name ? row->name : "");
    const int width = window_width();
    write_to_cout(format_message(kernel_gettext("\n插件 [%s] 提供的函数：\n"), plugin.name.c_str()));
    write_to_cout(format_in_columns(functions, width));
    if (const auto overloads = manager.get_overload_functions(name); !overloads.empty()) {
        write_to_cout(format_message(kernel_gettext("\n插件 [%s] 重载的内置函数和语法：\n"), plugin.name.c_str()));
        write_to_cout(format_in_columns(overloads, width));
    }
    if (const auto operators = manager.get_overload_operators(name); !operators.empty()) {
        write_to_cout(format_message(kernel_gettext("\n插件 [%s] 重载的运算符：\n"), plugin.name.c_str()));
        write_to_cout(format_in_columns(operators, width));
    }
    write_to_cout_flush("");
}

const std::string& list_plugins_help() {
    static const std::string text = kernel_gettext(
        "\nlist_plugins 列出已安装的插件。\n\n"
        "    list_plugins 显示软件安装目录 plugins 文件夹下的全部插件：状态（[*] 表示已加载）、\n"
        "    插件名称和说明。\n"
        "    S = list_plugins 返回 1×N 结构体数组，字段为 name、description 和 status。\n\n"
        "参见：<a href=\"docref://plugin_help\">plugin_help</a>\n");
    return text;
}

const std::string& plugin_help_help() {
    static const std::string text = kernel_gettext(
        "\nplugin_help 显示已加载插件提供的函数。\n\n"
        "    plugin_help(NAME) 列出插件 NAME 提供的函数、重载的内置函数和语法以及重载的运算符。\n\n"
        "参见：<a href=\"docref://list_plugins\">list_plugins</a>\n");
    return text;
}

}  // namespace zelv

#include "eval/plugins/toolbox_builtins.hpp"

#include "eval/builtin_args.hpp"
#include "eval/plugins/toolbox_registry.hpp"

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <sstream>

namespace zelv {

namespace {

using namespace builtin_args;

std::string toolbox_name_argument(const inputs& in) {
    if (!is_text(*in[0])) throw std::invalid_argument(kernel_gettext("工具箱名称必须为字符向量或字符串标量。"));
    return text_of(*in[0]);
}

// A whole-value conversion only: "1", "0", "true", "false".
bool to_bool(const std::string& text, bool& value) {
    if (text == "1" || text == "true") return value = true, true;
    if (text == "0" || text == "false") return value = false, true;
    return false;
}

void switch_toolbox(inputs& in, outputs& out, bool enable) {
    check_counts(in, out, 1, 1, 2);
    const std::string name = toolbox_name_argument(in);
    std::string text;
    auto& registry = ToolboxRegistry::instance();
    if (enable)
        registry.load_by_name(name, text);
    else
        registry.unload_by_name(name, text);
    const auto result = parse_toolbox_result(text);
    const char* own = enable ? kernel_gettext("工具箱载入失败。") : kernel_gettext("工具箱卸载失败。");
    if (is_statement_call(out)) {
        if (!result.readable) throw std::runtime_error(own);
        if (!result.success) throw std::runtime_error(result.message);
        return;
    }
    out[0] = std::make_shared<za_obj>(result.readable && result.success);
    if (out.size() > 1) out[1] = char_row(result.readable ? result.message : own);
}

}  // namespace

toolbox_result parse_toolbox_result(const std::string& text) {
    toolbox_result result;
    boost::property_tree::ptree tree;
    try {
        std::istringstream in(text);
        boost::property_tree::read_json(in, tree);
    } catch (const boost::property_tree::ptree_error&) {
        return result;
    }
    result.readable = true;
    if (const auto v = tree.get_optional<std::string>("isSuccess")) to_bool(*v, result.success);
    result.message = tree.get<std::string>("failMessage", "");
    return result;
}

void builtin_list_toolbox(builtin_inputs& in, builtin_outputs& out) {
    check_counts(in, out, 0, 0, 1);
    const auto& entries = ToolboxRegistry::instance().entries();
    if (is_statement_call(out)) {
        std::string text = kernel_gettext("\n            Zelvara工具箱\n\n");
        for (const auto& [id, entry] : entries) text += (entry.loaded ? "    [*] " : "    [ ] ") + entry.name + "\n";
        text += "\n";
        write_to_cout_flush(text);
        return;
    }
    if (entries.empty()) {
        out[0] = std::make_shared<za_obj>(ZA_STRUCT, new structure());
        return;
    }
    auto* s = new structure(1, static_cast<long>(entries.size()));
    out[0] = std::make_shared<za_obj>(ZA_STRUCT, s);
    auto* names = s->create_field_table("name");
    auto* statuses = s->create_field_table("status");
    long i = 0;
    for (const auto& [id, entry] : entries) {
        (*names)[i] = char_row(entry.name);
        (*statuses)[i] = std::make_shared<za_obj>(entry.loaded);
        ++i;
    }
}

void builtin_toolbox_help(builtin_inputs& in, builtin_outputs& out) {
    check_counts(in, out, 1, 1, 1);
    const std::string name = toolbox_name_argument(in);
    std::vector<std::string> functions;
    std::string message;
    if (!ToolboxRegistry::instance().function_names(name, functions, message)) throw std::runtime_error(message);
    if (is_statement_call(out)) {
        if (functions.empty()) {
            write_to_cout_flush(format_message(kernel_gettext("[%s] 未提供动态库函数。\n"), name.c_str()));
            return;
        }
        std::string text = format_message(kernel_gettext("[%s] 提供的函数列表：\n"), name.c_str());
        for (const auto& f : functions) text += f + "\t";
        write_to_cout_flush(text + "\n");
        return;
    }
    auto* cells = functions.empty() ? new cell_array() : new cell_array(1, static_cast<long>(functions.size()));
    for (std::size_t i = 0; i < functions.size(); ++i) cells->data()[static_cast<long>(i)] = char_row(functions[i]);
    out[0] = std::make_shared<za_obj>(ZA_CELL, cells);
}

void builtin_enable_toolbox(builtin_inputs& in, builtin_outputs& out) { switch_toolbox(in, out, true); }
void builtin_disable_toolbox(builtin_inputs& in, builtin_outputs& out) { switch_toolbox(in, out, false); }

const std::string& list_toolbox_help() {
    static const std::string text = kernel_gettext(
        "\nlist_toolbox 列出已安装的工具箱。\n\n"
        "    list_toolbox 显示每个工具箱的名称，[*] 表示已启用。\n"
        "    S = list_toolbox 返回结构体数组，字段为 name 和 status。\n");
    return text;
}

const std::string& toolbox_help_help() {
    static const std::string text = kernel_gettext(
        "\ntoolbox_help 列出已启用工具箱提供的动态库函数。\n\n"
        "    toolbox_help(NAME) 显示函数列表；C = toolbox_help(NAME) 以元胞数组返回。\n");
    return text;
}

const std::string& enable_toolbox_help() {
    static const std::string text = kernel_gettext(
        "\nenable_toolbox 启用工具箱。\n\n"
        "    enable_toolbox(NAME) 加载工具箱的动态库并将其文件夹加入搜索路径，失败时报错。\n"
        "    [OK, MSG] = enable_toolbox(NAME) 不报错，返回是否成功及失败原因。\n");
    return text;
}

const std::string& disable_toolbox_help() {
    static const std::string text = kernel_gettext(
        "\ndisable_toolbox 停用工具箱。\n\n"
        "    disable_toolbox(NAME) 卸载工具箱的动态库并将其文件夹移出搜索路径，失败时报错。\n"
        "    [OK, MSG] = disable_toolbox(NAME) 不报错，返回是否成功及失败原因。\n");
    return text;
}

}  // namespace zelv

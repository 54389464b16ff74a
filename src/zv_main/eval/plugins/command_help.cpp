#include "eval/plugins/command_help.hpp"

#include "eval/name_suggestions.hpp"
#include "eval/nodes/evaluator.hpp"
#include "eval/builtin_args.hpp"
#include "eval/workspace.hpp"

#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_ast_base/symbol.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_type.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/help_registry.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <cstdint>

namespace zelv {

namespace {

using namespace builtin_args;

struct script_text_record {
    const char* name;
    const char* text;
};

std::string& script_help_buffer() {
    static std::string buffer;
    return buffer;
}

const std::string& overview_text() {
    static const std::string text = std::string(kernel_gettext(
                                        "\n如果您不熟悉Zelvara的用法，可以尝试使用如下的方式获取帮助与支持：\n\n")) +
                                    kernel_gettext("[*] 使用 help <名称> 来获取函数或变量等相关的帮助，例如 help size\n\n") +
                                    kernel_gettext("[*] 使用Zelvara<a href=\"doc://homepage.html\">帮助系统</a>"
                                                   "（位于菜单栏 [帮助] 以及快捷工具栏 [帮助] 按钮）\n\n") +
                                    kernel_gettext("[*] 要获得插件相关帮助信息，可使用 list_plugins 和 plugin_help(\"插件名\") 等命令\n\n") +
                                    kernel_gettext("[*] 访问Zelvara开发者社区 <a href=\"https://community.zelvara.org/\">"
                                                   "https://community.zelvara.org/</a>\n");
    return text;
}

}  // namespace

void show_help_overview() {
    write_to_cout_flush(overview_text());
    std::uint16_t port = 0;
    if (has_export_function("start_http_server")) F2KQueryInplace("start_http_server", nullptr, &port);
    if (port > 0)
        write_to_cout_flush(format_message(
            kernel_gettext("\n[*] 若使用字符前端，可使用默认浏览器打开如下本地文档：\n    http://localhost:%d/homepage.html\n\n"),
            static_cast<int>(port)));
}

const char* find_help_text(const std::string& name) {
    pcdata& base = base_pcdata();
    const auto s = internal::lookup_symbol(base, name, lookup_search_path, false, true);
    if (s && s->is_zpfile) {
        std::string& buffer = script_help_buffer();
        buffer.clear();
        bool answered = false;
        if (s->zp_text && has_export_function("get_script_help")) {
            const std::string stem = file_basename(s->file);
            script_text_record record{stem.c_str(), s->zp_text->c_str()};
            answered = F2KQueryInplace("get_script_help", &record, &buffer);
        }
        if (!answered) buffer = format_message(kernel_gettext("ZP 文件 '%s' 不含帮助文档。\n"), s->file.c_str());
        return buffer.c_str();
    }
    return lookup_help(name);
}

bool describe_variable_help(const symbol& s) {
    if (!s.is_visible_variable() || !s.value) return false;
    const int type = s.value->type();
    const std::string type_name = type_str(type);
    const bool plain = is_dense(type) || type == ZA_STRUCT || type == ZA_CELL;
    const char* text = plain ? nullptr : lookup_help("builtin::" + type_name);
    if (text) {
        write_to_cout_flush(format_message(kernel_gettext("--- 以下是 %s 的帮助文档 ---\n"), type_name.c_str()) + text);
    } else {
        write_to_cout_flush(
            format_message(kernel_gettext("%1$s 是类型为 %2$s 的变量。\n\n"), s.name.c_str(), type_name.c_str()));
    }
    return true;
}

void report_help_not_found(const std::string& name) {
    write_to_cout(format_message(kernel_gettext("未找到命令 %s 相关的帮助文档。\n\n"), name.c_str()));
    write_to_cout_flush(
        "[*] 可以试试 help help 获取 help 的用法，直接使用 help 可以获得具有帮助文档的关键词列表。\n\n"
        "[*] 插件函数请使用 list_plugins, plugin_help(\"插件名\") 等命令获取相应帮助关键词。\n");
}

void builtin_help(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out) {
    if (in.size() > 1) throw std::invalid_argument(core_text("输入参数过多。"));
    if (out.empty()) throw std::invalid_argument(core_text("输出参数过少。"));
    if (out.size() > 1 || !is_statement_call(out)) throw std::invalid_argument(core_text("输出参数过多。"));
    if (in.empty()) {
        show_help_overview();
        return;
    }
    if (!is_text(*in[0])) throw std::invalid_argument(kernel_gettext("功能名称必须为字符向量或字符串标量。"));
    const std::string name = text_of(*in[0]);
    pcdata& base = base_pcdata();
    if (!base.is_valid()) {
        base.renew_validity();
        base.update_func_syms();
    }
    if (base.symbols) {
        auto it = base.symbols->find(name);
        if (it != base.symbols->end() && it->second && describe_variable_help(*it->second)) return;
    }
    if (const char* text = find_help_text(name)) {
        write_to_cout_flush(std::string(text) + "\n");
        return;
    }
    const std::vector<std::string> close = suggest_keywords(name, 2);
    if (close.empty()) {
        report_help_not_found(name);
    } else if (close.size() == 1) {
        const char* text = find_help_text(close.front());
        if (!text) {
            report_help_not_found(name);
            return;
        }
        write_to_cout_flush(format_message(kernel_gettext("\n----- 命令 %1$s 未找到，以下显示的是 %2$s 的帮助 ----- \n"),
                                           name.c_str(), close.front().c_str()) +
                            text + "\n");
    } else {
        std::string list = format_message(kernel_gettext("\n未找到命令 %s 相关的帮助文档。您是否想输入以下命令：\n\n"),
                                          name.c_str()) +
                           "    ";
        for (const auto& c : close) list += c + " ";
        write_to_cout_flush(list + "\n\n");
    }
}

const std::string& help_help() {
    static const std::string text = kernel_gettext(
        "\nhelp 显示帮助。\n\n"
        "    help 显示帮助系统的概览。\n"
        "    help NAME 显示函数、变量或 ZP 文件 NAME 的帮助文档。\n\n"
        "参见：<a href=\"docref://list_plugins\">list_plugins</a>, <a href=\"docref://plugin_help\">plugin_help</a>\n");
    return text;
}

}  // namespace zelv

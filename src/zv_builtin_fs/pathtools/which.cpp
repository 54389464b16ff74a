// which: what a name denotes, from the first meaning found or from all of them, printed or
// returned as lines.
#include <algorithm>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/plugin_manager.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include "../folder_ops.hpp"
#include "../format_text.hpp"
#include "pathtools.hpp"

namespace zelv::fs {

namespace {

const std::string* ask_text(const std::string& key, const std::string& name) {
    return static_cast<const std::string*>(global::F2KQuery_fwd(key, const_cast<char*>(name.c_str())));
}

bool is_top_level_script(const std::string& name) {
    const void* r = global::F2KQuery_fwd("is_internal_script_tl", const_cast<char*>(name.c_str()));
    return r && *static_cast<const bool*>(r);
}

bool is_plugin_function(const std::string& name) {
    return global::plugin_mgr().get_function_by_name(name) != nullptr;
}

bool is_builtin(const std::string& name) {
    try {
        return lookup_builtin_function(name) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

std::string line(const char* format, const std::string& name) { return formatText(tr(format), name.c_str()); }

// Walks the kinds in lookup order, handing each found text to add; with first_only the walk
// stops at the first kind that gave anything. Returns whether anything was found.
template <class Add>
bool report(const std::string& name, bool all, Add&& add) {
    bool found = false;
    auto give = [&](const std::string& text) {
        if (!text.empty()) found = true;
        add(text);
        return found && !all;
    };
    static const std::string first_key = "pl_which", all_key = "pl_which_all";
    if (names_variable(name) && give(line("变量 [%s]\n", name))) return true;
    if (const std::string* t = ask_text(all ? all_key : first_key, name); t && give(*t)) return true;
    if (is_top_level_script(name) && give(line("顶层空间内部脚本 [%s]\n", name))) return true;
    if (is_plugin_function(name) && give(line("插件函数 [%s]\n", name))) return true;
    if (is_builtin(name) && give(line("内置函数 [%s]\n", name))) return true;
    return found;
}

void print(const std::string& name, bool all, std::string& text) {
    if (!report(name, all, [&](const std::string& t) { text += t; })) text += line("'%s' 未定义。\n", name);
    write_to_cout_flush(text);
}

// The first meaning printed as it is given (a query's own text is written without a copy).
void print_first(const std::string& name) {
    bool written = false;
    report(name, false, [&](const std::string& t) {
        if (t.empty()) return;
        write_to_cout_flush(t);
        written = true;
    });
    if (!written) write_to_cout_flush(line("'%s' 未定义。\n", name));
}

// The non-empty lines of text, as views into it.
void add_lines(std::string_view text, std::vector<std::string_view>& lines) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = std::min(text.find('\n', i), text.size());
        if (end > i) lines.push_back(text.substr(i, end - i));
        i = end + 1;
    }
}

void list(const std::string& name, bool all, std::vector<std::string>& lines) {
    report(name, all, [&](const std::string& t) {
        std::vector<std::string_view> views;
        add_lines(t, views);
        lines.insert(lines.end(), views.begin(), views.end());
    });
}

// The lines as an n-by-1 cell. The first meaning is one text, made into rows while it is
// given (a kind's text lives only until the next query); all of them are gathered first.
void list_column(const std::string& name, bool all, std::shared_ptr<za_obj>& slot) {
    // Kept between calls; the views are refilled each time (the thread's vector looked up once).
    thread_local std::vector<std::string_view> kept_lines;
    std::vector<std::string_view>& lines = kept_lines;
    lines.clear();
    std::string gathered;
    bool made = false;
    report(name, all, [&](const std::string& t) {
        if (all) {
            gathered.append(t).push_back('\n');
        } else if (!t.empty()) {
            add_lines(t, lines);
            setTextColumn(lines, slot);
            made = true;
        }
    });
    if (made) return;
    add_lines(gathered, lines);
    setTextColumn(lines, slot);
}

}  // namespace

void print_which(const std::string& name, std::string& text) { print(name, false, text); }
void print_which_all(const std::string& name, std::string& text) { print(name, true, text); }
void list_which(const std::string& name, std::vector<std::string>& lines) { list(name, false, lines); }
void list_which_all(const std::string& name, std::vector<std::string>& lines) { list(name, true, lines); }

void builtin_which(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 2);
    check_outputs(out, 1);
    std::string name;
    if (!contiguous_char_row(*in[0], name)) {
        try {
            name = in[0]->as_string();
        } catch (const std::invalid_argument&) {
            arg_error("参数 1 必须为字符串。");
        }
    }
    const bool all = in.size() == 2;
    if (all) {
        std::string option;
        try {
            option = in[1]->as_string();
        } catch (const std::invalid_argument&) {
            arg_error("参数 2 必须为字符串。");
        }
        if (option != "-ALL") arg_error("参数 2 必须为 -ALL。");
    }
    if (is_no_result(out[0])) {
        if (!all) return print_first(name);
        std::string text;
        print_which_all(name, text);
        return;
    }
    list_column(name, all, out[0]);
}

}  // namespace zelv::fs

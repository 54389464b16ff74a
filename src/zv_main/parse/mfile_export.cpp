/*
 * Converts M function files to JSON syntax trees, one output per source file, with an mf_info.json
 * index naming the files and what they depend on. A file is first parsed completely into pairs of
 * function tree and body, then written out recursively, with names resolved against their body.
 * The files those names lead to are collected as dependencies, which the tree conversion follows
 * as its work queue. Results are 0 for success, 1 for a failure with a message and 2 for a skipped
 * file. Callers come in through export keys registered during static initialisation.
 */
#include <zelvara/zv_main/mfile_export.hpp>

#include "parse/ast_builders.hpp"
#include "parse/language_parser.hpp"
#include "parse/text_scanner.hpp"
#include "parse/token_source.hpp"

#include <zelvara/zv_ast_base/eval_node.hpp>
#include <zelvara/zv_ast_base/multiple_func_call.hpp>
#include <zelvara/zv_ast_base/numval.hpp>
#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_ast_base/symref.hpp>
#include <zelvara/zv_ast_base/text_node.hpp>
#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace zelv::mfile {

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// The functions of the file being converted: name -> whether it is the first (main) one.
struct own_functions {
    std::string path;
    std::map<std::string, bool> main;
};

bool is_file_kind(symbolType t) { return t == sym_mfunction || t == sym_mscript || t == sym_subfunction || t == sym_class; }

void write_name(json& j, symref& ref, pcdata& body, const own_functions& own, std::set<std::string>& deps) {
    j["name"] = ref.name;
    // a name the body declares (parameter, output, assigned name) stays a variable
    std::shared_ptr<symbol> s;
    // Only a declared variable wins here; an undeclared variable symbol of the same name must not
    // hide a function of the file.
    if (body.symbols)
        if (auto it = body.symbols->find(ref.name); it != body.symbols->end() && it->second &&
                                                   it->second->type == sym_variable && it->second->is_declared)
            s = it->second;
    // otherwise a call between two functions of the file binds to the file itself
    if (!s)
        if (auto it = own.main.find(ref.name); it != own.main.end()) {
            j["symbol_type"] = static_cast<int>(sym_mfunction);
            j["lib_name"] = own.path;
            j["zpfile"] = false;
            j["is_main_fun"] = it->second;
            // Every call between the file's own functions adds its path; convert_mfile takes it
            // out again after the last function.
            deps.insert(own.path);
            return;
        }
    if (!s) s = ref.get(body);
    if (!s) {
        j["symbol_type"] = -1;  // nothing resolves the name in this body
        return;
    }
    j["symbol_type"] = static_cast<int>(s->type);
    if (s->type == sym_variable) {
        j["global"] = s->is_global;
    } else if (is_file_kind(s->type)) {
        j["lib_name"] = s->file;
        j["zpfile"] = s->is_zpfile;
        // The symbol is the main function when it is named like its file: for "/a/foo.m", foo
        // gives true and helper gives false. A symbol without a file gives false.
        j["is_main_fun"] = !s->file.empty() && fs::path(s->file).stem().string() == s->name;
        deps.insert(s->file);
    }
}

json node_to_json(const node& n, pcdata& body, const own_functions& own, std::set<std::string>& deps) {
    // A null child becomes {} instead of being left out, so each entry of "branches" keeps the
    // index of its child.
    if (!n) return json::object();
    json j = json::object();
    j["nodetype"] = ast::nodeTypeString()[n->kind];
    j["out"] = n->out;
    j["loc_begin"] = {n->loc.begin.line, n->loc.begin.column};
    j["loc_end"] = {n->loc.end.line, n->loc.end.column};
    switch (n->kind) {
        case node_eval:
            // The kind alone does not prove the class: a node of another class is still written,
            // just without the extra fields.
            if (auto* e = dynamic_cast<eval_node*>(n.get())) {
                j["scope"] = e->mode;
                j["expr"] = e->text;
            }
            break;
        case node_number:
            if (auto* v = dynamic_cast<numval*>(n.get())) j["str"] = v->text;
            break;
        case node_struct_get:
        case node_struct_set:
            j["paren"] = n->children.size() > 1 && n->children[1] && n->children[1]->paren;
            break;
        case node_name:
            if (auto* r = dynamic_cast<symref*>(n.get())) write_name(j, *r, body, own, deps);
            break;
        case node_text:
        case node_char_mat:
            if (auto* t = dynamic_cast<textNode*>(n.get())) j["str"] = t->text;
            break;
        case node_multiple_func:
            if (auto* m = dynamic_cast<multipleFuncCall*>(n.get())) j["mfc_type"] = m->mfc_type;
            break;
        default:
            break;
    }
    json branches = json::array();
    for (const auto& c : n->children) branches.push_back(node_to_json(c, body, own, deps));
    j["branches"] = std::move(branches);
    return j;
}

// The pattern is translated before the argument goes in, because the untranslated pattern is the
// lookup key.
std::string fmt(const char* msgid, const std::string& arg) { return format_message(kernel_gettext(msgid), arg.c_str()); }

// Also the existence test: resolving a path that does not exist fails, and out is then left as it
// was.
bool canonical(const std::string& path, std::string& out) {
    std::error_code ec;
    auto c = fs::canonical(path, ec);
    if (ec) return false;
    out = c.string();
    return true;
}

// The source extension stays: "/src/foo.m" becomes "foo.m.json".
std::string json_name(const std::string& path) { return fs::path(path).filename().string() + ".json"; }
std::string joined(const std::string& dir, const std::string& name) { return (fs::path(dir) / name).string(); }

// The set hands over its paths sorted and without duplicates, so the same input gives the same
// list.
void add_mfile_entry(json& index, const std::string& file, const std::string& json_file,
                     const std::set<std::string>& deps) {
    if (!index.contains("mfiles")) index["mfiles"] = json::array();
    json e = json::object();
    e["file"] = file;
    e["json_file"] = json_file;
    e["deps"] = json(std::vector<std::string>(deps.begin(), deps.end()));
    index["mfiles"].push_back(std::move(e));
}

// Runs last in both converters, so a failed conversion may leave JSON files behind but writes no
// new index.
int write_index(const std::string& out_dir, const json& index, std::string& message) {
    std::ofstream out(joined(out_dir, "mf_info.json"), std::ios::trunc);
    if (!out) {
        message = kernel_gettext("mf_info.json 创建失败。");
        return 1;
    }
    out << index.dump() << '\n';
    return 0;
}

std::shared_ptr<pcdata> function_body() {
    auto b = std::make_shared<pcdata>();
    b->name = ".";
    b->is_function = true;
    return b;
}

}  // namespace

// Adds to deps without clearing it. With skip set, a wrong extension or a unit that is no function
// gives 2 and leaves message untouched; a syntax error or an unreadable file still gives 1. The
// output folder is not touched until the whole file has parsed.
int convert_mfile(const std::string& path, const std::string& out_dir, std::set<std::string>& deps,
                  std::string& message, bool skip) {
    std::string file;
    if (!canonical(path, file)) {
        message = fmt("文件 %s 打开失败。", path);
        return 1;
    }
    const std::string ext = fs::path(file).extension().string();
    if (ext != ".m" && ext != ".M") {
        if (skip) {
            write_io_line(1, fmt("跳过文件 '%s'：仅支持转化 M 文件。", path));
            return 2;
        }
        message = kernel_gettext("仅支持转化 M 文件。 正在生成：") + file;
        return 1;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        message = fmt("文件 %s 打开失败。", path);
        return 1;
    }
    std::ostringstream all;
    all << in.rdbuf();

    parse::text_scanner_request request;
    request.text = all.str();
    request.file_name = file;
    request.body = function_body();
    auto scanner = parse::make_language_scanner(request);
    // Each literal needs a node of its own, since its text is written per number node; in a packed
    // run several literals would share one.
    scanner->pack_numbers = literal_packing::none;
    yy::mparser parser(*scanner, nullptr);

    // The body is kept beside its tree because names are resolved later, when the scanner has
    // already moved on to another body.
    std::vector<std::pair<node, std::shared_ptr<pcdata>>> functions;
    own_functions own{file, {}};
    for (;;) {
        if (parser.parse() != 0) {
            // The parser has no sink and has already printed the position and cause, so this
            // message only states the outcome.
            message = kernel_gettext("M 文件中存在语法错误，无法完成语法解析。");
            return 1;
        }
        node unit = scanner->body->tree;
        if (!unit) continue;
        if (unit->kind == node_quib_end_of_string) break;
        if (unit->kind != node_mfile_func) {
            if (skip) {
                write_io_line(1, fmt("跳过文件 '%s'：该文件可能为 M 脚本或类定义，当前仅支持 M 函数的生成。", path));
                return 2;
            }
            message = fmt("当前仅支持 M 函数的生成，不支持非函数脚本或者 classdef 等 m 文件。 当前文件：%s", path);
            return 1;
        }
        // Must come before the emplace_back below: the list is empty only for the first function,
        // which marks it as main. For a repeated name emplace keeps the first entry.
        own.main.emplace(name_of(unit->children[1]), functions.empty());
        functions.emplace_back(unit, scanner->body);
        // A fresh body for the next unit; otherwise the following function would share the symbols
        // and tree slot of the one just stored.
        scanner->body = function_body();
    }

    // Writing waits until own.main is complete, so that a call to a function defined further down
    // the file also binds to this file.
    json array = json::array();
    for (auto& [fn, body] : functions) array.push_back(node_to_json(fn, *body, own, deps));
    deps.erase(file);

    std::error_code ec;
    fs::create_directories(out_dir, ec);
    // The error code is tested, not the return value, which is false as well when the folder
    // already exists.
    if (ec) {
        message = fmt("输出路径 %s 创建失败。", out_dir);
        return 1;
    }
    const std::string target = joined(out_dir, json_name(file));
    std::ofstream out(target, std::ios::trunc);
    if (!out) {
        message = fmt("输出文件 %s 打开失败。", target);
        return 1;
    }
    // A text that ends without any function gives "[]" and counts as success.
    out << array.dump() << '\n';
    return 0;
}

int convert_one_mfile(const std::string& path, const std::string& out_dir, std::string& message, bool skip) {
    std::set<std::string> deps;
    const int r = convert_mfile(path, out_dir, deps, message, skip);
    if (r != 0) return r;
    // convert_mfile keeps the resolved path to itself, so it is worked out again; the given path
    // serves if that fails now.
    std::string file;
    if (!canonical(path, file)) file = path;
    json index = json::object();
    index["entry"] = file;
    add_mfile_entry(index, file, joined(out_dir, json_name(file)), deps);
    return write_index(out_dir, index, message);
}

// Breadth first from the entry. If a calls b and c, the queue becomes b, c; when b in turn calls a
// and c, nothing is added, as a is visited and c already waits.
int convert_mfile_tree(const std::string& entry, const std::string& out_dir, std::string& message, bool skip) {
    std::string first;
    if (!canonical(entry, first)) {
        message = fmt("文件 %s 打开失败。", entry);
        return 1;
    }
    json index = json::object();
    index["entry"] = first;
    std::deque<std::string> queue{first};
    std::set<std::string> visited;
    while (!queue.empty()) {
        const std::string f = queue.front();
        queue.pop_front();
        // Marked before its dependencies are looked at, so files that call each other do not loop.
        visited.insert(f);
        std::set<std::string> deps;
        const int r = convert_mfile(f, out_dir, deps, message, skip);
        if (r == 1) return 1;
        // A skipped entry ends the run without an index. A skipped dependency gets no entry of its
        // own, but its path stays in the deps of the files that call it.
        if (r == 2) {
            if (f == first) return 2;
            continue;
        }
        add_mfile_entry(index, f, joined(out_dir, json_name(f)), deps);
        for (const auto& d : deps)
            if (!visited.count(d) && std::find(queue.begin(), queue.end(), d) == queue.end()) queue.push_back(d);
    }
    return write_index(out_dir, index, message);
}

namespace {

// The records of the export keys.
struct one_request {
    // The records arrive as void pointers, so the order and types of their fields are the contract
    // with the callers. File and folder are required; the other pointers may be null.
    const char* file;
    const char* out_dir;
    // Null asks for the index as well; otherwise only the JSON file is written and the
    // dependencies go into the caller's set.
    std::set<std::string>* deps;
    std::string* message;
    const std::vector<std::string>* options;
};
struct one_request_plain {
    const char* file;
    const char* out_dir;
    std::set<std::string>* deps;
    std::string* message;
};
struct tree_request {
    const char* entry;
    const char* out_dir;
    std::string* message;
    const std::vector<std::string>* options;
};
struct tree_request_plain {
    const char* entry;
    const char* out_dir;
    std::string* message;
};

bool skip_mode(const std::vector<std::string>* options) {
    return options && std::find(options->begin(), options->end(), "-s") != options->end();
}

// Stores the result in the caller's int if out points to one. Otherwise out is set to a per-thread
// int, which the next such call on the same thread overwrites.
bool deliver(int result, void*& out) {
    if (out) {
        *static_cast<int*>(out) = result;
        return true;
    }
    thread_local int copy;
    // Assigned separately because an initialiser on a thread_local would run only once per thread
    // and keep the first result.
    copy = result;
    out = &copy;
    return true;
}

template <class Record>
bool convert_key(void* in, void*& out, bool with_options) {
    auto* r = static_cast<Record*>(in);
    if (!r || !r->file || !r->out_dir) throw std::logic_error("conversion request without a file or folder");
    std::string scratch;
    // Without a place for the message the text is written to scratch and lost; the result code
    // still tells of the failure.
    std::string& message = r->message ? *r->message : scratch;
    bool skip = false;
    // The test on the member lets the same template compile for the plain record, which has no
    // options and therefore never skips.
    if constexpr (requires { r->options; }) skip = with_options && skip_mode(r->options);
    const int result = r->deps ? convert_mfile(r->file, r->out_dir, *r->deps, message, skip)
                               : convert_one_mfile(r->file, r->out_dir, message, skip);
    return deliver(result, out);
}

// Same checks as convert_key, but the dependencies are followed internally and the index is part
// of every successful run.
template <class Record>
bool tree_key(void* in, void*& out) {
    auto* r = static_cast<Record*>(in);
    if (!r || !r->entry || !r->out_dir) throw std::logic_error("conversion request without a file or folder");
    std::string scratch;
    std::string& message = r->message ? *r->message : scratch;
    bool skip = false;
    if constexpr (requires { r->options; }) skip = skip_mode(r->options);
    return deliver(convert_mfile_tree(r->entry, r->out_dir, message, skip), out);
}

// The initialiser registers the keys before any use of the constant. Each key fixes the record its
// input is cast to, unchecked, so a key and its record type must change together.
const bool keys_registered = [] {
    register_export_function("m2json_9ce653d6", [](void* in, void*& out) { return convert_key<one_request>(in, out, true); });
    register_export_function("m2json_b512fe1f",
                             [](void* in, void*& out) { return convert_key<one_request_plain>(in, out, false); });
    register_export_function("m2json_r_9ce653d6", [](void* in, void*& out) { return tree_key<tree_request>(in, out); });
    register_export_function("m2json_r_b512fe1f",
                             [](void* in, void*& out) { return tree_key<tree_request_plain>(in, out); });
    return true;
}();

}  // namespace

}  // namespace zelv::mfile

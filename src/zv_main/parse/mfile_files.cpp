#include <zelvara/zv_main/mfile.hpp>

#include "eval/zpcode/zpfile.hpp"
#include "parse/ast_builders.hpp"
#include "parse/function_position_tree.hpp"
#include "parse/language_parser.hpp"
#include "parse/mfile_parser.hpp"
#include "parse/mfile_token_source.hpp"
#include "parse/scan_traits.hpp"
#include "parse/text_scanner.hpp"
#include "parse/token_source.hpp"

#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_ast_base/symref.hpp>
#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zelv::mfile {

namespace {

bool is_blank(char c) { return c == '\f' || c == '\v' || c == '\r' || c == '\t' || c == '\n' || c == ' '; }

std::vector<std::shared_ptr<std::string>> split_lines(const std::string& text) {
    std::vector<std::shared_ptr<std::string>> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t eol = text.find('\n', start);
        if (eol == std::string::npos) {
            lines.push_back(std::make_shared<std::string>(text.substr(start)));
            return lines;
        }
        lines.push_back(std::make_shared<std::string>(text.substr(start, eol - start)));
        start = eol + 1;
    }
}

// The first `count` lines, each ended by a line end.
std::string joined_lines(const std::vector<std::shared_ptr<std::string>>& lines, std::size_t count) {
    std::size_t size = 0;
    for (std::size_t k = 0; k < count; ++k) size += lines[k]->size() + 1;
    std::string text;
    text.reserve(size);
    for (std::size_t k = 0; k < count; ++k) {
        text += *lines[k];
        text += '\n';
    }
    return text;
}

// The text registered as an internal script under the name, or null.
const char* internal_script_text(const std::string& name) {
    if (!has_export_function("lookup_internal_script")) return nullptr;
    return static_cast<const char*>(F2KQuery("lookup_internal_script", const_cast<char*>(name.c_str())));
}

// A UTF-8 byte-order mark before the first line is no part of the text.
void drop_byte_order_mark(std::string& text) {
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
}

bool read_file(const std::string& path, std::string& text) {
    if (const char* internal = internal_script_text(path)) {
        text = internal;
        return true;
    }
    if (file_extension(path) == ".zp") return load_zpfile_text(path, text);
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    drop_byte_order_mark(text);
    return true;
}

std::string base_name(const std::string& path) { return file_basename(path); }

std::shared_ptr<pcdata> new_body(const std::string& source) {
    auto b = std::make_shared<pcdata>();
    b->name = source;
    if (!b->local_functions) b->local_functions = std::make_shared<symbol_table>();
    return b;
}

std::shared_ptr<symbol> file_symbol(const std::string& path, symbolType kind) {
    auto s = std::make_shared<symbol>(base_name(path), kind);
    s->file = path;
    s->is_mfile = true;
    // An encrypted file is read through its decrypted text; without one it is refused later.
    if (file_extension(path) == ".zp") {
        s->is_zpfile = true;
        std::string text;
        if (load_zpfile_text(path, text)) s->zp_text = std::make_shared<std::string>(std::move(text));
    }
    return s;
}

// A function symbol with the file's properties.
std::shared_ptr<symbol> function_symbol(const std::string& name, const std::shared_ptr<symbol>& file, bool is_main) {
    auto s = std::make_shared<symbol>(name, sym_mfunction);
    s->set_property_like(file);
    s->unlisted = is_main;
    return s;
}

std::unique_ptr<yy::token_source> language_scanner(std::string text, const std::string& source,
                                                   const std::shared_ptr<pcdata>& body) {
    parse::text_scanner_request request;
    request.text = std::move(text);
    request.file_name = source;
    request.body = body;
    return parse::make_language_scanner(std::move(request));
}

// Parses `text` into `body` until its first function node. 0: found (the tree is the body's),
// 1: syntax error (reported), 2: the text ended before a function.
int parse_function_text(const std::string& text, const std::string& path, const std::shared_ptr<pcdata>& body) {
    auto scanner = language_scanner(text, path, body);
    yy::mparser parser(*scanner, nullptr);
    for (;;) {
        if (parser.parse() != 0) return 1;
        const auto& tree = body->tree;
        if (!tree) continue;
        if (tree->kind == node_mfile_func) return 0;
        if (tree->kind == node_quib_end_of_string) return 2;
    }
}

// Collects every unit the parser yields (the end unit included) into a statement list that
// becomes the body's tree. False after a syntax error.
template <class Parser> bool collect_statements(Parser& parser, pcdata& body) {
    auto list = std::make_shared<ast>(node_runlist);
    for (;;) {
        if (parser.parse() != 0) return false;
        node tree = std::move(body.tree);
        if (!tree) continue;
        const bool end = tree->kind == node_quib_end_of_string;
        tree->parent = list.get();
        list->children.push_back(std::move(tree));
        if (end) break;
    }
    list->set_loc();
    body.tree = std::move(list);
    return true;
}

// Runs the parser over a whole text; its syntax errors are printed, or given to the sink when there
// is one. False after a syntax error.
bool parse_statements(std::string text, const std::string& source, const std::shared_ptr<pcdata>& body,
                      yy::error_sink* sink = nullptr) {
    auto scanner = language_scanner(std::move(text), source, body);
    yy::mparser parser(*scanner, sink);
    return collect_statements(parser, *body);
}

// Syntax-error reports kept to be printed later, as the printing parser would have printed them.
struct held_reports final : yy::error_sink {
    std::vector<std::string> reports;
    void store(const yy::mparser::location_type& where, const std::string& message) override {
        reports.push_back(yy::syntax_error_report(where, message));
    }
    void print() const {
        for (const auto& r : reports) write_io_line(2, r + "\n");
    }
};

// The file's lines; throws std::runtime_error naming the file when it cannot be read.
std::vector<std::shared_ptr<std::string>> file_lines(const std::shared_ptr<symbol>& file) {
    std::vector<std::shared_ptr<std::string>> lines;
    file->validate_zpfile();
    if (!read_symbol_lines(lines, *file))
        throw std::runtime_error(format_message(kernel_gettext("打开文件 '%s' 失败。"), file->file.c_str()));
    return lines;
}

// Without the words "function" and "classdef" a text defines no function.
bool may_define_functions(const std::string& text) {
    return text.find("function") != std::string::npos || text.find("classdef") != std::string::npos;
}

void find_functions(const std::shared_ptr<symbol>& file, const std::vector<std::shared_ptr<std::string>>& lines,
                    std::vector<function_record>& out);

// The function-finding parse of a file, for its syntax errors only: false after one (printed, the
// error text set as split_mfile_functions gives it).
bool functions_parse(const std::shared_ptr<symbol>& file, std::string& error) {
    std::vector<function_record> records;
    try {
        find_functions(file, file_lines(file), records);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace

int classify_mfile_text(const char* text) {
    if (!text) return sym_mscript;
    const char* p = text;
    if (std::strncmp(p, "\xEF\xBB\xBF", 3) == 0) p += 3;
    while (*p) {
        const char* eol = std::strchr(p, '\n');
        const char* end = eol ? eol : p + std::strlen(p);
        const char* c = p;
        while (c < end && is_blank(*c)) ++c;
        if (c < end && *c != '%') {
            const char* w = c;
            while (w < end && !is_blank(*w)) ++w;
            const std::string word(c, w);
            const auto starts = [&](const char* prefix) { return word.size() >= 9 && word.compare(0, 9, prefix) == 0; };
            if (word == "function" || starts("function[")) return sym_mfunction;
            if (word == "classdef" || starts("classdef(")) return sym_class;
            return sym_mscript;
        }
        if (!eol) break;
        p = eol + 1;
    }
    return sym_mscript;
}

bool read_symbol_lines(std::vector<std::shared_ptr<std::string>>& lines, const symbol& s) {
    if (const char* internal = internal_script_text(s.file)) {
        lines = split_lines(internal);
        return true;
    }
    if (s.is_zpfile) {
        // never the encrypted bytes themselves
        if (!s.zp_text) return false;
        lines = split_lines(*s.zp_text);
        return true;
    }
    lines.clear();
    std::ifstream in(s.file, std::ios::binary);
    if (!in) return false;
    std::string line;
    bool any = false;
    while (std::getline(in, line)) {
        if (!any) drop_byte_order_mark(line);
        any = true;
        if (!is_utf8_text(line.data(), static_cast<long>(line.size()))) line = gbk_to_utf8(line.c_str());
        lines.push_back(std::make_shared<std::string>(line));  // a copy takes no more room than the line
    }
    // a file ending in a line end, and an empty file, end with an empty line
    in.clear();
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    if (!any || size <= 0) {
        lines.assign(1, std::make_shared<std::string>());
        return true;
    }
    in.seekg(-1, std::ios::end);
    char last = 0;
    in.get(last);
    if (last == '\n') lines.push_back(std::make_shared<std::string>());
    return true;
}

namespace {

// The function records of the file's lines; throws std::runtime_error("") after a syntax error,
// which it printed.
void find_functions(const std::shared_ptr<symbol>& file, const std::vector<std::shared_ptr<std::string>>& lines,
                    std::vector<function_record>& out) {
    const std::string& path = file->file;
    const std::string base = base_name(path);
    const auto dot = file->name.find_last_of('.');
    const std::string wanted = dot == std::string::npos ? file->name : file->name.substr(dot + 1);

    parse::text_scanner_request request;
    request.text = joined_lines(lines, lines.size());
    request.file_name = path;
    request.body = new_body(path);
    auto scanner = parse::make_mfile_scanner(std::move(request));
    // only the function boundaries are kept of this tree
    scanner->pack_numbers = literal_packing::shape;
    int result = 0;
    {
        mf::mfpar parser(*scanner, nullptr);
        result = parser.parse();
    }
    // the whole file's tree nests one level per line
    release_tree(std::move(scanner->body->tree));
    if (result != 0) throw std::runtime_error("");

    auto& functions = scanner->functions;
    auto& last_lines = scanner->last_lines;
    for (std::size_t i = 0; i < functions.size(); ++i) {
        int& last = last_lines[functions[i].first];
        if (last != 0) continue;
        last = i + 1 < functions.size() ? functions[i + 1].second - 1 : static_cast<int>(lines.size());
    }

    std::vector<std::pair<std::string, position>> scope;
    collect_file_functions(file->type == sym_mfunction ? wanted : std::string(), functions, last_lines, scope);

    out.resize(scope.size());
    for (std::size_t i = 0; i < scope.size(); ++i) {
        const auto& [name, pos] = scope[i];
        function_record& r = out[i];
        r.path = path;
        r.name = name;
        r.first_line = pos.first;
        r.is_main = name == base;
        r.text.assign(pos.first > 1 ? static_cast<std::size_t>(pos.first - 1) : 0, '\n');
        for (int k = pos.first; k <= pos.last && k >= 1 && static_cast<std::size_t>(k) <= lines.size(); ++k) {
            r.text += *lines[static_cast<std::size_t>(k - 1)];
            r.text += '\n';
        }
    }
}

}  // namespace

void split_mfile_functions(const std::shared_ptr<symbol>& file, std::vector<function_record>& out) {
    find_functions(file, file_lines(file), out);
}

std::vector<std::shared_ptr<pcdata>> parse_source_file(const std::string& path, std::string& error) {
    std::string text;
    if (!read_file(path, text)) {
        error = format_message("文件 '%s' 打开失败。", path.c_str());
        return {};
    }
    const int kind = classify_mfile_text(text.c_str());
    std::string().swap(text);
    switch (kind) {
        case sym_class: return parse_classdef_file(path, error);
        case sym_mfunction: return parse_function_file(path, error);
        default: return parse_script_file(path, error);
    }
}

std::vector<std::shared_ptr<pcdata>> parse_classdef_file(const std::string& path, std::string& error) {
    auto file = file_symbol(path, sym_class);
    std::string text;
    if (!read_file(path, text)) {
        error = format_message("无法打开包含类定义的文件 '%s'。", path.c_str());
        return {};
    }
    auto first = new_body(path);
    auto scanner = language_scanner(text, path, first);
    yy::custom_parser parser(*scanner);
    std::vector<std::shared_ptr<pcdata>> bodies;
    bool seen_block = false;
    auto fail = [&](const char* message) {
        error = message;
        return std::vector<std::shared_ptr<pcdata>>{};
    };
    for (;;) {
        if (parser.parse() != 0) {
            error = parser.error_report();
            return {};
        }
        auto& body = scanner->body;
        const node& tree = body->tree;
        if (!tree) continue;
        if (tree->kind == node_quib_end_of_string) return bodies;
        if (tree->kind == node_class) {
            if (seen_block) return fail("只能有一个 classdef 语句。");
        } else if (tree->kind == node_mfile_func) {
            if (!seen_block) return fail("定义类时，classdef 必须为第一个语句块。");
            const std::string name = name_of(tree->children[1]);
            (*first->local_functions)[name] = function_symbol(name, file, false);
            body->function_name = name;
        } else {
            return fail("定义类时，所有语句需要位于 classdef 语句块内部。");
        }
        bodies.push_back(body);
        auto next = new_body(path);
        next->local_functions = first->local_functions;
        body = next;
        seen_block = true;
    }
}

std::vector<std::shared_ptr<pcdata>> parse_function_file(const std::string& path, std::string& error) {
    // The local functions of a class file are called through the file like those of a function
    // file: its bodies after the classdef block's.
    std::string text;
    if (read_file(path, text) && classify_mfile_text(text.c_str()) == sym_class) {
        auto bodies = parse_classdef_file(path, error);
        if (bodies.empty()) return bodies;
        bodies.erase(bodies.begin());
        for (const auto& b : bodies) b->is_function = true;
        if (bodies.empty()) error = "文件中存在非 function 类型的节点。";
        return bodies;
    }
    auto file = file_symbol(path, sym_mfunction);
    std::vector<function_record> records;
    try {
        split_mfile_functions(file, records);
    } catch (const std::exception& e) {
        error = e.what();
        return {};
    }
    // No function named like the file: the call names the mismatch instead of failing silently.
    if (records.empty()) {
        error = format_message(kernel_gettext("文件 %1$s 中不存在函数 '%2$s'。"), path.c_str(), base_name(path).c_str());
        return {};
    }
    std::vector<std::shared_ptr<pcdata>> bodies;
    for (const auto& r : records) {
        auto body = new_body(path);
        body->is_function = true;
        body->function_name = r.name;
        for (const auto& q : records) (*body->local_functions)[q.name] = function_symbol(q.name, file, q.is_main);
        switch (parse_function_text(r.text, path, body)) {
            case 0: bodies.push_back(body); break;
            case 1: error.clear(); return {};
            default: error = "文件中存在非 function 类型的节点。"; return {};
        }
    }
    return bodies;
}

namespace {

// The file's lines joined, each ended by a line end, as joined_lines(read_symbol_lines(...)) gives
// them, read without a copy per line when the file is UTF-8 text. False when it cannot be read.
bool read_script_text(const symbol& s, std::string& text) {
    if (const char* internal = internal_script_text(s.file)) {
        text = internal;
    } else if (s.is_zpfile) {
        if (!s.zp_text) return false;
        text = *s.zp_text;
    } else {
        std::ifstream in(s.file, std::ios::binary | std::ios::ate);
        if (!in) return false;
        const auto size = in.tellg();
        bool whole_read = size >= 0 && in.seekg(0);
        if (whole_read) {
            text.reserve(static_cast<std::size_t>(size) + 1);
            text.resize(static_cast<std::size_t>(size));
            whole_read = static_cast<bool>(in.read(text.data(), static_cast<std::streamsize>(text.size())));
        }
        if (whole_read) drop_byte_order_mark(text);
        // every line of a valid text is valid: else the lines are converted one by one (and a
        // file without a size is read by lines)
        if (!whole_read || !is_utf8_text(text.data(), static_cast<long>(text.size()))) {
            std::vector<std::shared_ptr<std::string>> lines;
            if (!read_symbol_lines(lines, s)) return false;
            text = joined_lines(lines, lines.size());
            return true;
        }
    }
    text += '\n';
    return true;
}

}  // namespace

std::vector<std::shared_ptr<pcdata>> parse_script_file(const std::string& path, std::string& error) {
    auto file = file_symbol(path, sym_mscript);
    std::vector<function_record> records;
    std::string script;
    bool searched = false;
    try {
        file->validate_zpfile();
        if (!read_script_text(*file, script))
            throw std::runtime_error(format_message(kernel_gettext("打开文件 '%s' 失败。"), path.c_str()));
        // A script without functions is searched for them only when its statements do not parse:
        // the search's syntax error then is the one reported, as when it ran first.
        searched = may_define_functions(script);
        if (searched) {
            std::string().swap(script);
            const auto lines = file_lines(file);
            find_functions(file, lines, records);
            std::size_t count = lines.size();
            for (const auto& r : records)
                count = std::min(count, static_cast<std::size_t>(std::max(r.first_line - 1, 0)));
            script = joined_lines(lines, count);
        }
    } catch (const std::exception& e) {
        error = e.what();
        return {};
    }

    auto body = new_body(path);
    body->is_script = true;
    for (const auto& r : records) (*body->local_functions)[r.name] = function_symbol(r.name, file, r.is_main);
    if (searched) {
        if (!parse_statements(std::move(script), path, body)) {
            error.clear();
            return {};
        }
    } else {
        held_reports held;
        bool parsed = false;
        try {
            parsed = parse_statements(std::move(script), path, body, &held);
        } catch (const std::exception&) {
            if (!functions_parse(file, error)) return {};
            throw;
        }
        if (!parsed) {
            if (functions_parse(file, error)) {
                held.print();
                error.clear();
            }
            return {};
        }
    }
    std::vector<std::shared_ptr<pcdata>> bodies{body};
    for (const auto& r : records) {
        auto f = new_body(path);
        f->is_function = true;
        f->function_name = r.name;
        f->local_functions = body->local_functions;
        switch (parse_function_text(r.text, path, f)) {
            case 0: bodies.push_back(f); break;
            case 1: error.clear(); return {};
            default: error = "文件中存在非 function 类型的节点。"; return {};
        }
    }
    return bodies;
}

std::vector<std::shared_ptr<pcdata>> parse_component_file(const std::string& path, std::string& error) {
    std::string text;
    if (!read_file(path, text)) {
        error = format_message("文件 '%s' 打开失败。", path.c_str());
        return {};
    }
    auto body = new_body(path);
    parse::text_scanner_request request;
    request.text = text;
    request.file_name = path;
    request.body = body;
    request.start_condition = scanp::language_traits::cond_component;
    auto scanner = parse::make_language_scanner(request);
    yy::custom_parser parser(*scanner);
    if (!collect_statements(parser, *body)) {
        error = parser.error_report();
        return {};
    }
    return {body};
}

std::shared_ptr<pcdata> parse_stdin_text(const std::string& text, std::string& error) {
    auto body = new_body("stdin");
    if (!parse_statements(text, "stdin", body)) {
        error.clear();
        return nullptr;
    }
    return body;
}

namespace {

struct file_query {
    std::vector<std::shared_ptr<pcdata>>* bodies;
    std::string* error;
};

struct text_query {
    std::shared_ptr<pcdata>* body;
    std::string* error;
};

// A null text would be undefined behaviour in the string constructor: refuse it.
const char* checked_text(void* in) {
    if (!in) throw std::logic_error("parse query without a text");
    return static_cast<const char*>(in);
}

bool parse_mfile_query(void* in, void*& out) {
    auto* q = static_cast<file_query*>(out);
    const std::string path = checked_text(in);
    if (!q || !q->bodies || !q->error) return false;
    *q->bodies = parse_source_file(path, *q->error);
    return true;
}

bool parse_component_query(void* in, void*& out) {
    auto* q = static_cast<file_query*>(out);
    const std::string path = checked_text(in);
    if (!q || !q->bodies || !q->error) return false;
    *q->bodies = parse_component_file(path, *q->error);
    return true;
}

bool parse_stdin_query(void* in, void*& out) {
    auto* q = static_cast<text_query*>(out);
    const std::string text = checked_text(in);
    if (!q || !q->body || !q->error) return false;
    *q->body = parse_stdin_text(text, *q->error);
    return true;
}

const bool queries_registered = [] {
    register_export_function("parse_mfile", parse_mfile_query);
    register_export_function("parse_sscfile", parse_component_query);
    register_export_function("parse_stdin", parse_stdin_query);
    return true;
}();

}  // namespace

}  // namespace zelv::mfile

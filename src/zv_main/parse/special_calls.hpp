#pragma once
// eval, evalin and import calls with literal text, handled while parsing (both parsers).

#include "parse/ast_builders.hpp"

#include <zelvara/zv_ast_base/eval_node.hpp>
#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <exception>
#include <memory>

namespace zelv::parse {

// Parses the eval node's text at once: the parsed statement (or statement list) becomes the
// node's only child, or the parser's message becomes the node's message.
void parse_node_eval_ast(const std::shared_ptr<eval_node>& ev);

// The body an eval text of the mode (0 new, 1 current, 3 caller, other: base workspace) is
// parsed against; installed by the evaluator, a fresh body until then.
using eval_body_provider = std::shared_ptr<pcdata> (*)(int mode);
void set_eval_body_provider(eval_body_provider p);
std::shared_ptr<pcdata> eval_body(int mode);

// An import takes effect at parse time only inside function and script bodies.
bool is_base_workspace_body(const pcdata* body);

namespace detail {

inline bool is_text_literal(const node& n) { return n && (n->kind == node_text || n->kind == node_char_mat); }

inline bool names_one_of(const std::string& name, const char* plain) {
    return name == plain || name == std::string("builtin::") + plain;
}

inline node make_eval(int mode, const std::string& text, const node& callee) {
    auto ev = std::make_shared<eval_node>(mode, text);
    ev->loc = callee->loc;
    parse_node_eval_ast(ev);
    return ev;
}

}  // namespace detail

// The node that replaces the call, or null for an ordinary call. `make_error` builds the
// parser's syntax error at the scanner's position.
template <class Source, class MakeError>
node fold_special_call(Source& lexer, const node& callee, const node& args, MakeError make_error) {
    if (!callee || callee->kind != node_name) return nullptr;
    const std::string& name = name_of(callee);
    if (name == "exit" || name == "quit") {
        // exit(status), exit status: the exit statement with the status as its child.
        const std::size_t count = args ? args->children.size() : 0;
        if (count > 1) throw make_error(lexer, kernel_gettext("输入参数过多。"));
        node n = count == 0 || !args->children[0] ? make_ast_leaf_at(node_exit, callee->loc)
                                                  : make_ast_unary(node_exit, args->children[0]);
        n->loc = callee->loc;
        return n;
    }
    if (!args || args->kind != node_list) return nullptr;
    const auto& a = args->children;
    if (detail::names_one_of(name, "eval")) {
        if (a.size() != 1 || !detail::is_text_literal(a[0])) return nullptr;
        return detail::make_eval(1, text_of(a[0]), callee);
    }
    if (detail::names_one_of(name, "evalin")) {
        if (a.size() != 2 || !detail::is_text_literal(a[0]) || !detail::is_text_literal(a[1])) return nullptr;
        const std::string& where = text_of(a[0]);
        int mode = where == "base" ? 2 : where == "caller" ? 3 : 0;
        if (mode == 0) throw make_error(lexer, kernel_gettext("evalin 的第一个参数必须为 'base' 或 'caller'。"));
        return detail::make_eval(mode, text_of(a[1]), callee);
    }
    if (detail::names_one_of(name, "import")) {
        if (!lexer.body || is_base_workspace_body(lexer.body.get())) return nullptr;
        if (a.size() != 1 || !detail::is_text_literal(a[0])) return nullptr;
        try {
            lexer.body->append_import(text_of(a[0]), true);
        } catch (const std::exception& e) {
            throw make_error(lexer, e.what());
        }
        return make_ast_leaf_at(node_nop, callee->loc);
    }
    return nullptr;
}

}  // namespace zelv::parse

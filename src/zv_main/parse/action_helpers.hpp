#pragma once
// Small pieces shared by the actions of both parsers; templates over the parser's location
// and token-source types.

#include "parse/ast_builders.hpp"

#include <zelvara/zv_ast_base/multiple_func_call.hpp>
#include <zelvara/zv_ast_base/symref.hpp>
#include <zelvara/zv_ast_base/text_node.hpp>
#include <zelvara/zv_main/flow_nodes.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <initializer_list>
#include <string>

namespace zelv::parse {

template <class Position>
scanp::position to_scanp_position(const Position& p) {
    return {p.filename ? *p.filename : std::string(), p.line, p.column};
}

template <class Location>
scanp::location to_scanp_location(const Location& l) {
    return {to_scanp_position(l.begin), to_scanp_position(l.end)};
}

inline scanp::location copy_scanp_location(const scanp::location& l) { return l; }

template <class Location>
void set_begin(const node& n, const Location& l) {
    if (n) n->loc.begin = to_scanp_position(l.begin);
}

template <class Location>
void set_end(const node& n, const Location& l) {
    if (n) n->loc.end = to_scanp_position(l.end);
}

template <class Location>
void span(const node& n, const Location& from, const Location& to) {
    if (!n) return;
    n->loc.begin = to_scanp_position(from.begin);
    n->loc.end = to_scanp_position(to.end);
}

// The then-body's end marker of an if with an else part: it sits at the end of that part.
inline node end_marker(const node& else_part) {
    node marker = make_ast_leaf_at(node_nop, else_part->loc);
    marker->loc.begin = else_part->loc.end;
    return marker;
}

inline node make_call(node callee, node args) {
    return make_multiple_func_call(node_multiple_func, nullptr, std::move(callee), std::move(args), false);
}

inline node make_command_call(node callee, node words) {
    node call = make_call(std::move(callee), std::move(words));
    static_cast<multipleFuncCall&>(*call).command_syntax = true;
    return call;
}

template <class Location>
node make_cell(node elements, const Location& open, const Location& close) {
    node cell = elements ? make_ast_unary(node_cell, std::move(elements)) : make_ast_leaf(node_cell, false);
    span(cell, open, close);
    return cell;
}

// A node whose child slots are filled in place: its range stays the default and the children
// keep their parents.
inline node make_slots(nodeType kind, std::initializer_list<node> slots) {
    auto n = std::make_shared<ast>(kind, static_cast<int>(slots.size()));
    std::size_t i = 0;
    for (const auto& s : slots) n->children[i++] = s;
    return n;
}

inline void set_text(const node& n, const std::string& text) {
    if (auto* t = dynamic_cast<textNode*>(n.get())) t->text = text;
}

inline node join_text(const node& first, const node& next) {
    if (!first) return next;
    if (!next) return first;
    if (auto* t = dynamic_cast<textNode*>(first.get())) t->text += text_of(next);
    return first;
}

// The statements of a block, collected in source order in a scratch node; the last one is shown
// unless a separator says otherwise.
inline node start_statements(node first) {
    auto seq = std::make_shared<ast>(node_empty);
    first->out = true;
    seq->children.push_back(std::move(first));
    return seq;
}

inline node add_statement(node seq, node next) {
    next->out = true;
    seq->children.push_back(std::move(next));
    return seq;
}

// The statement list as prepend_statement builds it from the right: one statement stays itself;
// when the last statement is itself a block statement list the others join it in front;
// otherwise a new node_cmdlist holds them all.
inline node finish_statements(const node& seq) {
    auto& items = seq->children;
    if (items.size() == 1) return std::move(items[0]);
    node target = items.back();
    if (target->kind == node_cmdlist) {
        for (std::size_t i = 0; i + 1 < items.size(); ++i) items[i]->parent = target.get();
        target->children.insert(target->children.begin(), std::make_move_iterator(items.begin()),
                                std::make_move_iterator(items.end() - 1));
        target->nchildren = static_cast<std::int32_t>(target->children.size());
        target->loc.begin = target->children.front()->loc.begin;
        return target;
    }
    auto list = std::make_shared<ast>(node_cmdlist);
    list->children = std::move(items);
    list->set_loc();
    return list;
}

// A method declared without a body in a methods block.
inline node make_declared_method(const node& signature) {
    node f = make_function_node(signature->children[0], signature->children[1], signature->children[2], nullptr,
                                nullptr, 0);
    static_cast<mFileFunc&>(*f).declaration_only = true;
    return f;
}

inline node make_false_name() { return std::make_shared<symref>(std::string("false")); }

node make_ssc_assignment(node target, node value);

template <class Location>
node make_assert(node cond, node message, node attribute, const Location& keyword) {
    node n = std::make_shared<ast>(node_ssc_assert, 3);
    node last = attribute ? attribute : message ? message : cond;
    n->children = {cond, message, attribute};
    for (auto& c : n->children)
        if (c) c->parent = n.get();
    n->loc.begin = to_scanp_position(keyword.begin);
    n->loc.end = last->loc.end;
    return n;
}

template <class Location>
scanp::location sloc(const Location& l) {
    return to_scanp_location(l);
}

// The grammar's syntax error at the scanner's position: scanner_error(source, message) is found
// beside the grammar's token source.
template <class Source>
auto error_at_scanner(Source& s, const char* msgid) {
    return scanner_error(s, kernel_gettext(msgid));
}

// Throws that error when the name is "ans".
template <class Source>
void refuse_ans(Source& s, const node& name, const char* msgid) {
    if (name_of(name) == "ans") throw error_at_scanner(s, msgid);
}

}  // namespace zelv::parse

// The names the actions of both grammars call unqualified; each grammar's action header brings
// them into its namespace with one using-directive.
namespace zelv::parse::action_names {
using parse::add_statement;
using parse::end_marker;
using parse::error_at_scanner;
using parse::finish_statements;
using parse::join_text;
using parse::make_assert;
using parse::make_call;
using parse::make_cell;
using parse::make_command_call;
using parse::make_declared_method;
using parse::make_false_name;
using parse::make_slots;
using parse::make_ssc_assignment;
using parse::refuse_ans;
using parse::set_begin;
using parse::set_end;
using parse::set_text;
using parse::sloc;
using parse::span;
using parse::start_statements;
}  // namespace zelv::parse::action_names

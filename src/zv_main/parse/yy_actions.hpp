#pragma once
// Names the language grammar's actions use (included by the generated parser only).

#include "parse/action_helpers.hpp"
#include "parse/language_parser.hpp"
#include "parse/token_source.hpp"

namespace yy {

using namespace zelv;
using zelv::parse::end_marker;
using zelv::parse::add_statement;
using zelv::parse::finish_statements;
using zelv::parse::start_statements;
using zelv::parse::join_text;
using zelv::parse::make_assert;
using zelv::parse::make_call;
using zelv::parse::make_cell;
using zelv::parse::make_command_call;
using zelv::parse::make_declared_method;
using zelv::parse::make_false_name;
using zelv::parse::make_slots;
using zelv::parse::make_ssc_assignment;
using zelv::parse::set_begin;
using zelv::parse::set_end;
using zelv::parse::set_text;
using zelv::parse::span;

inline scanp::location sloc(const location& l) { return parse::to_scanp_location(l); }

inline mparser::syntax_error error_at_scanner(token_source& s, const char* msgid) {
    return make_syntax_error_at_scanner(s, kernel_gettext(msgid));
}

inline void refuse_ans(token_source& s, const node& name, const char* msgid) {
    parse::refuse_ans_with(s, name, msgid, make_syntax_error_at_scanner);
}

// make_assignment, refusing a single target name that `is_keyword` accepts.
template <class KeywordTest>
node make_assignment_checked(token_source& s, node lhs, node rhs, KeywordTest is_keyword) {
    if (lhs && lhs->kind == node_name && is_keyword(name_of(lhs)))
        throw make_syntax_error_at_scanner(s, format_message(kernel_gettext("非法使用关键字 '%s'。"), name_of(lhs).c_str()));
    return make_assignment(std::move(lhs), std::move(rhs));
}

// The actions in which the language parser differs from the source-file parser.
namespace hooks {

void store_unit(token_source& s, node unit);
// make_assignment, then the assigned names are declared in the scanner's body.
node assign(token_source& s, node lhs, node rhs);
// eval/evalin with literal text and import with a literal, handled while parsing.
node special_call(token_source& s, const node& callee, const node& args);
// Declares the parameter names, then the output names, in the scanner's body.
void function_head(token_source& s, const node& signature, int line);
inline void function_closed(token_source&, const node&, int) {}
inline void function_at_end_of_text(token_source&) {}

}  // namespace hooks

}  // namespace yy

#pragma once
// Names the source-file grammar's actions use (included by the generated parser only).

#include "parse/action_helpers.hpp"
#include "parse/mfile_parser.hpp"
#include "parse/mfile_token_source.hpp"

namespace mf {

using namespace zelv;
using zelv::parse::end_marker;
using zelv::parse::add_statement;
using zelv::parse::finish_statements;
using zelv::parse::start_statements;
using zelv::parse::join_text;
using zelv::parse::make_call;
using zelv::parse::make_cell;
using zelv::parse::make_command_call;
using zelv::parse::make_declared_method;
using zelv::parse::make_false_name;
using zelv::parse::make_slots;
using zelv::parse::set_begin;
using zelv::parse::set_end;
using zelv::parse::set_text;
using zelv::parse::span;

inline scanp::location sloc(const location& l) { return parse::to_scanp_location(l); }

inline mfpar::syntax_error error_at_scanner(token_source& s, const char* msgid) {
    return make_mfile_scanner_error(s, kernel_gettext(msgid));
}

inline void refuse_ans(token_source& s, const node& name, const char* msgid) {
    parse::refuse_ans_with(s, name, msgid, make_mfile_scanner_error);
}

namespace hooks {

void store_unit(token_source& s, node unit);
// make_assignment only: nothing is declared while a file is cut into functions.
node assign(token_source& s, node lhs, node rhs);
node special_call(token_source& s, const node& callee, const node& args);
// Enters the header in the function list; a second definition of the name is an error.
void function_head(token_source& s, const node& signature, int line);
// Records the closing "END" line of the function.
void function_closed(token_source& s, const node& function, int end_line);
// Settles the scanner's nesting bookkeeping for a function closed by the end of the text.
void function_at_end_of_text(token_source& s);

}  // namespace hooks

}  // namespace mf

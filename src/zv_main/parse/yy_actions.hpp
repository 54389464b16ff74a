#pragma once
// Names the language grammar's actions use (included by the generated parser only).

#include "parse/action_helpers.hpp"
#include "parse/language_parser.hpp"
#include "parse/token_source.hpp"

namespace yy {

using namespace zelv;
using namespace zelv::parse::action_names;

// make_assignment, refusing a single target name that `is_keyword` accepts.
template <class KeywordTest>
node make_assignment_checked(token_source& s, node lhs, node rhs, KeywordTest is_keyword) {
    if (lhs && lhs->kind == node_name && is_keyword(name_of(lhs)))
        throw scanner_error(s, format_message(kernel_gettext("非法使用关键字 '%s'。"), name_of(lhs).c_str()));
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

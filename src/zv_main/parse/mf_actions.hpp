#pragma once
// Names the source-file grammar's actions use (included by the generated parser only).

#include "parse/action_helpers.hpp"
#include "parse/mfile_parser.hpp"
#include "parse/mfile_token_source.hpp"

namespace mf {

using namespace zelv;
using namespace zelv::parse::action_names;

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

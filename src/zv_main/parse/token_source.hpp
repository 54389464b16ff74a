#pragma once
// What the language parser needs of the scanner that feeds it. The language scanner derives
// from yy::token_source; the tests feed the parser through their own token sources.
//
// Token kinds and codes come from the generated header "parse/mparser.hpp": build a token with
// yy::mparser::make_<NAME>(...) (e.g. make_IDENTIFIER(node, loc), make_EOL(loc)), or, for the
// single-character kinds, yy::mparser::symbol_type('+', node, loc) / symbol_type(',', loc).

#include "parse/literal_packing.hpp"
#include "parse/mparser.hpp"

#include <memory>
#include <string>

namespace zelv {
class pcdata;
}

namespace yy {

class token_source {
public:
    virtual ~token_source();

    // The next token: kind, value (a node for the kinds that carry one) and range. May throw
    // mparser::syntax_error for input it cannot scan.
    virtual mparser::symbol_type lex() = 0;
    // Range of the current match: where errors raised outside the parse tables are placed.
    virtual mparser::location_type location() = 0;
    // After a syntax error: empties the bracket and block-keyword stacks, forgets the previous
    // token, sets the chunk counter to 1 and the depth counter to 0, drops all buffered input
    // and returns to start condition 0.
    virtual void reset_after_error() = 0;

    // The compiled body the scanner is bound to: each parsed unit is stored as its `tree`;
    // assignments and function headers declare their names in it; imports go into it.
    std::shared_ptr<zelv::pcdata> body;
    zelv::literal_packing pack_numbers = zelv::literal_packing::values;
    // Set by the scanners over whole texts: a run of plain numbers that are elements of one matrix
    // row (or whole rows of one length) comes as one number token, packed as pack_numbers says.
    bool number_run_tokens = false;
    // Set while the debugger parses a command typed at its prompt: assignments then declare
    // nothing.
    bool debugger_input = false;
};

}  // namespace yy

/*
 * Connects the language scan engine to the grammar: the parser pulls symbols through lex(), which
 * refreshes the engine's settings from the scanner's fields, fetches one token and repacks its
 * code, text and position. Lexical errors are rethrown as the parser's own syntax_error, position
 * included.
 */
#include "parse/language_scanner.hpp"
#include "parse/token_location.hpp"

namespace yy {

namespace {

mparser::location_type to_location(const zelv::scanp::match_location& m)
{
    return zelv::scanp::to_location<mparser::location_type>(m);
}

// The kinds whose grammar symbol carries a node: their symbols must be built with a value, even
// an empty one.
bool carries_value(int code)
{
    switch (code) {
    case 258: case 262: case 263: case 279: case 280: case 281: case 282: case 283: case 284:
    case 311: case 324: case 334: case 335: case 336: case 337: case 338: case 340: case 345:
    case '+':
        return true;
    default:
        return false;
    }
}

}  // namespace

mparser::symbol_type scanner::lex()
{
    // Taken again for each token, so a body the caller swaps in between two parses takes effect
    // from the next token on.
    if (body)
        scope = body.get();
    number_runs = number_run_tokens ? pack_numbers : zelv::literal_packing::none;
    suppress_declarations = debugger_input;
    zelv::scanp::scan_token t;
    try {
        t = next_token();
    } catch (const zelv::scanp::lexical_error& e) {
        throw mparser::syntax_error(to_location(e.loc), e.what());
    }
    auto loc = to_location(t.loc);
    // A valueless token drops its text here; only the position goes on.
    if (carries_value(t.code))
        return mparser::symbol_type(t.code, std::move(t.value), std::move(loc));
    return mparser::symbol_type(t.code, std::move(loc));
}

mparser::location_type scanner::location() { return to_location(match_position()); }

void scanner::reset_after_error() { reset(); }

}  // namespace yy

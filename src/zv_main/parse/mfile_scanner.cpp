/*
 * Adapts the shared scan engine to the source-file parser: each engine token becomes a parser
 * symbol with its location, and a lexical error becomes the parser's syntax error. The engine has
 * already reset itself when that error arrives.
 */
#include "parse/mfile_scanner.hpp"
#include "parse/token_location.hpp"

namespace mf {

namespace {

mfpar::location_type to_location(const zelv::scanp::match_location& m)
{
    return zelv::scanp::to_location<mfpar::location_type>(m);
}

// The kinds whose grammar symbol carries a node (the source-file parser's numbering).
bool carries_value(int code)
{
    switch (code) {
    case 258: case 262: case 263: case 279: case 280: case 281: case 282: case 283: case 284:
    case 299: case 309: case 310: case 311: case 312: case 313: case 314: case 319: case '+':
        return true;
    default:
        return false;
    }
}

}  // namespace

mfpar::symbol_type mfscan::lex()
{
    // Set again for each token, so a body or packing mode changed between calls takes effect at
    // the next one.
    if (body)
        scope = body.get();
    number_runs = number_run_tokens ? pack_numbers : zelv::literal_packing::none;
    zelv::scanp::scan_token t;
    try {
        t = next_token();
    } catch (const zelv::scanp::lexical_error& e) {
        throw mfpar::syntax_error(to_location(e.loc), e.what());
    }
    auto loc = to_location(t.loc);
    if (carries_value(t.code))
        return mfpar::symbol_type(t.code, std::move(t.value), std::move(loc));
    return mfpar::symbol_type(t.code, std::move(loc));
}

mfpar::location_type mfscan::location() { return to_location(match_position()); }

void mfscan::reset_after_error() { reset(); }

}  // namespace mf

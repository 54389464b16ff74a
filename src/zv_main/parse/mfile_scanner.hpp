/*
 * Declares the source-file scanner, which joins the parser's token_source interface to the engine
 * that does the matching.
 */
#pragma once
// mf::mfscan: the scanner of source files that feeds mf::mfpar.

#include "parse/mfile_token_source.hpp"
#include "parse/scan_traits.hpp"

#include <iosfwd>
#include <string_view>

namespace mf {

class mfscan : public token_source, public zelv::scanp::mfile_engine {
public:
    // Reads standard input until a text is installed with in() or take_input().
    mfscan() = default;
    explicit mfscan(std::string_view text, std::ostream* out = nullptr)
        : zelv::scanp::mfile_engine(text, out)
    {
    }

    mfpar::symbol_type lex() override;
    mfpar::location_type location() override;
    void reset_after_error() override;
    int start_condition() const override { return start(); }
    void pop_start_condition() override { pop_state(); }
    // The live stack, not a copy: what the parser pops changes how later tokens are read.
    std::vector<int>& block_keywords() override { return nesting_stack; }
};

}  // namespace mf

#pragma once
// yy::scanner: the language scanner that feeds yy::mparser.

#include "parse/scan_traits.hpp"
#include "parse/token_source.hpp"

#include <iosfwd>
#include <string_view>

namespace yy {

class scanner : public token_source, public zelv::scanp::language_engine {
public:
    scanner() = default;
    // Over a text; unmatched characters are echoed to out (std::cout when null).
    explicit scanner(std::string_view text, std::ostream* out = nullptr)
        : zelv::scanp::language_engine(text, out)
    {
    }

    // While set, the evaluator skips the quit/interrupt/stop checks for nodes run with this scanner.
    bool no_stop_checks = false;

    mparser::symbol_type lex() override;
    mparser::location_type location() override;
    void reset_after_error() override;
};

}  // namespace yy

#pragma once
// yy::scanner: the language scanner that feeds yy::mparser.

#include "parse/scan_traits.hpp"
#include "parse/token_source.hpp"

#include <iosfwd>
#include <memory>
#include <string_view>

namespace zelv {
class pcdata;
class za_obj;
}  // namespace zelv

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

    // A call's value its evaluator marked as the result of a statement, waiting for the node
    // evaluation around it to store it in ans and show it (see finish_statement).
    struct statement_result {
        zelv::pcdata* frame = nullptr;
        std::shared_ptr<zelv::za_obj> value;
        bool show = false;
        bool to_ans = false;
    };
    statement_result pending_result;
    // Node evaluations under way with this scanner.
    int evaluating = 0;

    mparser::symbol_type lex() override;
    mparser::location_type location() override;
    void reset_after_error() override;
};

}  // namespace yy

#pragma once
// What the source-file parser needs of the scanner that feeds it, and the records its actions
// fill while a whole file is parsed. The source-file scanner derives from mf::token_source.
//
// Token kinds and codes come from the generated header "parse/mfpar.hpp" (mf::mfpar::make_<NAME>
// and mf::mfpar::symbol_type for the single-character kinds).

#include "parse/literal_packing.hpp"
#include "parse/mfpar.hpp"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelv {
class pcdata;
}

namespace mf {

// The start condition the scanner enters after a "FUNCTION" keyword, and the code it pushes on
// its block-keyword stack for it.
inline constexpr int function_start_condition = 3;
inline constexpr int function_keyword_code = mfpar::token::TOK_FUNCTION;

class token_source {
public:
    virtual ~token_source();

    virtual mfpar::symbol_type lex() = 0;
    virtual mfpar::location_type location() = 0;
    // As for the language scanner (yy::token_source::reset_after_error).
    virtual void reset_after_error() = 0;
    virtual int start_condition() const = 0;
    // Returns to the condition saved on the start-condition stack; nothing when it is empty.
    virtual void pop_start_condition() = 0;
    // Token codes of the open block keywords, innermost last.
    virtual std::vector<int>& block_keywords() = 0;

    std::shared_ptr<zelv::pcdata> body;
    zelv::literal_packing pack_numbers = zelv::literal_packing::values;
    // Set by the scanners over whole texts: a run of plain numbers that are elements of one matrix
    // row (or whole rows of one length) comes as one number token, packed as pack_numbers says.
    bool number_run_tokens = false;

    // Filled by the parser, never cleared by it.
    // (name, line of "FUNCTION") per function header, in text order, nested functions included.
    std::vector<std::pair<std::string, int>> functions;
    // Line of the "END" of each function closed by one, in closing order.
    std::vector<int> end_lines;
    // Function name -> line of the "END" that closes it (functions closed by "END" only).
    std::map<std::string, int> last_lines;
};

}  // namespace mf

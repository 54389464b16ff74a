#pragma once
// A token as the scanners build it, before it becomes the parser's symbol.

#include "parse/scan_matcher.hpp"

#include <memory>
#include <stdexcept>
#include <string>

namespace zelv {
class ast;
}

namespace zelv::scanp {

struct scan_token {
    int code = 0;                      // the parser's token number
    std::shared_ptr<zelv::ast> value;  // semantic value, empty for most tokens
    match_location loc;                // lines include the scanner's line offset
};

// A lexical error of a rule action; the scanner has been reset when it is thrown. The location is
// that of the current match, without the line offset.
class lexical_error : public std::runtime_error {
public:
    lexical_error(const std::string& message, const match_location& where)
        : std::runtime_error(message), loc(where)
    {
    }
    match_location loc;
};

}  // namespace zelv::scanp

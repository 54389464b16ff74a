#pragma once
// The language parser's error reporting: the printing parser (yy::mparser with no sink), the
// storing one (yy::custom_parser), and the errors raised outside the parse tables.

#include "parse/mparser.hpp"

#include <string>

namespace yy {

class token_source;

// Receives the syntax errors of a parser instead of the error channel.
class error_sink {
public:
    virtual ~error_sink();
    virtual void store(const mparser::location_type& where, const std::string& message) = 0;
};

// The syntax error at the scanner's current match; building it also resets the scanner.
mparser::syntax_error scanner_error(token_source& s, const std::string& message);

// Position line and message of a syntax-error report (typed input, encrypted file, other file).
std::string syntax_error_report(const mparser::location_type& where, const std::string& message);

// True when the interface language is English ("worker"/"language" is "en" or "en_..."); read
// once per process.
bool english_interface();

// The report position line of a stored error: "文件: %1$s, 行: %2$d, 列: %3$d\n" with the same
// "stdin" and ".zp" rules as the printed reports.
std::string stored_error_report(const std::string* file, int line, int column, const std::string& message);

namespace detail {
struct stored_error : error_sink {
    std::string message;
    mparser::location_type where;
    void store(const mparser::location_type& w, const std::string& m) override;
};
}  // namespace detail

// The language parser that keeps its error (translated) instead of printing it.
class custom_parser : private detail::stored_error, public mparser {
public:
    explicit custom_parser(token_source& s);
    custom_parser(const custom_parser&) = delete;
    custom_parser& operator=(const custom_parser&) = delete;

    const std::string& error_message() const { return message; }
    const location_type& error_location() const { return where; }
    // The stored message with its position line.
    std::string error_report() const;
};

// A printing parser over a scanner (the plain constructor needs the sink argument).
inline mparser make_printing_parser(token_source& s) { return mparser(s, nullptr); }

}  // namespace yy

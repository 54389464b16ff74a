#pragma once
// The source-file parser's error reporting and the errors raised outside its parse tables.

#include "parse/mfpar.hpp"

#include <string>

namespace mf {

class token_source;

// Receives the parser's syntax errors instead of the error channel.
class error_sink {
public:
    virtual ~error_sink();
    virtual void store(const mfpar::location_type& where, const std::string& message) = 0;
};

// The syntax error at the scanner's current match; building it also resets the scanner (the
// scanner's own error rules use it too).
mfpar::syntax_error scanner_error(token_source& s, const std::string& message);

// The report: position line, then the message (translated unless the interface is English).
std::string format_mfile_syntax_error(const mfpar::location_type& where, const std::string& message);
// Writes the report and one more line end on the error channel.
void report_mfile_syntax_error(const mfpar::location_type& where, const std::string& message);

}  // namespace mf

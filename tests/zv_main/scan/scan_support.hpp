#pragma once
// Token streams of the two scanners written as readable text, for tables of cases.

#include "parse/scan_traits.hpp"

#include <string>

namespace scan_test {

// Tokens of text scanned from the given start condition, up to the first end-of-text token:
// each token as its name, followed by its text in double quotes when the text says more than
// the name (fragments of strings and commands show the text of their node). A lexical error
// ends the list with ERROR"message".
std::string language_tokens(const std::string& text, int condition = 0);
std::string mfile_tokens(const std::string& text, int condition = 0);

// The message of the first lexical error, or "" when the text scans without one.
std::string language_error(const std::string& text, int condition = 0);
std::string mfile_error(const std::string& text, int condition = 0);

template <class Engine>
std::string render_all(Engine& e, bool mfile, int max_tokens = 400);

}  // namespace scan_test

#pragma once
// Behaviour bits shared by the name-value and keyword parsers.
#include <string>

namespace zelv::internal {

enum parser_flag : int {
    case_sensitive = 1,     // compare names and values exactly as written
    exact_match = 2,        // no abbreviations
    char_vector_names = 4,  // option names must be char vectors
    no_repeat = 8,          // naming an option twice is an error
};

// Lowercases ASCII letters only, whatever the process locale; other bytes are kept.
std::string ascii_lower(std::string text);

}  // namespace zelv::internal

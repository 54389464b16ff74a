#pragma once
// Kind (function, class, script) and leading help text of a source text, and the one-sentence
// description of a script by its kind.

#include <istream>
#include <string>

namespace zelv {

// The kinds the header scan reports; the other entry kinds are those of path_loader.hpp.
constexpr int kind_m_function = 1;
constexpr int kind_m_script = 2;
constexpr int kind_class_file = 32;

// Sets kind; unless kind_only, appends the help text found to help. utf8: the text is known to be
// UTF-8 (otherwise lines that are not are read as GBK).
void scan_script_header(std::istream& in, int& kind, std::string& help, bool utf8, bool kind_only);
void scan_script_stream(std::istream& in, bool& is_function, std::string& help, bool utf8, bool kind_only);
// False, help untouched, when the file does not open; else whether it is an M-function.
bool scan_script_file(const std::string& path, std::string& help, bool kind_only);
// "<stem> 是一个 M-函数。\n" and its siblings; empty for other kinds or a path without a file name.
std::string kind_sentence(const std::string& path, int kind);

}  // namespace zelv

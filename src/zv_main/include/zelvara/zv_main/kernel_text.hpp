#pragma once
// Messages of the interpreter library, looked up in the kernel text domain.

#include <string>

namespace zelv {

// The translation in the domain "zelv_kernel" (bound on first use), or the message itself.
const char* kernel_gettext(const char* msgid);

// Parser messages in Chinese: "syntax error", "unexpected", "expecting", the word "or" and
// "invalid token" replaced, in this order.
std::string translate_syntax_message(const std::string& text);

// printf-style "%s"/"%d" formatting with positional placeholders ("%1$s"); the length is
// measured first, nothing is cut.
std::string format_message(const char* format, ...);

// The text with &, <, >, " and ' written as character references, for the paths and texts put
// into the links of the desktop's HTML output.
std::string escape_html(const std::string& text);

}  // namespace zelv

/*
 * Prepares the kernel's messages: catalogue lookup, Chinese wording for the parser's English
 * errors, printf-style formatting and HTML escaping. The functions are independent of each other.
 */
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/text_domain.hpp>

#include <libintl.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <regex>

namespace zelv {

const char* kernel_gettext(const char* msgid) {
    static std::once_flag bound;
    // The catalogue must be bound before the first lookup; call_once makes concurrent first
    // callers wait for that.
    std::call_once(bound, [] {
        const std::string dir = install_root() + "/locale";
        bindtextdomain("zelv_kernel", dir.c_str());
        bind_textdomain_codeset("zelv_kernel", "UTF-8");
    });
    return dgettext("zelv_kernel", msgid);
}

std::string translate_syntax_message(const std::string& text) {
    static const std::pair<std::regex, const char*> rules[] = {
        {std::regex("syntax error"), "语法错误"},
        {std::regex("unexpected"), "此处不应该输入"},
        {std::regex("expecting"), "期望输入"},
        {std::regex("\\bor\\b"), "或"},
        {std::regex("invalid token"), "无效标记"},
    };
    std::string out = text;
    // Each rule works on the output of the one before. The word boundaries around "or" keep it
    // from matching inside a word such as "for".
    for (const auto& [pattern, replacement] : rules) out = std::regex_replace(out, pattern, replacement);
    return out;
}

std::string format_message(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    if (n > 0) {
        // One extra byte holds the terminator: five characters need size 6, cut back to 5
        // afterwards. An empty or failed result gives "".
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, again);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(again);
    return out;
}

std::string escape_html(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // One pass over the input, so the ampersands of inserted entities are not escaped again: a<b
    // gives a&lt;b.
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c; break;
        }
    }
    return out;
}

}  // namespace zelv

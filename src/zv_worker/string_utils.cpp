#include <zelvara/zv_worker/string_utils.hpp>

#include <zelvara/zv_core/display.hpp>

#include <stdexcept>
#include <utility>

namespace zelv {

std::string str_replace(const std::string& text, const std::string& search,
                        const std::string& replacement)
{
    std::string out = text;
    if (search.empty())
        return out;
    size_t pos = 0;
    while ((pos = out.find(search, pos)) != std::string::npos) {
        out.replace(pos, search.size(), replacement);
        pos += replacement.size();
    }
    return out;
}

std::string str_replace(const std::string& text, const char* search, const char* replacement)
{
    return str_replace(text, std::string(search), std::string(replacement));
}

std::string escape_control_chars(const std::string& text)
{
    static const std::pair<const char*, const char*> rows[] = {
        {"\a", "\\a"}, {"\b", "\\b"}, {"\t", "\\t"}, {"\n", "\\n"},
        {"\v", "\\v"}, {"\f", "\\f"}, {"\r", "\\r"},
    };
    std::string out = text;
    for (const auto& [from, to] : rows)
        out = str_replace(out, from, to);
    return out;
}

unsigned display_width(const std::string& text)
{
    // Nothing after a NUL is shown, yet the whole text must be valid UTF-8.
    const size_t nul = text.find('\0');
    try {
        if (nul == std::string::npos)
            return static_cast<unsigned>(internal::display_width(text));
        internal::display_width(text.substr(nul + 1));
        return static_cast<unsigned>(internal::display_width(text.substr(0, nul)));
    } catch (const std::range_error&) {
        throw std::range_error("display_width: invalid UTF-8");
    }
}

}  // namespace zelv

#include "num2str_format.hpp"

#include <cstring>

#include "one_conversion.hpp"

namespace zelv::internal::numtext {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The first "%" at or after from that does not open a "%%" pair; npos when none.
std::size_t first_open_percent(const std::string& t, std::size_t from) {
    for (std::size_t i = from; i < t.size(); ++i) {
        if (t[i] != '%') continue;
        if (i + 1 < t.size() && t[i + 1] == '%') {
            ++i;
            continue;
        }
        return i;
    }
    return std::string::npos;
}

// Length of the accepted form starting at the "%" at p, 0 when it does not match there. Each
// part takes its longest run: no shorter run can leave a conversion letter behind it.
std::size_t accepted_at(const std::string& t, std::size_t p, char& letter, bool& left) {
    const std::size_t n = t.size();
    std::size_t i = p + 1;
    while (i < n && (t[i] == '+' || t[i] == ' ' || t[i] == '0' || t[i] == '#')) ++i;
    const std::size_t dashes = i;
    while (i < n && t[i] == '-') ++i;
    const bool has_dash = i > dashes;
    while (i < n && is_digit(t[i])) ++i;
    if (i < n && t[i] == '.') ++i;
    while (i < n && is_digit(t[i])) ++i;
    if (i >= n || t[i] == '\0' || !std::strchr("diuoxXfFeEgGcs", t[i])) return 0;
    letter = t[i];
    left = has_dash;
    return i + 1 - p;
}

bool find_accepted(const std::string& t, std::size_t from, std::size_t& start, std::size_t& len, char& letter,
                   bool& left) {
    const std::size_t s = first_open_percent(t, from);
    if (s == std::string::npos) return false;
    for (std::size_t p = s; p != std::string::npos; p = t.find('%', p + 1)) {
        len = accepted_at(t, p, letter, left);
        if (len != 0) {
            start = p;
            return true;
        }
    }
    return false;
}

}  // namespace

num2str_format check_num2str_format(const std::string& text) {
    num2str_format f;
    std::size_t start = 0, len = 0;
    if (!find_accepted(text, 0, start, len, f.letter, f.left)) return f;
    std::size_t s2 = 0, l2 = 0;
    char c2 = 0;
    bool left2 = false;
    if (find_accepted(text, start + len, s2, l2, c2, left2)) msg::arg_error("最多只能包含 1 个有效的格式化字符串。");
    f.accepted = true;
    f.spec = text.substr(start, len);
    check_field_sizes(f.spec);
    f.prefix = collapse_percent_pairs(std::string_view(text).substr(0, start));
    f.suffix = collapse_percent_pairs(std::string_view(text).substr(start + len));
    return f;
}

}  // namespace zelv::internal::numtext

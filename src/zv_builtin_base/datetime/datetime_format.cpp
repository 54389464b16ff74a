/*
 * Turns date letters into an ICU pattern in three passes: the case of the letters is normalized,
 * the format is split into tokens by a regular expression, and the tokens are written out again
 * with their ICU spelling. The later passes rely on the first, since the expression matches only
 * the normalized case. Separately, a default display format is derived from the environment's
 * locale.
 */
#include <zelvara/zv_builtin_base/datetime_format.hpp>

#include <langinfo.h>
#include <locale.h>

#include <regex>
#include <set>
#include <vector>

#include <zelvara/zv_builtin_base/message.hpp>

namespace zelv::internal {

namespace {

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Alternatives are tried from left to right, so longer tokens must precede their prefixes; with yy
// first, yyyy would split in two. The expression is compiled once, on the first call.
const std::regex& token_pattern() {
    static const std::regex re("(yyyy|yy|QQ|MMMM|MMM|MM|M|dddd|ddd|dd|d|HH|hh|mm|ss|fff|am|pm)");
    return re;
}

const char* icu_replacement(const std::string& token) {
    if (token == "QQ") return "QQQ";
    if (token == "M") return "MMMMM";
    if (token == "dddd") return "EEEE";
    if (token == "ddd") return "E";
    if (token == "d") return "EEEEE";
    if (token == "fff") return "SSS";
    if (token == "am" || token == "pm") return "a";
    return nullptr;  // the token is already the ICU letters
}

bool is_day_token(const std::string& t) { return t == "d" || t == "dd" || t == "ddd" || t == "dddd"; }

}  // namespace

void replace_infmt_to_icufmt_and_check(std::string& format) {
    // The case of m is swapped: month 'm' becomes 'M', while 'M' falls through to ascii_lower and
    // becomes 'm' for minutes. 'dd-mmm-yyyy HH:MM:SS' turns into 'dd-MMM-yyyy HH:mm:ss'. 'H' is
    // kept because HH and hh are separate tokens.
    for (char& c : format) {
        if (c == 'm')
            c = 'M';
        else if (c == 'q')
            c = 'Q';
        else if (c != 'Q' && c != 'H')
            c = ascii_lower(c);
    }
    // The loop above turned 'am' into 'aM'; this restores the 'm' so that the am and pm tokens
    // match.
    for (size_t i = 1; i < format.size(); ++i)
        if (format[i] == 'M' && (format[i - 1] == 'a' || format[i - 1] == 'p')) format[i] = 'm';

    struct Match {
        size_t pos, len;
        std::string token;
    };
    std::vector<Match> matches;
    std::set<std::string> seen;
    for (auto it = std::sregex_iterator(format.begin(), format.end(), token_pattern());
         it != std::sregex_iterator(); ++it) {
        std::string t = it->str();
        // Only an identical token counts as a repeat, so MM next to MMM is accepted; day tokens
        // may recur.
        if (seen.count(t) && !is_day_token(t)) msg::arg_error("重复设定，指定输入格式无效。");
        seen.insert(t);
        matches.push_back({static_cast<size_t>(it->position()), t.size(), t});
    }
    if (seen.count("QQ") && format.find_first_of("Mdhmsfap") != std::string::npos)
        msg::arg_error("QQ 只能单独使用或与年份设定符一起使用。");

    // Each distinct token is rewritten once, where it first occurs as a token.
    std::string out;
    out.reserve(format.size() + 8);
    std::set<std::string> done;
    size_t at = 0;
    for (const Match& m : matches) {
        // Copies the literal text between the previous token and this one, so separators pass
        // through unchanged: 'dddd, yyyy' becomes 'EEEE, yyyy'.
        out.append(format, at, m.pos - at);
        const char* rep = icu_replacement(m.token);
        if (rep && done.insert(m.token).second)
            out += rep;
        else
            out += m.token;
        at = m.pos + m.len;
    }
    out.append(format, at, std::string::npos);
    format = std::move(out);
}

std::string default_date_format_for(const char* d_fmt) {
    // The second character is read only after the first proved to be '%', so an empty string is
    // not read past its end. A null pointer takes the day-first format.
    if (d_fmt && d_fmt[0] == '%' && d_fmt[1] == 'Y') return "uuuu-MM-dd";
    return "dd-MMM-uuuu";
}

// The date format of the user's environment locale, read without starting a shell and
// without touching the process's own locale.
std::string get_default_date_format() {
    locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) return "uuuu-MM-dd";
    // The text returned by nl_langinfo_l belongs to loc, so it is evaluated before freelocale.
    std::string result = default_date_format_for(nl_langinfo_l(D_FMT, loc));
    freelocale(loc);
    return result;
}

}  // namespace zelv::internal

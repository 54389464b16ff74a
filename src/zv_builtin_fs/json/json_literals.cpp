// The special-literal pre-pass: NaN and the infinities outside strings become null, and each
// null token's meaning is remembered in text order.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstring>
#include <memory>

#include <zelvara/zv_core/za_obj.hpp>

#include "../fs_message.hpp"
#include "json_value.hpp"

namespace zelv::fs {

// Rewrites literals that JSON lacks so that a parser accepts the text, and keeps their meanings in
// a list. The string boundaries come first: they pair up as start and end of the gaps between
// strings, so {"a":NaN} gives 0, 1, 3, 9 and the gaps 0 to 1 and 3 to 9.
// record_json_special_literals then walks the pattern's matches and the gaps forward together and
// handles a match only if it lies within a gap. For [1,NaN,null] the text becomes [1,null,null]
// and the list holds json_nan, json_null.
std::vector<std::size_t> json_string_boundaries(const std::string& text) {
    std::vector<std::size_t> bounds{0};
    const char* p = text.data();
    const std::size_t n = text.size();
    std::size_t i = 0;
    for (;;) {
        const void* q = std::memchr(p + i, '"', n - i);
        if (!q) break;
        i = static_cast<std::size_t>(static_cast<const char*>(q) - p);
        bounds.push_back(i);
        // Inside the literal a backslash takes the next character with it.
        for (++i; i < n && p[i] != '"'; ++i)
            if (p[i] == '\\') ++i;
        // An unterminated string leaves an odd number of bounds, so halving the count below
        // excludes its contents from the gaps.
        if (i >= n) break;
        bounds.push_back(i);
        ++i;
    }
    bounds.push_back(n);
    return bounds;
}

namespace {

struct literal_pattern {
    pcre2_code* code = nullptr;
    int error = 0;
    PCRE2_SIZE offset = 0;
    literal_pattern() {
        // Alternatives are tried in order, so Infinity must precede Inf, which would otherwise
        // match first and leave inity behind.
        static const char pattern[] = "NaN|nan|null|Infinity|inf|Inf|-Infinity|-inf|-Inf";
        code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, 0, &error, &offset,
                             nullptr);
        // The result can be ignored: without JIT code pcre2_match uses its interpreter.
        if (code) pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    }
    ~literal_pattern() { pcre2_code_free(code); }
};

const literal_pattern& pattern() {
    static const literal_pattern compiled;
    return compiled;
}

// A few characters suffice because only the pattern's words get here. null must be ruled out by
// its u before the test for a leading N or second a separates NaN and nan from the positive
// infinities.
JsonUndefType kind_of(const char* m, std::size_t len) {
    if (m[0] == '-') return json_neg_inf;
    if (len == 4 && m[1] == 'u') return json_null;
    return (m[0] == 'N' || m[1] == 'a') ? json_nan : json_pos_inf;
}

struct match_data_free {
    void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
};

}  // namespace

void record_json_special_literals(JsonDecodeState& state, std::string& text) {
    const literal_pattern& pat = pattern();
    // Without a compiled pattern the text stays as it is and no kinds are recorded.
    if (!pat.code) {
        PCRE2_UCHAR buffer[256];
        pcre2_get_error_message(pat.error, buffer, sizeof buffer);
        char line[512];
        std::snprintf(line, sizeof line, tr("替换 JSON 未定义字符失败，错误代码: %1$d, 位置: %2$d，信息: %3$s"), pat.error,
                      static_cast<int>(pat.offset), reinterpret_cast<const char*>(buffer));
        std::fputs(line, stderr);
        return;
    }
    const std::vector<std::size_t> bounds = json_string_boundaries(text);
    const std::size_t gaps = bounds.size() / 2;
    std::unique_ptr<pcre2_match_data, match_data_free> md(pcre2_match_data_create_from_pattern(pat.code, nullptr));
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    std::string out;
    // Matches come in ascending order, so gap only moves forward; copied marks the end of the last
    // literal replaced.
    std::size_t copied = 0, gap = 0, from = 0;
    while (from <= text.size()) {
        const int rc = pcre2_match(pat.code, subject, text.size(), from, 0, md.get(), nullptr);
        if (rc < 0) break;
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md.get());
        const std::size_t start = ov[0], end = ov[1];
        from = end;
        while (gap < gaps && bounds[2 * gap + 1] <= start) ++gap;
        if (gap >= gaps) break;
        // For a match inside a string the loop above has already moved to the gap after that
        // string, so start lies before it: in {"NaN":1} the match starts at 2 and the gap at 5.
        if (!(start > bounds[2 * gap] && end < bounds[2 * gap + 1])) continue;
        const JsonUndefType kind = kind_of(text.data() + start, end - start);
        state.literal_kinds.push_back(kind);
        // A real null is recorded to keep the list in step with the null tokens, but its text
        // needs no change.
        if (kind == json_null) continue;
        if (out.empty()) out.reserve(text.size());
        out.append(text, copied, start - copied).append("null");
        copied = end;
    }
    // Nothing was replaced, since a replaced literal ends above 0; out is empty and must not
    // overwrite the text.
    if (copied == 0) return;
    out.append(text, copied, std::string::npos);
    text = std::move(out);
}

}  // namespace zelv::fs

#pragma once
// Regular expressions over PCRE2 (8-bit code units): matching into a record of matches, tokens
// and named tokens, and replacing. Texts are UTF-8 bytes; positions are 0-based byte offsets and
// ranges {start, end} with end exclusive. Every match runs under explicit limits, so a pattern
// that backtracks without end fails with a match error instead of hanging.
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace zelv {

struct matchData {
    // The extent of every match (its text is read from the text).
    std::vector<std::array<long, 2>> matches;
    // The tokens of every match in turn, each its range in the text (its text is read from
    // there). List k belongs to match k and is token_ranges[token_starts[k], token_starts[k + 1]);
    // lists exist only up to the last match that has a token (no starts at all without one).
    std::vector<std::array<long, 2>> token_ranges;
    std::vector<std::size_t> token_starts;
    std::size_t token_lists() const { return token_starts.empty() ? 0 : token_starts.size() - 1; }
    std::span<const std::array<long, 2>> tokens(std::size_t k) const {
        return {token_ranges.data() + token_starts[k], token_starts[k + 1] - token_starts[k]};
    }
    // Entry g-1 belongs to the group g through which the name was first seen; an empty name is
    // a placeholder. Values are indexed by match number.
    std::vector<std::pair<std::string, std::vector<std::string>>> names;
};

// Limits of every match (match calls, backtracking depth, heap in KiB).
inline constexpr unsigned regexp_match_limit = 10'000'000;
inline constexpr unsigned regexp_depth_limit = 10'000'000;
inline constexpr unsigned regexp_heap_limit_kib = 256 * 1024;

// Parts of a match record beyond the extents of the matches.
inline constexpr unsigned regexp_record_tokens = 2;
inline constexpr unsigned regexp_record_names = 4;
inline constexpr unsigned regexp_record_all = 6;

// Appends the matches of pattern in text. flags are PCRE2 compile options; options "all" and
// "noemptymatch" are read (false when missing). parts selects what is recorded besides the
// extents. Compile failures and match errors throw std::runtime_error; out keeps what was
// appended before.
void regexp_match(const std::string& text, const std::string& pattern, matchData& out, unsigned flags,
                  const std::map<std::string, bool>& options, unsigned parts = regexp_record_all);

// One pattern, its flags and options made ready once for matching many texts: compiled (or taken
// from the cache) and its match block made at construction; match(text, out) is regexp_match.
class regexp_matcher {
public:
    regexp_matcher(const std::string& pattern, unsigned flags, const std::map<std::string, bool>& options,
                   unsigned parts = regexp_record_all);
    ~regexp_matcher();
    regexp_matcher(const regexp_matcher&) = delete;
    regexp_matcher& operator=(const regexp_matcher&) = delete;
    void match(const std::string& text, matchData& out) const;
    // Calls each(context, tokens) for every match of text in turn, with the token ranges match
    // would record for it (none for a match whose tokens it leaves out); records nothing itself.
    using token_sink = void (*)(void* context, std::span<const std::array<long, 2>> tokens);
    void each_match(const std::string& text, token_sink each, void* context) const;
    unsigned flags() const { return flags_; }

private:
    struct prepared;
    // on_match(ovector, rc, recorded) for every match in turn; recorded is false where its parts
    // are left out (an empty match at the end of the text).
    template <class OnMatch> void scan_all(const std::string& text, OnMatch& on_match) const;
    std::unique_ptr<prepared> ready_;
    unsigned flags_;
};

// text with the matches of pattern replaced. Options "all", "noemptymatch", "matchcase" (2 =
// preserve case) count as 1 when missing. Without a global substitution, count >= 2 selects the
// count-th match. A compile failure or a failed substitution throws std::runtime_error.
std::string regexp_replace(const std::string& text, const std::string& pattern, const std::string& replacement,
                           unsigned flags, const std::map<std::string, long>& options, long count);

// Sets PCRE2_UTF and PCRE2_UCP when text holds a byte of 0x80 or more, else clears both.
void regexp_update_utf_flags(const std::string& text, unsigned& flags);

// Rewrites the word anchors \< and \> and the octal escapes \oNNN and \o{NNN}.
std::string regexp_translate_pattern(const std::string& pattern);

// Lowers word in place and returns the index of the entry of names it names, exactly or as an
// unambiguous prefix; anything else throws "%1$s 的选项无效：%2$s。" with builtin.
std::size_t regexp_option_index(std::string& word, const std::vector<std::string>& names,
                                const std::string& builtin);

// A backslash before every metacharacter . * + ? | { } [ ] ( ) ^ $ and backslash.
std::string regexp_escape(const std::string& text);

// Letter-case class 0 to 5 of a text, used by the preserve-case replacement.
int regexp_case_class(const std::string& text);

}  // namespace zelv

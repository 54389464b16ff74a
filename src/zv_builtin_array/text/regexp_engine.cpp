#include "regexp_engine.hpp"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "../message.hpp"

namespace zelv {

namespace {

struct code_free {
    void operator()(pcre2_code* p) const { pcre2_code_free(p); }
};
struct data_free {
    void operator()(pcre2_match_data* p) const { pcre2_match_data_free(p); }
};
struct context_free {
    void operator()(pcre2_match_context* p) const { pcre2_match_context_free(p); }
};
struct stack_free {
    void operator()(pcre2_jit_stack* p) const { pcre2_jit_stack_free(p); }
};

std::string pcre2_message(int code) {
    PCRE2_UCHAR buffer[256];
    if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0) return std::to_string(code);
    return reinterpret_cast<const char*>(buffer);
}

pcre2_code* compile_code(const std::string& pattern, unsigned flags) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &error,
                                     &offset, nullptr);
    if (!code) {
        if (error == PCRE2_ERROR_NOMEMORY) throw std::bad_alloc();
        internal::msg::run_error("正则表达式编译失败，位置 %1$d : %2$s", static_cast<int>(offset),
                                 pcre2_message(error).c_str());
    }
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    return code;
}

// A compiled pattern, JIT-compiled when the library can; results are the same either way. The
// plain code searches a window of start positions at a time; the counted code calls out at every
// item, so the work of a whole scan can be bounded (compiled when first needed).
class compiled_pattern {
public:
    compiled_pattern(const std::string& pattern, unsigned flags)
        : pattern_(pattern), flags_(flags), code_(compile_code(pattern, flags | PCRE2_USE_OFFSET_LIMIT)) {
        // \G and the backtracking verbs depend on where a search begins, so windows would change
        // their results; such patterns always run counted.
        windowed_ = pattern.find("\\G") == std::string::npos && pattern.find("(*") == std::string::npos;
    }
    pcre2_code* get() const { return code_.get(); }
    bool windowed() const { return windowed_; }
    pcre2_code* counted() const {
        if (!counted_) counted_.reset(compile_code(pattern_, flags_ | PCRE2_AUTO_CALLOUT));
        return counted_.get();
    }

private:
    std::string pattern_;
    unsigned flags_;
    std::unique_ptr<pcre2_code, code_free> code_;
    mutable std::unique_ptr<pcre2_code, code_free> counted_;
    bool windowed_ = true;
};

// The limits of every match, and a JIT stack larger than the default.
pcre2_match_context* match_context() {
    struct environment {
        std::unique_ptr<pcre2_match_context, context_free> context;
        std::unique_ptr<pcre2_jit_stack, stack_free> stack;
    };
    thread_local environment env = [] {
        environment e;
        e.context.reset(pcre2_match_context_create(nullptr));
        if (!e.context) throw std::bad_alloc();
        pcre2_set_match_limit(e.context.get(), regexp_match_limit);
        pcre2_set_depth_limit(e.context.get(), regexp_depth_limit);
        pcre2_set_heap_limit(e.context.get(), regexp_heap_limit_kib);
        e.stack.reset(pcre2_jit_stack_create(32 * 1024, 64 * 1024 * 1024, nullptr));
        if (e.stack) pcre2_jit_stack_assign(e.context.get(), nullptr, e.stack.get());
        return e;
    }();
    return env.context.get();
}

// Patterns compiled in the calls before, for each distinct (pattern, flags); the most recent first.
std::shared_ptr<const compiled_pattern> compile_cached(const std::string& pattern, unsigned flags) {
    struct entry {
        std::string pattern;
        unsigned flags;
        std::shared_ptr<const compiled_pattern> code;
    };
    constexpr std::size_t capacity = 16;
    thread_local std::vector<entry> cache;
    for (std::size_t i = 0; i < cache.size(); ++i) {
        if (cache[i].flags == flags && cache[i].pattern == pattern) {
            std::rotate(cache.begin(), cache.begin() + static_cast<long>(i), cache.begin() + static_cast<long>(i) + 1);
            return cache.front().code;
        }
    }
    auto code = std::make_shared<const compiled_pattern>(pattern, flags);
    if (cache.size() == capacity) cache.pop_back();
    cache.insert(cache.begin(), entry{pattern, flags, code});
    return code;
}

class match_block {
public:
    explicit match_block(const compiled_pattern& code)
        : data_(pcre2_match_data_create_from_pattern(code.get(), nullptr)) {
        if (!data_) throw std::bad_alloc();
    }
    pcre2_match_data* get() const { return data_.get(); }
    const PCRE2_SIZE* ovector() const { return pcre2_get_ovector_pointer(data_.get()); }

private:
    std::unique_ptr<pcre2_match_data, data_free> data_;
};

PCRE2_SPTR subject(std::string_view text) { return reinterpret_cast<PCRE2_SPTR>(text.data()); }

// What is left of a scan's budget. Each callout costs one, plus the distance the match point
// moved since the last callout of the same attempt (or since the attempt's start), so a repeat
// that runs over many characters between two callouts is paid for by the characters.
struct scan_budget {
    unsigned long long left;
    PCRE2_SIZE attempt = PCRE2_UNSET, position = 0;
};

// A callout past the end of the budget abandons the match.
int count_item(pcre2_callout_block* block, void* data) {
    auto* budget = static_cast<scan_budget*>(data);
    if (block->start_match != budget->attempt) {
        budget->attempt = block->start_match;
        budget->position = block->start_match;
    }
    const PCRE2_SIZE now = block->current_position, was = budget->position;
    const unsigned long long cost = 1 + (now > was ? now - was : was - now);
    budget->position = now;
    if (budget->left < cost) return PCRE2_ERROR_CALLOUT;
    budget->left -= cost;
    return 0;
}

// Match options the JIT code takes as pcre2_match would pass them (it ignores others, such as
// PCRE2_ANCHORED, which pcre2_match then runs by the interpreter).
constexpr std::uint32_t jit_direct_options = PCRE2_NOTEMPTY | PCRE2_NOTEMPTY_ATSTART | PCRE2_NO_UTF_CHECK;

// A match that ran out of JIT stack is run again by the interpreter, which has its own limits.
// Start positions past limit (PCRE2_UNSET: none) are not tried. direct calls the JIT code itself,
// without pcre2_match's checks, for a text that needs no UTF check; where there is no JIT code for
// the search it goes to pcre2_match.
int run_match(pcre2_code* code, std::string_view text, std::size_t start, std::uint32_t options,
              const match_block& data, pcre2_match_context* context, PCRE2_SIZE limit, bool direct) {
    pcre2_set_offset_limit(context, limit);
    int rc = PCRE2_ERROR_JIT_BADOPTION;
    if (direct && (options & ~jit_direct_options) == 0 && start <= text.size())
        rc = pcre2_jit_match(code, subject(text), text.size(), start, options, data.get(), context);
    if (rc == PCRE2_ERROR_JIT_BADOPTION)
        rc = pcre2_match(code, subject(text), text.size(), start, options, data.get(), context);
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
        rc = pcre2_match(code, subject(text), text.size(), start, options | PCRE2_NO_JIT, data.get(), context);
    return rc;
}

// Offset of the first character that begins at or after offset.
std::size_t character_at(std::string_view text, std::size_t offset, bool utf) {
    if (utf)
        while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) ++offset;
    return offset;
}

// The successive matches of one scan of a text under one work budget. PCRE2's limits bound one
// attempt at one start position; a pattern cheap at each start but tried at every start would
// still cost the square of the length. The plain code searches growing windows of start
// positions; once the scan has run for a while the rest runs counted, and a scan whose counted
// items exceed the budget ends with a match error. Results under the budget are those of one
// unbounded search.
class scan {
public:
    // A fixed text does not change between searches; the scan of regexprep's preserved case edits
    // its text and checks it again at every search. A direct scan calls the JIT code itself where
    // it can (its match block then holds only what the JIT code leaves there).
    scan(const compiled_pattern& code, const std::string& text, const match_block& data, bool utf, bool fixed = true,
         bool direct = false)
        : code_(code), text_(text), data_(data), utf_(utf), fixed_(fixed), direct_(direct), counted_(!code.windowed()),
          budget_{scan_items_base + scan_items_per_byte * static_cast<unsigned long long>(text.size())},
          began_(coarse_now()), context_(match_context()) {}

    // The result of the search from start: a match (ovector in data), no match or an error code.
    int next(std::size_t start, std::uint32_t options) {
        // PCRE2 checks the UTF-8 of the text from the start of a search to its end; once a search
        // from the beginning has passed, later ones skip the check.
        // (A start inside a character, after \C, is always checked.)
        const auto search = [&](pcre2_code* code, PCRE2_SIZE limit) {
            const bool inside = start < text_.size() && (static_cast<unsigned char>(text_[start]) & 0xC0) == 0x80;
            const std::uint32_t searched = options | (inside ? 0 : checked_);
            const int rc = run_match(code, text_, start, searched, data_, context_, limit,
                                     direct_ && (!utf_ || (searched & PCRE2_NO_UTF_CHECK)));
            if (fixed_ && start == 0 && (rc >= 0 || rc == PCRE2_ERROR_NOMATCH)) checked_ = PCRE2_NO_UTF_CHECK;
            return rc;
        };
        // The clock is read after every window that found nothing and every 64 searches.
        if (!counted_ && (++calls_ & 63) == 0 && running_long()) counted_ = true;
        // The first window is the one that found the last match, up to a few hundred starts: wide
        // enough where matches are sparse, narrow enough that the clock is read soon even where
        // every attempt costs up to the limits.
        for (std::size_t window = first_window_; !counted_; window *= 4) {
            used_ = code_.get();
            if (window >= text_.size() - std::min(start, text_.size())) return search(used_, PCRE2_UNSET);
            const std::size_t limit = start + window;
            const int rc = search(used_, limit);
            if (rc != PCRE2_ERROR_NOMATCH) {
                first_window_ = std::min(window, widest_first_window);
                return rc;
            }
            start = character_at(text_, limit + 1, utf_);
            if (running_long()) counted_ = true;
        }
        return run_counted([&](pcre2_code* code) { return search(code, PCRE2_UNSET); });
    }

    // run(code) with the counted code, under what is left of the budget.
    template <class Run>
    std::invoke_result_t<Run, pcre2_code*> run_counted(Run run) {
        struct callout {
            pcre2_match_context* context;
            ~callout() { pcre2_set_callout(context, nullptr, nullptr); }
        } guard{context_};
        pcre2_set_callout(guard.context, count_item, &budget_);
        used_ = code_.counted();
        return run(used_);
    }

    // The code that made the last match.
    pcre2_code* used() const { return used_; }

private:
    // The coarse clock (a few milliseconds apart) is enough against plain_time and costs little
    // to read: one scan per text of a cell reads it at least once.
    static std::chrono::nanoseconds coarse_now() {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    }
    bool running_long() const { return coarse_now() - began_ > plain_time; }

    static constexpr std::size_t narrowest_window = 16, widest_first_window = 256;
    static constexpr unsigned long long scan_items_base = 10ULL * regexp_match_limit;
    static constexpr unsigned long long scan_items_per_byte = 64;
    static constexpr std::chrono::milliseconds plain_time{500};

    const compiled_pattern& code_;
    const std::string& text_;
    const match_block& data_;
    bool utf_;
    bool fixed_;
    bool direct_;
    std::uint32_t checked_ = 0;
    bool counted_;
    pcre2_code* used_ = nullptr;
    scan_budget budget_;
    unsigned calls_ = 0;
    std::size_t first_window_ = narrowest_window;
    std::chrono::nanoseconds began_;
    pcre2_match_context* context_;
};

[[noreturn]] void match_error() { internal::msg::run_error("正则匹配过程中发生未知错误。"); }

// Match result: PCRE2_ERROR_NOMATCH gives false; any other failure is a match error.
bool found(int rc) {
    if (rc >= 0) return true;
    if (rc == PCRE2_ERROR_NOMATCH) return false;
    if (rc == PCRE2_ERROR_NOMEMORY) throw std::bad_alloc();
    match_error();
}

// A scan past its budget fails as one attempt past the match limit does.
[[noreturn]] void substitution_error(int rc) {
    if (rc == PCRE2_ERROR_NOMEMORY) throw std::bad_alloc();
    internal::msg::run_error("正则表达式替换失败：%s",
                             pcre2_message(rc == PCRE2_ERROR_CALLOUT ? PCRE2_ERROR_MATCHLIMIT : rc).c_str());
}

// Appends the output of a substitution to out, the room doubling while it is too small.
void substitute_into(std::string& out, pcre2_code* code, std::string_view text, std::size_t start,
                     std::uint32_t options, const match_block& data, const std::string& replacement,
                     std::size_t estimate) {
    pcre2_match_context* context = match_context();
    pcre2_set_offset_limit(context, PCRE2_UNSET);
    const std::size_t kept = out.size();
    std::size_t room = std::max<std::size_t>(estimate, 16);
    for (;;) {
        out.resize(kept + room);
        PCRE2_SIZE length = room;
        int rc = pcre2_substitute(code, subject(text), text.size(), start, options, data.get(), context,
                                  subject(replacement), replacement.size(),
                                  reinterpret_cast<PCRE2_UCHAR*>(out.data() + kept), &length);
        if (rc == PCRE2_ERROR_JIT_STACKLIMIT) {
            options |= PCRE2_NO_JIT;
            continue;
        }
        if (rc == PCRE2_ERROR_NOMEMORY) {
            room *= 2;
            continue;
        }
        if (rc < 0) {
            out.resize(kept);
            substitution_error(rc);
        }
        out.resize(kept + length);
        return;
    }
}

std::string substitute(pcre2_code* code, std::string_view text, std::size_t start, std::uint32_t options,
                       const match_block& data, const std::string& replacement, std::size_t estimate) {
    std::string out;
    substitute_into(out, code, text, start, options, data, replacement, estimate);
    return out;
}

// Offset after an empty match at offset: one byte, or in UTF mode one whole character.
std::size_t step_past(std::string_view text, std::size_t offset, bool utf) { return character_at(text, offset + 1, utf); }

bool is_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_upper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(unsigned char c) { return c >= 'a' && c <= 'z'; }
char to_upper(char c) { return is_lower(static_cast<unsigned char>(c)) ? static_cast<char>(c - 'a' + 'A') : c; }
char to_lower(char c) { return is_upper(static_cast<unsigned char>(c)) ? static_cast<char>(c - 'A' + 'a') : c; }

// The inserted text given the case pattern of the matched text's class.
void adjust_case(std::string& inserted, int matched_class) {
    switch (matched_class) {
    case 2:
        for (char& c : inserted) c = to_upper(c);
        break;
    case 1:
        for (char& c : inserted) c = to_lower(c);
        break;
    case 3: {
        bool first = true;
        for (char& c : inserted) {
            if (c == ' ') {
                first = true;
                continue;
            }
            c = first ? to_upper(c) : to_lower(c);
            first = false;
        }
        break;
    }
    case 4:
        for (std::size_t i = 0; i < inserted.size() && inserted[i] != ' '; ++i)
            inserted[i] = i == 0 ? to_upper(inserted[i]) : to_lower(inserted[i]);
        break;
    default:
        break;
    }
}

// A replacement made only of literal text, $$, $n and ${n} (n at most captures), as pieces: a
// group number, or -1 for literal text. Anything else (names, marks, malformed references) gives
// false and is left to PCRE2.
bool plain_replacement(const std::string& replacement, std::uint32_t captures,
                       std::vector<std::pair<long, std::string>>& pieces) {
    std::string literal;
    const std::size_t n = replacement.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (replacement[i] != '$') {
            literal += replacement[i];
            continue;
        }
        if (i + 1 < n && replacement[i + 1] == '$') {
            literal += '$';
            ++i;
            continue;
        }
        const bool braced = i + 1 < n && replacement[i + 1] == '{';
        std::size_t j = i + 1 + (braced ? 1 : 0);
        long group = -1;
        for (; j < n && replacement[j] >= '0' && replacement[j] <= '9'; ++j) {
            group = std::max(group, 0L) * 10 + (replacement[j] - '0');
            if (group > static_cast<long>(captures)) return false;
        }
        if (group < 0 || (braced && (j == n || replacement[j] != '}'))) return false;
        if (!literal.empty()) pieces.push_back({-1, std::move(literal)});
        literal.clear();
        pieces.push_back({group, {}});
        i = braced ? j : j - 1;
    }
    if (!literal.empty()) pieces.push_back({-1, std::move(literal)});
    return true;
}

long read_option(const std::map<std::string, long>& options, const char* key) {
    const auto it = options.find(key);
    return it == options.end() ? 1 : it->second;
}

// put({start, end}) for each token of a match in turn: its set groups, each range once.
template <class Put> void put_tokens(const PCRE2_SIZE* ov, int rc, Put put) {
    for (int g = 1; g < rc; ++g) {
        const PCRE2_SIZE s = ov[2 * g], e = ov[2 * g + 1];
        if (s == PCRE2_UNSET) continue;
        bool repeated = false;
        for (int h = 1; h < g && !repeated; ++h) repeated = ov[2 * h] == s && ov[2 * h + 1] == e;
        if (!repeated) put(std::array<long, 2>{static_cast<long>(s), static_cast<long>(e)});
    }
}

// Appends the tokens of a match to ranges.
void append_tokens(const PCRE2_SIZE* ov, int rc, std::vector<std::array<long, 2>>& ranges) {
    put_tokens(ov, rc, [&ranges](const std::array<long, 2>& range) { ranges.push_back(range); });
}

void store_tokens(const PCRE2_SIZE* ov, int rc, matchData& out, std::size_t k) {
    const std::size_t before = out.token_ranges.size();
    append_tokens(ov, rc, out.token_ranges);
    if (out.token_ranges.size() == before) return;
    // Empty lists for the matches since the last one with a token.
    if (out.token_starts.empty()) out.token_starts.push_back(0);
    out.token_starts.resize(k + 1, before);
    out.token_starts.push_back(out.token_ranges.size());
}

struct name_table {
    std::uint32_t count = 0, entry_size = 0;
    PCRE2_SPTR table = nullptr;
};

void store_names(std::string_view text, const PCRE2_SIZE* ov, int rc, const name_table& names, matchData& out,
                 std::size_t k) {
    for (std::uint32_t i = 0; i < names.count; ++i) {
        PCRE2_SPTR entry = names.table + static_cast<std::size_t>(i) * names.entry_size;
        const int g = (entry[0] << 8) | entry[1];
        if (g >= rc || ov[2 * g] == PCRE2_UNSET) continue;
        const char* name = reinterpret_cast<const char*>(entry + 2);
        auto it = std::find_if(out.names.begin(), out.names.end(), [&](const auto& n) { return n.first == name; });
        if (it == out.names.end()) {
            if (out.names.size() < static_cast<std::size_t>(g)) out.names.resize(static_cast<std::size_t>(g));
            out.names[static_cast<std::size_t>(g - 1)] = {name, {}};
            it = out.names.begin() + (g - 1);
        }
        it->second.resize(k);
        it->second.emplace_back(text.substr(ov[2 * g], ov[2 * g + 1] - ov[2 * g]));
    }
}

}  // namespace

struct regexp_matcher::prepared {
    std::shared_ptr<const compiled_pattern> code;
    match_block data;
    name_table names;
    std::uint32_t match_options;
    bool all, utf;
    unsigned parts;

    prepared(std::shared_ptr<const compiled_pattern> c, unsigned flags, const std::map<std::string, bool>& options,
             unsigned p)
        : code(std::move(c)), data(*code), utf((flags & PCRE2_UTF) != 0), parts(p) {
        pcre2_pattern_info(code->get(), PCRE2_INFO_NAMECOUNT, &names.count);
        pcre2_pattern_info(code->get(), PCRE2_INFO_NAMETABLE, &names.table);
        pcre2_pattern_info(code->get(), PCRE2_INFO_NAMEENTRYSIZE, &names.entry_size);
        // A flag the map does not hold is off.
        const auto flag = [&options](const char* key) {
            const auto it = options.find(key);
            return it != options.end() && it->second;
        };
        match_options = flag("noemptymatch") ? PCRE2_NOTEMPTY : 0;
        all = flag("all");
    }
};

regexp_matcher::regexp_matcher(const std::string& pattern, unsigned flags, const std::map<std::string, bool>& options,
                               unsigned parts)
    : ready_(std::make_unique<prepared>(compile_cached(pattern, flags), flags, options, parts)), flags_(flags) {}

regexp_matcher::~regexp_matcher() = default;

template <class OnMatch> void regexp_matcher::scan_all(const std::string& text, OnMatch& on_match) const {
    const prepared& p = *ready_;
    const match_block& data = p.data;
    scan finder(*p.code, text, data, p.utf, true, true);
    std::size_t start = 0;
    for (;;) {
        const int rc = finder.next(start, p.match_options);
        if (!found(rc)) break;
        const PCRE2_SIZE* ov = data.ovector();
        std::size_t next = ov[1];
        if (ov[0] == ov[1]) {
            next = step_past(text, next, p.utf);
            if (next >= text.size()) {
                on_match(ov, rc, false);
                break;
            }
        }
        on_match(ov, rc, true);
        if (!p.all) break;
        start = next;
    }
}

void regexp_matcher::match(const std::string& text, matchData& out) const {
    const prepared& p = *ready_;
    auto record = [&](const PCRE2_SIZE* ov, int rc, bool recorded) {
        const std::size_t k = out.matches.size();
        out.matches.push_back({static_cast<long>(ov[0]), static_cast<long>(ov[1])});
        if (!recorded) return;
        if (p.parts & regexp_record_tokens) store_tokens(ov, rc, out, k);
        if (p.parts & regexp_record_names) store_names(text, ov, rc, p.names, out, k);
    };
    scan_all(text, record);
}

void regexp_matcher::each_match(const std::string& text, token_sink each, void* context) const {
    // Tokens of patterns with few groups are gathered on the stack.
    constexpr int held_most = 16;
    std::array<long, 2> held[held_most];
    std::vector<std::array<long, 2>> tokens;
    auto give = [&](const PCRE2_SIZE* ov, int rc, bool recorded) {
        std::size_t n = 0;
        if (recorded && rc - 1 > held_most) {
            tokens.clear();
            append_tokens(ov, rc, tokens);
            each(context, tokens);
            return;
        }
        if (recorded) put_tokens(ov, rc, [&](const std::array<long, 2>& range) { held[n++] = range; });
        each(context, {held, n});
    };
    scan_all(text, give);
}

void regexp_match(const std::string& text, const std::string& pattern, matchData& out, unsigned flags,
                  const std::map<std::string, bool>& options, unsigned parts) {
    regexp_matcher(pattern, flags, options, parts).match(text, out);
}

std::string regexp_replace(const std::string& text, const std::string& pattern, const std::string& replacement,
                           unsigned flags, const std::map<std::string, long>& options, long count) {
    std::string source = pattern;
    if (!source.empty() && (source[0] == '+' || source[0] == '*' || source[0] == '?')) source.insert(0, 1, '\\');
    if (text.empty()) return {};
    const auto code = compile_cached(source, flags);
    std::uint32_t captures = 0;
    if (pcre2_pattern_info(code->get(), PCRE2_INFO_CAPTURECOUNT, &captures) != 0) return text;
    const match_block data(*code);
    const std::size_t estimate = text.size() + replacement.size() * std::max<std::uint32_t>(captures, 1);

    const bool preserve_case = read_option(options, "matchcase") == 2;
    const bool global = read_option(options, "all") != 0 && !preserve_case;
    const std::uint32_t match_options = read_option(options, "noemptymatch") != 0 ? PCRE2_NOTEMPTY : 0;
    const std::uint32_t substitute_options = match_options | PCRE2_SUBSTITUTE_UNSET_EMPTY;
    const bool utf = (flags & PCRE2_UTF) != 0;

    scan finder(*code, text, data, utf);
    std::size_t start = 0;
    if (count >= 2 && !global) {
        for (long skipped = 0; skipped < count - 1; ++skipped) {
            if (!found(finder.next(start, match_options))) return text;
            const PCRE2_SIZE* ov = data.ovector();
            start = ov[1];
            if (ov[0] == ov[1]) {
                start = step_past(text, start, utf);
                if (start >= text.size()) break;
            }
        }
    }
    if (!preserve_case) {
        std::vector<std::pair<long, std::string>> pieces;
        if (global && !plain_replacement(replacement, captures, pieces))
            return finder.run_counted([&](pcre2_code* counted) {
                return substitute(counted, text, start, substitute_options | PCRE2_SUBSTITUTE_GLOBAL, data,
                                  replacement, estimate);
            });
        if (global) {
            // Every match the scan finds, as PCRE2's global substitution takes them: after an empty
            // match a non-empty one at the same place is tried first. The first replacement is
            // PCRE2's own, so a replacement it rejects fails there.
            std::string out;
            out.reserve(estimate);
            std::size_t copied = 0;
            std::uint32_t retry = 0;
            bool first = true;
            for (;;) {
                const int rc = finder.next(start, match_options | retry);
                if (rc == PCRE2_ERROR_NOMATCH) {
                    if (retry == 0 || start >= text.size()) break;
                    retry = 0;
                    start = step_past(text, start, utf);
                    continue;
                }
                if (rc < 0) substitution_error(rc);
                const PCRE2_SIZE* ov = data.ovector();
                const std::size_t s = ov[0], e = ov[1];
                if (s < start || e < s) substitution_error(PCRE2_ERROR_BADSUBSPATTERN);
                out.append(text, copied, s - copied);
                if (first)
                    substitute_into(out, finder.used(), text, start,
                                    substitute_options | PCRE2_SUBSTITUTE_MATCHED | PCRE2_SUBSTITUTE_REPLACEMENT_ONLY,
                                    data, replacement, replacement.size());
                else
                    for (const auto& [group, literal] : pieces) {
                        if (group < 0)
                            out += literal;
                        else if (group < rc && ov[2 * group] != PCRE2_UNSET)
                            out.append(text, ov[2 * group], ov[2 * group + 1] - ov[2 * group]);
                    }
                first = false;
                copied = start = e;
                retry = s == e ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0;
            }
            out.append(text, copied);
            return out;
        }
        const int rc = finder.next(start, match_options);
        if (rc == PCRE2_ERROR_NOMATCH) return text;
        if (rc < 0) substitution_error(rc);
        return substitute(finder.used(), text, start, substitute_options | PCRE2_SUBSTITUTE_MATCHED, data,
                          replacement, estimate);
    }

    std::string current = text;
    scan editor(*code, current, data, utf, false);
    for (;;) {
        if (!found(editor.next(start, match_options))) return current;
        const PCRE2_SIZE s = data.ovector()[0], e = data.ovector()[1];
        std::string inserted =
            substitute(editor.used(), current, start,
                       substitute_options | PCRE2_SUBSTITUTE_MATCHED | PCRE2_SUBSTITUTE_REPLACEMENT_ONLY, data,
                       replacement, replacement.size());
        const std::string matched = current.substr(s, e - s);
        const int matched_class = regexp_case_class(matched);
        if (matched_class != regexp_case_class(inserted)) adjust_case(inserted, matched_class);
        current.replace(s, e - s, inserted);
        start = s + inserted.size();
        if (e == s) {
            start = step_past(current, start, utf);
            if (start >= current.size()) return current;
        }
        if (read_option(options, "all") == 0 || count >= 1) return current;
    }
}

void regexp_update_utf_flags(const std::string& text, unsigned& flags) {
    // Eight bytes at a time, looked at after every 64 and then after every 8; the last few one
    // by one.
    constexpr std::uint64_t high_bits = 0x8080808080808080ULL;
    const std::size_t n = text.size();
    std::uint64_t seen = 0;
    std::size_t i = 0;
    for (; i + 64 <= n && (seen & high_bits) == 0; i += 64) {
        std::uint64_t words[8];
        std::memcpy(words, text.data() + i, sizeof words);
        for (const std::uint64_t w : words) seen |= w;
    }
    for (; i + 8 <= n && (seen & high_bits) == 0; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        seen |= word;
    }
    for (; i < n; ++i) seen |= static_cast<unsigned char>(text[i]);
    const bool wide = (seen & high_bits) != 0;
    if (wide)
        flags |= PCRE2_UTF | PCRE2_UCP;
    else
        flags &= ~static_cast<unsigned>(PCRE2_UTF | PCRE2_UCP);
}

std::string regexp_translate_pattern(const std::string& pattern) {
    std::string out;
    out.reserve(pattern.size());
    const std::size_t n = pattern.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (pattern[i] != '\\' || i + 1 == n) {
            out += pattern[i];
            continue;
        }
        const char next = pattern[i + 1];
        if (next == '<') {
            out += "(?<=\\W|^)";
            ++i;
        } else if (next == '>') {
            out += "(?=\\W|$)";
            ++i;
        } else if (next == 'o') {
            if (i + 2 == n) internal::msg::arg_error("八进制转义序列 '\\o' 格式不正确。");
            std::size_t j = i + 2;
            const bool braced = pattern[j] == '{';
            if (braced) ++j;
            int code = 0;
            for (int digits = 0; digits < 3 && j < n && pattern[j] >= '0' && pattern[j] <= '7'; ++digits, ++j)
                code = code * 8 + (pattern[j] - '0');
            if (code > 126) internal::msg::arg_error("八进制转义序列 '\\o' 超出 ASCII 编码范围。");
            if (braced) {
                if (j >= n || pattern[j] != '}') internal::msg::arg_error("八进制转义序列 '\\o' 格式不正确，缺失 '}' 。");
                ++j;
            }
            out += static_cast<char>(code);
            i = j - 1;
        } else {
            out += '\\';
            out += next;
            ++i;
        }
    }
    return out;
}

std::size_t regexp_option_index(std::string& word, const std::vector<std::string>& names,
                                const std::string& builtin) {
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t chosen = names.size();
    bool ambiguous = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].compare(0, word.size(), word) != 0 || names[i].size() < word.size()) continue;
        if (chosen != names.size()) {
            ambiguous = true;
            break;
        }
        chosen = i;
        if (names[i].size() == word.size()) return i;
    }
    if (ambiguous || chosen == names.size())
        internal::msg::arg_error("%1$s 的选项无效：%2$s。", builtin.c_str(), word.c_str());
    return chosen;
}

std::string regexp_escape(const std::string& text) {
    static constexpr std::string_view metacharacters = ".*+?|{}[]()^$\\";
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        if (metacharacters.find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

int regexp_case_class(const std::string& text) {
    if (text.empty()) return 0;
    bool all_upper = true, upper_or_lower = true, capitalised = true;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        while (i < n && is_space(static_cast<unsigned char>(text[i]))) ++i;
        if (i == n) break;
        const std::size_t begin = i;
        bool only_upper = true, any_upper = false;
        for (; i < n && !is_space(static_cast<unsigned char>(text[i])); ++i) {
            const bool up = is_upper(static_cast<unsigned char>(text[i]));
            only_upper = only_upper && up;
            any_upper = any_upper || up;
        }
        all_upper = all_upper && only_upper;
        upper_or_lower = upper_or_lower && (only_upper || !any_upper);
        capitalised = capitalised && !is_lower(static_cast<unsigned char>(text[begin]));
    }
    if (all_upper) return 2;
    if (upper_or_lower) return 1;
    if (capitalised) return 3;
    if (is_lower(static_cast<unsigned char>(text[0]))) return 5;
    return 4;
}

}  // namespace zelv

// regexprep: the matches of regular expressions replaced in a text, a cell of texts or a string
// array; the result has the input's kind and size.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/utf8.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../index/assign_convert.hpp"
#include "../message.hpp"
#include "regexp_builtins.hpp"
#include "regexp_engine.hpp"
#include "regexp_values.hpp"

namespace zelv::internal {

namespace {

// Word i and word i + 7 (i < 7) are opposites; the first seven are the option keys.
const std::vector<std::string>& option_names() {
    static const std::vector<std::string> names = {
        "all",  "nowarnings", "matchcase",  "noemptymatch", "dotall",           "stringanchors", "literalspacing",
        "once", "warnings",   "ignorecase", "emptymatch",   "dotexceptnewline", "lineanchors",   "freespacing",
        "preservecase"};
    return names;
}

// Subtracting it from the index of an opposite gives the key: 'once' is word 7, so its key is word
// 0, 'all'.
constexpr std::size_t pair_offset = 7;
// This word has no opposite. It must be handled before the pair arithmetic, where 14 - 7 would
// lead to 'once'.
constexpr std::size_t preserve_case = 14;

// options maps a key word to 1 when that word holds and to 0 when its opposite does; 'matchcase'
// may also be 2, for 'preservecase'. A count above 0 selects one match by its number, and 0 or
// less selects none.
struct replace_request {
    std::vector<std::string> texts, patterns, replacements;
    std::map<std::string, long> options;
    long count = 0;
    bool string_input = false;
};

// Records one option word in req.options and refuses repeats and contradictions. The table's own
// spelling replaces the user's word first, so the comparisons and messages below work with full
// names.
void read_option_word(const za_obj& argument, replace_request& req) {
    if (!is_text_scalar(argument)) msg::arg_error("其他参数必须为字符行向量或字符串标量。");
    std::string word = argument.as_string();
    const auto& names = option_names();
    const std::size_t index = regexp_option_index(word, names, "regexprep");
    word = names[index];
    auto& options = req.options;
    const auto matchcase = options.find("matchcase");
    if (index == preserve_case) {
        if (matchcase != options.end())
            msg::arg_error(matchcase->second != 0 ? "无法将 'preservecase' 选项与 'matchcase' 选项结合使用。"
                                                  : "无法将 'preservecase' 选项与 'ignorecase' 选项结合使用。");
        // The third state of this key: compile_flags matches without regard to case for 2 as it
        // does for 0, while the replacing code can still tell them apart.
        options["matchcase"] = 2;
        return;
    }
    // Has to come before the general test below, which sees 2 as non-zero and would report
    // 'matchcase' as a repeated option.
    if (matchcase != options.end() && matchcase->second == 2) {
        if (word == "matchcase") msg::arg_error("无法将 'matchcase' 选项与 'preservecase' 选项结合使用。");
        if (word == "ignorecase") msg::arg_error("无法将 'ignorecase' 选项与 'preservecase' 选项结合使用。");
    }
    // Catches a word that follows a positive count; the opposite order, a count after the word, is
    // caught in regexprep_parse_options.
    if (req.count > 0) {
        if (word == "all") msg::arg_error("无法将 'all' 选项与 'Nth occurrence' 选项结合使用。");
        if (word == "once") msg::arg_error("无法将 'once' 选项与 'Nth occurrence' 选项结合使用。");
    }
    const bool opposite = index >= pair_offset;
    const std::string& key = names[opposite ? index - pair_offset : index];
    const auto it = options.find(key);
    if (it == options.end()) {
        // With nothing stored, 'once' sets 'all' to 0. A second 'once' then finds 0 and counts as
        // a repeat, while a later 'all' finds the same 0 and falls to the conflict branch.
        options[key] = opposite ? 0 : 1;
    } else if ((it->second != 0) != opposite) {
        msg::arg_error("%s 选项只能出现一次。", word.c_str());
    } else {
        const std::string& other = names[opposite ? index - pair_offset : index + pair_offset];
        msg::arg_error("无法将 %1$s 选项与 %2$s 选项结合使用。", word.c_str(), other.c_str());
    }
}

// Reads the three texts first, then the options from the fourth argument on, and leaves every key
// of the first seven words filled in.
void regexprep_parse_options(const regexp_inputs& in, replace_request& req) {
    req.string_input = in[0]->type() == ZA_STRING;
    read_text_list(req.texts, in[0], "输入文本 str 必须为字符向量、字符向量元胞数组或字符串数组。");
    read_text_list(req.patterns, in[1], "正则表达式 expression 必须为字符向量、字符向量元胞数组或字符串数组。");
    read_text_list(req.replacements, in[2], "替代文本 replace 必须为字符向量、字符向量元胞数组或字符串数组。");
    // A single pattern or replacement goes with a list of any length; 2 patterns with 3
    // replacements are refused. replace_text relies on this when it indexes both lists with i.
    if (req.replacements.size() >= 2 && req.patterns.size() >= 2 && req.replacements.size() != req.patterns.size())
        msg::arg_error("当输入正则表达式 expression 和替代文本 replace 的数量都大于 1 时必须相同。");
    bool counted = false;
    for (std::size_t j = 3; j < in.size(); ++j) {
        long value = 0;
        // A char argument is never tried as a number. For other types a failing as_int is no error
        // yet: the argument is then read as an option word.
        bool number = in[j]->type() != ZA_CHAR;
        if (number) {
            try {
                value = in[j]->as_int();
            } catch (const std::exception&) {
                number = false;
            }
        }
        if (!number) {
            read_option_word(*in[j], req);
            continue;
        }
        const auto all = req.options.find("all");
        if (all != req.options.end())
            msg::arg_error(all->second == 1 ? "无法将 'Nth occurrence' 选项与 'all' 选项结合使用。"
                                            : "无法将 'Nth occurrence' 选项与 'once' 选项结合使用。");
        if (counted) msg::run_error("匹配项替换下标只能出现一次。");
        counted = true;
        req.count = value;
    }
    // Must precede the defaults, which would otherwise set 'all' to 1. try_emplace keeps what the
    // user chose, and since each key now exists, the later at() calls cannot throw.
    if (req.count > 0) req.options["all"] = 0;
    for (std::size_t i = 0; i < pair_offset; ++i) req.options.try_emplace(option_names()[i], 1);
}

unsigned compile_flags(const std::map<std::string, long>& options) {
    unsigned f = PCRE2_DUPNAMES;
    const long matchcase = options.at("matchcase");
    if (matchcase == 0 || matchcase == 2) f |= PCRE2_CASELESS;
    if (options.at("dotall") == 1) f |= PCRE2_DOTALL;
    if (options.at("stringanchors") == 0) f |= PCRE2_MULTILINE;
    if (options.at("literalspacing") == 0) f |= PCRE2_EXTENDED;
    return f;
}

// One replacement step; the UTF mode follows the text as it is at that step, so a step after one
// that inserted non-ASCII text never cuts a character.
std::string replace_step(const std::string& text, const std::string& pattern, const std::string& replacement,
                         unsigned flags, const replace_request& req) {
    // flags is this function's own copy, so a mode set for one text does not carry over to the
    // next.
    regexp_update_utf_flags(text, flags);
    return regexp_replace(text, pattern, replacement, flags, req.options, req.count);
}

// Patterns run in order, each on the result of the one before: 'a' to 'b' and then 'b' to 'c'
// turns "ab" into "bb" and then "cc". An empty replacement list leaves the text alone and also
// guards reps[0].
std::string replace_text(std::string text, const replace_request& req, unsigned flags) {
    const auto& reps = req.replacements;
    if (reps.empty()) return text;
    if (req.patterns.size() == 1) {
        // When all matches are replaced, only the first replacement is used. With 'once' or a
        // count each replacement gets its own step: pattern 'a' with 'x' and 'y' under 'once'
        // turns "aaa" into "xaa" and then "xya".
        if (req.options.at("all") == 1 && req.count <= 0) return replace_step(text, req.patterns[0], reps[0], flags, req);
        for (const std::string& r : reps) text = replace_step(text, req.patterns[0], r, flags, req);
        return text;
    }
    for (std::size_t i = 0; i < req.patterns.size(); ++i)
        text = replace_step(text, req.patterns[i], reps[reps.size() == 1 ? 0 : i], flags, req);
    return text;
}

void regexprep_apply(regexp_outputs& out, replace_request& req, const std::vector<long>& dims, bool char_vector) {
    const unsigned flags = compile_flags(req.options);
    // Patterns and replacements are converted in place, once for all texts, so this function must
    // not run twice on the same request.
    for (std::string& p : req.patterns) p = regexp_translate_pattern(p);
    for (std::string& r : req.replacements) r = parse_escape_string(r);
    if (req.string_input) {
        auto* m = new matrix<std::string>(dims);
        // The value owns the matrix before any text is replaced, so an exception in the loop does
        // not leak it.
        out[0] = std::make_shared<za_obj>(ZA_STRING, m);
        for (std::size_t k = 0; k < req.texts.size(); ++k) (*m)(static_cast<long>(k)) = replace_text(req.texts[k], req, flags);
    } else if (char_vector) {
        out[0] = char_row(replace_text(req.texts[0], req, flags));
    } else {
        auto* c = new cell_array(dims);
        auto result = std::make_shared<za_obj>(ZA_CELL, c);
        // The smaller of the two sizes keeps both the read from texts and the write into the cell
        // in range.
        const std::size_t n = std::min(req.texts.size(), static_cast<std::size_t>(c->data().size()));
        for (std::size_t k = 0; k < n; ++k) c->data()(static_cast<long>(k)) = char_row(replace_text(req.texts[k], req, flags));
        out[0] = std::move(result);
    }
}

}  // namespace

void builtin_regexprep(regexp_inputs& in, regexp_outputs& out) {
    if (in.size() < 3) msg::core_arg_error("输入参数过少。");
    if (in.size() > 10) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    replace_request req;
    // Stays outside the try block, so argument errors are not turned into warnings, and the
    // handler below can count on the 'nowarnings' key.
    regexprep_parse_options(in, req);
    try {
        regexprep_apply(out, req, getDimVec(in[0]), in[0]->is_char_vector());
    } catch (const std::exception& e) {
        // A failure while replacing does not fail the call: the output becomes a copy of the
        // input, overwriting a partly filled result, and the message is shown only if 'warnings'
        // was given.
        if (req.options.at("nowarnings") == 0) write_io_flush(ZELV_IO_WARNING, internal::error_text(e) + "\n");
        out[0] = std::make_shared<za_obj>(*in[0]);
    }
}

}  // namespace zelv::internal

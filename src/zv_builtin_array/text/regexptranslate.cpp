// regexptranslate: text turned into regular-expression text (escaped metacharacters, a file-name
// wildcard as a pattern, or the parts matching a pattern replaced by that pattern).
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../index/assign_convert.hpp"
#include "../message.hpp"
#include "regexp_builtins.hpp"
#include "regexp_engine.hpp"
#include "regexp_values.hpp"

namespace zelv::internal {

namespace {

// The order must match the word list in parse_regexptranslate_args, where a word's index is cast
// to this type.
enum class operation { escape, wildcard, flexible };

// Turns "*.m" into ".*\.m". One pass over the input means that a dot written for '?' or '*' is not
// escaped again. Each character gives at most two, so the reserved size is enough; characters
// other than these three are copied unchanged.
std::string wildcard_to_regexp(const std::string& text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) {
        if (c == '.')
            out += "\\.";
        else if (c == '*')
            out += ".*";
        else if (c == '?')
            out += '.';
        else
            out += c;
    }
    return out;
}

std::string translate(operation op, const std::string& text, const std::string& pattern) {
    // Every match, case-sensitive, no empty matches.
    static const std::map<std::string, long> replace_options = {{"all", 1}, {"matchcase", 1}};
    switch (op) {
    case operation::escape:
        return regexp_escape(text);
    case operation::wildcard:
        return wildcard_to_regexp(text);
    default:
        // The pattern serves as its own replacement text, with no compile flags and no match
        // number.
        return regexp_replace(text, pattern, pattern, 0, replace_options, 0);
    }
}

// Checks the operation word, then that the argument count fits it, and only then reads the texts.
// The caller has already limited the count to 2 or 3, so testing for exactly 2 or 3 covers every
// case.
operation parse_regexptranslate_args(const regexp_inputs& in, std::vector<std::string>& texts, std::string& pattern) {
    if (!is_text_scalar(*in[0])) msg::arg_error("转换类型 op 必须为字符行向量或标量字符串。");
    std::string word = in[0]->as_string();
    // Only ASCII capitals are lowered, so 'Escape' and 'ESCAPE' both find index 0.
    for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    static const std::vector<std::string> words = {"escape", "wildcard", "flexible"};
    std::size_t index = 0;
    while (index < words.size() && words[index] != word) ++index;
    if (index == words.size()) msg::arg_error("regexptranslate 的选项无效: %s 。", word.c_str());
    const auto op = static_cast<operation>(index);
    if (op == operation::flexible && in.size() == 2) msg::arg_error("当指定了 'flexible' 选项时，需要提供 3 输入参数。");
    if (op != operation::flexible && in.size() == 3)
        msg::arg_error("当指定了 '%s' 选项时，需要提供 2 输入参数。", word.c_str());
    try {
        as_string_vector(texts, in[1], true);
    } catch (const std::exception&) {
        msg::arg_error("输入文本 str 必须为字符向量、字符向量元胞数组或字符串数组。");
    }
    // With two arguments pattern stays empty, which does no harm: 'flexible', the one operation
    // that uses it, was refused above without a third argument.
    if (in.size() == 3) {
        if (!is_text_scalar(*in[2])) msg::arg_error("正则表达式 pattern 必须为字符行向量或标量字符串。");
        pattern = in[2]->as_string();
    }
    return op;
}

}  // namespace

void builtin_regexptranslate(regexp_inputs& in, regexp_outputs& out) {
    if (in.size() <= 1) msg::core_arg_error("输入参数过少。");
    if (in.size() > 3) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    std::vector<std::string> texts;
    std::string pattern;
    const operation op = parse_regexptranslate_args(in, texts, pattern);
    const za_obj& source = *in[1];
    // String arrays and cells keep the dimensions of the input, with texts written back by linear
    // index. In both branches the shared pointer takes the new container before translate runs, so
    // an exception there frees it.
    if (source.type() == ZA_STRING) {
        auto* m = new matrix<std::string>(getDimVec(in[1]));
        auto result = std::make_shared<za_obj>(ZA_STRING, m);
        for (std::size_t k = 0; k < texts.size(); ++k) (*m)(static_cast<long>(k)) = translate(op, texts[k], pattern);
        out[0] = std::move(result);
    } else if (source.type() == ZA_CELL) {
        auto* c = new cell_array(getDimVec(in[1]));
        auto result = std::make_shared<za_obj>(ZA_CELL, c);
        for (std::size_t k = 0; k < texts.size(); ++k)
            c->data()(static_cast<long>(k)) = char_row(translate(op, texts[k], pattern));
        out[0] = std::move(result);
    } else {
        // A char vector; an empty char array of more dimensions reads as one empty text too.
        out[0] = char_row(source.is_char_vector() ? translate(op, texts[0], pattern) : std::string());
    }
}

}  // namespace zelv::internal

// strip, strtrim and strjust: white space or one chosen character removed from the ends of
// texts, and blanks moved to one side or spread over both.
#include <algorithm>
#include <cstddef>
#include <string>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "text_split.hpp"

namespace zelv::internal {

namespace {

// Names the ends that lose characters; strip_text skips the front for right and the back for left.
enum class side { both, left, right };

// The strip set: the white-space bytes when character is empty, else that one character.
struct strip_set {
    // A default strip_set removes white space from both ends, which is what strtrim uses and what
    // strip does without options.
    side ends = side::both;
    std::string character;
};

constexpr const char* k_strip_options = "选项必须为 'left', 'right', 或 'both'，或者恰好为一个字符。";

strip_set parse_strip_args(const split_inputs& in) {
    strip_set s;
    if (in.size() < 2) return s;
    // Declared before word and kept to the end of the function, because word is a view that may
    // point into it.
    std::optional<text_views> holder;
    const std::string_view word = scalar_text(in[1], holder, k_strip_options);
    // Side names are tried first, and only they may be followed by a third argument: (t, 'left',
    // '0') and (t, '0') are accepted, (t, '0', 'x') is refused.
    if (same_word(word, "both") || same_word(word, "left") || same_word(word, "right")) {
        s.ends = same_word(word, "both") ? side::both : same_word(word, "left") ? side::left : side::right;
        if (in.size() == 3) {
            std::optional<text_views> held;
            const std::string_view c = scalar_text(in[2], held, "必须为文本标量。");
            if (!is_one_character(c)) msg::arg_error("必须恰好为一个字符。");
            // The character is copied into the set, since c is a view that must not outlive held.
            s.character = c;
        }
    } else if (in.size() == 2 && is_one_character(word)) {
        s.character = word;
    } else {
        msg::arg_error(k_strip_options);
    }
    return s;
}

std::string_view strip_text(std::string_view t, const strip_set& s) {
    const std::string_view c = s.character;
    // front() and back() need a text that is not empty, so the loops below test for that before
    // calling these.
    auto at_front = [&] { return c.empty() ? is_white(t.front()) : t.starts_with(c); };
    auto at_back = [&] { return c.empty() ? is_white(t.back()) : t.ends_with(c); };
    // A chosen character may take several bytes in UTF-8 and is removed whole; white space goes
    // byte by byte.
    const std::size_t step = c.empty() ? 1 : c.size();
    // With '0' as the character, "00120" becomes "120" for left, "0012" for right and "12" for
    // both. A text made up only of such characters ends empty.
    if (s.ends != side::right)
        while (!t.empty() && at_front()) t.remove_prefix(step);
    if (s.ends != side::left)
        while (!t.empty() && at_back()) t.remove_suffix(step);
    return t;
}

// Only blanks move; the byte length stays.
void justify_text(std::string& t, std::string_view how) {
    const std::size_t lead = t.find_first_not_of(' ');
    // A text that is empty or all blanks has nothing to move, and npos must not enter the
    // arithmetic below.
    if (lead == std::string::npos) return;
    const std::size_t trail = t.size() - 1 - t.find_last_not_of(' ');
    const std::size_t n = lead + trail;
    if (n == 0 || (how == "right" && trail == 0) || (how == "left" && lead == 0)) return;
    // Blanks wanted in front of the core. "  ab " has lead 2 and trail 1, so n is 3: right puts 3
    // in front, left 0 and center 1, the odd blank going behind.
    const std::size_t before = how == "right" ? n : how == "left" ? 0 : n / 2;
    // All but the core is blanks, so turning the text moves them where they belong.
    const auto shift = static_cast<std::ptrdiff_t>(before) - static_cast<std::ptrdiff_t>(lead);
    // A negative shift turns the text left, otherwise right. For "  ab " center gives 1 - 2 = -1
    // and " ab  ", right gives 3 - 2 = 1 and "   ab".
    if (shift < 0) std::rotate(t.begin(), t.begin() - shift, t.end());
    else std::rotate(t.begin(), t.end() - shift, t.end());
}

// Every row of every page on its own, so that the size stays; no columns give 0x0.
std::shared_ptr<za_obj> justify_rows(const matrix<char>& m, std::string_view how) {
    auto* r = new matrix<char>(m.size() > 0 ? m.dim_vec() : std::vector<long>{0, 0});
    auto result = std::make_shared<za_obj>(ZA_CHAR, r);
    // An empty matrix must leave here, as the page count below divides by rows * cols.
    if (m.size() == 0) return result;
    const long rows = m.rows(), cols = m.cols(), pages = m.size() / (rows * cols);
    std::string row(static_cast<std::size_t>(cols), ' ');
    for (long p = 0; p < pages; ++p)
        for (long i = 0; i < rows; ++i) {
            // Storage runs down the columns, then across the pages. In a 2x3x2 array, row 1,
            // column 2 of page 1 is at 1 + (2 + 1 * 3) * 2 = 11, the last of 12 elements.
            for (long c = 0; c < cols; ++c) row[static_cast<std::size_t>(c)] = m(i + (c + p * cols) * rows);
            justify_text(row, how);
            // The buffer still has cols bytes, as justify_text only rotates it, so the row is
            // overwritten in full and the buffer can serve the next one.
            for (long c = 0; c < cols; ++c) (*r)[i + (c + p * cols) * rows] = row[static_cast<std::size_t>(c)];
        }
    return result;
}

}  // namespace

void builtin_strip(split_inputs& in, split_outputs& out) {
    check_call(in, out, 3, 1);
    const strip_set set = parse_strip_args(in);
    const za_obj& v = *in[0];
    std::vector<std::string_view> texts;
    if (v.type() == ZA_CHAR) {
        // A char matrix of several rows is refused by the value's own conversion.
        const std::string whole = v.as_string();
        // The stripped text is a view into whole, which therefore has to live until text_result
        // has built the output.
        texts.push_back(strip_text(whole, set));
        out[0] = text_result(texts, ZA_CHAR, {1, 1});
        return;
    }
    if (v.type() != ZA_STRING && !v.is_cell_of_char_vector()) msg::arg_error("不支持这种输入。");
    const text_views views(in[0]);
    texts.reserve(views.size());
    for (std::string_view t : views) texts.push_back(strip_text(t, set));
    // Stripping shortens texts but does not drop any, so the input's type and size carry over.
    out[0] = text_result(texts, v.type(), getDimVec(in[0]));
}

void builtin_strtrim(split_inputs& in, split_outputs& out) {
    check_call(in, out, 1, 1);
    if (!isCharArrayOrStringArrayOrCharCellArray(in[0]))
        msg::arg_error("第一个参数必须为字符串数组、字符向量或字符向量元胞数组。");
    const text_views views = read_texts(in[0], "参数不能转化为字符串数组。");
    const strip_set white;
    std::vector<std::string_view> texts;
    texts.reserve(views.size());
    // The results are views into the texts held by views, so that object must stay alive until
    // text_result is done.
    for (std::string_view t : views) texts.push_back(strip_text(t, white));
    out[0] = text_result(texts, in[0]->type(), getTextDimVec(in[0]));
}

void builtin_strjust(split_inputs& in, split_outputs& out) {
    check_call(in, out, 2, 1);
    const int type = in[0]->type();
    if (type == ZA_CELL && !in[0]->is_cell_of_char_vector()) msg::arg_error("输入暂不支持字符数组元胞数组。");
    if (type != ZA_CHAR && type != ZA_STRING && type != ZA_CELL)
        msg::arg_error("输入必须为字符串数组、字符数组或字符向量元胞数组。");
    std::string_view how = "right";
    std::optional<text_views> holder;
    if (in.size() == 2) {
        const std::string_view word = scalar_text(in[1], holder, "strjust 的第二个参数必须为字符串标量或字符向量。");
        // how is set to a literal, not to the user's word, so justify_text can compare it exactly.
        // An empty how marks a word that is none of the three.
        how = same_word(word, "right") ? "right" : same_word(word, "left") ? "left" : same_word(word, "center") ? "center" : "";
        if (how.empty()) msg::arg_error("strjust 的第二个参数必须为以下之一: left、right、center。");
    }
    // A char array keeps its shape and is justified row by row, so it does not go through the list
    // of texts used below.
    if (type == ZA_CHAR) {
        out[0] = justify_rows(in[0]->payload<matrix<char>>(), how);
        return;
    }
    std::vector<std::string> texts;
    // justify_text changes its text in place, so it works on copies in std::string and not on
    // views of the input.
    as_string_vector(texts, in[0], false);
    for (std::string& t : texts) justify_text(t, how);
    out[0] = text_result(texts, type, getDimVec(in[0]));
}

}  // namespace zelv::internal

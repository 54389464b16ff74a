// replace: every occurrence of one or more old texts replaced by new texts in one pass; an empty
// old text puts its new text between the characters.
#include <algorithm>
#include <cstring>
#include <string>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_builtin_base/utf8.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "../shape/text_replace.hpp"
#include "text_search.hpp"
#include "text_views.hpp"

namespace zelv::internal {

namespace {

// New shapes that serve old: none, a single text, or the same shape up to trailing 1s.
bool replacement_dims_compatible(std::vector<long> old_dims, std::vector<long> new_dims) {
    // A product of 0 or 1 passes whatever the old shape is. Otherwise the shorter shape is padded
    // with 1s: 2x3 equals 2x3x1, but 3x1 differs from 1x3.
    if (new_dims.empty()) return true;
    long count = 1;
    for (long d : new_dims) count *= d;
    if (count <= 1) return true;
    const std::size_t n = std::max(old_dims.size(), new_dims.size());
    old_dims.resize(n, 1);
    new_dims.resize(n, 1);
    return old_dims == new_dims;
}

// with before, between and after the characters, except next to bytes a replacement made.
std::string insert_between(const std::string& text, const std::string& with, const std::vector<std::int32_t>& marks) {
    // A non-zero mark stands for a byte that came from a replacement. With "-" as the inserted
    // text, "abc" without marks gives "-a-b-c-", while "aXc" with X marked gives "-aXc-": nothing
    // goes directly before or after X.
    auto marked = [&](std::size_t b) { return b < marks.size() && marks[b] != 0; };
    std::string result;
    result.reserve(text.size() + (text.size() + 1) * with.size());
    for (std::size_t b = 0; b < text.size();) {
        if (!marked(b) && (b == 0 || !marked(b - 1))) result.append(with);
        // The character's length is cut to the bytes that remain, so a multi-byte character broken
        // off at the end is not read past the text.
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(byteCount(text[b])), text.size() - b);
        result.append(text, b, n);
        b += n;
    }
    if (text.empty() || !marked(text.size() - 1)) result.append(with);
    return result;
}

}  // namespace

void builtin_replace(search_inputs& in, search_outputs& out) {
    check_counts(in, out, 3, 3);
    if (!isCharArrayOrStringArrayOrCharCellArray(in[0])) msg::arg_error("第一个参数必须为文本。");
    if (!isCharArrayOrStringArrayOrCharCellArray(in[1])) msg::arg_error("要替换的文本必须为文本或模式数组。");
    if (!isCharArrayOrStringArrayOrCharCellArray(in[2])) msg::arg_error("新文本必须为文本。");
    const char* shape_message = "替换文本必须为标量，或者与匹配文本具有相同的大小。";
    if (!replacement_dims_compatible(getTextDimVec(in[1]), getTextDimVec(in[2]))) msg::arg_error(shape_message);
    const char* not_texts = "参数不能转化为字符串数组。";
    const text_views texts = read_texts(in[0], not_texts);
    std::vector<std::string> olds, news;
    try {
        as_string_vector(olds, in[1], true);
        as_string_vector(news, in[2], true);
    } catch (const std::exception&) {
        msg::arg_error(not_texts);
    }
    // An empty list of new texts passed the shape test above. Stopping it here is what makes
    // news[0] and news[i] valid below.
    if (news.empty() && !olds.empty()) msg::arg_error(shape_message);
    if (olds.empty()) {
        out[0] = std::make_shared<za_obj>(*in[0]);
        return;
    }
    // Old texts after the first empty one take no part.
    const auto first_empty = std::find_if(olds.begin(), olds.end(), [](const std::string& s) { return s.empty(); });
    // For olds "a", "", "b" and news "x", "-", "y", i is 1: between becomes "-", and only "a" with
    // "x" remains. The text is copied out before news shrinks. A single new text serves all old
    // ones, so it is kept.
    const bool inserts = first_empty != olds.end();
    std::string between;
    if (inserts) {
        const std::size_t i = static_cast<std::size_t>(first_empty - olds.begin());
        between = news.size() > 1 ? news[i] : news[0];
        olds.resize(i);
        if (news.size() > 1) news.resize(i);
    }
    if (in[0]->type() == ZA_CHAR && !inserts && texts.size() == 1) {
        // One char row: measured first, then written once into the result.
        std::size_t length = 0;
        // Both passes must get the same arguments, since the second writes exactly as many bytes
        // as this one counted.
        for_each_replaced_piece(texts[0], olds, news, [&](std::string_view piece) { length += piece.size(); });
        matrix<char>* m = nullptr;
        {
            // The inner braces end this object's lifetime once the matrix is allocated, so it
            // applies to nothing later.
            const blocks_for_overwrite written_next;
            m = new matrix<char>(length ? 1 : 0, static_cast<long>(length));
        }
        auto value = std::make_shared<za_obj>(ZA_CHAR, m);
        char* at = m->data();
        for_each_replaced_piece(texts[0], olds, news, [&](std::string_view piece) {
            // An empty piece may have a null data pointer, which memcpy must not be given even for
            // zero bytes.
            if (!piece.empty()) std::memcpy(at, piece.data(), piece.size());
            at += piece.size();
        });
        out[0] = std::move(value);
        return;
    }
    std::vector<std::string> result;
    result.reserve(texts.size());
    std::vector<std::int32_t> marks;
    for (std::string_view text : texts) {
        // The buffer is reused, so marks of the previous text have to go before the next one is
        // processed.
        marks.clear();
        // olds is empty here when the first old text was the empty one; the text is then taken as
        // it is and no byte is marked.
        std::string t = olds.empty() ? std::string(text)
                                     : replaced_all_patterns(text, olds, news, inserts ? &marks : nullptr);
        // A text that is empty, or became so through the replacements, yields the inserted text
        // once.
        if (inserts) t = t.empty() ? between : insert_between(t, between, marks);
        result.push_back(std::move(t));
    }
    out[0] = texts_as_value(result, in[0]->type(), getTextDimVec(in[0]));
}

}  // namespace zelv::internal

// extract, extractAfter and extractBefore: characters at positions, occurrences of a pattern,
// and the parts of each text after or before a position or a pattern's first occurrence.
#include <string>

#include <zelvara/zv_builtin_base/index.hpp>
#include <zelvara/zv_builtin_base/literal_search.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_builtin_base/utf8.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "text_search.hpp"
#include "text_views.hpp"

namespace zelv::internal {

namespace {


void require_text_first(const search_inputs& in) {
    if (!isCharArrayOrStringArrayOrCharCellArray(in[0]))
        msg::arg_error("第一个参数必须为字符串数组、字符向量或字符向量元胞数组。");
}

std::vector<std::string> texts_of(const std::shared_ptr<const za_obj>& value) {
    std::vector<std::string> texts;
    as_string_vector(texts, value, true);
    return texts;
}

// 1-based positions as whole numbers, in column-major order.
std::vector<long> positions_of(const za_obj& value) {
    // ints has to live until the loop ends, because m refers to its payload.
    za_obj ints;
    try {
        ints = value.as_int_mat();
    } catch (const std::exception&) {
        msg::arg_error("数值位置必须能表示为正整数。");
    }
    std::vector<long> positions;
    const auto& m = ints.payload<matrix<int>>();
    for (auto it = m.begin(); it != m.end(); ++it) positions.push_back(*it);
    return positions;
}

// Takes the 0-based index of the text and reports it 1-based, so k = 2 names element 3.
[[noreturn]] void beyond_text(std::size_t k) {
    msg::arg_error("数值超过元素 %d 中的字符数。", static_cast<int>(k + 1));
}

// Bytes of the character at 0-based index c of a text of known characters.
std::string character_at(std::string_view text, utf8_positions& chars, long c) {
    // c must lie between 0 and the number of characters minus one, since the byte at b is read to
    // learn how many bytes the character takes. Callers check their position first.
    const std::size_t b = chars.byte_of(c);
    return std::string(text.substr(b, static_cast<std::size_t>(byteCount(text[b]))));
}

}  // namespace

// Numbers pick one character from each text and keep the shape of the texts. Patterns return their
// occurrences, which may need one more dimension.
void builtin_extract(search_inputs& in, search_outputs& out) {
    check_counts(in, out, 2, 2);
    require_text_first(in);
    // A char array is one text, whatever its size.
    std::vector<long> text_dims = in[0]->type() == ZA_CHAR ? std::vector<long>{1, 1} : getTextDimVec(in[0]);
    // An empty char pattern is one (empty) pattern.
    const bool empty_char = in[1]->type() == ZA_CHAR && is_empty(*in[1]);
    std::vector<long> arg_dims = empty_char ? std::vector<long>{1, 1} : getTextDimVec(in[1]);
    // The compatibility check is given padded and arg_dims, while text_dims and the arg_shape
    // computed below keep the dims as they were given for pairing and for the result's shape.
    std::vector<long> padded = text_dims;
    if (!check_dim_compatibility(padded, arg_dims)) msg::arg_error("位置参数的维度必须与文本参数的维度匹配，或为 1。");
    const std::vector<std::string> texts = texts_of(in[0]);
    const bool positions = is_real_numeric(in[1]->type());
    if (!positions && !isCharArrayOrStringArrayOrCharCellArray(in[1]))
        msg::arg_error("边界必须为文本、数值或模式数组。");
    const std::vector<long> arg_shape = empty_char ? std::vector<long>{1, 1} : getTextDimVec(in[1]);
    const long n = static_cast<long>(texts.size());
    // Maps the linear index of a text to that of its position or pattern, so a single one can
    // serve several texts.
    auto paired = [&](long k) { return corresponding_index(k, text_dims, arg_shape); };
    // String input gives a string array; char and cell input both give a cell.
    const int type = in[0]->type() == ZA_STRING ? ZA_STRING : ZA_CELL;
    if (positions) {
        const std::vector<long> at = positions_of(*in[1]);
        matrix<std::string> result(text_dims);
        // An empty position list skips the loop, so at is never indexed without elements.
        for (long k = 0; k < n && !at.empty(); ++k) {
            const long w = at[static_cast<std::size_t>(paired(k))];
            if (w < 1) msg::arg_error("数值位置必须为正整数。");
            const std::string& t = texts[static_cast<std::size_t>(k)];
            utf8_positions chars(t);
            // Past this check w lies between 1 and the character count, so w - 1 is a valid index
            // for character_at: for "abc", 2 gives index 1 and so "b".
            if (w > chars.characters()) beyond_text(static_cast<std::size_t>(k));
            result[k] = character_at(t, chars, w - 1);
        }
        StringMatrix2ZaObj(result, type, out[0]);
        return;
    }
    const std::vector<std::string> patterns = texts_of(in[1]);
    // Without texts or without patterns the result stays 0x0.
    matrix<std::string> result(0, 0);
    if (n > 0 && !patterns.empty()) {
        // -1 means no text has been counted yet, so the first one sets the number that the others
        // must match.
        long count = -1;
        std::vector<long> occurrences(static_cast<std::size_t>(n));
        for (long k = 0; k < n; ++k) {
            const std::string& t = texts[static_cast<std::size_t>(k)];
            const std::string& p = patterns[static_cast<std::size_t>(paired(k))];
            // An empty pattern occurs before each character and at the end, so "abc" counts 4.
            const long c = p.empty() ? Utf8StringLength(t) + 1
                                     : static_cast<long>(find_all_literal(t, p, true).size());
            // The result is a rectangular array with count entries per text, so unequal counts
            // cannot be stored.
            if (count >= 0 && c != count)
                msg::arg_error(
                    "文本的第 %1$d 个元素包含 %2$d 个 子字符串，而前面的元素具有 %3$d 个。所有元素都必须包含相同数目的子字符串。",
                    static_cast<int>(k + 1), static_cast<int>(c), static_cast<int>(count));
            count = c;
        }
        // Trailing ones are dropped so that the occurrences take the first free dimension. Dims
        // {3,1} with count 2 become {3}, then {3,2}; {1,3} becomes {1,3,2}; {1,1} with count 4
        // becomes {4}, then {4,1}.
        std::vector<long> dims = text_dims;
        while (!dims.empty() && dims.back() == 1) dims.pop_back();
        // A count of 1 needs no dimension of its own, while 0 adds one of length zero and makes
        // the result empty.
        if (count != 1) dims.push_back(count);
        while (dims.size() < 2) dims.push_back(1);
        result = matrix<std::string>(dims);
        // The occurrence index varies slowest, so occurrence j of text k is at k + j * n: with n =
        // 3, k = 1 and j = 1 that is 4. The pattern's own text is stored, not a slice of the
        // searched text.
        for (long k = 0; k < n; ++k)
            for (long j = 0; j < count; ++j) result[k + j * n] = patterns[static_cast<std::size_t>(paired(k))];
    }
    StringMatrix2ZaObj(result, type, out[0]);
}

namespace {

// Cuts the texts in place and returns them with the type and dims of the first argument. after
// selects the part behind the boundary, otherwise the part in front of it is kept.
void extract_around(search_inputs& in, search_outputs& out, bool after) {
    check_counts(in, out, 2, 2);
    require_text_first(in);
    const bool numeric = is_real_numeric(in[1]->type());
    if (!numeric && !isCharArrayOrStringArrayOrCharCellArray(in[1]))
        msg::arg_error("位置必须为文本、数值或模式数组。");
    const std::vector<long> dims = getTextDimVec(in[0]);
    // This is rejected even when there are no texts, and it means that at below has at least one
    // element.
    if (numeric && is_empty(*in[1])) msg::arg_error("位置参数的维度必须与文本参数的维度匹配，或为 1。");
    std::vector<std::string> texts = texts_of(in[0]);
    if (!texts.empty() && numeric) {
        const std::vector<long> at = positions_of(*in[1]);
        // One position serves all texts. Otherwise the dims must be equal, so a row of positions
        // does not fit a column of texts.
        if (at.size() != 1 && getDimVec(in[1]) != dims)
            msg::arg_error("pos 参数的维度必须与文本参数的维度匹配，或为 1。");
        for (std::size_t k = 0; k < texts.size(); ++k) {
            std::string& t = texts[k];
            const long d = at[at.size() == 1 ? 0 : k];
            if (d < 0) msg::arg_error("数值位置必须为正整数。");
            utf8_positions chars(t);
            const long length = chars.characters();
            // 0 and length + 1 are accepted as the places just outside the text.
            if (d > length + 1) beyond_text(k);
            // For "abc", extractAfter keeps the text at 0 and clears it at 4, while extractBefore
            // clears it at 0 and keeps it at 4. Handling both here leaves d between 1 and length,
            // so the byte read below exists.
            if (d == 0 || d == length + 1) {
                // Before the first character, or past the last one.
                if ((d == 0) != after) t.clear();
                continue;
            }
            // The character at d belongs to neither part: for "abc" and 2, b is 1, after gives "c"
            // and before gives "a".
            const std::size_t b = chars.byte_of(d - 1);
            t = after ? t.substr(b + static_cast<std::size_t>(byteCount(t[b]))) : t.substr(0, b);
        }
    } else if (!texts.empty()) {
        const std::vector<std::string> patterns = texts_of(in[1]);
        std::vector<long> pattern_dims = getTextDimVec(in[1]);
        // An empty char value counts as one empty pattern, so its dims are set to match that.
        if (in[1]->type() == ZA_CHAR && is_empty(*in[1])) pattern_dims = {1, 1};
        if (patterns.size() != 1 && pattern_dims != dims)
            msg::arg_error("pat 参数的维度必须与文本参数的维度匹配，或为 1。");
        for (std::size_t k = 0; k < texts.size() && !patterns.empty(); ++k) {
            std::string& t = texts[k];
            const std::string& p = patterns[patterns.size() == 1 ? 0 : k];
            if (t.empty()) continue;
            // An empty pattern is taken to match at the start, so everything lies after it and
            // nothing before it.
            if (p.empty()) {
                if (!after) t.clear();
                continue;
            }
            // The first occurrence is the boundary: "a-b-c" with "-" gives "b-c" after and "a"
            // before. A text without the pattern becomes empty in both directions.
            const std::size_t at = find_literal(t, p);
            if (at == text_npos) t.clear();
            else t = after ? t.substr(at + p.size()) : t.substr(0, at);
        }
    }
    out[0] = texts_as_value(texts, in[0]->type(), dims);
}

}  // namespace

void builtin_extractAfter(search_inputs& in, search_outputs& out) { extract_around(in, out, true); }
void builtin_extractBefore(search_inputs& in, search_outputs& out) { extract_around(in, out, false); }

}  // namespace zelv::internal

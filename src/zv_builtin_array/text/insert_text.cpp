// insertAfter and insertBefore: a new text inserted at every occurrence of a pattern or at a
// character position of each text.
#include <stdexcept>
#include <string>

#include <zelvara/zv_builtin_base/index.hpp>
#include <zelvara/zv_builtin_base/literal_search.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "text_search.hpp"
#include "text_views.hpp"

namespace zelv::internal {

namespace {

// Ascending byte offsets into the text as it was; every: each offset 0 .. size, which an empty
// pattern gives without a list eight times the text's size.
struct offsets {
    // Stays empty when every is set, and also when a pattern does not occur, in which case the
    // text is returned unchanged.
    std::vector<std::size_t> at;
    bool every = false;
};

// A char vector is one text whatever its length, so it counts as 1x1 when the arguments are
// paired.
std::vector<long> argument_dims(const std::shared_ptr<const za_obj>& value) {
    return value->is_char_vector() ? std::vector<long>{1, 1} : getTextDimVec(value);
}

// One byte offset per text: after character p (0: the start) or before it (n + 1: the end).
std::vector<offsets> position_offsets(const text_views& texts, const std::vector<long>& dims,
                                      const std::shared_ptr<const za_obj>& arg, const std::vector<long>& arg_dims,
                                      bool after) {
    za_obj positions;
    try {
        positions = arg->as_int_mat();
    } catch (const std::invalid_argument&) {
        msg::arg_error("数值位置必须能表示为正整数。");
    }
    const auto& p = positions.payload<matrix<int>>();
    std::vector<offsets> result(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The pairing lets one position serve several texts, or gives each text its own.
        const long pos = p(corresponding_index(static_cast<long>(i), dims, arg_dims));
        utf8_positions map(texts[i]);
        const long n = map.characters();
        // The valid range is 0 to n for inserting after and 1 to n + 1 for inserting before, which
        // covers the same n + 1 gaps.
        if (pos < (after ? 0 : 1)) msg::arg_error("数值位置必须为正整数。");
        if (pos > (after ? n : n + 1)) msg::arg_error("数值超过元素 %d 中的字符数。", static_cast<int>(i + 1));
        // Both modes reduce to a character index from 0 to n. For "ab", after 2 and before 3 both
        // become 2, the end of the text.
        result[i].at.push_back(map.byte_of(after ? pos : pos - 1));
    }
    return result;
}

// Turns each text's pattern into offsets that insert_at can use without knowing whether the piece
// goes before or after. A pattern that is not found gives an empty list.
std::vector<offsets> pattern_offsets(const text_views& texts, const std::vector<long>& dims,
                                     const std::shared_ptr<const za_obj>& arg, const std::vector<long>& arg_dims,
                                     bool after) {
    if (!isCharArrayOrStringArrayOrCharCellArray(arg)) msg::arg_error("边界必须为文本、数值或模式数组。");
    const text_views patterns = read_texts(arg, "参数不能转化为字符串数组。");
    std::vector<offsets> result(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const long k = corresponding_index(static_cast<long>(i), dims, arg_dims);
        const std::string_view q = patterns[static_cast<std::size_t>(k)];
        if (q.empty()) {
            result[i].every = true;
            continue;
        }
        result[i].at = find_all_literal(texts[i], q, false);
        // Shifting by the pattern's size moves each offset behind its match: "-" in "a-b" is found
        // at 1 and becomes 2. The shift is the same for the whole list, so it stays ascending.
        if (after)
            for (std::size_t& o : result[i].at) o += q.size();
    }
    return result;
}

// Copies the text once from left to right. Since the offsets refer to the original text, pieces
// already inserted do not move the later ones.
std::string insert_at(std::string_view text, const offsets& where, std::string_view piece) {
    std::string r;
    if (where.every) {
        // A text of size n has n + 1 gaps: "ab" with "x" needs 2 + 3 * 1 = 5 bytes for "xaxbx".
        r.reserve(text.size() + (text.size() + 1) * piece.size());
        r.append(piece);
        for (char c : text) r.append(1, c).append(piece);
        return r;
    }
    r.reserve(text.size() + where.at.size() * piece.size());
    std::size_t from = 0;
    // Offsets must ascend and not exceed the text's size, or o - from would wrap around. "abc"
    // with offsets 1 and 2 and the piece "-" gives "a-b-c".
    for (std::size_t o : where.at) {
        r.append(text, from, o - from);
        r.append(piece);
        from = o;
    }
    r.append(text, from);
    return r;
}

// Finds the offsets for all texts first and then builds the results, so a bad position in a later
// text fails the call before anything is inserted.
void insert_text(search_inputs& in, search_outputs& out, bool after) {
    check_counts(in, out, 3, 3);
    if (!isCharArrayOrStringArrayOrCharCellArray(in[0]))
        msg::arg_error("第一个参数必须为字符串数组、字符向量或字符向量元胞数组。");
    std::vector<long> dims = argument_dims(in[0]);
    std::vector<long> arg_dims = argument_dims(in[1]);
    std::vector<long> new_dims = argument_dims(in[2]);
    // The boundary and the new text are each paired with the texts on their own, so each check
    // gets its own copy of the dims, and the matching copy is used for the index lookups later.
    std::vector<long> dims_for_new = dims;
    if (!check_dim_compatibility(dims, arg_dims) || !check_dim_compatibility(dims_for_new, new_dims))
        msg::arg_error("位置参数的维度必须与文本参数的维度匹配，或为 1。");
    const text_views texts = read_texts(in[0], "参数不能转化为字符串数组。");
    const text_views pieces = read_texts(in[2], "参数不能转化为字符串数组。");
    // Any boundary that is not numeric goes to pattern_offsets, which rejects values that aren't
    // text.
    const std::vector<offsets> at = is_real_numeric(in[1]->type())
                                        ? position_offsets(texts, dims, in[1], arg_dims, after)
                                        : pattern_offsets(texts, dims, in[1], arg_dims, after);
    std::vector<std::string> result;
    result.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const long k = corresponding_index(static_cast<long>(i), dims_for_new, new_dims);
        result.push_back(insert_at(texts[i], at[i], pieces[static_cast<std::size_t>(k)]));
    }
    // The shape comes from the first argument again, not from dims, which went through the
    // compatibility check.
    out[0] = texts_as_value(result, in[0]->type(), getTextDimVec(in[0]));
}

}  // namespace

void builtin_insertAfter(search_inputs& in, search_outputs& out) { insert_text(in, out, true); }
void builtin_insertBefore(search_inputs& in, search_outputs& out) { insert_text(in, out, false); }

}  // namespace zelv::internal

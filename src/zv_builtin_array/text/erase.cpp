// erase: every occurrence of the match texts removed, earliest first, never searching the
// joined remainder again.
#include <algorithm>
#include <string>

#include <zelvara/zv_builtin_base/literal_search.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "text_search.hpp"
#include "text_views.hpp"

namespace zelv::internal {

namespace {

// Copies the stretches between matches into rest. For "aabb" and the match "ab", "a" is copied,
// from moves to 3 and "b" follows; the "ab" this forms in rest is kept because the scanner looks
// at text alone. The matches must not be empty, or from might not advance and the loop might not
// end.
std::string erase_all_matches(std::string_view text, const std::vector<std::string>& matches) {
    if (text.empty() || matches.empty()) return std::string(text);
    std::string rest;
    rest.reserve(text.size());
    literal_scanner scanner(text, matches);
    std::size_t from = 0;
    for (auto m = scanner.next(0); m.offset != text_npos; m = scanner.next(from)) {
        rest.append(text, from, m.offset - from);
        // m.pattern is the index in matches of the text that was found, so its size gives the end
        // of the match.
        from = m.offset + matches[m.pattern].size();
    }
    // After a match that ends the text, from equals its size and this adds nothing.
    rest.append(text, from);
    return rest;
}

}  // namespace

void builtin_erase(search_inputs& in, search_outputs& out) {
    check_counts(in, out, 2, 2);
    if (!isCharArrayOrStringArrayOrCharCellArray(in[0]))
        msg::arg_error("第一个参数必须为字符串数组、字符向量或字符向量元胞数组。");
    if (!isCharArrayOrStringArrayOrCharCellArray(in[1]))
        msg::arg_error("要删除的文本必须为字符串数组、字符向量或字符向量元胞数组。");
    const text_views texts = read_texts(in[0], "参数不能转化为字符串数组。");
    const text_views listed = read_texts(in[1], "参数不能转化为字符串数组。");
    // Empty match texts are dropped here, which erase_all_matches relies on. If none remain, it
    // returns the texts unchanged.
    std::vector<std::string> matches;
    for (std::string_view m : listed)
        if (!m.empty()) matches.emplace_back(m);
    std::vector<std::string> result;
    result.reserve(texts.size());
    for (std::string_view t : texts) result.push_back(erase_all_matches(t, matches));
    out[0] = texts_as_value(result, in[0]->type(), getTextDimVec(in[0]));
}

}  // namespace zelv::internal

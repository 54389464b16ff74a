/*
 * Builds the replaced text by copying the stretches between matches and the replacements in turn,
 * with an optional mask rebuilt alongside so that it stays aligned with the bytes.
 */
#include "text_replace.hpp"

#include <zelvara/zv_builtin_base/literal_search.hpp>

namespace zelv::internal {

std::string replaced_all_patterns(std::string_view text, const std::vector<std::string>& search,
                                  const std::vector<std::string>& replacement, std::vector<std::int32_t>* mask) {
    // This return leaves mask as it was, even when its length differs from the text.
    if (text.empty() || search.empty() || replacement.empty()) return std::string(text);
    if (mask) mask->resize(text.size(), 0);
    // One pass: each occurrence is found once and the remainder never moves.
    std::string result;
    std::vector<std::int32_t> marks;
    result.reserve(text.size());
    if (mask) marks.reserve(text.size());
    literal_scanner scanner(text, search);
    std::size_t from = 0;
    for (auto m = scanner.next(0); m.offset != text_npos; m = scanner.next(from)) {
        const std::string& with = replacement[replacement.size() == 1 ? 0 : m.pattern];
        result.append(text, from, m.offset - from);
        result.append(with);
        if (mask) {
            // Copied stretches keep their earlier marks: with a zero mask, "abcb" with "b"
            // replaced by "XY" gives "aXYcXY" and the marks 0 1 1 0 1 1.
            marks.insert(marks.end(), mask->begin() + static_cast<long>(from), mask->begin() + static_cast<long>(m.offset));
            marks.insert(marks.end(), with.size(), 1);
        }
        // Continuing after the match keeps replacement text from being searched again.
        from = m.offset + search[m.pattern].size();
    }
    result.append(text, from);
    if (mask) {
        marks.insert(marks.end(), mask->begin() + static_cast<long>(from), mask->end());
        *mask = std::move(marks);
    }
    return result;
}

void replace_all_patterns(std::string& text, const std::vector<std::string>& search,
                          const std::vector<std::string>& replacement, std::vector<std::int32_t>* mask) {
    text = replaced_all_patterns(text, search, replacement, mask);
}

}  // namespace zelv::internal

#pragma once
// Replacement of several search texts in one left-to-right pass over a UTF-8 text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <zelvara/zv_builtin_base/literal_search.hpp>

namespace zelv::internal {

// Replaces every occurrence of any search text (all non-empty; the earliest occurrence wins,
// the earlier search text on a tie) by its replacement (one for all, or one per search text).
// mask, when given, holds one entry per byte of text; the bytes a replacement produced get 1,
// and it stays one entry per byte when a replacement is shorter or longer than its search text.
void replace_all_patterns(std::string& text, const std::vector<std::string>& search,
                          const std::vector<std::string>& replacement, std::vector<std::int32_t>* mask = nullptr);
// Calls emit(piece) with the pieces of the replaced text in order (no marks).
template <class Emit>
void for_each_replaced_piece(std::string_view text, const std::vector<std::string>& search,
                             const std::vector<std::string>& replacement, Emit&& emit) {
    if (text.empty() || search.empty() || replacement.empty()) {
        emit(text);
        return;
    }
    literal_scanner scanner(text, search);
    std::size_t from = 0;
    for (auto m = scanner.next(0); m.offset != text_npos; m = scanner.next(from)) {
        emit(text.substr(from, m.offset - from));
        emit(std::string_view(replacement[replacement.size() == 1 ? 0 : m.pattern]));
        from = m.offset + search[m.pattern].size();
    }
    emit(text.substr(from));
}

// The same into a new text.
std::string replaced_all_patterns(std::string_view text, const std::vector<std::string>& search,
                                  const std::vector<std::string>& replacement, std::vector<std::int32_t>* mask = nullptr);

}  // namespace zelv::internal

#pragma once
// Replacement of several search texts in one left-to-right pass over a UTF-8 text.
#include <cstdint>
#include <string>
#include <vector>

namespace zelv::internal {

// Replaces every occurrence of any search text (all non-empty; the earliest occurrence wins,
// the earlier search text on a tie) by its replacement (one for all, or one per search text).
// mask holds one entry per byte of text; the bytes a replacement produced get 1, and the mask
// stays one entry per byte when a replacement is shorter or longer than its search text.
void replace_all_patterns(std::string& text, const std::vector<std::string>& search,
                          const std::vector<std::string>& replacement, std::vector<std::int32_t>& mask);

}  // namespace zelv::internal

#include "text_replace.hpp"

#include <algorithm>

#include <zelvara/zv_builtin_base/utf8.hpp>

namespace zelv::internal {

void replace_all_patterns(std::string& text, const std::vector<std::string>& search,
                          const std::vector<std::string>& replacement, std::vector<std::int32_t>& mask) {
    if (text.empty() || search.empty() || replacement.empty()) return;
    mask.resize(text.size(), 0);
    unsigned long p = 0;
    std::size_t r = 0;
    while (p < text.size()) {
        const auto [pos, k] = find_first_utf8char_of(text, search, p);
        if (pos == std::string::npos) return;
        if (replacement.size() != 1) r = k;
        const std::string& with = replacement[r];
        const std::size_t cut = std::min(search[k].size(), text.size() - pos);
        text.replace(pos, cut, with);
        // The cut entries give way to one marked entry per replacement byte.
        const auto at = mask.begin() + static_cast<long>(pos);
        mask.erase(at, at + static_cast<long>(cut));
        mask.insert(mask.begin() + static_cast<long>(pos), with.size(), 1);
        p = pos + with.size();
    }
}

}  // namespace zelv::internal

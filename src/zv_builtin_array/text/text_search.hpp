#pragma once
// Text search, tests and edits: contains, startsWith, strfind, erase, insertAfter and
// insertBefore, deblank, strcat, join, and the tests isstring, isStringScalar, iskeyword,
// isletter, isspace and isstrprop.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using search_inputs = std::vector<std::shared_ptr<const za_obj>>;
using search_outputs = std::vector<std::shared_ptr<za_obj>>;

void builtin_contains(search_inputs& in, search_outputs& out);
void builtin_startsWith(search_inputs& in, search_outputs& out);
void builtin_strfind(search_inputs& in, search_outputs& out);
void builtin_erase(search_inputs& in, search_outputs& out);
void builtin_insertAfter(search_inputs& in, search_outputs& out);
void builtin_insertBefore(search_inputs& in, search_outputs& out);
void builtin_deblank(search_inputs& in, search_outputs& out);
void builtin_strcat(search_inputs& in, search_outputs& out);
void builtin_join(search_inputs& in, search_outputs& out);
void builtin_isstring(search_inputs& in, search_outputs& out);
void builtin_isStringScalar(search_inputs& in, search_outputs& out);
void builtin_iskeyword(search_inputs& in, search_outputs& out);
void builtin_isletter(search_inputs& in, search_outputs& out);
void builtin_isspace(search_inputs& in, search_outputs& out);
void builtin_isstrprop(search_inputs& in, search_outputs& out);
void builtin_eraseBetween(search_inputs& in, search_outputs& out);
void builtin_extractBetween(search_inputs& in, search_outputs& out);
void builtin_replaceBetween(search_inputs& in, search_outputs& out);
void builtin_extract(search_inputs& in, search_outputs& out);
void builtin_extractAfter(search_inputs& in, search_outputs& out);
void builtin_extractBefore(search_inputs& in, search_outputs& out);
void builtin_replace(search_inputs& in, search_outputs& out);

// Input and output counts in the order every text builtin checks them ("zelv_core" messages).
void check_counts(const search_inputs& in, const search_outputs& out, std::size_t min_in, std::size_t max_in);

}  // namespace zelv::internal

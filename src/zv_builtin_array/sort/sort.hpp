#pragma once
// sort: the builtin and the typed entry that other builtins (unique, sortrows,
// the set operations) call with inputs and outputs they build themselves.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using sort_inputs = std::vector<std::shared_ptr<const za_obj>>;
using sort_outputs = std::vector<std::shared_ptr<za_obj>>;

// Option codes: the positions of the words in their choice lists.
enum sort_missing_placement { sort_missing_auto = 0, sort_missing_first = 1, sort_missing_last = 2 };
enum sort_comparison { sort_compare_auto = 0, sort_compare_real = 1, sort_compare_abs = 2 };

void builtin_sort(sort_inputs& in, sort_outputs& out);
extern const char* const k_sort_help;
void builtin_issorted(sort_inputs& in, sort_outputs& out);
extern const char* const k_issorted_help;

// Sorts a along the 0-based dim (less than its number of dims) into out[0] and,
// when out has two entries, the 1-based positions into out[1]. Dense arrays of
// every numeric, char, logical and string type, datetime, duration and sparse
// arrays; other types raise the unsupported-type message.
void sort_typed(const std::shared_ptr<const za_obj>& a, sort_outputs& out, long dim, bool ascend, int missing_placement,
                int comparison_method);

}  // namespace zelv::internal

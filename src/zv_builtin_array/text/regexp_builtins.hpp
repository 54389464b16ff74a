/*
 * Gives five builtins one common signature, so a single function-pointer type fits them all;
 * arguments are shared pointers to const objects, and results go back through the second vector.
 */
#pragma once
// Regular-expression builtins: regexp, regexpi, regexprep, regexptranslate and split.
#include <memory>
#include <vector>

namespace zelv {
// The declaration alone is enough for the shared_ptr aliases below; code that creates or reads an
// object needs the full class.
class za_obj;
}

namespace zelv::internal {

using regexp_inputs = std::vector<std::shared_ptr<const za_obj>>;
using regexp_outputs = std::vector<std::shared_ptr<za_obj>>;

void builtin_regexp(regexp_inputs& in, regexp_outputs& out);
void builtin_regexpi(regexp_inputs& in, regexp_outputs& out);
void builtin_regexprep(regexp_inputs& in, regexp_outputs& out);
void builtin_regexptranslate(regexp_inputs& in, regexp_outputs& out);
void builtin_split(regexp_inputs& in, regexp_outputs& out);

}  // namespace zelv::internal

// The rule actions instantiated for the language scanner.
#include "parse/scan_engine_impl.hpp"
#include "parse/scan_traits.hpp"
#include "parse/mparser.hpp"

namespace zelv::scanp {
template class scan_engine<language_traits>;

// The scanner's token numbers are copies of the parser's: the compiler checks that they agree.
#define ZV_SAME_TOKEN(ours, theirs) static_assert(language_traits::ours == yy::mparser::token::TOK_##theirs);
ZV_SHARED_TOKEN_PAIRS(ZV_SAME_TOKEN)
ZV_COMPONENT_TOKEN_PAIRS(ZV_SAME_TOKEN)
#undef ZV_SAME_TOKEN
}

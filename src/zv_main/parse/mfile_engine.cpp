// The rule actions instantiated for the source-file scanner.
#include "parse/scan_engine_impl.hpp"
#include "parse/scan_traits.hpp"
#include "parse/mfpar.hpp"

namespace zelv::scanp {
template class scan_engine<mfile_traits>;

// The scanner's token numbers are copies of the parser's: the compiler checks that they agree.
#define ZV_SAME_TOKEN(ours, theirs) static_assert(mfile_traits::ours == mf::mfpar::token::TOK_##theirs);
ZV_SHARED_TOKEN_PAIRS(ZV_SAME_TOKEN)
#undef ZV_SAME_TOKEN
}

// The rule actions instantiated for the language scanner.
#include "parse/scan_engine_impl.hpp"
#include "parse/scan_traits.hpp"

namespace zelv::scanp {
template class scan_engine<language_traits>;
}

#include "type_pair_routes.hpp"

namespace arith_test {
namespace {

TEST(TypePairRoutes, ComparisonsOfEveryPairGiveTheElementRule) { every_pair<family::comparisons>(all_classes{}); }

}  // namespace
}  // namespace arith_test

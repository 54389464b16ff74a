#include "type_pair_routes.hpp"

namespace arith_test {
namespace {

TEST(TypePairRoutes, LogicalOperatorsOfEveryPairGiveTheElementRule) { every_pair<family::logical>(all_classes{}); }

}  // namespace
}  // namespace arith_test

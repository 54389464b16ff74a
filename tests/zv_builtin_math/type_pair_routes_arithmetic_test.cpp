#include "type_pair_routes.hpp"

namespace arith_test {
namespace {

TEST(TypePairRoutes, ArithmeticOfEveryPairGiveTheElementRule) { every_pair<family::arithmetic>(all_classes{}); }

}  // namespace
}  // namespace arith_test

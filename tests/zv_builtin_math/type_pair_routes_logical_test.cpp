/*
 * Checks and, or and xor over the three left-class parts, defining part 0 itself.
 */
#include "type_pair_routes.hpp"

namespace arith_test {
namespace {

TEST(TypePairRoutes, LogicalOperatorsOfEveryPairGiveTheElementRule) {
    every_pair_part<family::logical, 0>();
    every_pair_part<family::logical, 1>();
    every_pair_part<family::logical, 2>();
}

}  // namespace
}  // namespace arith_test

ZV_TYPE_PAIR_PART(arith_test::family::logical, 0)

#include "type_pair_routes.hpp"

namespace arith_test {
namespace {

TEST(TypePairRoutes, LogicalOperatorsOfEveryPairGiveTheElementRule) {
    every_pair_half<family::logical, 0>();
    every_pair_half<family::logical, 1>();
}

}  // namespace
}  // namespace arith_test

ZV_TYPE_PAIR_HALF(arith_test::family::logical, 0)

#include "type_pair_routes.hpp"

namespace arith_test {
namespace {

TEST(TypePairRoutes, ArithmeticOfEveryPairGiveTheElementRule) {
    every_pair_half<family::arithmetic, 0>();
    every_pair_half<family::arithmetic, 1>();
}

}  // namespace
}  // namespace arith_test

ZV_TYPE_PAIR_HALF(arith_test::family::arithmetic, 0)

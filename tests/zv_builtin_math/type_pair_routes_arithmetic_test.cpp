/*
 * Checks plus, minus, times, rdivide and ldivide over the three left-class parts in one test,
 * defining part 0 itself.
 */
#include "type_pair_routes.hpp"

namespace arith_test {
namespace {

TEST(TypePairRoutes, ArithmeticOfEveryPairGiveTheElementRule) {
    every_pair_part<family::arithmetic, 0>();
    every_pair_part<family::arithmetic, 1>();
    every_pair_part<family::arithmetic, 2>();
}

}  // namespace
}  // namespace arith_test

ZV_TYPE_PAIR_PART(arith_test::family::arithmetic, 0)

#include "type_pair_routes.hpp"

namespace arith_test {
namespace {

TEST(TypePairRoutes, ComparisonsOfEveryPairGiveTheElementRule) {
    every_pair_half<family::comparisons, 0>();
    every_pair_half<family::comparisons, 1>();
}

}  // namespace
}  // namespace arith_test

ZV_TYPE_PAIR_HALF(arith_test::family::comparisons, 0)

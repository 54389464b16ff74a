/*
 * Checks lt, le, gt, ge, eq and ne over the three left-class parts, defining part 0 itself.
 */
#include "type_pair_routes.hpp"

namespace arith_test {
namespace {

TEST(TypePairRoutes, ComparisonsOfEveryPairGiveTheElementRule) {
    every_pair_part<family::comparisons, 0>();
    every_pair_part<family::comparisons, 1>();
    every_pair_part<family::comparisons, 2>();
}

}  // namespace
}  // namespace arith_test

ZV_TYPE_PAIR_PART(arith_test::family::comparisons, 0)

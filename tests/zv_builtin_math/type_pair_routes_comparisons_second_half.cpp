// The pairs of the second half of the left classes for the comparisons test.
#include "type_pair_routes.hpp"

ZV_TYPE_PAIR_HALF(arith_test::family::comparisons, 1)

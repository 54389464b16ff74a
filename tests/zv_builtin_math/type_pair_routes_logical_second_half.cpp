// The pairs of the second half of the left classes for the logical operators test.
#include "type_pair_routes.hpp"

ZV_TYPE_PAIR_HALF(arith_test::family::logical, 1)

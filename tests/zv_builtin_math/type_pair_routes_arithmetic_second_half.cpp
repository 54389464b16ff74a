// The pairs of the second half of the left classes for the arithmetic test.
#include "type_pair_routes.hpp"

ZV_TYPE_PAIR_HALF(arith_test::family::arithmetic, 1)

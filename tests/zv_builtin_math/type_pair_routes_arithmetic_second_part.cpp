// The pairs of the second part of the left classes for the arithmetic test.
#include "type_pair_routes.hpp"

ZV_TYPE_PAIR_PART(arith_test::family::arithmetic, 1)

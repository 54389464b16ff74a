// The pairs of the second part of the left classes for the comparisons test.
#include "type_pair_routes.hpp"

ZV_TYPE_PAIR_PART(arith_test::family::comparisons, 1)

// The pairs of the third part of the left classes for the comparisons test.
#include "type_pair_routes.hpp"

ZV_TYPE_PAIR_PART(arith_test::family::comparisons, 2)

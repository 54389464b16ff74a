// Typed drivers of the integer left operands for the comparison le.
#include "relational/compare_driver_table.hpp"

ZV_DEFINE_INTEGER_LEFT_COMPARE_DRIVERS(zelv::internal::rel_op::le)

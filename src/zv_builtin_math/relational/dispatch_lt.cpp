// Typed drivers of the floating left operands, and of two string arrays, for the comparison lt.
#include "relational/compare_driver_table.hpp"

ZV_DEFINE_COMPARE_DRIVERS(zelv::internal::rel_op::lt)

// Typed drivers of every real dense type pair for the logical or.
#include "logical/logical_driver_table.hpp"

ZV_DEFINE_LOGICAL_DRIVERS(zelv::internal::logic_op::or_op)

// Typed drivers of every real dense type pair for the logical and.
#include "logical/logical_driver_table.hpp"

ZV_DEFINE_LOGICAL_DRIVERS(zelv::internal::logic_op::and_op)

// Typed drivers of every real dense type pair for the logical xor.
#include "logical/logical_driver_table.hpp"

ZV_DEFINE_LOGICAL_DRIVERS(zelv::internal::logic_op::xor_op)

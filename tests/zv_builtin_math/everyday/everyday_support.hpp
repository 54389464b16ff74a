#pragma once
// Values, calls of registered builtins and a one-line description of results.
#include "../../support/described_values.hpp"

namespace everyday_test {

using namespace builtin_calls;

}  // namespace everyday_test

#pragma once
// One row, one column or all elements of a data argument as a vector of the argument's own class.
#include <memory>

namespace zelv {
class za_obj;
}

namespace zelv::graph {

using value_ptr = std::shared_ptr<const za_obj>;

// mode 0 all elements (column-major), 1 row `index`, other modes column `index` (from 0);
// orientation 1 a 1-by-n row, other values an n-by-1 column. Classes int32, int64, the unsigned
// integers, double, single, their complex forms and string give a value of the same class; any
// other class leaves `out` empty. An empty input gives an empty 0-by-0 value of its class.
void convertNumericByClass(value_ptr& out, const value_ptr& input, int mode, long index, int orientation);

}  // namespace zelv::graph

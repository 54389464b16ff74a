#include "value_extent.hpp"

#include <algorithm>
#include <exception>
#include <vector>

#include "index/subscript_state.hpp"

namespace zelv::internal {

bool holds_no_elements(const za_obj& v) {
    std::vector<long> d;
    try {
        if (!read_value_dims(v, d)) return true;
    } catch (const std::exception&) {
        return false;
    }
    return std::any_of(d.begin(), d.end(), [](long x) { return x == 0; });
}

}  // namespace zelv::internal

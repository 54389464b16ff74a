#pragma once
// The text test of the max/min, maxk/mink and median options.
#include <string>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv {

// A string scalar, or a char array that is empty or one row.
inline bool is_text_scalar(const za_obj& v) {
    if (v.type() == ZA_STRING) return v.payload<matrix<std::string>>().size() == 1;
    if (v.type() == ZA_CHAR) {
        const auto& m = v.payload<matrix<char>>();
        return m.is_empty() || (m.ndims() == 2 && m.rows() == 1);
    }
    return false;
}

}  // namespace zelv

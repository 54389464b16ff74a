/*
 * Decides whether a value is one text, which only ZA_STRING and ZA_CHAR values can be.
 */
#include <zelvara/zv_core/matrix.hpp>

#include "fs_message.hpp"

namespace zelv::fs {

bool is_text_arg(const za_obj& value) {
    if (value.type() == ZA_STRING) {
        const auto& m = value.payload<matrix<std::string>>();
        return m.size() == 1;
    }
    if (value.type() == ZA_CHAR) {
        const auto& m = value.payload<matrix<char>>();
        // An empty char array passes whatever its shape, 0-by-0 included.
        return m.is_empty() || (m.ndims() == 2 && m.rows() == 1);
    }
    return false;
}

}  // namespace zelv::fs

/*
 * Maps a value's type code to the class of its payload and returns that payload through a common
 * base pointer, so that callers can ask for dimensions without knowing the element type. The array
 * and container lookups cover separate sets of codes, so at most one of them answers for a given
 * value. A further test tells whether a value holds a single piece of text.
 */
#include "args/payload_access.hpp"

#include <complex>
#include <string>

#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>

namespace zelv::internal {

// The pointer refers to the payload held by v and owns nothing, so it must not outlive that
// payload.
const matrix_base* matrix_payload(const za_obj& v) {
    if (!v.has_payload()) return nullptr;
    // The code alone selects the payload class, so a new case has to name exactly the class stored
    // under it.
    switch (v.type()) {
        case ZA_INT8: return &v.payload<matrix<signed char>>();
        case ZA_INT16: return &v.payload<matrix<short>>();
        case ZA_INT32: return &v.payload<matrix<int>>();
        case ZA_INT64: return &v.payload<matrix<long>>();
        case ZA_UINT8: return &v.payload<matrix<unsigned char>>();
        case ZA_UINT16: return &v.payload<matrix<unsigned short>>();
        case ZA_UINT32: return &v.payload<matrix<unsigned int>>();
        case ZA_UINT64: return &v.payload<matrix<unsigned long>>();
        case ZA_DOUBLE: return &v.payload<matrix<double>>();
        case ZA_SINGLE: return &v.payload<matrix<float>>();
        case ZA_COMPLEX_DOUBLE: return &v.payload<matrix<std::complex<double>>>();
        case ZA_COMPLEX_SINGLE: return &v.payload<matrix<std::complex<float>>>();
        case ZA_CHAR: return &v.payload<matrix<char>>();
        case ZA_LOGICAL: return &v.payload<matrix<bool>>();
        case ZA_STRING: return &v.payload<matrix<std::string>>();
        // Sparse, time and categorical payloads come back as matrix_base too, so a non-null result
        // does not mean dense numeric data.
        case ZA_SPARSE_DOUBLE: return &v.payload<sparse_matrix<double>>();
        case ZA_SPARSE_SINGLE: return &v.payload<sparse_matrix<float>>();
        case ZA_SPARSE_COMPLEX_DOUBLE: return &v.payload<sparse_matrix<std::complex<double>>>();
        case ZA_SPARSE_COMPLEX_SINGLE: return &v.payload<sparse_matrix<std::complex<float>>>();
        case ZA_SPARSE_LOGICAL: return &v.payload<sparse_matrix<bool>>();
        case ZA_DATETIME: return &v.payload<datetime>();
        case ZA_DURATION: return &v.payload<duration>();
        case ZA_CALENDAR_DURATION: return &v.payload<calendar_duration>();
        case ZA_CATEGORICAL: return &v.payload<categorical>();
        // Handle objects land here as well; classify in shape.cpp handles them itself.
        default: return nullptr;
    }
}

const container_base* container_payload(const za_obj& v) {
    if (!v.has_payload()) return nullptr;
    switch (v.type()) {
        case ZA_STRUCT: return &v.payload<structure>();
        case ZA_CELL: return &v.payload<cell_array>();
        case ZA_TABLE: return &v.payload<table>();
        case ZA_TIMETABLE: return &v.payload<timetable>();
        default: return nullptr;
    }
}

bool is_text_scalar(const za_obj& v) {
    if (v.type() == ZA_STRING) return v.payload<matrix<std::string>>().size() == 1;
    if (v.type() == ZA_CHAR) {
        const auto& m = v.payload<matrix<char>>();
        // An empty char array counts whatever its shape; otherwise 1x5 is one text and 2x5 is not.
        return m.size() == 0 || (m.ndims() == 2 && m.rows() == 1);
    }
    return false;
}

}  // namespace zelv::internal

#pragma once
// The element types of the real numeric type codes, for choosing a template instance at run time.
#include <cstdint>

#include <zelvara/zv_core/za_type.hpp>

namespace zelv::internal {

template <int Code> struct real_elem;
template <> struct real_elem<ZA_INT8> { using type = std::int8_t; };
template <> struct real_elem<ZA_INT16> { using type = std::int16_t; };
template <> struct real_elem<ZA_INT32> { using type = std::int32_t; };
template <> struct real_elem<ZA_INT64> { using type = long; };
template <> struct real_elem<ZA_UINT8> { using type = std::uint8_t; };
template <> struct real_elem<ZA_UINT16> { using type = std::uint16_t; };
template <> struct real_elem<ZA_UINT32> { using type = std::uint32_t; };
template <> struct real_elem<ZA_UINT64> { using type = unsigned long; };
template <> struct real_elem<ZA_DOUBLE> { using type = double; };
template <> struct real_elem<ZA_SINGLE> { using type = float; };

// Calls f with a null pointer of the element type of a real numeric code (1..10; others: single).
template <class F> void with_real_type(int code, F&& f) {
    switch (code) {
        case ZA_INT8: return f(static_cast<real_elem<ZA_INT8>::type*>(nullptr));
        case ZA_INT16: return f(static_cast<real_elem<ZA_INT16>::type*>(nullptr));
        case ZA_INT32: return f(static_cast<real_elem<ZA_INT32>::type*>(nullptr));
        case ZA_INT64: return f(static_cast<real_elem<ZA_INT64>::type*>(nullptr));
        case ZA_UINT8: return f(static_cast<real_elem<ZA_UINT8>::type*>(nullptr));
        case ZA_UINT16: return f(static_cast<real_elem<ZA_UINT16>::type*>(nullptr));
        case ZA_UINT32: return f(static_cast<real_elem<ZA_UINT32>::type*>(nullptr));
        case ZA_UINT64: return f(static_cast<real_elem<ZA_UINT64>::type*>(nullptr));
        case ZA_DOUBLE: return f(static_cast<real_elem<ZA_DOUBLE>::type*>(nullptr));
        default: return f(static_cast<real_elem<ZA_SINGLE>::type*>(nullptr));
    }
}

}  // namespace zelv::internal

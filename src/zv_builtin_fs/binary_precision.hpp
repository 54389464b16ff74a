#pragma once
// Precision and machine-format names of fread and fwrite.
#include <string>
#include <type_traits>

#include <zelvara/zv_core/za_type.hpp>

namespace zelv::fs {

// The type code a plain precision names, 0 for none.
int parsePrecision(const std::string& name);

// 1 native, 2 big-endian, 3 little-endian, 0 not supported.
int parseMachineFormat(const std::string& name);
constexpr int big_endian_order = 2;

struct ReadPrecision {
    int input = 0;
    int output = 0;
    long repeat = 1;
    bool valid() const { return input != 0 && output != 0; }
};

// fread's compound form: "[N*]in[=>out]" or "*in"; a repeat count of 0 is not valid.
ReadPrecision parseReadPrecision(const std::string& text);

// Calls f with a value of the element type that a precision code stores.
template <class F> decltype(auto) with_element_type(int code, F&& f) {
    switch (code) {
    case ZA_INT8: return f(static_cast<signed char>(0));
    case ZA_INT16: return f(static_cast<short>(0));
    case ZA_INT32: return f(0);
    case ZA_INT64: return f(0L);
    case ZA_UINT8: return f(static_cast<unsigned char>(0));
    case ZA_UINT16: return f(static_cast<unsigned short>(0));
    case ZA_UINT32: return f(0U);
    case ZA_UINT64: return f(0UL);
    case ZA_SINGLE: return f(0.0f);
    case ZA_CHAR: return f('\0');
    default: return f(0.0);
    }
}

}  // namespace zelv::fs

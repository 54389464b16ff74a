#pragma once
// Type codes of values.
#include <cstdint>

namespace zelv {

enum za_type : std::int32_t {
    ZA_ERROR = 0,
    ZA_INT8 = 1,
    ZA_INT16 = 2,
    ZA_INT32 = 3,
    ZA_INT64 = 4,
    ZA_UINT8 = 5,
    ZA_UINT16 = 6,
    ZA_UINT32 = 7,
    ZA_UINT64 = 8,
    ZA_DOUBLE = 9,
    ZA_SINGLE = 10,
    ZA_COMPLEX_DOUBLE = 11,
    ZA_COMPLEX_SINGLE = 12,
    ZA_CHAR = 13,
    ZA_LOGICAL = 14,
    ZA_FUNCTION_HANDLE = 15,
    ZA_STRUCT = 16,
    ZA_STRING = 17,
    ZA_CONTROL = 18,
    ZA_HANDLE = 19,
    ZA_CLASS = 20,
    ZA_EXTERN = 21,
    ZA_VOID = 22,
    ZA_CELL = 25,
    ZA_SPARSE_DOUBLE = 26,
    ZA_SPARSE_SINGLE = 27,
    ZA_SPARSE_COMPLEX_DOUBLE = 28,
    ZA_SPARSE_COMPLEX_SINGLE = 29,
    ZA_SPARSE_LOGICAL = 30,
    ZA_VARIABLE_LIST = 31,
    ZA_TABLE = 32,
    ZA_DATETIME = 33,
    ZA_DURATION = 34,
    ZA_CALENDAR_DURATION = 35,
    ZA_TIMETABLE = 36,
    ZA_TIMERANGE = 37,
    ZA_CATEGORICAL = 38,
};

// Element type of each dense array code, in code order: X(element type, code). The expansion
// site includes <complex>.
#define ZV_DENSE_ELEMENT_TYPES(X)       \
    X(signed char, ZA_INT8)             \
    X(short, ZA_INT16)                  \
    X(int, ZA_INT32)                    \
    X(long, ZA_INT64)                   \
    X(unsigned char, ZA_UINT8)          \
    X(unsigned short, ZA_UINT16)        \
    X(unsigned int, ZA_UINT32)          \
    X(unsigned long, ZA_UINT64)         \
    X(double, ZA_DOUBLE)                \
    X(float, ZA_SINGLE)                 \
    X(std::complex<double>, ZA_COMPLEX_DOUBLE) \
    X(std::complex<float>, ZA_COMPLEX_SINGLE)  \
    X(char, ZA_CHAR)                    \
    X(bool, ZA_LOGICAL)

// Element type of each sparse array code: X(element type, code).
#define ZV_SPARSE_ELEMENT_TYPES(X)                   \
    X(double, ZA_SPARSE_DOUBLE)                      \
    X(float, ZA_SPARSE_SINGLE)                       \
    X(std::complex<double>, ZA_SPARSE_COMPLEX_DOUBLE) \
    X(std::complex<float>, ZA_SPARSE_COMPLEX_SINGLE)  \
    X(bool, ZA_SPARSE_LOGICAL)

// Families of type codes.
constexpr bool is_integer(int code) { return code >= ZA_INT8 && code <= ZA_UINT64; }
// double, single and their complex forms.
constexpr bool is_float(int code) { return code >= ZA_DOUBLE && code <= ZA_COMPLEX_SINGLE; }
constexpr bool is_char_or_logical(int code) { return code == ZA_CHAR || code == ZA_LOGICAL; }
// The integers, double and single.
constexpr bool is_real_numeric(int code) { return code >= ZA_INT8 && code <= ZA_SINGLE; }
// Numbers, characters and logicals held densely (a matrix payload).
constexpr bool is_dense(int code) { return code >= ZA_INT8 && code <= ZA_LOGICAL; }
constexpr bool is_sparse(int code) { return code >= ZA_SPARSE_DOUBLE && code <= ZA_SPARSE_LOGICAL; }
// datetime, duration and calendarDuration.
constexpr bool is_time_code(int code) { return code >= ZA_DATETIME && code <= ZA_CALENDAR_DURATION; }

// Name of a type code; "error" for codes without a payload class.
const char* type_str(za_type type);
const char* type_str(int type);

}  // namespace zelv

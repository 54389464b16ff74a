#pragma once
// Byte layout of MAT files: data types, class codes, tags and bounded reading of elements.
#include <cstdint>
#include <cstring>
#include <string>

#include <zelvara/MatStore/mat_store.hpp>

namespace matstore {

enum : std::uint32_t {
    miINT8 = 1, miUINT8 = 2, miINT16 = 3, miUINT16 = 4, miINT32 = 5, miUINT32 = 6, miSINGLE = 7,
    miDOUBLE = 9, miINT64 = 12, miUINT64 = 13, miMATRIX = 14, miCOMPRESSED = 15, miUTF8 = 16,
    miUTF16 = 17, miUTF32 = 18,
};

enum : int {
    mxCELL = 1, mxSTRUCT = 2, mxOBJECT = 3, mxCHAR = 4, mxSPARSE = 5, mxDOUBLE = 6, mxSINGLE = 7,
    mxINT8 = 8, mxUINT8 = 9, mxINT16 = 10, mxUINT16 = 11, mxINT32 = 12, mxUINT32 = 13, mxINT64 = 14,
    mxUINT64 = 15, mxFUNCTION = 16, mxOPAQUE = 17, mxLOGICAL = 101,
};

constexpr std::uint8_t kFlagComplex = 0x08, kFlagGlobal = 0x04, kFlagLogical = 0x02;
constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kMaxNameLength = MatMaxNameLength;
constexpr int kMaxNesting = MatMaxNesting;

inline std::uint32_t load_u32(const char* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline std::uint64_t pad8(std::uint64_t n) { return (8 - n % 8) % 8; }

// Size of one stored value of a data type; 0 for the types that hold no plain numbers.
inline std::size_t type_size(std::uint32_t t)
{
    switch (t) {
    case miINT8: case miUINT8: case miUTF8: case miUTF16: return 1;
    case miINT16: case miUINT16: return 2;
    case miINT32: case miUINT32: case miSINGLE: return 4;
    case miDOUBLE: case miINT64: case miUINT64: return 8;
    default: return 0;
    }
}

// A view of bytes that every read stays inside.
struct Span {
    const char* p = nullptr;
    std::size_t n = 0;
};

// One data element decoded from a span: its type, its payload, and the bytes it occupies.
struct Element {
    std::uint32_t type = 0;
    Span data;
    std::size_t total = 0;
};

// The refusal of a variable whose cells and structs go deeper than kMaxNesting.
std::string nesting_message(const std::string& name);

// Reads the tag at offset off of s; throws when the tag or its payload reaches beyond s.
Element read_element(Span s, std::size_t off);

}  // namespace matstore

#pragma once
// Values whose release does nothing but give memory back.
#include <cstdint>

#include <zelvara/zv_core/za_type.hpp>

namespace zelv {

class za_obj;

// Numbers, texts, logicals, strings and sparse arrays: values that hold no other values.
inline constexpr bool is_plain_leaf(za_type type) noexcept {
    constexpr std::uint64_t leaves = 1ull << ZA_INT8 | 1ull << ZA_INT16 | 1ull << ZA_INT32 | 1ull << ZA_INT64 |
                                     1ull << ZA_UINT8 | 1ull << ZA_UINT16 | 1ull << ZA_UINT32 | 1ull << ZA_UINT64 |
                                     1ull << ZA_DOUBLE | 1ull << ZA_SINGLE | 1ull << ZA_COMPLEX_DOUBLE |
                                     1ull << ZA_COMPLEX_SINGLE | 1ull << ZA_CHAR | 1ull << ZA_LOGICAL |
                                     1ull << ZA_STRING | 1ull << ZA_SPARSE_DOUBLE | 1ull << ZA_SPARSE_SINGLE |
                                     1ull << ZA_SPARSE_COMPLEX_DOUBLE | 1ull << ZA_SPARSE_COMPLEX_SINGLE |
                                     1ull << ZA_SPARSE_LOGICAL;
    const auto code = static_cast<unsigned>(type);
    return code < 64 && (leaves >> code & 1) != 0;
}

// Whether v's going has no effect beyond giving its memory back: plain leaves, and cells and
// structs holding only such values (every element of their blocks, seen or not). Anything else,
// or nesting deeper than depth, may run code as it goes. Reads v only.
bool goes_without_effect(const za_obj& v, int depth);

}  // namespace zelv

#pragma once
// Operands brought to a wider element class that holds each of their values exactly, so that the
// kernels of a family serve fewer type pairs with the same results: char (as its signed byte),
// logical (0 or 1), integers of at most 32 bits and single as double, complex single as complex
// double.
#include <memory>

#include <zelvara/zv_core/za_type.hpp>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

// Char and logical read as double; every other code stays.
constexpr int number_code(int c) { return c == ZA_CHAR || c == ZA_LOGICAL ? ZA_DOUBLE : c; }

// The double-precision class of a code whose values it holds exactly; 64-bit integers and
// complex double stay.
constexpr int double_precision_code(int c) {
    if (c == ZA_COMPLEX_SINGLE) return ZA_COMPLEX_DOUBLE;
    if (c == ZA_INT64 || c == ZA_UINT64) return c;
    if (is_real_numeric(c) || is_char_or_logical(c)) return ZA_DOUBLE;
    return c;
}

// v (a dense array of codes 1-14, possibly a strided view) as a compact array of code to, which
// is 9 (double) for codes 1-3, 5-7, 9, 10, 13, 14 and 11 (complex double) for 11 and 12; v itself
// when it already has that code.
std::shared_ptr<const za_obj> widened(const std::shared_ptr<const za_obj>& v, int to);

// v itself, or for char and logical its double array, which keep then holds.
const za_obj& as_number(const za_obj& v, std::shared_ptr<const za_obj>& keep);

}  // namespace zelv::internal

#pragma once
// The bit builtins: bitand, bitor, bitxor, bitget, bitshift, bitcmp and bitset. An integer array
// is worked on in its own class; a double array is read as integers of an assumed class (the
// ASSUMEDTYPE argument, uint64 by default), each element tested in double before it is converted.
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "arith/element_types.hpp"
#include "constructors/typed_result.hpp"
#include "message.hpp"

namespace zelv::internal {

void builtin_bitand(value_inputs& in, value_outputs& out);
void builtin_bitor(value_inputs& in, value_outputs& out);
void builtin_bitxor(value_inputs& in, value_outputs& out);
void builtin_bitget(value_inputs& in, value_outputs& out);
void builtin_bitshift(value_inputs& in, value_outputs& out);
void builtin_bitcmp(value_inputs& in, value_outputs& out);
void builtin_bitset(value_inputs& in, value_outputs& out);

namespace bits {

// The classes a bit builtin's array operands may have.
inline bool integer_or_double(int c) { return is_integer(c) || c == ZA_DOUBLE; }

// Reads in[index] (when present) as an integer class name into assumed: exactly one of the eight
// names, and for an operand of an integer class (operand_code) only that class's own name.
void parse_assumed_type(const value_inputs& in, int operand_code, std::size_t index, int& assumed);

// f.template operator()<U>() with the element type of an integer code 1-8 (others: nothing).
template <class F> void with_integer_type(int code, F&& f) {
    if (!is_integer(code)) return;
    with_dense_type(code, [&]<class U>() {
        if constexpr (is_int_elem<U>) f.template operator()<U>();
    });
}

// As with_integer_type, double (code 9) included.
template <class F> void with_bit_operand_type(int code, F&& f) {
    if (code == ZA_DOUBLE) f.template operator()<double>();
    else with_integer_type(code, f);
}

// Loops above these many elements go to the thread team (the team grows by a thread per half a
// threshold). Measured with bench/zv_builtin_math/bits_bench.cpp, the _at rows: one thread does
// a uint32 and or complement in 0.6 ns an element and a shift or bit read with double counts in
// 6-9 ns; a team of 4 wins from about 16000 and 4000 elements, and waking 2 sleeping threads
// costs some 20 us (the engine's own measurement).
inline constexpr long plain_bits_parallel_threshold = 65536;
inline constexpr long tested_bits_parallel_threshold = 8192;

template <class U> inline constexpr int width_of = static_cast<int>(sizeof(U) * 8);

[[noreturn]] void refuse_double_element();
[[noreturn]] void refuse_position();

// Whether x holds a whole number (the infinities do, NaN does not), without a call into libm: a
// double of 2^52 or more in magnitude has no fraction bits.
inline bool is_whole(double x) {
    return std::fabs(x) < 0x1p52 ? static_cast<double>(static_cast<long>(x)) == x : x == x;
}

// A double as an integer of U: a whole number from U's least value up to (not including) 2^digits,
// so that the conversion that follows is always defined. NaN, the infinities and fractions fail;
// -0 reads as 0.
template <class U> inline U assumed_integer(double x) {
    constexpr double lo = static_cast<double>(std::numeric_limits<U>::min());
    constexpr double hi = static_cast<double>(1UL << (std::numeric_limits<U>::digits - 1)) * 2.0;
    if (!(x >= lo && x < hi)) refuse_double_element();
    // Inside the range of a class of at most 32 bits a long holds x exactly.
    if constexpr (sizeof(U) < 8) {
        if (static_cast<double>(static_cast<long>(x)) != x) refuse_double_element();
    } else if (!is_whole(x)) {
        refuse_double_element();
    }
    return static_cast<U>(x);
}

// An element of an operand as a U: a double through the test above, an integer of class U as it is.
template <class U, class T> inline U as_assumed(T v) {
    if constexpr (std::is_same_v<T, double>) return assumed_integer<U>(v);
    else return static_cast<U>(v);
}

// A result built aside (the output slot may hold an input): a new array whose every element the
// caller writes, and its hand-over to the first output.
template <class T> matrix<T>* unwritten_array(const std::vector<long>& dims) {
    const blocks_for_overwrite unwritten;
    return new matrix<T>(dims);
}

inline void store_result(value_outputs& out, za_obj&& result) {
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    *out[0] = std::move(result);
}

}  // namespace bits

}  // namespace zelv::internal

#pragma once
// The one engine of the one-input elementwise builtins. A descriptor names the builtin, the type
// codes it accepts and one element rule; unary_map<Desc> checks the counts and the type, builds
// the result aside and maps every element (dense) or stored entry (sparse) through the rule.
//
// Descriptor members:
//   name                          the builtin's name, used in the type message
//   accepts                       a code_set of the input codes the rule takes
//   rule                          a struct with template <class T> R operator()(T) const;
//                                 R, the result element, decides the result type
//                                 (optional: static void fill(const T*, R*, long) maps a dense run)
//   parallel_threshold (optional) loops above this many items go to the thread team
//   parallel_threshold_for(code)  (optional) the same, by input type code
// A routing descriptor has, instead of rule, a whole-array test and two rules:
//   static bool stays_real(const za_obj&)   true: real_rule, false: complex_rule
//   real_rule, complex_rule
//   domain_error (optional)       the message thrown instead of taking complex_rule
//
// Sparse inputs keep their pattern when the rule maps zero to zero and store every position
// otherwise; a descriptor that does not accept the sparse codes refuses them.
#include <cstdint>
#include <initializer_list>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal::unary {

// A set of type codes (all below 64).
struct code_set {
    std::uint64_t bits = 0;
    constexpr code_set() = default;
    constexpr code_set(std::initializer_list<int> codes) {
        for (int c : codes) bits |= std::uint64_t{1} << c;
    }
    constexpr bool has(int code) const { return code >= 0 && code < 64 && ((bits >> code) & 1) != 0; }
    constexpr code_set operator|(code_set other) const {
        code_set r;
        r.bits = bits | other.bits;
        return r;
    }
    constexpr code_set operator&(code_set other) const {
        code_set r;
        r.bits = bits & other.bits;
        return r;
    }
};

inline constexpr code_set dense_floating{9, 10, 11, 12};
inline constexpr code_set sparse_floating{26, 27, 28, 29};
inline constexpr code_set all_floating = dense_floating | sparse_floating;
inline constexpr code_set real_floating{9, 10, 26, 27};

// Loops above these many items go to the thread team. Measured on a shared 15-core machine,
// serial loop against team, each writing a fresh result: with 8 threads sin's team wins from
// about 1000 elements and sqrt's from about 50000, but a team of 16 costs some 0.4 ms there,
// which sqrt's serial loop takes at about 300000 elements; abs, a single pass over fresh memory
// whose page faults the threads contend for, gains only from about 2 million.
// Rules that call libm (sin, exp, log and the rest):
inline constexpr long libm_rule_threshold = 2000;
// Rules of a few arithmetic instructions (sqrt, the angle conversions):
inline constexpr long cheap_rule_threshold = 1L << 19;
// Rules that only copy or clear bits (abs, real, imag):
inline constexpr long copy_rule_threshold = 1L << 21;

// Count checks of every one-input builtin: inputs first, then outputs (at most max_outputs).
void check_counts(const value_inputs& in, const value_outputs& out, std::size_t max_outputs = 1);
// Gives every empty output slot a value to write into.
void ensure_outputs(value_outputs& out);

// The type message of the one-input builtins.
[[noreturn]] void refuse_type(const char* name, int code);

template <class Desc> void unary_map(value_inputs& in, value_outputs& out);

}  // namespace zelv::internal::unary

// The bit builtins through the registry: values at the edges of every class, the messages in
// their order, and the same elements and errors from the serial and the parallel loops.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

#include "../arith_support.hpp"
#include "../execution_support.hpp"

namespace arith_test {
namespace {

using zelv::matrix;
using zelv::internal::elementwise_execution;

// "class elements" of the result, or "error: message".
std::string outcome(const char* fn, std::vector<value> args) {
    // An empty message counts as success, so a good row goes through the builtin once in failure()
    // and again in call(). The first pass has to stay in front, because call() is used here only
    // once the arguments are known to be accepted.
    const std::string message = failure(fn, args);
    if (!message.empty()) return "error: " + message;
    // The class is part of the returned text, so a result with the right numbers but the wrong
    // class still fails the comparison. "int8 4" and "double 4" are different outcomes.
    const auto r = call(fn, args);
    return std::string(zelv::type_str(r->type())) + " " + text(*r);
}

// ldexp gives powers of two exactly, which the range edges need. Doubles between 2^63 and 2^64 are
// 2048 apart, so p2(64) - 2048 is the largest double below 2^64. In the same way p2(63) - 1024 is
// the largest one below 2^63.
double p2(int e) { return std::ldexp(1.0, e); }
value d(double x) { return scalar(x); }
value name(const char* s) { return chars(s); }

// This and the constants after it carry the "error: " prefix that outcome() adds, so they can
// stand directly in a table. Tests that compare with failure() get the bare message by dropping
// those seven characters with substr(7), so a change of prefix has to be made in both places. This
// message covers a double that is fractional, not finite or outside the assumed class.
const std::string not_integer = "error: 双精度输入必须包含 ASSUMEDTYPE 范围内的整数值。";
// Expected when the two operands of a logic builtin cannot be paired. It covers two different
// integer classes, a logical operand, single with double, and an integer array with a double array
// even when the sizes match. Only a scalar double may join an integer operand.
const std::string mixed = "error: 输入必须是同类的带符号的整数、无符号整数或者标量双精度值。";
const std::string not_numeric = "error: 位运算的操作数必须为数值类型。";
// An integer operand may be given its own class name and no other. The name itself is tested
// first, so int8 data with "double" gives bad_name, while int8 data with "int16" gives this
// message.
const std::string own_type = "error: 不能将整数输入假定为其自己类型以外的任何其他类型。";
const std::string bad_name = "error: ASSUMEDTYPE 必须为整数类型名称。";
// Bit positions run from 1 to the width of the class. For bitget a fractional or NaN position
// gives fractional_count instead, whereas bitset reports this message for those as well.
const std::string bad_position = "error: bit 输入超出了指定数据类型的范围。";
const std::string fractional_count = "error: 第二个参数输入必须为整数值。";
const std::string dims_differ = "error: 矩阵维数必须一致。";

// One table row. The expected text is in the form outcome() returns, either the class and elements
// or "error: " and the message, so accepted and refused calls can share a table.
struct Case {
    const char* fn;
    std::vector<value> args;
    std::string expected;
};

// Rows are checked with EXPECT, so a mismatch does not stop the rows after it. The rows carry no
// names, which is why the trace is built from the builtin and each argument's class and elements.
void check_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        std::string args;
        for (const auto& a : c.args) args += std::string(zelv::type_str(a->type())) + "(" + text(*a) + ") ";
        SCOPED_TRACE(std::string(c.fn) + " " + args);
        EXPECT_EQ(outcome(c.fn, c.args), c.expected);
    }
}

TEST(BitBuiltins, RegisteredWithAliasAndHelp) {
    const struct {
        const char* name;
        const char* title;
    } rows[] = {{"bitand", "bitand 按位与。"}, {"bitor", "bitor 按位或。"}, {"bitxor", "bitxor 按位异或。"},
                {"bitget", "bitget 获取指定位置的位。"}, {"bitshift", "bitshift 将位移动指定位数。"},
                {"bitcmp", "bitcmp 按位取补。"}, {"bitset", "bitset 设置指定位置的位。"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Both pointers start as null so that a lookup which finds nothing is caught by the
        // assertion below and is not mistaken for an old value. The plain name and the "builtin::"
        // name must lead to the same function.
        zelv::BuiltinFunction plain = nullptr, qualified = nullptr;
        zelv::lookup_shared_function(r.name, plain);
        zelv::lookup_shared_function((std::string("builtin::") + r.name).c_str(), qualified);
        // ASSERT leaves the whole test at the first missing name, so later rows are then not
        // looked at. It has to come before the comparison, as two failed lookups would otherwise
        // be equal.
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(qualified, plain);
        const char* help = zelv::lookup_help(r.name);
        ASSERT_NE(help, nullptr);
        // The title is read from index 1 of the help text up to the next line break. The search
        // also starts at 1, so a line break at index 0 does not end it. With the break found at
        // position p, the title is p - 1 characters long.
        EXPECT_EQ(std::string(help).substr(1, std::string(help).find('\n', 1) - 1), r.title);
    }
}

// Signed values are combined as two's complement bits: int8 -3 is 11111101, and with 6, 00000110,
// it leaves 00000100, which is 4. A pair of doubles is worked out in uint64 unless a class is
// named, so -1 is refused without a name but is valid under "int8". There -1 xor 5 is 11111010,
// giving -6, and the result is still returned as a double.
TEST(BitLogic, ValuesAndOperandRules) {
    // The last rows fix which message wins when several apply. A char operand is reported before a
    // bad class name, a name that is not the operand's own class before a size mismatch, and the
    // argument count before everything about the operands. The name with a NUL after "int8" checks
    // that the comparison uses the full length and does not stop at the NUL.
    const std::vector<Case> cases = {
        {"bitand", {scalar<unsigned char>(12), scalar<unsigned char>(10)}, "uint8 8"},
        {"bitor", {scalar<unsigned char>(12), scalar<unsigned char>(10)}, "uint8 14"},
        {"bitxor", {scalar<unsigned char>(12), scalar<unsigned char>(10)}, "uint8 6"},
        {"bitand", {d(5), d(3)}, "double 1"},
        {"bitor", {d(12), d(10)}, "double 14"},
        {"bitand", {scalar<signed char>(-3), d(6)}, "int8 4"},
        {"bitand", {d(6), scalar<signed char>(-3)}, "int8 4"},
        {"bitxor", {scalar<int>(-1), d(0)}, "int32 -1"},
        {"bitand", {scalar<signed char>(-1), scalar<signed char>(5)}, "int8 5"},
        {"bitor", {scalar<signed char>(-128), scalar<signed char>(1)}, "int8 -127"},
        {"bitxor", {scalar<signed char>(-1), scalar<signed char>(1)}, "int8 -2"},
        {"bitor", {scalar<short>(-32768), scalar<short>(1)}, "int16 -32767"},
        {"bitand", {scalar<unsigned char>(200), scalar<unsigned char>(100)}, "uint8 64"},
        {"bitxor", {scalar<unsigned long>(~0UL), scalar<unsigned long>(1)}, "uint64 18446744073709551614"},
        {"bitand", {scalar<long>(-1), d(-p2(63))}, "int64 -9223372036854775808"},
        {"bitand", {scalar<unsigned long>(~0UL), d(p2(64) - 2048)}, "uint64 18446744073709549568"},
        {"bitand", {d(p2(63)), scalar<unsigned long>(~0UL)}, "uint64 9223372036854775808"},
        {"bitand", {d(-1), d(1)}, not_integer},
        {"bitand", {d(-1), d(1), name("int64")}, "double 1"},
        {"bitxor", {d(-1), d(-2), name("int8")}, "double 1"},
        {"bitand", {d(-1), d(-2), name("int8")}, "double -2"},
        {"bitand", {d(-1), d(5), name("int8")}, "double 5"},
        {"bitor", {d(-1), d(5), name("int8")}, "double -1"},
        {"bitxor", {d(-1), d(5), name("int8")}, "double -6"},
        {"bitand", {d(255), d(1), name("uint8")}, "double 1"},
        {"bitand", {d(256), d(1), name("uint8")}, not_integer},
        {"bitand", {d(1), d(128), name("int8")}, not_integer},
        // Results beyond 2^53 go to the nearest double.
        {"bitor", {d(p2(53)), d(1)}, "double 9007199254740992"},
        {"bitor", {d(p2(63)), d(1)}, "double 9.2233720368547758e+18"},
        {"bitor", {scalar<signed char>(5), d(-0.0)}, "int8 5"},
        {"bitand", {scalar<signed char>(1), d(0.5)}, not_integer},
        {"bitand", {scalar<signed char>(1), d(1e-300)}, not_integer},
        {"bitand", {scalar<signed char>(7), d(3.0)}, "int8 3"},
        {"bitor", {scalar<signed char>(0), d(127)}, "int8 127"},
        {"bitor", {scalar<signed char>(0), d(-128)}, "int8 -128"},
        {"bitor", {scalar<signed char>(0), d(128)}, not_integer},
        {"bitor", {d(-129), scalar<signed char>(0)}, not_integer},
        {"bitor", {scalar<unsigned char>(0), d(255)}, "uint8 255"},
        {"bitor", {scalar<unsigned char>(0), d(256)}, not_integer},
        {"bitor", {scalar<unsigned char>(0), d(-1)}, not_integer},
        {"bitor", {scalar<long>(0), d(p2(63))}, not_integer},
        {"bitor", {scalar<unsigned long>(0), d(p2(64))}, not_integer},
        {"bitor", {scalar<unsigned int>(0), d(p2(32) - 1)}, "uint32 4294967295"},
        {"bitor", {d(p2(32)), scalar<unsigned int>(0)}, not_integer},
        // Operand rules, ASSUMEDTYPE and the single pair, in their order.
        {"bitand", {mat<signed char>(1, 3, {1, 2, 3}), mat<double>(1, 3, {1, 2, 3})}, mixed},
        {"bitand", {mat<signed char>(1, 3, {1, 2, 3}), d(1)}, "int8 1 0 1"},
        {"bitand", {scalar<signed char>(1), scalar<short>(1)}, mixed},
        {"bitand", {scalar(true), scalar<signed char>(1)}, mixed},
        {"bitand", {scalar(true), scalar(true)}, mixed},
        {"bitand", {scalar(true), d(1)}, mixed},
        {"bitand", {scalar<float>(1), d(1)}, mixed},
        {"bitand", {chars("a"), d(1)}, not_numeric},
        {"bitand", {chars("a"), d(1), name("int9")}, not_numeric},
        {"bitand", {cplx(1, 1), d(1)}, not_numeric},
        {"bitand", {scalar<float>(1), scalar<float>(1)}, "error: 运算 'bitand' 不支持输入类型为 single 和 single 的变量。"},
        {"bitxor", {scalar<float>(1), scalar<float>(1)}, "error: 运算 'bitxor' 不支持输入类型为 single 和 single 的变量。"},
        {"bitor", {scalar<float>(1), scalar<float>(1), name("int8")}, own_type},
        {"bitand", {scalar<signed char>(1), d(3), name("int16")}, own_type},
        {"bitand", {scalar<signed char>(1), d(3), name("int8")}, "int8 1"},
        {"bitand", {scalar<signed char>(1), d(3), str("int8")}, "int8 1"},
        {"bitand", {d(1), d(3), name("double")}, bad_name},
        {"bitand", {d(1), d(3), name("INT8")}, bad_name},
        {"bitand", {d(1), d(3), name("")}, bad_name},
        {"bitand", {d(1), d(3), d(8)}, bad_name},
        {"bitand", {d(1), d(3), mat<char>(1, 6, {'i', 'n', 't', '8', '\0', 'x'})}, bad_name},
        {"bitand", {d(1), d(3), strs(1, 2, {"int8", "int8"})}, bad_name},
        {"bitand", {mat<signed char>(1, 2, {1, 2}), mat<signed char>(1, 3, {1, 2, 3})}, dims_differ},
        {"bitand", {mat<signed char>(1, 2, {1, 2}), mat<signed char>(1, 3, {1, 2, 3}), name("int16")}, own_type},
        {"bitand", {d(1)}, "error: 输入参数过少。"},
        {"bitand", {chars("a"), chars("a"), chars("a"), chars("a")}, "error: 输入参数过多。"},
    };
    check_cases(cases);
    // The last argument is the number of outputs asked for. The char operand would be refused too,
    // so this message shows that the output count is tested before the operands.
    EXPECT_EQ(failure("bitand", {chars("a"), d(1)}, 2), "输出参数过多。");
    EXPECT_EQ(failure("bitor", {d(1), d(1)}, 0), "输出参数过少。");
}

// NaN and the infinities fail under every assumed class, on either side and for double pairs.
TEST(BitLogic, NonFiniteDoublesFailForEveryClass) {
    // One scalar of each integer class. The value 1 is valid everywhere, so the double beside it
    // is the only possible reason for a refusal.
    const std::vector<value> integers = {scalar<signed char>(1), scalar<short>(1), scalar<int>(1), scalar<long>(1),
                                         scalar<unsigned char>(1), scalar<unsigned short>(1),
                                         scalar<unsigned int>(1), scalar<unsigned long>(1)};
    for (double bad : {NAN, INFINITY, -INFINITY}) {
        for (const auto& k : integers) {
            EXPECT_EQ(outcome("bitand", {k, d(bad)}), not_integer);
            EXPECT_EQ(outcome("bitxor", {d(bad), k}), not_integer);
            // The class name is taken from the integer scalar, so a pair of doubles is tested
            // against the same class as in the two lines above. The good value comes first here to
            // show that the second operand is tested as well.
            EXPECT_EQ(outcome("bitor", {d(1), d(bad), name(zelv::type_str(k->type()))}), not_integer);
        }
    }
}

TEST(BitLogic, ShapesAndEmptyResults) {
    // A 1x3 row and a 2x1 column expand to 2x3. Elements are listed down the columns: each column
    // is 7 & 1 and 7 & 2, so "1 2" appears three times.
    const auto r = call("bitand", {mat<signed char>(1, 3, {7, 7, 7}), mat<signed char>(2, 1, {1, 2})});
    EXPECT_EQ(dims_text(*r), "2x3");
    EXPECT_EQ(text(*r), "1 2 1 2 1 2");
    // An empty operand with a scalar keeps its own dimensions and class, so the result must be
    // int8 0x3 and not a plain 0x0.
    const auto e = call("bitand", {from_matrix(matrix<signed char>(std::vector<long>{0, 3})), scalar<signed char>(1)});
    EXPECT_EQ(std::string(zelv::type_str(e->type())) + " " + dims_text(*e), "int8 0x3");
    // No element is computed, so an operand that every element would refuse raises nothing.
    const auto z = call("bitor", {from_matrix(matrix<signed char>(std::vector<long>{3, 0})), d(0.5)});
    EXPECT_EQ(dims_text(*z), "3x0");
}

// Position 1 is the lowest bit. int8 -128 is 10000000, so position 8 reads 1 and position 7 reads
// 0. Positions are compared at full width: 2^32 + 1 cut to 32 bits would be 1, a valid position,
// so its refusal shows that no narrowing came first. Doubles have 64 positions by default, and a
// named class sets the range that A must lie in.
TEST(BitPosition, Values) {
    // Positive counts shift left and drop bits past the width: int8 100 by 1 is 200, which reads
    // as -56. Negative counts shift right and keep the sign, rounding down, so -7 by -1 is -4.
    // Counts past the width, infinities included, give 0, or -1 for a negative value shifted
    // right. They must be caught before the shift, since shifting by the width or more is
    // undefined in C++.
    const std::vector<Case> cases = {
        {"bitget", {scalar<signed char>(-128), d(8)}, "int8 1"},
        {"bitget", {scalar<signed char>(-128), d(7)}, "int8 0"},
        {"bitget", {scalar<signed char>(-1), mat<double>(1, 8, {1, 2, 3, 4, 5, 6, 7, 8})}, "int8 1 1 1 1 1 1 1 1"},
        {"bitget", {scalar<signed char>(5), d(0)}, bad_position},
        {"bitget", {scalar<signed char>(5), d(9)}, bad_position},
        {"bitget", {scalar<signed char>(5), d(-1)}, bad_position},
        {"bitget", {scalar<signed char>(5), scalar<long>((1L << 32) + 1)}, bad_position},
        {"bitget", {scalar<int>(5), scalar<unsigned int>(~0U)}, bad_position},
        {"bitget", {scalar<int>(5), scalar<unsigned long>(1UL << 63)}, bad_position},
        {"bitget", {scalar<int>(5), d(p2(40))}, bad_position},
        {"bitget", {scalar<signed char>(5), d(INFINITY)}, bad_position},
        {"bitget", {scalar<signed char>(5), d(2.5)}, fractional_count},
        {"bitget", {scalar<signed char>(5), d(NAN)}, fractional_count},
        {"bitshift", {scalar<signed char>(5), d(0.5)}, fractional_count},
        {"bitget", {scalar<short>(5), d(16)}, "int16 0"},
        {"bitget", {scalar<short>(5), d(17)}, bad_position},
        {"bitget", {scalar<unsigned char>(5), mat<unsigned char>(1, 3, {1, 2, 3})}, "uint8 1 0 1"},
        {"bitget", {scalar<long>(-1L << 63), mat<double>(1, 2, {64, 63})}, "int64 1 0"},
        {"bitget", {d(5), mat<double>(1, 3, {1, 2, 3})}, "double 1 0 1"},
        {"bitget", {d(5), d(64)}, "double 0"},
        {"bitget", {d(5), d(65)}, bad_position},
        {"bitget", {d(-1), d(1)}, not_integer},
        {"bitget", {d(-1), d(1), name("int8")}, "double 1"},
        {"bitget", {d(-1), d(64), name("int64")}, "double 1"},
        {"bitget", {d(-128), d(8), name("int8")}, "double 1"},
        {"bitget", {d(p2(63)), d(64)}, "double 1"},
        {"bitget", {d(p2(64)), d(1)}, not_integer},
        {"bitget", {d(p2(63)), d(1), name("int64")}, not_integer},
        {"bitget", {d(0.5), d(0)}, not_integer},
        {"bitshift", {d(NAN), d(NAN)}, not_integer},
        {"bitshift", {scalar<signed char>(64), d(1)}, "int8 -128"},
        {"bitshift", {scalar<signed char>(100), d(1)}, "int8 -56"},
        {"bitshift", {scalar<signed char>(-1), d(1)}, "int8 -2"},
        {"bitshift", {scalar<signed char>(1), mat<double>(1, 3, {7, 8, 100})}, "int8 -128 0 0"},
        {"bitshift", {scalar<signed char>(-8), mat<double>(1, 4, {-1, -7, -8, -100})}, "int8 -4 -1 -1 -1"},
        {"bitshift", {scalar<signed char>(-7), d(-1)}, "int8 -4"},
        {"bitshift", {scalar<signed char>(100), d(-8)}, "int8 0"},
        {"bitshift", {scalar<signed char>(5), scalar<long>((1L << 32) + 1)}, "int8 0"},
        {"bitshift", {scalar<signed char>(5), scalar<long>(-(1L << 62))}, "int8 0"},
        {"bitshift", {scalar<signed char>(-5), scalar<long>(-(1L << 62))}, "int8 -1"},
        {"bitshift", {scalar<signed char>(5), d(INFINITY)}, "int8 0"},
        {"bitshift", {scalar<signed char>(-5), d(-INFINITY)}, "int8 -1"},
        {"bitshift", {scalar<signed char>(5), d(-INFINITY)}, "int8 0"},
        {"bitshift", {scalar<signed char>(5), d(-0.0)}, "int8 5"},
        {"bitshift", {scalar<signed char>(3), scalar<unsigned int>(2)}, "int8 12"},
        {"bitshift", {scalar<signed char>(3), scalar<unsigned long>(2)}, "int8 12"},
        {"bitshift", {scalar<signed char>(3), scalar<unsigned long>(~0UL)}, "int8 0"},
        {"bitshift", {scalar<short>(1), d(15)}, "int16 -32768"},
        {"bitshift", {scalar<short>(16384), d(2)}, "int16 0"},
        {"bitshift", {scalar<short>(-32768), mat<double>(1, 2, {-15, -16})}, "int16 -1 -1"},
        {"bitshift", {scalar<int>(1 << 30), d(1)}, "int32 -2147483648"},
        {"bitshift", {scalar<int>(3), d(31)}, "int32 -2147483648"},
        {"bitshift", {scalar<int>(1), d(32)}, "int32 0"},
        {"bitshift", {scalar<int>(2147483647), mat<double>(1, 2, {-30, -31})}, "int32 1 0"},
        {"bitshift", {scalar<int>(-8), mat<signed char>(1, 3, {-31, -32, -100})}, "int32 -1 -1 -1"},
        {"bitshift", {scalar<long>(1), d(63)}, "int64 -9223372036854775808"},
        {"bitshift", {scalar<long>(-9), d(-2)}, "int64 -3"},
        {"bitshift", {scalar<long>(-1), d(-64)}, "int64 -1"},
        {"bitshift", {scalar<unsigned char>(255), mat<double>(1, 6, {1, 7, 8, -1, -7, -8})}, "uint8 254 128 0 127 1 0"},
        {"bitshift", {scalar<unsigned short>(65535), mat<double>(1, 2, {15, -15})}, "uint16 32768 1"},
        {"bitshift", {scalar<unsigned short>(3), mat<double>(1, 3, {2, 8, 16})}, "uint16 12 768 0"},
        {"bitshift", {scalar<unsigned int>(~0U), mat<double>(1, 8, {1, -1, 31, -31, 32, -32, 127, -128})},
         "uint32 4294967294 2147483647 2147483648 1 0 0 0 0"},
        {"bitshift", {scalar<unsigned long>(1), d(63)}, "uint64 9223372036854775808"},
        {"bitshift", {scalar<unsigned long>(~0UL), d(-63)}, "uint64 1"},
        {"bitshift", {scalar<unsigned long>(1), mat<double>(1, 3, {p2(64), INFINITY, -INFINITY})}, "uint64 0 0 0"},
        // One count for a whole integer array, past the width on either side.
        {"bitshift", {mat<unsigned char>(1, 2, {255, 1}), d(-8)}, "uint8 0 0"},
        {"bitshift", {mat<signed char>(1, 2, {-128, 5}), d(-9)}, "int8 -1 0"},
        {"bitshift", {mat<unsigned short>(1, 2, {3, 1}), d(16)}, "uint16 0 0"},
        {"bitshift", {mat<long>(1, 2, {-9, 9}), scalar<signed char>(-2)}, "int64 -3 2"},
        {"bitshift", {mat<unsigned int>(1, 2, {~0U, 1}), scalar<unsigned long>(31)}, "uint32 2147483648 2147483648"},
        {"bitget", {mat<unsigned char>(1, 2, {128, 127}), scalar<short>(8)}, "uint8 1 0"},
        {"bitshift", {d(3), d(2)}, "double 12"},
        {"bitshift", {d(1), d(63)}, "double 9.2233720368547758e+18"},
        {"bitshift", {d(1), d(63), name("int64")}, "double -9.2233720368547758e+18"},
        {"bitshift", {d(64), d(1), name("int8")}, "double -128"},
        {"bitshift", {d(-1), d(-1), name("uint8")}, not_integer},
        {"bitshift", {d(p2(64) - 2048), mat<double>(1, 2, {1, -11})}, "double 1.8446744073709548e+19 9007199254740991"},
        {"bitshift", {d(p2(63) - 1024), d(1), name("int64")}, "double -2048"},
        {"bitshift", {d(p2(63)), d(-63)}, "double 1"},
        {"bitshift", {d(1), d(1.5)}, fractional_count},
        {"bitshift", {d(2), scalar<unsigned int>(1)}, "double 4"},
        // Count arrays of the 64-bit classes past every width, and the order of element failures.
        {"bitshift", {mat<short>(1, 3, {1, -1, 1}), mat<long>(1, 3, {-(1L << 62), -(1L << 62), 1L << 40})},
         "int16 0 -1 0"},
        {"bitget", {mat<double>(1, 2, {1, 2}), mat<unsigned long>(1, 2, {1, ~0UL})}, bad_position},
        {"bitshift", {mat<double>(1, 2, {1, 0.5}), mat<double>(1, 2, {0.5, 1})}, fractional_count},
        {"bitshift", {mat<double>(1, 2, {0.5, 1}), mat<double>(1, 2, {1, 0.5})}, not_integer},
    };
    // The closing rows fix the order of element failures. Elements are taken in turn, and within
    // one element A is tested before the count. With A {1, 0.5} and counts {0.5, 1} the first
    // element fails on its count, while swapping the two arrays makes it fail on A.
    check_cases(cases);
}

// The class of A is tested first, then the class of the second argument, then the name, then the
// sizes. The rows with two faults hold this order: single with a char argument complains about A,
// and a 1x3 against a 1x2 with the wrong class name complains about the name.
TEST(BitPosition, ArgumentChecksInTheirOrder) {
    const std::vector<Case> cases = {
        {"bitget", {scalar<float>(1), chars("a")}, "error: 数据类型无效。第一个参数必须为整数或双精度值。"},
        {"bitshift", {chars("a"), d(1)}, "error: 数据类型无效。第一个参数必须为整数或双精度值。"},
        {"bitshift", {scalar(true), d(1)}, "error: 数据类型无效。第一个参数必须为整数或双精度值。"},
        {"bitget", {scalar<signed char>(5), chars("a")}, "error: 第二个参数输入必须为数值。"},
        {"bitget", {scalar<signed char>(5), scalar(true)}, "error: 第二个参数输入必须为数值。"},
        {"bitget", {scalar<signed char>(5), d(1), name("int16")}, own_type},
        {"bitget", {scalar<signed char>(5), d(1), name("double")}, bad_name},
        {"bitget", {scalar<signed char>(5), d(1), name("int8")}, "int8 1"},
        {"bitget", {d(5), d(1), name("Int8")}, bad_name},
        {"bitget", {d(5), d(1), d(8)}, bad_name},
        {"bitget", {d(5), d(1), str("int8")}, "double 1"},
        {"bitget", {mat<signed char>(1, 3, {1, 2, 3}), mat<double>(1, 2, {1, 2}), name("int16")}, own_type},
        {"bitget", {mat<signed char>(2, 3, {1, 2, 3, 4, 5, 6}), zeros({2, 4})}, dims_differ},
        {"bitget", {d(1)}, "error: 输入参数过少。"},
        {"bitget", {d(1), d(1), name("int8"), d(1)}, "error: 输入参数过多。"},
    };
    check_cases(cases);
    EXPECT_EQ(failure("bitshift", {d(1), d(1)}, 2), "输出参数过多。");
}

TEST(BitPosition, Shapes) {
    // The column expands along the row of counts, giving 3x4. Column k of the result is {1, 2, 3}
    // shifted left by k, so the last one is 8 16 24.
    const auto col_row = call("bitshift", {mat<short>(3, 1, {1, 2, 3}), mat<double>(1, 4, {0, 1, 2, 3})});
    EXPECT_EQ(dims_text(*col_row), "3x4");
    EXPECT_EQ(text(*col_row), "1 2 3 2 4 6 4 8 12 8 16 24");
    // Position 0 is out of range, so a position error here means the 2x3 and 2x3x4 sizes were
    // accepted and the elements were reached. The bitshift call below uses the same sizes, and
    // there zeros are valid counts that let the expanded size be seen.
    EXPECT_EQ(failure("bitget", {mat<short>(2, 3, {1, 2, 3, 4, 5, 6}), zeros({2, 3, 4})}), bad_position.substr(7));
    const auto shifted = call("bitshift", {mat<short>(2, 3, {1, 2, 3, 4, 5, 6}), zeros({2, 3, 4})});
    EXPECT_EQ(dims_text(*shifted), "2x3x4");
    // Position 9 does not exist in int8, but an empty A has no element to test it with, so the
    // call succeeds and keeps class and size.
    const auto empty = call("bitget", {from_matrix(matrix<signed char>(std::vector<long>{0, 3})), d(9)});
    EXPECT_EQ(std::string(zelv::type_str(empty->type())) + " " + dims_text(*empty), "int8 0x3");
}

// A double is complemented in uint64 by default: 2 becomes 2^64 - 3, and the nearest double is
// 2^64. Under "uint8" the same input gives 253 and under "int8" it gives -3. The class name is
// tested even when A is empty, as the 0x3 row with "Int8" shows.
TEST(BitComplement, ValuesAndChecks) {
    std::vector<Case> cases = {
        {"bitcmp", {scalar<signed char>(-128)}, "int8 127"},
        {"bitcmp", {scalar<signed char>(5)}, "int8 -6"},
        {"bitcmp", {scalar<unsigned char>(5)}, "uint8 250"},
        {"bitcmp", {scalar<short>(-1)}, "int16 0"},
        {"bitcmp", {scalar<unsigned short>(0)}, "uint16 65535"},
        {"bitcmp", {scalar<long>(0)}, "int64 -1"},
        {"bitcmp", {scalar<unsigned long>(0)}, "uint64 18446744073709551615"},
        {"bitcmp", {d(2)}, "double 1.8446744073709552e+19"},
        {"bitcmp", {d(2), name("uint8")}, "double 253"},
        {"bitcmp", {d(2), name("int8")}, "double -3"},
        {"bitcmp", {d(-p2(63)), name("int64")}, "double 9.2233720368547758e+18"},
        {"bitcmp", {d(-1)}, not_integer},
        {"bitcmp", {d(2.5)}, not_integer},
        {"bitcmp", {d(NAN)}, not_integer},
        {"bitcmp", {d(INFINITY)}, not_integer},
        {"bitcmp", {d(128), name("int8")}, not_integer},
        {"bitcmp", {d(256), name("uint8")}, not_integer},
        {"bitcmp", {d(p2(63)), name("int64")}, not_integer},
        {"bitcmp", {scalar<short>(1), name("int8")}, own_type},
        {"bitcmp", {scalar<short>(1), name("int16")}, "int16 -2"},
        {"bitcmp", {d(1), name("double")}, bad_name},
        {"bitcmp", {d(1), d(8)}, bad_name},
        {"bitcmp", {from_matrix(matrix<unsigned char>(std::vector<long>{0, 3})), name("Int8")}, bad_name},
        {"bitcmp", {scalar<float>(1)}, "error: 数据类型无效。第一个参数必须为整数或双精度值。"},
        {"bitcmp", {}, "error: 输入参数过少。"},
        {"bitcmp", {d(1), name("int8"), name("int8")}, "error: 输入参数过多。"},
    };
    check_cases(cases);
    const auto e = call("bitcmp", {from_matrix(matrix<unsigned char>(std::vector<long>{0, 3}))});
    EXPECT_EQ(std::string(zelv::type_str(e->type())) + " " + dims_text(*e), "uint8 0x3");
}

// The third argument is either the bit value or the class name. Text is read as a name and a
// numeric value as the bit, and with four arguments the bit comes before the name. A logical bit
// is refused with three arguments but accepted with four. Nonzero sets the bit and zero clears it:
// uint8 5 with position 2 and value 7 gives 7. NaN clears.
TEST(BitSet, ValuesAndChecks) {
    // Unlike the other two-operand builtins, bitset does not expand sizes. Inputs that are not
    // scalar must have equal dimensions, so a 2x1 with a 1x2 is refused. Clearing or setting the
    // top bit of a signed class changes the sign: int8 -1 without bit 8 is 127, and int16 5 with
    // bit 16 is -32763.
    const std::vector<Case> cases = {
        {"bitset", {d(1), d(2)}, "double 3"},
        {"bitset", {d(1), d(2), name("int8")}, "double 3"},
        {"bitset", {d(1), d(2), d(1)}, "double 3"},
        {"bitset", {d(1), d(2), d(1), str("int8")}, "double 3"},
        {"bitset", {scalar<unsigned char>(0), d(8)}, "uint8 128"},
        {"bitset", {scalar<signed char>(0), d(8)}, "int8 -128"},
        {"bitset", {scalar<signed char>(-1), d(8), d(0)}, "int8 127"},
        {"bitset", {d(0), d(8), name("int8")}, "double -128"},
        {"bitset", {d(-1), d(8), d(0), name("int8")}, "double 127"},
        {"bitset", {d(0), d(16), name("int16")}, "double -32768"},
        {"bitset", {d(0), d(64)}, "double 9.2233720368547758e+18"},
        {"bitset", {d(0), d(64), str("int64")}, "double -9.2233720368547758e+18"},
        {"bitset", {d(p2(53)), d(1)}, "double 9007199254740992"},
        {"bitset", {d(-1), d(1)}, not_integer},
        {"bitset", {d(1.5), d(1)}, not_integer},
        {"bitset", {d(NAN), d(1)}, not_integer},
        {"bitset", {d(256), d(1), name("uint8")}, not_integer},
        {"bitset", {d(1), d(0)}, bad_position},
        {"bitset", {d(1), d(65)}, bad_position},
        {"bitset", {d(1), d(2.5)}, bad_position},
        {"bitset", {d(1), d(NAN)}, bad_position},
        {"bitset", {scalar<signed char>(1), d(9)}, bad_position},
        {"bitset", {d(1), d(9), name("uint8")}, bad_position},
        {"bitset", {d(1), scalar<unsigned long>(~0UL)}, bad_position},
        // The first failing element decides, the test of A before that of bit.
        {"bitset", {mat<double>(1, 2, {1.5, 2}), mat<double>(1, 2, {1, 100})}, not_integer},
        {"bitset", {mat<double>(1, 2, {1, 2.5}), mat<double>(1, 2, {100, 1})}, bad_position},
        // One bit for a whole array: A's first element is tested before the bit, every other
        // element of A still tested.
        {"bitset", {mat<double>(1, 2, {1.5, 2}), d(100)}, not_integer},
        {"bitset", {mat<double>(1, 2, {1, 2}), d(100)}, bad_position},
        {"bitset", {mat<double>(1, 3, {1, 2, -4}), d(1)}, not_integer},
        {"bitset", {mat<unsigned char>(1, 3, {1, 2, 3}), d(2), d(0)}, "uint8 1 0 1"},
        {"bitset", {mat<short>(1, 3, {0, -1, 5}), d(16)}, "int16 -32768 -1 -32763"},
        {"bitset", {mat<double>(1, 2, {0, 255}), d(8), d(0), name("uint8")}, "double 0 127"},
        {"bitset", {scalar<unsigned char>(5), d(1), d(NAN)}, "uint8 4"},
        {"bitset", {scalar<unsigned char>(5), d(2), d(7)}, "uint8 7"},
        {"bitset", {scalar<unsigned char>(5), d(1), d(0)}, "uint8 4"},
        {"bitset", {scalar<unsigned char>(0), mat<double>(1, 3, {1, 2, 3})}, "uint8 1 2 4"},
        {"bitset", {scalar<unsigned char>(0), d(1), mat<double>(1, 3, {1, 0, 1})}, "uint8 1 0 1"},
        {"bitset", {scalar<unsigned char>(0), mat<signed char>(1, 2, {1, 8}), mat<double>(1, 2, {1, 1})}, "uint8 1 128"},
        {"bitset", {mat<unsigned char>(1, 3, {1, 2, 3}), mat<double>(1, 2, {1, 2})}, "error: 各个输入的大小必须相同或为标量。"},
        {"bitset", {scalar<unsigned char>(0), mat<double>(2, 1, {1, 2}), mat<double>(1, 2, {1, 0})},
         "error: 各个输入的大小必须相同或为标量。"},
        {"bitset", {scalar<signed char>(1), d(1), name("uint8")}, own_type},
        {"bitset", {scalar<signed char>(1), d(1), name("int8")}, "int8 1"},
        {"bitset", {d(1), d(1), name("double")}, bad_name},
        {"bitset", {d(1), d(1), d(1), d(5)}, bad_name},
        {"bitset", {d(1), d(1), d(1), name("INT8")}, bad_name},
        {"bitset", {d(1), d(1), scalar(true)}, "error: 输入必须为数值。"},
        {"bitset", {d(1), d(1), scalar(true), str("uint8")}, "double 1"},
        {"bitset", {d(1), d(1), scalar<float>(1)}, "error: 输入必须为数值。"},
        {"bitset", {d(1), d(1), strs(1, 2, {"int8", "int8"})}, "error: 输入必须为数值。"},
        {"bitset", {scalar<float>(1), d(1)}, "error: 数据类型无效。第一个参数必须为整数或双精度值。"},
        {"bitset", {scalar(true), d(1)}, "error: 数据类型无效。第一个参数必须为整数或双精度值。"},
        {"bitset", {d(1), scalar<float>(1)}, "error: 第二个参数输入必须为数值或双精度。"},
        {"bitset", {d(1), scalar(true)}, "error: 第二个参数输入必须为数值或双精度。"},
        {"bitset", {d(1)}, "error: 输入参数过少。"},
        {"bitset", {d(1), d(1), d(1), name("int8"), d(1)}, "error: 输入参数过多。"},
    };
    check_cases(cases);
    // A of class single is refused as well, so this message shows that the output count is tested
    // first.
    EXPECT_EQ(failure("bitset", {scalar<float>(1), d(1)}, 2), "输出参数过多。");
    // Position 100 is out of range for uint8, but with no elements in A it is not tested. The call
    // below has the empty array on the position side, and there the 0x0 size wins over the scalar
    // A.
    const auto none = call("bitset", {from_matrix(matrix<unsigned char>(std::vector<long>{0, 3})), d(100)});
    EXPECT_EQ(dims_text(*none), "0x3");
    const auto e = call("bitset", {scalar<unsigned char>(7), zeros({0, 0})});
    EXPECT_EQ(std::string(zelv::type_str(e->type())) + " " + dims_text(*e), "uint8 0x0");
}

// Random arrays of every integer class against the operations written out plainly.
template <class T> void check_logic_against_plain(unsigned seed) {
    // A fixed seed gives the same arrays on each run, so a mismatch can be repeated.
    std::mt19937_64 gen(seed);
    matrix<T> a(std::vector<long>{1000, 1000}), b(std::vector<long>{1000, 1000});
    // The cast keeps the low bits of a 64-bit draw, so the whole range of T is covered, sign bit
    // included. The comma operator draws a[i] before b[i], which keeps the sequence fixed.
    for (long i = 0; i < a.size(); ++i) a[i] = static_cast<T>(gen()), b[i] = static_cast<T>(gen());
    const auto va = from_matrix(a), vb = from_matrix(b);
    const auto r_and = call("bitand", {va, vb}), r_or = call("bitor", {va, vb}), r_xor = call("bitxor", {va, vb});
    // These are references into the result objects, so r_and, r_or and r_xor must outlive the loop
    // below.
    const auto& ma = r_and->template payload<matrix<T>>();
    const auto& mo = r_or->template payload<matrix<T>>();
    const auto& mx = r_xor->template payload<matrix<T>>();
    // Mismatches are counted and checked once, which avoids a million separate expectations. An
    // element wrong in more than one operation counts once, because the joined conditions give a
    // single 0 or 1.
    long wrong = 0;
    for (long i = 0; i < a.size(); ++i)
        wrong += ma[i] != T(a[i] & b[i]) || mo[i] != T(a[i] | b[i]) || mx[i] != T(a[i] ^ b[i]);
    EXPECT_EQ(wrong, 0) << zelv::type_str(zelv::matrix_elem_traits<T>::code);
}

// One instantiation for each integer class, with its own seed so that the classes do not share a
// random sequence.
TEST(BitLogic, RandomArraysOfEveryClass) {
    check_logic_against_plain<signed char>(1);
    check_logic_against_plain<short>(2);
    check_logic_against_plain<int>(3);
    check_logic_against_plain<long>(4);
    check_logic_against_plain<unsigned char>(5);
    check_logic_against_plain<unsigned short>(6);
    check_logic_against_plain<unsigned int>(7);
    check_logic_against_plain<unsigned long>(8);
}

// Whole numbers in [lo, hi) as T.
template <class T> value whole(std::vector<long> dims, unsigned seed, double lo, double hi) {
    matrix<T> m(dims);
    std::mt19937_64 gen(seed);
    // The upper bound is left out, so bounds are given as one past the largest value wanted: 1 and
    // 17 give positions 1 to 16, and -128 and 128 give the full int8 range. Bounds must fit T, as
    // converting a double outside its range is undefined.
    std::uniform_real_distribution<double> dist(lo, hi);
    // floor comes before the cast because the cast alone drops the fraction towards zero. With it
    // -0.5 becomes -1, so negative whole numbers are spread as evenly as positive ones.
    for (long i = 0; i < m.size(); ++i) m[i] = static_cast<T>(std::floor(dist(gen)));
    return from_matrix(std::move(m));
}

// A pair of sizes for the first and second operand. They must be equal or expand against each
// other, since every form is used with the logic builtins, bitget and bitshift. For example, 330x1
// with 1x310 gives 102300 elements although neither input is large.
struct Form {
    const char* what;
    std::vector<long> x;
    std::vector<long> n;
};

// Either side of the thresholds, a row against a scalar, a column against a row (tiled), pages
// against a count per page.
const Form forms[] = {
    {"flat 99999", {99999, 1}, {99999, 1}},       {"flat 100000", {100000, 1}, {100000, 1}},
    {"row against a scalar", {1, 200000}, {1, 1}}, {"column against a row", {330, 1}, {1, 310}},
    {"pages", {400, 300, 2}, {1, 1, 2}},           {"equal planes", {300, 400, 2}, {300, 400}},
};

// T is the class of the results, not of both operands: short for a short array shifted by double
// counts.
template <class T> bool same(const std::shared_ptr<zelv::za_obj>& a, const std::shared_ptr<zelv::za_obj>& b) {
    return same_bits<T>(*a, *b);
}

TEST(BitParallel, SerialAndParallelLoopsAgree) {
    for (const Form& f : forms) {
        SCOPED_TRACE(f.what);
        const auto x = whole<unsigned int>(f.x, 11, 0, 4294967295.0);
        const auto y = whole<unsigned int>(f.n, 12, 0, 4294967295.0);
        for (const char* op : {"bitand", "bitor", "bitxor"}) {
            // The serial result is computed once and used as the reference for both other modes.
            const auto serial = call_in(elementwise_execution::serial, op, x, y);
            EXPECT_TRUE(same<unsigned int>(serial, call_in(elementwise_execution::parallel, op, x, y))) << op;
            EXPECT_TRUE(same<unsigned int>(serial, call_in(elementwise_execution::automatic, op, x, y))) << op;
        }
        // An integer array with a double scalar, on either side.
        const auto row = whole<unsigned char>(f.x, 19, 0, 256);
        for (auto mode : {elementwise_execution::parallel, elementwise_execution::automatic}) {
            EXPECT_TRUE(same<unsigned char>(call_in(elementwise_execution::serial, "bitxor", row, d(165)),
                                            call_in(mode, "bitxor", row, d(165))));
            EXPECT_TRUE(same<unsigned char>(call_in(elementwise_execution::serial, "bitand", d(90), row),
                                            call_in(mode, "bitand", d(90), row)));
        }
        const auto xs = whole<short>(f.x, 13, -32768, 32768);
        // Counts from -20 to 19 go past the 16 bits of short on either side, so the loops also
        // meet the elements that must become 0 or -1.
        const auto ns = whole<signed char>(f.n, 14, -20, 20);
        // Counts from -70 to 69 do the same for doubles, which are shifted as 64-bit values.
        const auto nd = whole<double>(f.n, 15, -70, 70);
        // These values are not negative and stay below 2^53, so each one is an exact whole number
        // that the default uint64 accepts.
        const auto xd = whole<double>(f.x, 16, 0, 1e15);
        for (const char* op : {"bitget", "bitshift"}) {
            // bitget needs its own operands, because zero or negative counts such as those in ns
            // would make the call fail and leave nothing to compare. Positions are limited to 1 to
            // 16 for short and 1 to 64 for double.
            if (std::string(op) == "bitget") {
                const auto positions = whole<signed char>(f.n, 17, 1, 17);
                EXPECT_TRUE(same<short>(call_in(elementwise_execution::serial, op, xs, positions),
                                        call_in(elementwise_execution::parallel, op, xs, positions)));
                const auto wide = whole<double>(f.n, 18, 1, 65);
                EXPECT_TRUE(same<double>(call_in(elementwise_execution::serial, op, xd, wide),
                                         call_in(elementwise_execution::parallel, op, xd, wide)));
                continue;
            }
            EXPECT_TRUE(same<short>(call_in(elementwise_execution::serial, op, xs, ns),
                                    call_in(elementwise_execution::parallel, op, xs, ns)));
            EXPECT_TRUE(same<short>(call_in(elementwise_execution::serial, op, xs, nd),
                                    call_in(elementwise_execution::parallel, op, xs, nd)));
            EXPECT_TRUE(same<double>(call_in(elementwise_execution::serial, op, xd, nd),
                                     call_in(elementwise_execution::parallel, op, xd, nd)));
        }
    }
}

// A view whose rows are every second row of a larger array gives the elements of its compact copy.
TEST(BitParallel, StridedOperands) {
    matrix<unsigned short> big(std::vector<long>{600, 400});
    std::mt19937 gen(31);
    for (long i = 0; i < big.size(); ++i) big[i] = static_cast<unsigned short>(gen());
    // Element (i, j) of the view is at 1 + 2i + 600j in the larger array. That takes rows 1, 3, up
    // to 599 counted from zero, and the last element is at 1 + 598 + 239400 = 239999, the final
    // index of the 600x400 array. A loop that walked the view as if it were packed would read the
    // skipped rows.
    const matrix<unsigned short> view = big.view(std::vector<long>{300, 400}, std::vector<long>{2, 600}, 1);
    const auto strided = from_matrix(view);
    const auto compact = from_matrix(view.contiguous());
    const auto other = whole<unsigned short>({300, 400}, 32, 0, 65536);
    // One count per column, so the strided operand is also used in an expanding call, with counts
    // past the 16-bit width on both sides.
    const auto counts = whole<double>({1, 400}, 33, -20, 20);
    for (auto mode : {elementwise_execution::serial, elementwise_execution::parallel}) {
        for (const char* op : {"bitand", "bitor", "bitxor"})
            EXPECT_TRUE(same<unsigned short>(call_in(mode, op, strided, other), call_in(mode, op, compact, other)))
                << op;
        EXPECT_TRUE(
            same<unsigned short>(call_in(mode, "bitshift", strided, counts), call_in(mode, "bitshift", compact, counts)));
    }
    // These calls take one operand array and at most one scalar, so the strides are also tried
    // with a single count or position for the whole array. No mode is chosen here.
    EXPECT_TRUE(same<unsigned short>(call("bitshift", {strided, d(-3)}), call("bitshift", {compact, d(-3)})));
    EXPECT_TRUE(same<unsigned short>(call("bitget", {strided, d(2)}), call("bitget", {compact, d(2)})));
    EXPECT_TRUE(same<unsigned short>(call("bitcmp", {strided}), call("bitcmp", {compact})));
    EXPECT_TRUE(same<unsigned short>(call("bitset", {strided, d(3)}), call("bitset", {compact, d(3)})));
}

// A refused element inside a parallel loop fails the call with the serial path's message.
TEST(BitParallel, ElementErrorsLeaveTheRegionAsOnTheSerialPath) {
    const auto big = whole<signed char>({400, 400}, 21, -128, 128);
    for (auto mode : {elementwise_execution::serial, elementwise_execution::parallel, elementwise_execution::automatic}) {
        // The scope object lives until the end of the pass, so each failure() call in the body
        // runs in the chosen mode. It is needed because failure() takes no mode, unlike call_in().
        zelv::internal::elementwise_execution_scope scope(mode);
        // Here the scalar is wrong for all 160000 elements, so the error can arise at many places
        // at once. One plain message must still come out.
        EXPECT_EQ(failure("bitand", {big, d(0.5)}), not_integer.substr(7));
        EXPECT_EQ(failure("bitor", {whole<unsigned char>({1, 200000}, 22, 0, 256), d(256)}), not_integer.substr(7));
        // One bad position among many, in a column-against-row plane.
        matrix<double> positions(std::vector<long>{1, 310});
        for (long j = 0; j < 310; ++j) positions[j] = 1 + j % 8;
        // The other positions run from 1 to 8, so only column 307 is refused. The error therefore
        // arises far from the start of the loop.
        positions[307] = 9;
        EXPECT_EQ(failure("bitget", {whole<signed char>({330, 1}, 23, -128, 128), from_matrix(positions)}),
                  bad_position.substr(7));
        matrix<double> counts(std::vector<long>{100000, 1});
        for (long i = 0; i < counts.size(); ++i) counts[i] = 1;
        // A single fractional count deep in a column of 100000, with every value of A valid, so
        // the message can only come from this element.
        counts[77777] = 0.25;
        EXPECT_EQ(failure("bitshift", {whole<double>({100000, 1}, 24, 0, 100), from_matrix(counts)}),
                  fractional_count.substr(7));
        matrix<double> values(std::vector<long>{1000, 1});
        for (long i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i);
        // The default class for doubles is uint64, so -1 in the last place is the one value
        // refused.
        values[999] = -1;
        EXPECT_EQ(failure("bitcmp", {from_matrix(values)}), not_integer.substr(7));
    }
    // A call that failed leaves the next one working.
    EXPECT_EQ(outcome("bitand", {scalar<signed char>(6), d(3)}), "int8 2");
}

}  // namespace
}  // namespace arith_test

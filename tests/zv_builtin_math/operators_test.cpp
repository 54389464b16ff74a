// The elementwise operators through their registered builtins: result classes, element rules,
// implicit expansion and the refusals.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

#include "arith_support.hpp"

namespace arith_test {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// One call of a binary builtin with the class and the printed elements it must produce.
struct Case {
    const char* op;
    value a;
    value b;
    // Class code of the result. As the tables show, 1 to 4 are the signed integers from 8 to 64
    // bits, 5 to 8 the unsigned ones, 9 double, 10 single, 11 and 12 their complex forms, and 17
    // string.
    int type;
    // Elements as printed by text(), in column-major order and separated by spaces; a complex
    // element prints as (real,imaginary).
    const char* expected;
};

// Runs each row through the builtin registered under its name. The checks are non-fatal, so one
// wrong row does not hide the rows after it.
void run_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // The rows share the same two check lines, so this trace is what tells which operation and
        // operand classes failed.
        SCOPED_TRACE(std::string(c.op) + " " + c.a->brief_type_str() + ", " + c.b->brief_type_str() + " -> " +
                     c.expected);
        const auto r = call(c.op, {c.a, c.b});
        EXPECT_EQ(r->type(), c.type);
        EXPECT_EQ(text(*r), c.expected);
    }
}

// Characters and logicals count as double, so 'a' + 'b' is 97 + 98 = 195 of class double. Single
// wins over double, and an integer class wins over double, character and logical, whichever side
// it is on. Precision and complexity are settled separately: a complex double plus a real single
// is complex single.
TEST(ResultClass, FollowsTheOperandClasses) {
    run_cases({
        {"plus", chars("a"), chars("b"), 9, "195"},
        {"plus", chars("A"), scalar(0.5f), 10, "65.5"},
        {"plus", cplx(1, 2), scalar(1.0f), 12, "(2,2)"},
        {"plus", scalar(true), scalar(true), 9, "2"},
        {"plus", chars("a"), scalar(short(1)), 2, "98"},
        {"plus", scalar(1.0f), chars("a"), 10, "98"},
        {"plus", scalar(2.0), cplxf(1, 1), 12, "(3,1)"},
        {"plus", scalar(1.0f), cplx(1, 1), 12, "(2,1)"},
        {"minus", cplx(1, 1), scalar(1.0f), 12, "(0,1)"},
        {"times", scalar(true), scalar(true), 9, "1"},
        {"rdivide", chars("a"), scalar(2.0), 9, "48.5"},
        {"plus", scalar(short(3)), scalar(2.0), 2, "5"},
        {"plus", scalar(2.0), scalar(short(3)), 2, "5"},
    });
}

// A dimension of size 1 stretches to 0 as well: 0x3 with 1x3 gives 0x3. No element is computed, so
// the class has to come from the operand classes alone.
TEST(ResultClass, EmptyOperandsGiveEmptyResultsOfTheRightClass) {
    const auto r = call("plus", {zeros({0, 3}), mat<bool>(1, 3, {true, true, true})});
    EXPECT_EQ(r->type(), 9);
    EXPECT_EQ(dims_text(*r), "0x3");
    const auto s = call("plus", {strs(0, 3, {}), str("x")});
    EXPECT_EQ(s->type(), 17);
    EXPECT_EQ(dims_text(*s), "0x3");
}

// Integer results are the exact result rounded half away from zero and saturated; NaN gives 0.
TEST(IntegerResults, RoundExactlyAndSaturate) {
    // 2^53, beyond which double no longer holds each integer. 2^53 + 1 = 9007199254740993 has no
    // double, so a sum worked out in double would come back as 9007199254740992 and fail its row.
    const long two53 = 9007199254740992L;
    // Rounding must see the exact result: 1000 + 0.49999999999999994 is 1000 here, while a double
    // sum first becomes 1000.5 and would round to 1001. Halves go away from zero, so -5 - 0.5
    // gives -6 and 127 - 0.5 gives 127. Division by zero saturates by sign, with 5 / 0 giving 255
    // in uint8 and -7 / 0 giving -128 in int8, whereas 0 / 0 and 0 * inf are NaN and give 0.
    // Character bytes above 127 count as negative: 0xC8 is -56, and -56 / 3 rounds to -19.
    run_cases({
        {"plus", scalar((unsigned char)200), scalar(1.6), 5, "202"},
        {"plus", scalar((signed char)127), scalar(true), 1, "127"},
        {"plus", scalar((signed char)100), scalar((signed char)100), 1, "127"},
        {"plus", scalar((signed char)-100), scalar((signed char)-100), 1, "-128"},
        {"plus", scalar((signed char)100), chars("A"), 1, "127"},
        {"plus", scalar((unsigned char)255), scalar(true), 5, "255"},
        {"plus", scalar((signed char)-128), scalar(0.5), 1, "-128"},
        {"plus", scalar((signed char)127), scalar(-0.5), 1, "127"},
        {"plus", scalar((signed char)5), scalar(-0.7), 1, "4"},
        {"plus", scalar((signed char)5), scalar(nan), 1, "0"},
        {"plus", scalar((short)1), scalar(inf), 2, "32767"},
        {"plus", scalar((unsigned short)3), scalar(-inf), 6, "0"},
        {"plus", scalar(1000), scalar(0.49999999999999994), 3, "1000"},
        {"plus", scalar(two53), scalar(1.0), 4, "9007199254740993"},
        {"plus", scalar(std::numeric_limits<unsigned long>::max()), scalar(1.0), 8, "18446744073709551615"},
        {"plus", scalar(std::numeric_limits<unsigned long>::max()), scalar(-1.5), 8, "18446744073709551614"},
        {"plus", scalar((unsigned long)(two53 + 1)), scalar(1.0), 8, "9007199254740994"},
        {"plus", scalar(std::numeric_limits<long>::max()), scalar(std::numeric_limits<long>::max()), 4,
         "9223372036854775807"},
        {"minus", scalar((unsigned char)3), scalar((unsigned char)5), 5, "0"},
        {"minus", scalar(std::numeric_limits<long>::min()), scalar(1L), 4, "-9223372036854775808"},
        {"minus", scalar(0L), scalar(std::numeric_limits<long>::min()), 4, "9223372036854775807"},
        {"minus", scalar((signed char)-5), scalar(0.5), 1, "-6"},
        {"minus", scalar(2.5), scalar((signed char)0), 1, "3"},
        {"minus", scalar(1), scalar(1e-20), 3, "1"},
        {"minus", scalar((short)-32768), chars("a"), 2, "-32768"},
        {"minus", scalar(false), scalar((short)-32768), 2, "32767"},
        {"minus", scalar(0.5), scalar((unsigned long)1), 8, "0"},
        {"minus", scalar(std::ldexp(1.0, 63)), scalar(0L), 4, "9223372036854775807"},
        {"times", scalar((signed char)100), scalar(2.0), 1, "127"},
        {"times", scalar((short)3), scalar(0.5), 2, "2"},
        {"times", scalar((short)-3), scalar(0.5), 2, "-2"},
        {"times", scalar((short)3), scalar(2.9), 2, "9"},
        {"times", scalar((short)256), scalar((short)256), 2, "32767"},
        {"times", scalar(-1L), scalar(std::numeric_limits<long>::min()), 4, "9223372036854775807"},
        {"times", scalar(std::numeric_limits<unsigned long>::max()), scalar(0.5), 8, "9223372036854775808"},
        {"times", scalar(std::numeric_limits<unsigned int>::max()), scalar(std::numeric_limits<unsigned int>::max()),
         7, "4294967295"},
        {"times", scalar(-7), scalar(-7), 3, "49"},
        {"times", scalar((unsigned short)1), scalar(-1.0), 6, "0"},
        {"times", scalar(5), scalar(inf), 3, "2147483647"},
        {"times", scalar(0), scalar(inf), 3, "0"},
        {"rdivide", scalar(7), scalar(2), 3, "4"},
        {"rdivide", scalar(-7), scalar(2), 3, "-4"},
        {"rdivide", scalar((signed char)-128), scalar((signed char)-1), 1, "127"},
        {"rdivide", scalar((unsigned char)5), scalar(0.0), 5, "255"},
        {"rdivide", scalar((signed char)-7), scalar((signed char)0), 1, "-128"},
        {"rdivide", scalar((signed char)0), scalar((signed char)0), 1, "0"},
        {"rdivide", scalar((short)7), scalar(2.0), 2, "4"},
        {"rdivide", scalar(7.0), scalar((short)2), 2, "4"},
        {"rdivide", scalar(5), scalar(inf), 3, "0"},
        {"rdivide", scalar(1e10), scalar(1), 3, "2147483647"},
        {"rdivide", scalar((signed char)5), scalar(nan), 1, "0"},
        {"rdivide", scalar(two53 + 1), scalar(2L), 4, "4503599627370497"},
        {"rdivide", scalar(std::numeric_limits<long>::max()), scalar(3L), 4, "3074457345618258602"},
        {"rdivide", scalar(1L), scalar(std::ldexp(1.0, -70)), 4, "9223372036854775807"},
        {"rdivide", scalar(3L), scalar(std::ldexp(1.0, 62)), 4, "0"},
        {"ldivide", scalar(2), scalar(7), 3, "4"},
        {"ldivide", scalar(true), scalar((unsigned short)9), 6, "9"},
        {"ldivide", scalar((short)2), chars("a"), 2, "49"},
        {"rdivide", scalar(true), scalar((unsigned char)2), 5, "1"},
        {"rdivide", mat<char>(1, 1, {char(0xC8)}), scalar((signed char)3), 1, "-19"},
        {"rdivide", scalar(false), scalar(0), 3, "0"},
        {"times", scalar((short)2), mat<char>(1, 1, {char(0xC3)}), 2, "-122"},
        {"times", scalar((unsigned short)65535), chars("A"), 6, "65535"},
        {"times", scalar(true), scalar((short)-4), 2, "-4"},
        {"minus", mat<char>(1, 1, {char(0xFF)}), scalar((unsigned long)0), 8, "0"},
    });
}

// Operands are converted to the result class before the operation, which differs visibly from
// computing in double and narrowing at the end. 1e39 / 10 in single is inf because 1e39 already
// overflows, although the quotient 1e38 would fit.
TEST(FloatingResults, WorkInTheResultPrecision) {
    // Distinct from 1 in double but equal to 1 in single, whose spacing there is 2^-23. The
    // difference 1 - tiny is therefore 0 in single, where a double difference narrowed afterwards
    // would leave about -9.3e-10.
    const double tiny = 1 + std::ldexp(1.0, -30);
    // A real operand takes part with imaginary part +0, which shows in the signed zeros: 5 -
    // (3,-0) has imaginary part 0 - (-0) = 0, but (3,-0) - 5 has -0 - 0 = -0. It also makes 2 *
    // (inf,0) give (inf,nan), through the term 0 * inf. An infinite operand with a NaN part still
    // yields infinities, as in (inf,nan) * (1,1). For ldivide the first operand is the divisor, so
    // 5 and 10 give 2.
    run_cases({
        {"plus", scalar(1e40), scalar(1.0f), 10, "inf"},
        {"plus", scalar(1.0), cplx(2, -0.0), 11, "(3,0)"},
        {"plus", mat<char>(1, 1, {char(0xE4)}), scalar(false), 9, "-28"},
        {"minus", scalar(1.0f), scalar(tiny), 10, "0"},
        {"minus", scalar(5.0), cplx(3, -0.0), 11, "(2,0)"},
        {"minus", cplx(3, -0.0), scalar(5.0), 11, "(-2,-0)"},
        {"times", scalar(2.0), cplx(inf, 0), 11, "(inf,nan)"},
        {"times", cplx(1, 2), cplx(3, 4), 11, "(-5,10)"},
        {"times", cplx(inf, nan), cplx(1, 1), 11, "(inf,inf)"},
        {"times", scalar(1e300), scalar(0.0f), 10, "nan"},
        {"rdivide", scalar(1.0), scalar(0.0), 9, "inf"},
        {"rdivide", scalar(1.0), scalar(-0.0), 9, "-inf"},
        {"rdivide", cplx(1, 1), cplx(0, 0), 11, "(inf,inf)"},
        {"rdivide", scalar(1.0), cplx(0, 1), 11, "(0,-1)"},
        {"rdivide", scalar(1e39), scalar(10.0f), 10, "inf"},
        {"ldivide", scalar(5.0), scalar(10.0), 9, "2"},
    });
}

// A dimension of size 1 is repeated to match the other operand, whichever side it is on and in
// both operands at once.
TEST(ImplicitExpansion, RepeatsSingletonDimensions) {
    const auto col = mat<double>(3, 1, {1, 2, 3});
    const auto row = mat<double>(1, 4, {10, 20, 30, 40});
    auto r = call("plus", {col, row});
    EXPECT_EQ(dims_text(*r), "3x4");
    // Printed column by column: the first three numbers are the whole column plus 10, the next
    // three the column plus 20.
    EXPECT_EQ(text(*r), "11 12 13 21 22 23 31 32 33 41 42 43");
    r = call("minus", {row, col});
    EXPECT_EQ(text(*r), "9 8 7 19 18 17 29 28 27 39 38 37");
    // Only the rows expand here, so each element of the 1x3 operand serves two neighbouring
    // results: 1 + 10, 1 + 20, then 2 + 30, 2 + 40.
    r = call("plus", {mat<double>(1, 3, {1, 2, 3}), mat<double>(2, 3, {10, 20, 30, 40, 50, 60})});
    EXPECT_EQ(text(*r), "11 21 32 42 53 63");
    // A missing trailing dimension counts as 1, so the 2x3 operand is repeated over the five
    // pages.
    r = call("plus", {mat<double>(2, 3, {1, 2, 3, 4, 5, 6}), zeros({2, 3, 5})});
    EXPECT_EQ(dims_text(*r), "2x3x5");
    // The first 11 characters are the six one-digit elements of page one with their five spaces.
    EXPECT_EQ(text(*r).substr(0, 11), "1 2 3 4 5 6");
    // Saturation works per element in an expanded call too: 126 + 1 is 127 and 127 + 1 stays 127.
    r = call("plus", {scalar((signed char)1), mat<signed char>(2, 2, {1, 2, 126, 127})});
    EXPECT_EQ(text(*r), "2 3 127 127");
}

// Sizes that differ are accepted only if one of them is 1. An equal element count does not help:
// 2x3 and 3x2 both hold six elements and are still refused.
TEST(ImplicitExpansion, RefusesIncompatibleSizes) {
    EXPECT_EQ(failure("plus", {mat<double>(1, 3, {1, 2, 3}), mat<double>(1, 2, {1, 2})}), "矩阵维数必须一致。");
    EXPECT_EQ(failure("times", {zeros({2, 3}), zeros({3, 2})}), "矩阵维数必须一致。");
}

TEST(Refusals, NameTheProblem) {
    // The message says that an integer array combines only with the same integer class or with
    // double. Another integer class, single and complex are refused below, while logical and
    // character operands are accepted in the tables above.
    const std::string integer_rule = "整数数组只能与相同类型整数或双精度类型数组运算。";
    EXPECT_EQ(failure("plus", {scalar((signed char)1), scalar((short)1)}), integer_rule);
    EXPECT_EQ(failure("plus", {scalar((short)1), scalar(1.0f)}), integer_rule);
    EXPECT_EQ(failure("minus", {cplx(1, 1), scalar(1)}), integer_rule);
    // Strings add only to strings; a mixed pair is refused with a message naming both classes and
    // the operator symbol, not the builtin's name.
    EXPECT_EQ(failure("plus", {str("a"), scalar(1.0)}), "运算 '+' 不支持输入类型为 string 和 double 的变量。");
    // Concatenation belongs to plus alone, so even two strings are refused here.
    EXPECT_EQ(failure("minus", {str("a"), str("b")}), "运算 '-' 不支持输入类型为 string 和 string 的变量。");
    EXPECT_EQ(failure("rdivide", {scalar(2.0), str("b")}), "运算 './' 不支持输入类型为 double 和 string 的变量。");
    // The cell carries a null payload, so the refusal has only the class code to go on.
    EXPECT_EQ(failure("plus", {std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, nullptr)), scalar(1.0)}),
              "不支持的数据类型。输入应当为数值、逻辑、或字符矩阵。");
}

// Through the registered builtins, too few and too many inputs share one message that states the
// required number.
TEST(Counts, OneOutputAndTwoInputs) {
    EXPECT_EQ(failure("plus", {scalar(1.0)}), "输入参数的数目必须为 2。");
    EXPECT_EQ(failure("rdivide", {scalar(1.0), scalar(1.0), scalar(1.0)}), "输入参数的数目必须为 2。");
    // The trailing 2 asks for two outputs.
    EXPECT_EQ(failure("plus", {scalar(1.0), scalar(1.0)}, 2), "输出参数过多。");
}

// The numeric paths have no count check of their own: the typed dispatcher's counts apply.
TEST(Counts, NumericPathsUseTheDispatcherCounts) {
    // Each row has one wrong count and the message it must raise.
    struct Row { std::size_t inputs; std::size_t outputs; const char* message; };
    const Row rows[] = {{1, 1, "输入参数过少。"}, {3, 1, "输入参数过多。"}, {2, 0, "输出参数过少。"}, {2, 2, "输出参数过多。"}};
    for (const Row& r : rows) {
        // The same valid scalar fills each input position, so nothing but the counts can be the
        // cause of a failure.
        zelv::internal::value_inputs in(r.inputs, scalar(2.0));
        zelv::internal::value_outputs out;
        for (std::size_t i = 0; i < r.outputs; ++i) out.push_back(std::make_shared<za_obj>());
        // Both functions must have the same signature, or the braced list would have no common
        // type to deduce.
        for (auto fn : {zelv::internal::elementwise_times_numeric, zelv::internal::elementwise_ldivide_numeric}) {
            try {
                fn(in, out);
                // Reached only if the call returned normally. An exception that is not an
                // invalid_argument passes the handler and fails the test by itself.
                ADD_FAILURE() << "no failure for " << r.message;
            } catch (const std::invalid_argument& e) {
                // Compares the characters; a plain equality check would compare two pointers.
                EXPECT_STREQ(e.what(), r.message);
            }
        }
    }
}

// The left text comes first, so swapping the operands changes the result, unlike numeric plus.
// Sizes expand by the same rules as for numbers.
TEST(StringPlus, ConcatenatesElementwise) {
    auto r = call("plus", {strs(1, 2, {"ab", "c"}), str("x")});
    EXPECT_EQ(text(*r), "\"abx\" \"cx\"");
    r = call("plus", {str("x"), strs(1, 2, {"ab", "c"})});
    EXPECT_EQ(text(*r), "\"xab\" \"xc\"");
    r = call("plus", {strs(2, 1, {"a", "b"}), strs(1, 3, {"1", "2", "3"})});
    EXPECT_EQ(dims_text(*r), "2x3");
    EXPECT_EQ(text(*r), "\"a1\" \"b1\" \"a2\" \"b2\" \"a3\" \"b3\"");
    // An empty string is still an element: two of them give one empty string, not an empty array.
    r = call("plus", {str(""), str("")});
    EXPECT_EQ(text(*r), "\"\"");
    // The explicit length keeps the zero byte and the b after it; built from the literal alone,
    // the string would end at the a.
    const std::string with_nul("a\0b", 3);
    r = call("plus", {std::make_shared<const za_obj>(za_obj(with_nul)), str("")});
    // Compares the stored std::string itself, so both its length and the bytes after the zero
    // count.
    EXPECT_EQ(r->payload<zelv::matrix<std::string>>()[0], with_nul);
}

// The output slot may be one of the operands: the operand must survive the reset of the slot.
TEST(Aliasing, OutputSlotThatIsAnOperand) {
    auto a = std::make_shared<za_obj>(*mat<double>(1, 3, {1, 2, 3}));
    // One object serves as both inputs and as the output slot. Clearing the slot before the
    // elements are read would destroy both operands.
    std::vector<value> in{a, a};
    std::vector<std::shared_ptr<za_obj>> out{a};
    // Calls the builtin directly, because the test has to choose the object that sits in the
    // output slot.
    zelv::lookup_builtin_function("plus")(in, out);
    EXPECT_EQ(text(*out[0]), "2 4 6");
}

// Copying the object alone leaves the payload shared with the table's value; copy_on_write then
// separates them. Without that step the sharing would rule out writing in place, and a row that
// does write in place could alter operands reused by later rows.
std::shared_ptr<za_obj> private_copy(const value& v) {
    auto copy = std::make_shared<za_obj>(*v);
    copy->copy_on_write();
    return copy;
}

// Address of the element block, used to tell reuse of the memory from a new allocation. Classes
// without a case give null, and two nulls compare equal, so an in-place row of a new class needs
// its own case here or the block check proves nothing.
const void* block_of(const za_obj& v) {
    switch (v.type()) {
    case zelv::ZA_INT8: return v.payload<zelv::matrix<signed char>>().data();
    case zelv::ZA_INT32: return v.payload<zelv::matrix<int>>().data();
    case zelv::ZA_DOUBLE: return v.payload<zelv::matrix<double>>().data();
    case zelv::ZA_SINGLE: return v.payload<zelv::matrix<float>>().data();
    case zelv::ZA_LOGICAL: return v.payload<zelv::matrix<bool>>().data();
    default: return nullptr;
    }
}

// An operand offered as the result slot is written over only where each element is read before
// its own position is written, nothing else sees its value or block and no element can fail;
// otherwise the slot becomes a new value and the operand keeps its elements.
TEST(Aliasing, OperandOfferedAsTheResultSlot) {
    // What else refers to the slot's elements during the call: nothing, a second value holding the
    // same payload, or a separate matrix over the same block.
    enum class shared { none, payload, block };
    struct Row {
        const char* op;
        value a, b;
        // Index of the operand that is also passed as the output slot.
        int slot;
        shared share;
        // Whether the result must appear in the operand's own object and block.
        bool in_place;
        const char* result;  // "" for a call that fails
    };
    const auto row = mat<double>(1, 3, {1, 2, 3});
    const auto truths = mat<bool>(1, 3, {true, false, true});
    // Writing in place needs a result of the operand's own class and size. Comparing two logicals
    // with 0.5 qualifies, because the result is logical as well; logical plus logical gives
    // double, and a double compared gives logical, so both need a new value. The int8 row also
    // rounds in place: 1 + 2.5 = 3.5 becomes 4.
    const Row rows[] = {
        {"plus", row, scalar(10.0), 0, shared::none, true, "11 12 13"},
        {"minus", scalar(10.0), row, 1, shared::none, true, "9 8 7"},
        {"plus", row, row, 0, shared::none, true, "2 4 6"},
        {"plus", mat<signed char>(1, 3, {1, 2, 3}), scalar(2.5), 0, shared::none, true, "4 5 6"},
        {"rdivide", mat<float>(1, 2, {1, 3}), scalar(2.0), 0, shared::none, true, "0.5 1.5"},
        {"lt", truths, scalar(0.5), 0, shared::none, true, "0 1 0"},
        {"ge", scalar(0.5), truths, 1, shared::none, true, "0 1 0"},
        {"and", truths, mat<bool>(1, 3, {true, true, false}), 0, shared::none, true, "1 0 0"},
        {"or", mat<int>(1, 3, {0, 0, 7}), truths, 1, shared::none, true, "1 0 1"},
        // The operand expands into the result, or the result has another class.
        {"plus", row, mat<double>(2, 1, {1, 2}), 0, shared::none, false, "2 3 3 4 4 5"},
        {"plus", truths, truths, 0, shared::none, false, "2 0 2"},
        {"lt", row, scalar(2.5), 0, shared::none, false, "1 1 0"},
        // Another value holds the payload, or another array the block.
        {"plus", row, scalar(1.0), 0, shared::payload, false, "2 3 4"},
        {"plus", row, scalar(1.0), 0, shared::block, false, "2 3 4"},
        // A NaN fails the truth part way through: the operand must not be half overwritten.
        {"and", truths, mat<double>(1, 3, {1, nan, 1}), 0, shared::none, false, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.op) + " slot " + std::to_string(r.slot) + " -> " + r.result);
        // A row that names one handle twice must pass one object twice. Two private copies would
        // remove the overlap between the operands, so the second is left null and filled with the
        // first.
        std::vector<value> in{private_copy(r.a), r.a == r.b ? nullptr : private_copy(r.b)};
        if (!in[1]) in[1] = in[0];
        // Removing const is allowed because private_copy created the object as non-const.
        const auto slot = std::const_pointer_cast<za_obj>(in[r.slot]);
        const std::string before = text(*slot);
        // Declared outside the conditions so that the second reference is still alive while the
        // builtin runs.
        std::shared_ptr<za_obj> keeper;
        if (r.share == shared::payload) keeper = std::make_shared<za_obj>(*slot);
        // Wraps another matrix object around the same block, so the payloads differ and only the
        // elements are shared. Class code 9 and the double matrix restrict this kind of sharing to
        // double operands.
        if (r.share == shared::block) keeper = std::make_shared<za_obj>(
            za_obj(9, new zelv::matrix<double>(slot->payload<zelv::matrix<double>>().dup(true))));
        // Taken before the call, since afterwards the slot may hold something else.
        const void* block = block_of(*slot);
        std::vector<std::shared_ptr<za_obj>> out{slot};
        // An empty expected text marks a call that must throw. The operand is then compared with
        // its earlier text, because a failure at the second element must not leave the first one
        // overwritten.
        if (!*r.result) {
            EXPECT_THROW(zelv::lookup_builtin_function(r.op)(in, out), std::exception);
            EXPECT_EQ(text(*slot), before);
            continue;
        }
        zelv::lookup_builtin_function(r.op)(in, out);
        EXPECT_EQ(text(*out[0]), r.result);
        // Compares the pointers: a call that cannot write in place puts a new object into out[0]
        // and leaves slot referring to the operand.
        EXPECT_EQ(out[0] == slot, r.in_place);
        // In place, the block address must be unchanged as well; the same object with a fresh
        // block would not count. Otherwise the operand must still print as before.
        if (r.in_place) EXPECT_EQ(block_of(*out[0]), block);
        else EXPECT_EQ(text(*slot), before);
        // The other holder of the payload or block must still see the old elements.
        if (keeper) {
            EXPECT_EQ(text(*keeper), before);
        }
    }
}

}  // namespace
}  // namespace arith_test

// Bracket concatenation through the builtins horzcat and vertcat: counts, result classes,
// conversions and the mismatch messages.
#include "concat_support.hpp"

#include "concat/concat.hpp"

namespace zc {
namespace {

using zelv::ZA_CHAR;
using zelv::ZA_DOUBLE;
using zelv::ZA_INT32;
using zelv::ZA_INT8;

TEST(Concat, ResultClassesAndConversions) {
    struct Case {
        const char* name;
        const char* builtin;
        inputs in;
        int type;
        std::vector<long> dims;
        std::vector<double> elems;
    };
    // An integer operand decides the class wherever it stands, and the first of several integers
    // wins. Conversion to char differs from conversion to an integer: 65.9 is cut to 65 instead of
    // rounded, and 300 stops at 127, while -3 and NaN both become 0.
    const Case cases[] = {
        {"[int8(100) 200]", "horzcat", {typed<signed char>(1, 1, {100}), num(200)}, ZA_INT8, {1, 2}, {100, 127}},
        {"[int32(1) 2.5]", "horzcat", {typed<int>(1, 1, {1}), num(2.5)}, ZA_INT32, {1, 2}, {1, 3}},
        {"[int32(1) -2.5 NaN]", "horzcat", {typed<int>(1, 1, {1}), num(-2.5), num(NAN)}, ZA_INT32, {1, 3}, {1, -3, 0}},
        {"['a' 66]", "horzcat", {text("a"), num(66)}, ZA_CHAR, {1, 2}, {97, 66}},
        {"['a' 65.9 -3 300 NaN]", "horzcat", {text("a"), row({65.9, -3, 300, NAN})}, ZA_CHAR, {1, 5}, {97, 65, 0, 127, 0}},
        {"[1 2; 3 4]", "vertcat", {row({1, 2}), row({3, 4})}, ZA_DOUBLE, {2, 2}, {1, 3, 2, 4}},
        {"[2x3; 0x0; 1x3]", "vertcat", {iota({2, 3}), empty(), iota({1, 3})}, ZA_DOUBLE, {3, 3}, {1, 2, 1, 3, 4, 2, 5, 6, 3}},
        {"[int8 int16] keeps the first integer", "horzcat", {typed<signed char>(1, 1, {-128}), typed<short>(1, 1, {300})},
         ZA_INT8, {1, 2}, {-128, 127}},
        {"[double uint8]: uint8 saturates", "horzcat", {num(-0.4), typed<unsigned char>(1, 1, {7}), num(254.5)},
         zelv::ZA_UINT8, {1, 3}, {0, 7, 255}},
        {"[true false]", "horzcat", {std::make_shared<za_obj>(true), std::make_shared<za_obj>(false)}, zelv::ZA_LOGICAL,
         {1, 2}, {1, 0}},
        {"[true 2]", "horzcat", {std::make_shared<za_obj>(true), num(2)}, ZA_DOUBLE, {1, 2}, {1, 2}},
        {"[single(1) 0.1]", "horzcat", {std::make_shared<za_obj>(1.0f), num(0.1)}, zelv::ZA_SINGLE, {1, 2},
         {1, static_cast<double>(0.1f)}},
        {"[1+2i 3]", "horzcat", {std::make_shared<za_obj>(std::complex<double>(1, 2)), num(3)}, zelv::ZA_COMPLEX_DOUBLE,
         {1, 2}, {1, 3}},
        {"[uint64(2^64-1) 1e30]: uint64 keeps its top", "horzcat",
         {typed<unsigned long>(1, 1, {18446744073709551615ul}), num(1e30)}, zelv::ZA_UINT64, {1, 2},
         {18446744073709551615.0, 18446744073709551615.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = call(c.builtin, c.in);
        EXPECT_EQ(r->type(), c.type);
        EXPECT_EQ(dims(*r), c.dims);
        // The elements are compared as doubles, and for a complex result only the real parts are
        // listed: [1+2i 3] expects {1, 3}.
        EXPECT_EQ(values(*r), c.elems);
    }
}

TEST(Concat, Int64AndUint64KeepExactValues) {
    // 9007199254740993 is 2^53 + 1, which no double can hold. A detour through double would return
    // 9007199254740992, so this test reads the long payload directly.
    auto r = call("vertcat", {typed<long>(1, 1, {9007199254740993L}), num(-1e19)});
    // An assertion, not an expectation, because the next line reads the payload as matrix<long>
    // and needs the type to be right.
    ASSERT_EQ(r->type(), zelv::ZA_INT64);
    const auto& m = r->payload<zelv::matrix<long>>();
    EXPECT_EQ(m[0], 9007199254740993L);
    EXPECT_EQ(m[1], std::numeric_limits<long>::min());
    auto u = call("horzcat", {typed<unsigned long>(1, 1, {1}), num(9223372036854775808.0)});
    // 2^63 is one above the largest signed long, so it comes out right only if the conversion uses
    // the full unsigned range.
    EXPECT_EQ(u->payload<zelv::matrix<unsigned long>>()[1], 9223372036854775808ul);
}

TEST(Concat, MismatchMessages) {
    struct Case {
        const char* name;
        const char* builtin;
        inputs in;
        const char* message;
    };
    // Where several things are wrong, the table fixes which message wins: 1x2x2 over 1x3x3 differs
    // in columns and pages, and the general dimension message is reported. An empty operand with
    // pages is still checked, so 2x2 over 0x3x2 fails although 2x2 over 0x3 is accepted. A struct
    // beside anything else gives the struct message in either order, even behind an empty operand
    // and a number.
    const Case cases[] = {
        {"[1 2; 1 2 3]", "vertcat", {row({1, 2}), row({1, 2, 3})}, "矩阵列数不同，不能上下并置。"},
        {"[[1;2] [1;2;3]]", "horzcat", {iota({2, 1}), iota({3, 1})}, "矩阵行数不同，不能左右并置。"},
        {"1x2x2 over 1x3x3: pages before columns", "vertcat", {iota({1, 2, 2}), iota({1, 3, 3})}, "要串联的数组维度不一致。"},
        {"2x2 over 0x0x2", "vertcat", {iota({2, 2}), iota({0, 0, 2})}, "要串联的数组维度不一致。"},
        {"2x2 over 0x3x2", "vertcat", {iota({2, 2}), iota({0, 3, 2})}, "要串联的数组维度不一致。"},
        {"[2x1 0x1x2]", "horzcat", {iota({2, 1}), iota({0, 1, 2})}, "要串联的数组维度不一致。"},
        {"{1}; {2, 3}", "vertcat", {cell({num(1)}), cell({num(2), num(3)})}, "矩阵列数不同，不能上下并置。"},
        {"struct beside a number", "horzcat", {strct({"a"}), num(1)}, "结构体数组只能与结构体数组进行并置。"},
        {"number beside a struct", "horzcat", {num(1), strct({"a"})}, "结构体数组只能与结构体数组进行并置。"},
        {"[], 1, struct", "horzcat", {empty(), num(1), strct({"a"})}, "结构体数组只能与结构体数组进行并置。"},
        {"cell then struct", "horzcat", {cell({num(1)}), strct({"a"})}, "结构体数组只能与结构体数组进行并置。"},
        {"structs with other fields", "horzcat", {strct({"a"}), strct({"a", "b"})},
         "串联的结构体数组中的字段名称不匹配。结构体数组串联要求这些数组包含相同的字段集。"},
        {"char beside logical", "horzcat", {text("a"), std::make_shared<za_obj>(true)}, "不支持将逻辑类型矩阵转化为字符矩阵。"},
        {"complex beside char", "horzcat", {std::make_shared<za_obj>(std::complex<double>(1, 1)), text("a")},
         "复数值不能转换为字符。"},
        {"sparse beside int8", "horzcat", {sparse(1, 1, {{1, 0, 0}}), typed<signed char>(1, 1, {1})},
         "稀疏矩阵只能与稀疏矩阵或稠密的浮点/逻辑类型矩阵并置。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(error_of(c.builtin, c.in), c.message);
    }
    inputs in{num(1), num(2)};
    // call hands back a single result, so a wrong number of outputs can be tried only by invoking
    // the builtin directly.
    outputs two{std::make_shared<za_obj>(), std::make_shared<za_obj>()};
    try {
        fn("vertcat")(in, two);
        // Reached only if nothing was thrown; without it a builtin that accepts two outputs would
        // pass unnoticed.
        ADD_FAILURE() << "two outputs accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "输出参数过多。");
    }
    outputs none;
    // An empty output list is refused too, here checked by exception type alone.
    EXPECT_THROW(fn("horzcat")(in, none), std::invalid_argument);
}

TEST(Concat, FunctionHandleNamedInMessage) {
    // Any type without a precedence, wherever it stands.
    auto v = std::make_shared<za_obj>();
    // The default-constructed object has type void, and the message names that type whether the
    // object comes second or first.
    EXPECT_EQ(error_of("horzcat", {num(1), v}), "不支持并置 void 类型。");
    EXPECT_EQ(error_of("horzcat", {v, num(1)}), "不支持并置 void 类型。");
}

TEST(Concat, NoInputAndOneInput) {
    auto r = call("vertcat", {});
    // With no operands the result is a 0x0 double, not an error.
    EXPECT_EQ(r->type(), ZA_DOUBLE);
    EXPECT_EQ(dims(*r), (std::vector<long>{0, 0}));
    auto s = strct({"a"});
    auto same = call("horzcat", {s});
    EXPECT_EQ(same->type(), zelv::ZA_STRUCT);
    // A single operand is passed through: the result points at the same payload, so no elements
    // are copied.
    EXPECT_EQ(same->payload_ptr(), s->payload_ptr());
}

// Empty operands: the order decides what shape an all-empty result has.
TEST(Concat, EmptyOperandRules) {
    struct Case {
        const char* name;
        const char* builtin;
        inputs in;
        std::vector<long> dims;
    };
    // Empty operands join along the concatenation direction if their other dimension agrees: 1x0
    // over 2x0 gives 3x0, and [0x1 0x2] gives 0x3. If it disagrees, order matters: 0x0 over 0x3
    // stays 0x0, while 0x3 over 0x0 stays 0x3. Two different non-0x0 shapes, such as 0x3 over 0x2,
    // collapse to 0x0. A nonempty operand wins over a 2-D empty one in either position.
    const Case cases[] = {
        {"0x3; 2x2", "vertcat", {empty(0, 3), iota({2, 2})}, {2, 2}},
        {"2x2; 0x3", "vertcat", {iota({2, 2}), empty(0, 3)}, {2, 2}},
        {"0x3; 0x3", "vertcat", {empty(0, 3), empty(0, 3)}, {0, 3}},
        {"1x0; 2x0", "vertcat", {empty(1, 0), empty(2, 0)}, {3, 0}},
        {"0x3; 0x2", "vertcat", {empty(0, 3), empty(0, 2)}, {0, 0}},
        {"0x3; 2x0", "vertcat", {empty(0, 3), empty(2, 0)}, {0, 0}},
        {"0x3x2; 2x0", "vertcat", {iota({0, 3, 2}), empty(2, 0)}, {2, 0}},
        {"0x0; 2x0", "vertcat", {empty(), empty(2, 0)}, {2, 0}},
        {"0x0; 0x3", "vertcat", {empty(), empty(0, 3)}, {0, 0}},
        {"0x3; 0x0", "vertcat", {empty(0, 3), empty()}, {0, 3}},
        {"0x0; 0x0", "vertcat", {empty(), empty()}, {0, 0}},
        {"[2x1 2x0]", "horzcat", {iota({2, 1}), empty(2, 0)}, {2, 1}},
        {"[0x1 0x2]", "horzcat", {empty(0, 1), empty(0, 2)}, {0, 3}},
        {"[0x0 0x3]", "horzcat", {empty(), empty(0, 3)}, {0, 3}},
        {"[0x0 3x0]", "horzcat", {empty(), empty(3, 0)}, {0, 0}},
        {"[3x0 0x0]", "horzcat", {empty(3, 0), empty()}, {3, 0}},
        {"2x3x2; 1x3x2", "vertcat", {iota({2, 3, 2}), iota({1, 3, 2})}, {3, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dims(*call(c.builtin, c.in)), c.dims);
    }
}

TEST(Concat, ColumnJoinFlagChecksEmptyColumns) {
    // Only the vertical driver with the flag set refuses a narrower empty operand.
    using zelv::internal::concat_vertical;
    // The empty operand has two columns against three. Both calls below start from these inputs
    // with a list of their own, so the flag is the only difference between them.
    inputs in{iota({2, 3}), empty(0, 2)};
    outputs out{std::make_shared<za_obj>()};
    zelv::internal::value_list list(in);
    EXPECT_THROW(concat_vertical(list, out, true), std::invalid_argument);
    zelv::internal::value_list again(in);
    concat_vertical(again, out, false);
    // With the flag off the 0x2 operand adds nothing, and the result keeps the shape of the 2x3
    // one.
    EXPECT_EQ(dims(*out[0]), (std::vector<long>{2, 3}));
}

TEST(Concat, StridedOperandsAreReadThroughTheirStrides) {
    // A view of every second column of a 2x4 array: same type (block path) and converted.
    auto base = iota({2, 4});
    const auto& m = base->payload<zelv::matrix<double>>();
    // The base holds 1 to 8 by columns. Extents {2, 2} with strides {1, 4} from offset 0 select
    // elements 0, 1, 4 and 5, that is 1, 2, 5, 6; code that ignored the strides would read 1, 2,
    // 3, 4.
    auto* view = new zelv::matrix<double>(m.view({2, 2}, {1, 4}, 0));
    value v = std::make_shared<za_obj>(ZA_DOUBLE, view);
    EXPECT_EQ(values(*call("horzcat", {v, dbl(2, 1, {9, 10})})), (std::vector<double>{1, 2, 5, 6, 9, 10}));
    // Stacking a row below interleaves the two sources, so each result column takes two elements
    // from the view and then one from the row.
    EXPECT_EQ(values(*call("vertcat", {v, row({7, 8})})), (std::vector<double>{1, 2, 7, 5, 6, 8}));
    // The int operand makes the result int32, so the view's doubles have to be converted one at a
    // time, again following the strides.
    EXPECT_EQ(values(*call("vertcat", {typed<int>(1, 2, {0, 0}), v})), (std::vector<double>{0, 1, 2, 0, 5, 6}));
}

}  // namespace
}  // namespace zc

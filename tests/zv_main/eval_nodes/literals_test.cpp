// Number, text and cell literals: the type each literal text gives, and its error texts.

#include "eval_test_support.hpp"

#include <zelvara/zv_ast_base/numval.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace {

using zv_eval_test::session;
using zelv::za_type;

struct literal_case {
    const char* text;
    za_type type;
    double value;  // as a double (complex: the imaginary part)
};

TEST(Literals, TypesAndValues) {
    // Without a suffix, a nonzero hex or binary literal is expected in the smallest unsigned type
    // that holds it: 0xFFFF fits 16 bits, 0x10000 needs 17 and moves to uint32. Plain zero is
    // int8. An s suffix takes the digits as a bit pattern, so 0xFFs8 is -1.
    const literal_case cases[] = {
        {"0x1F", zelv::ZA_UINT8, 31},
        {"0x0100", zelv::ZA_UINT16, 256},
        {"0xFFFF", zelv::ZA_UINT16, 65535},
        {"0x10000", zelv::ZA_UINT32, 65536},
        {"0x0", zelv::ZA_INT8, 0},
        {"0b000", zelv::ZA_INT8, 0},
        {"0x00u8", zelv::ZA_UINT8, 0},
        {"0xFFs8", zelv::ZA_INT8, -1},
        {"0x7Fs8", zelv::ZA_INT8, 127},
        {"0x100u16", zelv::ZA_UINT16, 256},
        {"0xFFFFu16", zelv::ZA_UINT16, 65535},
        {"0xFFFFs16", zelv::ZA_INT16, -1},
        {"0x1s32", zelv::ZA_INT32, 1},
        {"0x1s64", zelv::ZA_INT64, 1},
        {"0x1u32", zelv::ZA_UINT32, 1},
        {"0x1u64", zelv::ZA_UINT64, 1},
        {"0b1111", zelv::ZA_UINT8, 15},
        {"0b100000000", zelv::ZA_UINT16, 256},
        {"0b101s8", zelv::ZA_INT8, 5},
        {"0B11111111s8", zelv::ZA_INT8, -1},
        {"1d3", zelv::ZA_DOUBLE, 1000},
        {"1D3", zelv::ZA_DOUBLE, 1000},
        {"1e3", zelv::ZA_DOUBLE, 1000},
        {"2.5", zelv::ZA_DOUBLE, 2.5},
        {".5", zelv::ZA_DOUBLE, 0.5},
        {"2.5i", zelv::ZA_COMPLEX_DOUBLE, 2.5},
        {"2.5j", zelv::ZA_COMPLEX_DOUBLE, 2.5},
        {"3i", zelv::ZA_COMPLEX_DOUBLE, 3},
    };
    for (const auto& c : cases) {
        // A new session empties the workspace, so a literal that fails to assign cannot pass on
        // the v of the case before.
        session s;
        auto r = s.run(std::string("v = ") + c.text + ";");
        ASSERT_EQ(r.err, "") << c.text;
        auto v = s.variable("v");
        // Has to be fatal, because the checks below dereference v.
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(v->type(), c.type) << c.text;
        if (c.type == zelv::ZA_COMPLEX_DOUBLE) {
            // The imaginary part is checked from the payload itself, and the real part of a purely
            // imaginary literal must be exactly 0.
            const auto z = v->payload<zelv::matrix<std::complex<double>>>().data()[0];
            EXPECT_EQ(z.real(), 0.0) << c.text;
            EXPECT_EQ(z.imag(), c.value) << c.text;
        } else {
            EXPECT_EQ(v->as_double(), c.value) << c.text;
        }
    }
}

TEST(Literals, SixteenHexDigitsAreUint64AndTheFullWidthIsKept) {
    session s;
    s.run("v = 0xFFFFFFFFFFFFFFFF;");
    auto v = s.variable("v");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->type(), zelv::ZA_UINT64);
    // Compared as a 64-bit integer, since a double cannot hold 2^64 - 1 and would round it to
    // 2^64.
    EXPECT_EQ(v->payload<zelv::matrix<unsigned long>>().data()[0], 0xFFFFFFFFFFFFFFFFul);
    // Only the top bit is set, so the signed reading is the lowest value, -2^63.
    s.run("w = 0x8000000000000000s64;");
    EXPECT_EQ(s.variable("w")->payload<zelv::matrix<long>>().data()[0], static_cast<long>(0x8000000000000000ul));
}

TEST(Literals, OutOfRangeDecimalsNeedNoMessage) {
    session s;
    // Doubles end near 1.8e308 and their smallest positive value is near 4.9e-324, so the first
    // literal becomes infinity and the second zero, both without an error.
    auto r = s.run("v = 1e999; w = 1e-999;");
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(std::isinf(s.variable("v")->as_double()));
    EXPECT_EQ(s.variable("w")->as_double(), 0.0);
}

TEST(Literals, TooManyDigitsAreReportedEachTime) {
    const std::string hex = "十六进制字面量位数过多，无法创建或推导指定类型的整数标量。\n\n";
    const std::string bin = "二进制字面量位数过多，无法创建或推导指定类型的整数标量。\n\n";
    // The suffixed cases are one bit too wide for their type: 0x1FFs8 and 0b111111111u8 need 9
    // bits, 0x10000u16 needs 17.
    const std::pair<const char*, std::string> cases[] = {
        {"0x10000000000000000", hex}, {"0x1FFs8", hex},       {"0x10000u16", hex},
        {"0b111111111u8", bin},       {"0b1" "0000000000000000000000000000000000000000000000000000000000000000", bin},
    };
    for (const auto& [text, message] : cases) {
        session s;
        auto r = s.run(std::string("v = ") + text);
        EXPECT_EQ(r.err, message) << text;
        EXPECT_FALSE(s.variable("v")) << text;
    }
    // A failing literal never caches: the next evaluation converts (and fails) again.
    zelv::numval node(zelv::node_number, "0x1FFs8", {});
    // The node lives on the stack, so the deleter does nothing; an ordinary one would try to free
    // it.
    auto shared = std::shared_ptr<zelv::numval>(&node, [](zelv::numval*) {});
    for (int i = 0; i < 2; ++i) {
        std::string error;
        EXPECT_EQ(zelv::number_literal_value(shared, error)->type(), zelv::ZA_ERROR);
        // The function returns the bare message, while the error stream seen above carries two
        // more newlines.
        EXPECT_EQ(error + "\n\n", hex);
        EXPECT_FALSE(node.value_cache);
    }
}

TEST(Literals, EveryEvaluationHandsOutItsOwnValue) {
    zelv::numval node(zelv::node_number, "42", {});
    auto shared = std::shared_ptr<zelv::numval>(&node, [](zelv::numval*) {});
    std::string error;
    auto a = zelv::number_literal_value(shared, error);
    auto b = zelv::number_literal_value(shared, error);
    EXPECT_NE(a.get(), b.get());
    // Separate objects could still share one payload, so the payload addresses are compared too.
    EXPECT_NE(a->payload_ptr().get(), b->payload_ptr().get());
    a->payload<zelv::matrix<double>>().data()[0] = 7;
    EXPECT_EQ(b->as_double(), 42.0);
    // A third evaluation shows that writing 7 into a changed neither b nor whatever the node keeps
    // for later calls.
    EXPECT_EQ(zelv::number_literal_value(shared, error)->as_double(), 42.0);
}

TEST(Literals, TextAndCellLiterals) {
    session s;
    s.run("a = 'abc'; b = \"abc\"; c = ''; d = {1, 'a'}; e = {};");
    EXPECT_EQ(s.variable("a")->type(), zelv::ZA_CHAR);
    // A char literal is a row with one column per character, while the double-quoted form below is
    // a single string element.
    EXPECT_EQ(s.variable("a")->payload<zelv::matrix<char>>().cols(), 3);
    EXPECT_EQ(s.variable("b")->type(), zelv::ZA_STRING);
    EXPECT_EQ(s.variable("b")->payload<zelv::matrix<std::string>>().size(), 1);
    EXPECT_EQ(s.variable("c")->payload<zelv::matrix<char>>().rows(), 0);
    EXPECT_EQ(s.variable("d")->type(), zelv::ZA_CELL);
    EXPECT_EQ(s.variable("e")->type(), zelv::ZA_CELL);
    // An element that yields no value fails the whole literal, so f is never assigned.
    auto r = s.run("f = {1, noout()}");
    EXPECT_EQ(r.err, "存在返回空值的分支，无法完成运算。\n\n");
    EXPECT_FALSE(s.variable("f"));
}

}  // namespace

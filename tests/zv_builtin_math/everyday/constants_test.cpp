// pi, e, i, j, realmax, realmin, flintmax, nzmax and eps.
#include <bit>
#include <cstdint>

#include "everyday_support.hpp"

namespace {

using namespace everyday_test;

// Gives the exact bit pattern of the first element, so a constant that is off in its last bit
// fails. The payload must be a double matrix.
std::uint64_t bits(const std::shared_ptr<za_obj>& v) { return std::bit_cast<std::uint64_t>(v->payload<zelv::matrix<double>>()[0]); }
// The same for results of class single; reading a double result through it would use the wrong
// payload type.
std::uint32_t bits_single(const std::shared_ptr<za_obj>& v) {
    return std::bit_cast<std::uint32_t>(v->payload<zelv::matrix<float>>()[0]);
}

TEST(Constants, ScalarsAndBits) {
    EXPECT_EQ(bits(call("pi", {})), 0x400921FB54442D18ull);
    EXPECT_EQ(bits(call("e", {})), 0x4005BF0A8B145769ull);
    for (const char* name : {"i", "j", "builtin::i"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(describe_call(name, {}), "complex double 1x1 [(0,1)]");
        // Negative zero compares equal to zero, so the sign of the real part needs a check of its
        // own.
        EXPECT_FALSE(std::signbit(call(name, {})->payload<zelv::matrix<std::complex<double>>>()[0].real()));
    }
    EXPECT_EQ(failure("e", {num(2)}), "输入参数过多。");
    // Both counts are wrong here, and the message about inputs is the one expected, which fixes
    // the order of the two checks.
    EXPECT_EQ(failure("pi", {num(1)}, 2), "输入参数过多。");
    EXPECT_EQ(failure("pi", {}, 2), "输出参数过多。");
}

TEST(FloatLimits, ValuesAndForms) {
    EXPECT_EQ(bits(call("realmax", {})), 0x7FEFFFFFFFFFFFFFull);
    // The lowest exponent bit alone is set, which makes this the smallest normal double; subnormal
    // values are smaller still.
    EXPECT_EQ(bits(call("realmin", {})), 0x0010000000000000ull);
    EXPECT_EQ(bits(call("Realmin", {chars("double")})), 0x0010000000000000ull);
    EXPECT_EQ(bits_single(call("realmax", {chars("single")})), 0x7F7FFFFFu);
    EXPECT_EQ(bits_single(call("Realmin", {str("single")})), 0x00800000u);
    // A complex prototype makes the result complex, with the limit in the real part and zero in
    // the imaginary part.
    EXPECT_EQ(describe_call("realmin", {chars("like"), scalar(std::complex<double>(1, 1))}),
              "complex double 1x1 [(2.2250738585072014e-308,0)]");
    EXPECT_EQ(describe_call("realmax", {chars("like"), scalar(1.0f)}), "single 1x1 [3.4028234663852886e+38]");
    // The prototype gives only its class: a 2x2 array still yields a scalar.
    EXPECT_EQ(describe_call("realmax", {chars("like"), mat<double>(2, 2, {0, 0, 0, 0})}),
              "double 1x1 [1.7976931348623157e+308]");
    // A sparse prototype gives a sparse scalar, so the value is stored as the single entry of a
    // 1x1 matrix.
    EXPECT_EQ(describe_call("realmin", {chars("like"), sparse_scalar<double>(zelv::ZA_SPARSE_DOUBLE, 1.0)}),
              "sparse double 1x1 nzmax 1 jc [0 1] ir [0] pr [2.2250738585072014e-308]");
    EXPECT_EQ(describe_call("realmin", {chars("like"), sparse_scalar(zelv::ZA_SPARSE_COMPLEX_SINGLE, std::complex<float>(1, 0))}),
              "sparse complex single 1x1 nzmax 1 jc [0 1] ir [0] pr [(1.1754943508222875e-38,0)]");
    // The message depends on the number of inputs first. A lone argument that is not an accepted
    // type name gets m1, two arguments without 'like' in front get m2, and an unsupported
    // prototype class gets m3.
    const char* m1 = "参数 1 必须是合法的类型名，例如 'double' 或者 'single'";
    const char* m2 = "当有两个输入参数时，参数 1 必须为 'like'";
    const char* m3 = "参数 2 的数据类型不支持。";
    struct Case { std::vector<value> in; const char* expected; };
    // Both the class names and 'like' must match exactly, so a different case such as 'Single' or
    // a shortened 'lik' is refused. Three inputs are rejected by their count.
    const Case cases[] = {
        {{chars("Single")}, m1}, {{chars("int8")}, m1}, {{chars("complex double")}, m1}, {{chars("")}, m1},
        {{num(2)}, m1},          {{num(2), chars("single")}, m2}, {{chars("LIKE"), num(1)}, m2},
        {{chars("lik"), num(1)}, m2}, {{chars("double"), chars("single")}, m2},
        {{chars("like"), scalar<signed char>(1)}, m3}, {{chars("like"), scalar(true)}, m3},
        {{chars("like"), chars("a")}, m3}, {{num(1), num(2), num(3)}, "输入参数过多。"},
    };
    for (const Case& c : cases) EXPECT_EQ(failure("realmax", c.in), c.expected);
    EXPECT_EQ(failure("realmax", {}, 2), "输出参数过多。");
}

TEST(Flintmax, Precisions) {
    // These are 2^53 for double and 2^24 for single, up to which every integer is represented
    // exactly.
    EXPECT_EQ(describe_call("flintmax", {}), "double 1x1 [9007199254740992]");
    EXPECT_EQ(describe_call("flintmax", {chars("double")}), "double 1x1 [9007199254740992]");
    EXPECT_EQ(describe_call("flintmax", {str("single")}), "single 1x1 [16777216]");
    const char* bad_word = "参数 1 必须 \"single\" 或 \")double\"。";
    for (const char* w : {"Single", "", "doubles"}) EXPECT_EQ(failure("flintmax", {chars(w)}), bad_word);
    EXPECT_EQ(failure("flintmax", {num(1)}), "参数 1 必须为字符串。");
    EXPECT_EQ(failure("flintmax", {chars("double"), chars("single")}), "输入参数过多。");
}

TEST(Nzmax, Counts) {
    // For a dense array the count is its number of elements, zeros included, so twelve zeros give
    // 12.
    EXPECT_EQ(call("nzmax", {mat<double>(3, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})})->as_double(), 12);
    EXPECT_EQ(call("nzmax", {empty_double(0, 5)})->as_double(), 0);
    EXPECT_EQ(call("nzmax", {chars("abc")})->as_double(), 3);
    EXPECT_EQ(call("nzmax", {nd<signed char>({2, 3, 4}, std::vector<signed char>(24, 1))})->as_double(), 24);
    const value s = sparse_scalar<double>(zelv::ZA_SPARSE_DOUBLE, 1.0);
    // For a sparse array only stored entries count: a 2x2 matrix of zeros stores none, while 2x3
    // ones store all six.
    EXPECT_EQ(call("nzmax", {call("zeros", {num(2), chars("like"), s})})->as_double(), 0);
    EXPECT_EQ(call("nzmax", {call("ones", {num(2), num(3), chars("like"), s})})->as_double(), 6);
    EXPECT_EQ(failure("nzmax", {sparse_scalar<bool>(zelv::ZA_SPARSE_LOGICAL, true)}),
              "不支持的输入类型。应为数值类型的稠密或稀疏矩阵。");
    EXPECT_EQ(failure("nzmax", {str("x")}), "不支持的输入类型。应为数值类型的稠密或稀疏矩阵。");
    EXPECT_EQ(failure("nzmax", {}), "输入参数过少。");
    EXPECT_EQ(failure("nzmax", {num(1), num(2)}, 2), "输入参数过多。");
}

TEST(Eps, SpacingAndForms) {
    struct Case { std::vector<value> in; const char* expected; };
    // For a number the answer is the gap from its magnitude to the next larger value of its class.
    // At 1000, between 2^9 and 2^10, that is 2^(9-52) = 2^-43, about 1.137e-13, and -2 gives the
    // same as 2. Zero gives the smallest subnormal, and infinities give NaN. After 'like' the
    // prototype's value is ignored: a sparse 3 yields the gap at 1, not the one at 3.
    const Case cases[] = {
        {{}, "double 1x1 [2.2204460492503131e-16]"},
        {{str("double")}, "double 1x1 [2.2204460492503131e-16]"},
        {{chars("single")}, "single 1x1 [1.1920928955078125e-07]"},
        {{num(1)}, "double 1x1 [2.2204460492503131e-16]"},
        {{mat<double>(1, 4, {2, 0.5, -2, 1000})},
         "double 1x4 [4.4408920985006262e-16 1.1102230246251565e-16 4.4408920985006262e-16 1.1368683772161603e-13]"},
        {{num(0)}, "double 1x1 [4.9406564584124654e-324]"},
        {{scalar(0.0f)}, "single 1x1 [1.4012984643248171e-45]"},
        {{num(1.7976931348623157e308)}, "double 1x1 [1.9958403095347198e+292]"},
        {{mat<double>(1, 3, {INFINITY, -INFINITY, NAN})}, "double 1x3 [nan nan nan]"},
        {{scalar(std::complex<double>(3, 4))}, "double 1x1 [8.8817841970012523e-16]"},
        {{sparse_scalar<double>(zelv::ZA_SPARSE_DOUBLE, 1.0)}, "double 1x1 [2.2204460492503131e-16]"},
        {{chars("like"), scalar(std::complex<float>(1, 0))}, "complex single 1x1 [(1.1920928955078125e-07,0)]"},
        {{chars("like"), sparse_scalar<double>(zelv::ZA_SPARSE_DOUBLE, 3.0)},
         "sparse double 1x1 nzmax 1 jc [0 1] ir [0] pr [2.2204460492503131e-16]"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe_call("eps", c.in), c.expected);
    EXPECT_EQ(failure("eps", {chars("Double")}), "datatype 必须为 'single' 或 'double'。");
    // Integer and logical classes have no such spacing and get the same message, whether passed
    // directly or as a prototype.
    EXPECT_EQ(failure("eps", {scalar<int>(1)}), "只支持输入浮点类型的数据。");
    EXPECT_EQ(failure("eps", {chars("LIKE"), num(1)}), "输入两个参数时，第一个参数必须是'like'。");
    EXPECT_EQ(failure("eps", {chars("like"), scalar(true)}), "只支持输入浮点类型的数据。");
    EXPECT_EQ(failure("eps", {num(1), num(2), num(3)}), "输入参数过多。");
}

}  // namespace

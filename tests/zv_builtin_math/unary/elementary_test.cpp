// The one-input elementwise builtins: the same bits on serial and parallel loops for every
// builtin and floating class, sparse inputs with free slots and stored zeros, the complex
// special values that come from the full complex quotient, the output slot holding the input,
// refusals that leave the output alone, and the size check of filled sparse results.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include "../arith_support.hpp"

namespace {

using namespace arith_test;
using zelv::matrix;
using zelv::sparse_matrix;
using zelv::internal::elementwise_execution;
using zelv::internal::elementwise_execution_scope;
using cd = std::complex<double>;

constexpr double inf = std::numeric_limits<double>::infinity();

// An n x 1 operand whose element i, counted from 0, is make(i). The type code and the matrix both
// follow from T, so payload<matrix<T>> fits the object.
template <class T> value dense(long n, T (*make)(long)) {
    auto* m = new matrix<T>(std::vector<long>{n, 1});
    for (long i = 0; i < n; ++i) (*m)[i] = make(i);
    return std::make_shared<const za_obj>(za_obj(zelv::matrix_elem_traits<T>::code, m));
}

// Values lie between -3 and 3.25 with both signs, so log and sqrt also meet negative operands.
// Dropping the 0.25 at multiples of 17 makes element 0 exactly zero.
double real_sample(long i) { return 3.0 * std::sin(double(i)) + (i % 17 == 0 ? 0.0 : 0.25); }
float single_sample(long i) { return static_cast<float>(real_sample(i)); }
cd complex_sample(long i) { return {real_sample(i), std::cos(double(i))}; }
std::complex<float> complex_single_sample(long i) { return {single_sample(i), float(std::cos(double(i)))}; }

// A triplet is value, column, row, counted from 0: {0.5, 0, 2} is 0.5 in the first column, third
// row.
value sparse_value(long rows, long cols, std::vector<zelv::triplet<double>> t) {
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, new sparse_matrix<double>(t, rows, cols)));
}

// The scope object lives until the call has returned, so the mode holds for the whole builtin and
// ends with this function.
std::shared_ptr<za_obj> call_in(elementwise_execution mode, const char* name, value x) {
    elementwise_execution_scope scope(mode);
    return call(name, {x});
}

// memcmp tells -0 from 0 and lets equal NaNs pass, neither of which == does. The dimensions are
// compared first, because the byte count comes from x alone and would overrun a smaller y.
template <class T> bool same_bits(const za_obj& x, const za_obj& y) {
    const auto& a = x.payload<matrix<T>>();
    const auto& b = y.payload<matrix<T>>();
    return a.dim_vec() == b.dim_vec() && std::memcmp(a.data(), b.data(), sizeof(T) * a.size()) == 0;
}

// The types must agree before a payload is read as a matrix of one class. A type outside the four
// dense floating ones counts as different, so an unexpected result class fails the test instead of
// passing unchecked.
bool same_payload_bits(const za_obj& a, const za_obj& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case zelv::ZA_DOUBLE: return same_bits<double>(a, b);
    case zelv::ZA_SINGLE: return same_bits<float>(a, b);
    case zelv::ZA_COMPLEX_DOUBLE: return same_bits<cd>(a, b);
    case zelv::ZA_COMPLEX_SINGLE: return same_bits<std::complex<float>>(a, b);
    default: return false;
    }
}

TEST(ElementaryLoops, SerialAndParallelGiveTheSameBits) {
    const char* names[] = {"sin", "cos", "tan", "sec", "csc", "cot", "sinh", "cosh", "tanh", "sech", "csch",
                           "coth", "asinh", "exp", "expm1", "log", "log10", "log2", "log1p", "sqrt",
                           "deg2rad", "rad2deg", "abs", "real", "imag"};
    // Above every threshold, with an odd count so that the shares of the threads differ.
    const long n = 10007;
    // One operand per floating class, real and complex, so the 25 names give 100 serial and
    // parallel pairs.
    const value operands[] = {dense<double>(n, real_sample), dense<float>(n, single_sample),
                              dense<cd>(n, complex_sample), dense<std::complex<float>>(n, complex_single_sample)};
    for (const char* name : names) {
        for (const value& x : operands) {
            SCOPED_TRACE(std::string(name) + " of " + x->brief_type_str());
            const auto serial = call_in(elementwise_execution::serial, name, x);
            const auto parallel = call_in(elementwise_execution::parallel, name, x);
            EXPECT_TRUE(same_payload_bits(*serial, *parallel));
        }
    }
}

TEST(ElementarySparse, FreeSlotsAreNotEntriesAndStoredZerosAreDropped) {
    // Column 1 stores 2 and 0.5, column 2 nothing, column 3 stores -1 and an explicit zero.
    auto* s = new sparse_matrix<double>(std::vector<zelv::triplet<double>>{{2, 0, 0}, {0.5, 0, 2}, {-1, 2, 1}, {7, 2, 2}},
                                        3, 3);
    // Overwrites the 7 of the last triplet, which leaves its slot in place as a stored zero.
    s->set_value(2, 2, 0.0);
    // Free slots between the columns, holding values that are no entries.
    s->reserve(std::vector<long>{2, 2, 2});
    // jce()[0] is the end of the first column's entries and jc()[1] the start of the second
    // column, so 99 lands only in the gap between them. A loop that ran from jc to jc instead of
    // stopping at jce would take these as entries and change both the count and the values.
    for (long k = 0; k < s->jc()[3]; ++k)
        if (k >= s->jce()[0] && k < s->jc()[1]) s->pr()[k] = 99;
    const value x = std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, s));
    struct Case {
        const char* name;
        std::string full;
        long stored;
    };
    // The full text runs down the columns. sin and abs map 0 to 0, so of the four stored entries
    // the zero is dropped and 3 remain. cos maps 0 to 1, so the empty places and the stored zero
    // all become 1 and 3 x 3 = 9 entries are stored.
    const Case cases[] = {
        {"sin", num(std::sin(2.0)) + " 0 " + num(std::sin(0.5)) + " 0 0 0 0 " + num(std::sin(-1.0)) + " 0", 3},
        {"cos", num(std::cos(2.0)) + " 1 " + num(std::cos(0.5)) + " 1 1 1 1 " + num(std::cos(-1.0)) + " 1", 9},
        {"abs", "2 0 0.5 0 0 0 0 1 0", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto mode : {elementwise_execution::serial, elementwise_execution::parallel}) {
            const auto r = call_in(mode, c.name, x);
            ASSERT_EQ(r->type(), zelv::ZA_SPARSE_DOUBLE);
            const auto& m = r->payload<sparse_matrix<double>>();
            // The count needs its own check: a zero that was kept and one that was dropped look
            // the same in the full matrix.
            EXPECT_EQ(m.nnz(), c.stored);
            std::string full;
            const auto f = m.to_full();
            for (long i = 0; i < f.size(); ++i) full += (i ? " " : "") + num(f(i));
            EXPECT_EQ(full, c.full);
        }
    }
}

// Complex results whose values come from the full complex quotient and product.
TEST(ElementaryComplex, SpecialValues) {
    struct Case {
        const char* name;
        cd in;
        std::string expected;
    };
    // cos(0+0i) is 1-0i, and dividing it by sin(0+0i) = 0+0i gives (inf,nan) for cot; a real part
    // of -0 turns the infinity negative. At 1000 the hyperbolic parts overflow and the quotients
    // go to signed zeros. For sqrt, the -0 imaginary part picks the lower side of the cut, hence
    // -2i. For log1p it does not: adding 1+0i makes the zero positive, so the angle of -2 is +pi.
    const Case cases[] = {
        {"cot", {0, 0}, "(inf,nan)"},
        {"csc", {0, 0}, "(inf,nan)"},
        {"coth", {0, 0}, "(inf,nan)"},
        {"csch", {0, 0}, "(inf,nan)"},
        {"cot", {-0.0, 0}, "(-inf,nan)"},
        {"csc", {0, 1000}, "(0,-0)"},
        {"sec", {0, 1000}, "(0,0)"},
        {"csch", {1000, 0}, "(0,0)"},
        {"sech", {0, 0}, "(1,0)"},
        {"cos", {0, 0}, "(1,-0)"},
        {"sinh", {5, inf}, "(nan,nan)"},
        {"sinh", {inf, 1}, "(inf,inf)"},
        {"log", {0, 0}, "(-inf,0)"},
        {"log", {-0.0, 0}, "(-inf,3.1415926535897931)"},
        {"log10", {0, 0}, "(-inf,0)"},
        {"log2", {0, 0}, "(-inf,0)"},
        {"log2", {-4, 0}, "(2,4.5323601418271942)"},
        {"sqrt", {-4, -0.0}, "(0,-2)"},
        {"log1p", {-3, -0.0}, "(0.69314718055994529,3.1415926535897931)"},
        {"expm1", {0, 3.141592653589793}, "(-2,1.2246467991473532e-16)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of (" + num(c.in.real()) + "," + num(c.in.imag()) + ")");
        const auto r = call(c.name, {cplx(c.in.real(), c.in.imag())});
        ASSERT_EQ(r->type(), zelv::ZA_COMPLEX_DOUBLE);
        const cd y = r->payload<matrix<cd>>()(0);
        // Signed zeros are part of the value.
        auto part = [](double v) { return v == 0 ? (std::signbit(v) ? std::string("-0") : std::string("0")) : num(v); };
        EXPECT_EQ("(" + part(y.real()) + "," + part(y.imag()) + ")", c.expected);
    }
}

// The filled value of a sparse complex input comes from the rule at 0 + 0i.
TEST(ElementarySparse, FilledComplexValues) {
    // No entry is stored, so whatever the results hold comes from the fill.
    auto* s = new sparse_matrix<cd>(2, 2, 0);
    const value x = std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_COMPLEX_DOUBLE, s));
    const auto c = call("cos", {x});
    ASSERT_EQ(c->type(), zelv::ZA_SPARSE_COMPLEX_DOUBLE);
    const auto& cm = c->payload<sparse_matrix<cd>>();
    // All 2 x 2 places must be stored; this also guards the read of pr()[3] below.
    ASSERT_EQ(cm.nnz(), 4);
    EXPECT_EQ(cm.pr()[3].real(), 1.0);
    // cos(0+0i) has the imaginary part -0, which a comparison with 0 would not tell from +0.
    EXPECT_TRUE(std::signbit(cm.pr()[3].imag()));
    const auto t = call("cot", {x});
    const auto& tm = t->payload<sparse_matrix<cd>>();
    ASSERT_EQ(tm.nnz(), 4);
    EXPECT_EQ(tm.pr()[0].real(), inf);
    EXPECT_TRUE(std::isnan(tm.pr()[0].imag()));
}

// x = f(x): the output slot is the input value itself, or shares its payload.
TEST(ElementaryOutput, SlotHoldingTheInput) {
    for (const char* name : {"sin", "log", "abs", "sqrt"}) {
        SCOPED_TRACE(name);
        // One object stands in both lists below, so a builtin that wrote its output before it had
        // finished reading would spoil its own input. The -1 takes log and sqrt off the real line,
        // where the result may not fit the input's class.
        auto v = std::make_shared<za_obj>(*mat<double>(1, 3, {-1, 4, 9}));
        std::vector<value> in{v};
        std::vector<std::shared_ptr<za_obj>> out{v};
        zelv::lookup_builtin_function(name)(in, out);
        // The reference comes from a fresh matrix, since v no longer holds the input by now.
        const auto expected = call(name, {mat<double>(1, 3, {-1, 4, 9})});
        EXPECT_EQ(text(*v), text(*expected));

        // A shared payload is not written through.
        const value original = mat<double>(1, 3, {-1, 4, 9});
        // Here the two objects are distinct but the copy shares the matrix. Only the input is
        // checked: it must still read -1 4 9 after the output has been replaced.
        auto shared = std::make_shared<za_obj>(*original);
        std::vector<value> in2{original};
        std::vector<std::shared_ptr<za_obj>> out2{shared};
        zelv::lookup_builtin_function(name)(in2, out2);
        EXPECT_EQ(text(*original), "-1 4 9");
    }
}

TEST(ElementaryOutput, RefusalsLeaveTheOutputAlone) {
    struct Case {
        const char* name;
        value in;
        std::size_t outputs;
    };
    // Refused in turn: an integer class, a negative value for reallog, a sparse input for sqrt, a
    // second output for abs, the two-output log2 of an integer, and text for imag.
    const Case cases[] = {
        {"sin", scalar<signed char>(1), 1}, {"reallog", scalar(-1.0), 1}, {"sqrt", sparse_value(1, 1, {{4, 0, 0}}), 1},
        {"abs", scalar(1.0), 2},            {"log2", scalar<int>(3), 2},  {"imag", str("a"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<za_obj>> out;
        // Each slot starts as 7, so a 7 afterwards shows that the builtin threw before it wrote to
        // any of the outputs.
        for (std::size_t k = 0; k < c.outputs; ++k) out.push_back(std::make_shared<za_obj>(7.0));
        std::vector<value> in{c.in};
        EXPECT_THROW(zelv::lookup_builtin_function(c.name)(in, out), std::invalid_argument);
        for (const auto& o : out) EXPECT_EQ(text(*o), "7");
    }
}

// A filled result needs rows x cols entries: a count beyond what can exist is the
// out-of-memory error, raised before the output changes.
TEST(ElementarySparse, FilledResultTooLarge) {
    // With a 64-bit long this is 2^62 - 1 rows; four columns make 2^64 - 4 places, beyond the
    // largest long. The input itself stores no entries, so it can be built.
    const long huge = std::numeric_limits<long>::max() / 2;
    const value x = std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, new sparse_matrix<double>(huge, 4, 0)));
    // These are nonzero at 0 (1 for cos, exp and sec, an infinity for log and cot), so their
    // results have to be filled.
    for (const char* name : {"cos", "exp", "log", "sec", "cot"}) {
        SCOPED_TRACE(name);
        std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>(7.0)};
        std::vector<value> in{x};
        EXPECT_THROW(zelv::lookup_builtin_function(name)(in, out), std::bad_alloc);
        EXPECT_EQ(text(*out[0]), "7");
    }
    // Keeping the pattern needs no more than the stored entries.
    EXPECT_EQ(call("sin", {x})->type(), zelv::ZA_SPARSE_DOUBLE);
}

TEST(ElementaryAbs, DurationKeepsItsFormat) {
    auto* d = new zelv::duration(std::vector<long>{1, 3});
    d->data()(0) = -3600000;
    d->data()(1) = 1500;
    // A test such as x < 0 ? -x : x would keep this sign, as -0 is not below 0; the signbit check
    // further down catches that.
    d->data()(2) = -0.0;
    ASSERT_TRUE(d->set_format("mm:ss"));
    const value x = std::make_shared<const za_obj>(za_obj(zelv::ZA_DURATION, d));
    const auto r = call("abs", {x});
    ASSERT_EQ(r->type(), zelv::ZA_DURATION);
    const auto& m = r->payload<zelv::duration>();
    EXPECT_EQ(m.get_format(), "mm:ss");
    EXPECT_EQ(m.data()(0), 3600000);
    EXPECT_EQ(m.data()(1), 1500);
    EXPECT_FALSE(std::signbit(m.data()(2)));
    // The input shares nothing that was written: its negative value is still there.
    EXPECT_EQ(x->payload<zelv::duration>().data()(0), -3600000);
}

TEST(ElementaryAbs, UnsignedInputIsSharedAndCharBytesAreSigned) {
    // abs changes no unsigned value, so the result is expected to hold the very same payload
    // pointer and not an equal copy.
    const value u = mat<unsigned char>(1, 2, {0, 255});
    EXPECT_EQ(call("abs", {u})->payload_ptr(), u->payload_ptr());
    // Read as signed bytes these are -1, -127, -128 and 97. The magnitude 128 does not fit a
    // signed byte and wraps back, so -128 stays -128 although the result is double. The closing 0
    // only ends the string.
    const char bytes[] = {'\xff', '\x81', '\x80', 'a', 0};
    const auto r = call("abs", {chars(bytes)});
    EXPECT_EQ(r->type(), zelv::ZA_DOUBLE);
    EXPECT_EQ(text(*r), "1 127 -128 97");
}

}  // namespace

namespace {

// [F, E] = log2(X) splits the real parts; both outputs have the input's precision.
TEST(ElementaryLog2, MantissaAndExponent) {
    struct Case {
        value in;
        int type;
        std::string f, e;
    };
    // Each x equals f * 2^e with |f| from 0.5 up to but not including 1: 3 = 0.75 * 2^2 and -6 =
    // -0.75 * 2^3. Zero gives 0 and 0. Only the real part of a complex input counts, so 3+4i
    // splits like 3. Infinity and NaN stay in f with exponent 0, a value that std::frexp itself
    // leaves unspecified. The smallest subnormal, 2^-1074, is 0.5 * 2^-1073.
    const Case cases[] = {
        {mat<double>(1, 5, {1, 0.5, 3, 0, -6}), zelv::ZA_DOUBLE, "0.5 0.5 0.75 0 -0.75", "1 0 2 0 3"},
        {cplx(3, 4), zelv::ZA_DOUBLE, "0.75", "2"},
        {cplxf(-8, 1), zelv::ZA_SINGLE, "-0.5", "4"},
        {mat<float>(1, 3, {8, INFINITY, NAN}), zelv::ZA_SINGLE, "0.5 inf nan", "4 0 0"},
        {scalar(std::ldexp(1.0, -1074)), zelv::ZA_DOUBLE, "0.5", "-1073"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(*c.in));
        // Two slots ask for the split; with a single one log2 returns the logarithm.
        std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>(), std::make_shared<za_obj>()};
        std::vector<value> in{c.in};
        zelv::lookup_builtin_function("log2")(in, out);
        EXPECT_EQ(out[0]->type(), c.type);
        EXPECT_EQ(out[1]->type(), c.type);
        EXPECT_EQ(text(*out[0]), c.f);
        EXPECT_EQ(text(*out[1]), c.e);
    }
}

}  // namespace

#include <zelvara/zv_worker/help_registry.hpp>

namespace {

// Every builtin answers under its name and under "builtin::" + name, and has its help.
TEST(ElementaryRegistration, NamesAliasesAndHelp) {
    struct Row {
        const char* name;
        const char* help;
    };
    // A null help text means that only the presence of help is checked, not its wording.
    const Row rows[] = {
        {"sin", "sin 参数的正弦，以弧度为单位。"}, {"tan", "tan 参数的正切，以弧度为单位。"},
        {"sec", "sec 参数的正割，以弧度为单位。"}, {"sinh", "sinh 双曲正弦，所有的角度都以弧度表示。"},
        {"tanh", "tanh 双曲正切，所有的角度都以弧度表示。"}, {"sech", "sech 双曲正割，所有的角度都以弧度表示。"},
        {"rad2deg", "rad2deg 将角从以弧度为单位转换为以度为单位"}, {"log", "log 自然对数。"},
        {"reallog", "非负实数数组的自然对数"}, {"log10", "log10 常用对数，该函数同时接受实数和复数输入。"},
        {"log1p", "log1p 针对较小的 x 值正确计算 log(1+x)。"}, {"sqrt", "sqrt 平方根。"}, {"real", "real 复数的实部。"},
        {"abs", nullptr}, {"imag", nullptr}, {"realsqrt", nullptr}, {"exp", nullptr}, {"expm1", nullptr},
        {"log2", nullptr}, {"cos", nullptr}, {"csc", nullptr}, {"cot", nullptr}, {"cosh", nullptr},
        {"csch", nullptr}, {"coth", nullptr}, {"asinh", nullptr}, {"deg2rad", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        zelv::BuiltinFunction f = nullptr, alias = nullptr;
        ASSERT_TRUE(zelv::lookup_shared_function(r.name, f));
        ASSERT_TRUE(zelv::lookup_shared_function((std::string("builtin::") + r.name).c_str(), alias));
        // Both names must lead to the same function pointer, not merely to functions that behave
        // alike.
        EXPECT_EQ(f, alias);
        const char* help = zelv::lookup_help(r.name);
        ASSERT_NE(help, nullptr);
        // The first character of the help is skipped and the text cut at the next newline, so only
        // the opening line is compared. Without a newline the whole rest is taken, as substr
        // accepts npos as a length.
        std::string first(help + 1);
        first = first.substr(0, first.find('\n'));
        if (r.help) {
            EXPECT_EQ(first, r.help);
        }
    }
}

}  // namespace

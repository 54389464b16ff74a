// zeros, ones, true, false, eye, Inf, NaN and the constructor argument parser.
#include "constructors/positional_format.hpp"
#include "everyday_support.hpp"

namespace {

using namespace everyday_test;

// The name is both the function to call and the trace label. The expected text is a borrowed
// pointer, so any string behind it must outlive the table.
struct Case {
    const char* name;
    std::vector<value> in;
    const char* expected;
};

// Turns an exception into text starting with "error: ", so results and refusals are compared in
// the same way and one bad row does not stop the rest.
void run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string got;
        try {
            got = describe_call(c.name, c.in);
        } catch (const std::exception& e) {
            got = std::string("error: ") + e.what();
        }
        EXPECT_EQ(got, c.expected);
    }
}

// The stored 5 is unlike the values the constructors fill in, so a result that copied the
// prototype's value would show up.
value sparse1() { return sparse_scalar<double>(zelv::ZA_SPARSE_DOUBLE, 5.0); }
value sparse_true() { return sparse_scalar<bool>(zelv::ZA_SPARSE_LOGICAL, true); }

TEST(Constructors, SizesAndClasses) {
    // Elements are listed by columns, which is why eye(2, 3) reads 1 0 0 1 0 0. One size n means n
    // by n, negative sizes become 0, and a trailing size of 1 past the second is dropped, so 2, 3,
    // 1 gives 2x3. Here 'like' may be shortened and in another case, as 'LI' and 'l' show, and the
    // prototype's value does not matter.
    run({
        {"zeros", {}, "double 1x1 [0]"},
        {"ones", {}, "double 1x1 [1]"},
        {"true", {}, "logical 1x1 [1]"},
        {"false", {}, "logical 1x1 [0]"},
        {"zeros", {num(2), num(3), chars("int8")}, "int8 2x3 [0 0 0 0 0 0]"},
        {"ones", {num(2), chars("complex double")}, "complex double 2x2 [(1,0) (1,0) (1,0) (1,0)]"},
        {"ones", {num(1), num(2), chars("uint16")}, "uint16 1x2 [1 1]"},
        {"ones", {num(2), chars("like"), scalar(std::complex<float>(0, 1))},
         "complex single 2x2 [(1,0) (1,0) (1,0) (1,0)]"},
        {"ones", {num(1), num(2), chars("LI"), scalar<signed char>(3)}, "int8 1x2 [1 1]"},
        {"zeros", {num(2), num(3), num(1)}, "double 2x3 [0 0 0 0 0 0]"},
        {"zeros", {num(2), num(-1)}, "double 2x0 []"},
        {"ones", {num(-3)}, "double 0x0 []"},
        {"ones", {mat<double>(1, 3, {2, 1, 2})}, "double 2x1x2 [1 1 1 1]"},
        {"zeros", {empty_double(0, 0)}, "double 0x0 []"},
        {"ones", {num(2), empty_double(0, 0)}, "double 2x0 []"},
        {"true", {num(2), num(1)}, "logical 2x1 [1 1]"},
        {"false", {num(1), num(1), num(1), num(1), num(1), num(2)}, "logical 1x1x1x1x1x2 [0 0]"},
        {"false", {num(2), chars("like"), scalar(true)}, "logical 2x2 [0 0 0 0]"},
        {"false", {chars("like"), scalar(true)}, "logical 1x1 [0]"},
        {"eye", {}, "double 1x1 [1]"},
        {"eye", {num(2), num(3)}, "double 2x3 [1 0 0 1 0 0]"},
        {"eye", {num(3), num(2)}, "double 3x2 [1 0 0 0 1 0]"},
        {"eye", {mat<double>(1, 2, {2, 3})}, "double 2x3 [1 0 0 1 0 0]"},
        {"eye", {num(2), chars("logical")}, "logical 2x2 [1 0 0 1]"},
        {"eye", {num(2), num(-1)}, "double 2x0 []"},
        {"eye", {num(2), chars("l"), scalar(1.0f)}, "single 2x2 [1 0 0 1]"},
        {"eye", {num(2), num(3), chars("int32")}, "int32 2x3 [1 0 0 1 0 0]"},
        {"inf", {num(2), num(3)}, "double 2x3 [inf inf inf inf inf inf]"},
        {"Inf", {mat<double>(1, 3, {1, 2, 2})}, "double 1x2x2 [inf inf inf inf]"},
        {"inf", {num(-2), num(3)}, "double 0x3 []"},
        {"inf", {num(1), chars("complex double")}, "complex double 1x1 [(inf,0)]"},
        {"inf", {num(1), num(2), chars("like"), scalar(std::complex<double>(1, 2))}, "complex double 1x2 [(inf,0) (inf,0)]"},
        {"NaN", {num(1), num(2)}, "double 1x2 [nan nan]"},
        {"nan", {num(1), chars("single")}, "single 1x1 [nan]"},
    });
}

TEST(Constructors, SparseResults) {
    // The jc array holds running entry counts, one more than there are columns. Ones of size 2x3
    // store two entries per column, giving 0 2 4 6. The identity stores min(rows, columns)
    // entries, so the third column of a 2x3 one is empty and jc ends in 2 2. A negative row count
    // becomes 0 while the three columns keep their four jc values.
    run({
        {"zeros", {num(2), chars("like"), sparse1()}, "sparse double 2x2 nzmax 0 jc [0 0 0] ir [] pr []"},
        {"ones", {num(2), num(3), chars("like"), sparse1()},
         "sparse double 2x3 nzmax 6 jc [0 2 4 6] ir [0 1 0 1 0 1] pr [1 1 1 1 1 1]"},
        {"ones", {num(0), num(3), chars("like"), sparse1()}, "sparse double 0x3 nzmax 0 jc [0 0 0 0] ir [] pr []"},
        {"ones", {num(-2), num(3), chars("like"), sparse1()}, "sparse double 0x3 nzmax 0 jc [0 0 0 0] ir [] pr []"},
        {"true", {num(2), chars("like"), sparse_true()}, "sparse logical 2x2 nzmax 4 jc [0 2 4] ir [0 1 0 1] pr [1 1 1 1]"},
        {"false", {num(2), num(3), chars("like"), sparse_true()}, "sparse logical 2x3 nzmax 0 jc [0 0 0 0] ir [] pr []"},
        {"eye", {num(2), num(3), chars("like"), sparse1()}, "sparse double 2x3 nzmax 2 jc [0 1 2 2] ir [0 1] pr [1 1]"},
        {"eye", {num(3), num(2), chars("like"), sparse_true()}, "sparse logical 3x2 nzmax 2 jc [0 1 2] ir [0 1] pr [1 1]"},
        {"eye", {num(-2), num(3), chars("like"), sparse1()}, "sparse double 0x3 nzmax 0 jc [0 0 0 0] ir [] pr []"},
        {"nan", {num(2), num(3), chars("like"), sparse1()},
         "sparse double 2x3 nzmax 6 jc [0 2 4 6] ir [0 1 0 1 0 1] pr [nan nan nan nan nan nan]"},
    });
}

TEST(Constructors, Refusals) {
    // The prefix is the one that run puts in front of a caught message, so these strings must
    // start with it.
    const std::string size_msg = "error: 必须使用整数或整数向量指定大小。";
    const std::string type_msg = "error: 不支持的数据类型。";
    const std::string class_msg = "error: 不支持的 CLASSNAME 参数。请输入合法的值（例如 'double' 或 'single'）。";
    const std::string nd_sparse = "error: 不支持 N 维稀疏数组。";
    const std::string like_msg = "error: 'like' 后面的参数必须为具有支持 true 或 false 的数据类型的逻辑变量。";
    // The rows point into the strings above, which live until the end of the test. Several rows
    // fix which check wins: eye with three sizes and 'char' complains about the dimensions, not
    // the class. A size vector of three is refused for sparse results and for eye even if its last
    // entry is 1. Here 'likes' is not taken as 'like' and ends in the size message.
    const std::vector<Case> cases = {
        {"zeros", {num(2), chars("char")}, type_msg.c_str()},
        {"zeros", {num(2), chars("string")}, type_msg.c_str()},
        {"ones", {num(2), chars("cell")}, type_msg.c_str()},
        {"zeros", {num(2), chars("like"), chars("abc")}, type_msg.c_str()},
        {"zeros", {num(2), chars("Double")}, class_msg.c_str()},
        {"zeros", {num(2), num(3), num(4), chars("like"), sparse1()}, nd_sparse.c_str()},
        {"ones", {mat<double>(1, 3, {2, 3, 1}), chars("like"), sparse1()}, nd_sparse.c_str()},
        {"true", {num(2), num(3), num(4), chars("like"), sparse_true()}, nd_sparse.c_str()},
        {"true", {num(2), chars("like"), num(1)}, like_msg.c_str()},
        {"false", {num(2), chars("like"), sparse1()}, like_msg.c_str()},
        {"true", {num(2), chars("logical")}, size_msg.c_str()},
        {"false", {num(1.5)}, size_msg.c_str()},
        {"zeros", {num(2.5), num(1)}, size_msg.c_str()},
        {"zeros", {num(NAN)}, size_msg.c_str()},
        {"zeros", {mat<double>(2, 2, {1, 2, 3, 4})}, size_msg.c_str()},
        {"zeros", {num(2), chars("likes"), num(1)}, size_msg.c_str()},
        {"eye", {num(2), num(3), num(4)}, "error: eye 不支持高维数组。"},
        {"eye", {mat<double>(1, 3, {2, 3, 1})}, "error: eye 不支持高维数组。"},
        {"eye", {num(2), num(3), num(4), chars("char")}, "error: eye 不支持高维数组。"},
        {"eye", {num(2), chars("char")}, type_msg.c_str()},
        {"eye", {num(2), chars("Double")}, class_msg.c_str()},
        {"eye", {num(2), chars("like")}, class_msg.c_str()},
        {"eye", {num(2), chars("int8"), chars("like"), num(1)}, size_msg.c_str()},
        {"eye", {num(2.5)}, size_msg.c_str()},
        {"eye", {num(1), num(1), num(1), num(1), num(1)}, "error: 输入参数过多。"},
        {"inf", {num(2), chars("int8")}, type_msg.c_str()},
        {"inf", {num(2), chars("logical")}, type_msg.c_str()},
        {"nan", {num(2), chars("like"), scalar<signed char>(1)}, type_msg.c_str()},
        {"inf", {num(2), chars("Double")}, class_msg.c_str()},
        {"inf", {num(2), num(3), num(4), chars("like"), sparse1()}, nd_sparse.c_str()},
        {"inf", {num(2), chars("like"), sparse_true()}, type_msg.c_str()},
    };
    run(cases);
    // Asks for two outputs, which the table cannot express because run always uses describe_call.
    EXPECT_EQ(failure("ones", {num(2)}, 2), "输出参数过多。");
    // Sizes whose element count overflows are an allocation failure, not a corrupt array.
    struct Huge { const char* name; std::vector<value> in; };
    // With two sizes the product is 1.6e19, above the signed 64-bit limit of about 9.22e18, so a
    // wrapped count could pass for a valid size. With three sizes it is 6.4e28.
    const Huge huge[] = {
        {"zeros", {num(4e9), num(4e9), num(4e9)}},
        {"ones", {num(4e9), num(4e9), chars("like"), sparse1()}},
        {"true", {num(4e9), num(4e9), chars("like"), sparse_true()}},
        {"nan", {num(4e9), num(4e9), chars("like"), sparse1()}},
    };
    for (const Huge& h : huge) {
        SCOPED_TRACE(h.name);
        // Calls the function directly, with one output slot prepared, because run keeps only the
        // message of an exception and this test is about its type.
        std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
        std::vector<value> in = h.in;
        EXPECT_THROW(zelv::lookup_builtin_function(h.name)(in, out), std::bad_alloc);
    }
    // Asks for no output at all, the opposite limit to the two outputs above.
    EXPECT_EQ(failure("zeros", {}, 0), "输出参数过少。");
}

// The NaN constant is the positive quiet pattern, in both widths.
TEST(Constructors, NanBitPatterns) {
    // Bits are compared because a NaN is unequal to everything, itself included, so an ordinary
    // EXPECT_EQ on the values would fail.
    auto d = call("nan", {});
    EXPECT_EQ(std::bit_cast<std::uint64_t>(d->payload<zelv::matrix<double>>()[0]), 0x7FF8000000000000ull);
    auto s = call("NaN", {num(2), chars("single")});
    // A single size of 2 gives a 2x2 matrix, so all four elements are checked, not just the first.
    for (long k = 0; k < 4; ++k) EXPECT_EQ(std::bit_cast<std::uint32_t>(s->payload<zelv::matrix<float>>()[k]), 0x7FC00000u);
}

TEST(PositionalFormat, OrderAndLength) {
    // Numbered placeholders pick their argument by position, so a translated message can use them
    // in another order than they are passed; the next check swaps two of them.
    EXPECT_EQ(zelv::internal::format_positional("运算 '%1$s' 不支持输入类型为 %2$s 的变量。", "sin", "cell"),
              "运算 'sin' 不支持输入类型为 cell 的变量。");
    EXPECT_EQ(zelv::internal::format_positional("%2$s-%1$s", "a", "b"), "b-a");
    EXPECT_EQ(zelv::internal::format_positional("k=%d", 7), "k=7");
    // A 40-character argument makes the result far longer than the format, so the output size
    // cannot be taken from the format alone.
    EXPECT_EQ(zelv::internal::format_positional("%s", std::string(40, 'x')), std::string(40, 'x'));
    EXPECT_EQ(zelv::internal::format_positional("%s", ""), "");
}

}  // namespace

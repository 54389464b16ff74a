// int8 ... uint64, single, double, cast, full, func2str, superiorfloat, underlyingType and
// isUnderlyingType through the registry.
#include <cmath>
#include <limits>

#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/object.hpp>

#include "../predicates/predicate_support.hpp"

namespace {

using namespace predicate_test;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Takes the values in one list and derives the shape from it, so {1, 2} gives a 1x2 double; the
// size is cast because dimensions are long.
value row(std::vector<double> v) { return nd<double>({1, static_cast<long>(v.size())}, v); }
// Takes unsigned char so that bytes such as 0xE4 can be written in braces without a narrowing
// error. The copy into char keeps the bit pattern, which the "double" and "single" cases below
// read as a signed value: 0xE4 is 228 - 256 = -28.
value bytes(std::vector<unsigned char> b) {
    std::vector<char> c(b.begin(), b.end());
    return nd<char>({1, static_cast<long>(c.size())}, c);
}
// The cells are left as the constructor makes them; the tests use this value only for refusals,
// class names and payload sharing, so their content does not matter.
value cell_of(long rows, long cols) {
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, new zelv::cell_array(rows, cols)));
}
value strings(std::vector<std::string> texts) {
    auto* m = new zelv::matrix<std::string>(1, static_cast<long>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) (*m)[static_cast<long>(i)] = texts[i];
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_STRING, m));
}
value handle(zelv::fh_type kind, const std::string& text) {
    return std::make_shared<const za_obj>(za_obj(zelv::function_handle(kind, text)));
}
// 2x2 sparse double [a 0; 0 b]
value sparse_diag(int type, double a, double b) {
    // Compressed column layout: the entries of column j sit at positions jc[j] to jc[j+1]-1. With
    // jc {0, 1, 2}, column 0 owns entry 0 (row ir[0] = 0) and column 1 owns entry 1 (row ir[1] =
    // 1). Both entries are stored even when a or b is zero, which the Full test uses.
    const long ir[2] = {0, 1}, jc[3] = {0, 1, 2};
    const double v[2] = {a, b};
    return std::make_shared<const za_obj>(za_obj(type, new zelv::sparse_matrix<double>(2, 2, 2, ir, jc, v)));
}
value sparse_logical_diag() {
    const long ir[2] = {0, 1}, jc[3] = {0, 1, 2};
    const bool v[2] = {true, true};
    return std::make_shared<const za_obj>(
        za_obj(zelv::ZA_SPARSE_LOGICAL, new zelv::sparse_matrix<bool>(2, 2, 2, ir, jc, v)));
}
// Compares payload addresses, not contents, so it holds only when the builtin handed back the
// input's data without copying it. An equal copy would fail.
bool shares(const std::shared_ptr<za_obj>& r, const value& v) { return r->payload_ptr() == v->payload_ptr(); }

// Filled by capture() while it is installed as the core query hook. It lives as long as the
// program and capture() only appends, so a test has to clear it first.
std::string warnings;
// Picks out the flush request by its key, the only one for which arg is read as a
// stream_write_record. Any other key leaves arg untouched, and the answer is always null.
void* capture(std::string const& key, void* arg) {
    if (key == "write_io_flush") warnings += *static_cast<zelv::stream_write_record*>(arg)->text;
    return nullptr;
}

// One table row: the builtin's registry name, its single argument, and the full text that
// describe_call must return (class, shape, then elements).
struct Case { const char* name; value input; const char* expected; };

// Uses EXPECT rather than ASSERT, so one wrong row does not hide the rows after it. A failure
// prints the builtin's name and both texts, which is what tells rows with the same name apart.
void run(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) EXPECT_EQ(describe_call(c->name, {c->input}), c->expected) << c->name;
}

TEST(IntegerConversion, RoundsSaturatesAndZeroesNaN) {
    // Halves round away from zero before the range is applied: -0.5 gives -1, 2.5 gives 3, and
    // 127.5 becomes 128 and then clamps to 127 for int8. NaN becomes 0 and infinities go to the
    // limits. The uint64 results are printed as signed numbers, so 2^64 clamped to 2^64-1 reads
    // -1, and 2^63 reads -9223372036854775808. The literal 9007199254740993.0 is 2^53+1, which a
    // double cannot hold, so the input is already 9007199254740992. Integer sources clamp as well:
    // uint64 5000000000 becomes the int32 maximum.
    const Case cases[] = {
        {"int8", row({-200, -0.5, 0.5, 1.5, 2.5, 127.5, nan, inf}), "int8 1x8 [-128 -1 1 2 3 127 0 127]"},
        {"int8", row({3.3, 3.5, -2.5}), "int8 1x3 [3 4 -3]"},
        {"uint8", row({-1, -0.4, 255.5, 300}), "uint8 1x4 [0 0 255 255]"},
        {"int32", row({nan, inf, -inf}), "int32 1x3 [0 2147483647 -2147483648]"},
        {"int64", row({9223372036854775808.0, -9223372036854775808.0, 9007199254740993.0}),
         "int64 1x3 [9223372036854775807 -9223372036854775808 9007199254740992]"},
        {"uint64", row({18446744073709551616.0, -5, 9223372036854775808.0}),
         "uint64 1x3 [-1 0 -9223372036854775808]"},
        {"int32", scalar(2147483648.0f), "int32 1x1 [2147483647]"},
        {"int8", scalar<short>(-200), "int8 1x1 [-128]"},
        {"uint16", scalar<signed char>(-5), "uint16 1x1 [0]"},
        {"int32", scalar<unsigned long>(5000000000UL), "int32 1x1 [2147483647]"},
        {"int64", scalar<unsigned long>(18446744073709551615UL), "int64 1x1 [9223372036854775807]"},
        {"int16", scalar(true), "int16 1x1 [1]"},
        // Char bytes count as unsigned here; only int8 saturates them.
        {"uint8", bytes({0xE4, 0xB8, 0xAD}), "uint8 1x3 [228 184 173]"},
        {"int16", bytes({0xE4, 0xB8, 0xAD}), "int16 1x3 [228 184 173]"},
        {"int8", bytes({0xE4, 0xB8, 0xAD}), "int8 1x3 [127 127 127]"},
        {"uint32", empty_double(0, 3), "uint32 0x3 []"},
        {"int16", nd<double>({2, 1, 2}, {1.5, -1.5, 2, 3}), "int16 2x1x2 [2 -2 2 3]"},
    };
    run(std::begin(cases), std::end(cases));
}

TEST(IntegerConversion, SameClassSharesAndComplexWarnsOnce) {
    // The input is already int8, so the conversion must return the same payload rather than a
    // copy.
    const value a = scalar<signed char>(7);
    EXPECT_TRUE(shares(call("int8", {a}), a));

    warnings.clear();
    // The hook must be in place before the two calls, because the warning text is collected only
    // through it.
    zelv::global::set_core_query_function(capture, nullptr);
    EXPECT_EQ(describe_call("int8", {scalar(std::complex<double>(3.6, 2))}), "int8 1x1 [4]");
    EXPECT_EQ(describe_call("uint8", {nd<std::complex<double>>({1, 2}, {{1, 0}, {2, 0}})}), "uint8 1x2 [1 2]");
    // Removes the hook as soon as the calls are done, so that later tests do not go on appending
    // to warnings.
    zelv::global::set_core_query_function(nullptr, nullptr);
    // Two calls give two lines, although the second call converts two complex elements: the
    // warning belongs to the call, not to the element. The real part is still rounded, so 3.6+2i
    // became 4.
    EXPECT_EQ(warnings, "警告：将复数转成整数时，会忽略虚部。\n警告：将复数转成整数时，会忽略虚部。\n");
}

TEST(IntegerConversion, Refusals) {
    EXPECT_EQ(failure("int8", {sparse_diag(zelv::ZA_SPARSE_DOUBLE, 1, 2)}), "不支持将 sparse double 转化为 int8 类型。");
    EXPECT_EQ(failure("uint16", {strings({"a"})}), "不支持将 string 转化为 uint16 类型。");
    EXPECT_EQ(failure("int32", {cell_of(1, 1)}), "不支持将 cell 转化为 int32 类型。");
    EXPECT_EQ(failure("int8", {}), "输入参数过少。");
    EXPECT_EQ(failure("int8", {num(1), num(2)}), "输入参数过多。");
    // The trailing argument is the number of outputs requested: 2 is one too many for a
    // conversion, and 0 below is refused as too few.
    EXPECT_EQ(failure("int8", {num(1)}, 2), "输出参数过多。");
    EXPECT_EQ(failure("int8", {num(1)}, 0), "输出参数过少。");
}

TEST(SingleConversion, ValuesAndShapes) {
    // Char bytes are signed here, unlike in most of the integer conversions: 0xB8 gives 184 - 256
    // = -72. Values outside the float range become infinity or zero. In sparse input an entry that
    // underflows is dropped: 1e-50 in column 0 leaves jc [0 0 1], with only row 1 stored, while
    // nzmax stays 2. A NaN entry is not zero and stays. Complex input remains complex even when
    // its imaginary part is 0.
    const Case cases[] = {
        {"single", num(3), "single 1x1 [3]"},
        {"single", chars("3"), "single 1x1 [51]"},
        {"single", bytes({0xE4, 0xB8, 0xAD}), "single 1x3 [-28 -72 -83]"},
        {"single", row({1e40, -1e40, nan, 1e-50}), "single 1x4 [inf -inf nan 0]"},
        {"single", scalar<long>(9007199254740993L), "single 1x1 [9007199254740992]"},
        {"single", scalar<unsigned long>(18446744073709551615UL), "single 1x1 [1.8446744073709552e+19]"},
        {"single", scalar(true), "single 1x1 [1]"},
        {"single", scalar(std::complex<double>(1, 0)), "complex single 1x1 [(1,0)]"},
        {"single", empty_double(0, 3), "single 0x3 []"},
        {"single", sparse_diag(zelv::ZA_SPARSE_DOUBLE, 1e-50, 2), "sparse single 2x2 nzmax 2 jc [0 0 1] ir [1] pr [2]"},
        {"single", sparse_diag(zelv::ZA_SPARSE_DOUBLE, nan, 2), "sparse single 2x2 nzmax 2 jc [0 1 2] ir [0 1] pr [nan 2]"},
        {"single", sparse_logical_diag(), "sparse single 2x2 nzmax 2 jc [0 1 2] ir [0 1] pr [1 1]"},
    };
    run(std::begin(cases), std::end(cases));
    const value s = scalar(1.5f);
    EXPECT_TRUE(shares(call("single", {s}), s));
    EXPECT_EQ(failure("single", {strings({"a"})}), "运算 'single' 不支持输入类型为 string 的变量。");
    EXPECT_EQ(failure("single", {cell_of(1, 1)}), "运算 'single' 不支持输入类型为 cell 的变量。");
    EXPECT_EQ(failure("single", {num(1), num(2)}), "输入参数过多。");
}

TEST(DoubleConversion, ValuesStringsAndCodes) {
    // Strings are parsed as whole numbers: a leading blank is accepted (" -2e3" gives -2000), but
    // a trailing blank or plain text gives NaN. One complex element makes the whole result
    // complex, so "4" beside "1+2i" becomes (4,0), and text that does not parse becomes (nan,0).
    // Integers beyond 2^53 round to the nearest double, so 9007199254740993 loses its last unit.
    const Case cases[] = {
        {"double", scalar<long>(9007199254740993L), "double 1x1 [9007199254740992]"},
        {"double", scalar<unsigned long>(18446744073709551615UL), "double 1x1 [1.8446744073709552e+19]"},
        {"double", scalar<signed char>(-128), "double 1x1 [-128]"},
        {"double", chars("A"), "double 1x1 [65]"},
        {"double", bytes({0xE4}), "double 1x1 [-28]"},
        {"double", mat<bool>(1, 2, {true, false}), "double 1x2 [1 0]"},
        {"double", nd<signed char>({0, 4}, {}), "double 0x4 []"},
        {"double", sparse_logical_diag(), "sparse double 2x2 nzmax 2 jc [0 1 2] ir [0 1] pr [1 1]"},
        {"double", strings({"3.5", "abc", " -2e3", "-2e3 "}), "double 1x4 [3.5 nan -2000 nan]"},
        {"double", strings({"1+2i", "4"}), "complex double 1x2 [(1,2) (4,0)]"},
        {"double", strings({"-2i", "2-0.5i", "1+", "i2", "2 - 0.5j"}),
         "complex double 1x5 [(0,-2) (2,-0.5) (nan,0) (2,0) (nan,0)]"},
    };
    run(std::begin(cases), std::end(cases));

    // A longer array than the table rows use. The largest element is 100 * 600 = 60000, which
    // still fits unsigned short but would turn negative if it were read as a signed short.
    std::vector<unsigned short> many(101);
    for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<unsigned short>(i * 600);
    const auto r = call("double", {nd<unsigned short>({1, 101}, many)});
    // ASSERT stops at the first wrong element instead of reporting up to 101 of them.
    for (long i = 0; i < 101; ++i) ASSERT_EQ(r->payload<zelv::matrix<double>>()[i], static_cast<double>(many[i]));

    const value d = row({1, 2});
    EXPECT_TRUE(shares(call("double", {d}), d));
    const value sd = sparse_diag(zelv::ZA_SPARSE_DOUBLE, 1, 2);
    EXPECT_TRUE(shares(call("double", {sd}), sd));

    // A categorical converts to its codes, not to numbers parsed from its names: codes 2, 0, 1
    // come back as 2, 0, 1, with 0 for the undefined element.
    const std::vector<std::string> names{"a", "b"};
    auto* c = new zelv::categorical(1, 3, true, &names, 0);
    c->codes_[0] = 2;
    c->codes_[1] = 0;
    c->codes_[2] = 1;
    EXPECT_EQ(describe_call("double", {std::make_shared<const za_obj>(za_obj(zelv::ZA_CATEGORICAL, c))}), "double 1x3 [2 0 1]");

    EXPECT_EQ(failure("double", {cell_of(1, 1)}), "运算 'double' 不支持输入类型为 cell 的变量。");
    EXPECT_EQ(failure("double", {}), "输入参数过少。");
}

TEST(Cast, TargetsSparsityAndComplexity) {
    const value cplx = nd<std::complex<double>>({1, 2}, {{1.4, 2}, {-2.5, 1}});
    const value sd = sparse_diag(zelv::ZA_SPARSE_DOUBLE, 1, 2);
    struct CastCase { std::vector<value> in; const char* expected; };
    // A class name changes only the class and keeps sparsity where double, single or logical is
    // asked for; char makes the result full, listed by column as [1 0 0 2]. With 'like' the
    // prototype also decides sparsity, both ways. Complexity can only be added: a complex
    // prototype turns 1 into (1,0), but a real one leaves complex input complex. An integer target
    // drops the imaginary part, so 1.4+2i becomes 1 and -2.5+i becomes -3. Char clamps 300 to 127,
    // and NaN to logical gives 0.
    const CastCase cases[] = {
        {{scalar<int>(5), chars("int64")}, "int64 1x1 [5]"},
        {{row({2.5, -2.5, 300}), chars("int8")}, "int8 1x3 [3 -3 127]"},
        {{row({300, -1}), str("uint8")}, "uint8 1x2 [255 0]"},
        {{num(nan), chars("int32")}, "int32 1x1 [0]"},
        {{num(-inf), chars("int16")}, "int16 1x1 [-32768]"},
        {{row({65, 300}), chars("char")}, "char 1x2 [65 127]"},
        {{row({0, nan, 2}), chars("logical")}, "logical 1x3 [0 0 1]"},
        {{cplx, chars("single")}, "complex single 1x2 [(1.3999999761581421,2) (-2.5,1)]"},
        {{cplx, chars("int16")}, "int16 1x2 [1 -3]"},
        {{sd, chars("double")}, "sparse double 2x2 nzmax 2 jc [0 1 2] ir [0 1] pr [1 2]"},
        {{sd, chars("single")}, "sparse single 2x2 nzmax 2 jc [0 1 2] ir [0 1] pr [1 2]"},
        {{sd, chars("logical")}, "sparse logical 2x2 nzmax 2 jc [0 1 2] ir [0 1] pr [1 1]"},
        {{sd, chars("char")}, "char 2x2 [1 0 0 2]"},
        {{sparse_diag(zelv::ZA_SPARSE_DOUBLE, 2, 1e-50), chars("single")}, "sparse single 2x2 nzmax 2 jc [0 1 1] ir [0] pr [2]"},
        {{row({1, 2}), chars("like"), scalar(std::complex<float>(0, 1))}, "complex single 1x2 [(1,0) (2,0)]"},
        {{cplx, chars("like"), num(1)}, "complex double 1x2 [(1.3999999999999999,2) (-2.5,1)]"},
        {{mat<double>(2, 1, {0, 3}), chars("like"), sparse_logical_diag()}, "sparse logical 2x1 nzmax 1 jc [0 1] ir [1] pr [1]"},
        {{sd, chars("like"), num(0)}, "double 2x2 [1 0 0 2]"},
    };
    for (const CastCase& c : cases) EXPECT_EQ(describe_call("cast", c.in), c.expected);
    const value a = scalar<signed char>(1);
    EXPECT_TRUE(shares(call("cast", {a, chars("int8")}), a));
}

TEST(Cast, Refusals) {
    const value sd = sparse_diag(zelv::ZA_SPARSE_DOUBLE, 1, 2);
    struct Refusal { std::vector<value> in; const char* message; };
    // Shared by the rows whose type name is not recognised. Matching is exact and case-sensitive,
    // so "Double" fails like "int" and the empty text.
    const char* const bad_name = "参数 2 必须是可以识别的类型名，例如 'double' 或 'single'。";
    // "string" is a known name, so it fails later than "int" does, with a message about the
    // conversion itself. The sparse target is refused in two ways: by class, since uint8 and int32
    // have no sparse form here, and by shape, since a 2x2x2 array cannot become sparse. With three
    // arguments the middle one must be exactly 'like'; "LIKE" gets its own message.
    const Refusal cases[] = {
        {{scalar(true), chars("char")}, "不支持将 logical 转化为 char。"},
        {{cell_of(1, 1), chars("double")}, "不支持将 cell 转化为 double。"},
        {{num(1), chars("string")}, "不支持将 double 转化为 string。"},
        {{scalar(std::complex<double>(1, 1)), chars("logical")}, "无法将复数值转换为逻辑值。"},
        {{sd, chars("uint8")}, "尝试转换为未实现的稀疏类型。"},
        {{sd, chars("like"), scalar<int>(1)}, "尝试转换为未实现的稀疏类型。"},
        {{nd<double>({2, 2, 2}, {1, 2, 3, 4, 5, 6, 7, 8}), chars("like"), sd}, "不能将 N 维数组转换为稀疏数组。"},
        {{num(1), chars("Double")}, bad_name},
        {{num(1), chars("int")}, bad_name},
        {{num(1), chars("complex double")}, bad_name},
        {{num(1), chars("")}, bad_name},
        {{num(1), num(2)}, "参数 2 必须为字符串或字符数组。"},
        {{num(1), chars("LIKE"), num(2)}, "当输入参数个数为 3 时，参数 2 必须为 'like'。"},
        {{num(1)}, "输入参数过少。"},
        {{num(1), chars("like"), num(2), num(3)}, "输入参数过多。"},
    };
    for (const Refusal& c : cases) EXPECT_EQ(failure("cast", c.in), c.message);
}

TEST(SmallTypeBuiltins, Full) {
    EXPECT_EQ(describe_call("full", {sparse_logical_diag()}), "logical 2x2 [1 0 0 1]");
    // Both diagonal entries are stored zeros, so expansion must cope with entries whose value is 0
    // as well as with absent ones.
    EXPECT_EQ(describe_call("full", {sparse_diag(zelv::ZA_SPARSE_DOUBLE, 0, 0)}), "double 2x2 [0 0 0 0]");
    const value d = row({1, 2});
    EXPECT_TRUE(shares(call("full", {d}), d));
    // Full is not limited to numeric input: a cell array passes through with its payload shared,
    // as a full double does.
    const value c = cell_of(1, 2);
    EXPECT_TRUE(shares(call("full", {c}), c));
    // With no rows and no entries there is nothing to expand, but the 0x3 shape must survive.
    auto* empty = new zelv::sparse_matrix<double>(0, 3, 0);
    EXPECT_EQ(describe_call("full", {std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, empty))}), "double 0x3 []");
}

TEST(SmallTypeBuiltins, Func2strSuperiorfloatAndUnderlyingType) {
    struct TextCase { const char* name; std::vector<value> in; const char* expected; };
    // For an anonymous handle the text starts at "@" and ends at the first line break, so "defined
    // by @(x) x +\n 1" gives "@(x) x +". For superiorfloat one single argument in either position
    // is enough for "single"; char and logical alone give "double". The underlying type ignores
    // complexity and sparsity.
    const TextCase cases[] = {
        {"func2str", {handle(zelv::FH_BUILTIN, "sin")}, "sin"},
        {"func2str", {handle(zelv::FH_ANONYMOUS, "anonymous function defined by @(x) x.^2")}, "@(x) x.^2"},
        {"func2str", {handle(zelv::FH_ANONYMOUS, "defined by @(x) x +\n 1")}, "@(x) x +"},
        {"superiorfloat", {num(1), scalar(1.0f)}, "single"},
        {"superiorfloat", {scalar(1.0f), num(1)}, "single"},
        {"superiorfloat", {chars("a"), scalar(true)}, "double"},
        {"underlyingType", {scalar(std::complex<float>(1, 2))}, "single"},
        {"underlyingType", {sparse_diag(zelv::ZA_SPARSE_COMPLEX_DOUBLE, 1, 1)}, "double"},
        {"underlyingType", {sparse_logical_diag()}, "logical"},
        {"underlyingType", {cell_of(1, 1)}, "cell"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(call(c.name, c.in)->as_string(), c.expected) << c.name;
    // For a class object the answer is the name of its class, not a general word for objects.
    const value point = std::make_shared<const za_obj>(za_obj(zelv::ZA_CLASS, new zelv::object(std::string("Point"))));
    EXPECT_EQ(call("underlyingType", {point})->as_string(), "Point");
    EXPECT_EQ(failure("func2str", {chars("sin")}), "只能输入函数句柄！");
    // An integer argument is refused even when a single stands beside it.
    EXPECT_EQ(failure("superiorfloat", {scalar(1.0f), scalar<signed char>(1)}), "输入类型必须为 double single char bool");
    EXPECT_EQ(failure("superiorfloat", {}), "输入参数过少。");
}

TEST(SmallTypeBuiltins, IsUnderlyingType) {
    struct Case2 { value v; const char* name; bool expected; };
    const value sd = sparse_diag(zelv::ZA_SPARSE_DOUBLE, 1, 2);
    // The name may be a class or a group: int16 answers true to "integer" and "numeric". "complex
    // double" needs complex input, while plain "single" also accepts complex single. Names are
    // case-sensitive, and one that does not match gives false rather than an error.
    const Case2 cases[] = {
        {sd, "double", true},  {sd, "float", false},  {scalar<short>(1), "integer", true},
        {scalar<short>(1), "numeric", true}, {scalar(std::complex<double>(1, 1)), "complex double", true},
        {num(1), "complex double", false}, {num(1), "Double", false}, {sparse_logical_diag(), "logical", true},
        {scalar(std::complex<float>(1, 1)), "single", true}, {cell_of(1, 1), "cell", true}, {num(1), "table", false},
    };
    for (const Case2& c : cases) {
        const auto r = call("isUnderlyingType", {c.v, chars(c.name)});
        // Checked with ASSERT because as_bool below is meaningful only if the result really is
        // logical.
        ASSERT_EQ(r->type(), zelv::ZA_LOGICAL);
        EXPECT_EQ(r->as_bool(), c.expected) << c.name;
    }
    EXPECT_EQ(failure("isUnderlyingType", {num(1), num(2)}), "参数 2 必须为文本标量。");
}

}  // namespace

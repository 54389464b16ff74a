// Handles: class ids and type names, shape queries of every group, scalars, subscripts, reset
// and the copies that must never reach their source.
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "zvx_support.hpp"

using namespace zvx_test;
using zelv::za_obj;

namespace {

// Makes a value from its type code alone, for types the tests have no creator for. A double made
// this way reads as 0x0 in the shape test below.
za_obj of_type(int code)
{
    za_obj v;
    v.reset(code, true);
    return v;
}

// The single stored entry lies away from the first element, so a scalar read that gives 7 must
// come from the stored values and not from position (1,1).
za_obj sparse_3x3_with_7_at_2_3()
{
    return za_obj(zelv::ZA_SPARSE_DOUBLE,
                  new zelv::sparse_matrix<double>(std::vector<zelv::triplet<double>>{{7.0, 2, 1}}, 3, 3));
}

}  // namespace

// Compares three answers for one value: the class id and the type text drop the complex and sparse
// variants, while zxTypeString keeps them. A complex single gives 10, "single" and "complex
// single".
TEST(ZvxHandle, ClassIdsFoldVariantsIntoTheirElementClass)
{
    struct Case {
        int code;
        int class_id;
        const char* type_text;
        const char* exact_name;
    };
    // Types without a class id of their own share 0 and "unknown", so only the exact name tells a
    // control from a timerange.
    const Case cases[] = {
        {zelv::ZA_COMPLEX_SINGLE, 10, "single", "complex single"},
        {zelv::ZA_SPARSE_LOGICAL, 14, "logical", "sparse logical"},
        {zelv::ZA_SPARSE_COMPLEX_DOUBLE, 9, "double", "sparse complex double"},
        {zelv::ZA_FUNCTION_HANDLE, 0, "unknown", "function_handle"},
        {zelv::ZA_CONTROL, 0, "unknown", "control"},
        {zelv::ZA_VARIABLE_LIST, 0, "unknown", "variable list"},
        {zelv::ZA_TIMERANGE, 0, "unknown", "timerange"},
        {zelv::ZA_VOID, 22, "void", "void"},
        {zelv::ZA_CLASS, 20, "class", "class"},
        {zelv::ZA_CATEGORICAL, 38, "categorical array", "categorical array"},
        {zelv::ZA_CALENDAR_DURATION, 35, "calendarDuration", "calendarDuration"},
        {zelv::ZA_UINT64, 8, "uint64", "uint64"},
    };
    for (const auto& c : cases) {
        const za_obj v = of_type(c.code);
        EXPECT_EQ(zxGetClassID(handle(v)), c.class_id) << c.code;
        EXPECT_STREQ(zxTypeCStr(handle(v)), c.type_text) << c.code;
        EXPECT_EQ(zelv::zxTypeString(handle(v)), c.exact_name) << c.code;
    }
    EXPECT_STREQ(zxClassIDCStr(0), "unknown");
    // An id that falls in a gap between known ones reads as "error", just like 99 beyond them; 0
    // has its own text, "unknown".
    EXPECT_STREQ(zxClassIDCStr(23), "error");
    EXPECT_STREQ(zxClassIDCStr(99), "error");
    EXPECT_STREQ(zxClassIDCStr(36), "timetable");
}

// The type tests don't follow the class ids throughout: a sparse logical has class id 14 and the
// text "logical", yet zxIsLogical is false for it and only the sparse test accepts it. A sparse
// single does count as single and numeric.
TEST(ZvxHandle, TypeTestsByFamily)
{
    const za_obj sparse_single = of_type(zelv::ZA_SPARSE_SINGLE);
    const za_obj sparse_logical = of_type(zelv::ZA_SPARSE_LOGICAL);
    const za_obj complex_double = of_type(zelv::ZA_COMPLEX_DOUBLE);
    EXPECT_TRUE(zxIsSingle(handle(sparse_single)) && zxIsNumeric(handle(sparse_single)));
    EXPECT_FALSE(zxIsNumeric(handle(sparse_logical)));
    EXPECT_FALSE(zxIsLogical(handle(sparse_logical)));
    EXPECT_TRUE(zxIsSparse(handle(sparse_logical)));
    EXPECT_TRUE(zxIsDouble(handle(complex_double)) && zxIsComplex(handle(complex_double)));
    EXPECT_FALSE(zxIsRealDouble(handle(complex_double)));
}

TEST(ZvxHandle, ShapeOfArraysContainersAndOthers)
{
    const std::size_t dims[] = {2, 3, 4};
    owned cube(zxCreateNumericArray(3, dims, zxDOUBLE_CLASS, 0));
    EXPECT_EQ(zxGetM(cube.get()), 2u);
    // N is the second extent alone, not the product of the trailing ones, so M * N gives 6 here
    // and not the 24 elements.
    EXPECT_EQ(zxGetN(cube.get()), 3u);
    EXPECT_EQ(zxGetNumberOfElements(cube.get()), 24u);
    EXPECT_EQ(zxGetNumberOfDimensions(cube.get()), 3u);
    EXPECT_EQ(zxGetDimensions(cube.get())[2], 4);

    const za_obj fh = of_type(zelv::ZA_FUNCTION_HANDLE);
    // Values without dimensions report the largest size_t for M and N and null for the dimension
    // list, yet count as one element. Code that loops over M or reads the list has to rule them
    // out first.
    EXPECT_EQ(zxGetM(handle(fh)), static_cast<std::size_t>(-1));
    EXPECT_EQ(zxGetN(handle(fh)), static_cast<std::size_t>(-1));
    EXPECT_EQ(zxGetNumberOfDimensions(handle(fh)), 1u);
    EXPECT_EQ(zxGetNumberOfElements(handle(fh)), 1u);
    EXPECT_EQ(zxGetDimensions(handle(fh)), nullptr);
    EXPECT_TRUE(zxIsScalar(handle(fh)));
    EXPECT_FALSE(zxIsEmpty(handle(fh)));

    const za_obj one_struct(zelv::ZA_STRUCT, new zelv::structure(1, 1));
    const za_obj two_structs(zelv::ZA_STRUCT, new zelv::structure(1, 2));
    // An extent of 0 makes the array empty, but the other extent is still reported.
    owned no_rows(zxCreateCellMatrix(0, 3));
    EXPECT_TRUE(zxIsScalar(handle(one_struct)));
    EXPECT_FALSE(zxIsScalar(handle(two_structs)));
    EXPECT_TRUE(zxIsEmpty(no_rows.get()));
    EXPECT_EQ(zxGetN(no_rows.get()), 3u);
}

// Runs the same shape, type and element checks over doubles reached by different routes, then over
// other types that must not pass for real doubles.
TEST(ZvxHandle, ShapeQueriesOfEveryWayADoubleArrayIsMade)
{
    za_obj reset_to_double(2.0);
    // Reset on the value itself clears it even when the type stays the same, so the scalar becomes
    // 0x0. zxResetArray differs: it keeps an array that already has the requested type.
    reset_to_double.reset(zelv::ZA_DOUBLE, true);
    za_obj shared = *za_obj::make_matrix<double>(2, 2, {1, 2, 3, 4});
    // Never read again; it is here so that the payload of shared has a second holder while the
    // queries run.
    const za_obj sharer = shared;
    const std::size_t cube[] = {2, 3, 4};
    owned made_cube(zxCreateNumericArray(3, cube, zxDOUBLE_CLASS, 0));
    owned reshaped(zxCreateDoubleMatrix(2, 6, 0));
    // The temporary vector lives until the end of this full expression, so its data pointer is
    // valid during the call.
    zxSetDimensions(reshaped.get(), std::vector<std::int64_t>{3, 4}.data(), 2);
    owned real_scalar(zxCreateDoubleMatrix(1, 1, 0));
    owned complex_scalar(zxCreateDoubleMatrix(1, 1, 1));
    owned negative_complexity(zxCreateDoubleMatrix(1, 1, -1));
    owned no_rows(zxCreateDoubleMatrix(0, 1, 0));
    owned no_columns(zxCreateDoubleMatrix(1, 0, 0));
    owned cells(zxCreateCellMatrix(2, 3));
    const za_obj no_payload = of_type(zelv::ZA_DOUBLE);
    const za_obj single(2.0f), logical(true), chars("abc", zelv::ZA_CHAR), sparse = sparse_3x3_with_7_at_2_3();
    // The 3x3 matrix is a temporary that is gone after this statement, so the view has to keep the
    // block alive itself. With strides 1 and 3 it covers positions 0, 1, 3 and 4.
    const za_obj view_2x2 = za_obj(
        zelv::ZA_DOUBLE, new zelv::matrix<double>(zelv::matrix<double>(3, 3, 0).view({2, 2}, {1, 3}, 0)));
    struct Case {
        const char* what;
        const zxArray* a;
        std::size_t m, n, count;
        bool real_double;
    };
    const Case cases[] = {
        {"0x0 double by reset", handle(reset_to_double), 0, 0, 0, true},
        {"0x0 double from no payload", handle(no_payload), 0, 0, 0, true},
        {"shared 2x2", handle(shared), 2, 2, 4, true},
        {"2x3x4", made_cube.get(), 2, 3, 24, true},
        {"2x6 reshaped to 3x4", reshaped.get(), 3, 4, 12, true},
        {"2x2 view of a 3x3 block", handle(view_2x2), 2, 2, 4, true},
        {"1x1 real", real_scalar.get(), 1, 1, 1, true},
        {"0x1", no_rows.get(), 0, 1, 0, true},
        {"1x0", no_columns.get(), 1, 0, 0, true},
        {"1x1 complex", complex_scalar.get(), 1, 1, 1, false},
        {"1x1 complex from a negative complexity", negative_complexity.get(), 1, 1, 1, false},
        {"single", handle(single), 1, 1, 1, false},
        {"logical", handle(logical), 1, 1, 1, false},
        {"char row", handle(chars), 1, 3, 3, false},
        {"sparse 3x3", handle(sparse), 3, 3, 9, false},
        {"2x3 cell", cells.get(), 2, 3, 6, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zxGetM(c.a), c.m) << c.what;
        EXPECT_EQ(zxGetN(c.a), c.n) << c.what;
        EXPECT_EQ(zxGetNumberOfElements(c.a), c.count) << c.what;
        EXPECT_EQ(zxIsRealDouble(c.a), c.real_double) << c.what;
        const double* elements = zxGetDoubles(c.a);
        // The double getter must agree with zxIsRealDouble: where that is false it gives null, and
        // there are no elements to compare.
        if (!c.real_double) {
            EXPECT_EQ(elements, nullptr) << c.what;
            continue;
        }
        // contiguous() gives the elements in column order without gaps, the layout the getter's
        // pointer must show even for a view.
        const zelv::matrix<double> compact = value(c.a).payload<zelv::matrix<double>>().contiguous();
        for (std::size_t k = 0; k < c.count; ++k) EXPECT_EQ(elements[k], compact[static_cast<long>(k)]) << c.what;
        // An empty double reads as 0; the condition also keeps compact[0] from being read when
        // there is no element.
        EXPECT_EQ(zxGetScalar(c.a), c.count ? compact[0] : 0.0) << c.what;
    }
    EXPECT_EQ(zxGetScalar(real_scalar.get()), 0.0);
    EXPECT_EQ(zxGetComplexDoubles(complex_scalar.get())[0].real, 0.0);
    EXPECT_EQ(zxGetComplexDoubles(negative_complexity.get())[0].imag, 0.0);
}

namespace {

// The element 5 of a 2x3 block holding 1..6, seen through a 1x1 view.
za_obj one_element_view_of_5()
{
    // The view has one element, at storage position 4, so its strides of 2 and 7 never come into
    // play. Code that starts from the beginning of the block would read 1 instead of 5. The local
    // base goes away on return and the view must outlive it.
    zelv::matrix<double> base(2, 3, 0);
    for (long k = 0; k < 6; ++k) base[k] = static_cast<double>(k + 1);
    return za_obj(zelv::ZA_DOUBLE, new zelv::matrix<double>(base.view({1, 1}, {2, 7}, 4)));
}

}  // namespace

TEST(ZvxHandle, ScalarOfEachKind)
{
    struct Case {
        const char* what;
        za_obj v;
        double expected;
    };
    // Char data reads as its signed code, so "A" gives 65 and byte 0x80 gives -128, while a string
    // value gives 0 and is not parsed as a number. A complex value gives its real part. The
    // largest uint64 has no exact double; the conversion and the literal both round to 2 to the
    // power 64.
    const Case cases[] = {
        {"empty double", za_obj(zelv::ZA_DOUBLE, new zelv::matrix<double>(0, 0)), 0},
        {"double", za_obj(2.5), 2.5},
        {"double row: the first element", *za_obj::make_matrix<double>(1, 3, {4, 5, 6}), 4},
        {"one-element view inside a block", one_element_view_of_5(), 5},
        {"char A", za_obj("A", zelv::ZA_CHAR), 65},
        {"char byte 0x80 reads signed", za_obj(static_cast<char>(0x80)), -128},
        {"int8 -5", za_obj(static_cast<signed char>(-5)), -5},
        {"uint64 max reads unsigned", za_obj(std::numeric_limits<unsigned long>::max()), 18446744073709551615.0},
        {"complex: real part", za_obj(std::complex<double>(3, 4)), 3},
        {"sparse: the stored value", sparse_3x3_with_7_at_2_3(), 7},
        {"string", za_obj("12"), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(zxGetScalar(handle(c.v)), c.expected) << c.what;
}

// A rejected value and a genuine zero both return 0, so only the status separates them: 2.5 gives
// 0 with status 1, the 1x1 sparse gives 0 with status 0.
TEST(ZvxHandle, AsIntReportsRejectionThroughStatus)
{
    struct Case {
        za_obj v;
        std::int64_t expected;
        int status;
    };
    const Case cases[] = {
        {za_obj(2.5), 0, 1},
        {za_obj(static_cast<short>(7)), 7, 0},
        {za_obj(true), 1, 0},
        {za_obj("7"), 0, 1},
        {za_obj(zelv::ZA_SPARSE_DOUBLE, new zelv::sparse_matrix<double>(1, 1, 0)), 0, 0},
    };
    for (const auto& c : cases) {
        // Neither outcome uses -7, so a call that fails to write the status is noticed.
        int status = -7;
        EXPECT_EQ(zxAsInt(handle(c.v), &status), c.expected);
        EXPECT_EQ(status, c.status);
    }
    // The status pointer is optional; a rejected value with null still returns 0.
    EXPECT_EQ(zxAsInt(handle(cases[0].v), nullptr), 0);
}

// Subscripts count from 1 and the result from 0, with -1 for anything outside the dimensions.
TEST(ZvxHandle, SingleSubscriptStaysInsideTheDimensions)
{
    owned a(zxCreateDoubleMatrix(3, 4, 0));
    struct Case {
        std::vector<std::int64_t> subs;
        std::int64_t expected;
    };
    // In a 3x4 array (2,3) gives (2 - 1) + (3 - 1) * 3 = 7. The same sum for (4,1) would be 3, a
    // valid position that belongs to (1,2), so each subscript must be checked against its own
    // extent and not just the total. An empty list gives 0.
    const Case cases[] = {
        {{2, 3}, 7}, {{4, 1}, -1}, {{0, 1}, -1}, {{3, 4}, 11}, {{}, 0},
        // Subscripts beyond the dimension vector address extents of 1.
        {{2, 3, 1}, 7}, {{2, 3, 1, 1}, 7}, {{2, 3, 2}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zxCalcSingleSubscript(a.get(), static_cast<int>(c.subs.size()), c.subs.data()), c.expected)
            << c.subs.size() << " subscripts";
    // A value without dimensions has no valid subscript, not even 1.
    const za_obj fh = of_type(zelv::ZA_FUNCTION_HANDLE);
    const std::int64_t one[] = {1};
    EXPECT_EQ(zxCalcSingleSubscript(handle(fh), 1, one), -1);
}

TEST(ZvxHandle, ResetChangesOnlyADifferentType)
{
    owned a(zxCreateDoubleMatrix(5, 5, 0));
    zxGetDoubles(a.get())[24] = 3;
    // The requested type is the one the array already has, so both the 5x5 shape and the last
    // element must survive.
    zxResetArray(a.get(), zxDOUBLE_CLASS, 0, 0);
    ASSERT_EQ(zxGetNumberOfElements(a.get()), 25u);
    EXPECT_EQ(zxGetDoubles(a.get())[24], 3);

    struct Case {
        int class_id, complexity, sparse, code;
    };
    // Complexity and sparse flags combine for class 10, but class 3 has neither variant here and
    // ends as plain int32. Every row changes the type, which drops the 25 elements and leaves an
    // empty array.
    const Case cases[] = {{9, 1, 0, zelv::ZA_COMPLEX_DOUBLE}, {14, 0, 1, zelv::ZA_SPARSE_LOGICAL},
                          {10, 1, 1, zelv::ZA_SPARSE_COMPLEX_SINGLE}, {3, 1, 1, zelv::ZA_INT32}};
    for (const auto& c : cases) {
        owned b(zxCreateDoubleMatrix(5, 5, 0));
        zxResetArray(b.get(), c.class_id, c.complexity, c.sparse);
        EXPECT_EQ(value(b.get()).type(), c.code);
        EXPECT_TRUE(zxIsEmpty(b.get()));
    }
}

// Writes a different number through each kind of copy and reads them all only at the end, so a
// later write that reaches an earlier copy or the source shows up.
TEST(ZvxHandle, CopiesNeverReachTheirSource)
{
    owned a(zxCreateDoubleMatrix(2, 2, 0));
    zxGetDoubles(a.get())[0] = 1;
    owned deep(zxDuplicateArray(a.get()));
    zxGetDoublesRW(deep.get())[0] = 2;
    owned shallow(zxDuplicateArrayS(a.get()));
    // The shallow copy shares the source's elements until the RW call below separates them; that
    // write is the one most likely to reach the source.
    EXPECT_EQ(zxGetDoublesRO(shallow.get()), zxGetDoublesRO(a.get()));
    zxGetDoublesRW(shallow.get())[0] = 3;
    owned target(zxCreateDoubleScalar(0));
    // The target already holds a scalar; copying replaces its contents, and the write that follows
    // must not reach the source either.
    zxCopyArray(a.get(), target.get());
    zxGetDoublesRW(target.get())[0] = 4;
    EXPECT_EQ(zxGetDoubles(a.get())[0], 1);
    EXPECT_EQ(zxGetDoubles(deep.get())[0], 2);
    EXPECT_EQ(zxGetDoubles(shallow.get())[0], 3);

    // A duplicated cell owns its elements: writing one leaves the source's element alone.
    owned cell(zxCreateCellMatrix(1, 1));
    zxSetCell(cell.get(), 0, zxCreateDoubleScalar(5));
    owned copy(zxDuplicateArray(cell.get()));
    // RW is used at both levels, first for the element inside the copied cell and then for the
    // numbers inside that element; a read-only access at either one could leave the write in
    // shared data.
    zxGetDoublesRW(zxGetCellRW(copy.get(), 0))[0] = 6;
    EXPECT_EQ(zxGetScalar(zxGetCell(cell.get(), 0)), 5);
    EXPECT_EQ(zxGetScalar(zxGetCell(copy.get(), 0)), 6);

    // Destroying null must simply return.
    zxDestroyArray(nullptr);
    owned v(zxCreateVoid(1));
    // A void value carries the flag it was created with as its payload.
    EXPECT_EQ(value(v.get()).payload<zelv::za_void_flag>(), 1);
}

TEST(ZvxHandle, ErrorTextTravelsUnchanged)
{
    try {
        // The text has a format specifier but no argument for it, so the message must be passed on
        // as it is, without formatting, and its non-ASCII bytes must arrive intact.
        zxErrMsgTxt("无效输入 %d");
        // Reached only if the call returned; without it, a missing exception would let the test
        // pass.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "无效输入 %d");
    }
}

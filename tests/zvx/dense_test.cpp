// Dense data: exact-type getters, creators, copy-on-write through RW, views, shape and complexity.
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>

#include <gtest/gtest.h>

#include <vector>

#include "zvx_support.hpp"

using namespace zvx_test;
using zelv::za_obj;

// Builds each row as a 2x3 array and compares the resulting type code; code 0 expects null, which
// must be checked before anything reads the array.
TEST(ZvxDense, CreatorsChooseTheTypeFromClassAndComplexity)
{
    struct Case {
        int class_id, complexity;
        int code;  // 0: no array
    };
    // For class 10 a complexity of 1 gives complex single but 2 gives plain single, so the flag is
    // not a plain nonzero test here. Class 3 ignores it, and class 11 gives complex double with 0
    // but null with 1.
    const Case cases[] = {
        {3, 1, zelv::ZA_INT32},           {9, 1, zelv::ZA_COMPLEX_DOUBLE}, {10, 1, zelv::ZA_COMPLEX_SINGLE},
        {10, 2, zelv::ZA_SINGLE},         {11, 1, 0},                      {11, 0, zelv::ZA_COMPLEX_DOUBLE},
        {13, 0, 0},                       {14, 0, 0},                      {0, 0, 0},
    };
    for (const auto& c : cases) {
        owned a(zxCreateNumericMatrix(2, 3, c.class_id, c.complexity));
        if (c.code == 0) {
            EXPECT_EQ(a, nullptr) << c.class_id << "/" << c.complexity;
            continue;
        }
        ASSERT_NE(a, nullptr) << c.class_id << "/" << c.complexity;
        EXPECT_EQ(value(a.get()).type(), c.code);
        EXPECT_EQ(zxGetNumberOfElements(a.get()), 6u);
    }
    // Unlike the numeric creator above, this one takes a complexity of 5 as complex.
    owned z(zxCreateDoubleMatrix(2, 2, 5));
    EXPECT_TRUE(zxIsComplexDouble(z.get()));
    const std::size_t none[] = {0};
    // With a dimension count of 0 the array becomes 1x1; the 0 in the list is not taken as an
    // extent, or the element count would be 0.
    owned one(zxCreateNumericArray(0, none, zxUINT8_CLASS, 0));
    EXPECT_EQ(zxGetNumberOfDimensions(one.get()), 2u);
    EXPECT_EQ(zxGetNumberOfElements(one.get()), 1u);
    owned l(zxCreateLogicalMatrix(2, 2));
    EXPECT_FALSE(zxGetLogicals(l.get())[3]);
    owned c(zxCreateComplexSingleScalar(1, -2));
    EXPECT_EQ(zxGetComplexSingles(c.get())[0].imag, -2.0f);
}

// A typed getter answers null for a value of another type instead of converting it, so callers
// have to test the pointer before indexing.
TEST(ZvxDense, GettersAnswerOnlyTheirExactType)
{
    owned z(zxCreateComplexDoubleScalar(1, 2));
    owned u(zxCreateUInt8Scalar(7));
    owned i(zxCreateInt32Scalar(-4));
    owned s(zxCreateSparse(2, 2, 1, 0));
    EXPECT_EQ(zxGetDoubles(z.get()), nullptr);
    ASSERT_NE(zxGetComplexDoubles(z.get()), nullptr);
    EXPECT_EQ(zxGetComplexDoubles(z.get())[0].imag, 2);
    EXPECT_EQ(zxGetPr(u.get()), nullptr);
    EXPECT_EQ(zxGetDoublesRW(i.get()), nullptr);
    EXPECT_EQ(zxGetInt32sRO(i.get())[0], -4);
    // For a sparse double, zxGetPr hands out the stored values, the same pointer as the sparse
    // getter, and not a dense block.
    EXPECT_EQ(zxGetPr(s.get()), zxGetSparseDoubles(s.get()));
    EXPECT_NE(zxGetPr(s.get()), nullptr);
    EXPECT_EQ(zxGetComplexSinglesRW(z.get()), nullptr);
}

TEST(ZvxDense, WritingThroughRwLeavesEverySharerAlone)
{
    // An input of a gateway shares the caller's payload; RW makes it private first.
    za_obj caller(zelv::ZA_DOUBLE, new zelv::matrix<double>(1, 3, 0));
    // Copying a za_obj shares the payload, which is the state a write through RW has to break.
    za_obj input(caller);
    // Taken before the RW call, so that the comparison shows the payload moved.
    double* ro = zxGetDoublesRO(handle(input));
    double* rw = zxGetDoublesRW(handle(input));
    EXPECT_NE(ro, rw);
    rw[0] = 9;
    EXPECT_EQ(caller.payload<zelv::matrix<double>>()[0], 0);
    // Once private, RW copies no more.
    EXPECT_EQ(zxGetDoublesRW(handle(input)), rw);

    za_obj text("ab", zelv::ZA_CHAR);
    za_obj text_input(text);
    zxGetCharsRW(handle(text_input))[0] = 'x';
    EXPECT_EQ(text.as_string(), "ab");
}

TEST(ZvxDense, ViewPayloadsReadInColumnOrder)
{
    // A view must read as its own elements, not as the storage behind it: a transposed view (row
    // stride 2), one element inside the block, a row of every other element.
    struct view_case {
        std::vector<long> dims, strides;
        long offset;
        std::vector<double> expected;
    };
    const view_case cases[] = {
        {{3, 2}, {2, 1}, 0, {1, 3, 5, 2, 4, 6}},
        {{1, 1}, {2, 7}, 4, {5}},
        {{1, 2}, {1, 4}, 1, {2, 6}},
    };
    for (const auto& c : cases) {
        zelv::matrix<double> base(2, 3, 0);
        for (long k = 0; k < 6; ++k) base[k] = static_cast<double>(k + 1);
        // The view addresses base's storage: element (r, c), counted from 0, lies at offset + r *
        // strides[0] + c * strides[1]. In the first case column 0 reads positions 0, 2, 4 (values
        // 1, 3, 5) and column 1 reads 1, 3, 5 (values 2, 4, 6).
        auto* view = new zelv::matrix<double>(base.view(c.dims, c.strides, c.offset));
        za_obj t(zelv::ZA_DOUBLE, view);
        EXPECT_EQ(zxGetNumberOfElements(handle(t)), c.expected.size()) << c.offset;
        EXPECT_EQ(zxGetM(handle(t)), static_cast<std::size_t>(c.dims[0])) << c.offset;
        EXPECT_EQ(zxGetN(handle(t)), static_cast<std::size_t>(c.dims[1])) << c.offset;
        const double* p = zxGetDoublesRO(handle(t));
        for (std::size_t k = 0; k < c.expected.size(); ++k) EXPECT_EQ(p[k], c.expected[k]) << c.offset << " " << k;
        // Putting the view in column order must not rearrange the block it came from; done in
        // place, the first case would leave 3 here.
        EXPECT_EQ(base[1], 2);
    }
}

TEST(ZvxDense, ShapeChangesKeepElementsAtTheirSubscripts)
{
    owned a(zxCreateDoubleMatrix(3, 4, 0));
    for (int k = 0; k < 12; ++k) zxGetDoubles(a.get())[k] = k + 1;
    // Columns are appended at the end of column-major storage, so going from 3x4 to 3x6 leaves the
    // first 12 linear positions alone and adds 6 zeros.
    zxSetN(a.get(), 6);
    ASSERT_EQ(zxGetNumberOfElements(a.get()), 18u);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(zxGetDoubles(a.get())[k], k + 1);
    for (int k = 12; k < 18; ++k) EXPECT_EQ(zxGetDoubles(a.get())[k], 0);
    // A negative extent is ignored and the array keeps its 3 rows.
    zxSetM(a.get(), -1);
    EXPECT_EQ(zxGetM(a.get()), 3u);
    zxSetM(a.get(), 2);
    // Dropping a row moves elements in memory: linear index 2 held 3 before, the third row of
    // column 1, and now holds the first element of column 2.
    EXPECT_EQ(zxGetDoubles(a.get())[2], 4);  // (1,2) of the 2x6 array, (1,2) of the 3x4 one

    const std::size_t dims[] = {2, 3, 4};
    owned cube(zxCreateNumericArray(3, dims, zxINT16_CLASS, 0));
    // Only the first two extents change; the third stays 4.
    zxResize(cube.get(), 5, 6);
    EXPECT_EQ(zxGetDimensions(cube.get())[0], 5);
    EXPECT_EQ(zxGetDimensions(cube.get())[1], 6);
    EXPECT_EQ(zxGetDimensions(cube.get())[2], 4);

    owned cell(zxCreateCellMatrix(1, 1));
    const std::int64_t two_by_two[] = {2, 2};
    // Growing a cell from 1x1 to 2x2 must fill the new places with real double arrays, so that
    // reading cell 3 does not give null.
    zxSetDimensions(cell.get(), two_by_two, 2);
    ASSERT_NE(zxGetCell(cell.get(), 3), nullptr);
    EXPECT_TRUE(zxIsRealDouble(zxGetCell(cell.get(), 3)));

    za_obj fh;
    fh.reset(zelv::ZA_FUNCTION_HANDLE, true);
    // A function handle has no dimensions to set, and the call must leave its type as it was.
    zxSetDimensions(handle(fh), two_by_two, 2);
    EXPECT_EQ(fh.type(), zelv::ZA_FUNCTION_HANDLE);
    EXPECT_THROW(zxSetDimensions(a.get(), two_by_two, -1), std::length_error);

    // The shared payload of another value keeps its shape.
    za_obj caller(zelv::ZA_DOUBLE, new zelv::matrix<double>(2, 2, 0));
    za_obj input(caller);
    // Shape setters follow the same copy-on-write rule as the RW getters: input gets 4 rows while
    // caller keeps 2.
    zxSetM(handle(input), 4);
    EXPECT_EQ(caller.payload<zelv::matrix<double>>().rows(), 2);
}

// The conversions return 0 on success and 1 when refused. They give the handle a new payload, so
// another value sharing the old one keeps its type.
TEST(ZvxDense, ComplexityConversionsReplaceOnlyTheHandlesPayload)
{
    za_obj caller(zelv::ZA_DOUBLE, new zelv::matrix<double>(1, 2, 0));
    caller.payload<zelv::matrix<double>>()[1] = 4;
    za_obj input(caller);
    EXPECT_EQ(zxMakeArrayComplex(handle(input)), 0);
    EXPECT_EQ(input.type(), zelv::ZA_COMPLEX_DOUBLE);
    EXPECT_EQ(caller.type(), zelv::ZA_DOUBLE);
    EXPECT_EQ(zxGetComplexDoubles(handle(input))[1].real, 4);
    EXPECT_EQ(zxGetComplexDoubles(handle(input))[1].imag, 0);
    // Converting a value that is already complex must keep the payload, so pointers into it stay
    // valid.
    const void* before = input.payload_ptr().get();
    EXPECT_EQ(zxMakeArrayComplex(handle(input)), 0);
    EXPECT_EQ(input.payload_ptr().get(), before);
    EXPECT_EQ(zxMakeArrayReal(handle(input)), 0);
    EXPECT_EQ(zxGetDoubles(handle(input))[1], 4);

    owned i16(zxCreateInt16Scalar(3));
    // An int16 is refused and left unchanged; a null handle is refused with the same code.
    EXPECT_EQ(zxMakeArrayComplex(i16.get()), 1);
    EXPECT_TRUE(zxIsInt16(i16.get()));
    EXPECT_EQ(zxMakeArrayReal(nullptr), 1);

    // Sparse: the stored positions stay, also where the real part is 0.
    owned s(zxCreateSparse(3, 1, 3, 1));
    auto* v = zxGetSparseComplexDoubles(s.get());
    v[0] = {0, 1};
    v[1] = {2, 0};
    v[2] = {0, 3};
    for (int k = 0; k < 3; ++k) zxGetIr(s.get())[k] = k;
    // Entry k + 1 minus entry k of this array is the number of values stored in column k, so 3
    // puts all three in the only column.
    zxGetJc(s.get())[1] = 3;
    zxSparseFinalize(s.get());
    EXPECT_EQ(zxMakeArrayReal(s.get()), 0);
    EXPECT_EQ(zxGetNnz(s.get()), 3);
    // The real parts are 0, 2, 0. Had the zeros been dropped, the 2 would sit at index 0 and the
    // count would be 1.
    EXPECT_EQ(zxGetSparseDoubles(s.get())[1], 2);
    EXPECT_EQ(value(s.get()).payload<zelv::sparse_matrix<double>>().nnz(), 3);
}

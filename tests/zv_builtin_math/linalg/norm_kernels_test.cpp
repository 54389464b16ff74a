// The norm kernels on raw element runs (as the page-wise norms call them) and the rank
// tolerance's spacing at the edges of each precision.
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include <zelvara/zv_core/sparse.hpp>

#include "linalg/norms.hpp"
#include "linalg/rank_tolerance.hpp"

namespace {

using zelv::internal::dense_matrix_norm;
using zelv::internal::norm_kind;
using zelv::internal::sparse_matrix_norm;
using zelv::internal::vector_norm;
using zelv::internal::linalg::spacing;

// Calls the norm routines directly on pointers and counts, and spacing on single numbers, without
// the builtin registry. The vector routine also takes a count of zeros that are not stored, so the
// tests pair the same data with different counts. Expected values are small hand calculations or
// limits of the number format.
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(NormKernels, VectorKindsCountTheImplicitZeros) {
    // zeros counts elements that exist but are not in x. p matters for p_norm only; the rows for
    // the Inf kinds carry a filler 2.
    struct Case { std::vector<double> x; long zeros; norm_kind kind; double p, expected; };
    // One unstored zero pulls the smallest magnitude to 0 and, for p = -1, turns (1 + 1/2)^-1 =
    // 2/3 into 0. For p = 3 five zeros add nothing: the cube root of 1 + 8. The 1e300 and 1e-300
    // rows need scaling, since their fourth powers would overflow or underflow.
    const Case cases[] = {
        {{3, 4}, 0, zelv::internal::p_norm, 2, 5},
        {{3, -4}, 0, zelv::internal::p_norm, 1, 7},
        {{3, -4}, 0, zelv::internal::inf_norm, 2, 4},
        {{3, -4}, 0, zelv::internal::neg_inf_norm, 2, 3},
        {{3, -4}, 2, zelv::internal::neg_inf_norm, 2, 0},
        {{1, 2}, 0, zelv::internal::p_norm, -1, 2.0 / 3},
        {{1, 2}, 1, zelv::internal::p_norm, -1, 0},
        {{1, 2}, 5, zelv::internal::p_norm, 3, std::cbrt(9.0)},
        {{}, 3, zelv::internal::p_norm, 0, inf},
        {{}, 3, zelv::internal::inf_norm, 2, 0},
        {{}, 0, zelv::internal::neg_inf_norm, 2, 0},
        {{2, inf}, 1, zelv::internal::neg_inf_norm, 2, 0},
        {{2, inf}, 0, zelv::internal::p_norm, 3, inf},
        {{1e300, 1e300}, 0, zelv::internal::p_norm, 4, std::pow(2.0, 0.25) * 1e300},
        {{1e-300, 1e-300}, 0, zelv::internal::p_norm, 4, std::pow(2.0, 0.25) * 1e-300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " p " << c.p << " zeros " << c.zeros);
        const double r = vector_norm<double>(c.x.data(), static_cast<long>(c.x.size()), c.kind, c.p, c.zeros);
        // Zero and Inf are compared exactly, because a relative bound is useless there: it would
        // be 0 or Inf.
        if (c.expected == 0 || std::isinf(c.expected)) EXPECT_EQ(r, c.expected);
        else EXPECT_NEAR(r, c.expected, 4e-16 * c.expected);
    }
    const double with_nan[] = {1, std::nan(""), inf};
    // NaN wins over the smaller 1; a plain minimum by comparison could skip it.
    EXPECT_TRUE(std::isnan(vector_norm<double>(with_nan, 3, zelv::internal::neg_inf_norm, 2)));
    const std::complex<float> z[] = {{3, 4}, {0, 1}};
    // The magnitudes are 5 and 1, giving 5 + 1 = 6 for p = 1 and 125 + 1 = 126 under the cube root
    // for p = 3.
    EXPECT_FLOAT_EQ(vector_norm<std::complex<float>>(z, 2, zelv::internal::p_norm, 1), 6.0f);
    EXPECT_FLOAT_EQ(vector_norm<std::complex<float>>(z, 2, zelv::internal::p_norm, 3), std::cbrt(126.0f));
}

TEST(NormKernels, DenseMatrixKindsOnARawPage) {
    // Column-major [1 2; 3 4] and a complex page.
    const double a[] = {1, 3, 2, 4};
    // The column sums are 4 and 6, the row sums 3 and 7; swapping rows and columns would change
    // both results.
    EXPECT_EQ(dense_matrix_norm<double>(a, 2, 2, zelv::internal::one_norm), 6);
    EXPECT_EQ(dense_matrix_norm<double>(a, 2, 2, zelv::internal::inf_norm), 7);
    EXPECT_NEAR(dense_matrix_norm<double>(a, 2, 2, zelv::internal::two_norm), 5.464985704219043, 1e-14);
    // A page without rows has norm 0, even though a valid pointer is passed.
    EXPECT_EQ(dense_matrix_norm<double>(a, 0, 2, zelv::internal::two_norm), 0);
    const std::complex<double> c[] = {{0, 3}, {4, 0}, {1, 0}, {0, 0}};
    // The page is [3i 1; 4 0]: the columns sum to 7 and 1 in magnitude, and both rows to 4.
    EXPECT_EQ(dense_matrix_norm<std::complex<double>>(c, 2, 2, zelv::internal::one_norm), 7);
    EXPECT_EQ(dense_matrix_norm<std::complex<double>>(c, 2, 2, zelv::internal::inf_norm), 4);
    const float f[] = {1, std::numeric_limits<float>::infinity(), 0, 1};
    // An infinite entry must give Inf, not a NaN from the decomposition.
    EXPECT_EQ(dense_matrix_norm<float>(f, 2, 2, zelv::internal::two_norm), std::numeric_limits<float>::infinity());
}

TEST(NormKernels, SparseMatrixKinds) {
    // The triplets are value, column, row, so the matrix is [1 2; 3 -4]. Its largest column sum is
    // 6 and its largest row sum 7; with the indices swapped the two would trade places.
    const zelv::sparse_matrix<double> s({{1, 0, 0}, {3, 0, 1}, {2, 1, 0}, {-4, 1, 1}}, 2, 2);
    EXPECT_EQ(sparse_matrix_norm(s, zelv::internal::one_norm), 6);
    EXPECT_EQ(sparse_matrix_norm(s, zelv::internal::inf_norm), 7);
    // The two-norm of a sparse matrix throws, except that a NaN entry, as in the last check, gives
    // NaN.
    EXPECT_THROW(sparse_matrix_norm(s, zelv::internal::two_norm), std::runtime_error);
    const zelv::sparse_matrix<double> n({{std::nan(""), 0, 0}}, 2, 2);
    EXPECT_TRUE(std::isnan(sparse_matrix_norm(n, zelv::internal::two_norm)));
}

TEST(RankTolerance, SpacingOfEachPrecision) {
    EXPECT_EQ(spacing<double>(1), std::ldexp(1.0, -52));
    // The template type sets the precision, not the argument: at 1 the gap is 2^-23 for float and
    // 2^-52 for double.
    EXPECT_EQ(spacing<float>(1), std::ldexp(1.0, -23));
    EXPECT_EQ(spacing<double>(-1), std::ldexp(1.0, -52));
    EXPECT_EQ(spacing<double>(0), std::numeric_limits<double>::denorm_min());
    // 1e-39 lies below the normal float range, where the gap is constant.
    EXPECT_EQ(spacing<float>(1e-39), std::numeric_limits<float>::denorm_min());
    // The top exponent is 1023, so the gap is 2^(1023-52) = 2^971; for float it is 2^(127-23) =
    // 2^104.
    EXPECT_EQ(spacing<double>(std::numeric_limits<double>::max()), std::ldexp(1.0, 971));
    EXPECT_EQ(spacing<float>(std::numeric_limits<float>::max()), std::ldexp(1.0, 104));
    EXPECT_TRUE(std::isnan(spacing<float>(std::nan(""))));
}

}  // namespace

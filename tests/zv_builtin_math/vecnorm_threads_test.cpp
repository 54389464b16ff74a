// vecnorm's vectors shared among threads: the same bits as on one thread, and each result the
// norm of its own vector taken alone, for every kind, along every dimension.
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include <zelvara/zv_core/sparse.hpp>

#include "arith_support.hpp"
#include "execution_support.hpp"

namespace arith_test {
namespace {

using zelv::matrix;
using zelv::internal::elementwise_execution;
using zelv::internal::elementwise_execution_scope;

// Draws a double in [-1000, 1000) and narrows it to T, or makes two draws for a complex T. The
// order of those two draws is unspecified in C++, so no check may depend on particular values.
template <class T> T element(std::mt19937_64& gen) {
    std::uniform_real_distribution<double> dist(-1e3, 1e3);
    if constexpr (std::is_floating_point_v<T>) return static_cast<T>(dist(gen));
    else return T(static_cast<typename T::value_type>(dist(gen)), static_cast<typename T::value_type>(dist(gen)));
}

// Random elements with a NaN and an Inf placed in two different vectors.
template <class T> value fixture(const std::vector<long>& dims) {
    matrix<T> m(dims);
    // The fixed seed gives the same elements on each run with the same library.
    std::mt19937_64 gen(7);
    for (long i = 0; i < m.size(); ++i) m[i] = element<T>(gen);
    using R = decltype(std::abs(T{}));
    // In a 37x29 matrix these are elements 357 and 536, that is row 24 of column 9 and row 18 of
    // column 14 counted from zero, so they fall in different columns and different rows.
    m[m.size() / 3] = T(std::numeric_limits<R>::quiet_NaN());
    m[m.size() / 2] = T(std::numeric_limits<R>::infinity());
    return from_matrix(std::move(m));
}

// Vector j * inner + k of x along dimension dim, as a column.
template <class T> value vector_of(const matrix<T>& x, long dim, long r) {
    const std::vector<long>& d = x.dim_vec();
    long inner = 1;
    // inner is the distance between neighbouring elements of one vector: the product of the sizes
    // before dim. For 5x7x11 along dimension 2 it is 5, and n is 7.
    for (long i = 0; i + 1 < dim; ++i) inner *= d[static_cast<std::size_t>(i)];
    const long n = d[static_cast<std::size_t>(dim - 1)];
    const long j = r / inner, k = r % inner;
    matrix<T> v(std::vector<long>{n, 1});
    // With r = 8 in that example, j = 1 and k = 3, so the vector reads elements 38, 43, 48 and so
    // on up to 68.
    for (long i = 0; i < n; ++i) v[i] = x[j * inner * n + k + i * inner];
    return from_matrix(std::move(v));
}

// Computes the norms for each shape, dimension and p once serially and once in parallel, requires
// identical bits, then recomputes each vector alone and compares it with the serial result.
template <class T> void check_shapes() {
    using R = decltype(std::abs(T{}));
    // The thin shapes cover both extremes: 1x40 is forty vectors of length one along dimension 1
    // and one vector of length forty along dimension 2.
    const std::vector<long> shapes[] = {{37, 29}, {5, 7, 11}, {1, 40}, {40, 1}};
    for (const auto& dims : shapes) {
        const value a = fixture<T>(dims);
        // x refers into the payload of a, so a has to stay alive while vectors are cut from x.
        const auto& x = a->template payload<matrix<T>>();
        for (long dim = 1; dim <= static_cast<long>(dims.size()); ++dim) {
            for (double p : {1.0, 2.0, 3.0, std::numeric_limits<double>::infinity()}) {
                SCOPED_TRACE("dims " + std::to_string(dims[0]) + "x" + std::to_string(dims[1]) + " dim " +
                             std::to_string(dim) + " p " + std::to_string(p));
                const value args[] = {a, scalar(p), scalar(static_cast<double>(dim))};
                std::shared_ptr<za_obj> serial, parallel;
                {
                    // Each scope object lives just for its block, so the two calls run under
                    // different execution settings.
                    elementwise_execution_scope scope(elementwise_execution::serial);
                    serial = call("vecnorm", {args[0], args[1], args[2]});
                }
                {
                    elementwise_execution_scope scope(elementwise_execution::parallel);
                    parallel = call("vecnorm", {args[0], args[1], args[2]});
                }
                // R is the real type behind T, since the norms of complex vectors are real.
                ASSERT_TRUE(same_bits<R>(*serial, *parallel));
                const auto& s = serial->template payload<matrix<R>>();
                // The result has size 1 along dim, so its linear index r numbers the vectors just
                // as vector_of does.
                for (long r = 0; r < s.size(); ++r) {
                    const auto alone = call("vecnorm", {vector_of(x, dim, r), args[1]});
                    // The library's sums may round differently at another alignment.
                    const R y = alone->template payload<matrix<R>>()[0];
                    // NaN fails any tolerance check, and Inf minus Inf is NaN, so these two are
                    // compared by their bits. Other norms get a relative tolerance: for double and
                    // y = 1000 it is about 1.4e-11.
                    if (std::isnan(y) || std::isinf(y)) ASSERT_EQ(0, std::memcmp(&y, &s[r], sizeof(R))) << "vector " << r;
                    else ASSERT_NEAR(y, s[r], 64 * std::numeric_limits<R>::epsilon() * y) << "vector " << r;
                }
            }
        }
    }
}

TEST(VecnormThreads, SharedVectorsMatchEachVectorAlone) {
    // A fatal assertion returns from check_shapes alone, so the remaining element types are still
    // tested.
    check_shapes<double>();
    check_shapes<float>();
    check_shapes<std::complex<double>>();
}

// A dense matrix in compressed columns.
value sparse_of(const matrix<double>& m) {
    // Column c occupies entries jc[c] up to but excluding jc[c + 1], which is why jc starts with 0
    // and ends up with one entry more than there are columns.
    std::vector<long> ir, jc{0};
    std::vector<double> pr;
    for (long c = 0; c < m.cols(); ++c) {
        for (long r = 0; r < m.rows(); ++r)
            if (m(r, c) != 0) {
                // NaN compares unequal to 0, so it is stored like any nonzero.
                ir.push_back(r);
                pr.push_back(m(r, c));
            }
        jc.push_back(static_cast<long>(pr.size()));
    }
    auto* s = new zelv::sparse_matrix<double>(m.rows(), m.cols(), static_cast<long>(pr.size()), ir.data(), jc.data(), pr.data());
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, s));
}

// The elements of a sparse row, zeros included.
std::vector<double> row_of(const za_obj& v) {
    const auto& s = v.payload<zelv::sparse_matrix<double>>();
    // A row has at most one entry per column, so the row indices are not needed, and columns
    // without an entry keep the 0.0 set here.
    std::vector<double> x(static_cast<std::size_t>(s.cols()), 0.0);
    for (long c = 0; c < s.cols(); ++c)
        for (long k = s.jc()[c]; k < s.jc()[c + 1]; ++k) x[static_cast<std::size_t>(c)] = s.pr()[k];
    return x;
}

// Column norms of a sparse matrix: the same bits on one thread and shared, and the norms of the
// same matrix held dense.
TEST(VecnormThreads, SparseColumnsShared) {
    matrix<double> m(std::vector<long>{60, 45});
    std::mt19937_64 gen(3);
    std::uniform_real_distribution<double> dist(-1, 1);
    // The first draw passes 0.6 about one time in five, leaving roughly 540 of the 2700 elements
    // nonzero. The second draw happens only then.
    for (long i = 0; i < m.size(); ++i) m[i] = dist(gen) > 0.6 ? dist(gen) * 1e3 : 0;
    // With 60 rows, element 70 is row 10 of column 1, counted from zero.
    m[70] = std::numeric_limits<double>::quiet_NaN();
    // The sparse copy has to be built before m is moved into the dense value.
    const value s = sparse_of(m);
    const value dense = from_matrix(std::move(m));
    for (double p : {1.0, 2.0, 3.0, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE("p " + std::to_string(p));
        std::shared_ptr<za_obj> serial, parallel;
        {
            elementwise_execution_scope scope(elementwise_execution::serial);
            serial = call("vecnorm", {s, scalar(p)});
        }
        {
            elementwise_execution_scope scope(elementwise_execution::parallel);
            parallel = call("vecnorm", {s, scalar(p)});
        }
        const std::vector<double> got = row_of(*serial), shared = row_of(*parallel);
        // Comparing bytes also covers the NaN column, where == would fail.
        ASSERT_EQ(0, std::memcmp(got.data(), shared.data(), sizeof(double) * got.size()));
        const auto norms = call("vecnorm", {dense, scalar(p)});
        const auto& want = norms->payload<matrix<double>>();
        ASSERT_EQ(static_cast<long>(got.size()), want.size());
        for (long c = 0; c < want.size(); ++c) {
            // The tolerance is relative, so a column whose dense norm is 0 must give exactly 0 in
            // sparse form too.
            if (std::isnan(want[c])) EXPECT_TRUE(std::isnan(got[static_cast<std::size_t>(c)])) << "column " << c;
            else EXPECT_NEAR(got[static_cast<std::size_t>(c)], want[c], 1e-12 * want[c]) << "column " << c;
        }
    }
}

}  // namespace
}  // namespace arith_test

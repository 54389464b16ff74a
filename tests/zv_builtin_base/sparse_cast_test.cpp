/*
 * These tests cover matrix_numeric_cast where the source or the target is a sparse matrix. A
 * sparse matrix is held as column starts jc, column ends jce, row indices ir and values pr, and
 * pattern_of flattens its entries into plain vectors that can be compared. The target is a type
 * number, given as template or function argument; the tests read results of 26, 27, 29 and 30 as
 * sparse double, float, complex float and bool, and of 1, 3, 9 and 14 as dense signed char, int,
 * double and bool. The recurring rule is that which entries exist and what value they convert to
 * are separate questions, so a stored entry may hold zero or false.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>

#include "value_helpers.hpp"

using namespace zelv;
using namespace zelv::internal;
using namespace testing_values;

namespace {

constexpr double qnan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
using cd = std::complex<double>;

// Holds copies, so the vectors stay valid after the temporary cast result they were read from is
// destroyed.
template <class T>
struct pattern {
    std::vector<long> jc, ir;
    std::vector<T> pr;
};

// Column starts, rows and values of the entries (up to each column's end).
template <class T>
pattern<T> pattern_of(const std::shared_ptr<za_obj>& v) {
    const auto& s = v->payload<sparse_matrix<T>>();
    pattern<T> p;
    // There is one start more than there are columns; the last one marks the end of the storage.
    for (long c = 0; c <= s.cols(); ++c) p.jc.push_back(s.jc()[c]);
    for (long c = 0; c < s.cols(); ++c)
        for (long k = s.jc()[c]; k < s.jce()[c]; ++k) {
            // The loop stops at the column's end, not at the next start, so ir and pr can be
            // shorter than the last value in jc.
            p.ir.push_back(s.ir()[k]);
            p.pr.push_back(s.pr()[k]);
        }
    return p;
}

}  // namespace

TEST(SparseCast, DenseWithMoreThanTwoDimensionsIsRefused) {
    // The 0x3x2 source has no elements at all and must still fail: the number of dimensions
    // decides, not the content.
    const value sources[] = {generated<double>({3, 4, 2}, [](long i) { return double(i); }), array<double>({0, 3, 2}, {}),
                             array<signed char>({2, 2, 2}, {1, 0, 0, 0, 0, 0, 0, 1})};
    for (const auto& s : sources)
        for (int target : {26, 27, 28, 29, 30})
            EXPECT_EQ(error_of([&] { matrix_numeric_cast(s, target); }), "输入必须为二维矩阵。") << target;
    // A trailing dimension of 1 does not count, so 2x2x1 is accepted as a 2x2 matrix.
    EXPECT_TRUE(matrix_numeric_cast<30>(array<signed char>({2, 2, 1}, {1, 0, 0, 1})));
}

TEST(SparseCast, DenseToSparseStoresNonzeroAndNaN) {
    // NaN is not zero, so it gets an entry, but its logical value is false. Column 1 holds 0 and
    // gets no entry, which is why the start value 1 appears twice.
    auto l = pattern_of<bool>(matrix_numeric_cast<30>(row<double>({qnan, 0, 2})));
    EXPECT_EQ(l.jc, (std::vector<long>{0, 1, 1, 2}));
    EXPECT_EQ(l.ir, (std::vector<long>{0, 0}));
    EXPECT_EQ(l.pr, (std::vector<bool>{false, true}));

    // The data is in column order: 5 sits at row 1 of column 0 and -3 at row 0 of column 1.
    auto i = pattern_of<bool>(matrix_numeric_cast<30>(array<short>({2, 2}, {0, 5, -3, 0})));
    EXPECT_EQ(i.jc, (std::vector<long>{0, 1, 2}));
    EXPECT_EQ(i.ir, (std::vector<long>{1, 0}));

    // A complex element is stored when either part is nonzero or NaN, while its logical value
    // comes from the real part. So 5i is stored as false, and an element with two negative zeros
    // is not stored.
    auto z = matrix_numeric_cast<30>(row<cd>({cd(0, 5), cd(3, 0), cd(0, 0), cd(qnan, 0), cd(-0.0, -0.0)}));
    auto zp = pattern_of<bool>(z);
    EXPECT_EQ(zp.jc, (std::vector<long>{0, 1, 2, 2, 3, 3}));
    EXPECT_EQ(zp.pr, (std::vector<bool>{false, true, false}));

    // Dropping the imaginary part of 5i leaves 0, yet the entry stays as an explicit zero.
    auto d = pattern_of<double>(matrix_numeric_cast<26>(row<cd>({cd(0, 5), cd(-0.0, 0)})));
    EXPECT_EQ(d.jc, (std::vector<long>{0, 1, 1}));
    EXPECT_EQ(d.pr, (std::vector<double>{0.0}));

    auto nan_entry = pattern_of<float>(matrix_numeric_cast<27>(array<double>({3, 2}, {-0.0, 0, 0, 0, 0, qnan})));
    EXPECT_EQ(nan_entry.ir, (std::vector<long>{2}));
    // NaN never compares equal to itself, so the value needs isnan instead of a vector comparison.
    EXPECT_TRUE(std::isnan(nan_entry.pr[0]));

    // The byte E4 is negative where char is signed; it must still count as nonzero.
    auto chars = pattern_of<bool>(matrix_numeric_cast<30>(row<char>({65, 0, '\xE4'})));
    EXPECT_EQ(chars.jc, (std::vector<long>{0, 1, 1, 2}));

    // A matrix without rows keeps its 4 columns, and so has 5 column starts, each of them 0.
    auto empty = matrix_numeric_cast<26>(array<double>({0, 4}, {}));
    EXPECT_EQ(empty->payload<sparse_matrix<double>>().cols(), 4);
    EXPECT_EQ(pattern_of<double>(empty).jc, (std::vector<long>(5, 0)));
}

TEST(SparseCast, SparseToDenseScattersEntries) {
    // 5x2 sparse double: 2.5 at (2, 1), NaN at (0, 1), -Inf at (4, 0)
    auto s = sparse<double>(5, 2, {0, 1, 3}, {4, 0, 2}, {-inf, qnan, 2.5});
    // Integer targets saturate and round: -Inf becomes -128, NaN becomes 0 and 2.5 becomes 3. In
    // column order, (4, 0) is element 4 and (2, 1) is element 5 + 2 = 7.
    EXPECT_EQ((elements<signed char>(*matrix_numeric_cast<1>(s))),
              (std::vector<signed char>{0, 0, 0, 0, -128, 0, 0, 3, 0, 0}));
    EXPECT_EQ((elements<bool>(*matrix_numeric_cast<14>(s))),
              (std::vector<bool>{false, false, false, false, true, false, false, true, false, false}));
    // Without entries the dense result must still be filled with zeros, 4 x 3 = 12 of them.
    auto empty = matrix_numeric_cast<3>(sparse<double>(4, 3, {0, 0, 0, 0}, {}, {}));
    EXPECT_EQ(empty->payload<matrix<int>>().dim_vec(), (std::vector<long>{4, 3}));
    EXPECT_EQ(elements<int>(*empty), std::vector<int>(12, 0));
    auto zero_rows = matrix_numeric_cast<9>(sparse<double>(0, 5, {0, 0, 0, 0, 0, 0}, {}, {}));
    EXPECT_EQ(zero_rows->payload<matrix<double>>().dim_vec(), (std::vector<long>{0, 5}));
}

// Slots between a column's end and the next column's start are free, not entries.
TEST(SparseCast, FreeSlotsAreNotEntries) {
    // 3x2: column 0 holds 1 at row 0 and a free slot; column 1 holds 7 at row 2.
    auto s = sparse<double>(3, 2, {0, 2, 3}, {0, 1, 2}, {1.0, 99.0, 7.0}, {1, 3});
    EXPECT_EQ((elements<double>(*matrix_numeric_cast<9>(s))), (std::vector<double>{1, 0, 0, 0, 0, 7}));
    EXPECT_EQ((elements<int>(*matrix_numeric_cast<3>(s))), (std::vector<int>{1, 0, 0, 0, 0, 7}));
    auto converted = matrix_numeric_cast<27>(s);
    const auto& f = converted->payload<sparse_matrix<float>>();
    // The sparse result keeps the storage layout with its free slot: column 1 still starts at 2
    // although column 0 ends at 1.
    EXPECT_EQ(f.jc()[1], 2);
    EXPECT_EQ(f.jce()[0], 1);
    EXPECT_EQ(pattern_of<float>(converted).pr, (std::vector<float>{1.0f, 7.0f}));
}

TEST(SparseCast, SparseToSparseKeepsThePattern) {
    // The source has an explicit zero. Entries are neither dropped nor added when values convert,
    // so three remain, even where the result is false.
    auto s = sparse<double>(2, 2, {0, 1, 3}, {0, 0, 1}, {0.0, 4.0, qnan});
    auto l = pattern_of<bool>(matrix_numeric_cast<30>(s));
    EXPECT_EQ(l.jc, (std::vector<long>{0, 1, 3}));
    EXPECT_EQ(l.ir, (std::vector<long>{0, 0, 1}));
    EXPECT_EQ(l.pr, (std::vector<bool>{false, true, false}));

    auto im = pattern_of<double>(matrix_numeric_cast<26>(sparse<cd>(1, 1, {0, 1}, {0}, {cd(0, 2)})));
    EXPECT_EQ(im.pr, (std::vector<double>{0.0}));
    auto lc = pattern_of<std::complex<float>>(matrix_numeric_cast<29>(sparse<bool>(2, 1, {0, 2}, {0, 1}, {true, true})));
    EXPECT_EQ(lc.pr, (std::vector<std::complex<float>>{{1, 0}, {1, 0}}));

    // When the type already matches, the payload is shared, not copied, which the pointer
    // comparison proves.
    auto same = sparse<bool>(1, 1, {0, 1}, {0}, {false});
    auto shared = matrix_numeric_cast<30>(same);
    EXPECT_EQ(shared->payload_ptr().get(), same->payload_ptr().get());
}

TEST(SparseCast, SerialAndParallelValueLoopsAgree) {
    for (long n : {100L, 101L, 5000L}) {
        std::vector<long> jc(static_cast<size_t>(n) + 1), ir(static_cast<size_t>(n), 0);
        std::vector<double> pr(static_cast<size_t>(n));
        for (long k = 0; k <= n; ++k) jc[static_cast<size_t>(k)] = k;
        // The values reach 3e39, beyond the float maximum of about 3.4e38, and each fifth one is
        // NaN, so both loops must agree on out-of-range input too.
        for (long k = 0; k < n; ++k) pr[static_cast<size_t>(k)] = (k % 5 == 0) ? qnan : std::cos(k) * 3e38 * 10;
        auto s = sparse<double>(1, n, jc, ir, pr);
        pattern<float> serial;
        {
            // This scope ends at the closing brace, before the parallel one below is created.
            cast_execution_scope scope(cast_execution::serial);
            serial = pattern_of<float>(matrix_numeric_cast<27>(s));
        }
        cast_execution_scope scope(cast_execution::parallel);
        auto par = pattern_of<float>(matrix_numeric_cast<27>(s));
        EXPECT_EQ(par.jc, serial.jc);
        // An ASSERT, because the memcmp below reads this many floats from both vectors.
        ASSERT_EQ(par.pr.size(), serial.pr.size());
        // Bytes are compared because NaN entries would make an ordinary comparison fail even for
        // identical results.
        EXPECT_EQ(std::memcmp(par.pr.data(), serial.pr.data(), par.pr.size() * sizeof(float)), 0) << n;
    }
}

/*
 * Exercises lap_resymbol, which prunes a simplicial factor's columns down to the pattern that A
 * gives. Each case builds a fixture whose factor holds one surplus entry, calls lap_resymbol on
 * it, then reads the columns back. The cases cover packed and unpacked results, symmetric and
 * unsymmetric A, column subsets, and arguments that must be refused with a given message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "linear_algebra_package/lap_factor_convert.hpp"
#include "linear_algebra_package/lap_sparse_ops.hpp"
#include "linear_algebra_package/lap_sparse_resymbol.hpp"

using namespace zelv::LAP;

namespace {

// Only std::runtime_error is caught; another exception type escapes and fails the test. A normal
// return yields an empty string, so a missing refusal shows as a message mismatch.
std::string error_of(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

// A = [4 . .; 1 4 .; 0 1 4] stored lower (stype -1) and a simplicial factor of it whose column 0
// also stores row 2 (an explicit zero the exact pattern does not hold).
struct Fixture {
    lap_common<double> c;
    lap_sparse<double> A;
    SparseFactor<double>* L;
    // The same arrays serve each stype: -1 reads them as the lower half of a symmetric matrix, 0
    // as a full unsymmetric one.
    Fixture(int stype = -1)
    {
        const long p[] = {0, 2, 4, 5}, i[] = {0, 1, 1, 2, 2};
        const double x[] = {4, 1, 4, 1, 4};
        lap_make_sparse<double>(c, A, p, i, x, nullptr, 3, 3, 5, 1, 1, stype, 1);
        L = lap_new_factor(c, 3);
        const long counts[] = {3, 2, 1};
        // The counts add up to 6, one more than A's 5 entries, leaving room for the surplus row 2
        // in column 0.
        std::copy(counts, counts + 3, L->col_counts);
        lap_change_factor(c, *L, 1, 0, 0, 0, 1);
        // Columns: 0 -> rows {0, 1, 2}, 1 -> {1, 2}, 2 -> {2}.
        const long rows[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 0}};
        const long len[] = {3, 2, 1};
        for (long j = 0; j < 3; ++j) {
            for (long k = 0; k < len[j]; ++k) {
                L->row_idx[L->col_start[j] + k] = rows[j][k];
                // Each value encodes its column and slot: column 1 holds 11 and 12, so a value
                // that lost its row is noticed.
                L->vals[L->col_start[j] + k] = 10 * j + k + 1;
            }
            L->col_len[j] = len[j];
        }
    }
    ~Fixture()
    {
        lap_free_factor(c, *L);
        delete L;
        lap_free_sparse(c, A);
    }
    // Reads col_len entries rather than up to the next start, so slots freed by an unpacked prune
    // are left out.
    std::vector<long> column(long j) const { return {L->row_idx + L->col_start[j], L->row_idx + L->col_start[j] + L->col_len[j]}; }
};

}  // namespace

TEST(LapResymbol, DropsEntriesOutsideTheExactPattern)
{
    for (int pack : {0, 1}) {
        Fixture f;
        const std::vector<long> starts(f.L->col_start, f.L->col_start + 4);
        ASSERT_TRUE(lap_resymbol(f.c, &f.A, nullptr, 0, pack, f.L));
        EXPECT_EQ(f.column(0), (std::vector<long>{0, 1})) << pack;
        EXPECT_EQ(f.column(1), (std::vector<long>{1, 2})) << pack;
        EXPECT_EQ(f.column(2), (std::vector<long>{2})) << pack;
        EXPECT_EQ(f.L->vals[f.L->col_start[1] + 1], 12.0) << pack;  // values move with their rows
        if (pack) {
            EXPECT_EQ(std::vector<long>(f.L->col_start, f.L->col_start + 4), (std::vector<long>{0, 2, 4, 5}));
            EXPECT_EQ(f.L->capacity, 5u);
        } else {
            EXPECT_EQ(std::vector<long>(f.L->col_start, f.L->col_start + 4), starts);
        }
        // The shared row_heads workspace must be all -1 again after the call.
        EXPECT_EQ(std::count(f.c.row_heads.begin(), f.c.row_heads.end(), -1L), long(f.c.row_heads.size()));
    }
}

TEST(LapResymbol, UnsymmetricSubsetsAndRefusals)
{
    {
        // Unsymmetric A with no listed column: nothing feeds any column but its diagonal.
        Fixture f(0);
        // A non-null pointer with count 0 means an empty set, whereas nullptr selects all columns.
        const long none[] = {0};
        ASSERT_TRUE(lap_resymbol(f.c, &f.A, none, 0, 0, f.L));
        for (long j = 0; j < 3; ++j) EXPECT_EQ(f.column(j), std::vector<long>{j});
    }
    {
        // All columns of the unsymmetric A: the pattern of A*A' keeps (1,0) and (2,1), not (2,0).
        Fixture f(0);
        // No column of A holds both row 0 and row 2, so the product has no (2,0) entry.
        ASSERT_TRUE(lap_resymbol(f.c, &f.A, nullptr, 0, 0, f.L));
        EXPECT_EQ(f.column(0), (std::vector<long>{0, 1}));
        EXPECT_EQ(f.column(1), (std::vector<long>{1, 2}));
    }
    const long dup[] = {1, 1}, past[] = {3}, negative[] = {-1};
    const struct {
        const long* f;
        std::uint64_t n;
    } bad[] = {{dup, 2}, {past, 1}, {negative, 1}};
    for (auto b : bad) {
        Fixture f(0);
        const std::vector<long> before = f.column(0);
        EXPECT_EQ(error_of([&] { lap_resymbol(f.c, &f.A, b.f, b.n, 0, f.L); }), "fset 无效。");
        EXPECT_EQ(f.column(0), before);
    }
    Fixture up(1);
    EXPECT_EQ(error_of([&] { lap_resymbol(up.c, &up.A, nullptr, 0, 0, up.L); }), "不支持上三角对称。");
    Fixture f;
    f.A.nrow = 2;
    EXPECT_EQ(error_of([&] { lap_resymbol(f.c, &f.A, nullptr, 0, 0, f.L); }), "输入维度不匹配。");
    // Restores the true row count before the destructor passes A to lap_free_sparse.
    f.A.nrow = 3;
}

/*
 * Exercises the storage of a sparse factor as it moves between symbolic, simplicial and supernodal
 * form, grows a column, and is turned into a compressed-column matrix. Each test creates an
 * lap_common first and ties the factor to it; that object carries the growth settings, the
 * injected allocation failure, the counters and the last status. lap_change_factor does most of
 * the work: its arguments choose the value type, LL' or LDL', supernodal or simplicial, and packed
 * or not. The tests then inspect the raw arrays, and after a failure also check that the factor is
 * still usable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "linear_algebra_package/lap_factor_convert.hpp"

using namespace zelv::LAP;

namespace {

// Returns an empty string when nothing is thrown. Exceptions not derived from std::runtime_error
// pass through and fail the test.
std::string error_of(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

bool ends_with(const std::string& s, const std::string& tail)
{
    // The size test comes first because the unsigned subtraction would wrap around for a message
    // shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Owns a factor of order n with the given column counts.
struct Factor {
    // Kept as a reference for the destructor, so the common object must be declared before the
    // Factor and outlive it.
    lap_common<double>& c;
    SparseFactor<double>* L;
    Factor(lap_common<double>& common, std::vector<long> counts) : c(common), L(lap_new_factor(common, long(counts.size())))
    {
        std::copy(counts.begin(), counts.end(), L->col_counts);
    }
    ~Factor()
    {
        // The arrays are released through the common object first; delete then frees the struct
        // that held their pointers.
        lap_free_factor(c, *L);
        delete L;
    }
    std::vector<long> starts() const { return {L->col_start, L->col_start + L->dim + 1}; }
};

// True when the factor is simplicial symbolic with nothing of a layout left.
bool symbolic(const SparseFactor<double>& L)
{
    // The fill permutation and column counts must survive, since a later change to numeric form
    // starts from them.
    return L.xtype == 0 && !L.is_supernodal && L.capacity == 0 && !L.col_start && !L.row_idx && !L.vals &&
           !L.col_len && !L.col_next && !L.col_prev && !L.sn_first_col && !L.sn_rows && L.fill_perm && L.col_counts;
}

// A supernodal numeric LL' factor of order 3: one supernode of all columns, block
// [4 . .; 2 3 .; 1 5 6] (rows 0,1,2), values column-major.
void make_supernodal(lap_common<double>& c, SparseFactor<double>& L)
{
    // The three sizes have to be set before the change, which allocates the supernodal arrays from
    // them.
    L.super_count = 1;
    L.sn_index_size = 3;
    L.sn_value_size = 9;
    ASSERT_TRUE(lap_change_factor(c, L, 1, 1, 1, 1, 1));
    const long first[] = {0, 3}, rows[] = {0, 1, 2};
    L.sn_first_col[0] = 0;
    L.sn_first_col[1] = 3;
    L.sn_index_start[0] = 0;
    L.sn_index_start[1] = 3;
    L.sn_value_start[0] = 0;
    L.sn_value_start[1] = 9;
    std::copy(rows, rows + 3, L.sn_rows);
    (void)first;
    // The -9 values fill the unused upper triangle of the block, so one that turns up in a
    // converted factor shows that the wrong part was copied.
    const double v[] = {4, 2, 1, -9, 3, 5, -9, -9, 6};
    std::copy(v, v + 9, L.vals);
}

}  // namespace

TEST(LapFactor, NewFactorAndStoragePlans)
{
    lap_common<double> c;
    struct Case {
        const char* name;
        int packed;
        std::uint64_t slack;
        std::vector<long> starts;
        std::uint64_t capacity;
    };
    // The counts 3, 2, 1 already fill a lower triangle of order 3, so a slack of 5 cannot widen
    // any column and gives the same starts as none. Packed columns hold just their diagonal and
    // start one apart.
    const Case cases[] = {
        {"room to grow", 0, 5, {0, 3, 5, 6}, 6},
        {"packed", 1, 5, {0, 1, 2, 3}, 6},
        {"no slack: tight", 0, 0, {0, 3, 5, 6}, 6},
    };
    for (auto const& k : cases) {
        c.column_growth_extra = k.slack;
        Factor f(c, {3, 2, 1});
        EXPECT_EQ(f.L->cols_in_order, 1u);
        // A fail_column equal to the order, 3 here, means that no column has failed.
        EXPECT_EQ(f.L->fail_column, 3);
        ASSERT_TRUE(lap_change_factor(c, *f.L, 1, 0, 0, k.packed, 1)) << k.name;
        EXPECT_EQ(f.starts(), k.starts) << k.name;
        EXPECT_EQ(f.L->capacity, k.capacity) << k.name;
        for (long j = 0; j < 3; ++j) {
            // Going from symbolic to numeric yields the identity: one entry per column, on the
            // diagonal, with value 1.
            EXPECT_EQ(f.L->col_len[j], 1) << k.name;
            EXPECT_EQ(f.L->row_idx[f.L->col_start[j]], j) << k.name;
            EXPECT_EQ(f.L->vals[f.L->col_start[j]], 1.0) << k.name;
        }
    }
    c.column_growth_extra = 5;
    Factor empty(c, {});
    ASSERT_TRUE(lap_change_factor(c, *empty.L, 1, 0, 0, 0, 1));
    EXPECT_EQ(empty.L->capacity, 1u);
    // The column list has two extra nodes, the tail at index n and the head at n + 1. With n = 0
    // they link straight to each other.
    EXPECT_EQ(empty.L->col_next[1], 0);
    EXPECT_EQ(empty.L->col_prev[0], 1);
    EXPECT_TRUE(ends_with(error_of([&] { lap_new_factor(c, -1); }), "问题规模太大。"));
    EXPECT_EQ(c.status, -3);
}

TEST(LapFactor, FailedAllocationLeavesASymbolicFactor)
{
    // Each counted allocation of the change fails in turn; the factor must come back symbolic
    // with only its permutation and counts counted.
    for (std::uint64_t k = 1;; ++k) {
        lap_common<double> c;
        Factor f(c, {3, 2, 1});
        const std::uint64_t blocks = c.index_memory.count;
        // Failure k is armed after the factor exists, so it counts allocations of the change
        // alone.
        c.fail_allocation = k;
        std::string text = error_of([&] { lap_change_factor(c, *f.L, 2, 0, 0, 0, 1); });
        // No error means the change needed fewer than k allocations, so every failure point has
        // been tried and the loop ends. The bound of 20 stops a loop that would never succeed.
        if (text.empty()) {
            EXPECT_EQ(f.L->xtype, 2u);
            EXPECT_GT(k, 4u);  // four column arrays, the row indices and the values
            break;
        }
        EXPECT_TRUE(ends_with(text, "内存不足。")) << k;
        EXPECT_EQ(c.status, -2) << k;
        EXPECT_TRUE(symbolic(*f.L)) << k;
        EXPECT_EQ(c.index_memory.count, blocks) << k;
        EXPECT_EQ(c.allocation_count, 0u) << k;
        ASSERT_LT(k, 20u);
    }
    // Simplicial symbolic to supernodal numeric: no error, the factor falls back to symbolic.
    for (std::uint64_t k = 1; k <= 5; ++k) {
        lap_common<double> c;
        Factor f(c, {3, 2, 1});
        f.L->super_count = 1;
        f.L->sn_index_size = 3;
        f.L->sn_value_size = 9;
        const std::uint64_t blocks = c.index_memory.count;
        c.fail_allocation = k;
        // This path reports failure by returning false with status -2, where the simplicial change
        // above throws.
        EXPECT_FALSE(lap_change_factor(c, *f.L, 1, 1, 1, 1, 1)) << k;
        EXPECT_EQ(c.status, -2) << k;
        EXPECT_TRUE(symbolic(*f.L)) << k;
        EXPECT_EQ(c.index_memory.count, blocks) << k;
        EXPECT_EQ(c.allocation_count, 0u) << k;
    }
}

TEST(LapFactor, FailedFreshStorageLeavesTheFactorAsItWas)
{
    lap_common<double> c;
    Factor f(c, {3, 2, 1});
    ASSERT_TRUE(lap_change_factor(c, *f.L, 1, 0, 0, 1, 1));
    ASSERT_TRUE(lap_grow_column(c, *f.L, 0, 2));  // moves column 0 to the tail
    ASSERT_EQ(f.L->cols_in_order, 0u);
    const auto before = f.starts();
    const std::uint64_t capacity = f.L->capacity;
    // Failing the second allocation means one new array already exists and must be given back
    // without touching the old layout.
    c.fail_allocation = 2;
    EXPECT_FALSE(lap_change_factor(c, *f.L, 1, 0, 0, 1, 1));
    EXPECT_EQ(c.status, -2);
    EXPECT_EQ(f.starts(), before);
    EXPECT_EQ(f.L->capacity, capacity);
    EXPECT_EQ(f.L->cols_in_order, 0u);
    // The retry succeeds without resetting fail_allocation, so an injected failure fires once.
    ASSERT_TRUE(lap_change_factor(c, *f.L, 1, 0, 0, 1, 1));
    EXPECT_EQ(f.starts(), (std::vector<long>{0, 1, 2, 3}));
    EXPECT_EQ(f.L->cols_in_order, 1u);
}

TEST(LapFactor, GrowColumnEnlargesByTheGrowthFactor)
{
    lap_common<double> c;
    Factor f(c, std::vector<long>(100, 1));
    ASSERT_TRUE(lap_change_factor(c, *f.L, 1, 0, 0, 1, 1));
    ASSERT_TRUE(lap_realloc_factor(c, *f.L, 100));
    // Column 0 needs 4 slots: 1.2*4+5 = 9.8 -> 9; the tail (100) + 9 exceeds the capacity 100.
    ASSERT_TRUE(lap_grow_column(c, *f.L, 0, 4));
    EXPECT_EQ(f.L->capacity, 132u);  // (9 + 100 + 1) * 1.2
    EXPECT_EQ(c.factor_reallocations, 1);
    EXPECT_EQ(c.column_reallocations, 1);
    // Column 0 is now last in the list: the tail's predecessor is 0, and that column points back
    // to the tail.
    EXPECT_EQ(f.L->col_next[f.L->col_prev[100]], 100);
    EXPECT_EQ(f.L->col_prev[100], 0);
    EXPECT_EQ(f.L->row_idx[f.L->col_start[0]], 0);
    // Room now suffices: nothing changes.
    const auto before = f.starts();
    ASSERT_TRUE(lap_grow_column(c, *f.L, 0, 4));
    EXPECT_EQ(f.starts(), before);
    EXPECT_EQ(c.column_reallocations, 1);
    // Column 100 is one past the end, and a request for zero slots is refused as well.
    const struct {
        long j;
        std::uint64_t need;
        const char* message;
    } bad[] = {{100, 1, "输入索引无效。"}, {0, 0, "输入索引无效。"}};
    for (auto b : bad) EXPECT_TRUE(ends_with(error_of([&] { lap_grow_column(c, *f.L, b.j, b.need); }), b.message));
}

TEST(LapFactor, FormChangesRoundTripAndStopAtANonPositivePivot)
{
    lap_common<double> c;
    Factor f(c, {3, 2, 1});
    ASSERT_TRUE(lap_change_factor(c, *f.L, 1, 0, 0, 1, 1));  // LDL' identity, packed
    // Make column 0 hold D = 4 and L(1,0) = 0.5 in its own slot; column 1 D = 9.
    ASSERT_TRUE(lap_change_factor(c, *f.L, 1, 0, 0, 0, 1));
    f.L->vals[f.L->col_start[0]] = 4;
    // Growing may move the column, so its start is read again for each write below.
    ASSERT_TRUE(lap_grow_column(c, *f.L, 0, 2));
    f.L->row_idx[f.L->col_start[0] + 1] = 1;
    f.L->vals[f.L->col_start[0] + 1] = 0.5;
    f.L->col_len[0] = 2;
    f.L->vals[f.L->col_start[1]] = 9;
    ASSERT_TRUE(lap_change_factor(c, *f.L, 1, 1, 0, 1, 1));  // to LL'
    // The pivot 4 becomes its root 2 and the entry below is scaled by it, 0.5 * 2 = 1. Going back
    // squares the pivot and divides, 1 / 2 = 0.5.
    EXPECT_EQ(f.L->is_cholesky, 1);
    EXPECT_EQ(f.L->vals[f.L->col_start[0]], 2.0);
    EXPECT_EQ(f.L->vals[f.L->col_start[0] + 1], 1.0);
    EXPECT_EQ(f.L->vals[f.L->col_start[1]], 3.0);
    ASSERT_TRUE(lap_change_factor(c, *f.L, 1, 0, 0, 1, 1));  // back to LDL'
    EXPECT_DOUBLE_EQ(f.L->vals[f.L->col_start[0]], 4.0);
    EXPECT_DOUBLE_EQ(f.L->vals[f.L->col_start[0] + 1], 0.5);
    // A pivot of -1 has no real root, so the change to LL' must stop and record column 2.
    f.L->vals[f.L->col_start[2]] = -1;
    EXPECT_TRUE(ends_with(error_of([&] { lap_change_factor(c, *f.L, 1, 1, 0, 1, 1); }), "L 不是正定的。"));
    EXPECT_EQ(c.status, 1);
    EXPECT_EQ(f.L->fail_column, 2);
}

TEST(LapFactor, SupernodalToSimplicialAndToSparse)
{
    for (int packed : {0, 1}) {
        lap_common<double> c;
        Factor f(c, {3, 2, 1});
        make_supernodal(c, *f.L);
        ASSERT_TRUE(lap_change_factor(c, *f.L, 1, 1, 0, packed, 1));
        EXPECT_EQ(f.L->is_supernodal, 0u);
        EXPECT_EQ(f.L->capacity, packed ? 6u : 9u);
        // Unpacked columns stay where the block had them: the diagonals of a 3 x 3 column-major
        // block sit at 0, 4 and 8. Packing closes the gaps and needs 6 slots instead of 9.
        EXPECT_EQ(f.starts(), packed ? (std::vector<long>{0, 3, 5, 6}) : (std::vector<long>{0, 4, 8, 9}));
        auto* A = lap_factor_to_sparse(c, *f.L);
        ASSERT_NE(A, nullptr);
        // The matrix keeps the factor's capacity, while its column pointers are always tight. The
        // factor is left symbolic, so a second conversion has no values to hand over and is
        // refused.
        EXPECT_EQ(A->nzmax, packed ? 6u : 9u);
        EXPECT_EQ(std::vector<long>(A->p, A->p + 4), (std::vector<long>{0, 3, 5, 6}));
        EXPECT_EQ(std::vector<long>(A->i, A->i + 6), (std::vector<long>{0, 1, 2, 1, 2, 2}));
        EXPECT_EQ(std::vector<double>(A->x, A->x + 6), (std::vector<double>{4, 2, 1, 3, 5, 6}));
        EXPECT_TRUE(symbolic(*f.L));
        EXPECT_EQ(f.L->is_cholesky, 0);
        EXPECT_TRUE(ends_with(error_of([&] { lap_factor_to_sparse(c, *f.L); }), "不支持的数据类型。"));
        lap_free_sparse(c, *A);
        delete A;
    }
    lap_common<double> c;
    Factor f(c, {3, 2, 1});
    f.L->super_count = 1;
    f.L->sn_index_size = 3;
    f.L->sn_value_size = 9;
    ASSERT_TRUE(lap_change_factor(c, *f.L, 0, 1, 1, 1, 1));
    // The same request fails the second time because the factor is already supernodal; the step is
    // accepted just from the simplicial symbolic form.
    EXPECT_TRUE(ends_with(error_of([&] { lap_change_factor(c, *f.L, 0, 1, 1, 1, 1); }),
                          "无法将 L 转换为超节点符号形式。"));
    EXPECT_TRUE(ends_with(error_of([&] { lap_change_factor(c, *f.L, 3, 1, 1, 1, 1); }), "不支持超节点式复数型 L 矩阵"));
}

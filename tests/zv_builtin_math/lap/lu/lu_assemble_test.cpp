// Elements of the multifrontal LU: creation from a finished front and assembly into the current
// one, on fronts and elements built by hand.
#include <gtest/gtest.h>

#include <vector>

#include "linear_algebra_package/lap_lu_assemble.hpp"

using namespace zelv::LAP;

namespace {

// A pool with a front of the given rows and columns (positions in list order) and room for
// elements; every row and column starts live with degree 10.
struct Pool {
    lap_common<double> c;
    LuNumeric<double> N;
    LuWork<double> W;
    LuSymbolic<double> S;
    long nrow, ncol;
    std::vector<long> row_deg, col_deg, ls, lc, us, uc, elements, rows, cols, row_pos, col_pos, pw, ow;

    Pool(long units, long nr, long nc, const std::vector<long>& front_rows, const std::vector<long>& front_cols)
        : nrow(nr), ncol(nc), row_deg(nr + 1, 10), col_deg(nc + 1, 10), ls(nc + 1, 0), lc(nc + 1, 0),
          us(nr + 1, 0), uc(nr + 1, 0), elements(16, 0), rows(nr + 1, 0), cols(nc + 1, 0), row_pos(nr + 1, -1),
          col_pos(nc + 1, -1), pw(nr + 1, 0), ow(nr + 1, 0)
    {
        N.mem_pool = LAP_LU_pool_alloc(c, units);
        N.pool_size = units;
        N.row_perm = row_deg.data();
        N.col_perm = col_deg.data();
        N.l_start = ls.data();
        N.l_count = lc.data();
        N.u_start = us.data();
        N.u_count = uc.data();
        W.nrow = nr;
        W.ncol = nc;
        W.element_start = elements.data();
        W.element_capacity = 16;
        W.front_rows = rows.data();
        W.front_cols = cols.data();
        W.row_pos = row_pos.data();
        W.col_pos = col_pos.data();
        W.pattern_work = pw.data();
        W.offset_work = ow.data();
        W.block_size = 2;
        W.ext_row_base = W.ext_col_base = 1;
        LAP_LU_pool_init(N);
        W.next_front_rows = static_cast<long>(front_rows.size());
        W.next_front_cols = static_cast<long>(front_cols.size());
        W.front_row_limit = nr;
        W.front_col_limit = nc;
        EXPECT_TRUE(LAP_LU_grow_front(c, N, nr, nc, W, -1));
        const long R = W.front_row_capacity;
        for (std::size_t i = 0; i < front_rows.size(); ++i) {
            rows[i] = front_rows[i];
            row_pos[static_cast<std::size_t>(front_rows[i])] = static_cast<long>(i);
        }
        for (std::size_t j = 0; j < front_cols.size(); ++j) {
            cols[j] = front_cols[j];
            col_pos[static_cast<std::size_t>(front_cols[j])] = static_cast<long>(j) * R;
        }
        W.front_row_count = static_cast<long>(front_rows.size());
        W.front_col_count = static_cast<long>(front_cols.size());
        std::fill(W.contrib_block, W.contrib_block + R * W.front_col_capacity, 0.0);
        W.scan_rows = W.front_rows;
        W.scan_cols = W.front_cols;
        W.pivot_row = front_rows.empty() ? 0 : front_rows.back();
        W.pivot_col = front_cols.empty() ? 0 : front_cols.back();
    }
    ~Pool() { delete[] N.mem_pool; }

    // An element over the given rows and columns, value 1 + 100 row + col, entered in the tuple
    // lists afterwards by tuples().
    long element(const std::vector<long>& er, const std::vector<long>& ec)
    {
        LuElementBlock<double> b = LAP_LU_element_alloc(N, static_cast<long>(er.size()), static_cast<long>(ec.size()));
        EXPECT_NE(b.position, 0);
        for (std::size_t j = 0; j < ec.size(); ++j) b.cols[j] = ec[j];
        for (std::size_t i = 0; i < er.size(); ++i) b.rows[i] = er[i];
        for (std::size_t j = 0; j < ec.size(); ++j)
            for (std::size_t i = 0; i < er.size(); ++i)
                b.values[j * er.size() + i] = 1.0 + 100.0 * static_cast<double>(er[i]) + static_cast<double>(ec[j]);
        elements[static_cast<std::size_t>(++W.element_count)] = b.position;
        return W.element_count;
    }
    void tuples()
    {
        LAP_LU_tuple_lengths(N, W);
        ASSERT_TRUE(LAP_LU_build_tuples(N, W));
    }
    double at(long r, long col) const { return W.contrib_block[row_pos[r] + col_pos[col]]; }
    LuElement& header(long e) { return *reinterpret_cast<LuElement*>(N.mem_pool + elements[e]); }
};

std::vector<long> range(long from, long to)
{
    std::vector<long> v;
    for (long k = from; k < to; ++k) v.push_back(k);
    return v;
}

}  // namespace

TEST(LuAssemble, ThinSonIsLeftAloneAndSevenRowsAreTaken)
{
    struct Case {
        long in_front;
        bool thin;
        long rows_left;
    };
    for (const Case k : {Case{6, true, 100}, Case{7, false, 93}}) {
        // Front: the element's first rows, then row 110 (the pivot row, in no element); columns
        // 0 (the element's) and 1 (the pivot column).
        std::vector<long> fr = range(0, k.in_front);
        fr.push_back(110);
        Pool s(20000, 120, 2, fr, {0, 1});
        const long e = s.element(range(0, 100), {0});
        s.tuples();
        LAP_LU_assemble(s.N, s.W);
        EXPECT_EQ(s.W.thin_skipped, k.thin ? 1 : 0) << k.in_front;
        EXPECT_EQ(s.header(e).rows_left, k.rows_left) << k.in_front;
        EXPECT_EQ(s.at(0, 0), k.thin ? 0.0 : 1.0) << k.in_front;
        if (!k.thin) {
            EXPECT_EQ(s.at(6, 0), 601.0);
            EXPECT_EQ(s.row_deg[3], 9);
            EXPECT_EQ(s.col_deg[0], 3);
        }
    }
}

TEST(LuAssemble, UsedUpElementIsReleasedAndStaleTuplesGo)
{
    Pool s(20000, 6, 3, {0, 1}, {0, 1});
    // Element 1: rows 4, 5 and column 0, all rows already assembled out of it.
    const long e1 = s.element({4, 5}, {0});
    // Element 2: rows 0, 1 and columns 0, 1: wholly inside the front.
    const long e2 = s.element({0, 1}, {0, 1});
    s.tuples();
    LuElementBlock<double> b1 = lu_element_at(s.N, s.elements[e1]);
    b1.rows[0] = b1.rows[1] = -1;
    b1.header->rows_left = 0;
    const long used = s.N.tail_units_used;
    LAP_LU_assemble(s.N, s.W);
    EXPECT_EQ(s.elements[e1], 0);
    EXPECT_EQ(s.elements[e2], 0);
    EXPECT_LT(s.N.tail_units_used, used);
    EXPECT_EQ(s.at(0, 0), 1.0);
    EXPECT_EQ(s.at(1, 1), 102.0);
    // The scan kept the tuples of column 0: both elements were alive then.
    EXPECT_EQ(s.lc[0], 2);
    // The next scan of column 0 meets the two freed elements and drops their tuples.
    s.W.col_scan_start = 0;
    s.W.row_scan_start = s.W.front_row_count;
    LAP_LU_assemble(s.N, s.W);
    EXPECT_EQ(s.lc[0], 0);
}

TEST(LuAssemble, FixedOrderAssemblesTheSameFrontWithoutColumnDegrees)
{
    auto build = [](Pool& s) {
        s.element({0, 2, 3}, {1});
        s.element({1, 2}, {0, 1});
        s.element({3}, {0, 2});
        s.tuples();
        s.W.assemble_new_rows = 1;
        s.W.assemble_new_cols = 1;
    };
    Pool a(20000, 4, 3, {0, 1, 2, 3}, {0, 1, 2});
    Pool b(20000, 4, 3, {0, 1, 2, 3}, {0, 1, 2});
    build(a);
    build(b);
    LAP_LU_assemble(a.N, a.W);
    LAP_LU_assemble_fixed(b.N, b.W);
    for (long r = 0; r < 4; ++r)
        for (long col = 0; col < 3; ++col) EXPECT_EQ(a.at(r, col), b.at(r, col)) << r << " " << col;
    EXPECT_EQ(a.at(2, 1), 202.0 + 202.0);
    EXPECT_EQ(a.at(3, 2), 303.0);
    EXPECT_EQ(a.row_deg, b.row_deg);
    EXPECT_NE(a.col_deg, b.col_deg);
    EXPECT_EQ(b.col_deg, std::vector<long>(4, 10));
}

TEST(LuCreateElement, EmptyFrontMakesNoElementButKeepsTheBookkeeping)
{
    Pool s(20000, 4, 4, {0, 1}, {});
    s.W.previous_element = 3;
    ASSERT_TRUE(LAP_LU_create_element(s.c, s.N, s.W, s.S));
    EXPECT_EQ(s.W.previous_element, -1);
    EXPECT_EQ(s.W.element_count, 0);
    EXPECT_EQ(s.row_pos[0], -1);
    EXPECT_EQ(s.W.ext_col_base, 1 + 4 + 1);
}

TEST(LuCreateElement, ElementFitsAfterTheStoreGrows)
{
    // A pool too small for the 30 x 3 element: it grows, compacts and the element fits.
    Pool s(700, 40, 3, range(0, 30), {0, 1, 2});
    for (long j = 0; j < 3; ++j)
        for (long i = 0; i < 30; ++i) s.W.contrib_block[j * s.W.front_row_capacity + i] = static_cast<double>(i + 100 * j);
    LAP_LU_head_alloc(s.N, s.N.tail_top - s.N.head_top - 20);
    s.W.next_front_rows = 1;
    s.W.next_front_cols = 1;
    const long size_before = s.N.pool_size;
    ASSERT_TRUE(LAP_LU_create_element(s.c, s.N, s.W, s.S));
    EXPECT_GT(s.N.pool_size, size_before);
    EXPECT_EQ(s.W.element_count, 1);
    EXPECT_EQ(s.W.previous_element, 1);
    const LuElementBlock<double> b = lu_element_at(s.N, s.elements[1]);
    EXPECT_EQ(b.header->row_count, 30);
    EXPECT_EQ(b.values[2 * 30 + 7], 207.0);
    // Every row and column of the element lists it once.
    EXPECT_EQ(s.uc[5], 1);
    EXPECT_EQ(s.lc[2], 1);
    EXPECT_EQ(s.N.mem_pool[s.us[5]].a, 1);
    EXPECT_EQ(s.N.mem_pool[s.us[5]].b, 5);
    EXPECT_EQ(s.col_deg[0], 10 + 30);
    EXPECT_EQ(s.row_deg[0], 10 + 3);
}

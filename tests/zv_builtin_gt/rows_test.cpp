// Rows of table variables cut for one node or edge and joined back into columns.
#include <gtest/gtest.h>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "model/property_rows.hpp"

namespace zelv::graphtheory {
namespace {

template <class T>
value array(std::vector<long> dims, int type) {
    auto m = std::make_unique<matrix<T>>(dims);
    for (long i = 0; i < m->size(); ++i) m->data()[i] = static_cast<T>(i + 1);
    return std::make_shared<za_obj>(type, m.release());
}

template <class T>
std::vector<T> elements(const za_obj& v) {
    const auto& m = v.payload<matrix<T>>();
    return std::vector<T>(m.data(), m.data() + m.size());
}

TEST(Rows, CutOneRowOfAnyShape) {
    struct row_case {
        std::vector<long> dims;
        long row;
        std::vector<long> row_dims;
        std::vector<int> row_elements;
    };
    // A 4x3 array's row 1 holds elements 2, 6 and 10; a one-row source gives its row whatever
    // row is asked for; a row of a 2x0 array has no element; a 3-d array keeps its pages.
    const row_case cases[] = {{{3, 1}, 2, {1, 1}, {3}},
                              {{4, 3}, 1, {1, 3}, {2, 6, 10}},
                              {{1, 3}, 5, {1, 3}, {1, 2, 3}},
                              {{2, 0}, 1, {1, 0}, {}},
                              {{2, 2, 2}, 1, {1, 2, 2}, {2, 4, 6, 8}}};
    for (const row_case& c : cases) {
        const value row = variable_row(array<int>(c.dims, ZA_INT32), c.row);
        ASSERT_EQ(row->type(), ZA_INT32);
        EXPECT_EQ(row->payload<matrix<int>>().dim_vec(), c.row_dims);
        EXPECT_EQ(elements<int>(*row), c.row_elements);
    }
}

TEST(Rows, CellRowsShareTheirElements) {
    auto cells = std::make_unique<cell_array>(2, 2);
    for (long i = 0; i < 4; ++i) *cells->data()[i] = za_obj(static_cast<double>(i));
    const value c = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), cells.release());
    const value row = variable_row(c, 1);
    const auto& r = row->payload<cell_array>();
    ASSERT_EQ(r.dim_vec(), (std::vector<long>{1, 2}));
    EXPECT_EQ(r.data()[0]->payload_ptr(), c->payload<cell_array>().data()[1]->payload_ptr());
    EXPECT_EQ(r.data()[1]->payload_ptr(), c->payload<cell_array>().data()[3]->payload_ptr());
}

TEST(Rows, ColumnsJoinRowsAndLeaveMissingRowsInitial) {
    const value a = variable_row(array<double>({3, 2}, ZA_DOUBLE), 0);
    const value b = variable_row(array<double>({3, 2}, ZA_DOUBLE), 2);
    const value column = rows_to_column(ZA_DOUBLE, {a.get(), nullptr, b.get()});
    EXPECT_EQ(column->payload<matrix<double>>().dim_vec(), (std::vector<long>{3, 2}));
    EXPECT_EQ(elements<double>(*column), (std::vector<double>{1, 0, 3, 4, 0, 6}));
    // No row at all: n x 1 of the type.
    const value none = rows_to_column(ZA_INT8, {nullptr, nullptr});
    EXPECT_EQ(none->type(), ZA_INT8);
    EXPECT_EQ(none->payload<matrix<signed char>>().dim_vec(), (std::vector<long>{2, 1}));
    // A row wider than the column's first is not written past the column.
    const value wide = variable_row(array<double>({1, 5}, ZA_DOUBLE), 0);
    const value clipped = rows_to_column(ZA_DOUBLE, {a.get(), wide.get()});
    EXPECT_EQ(elements<double>(*clipped), (std::vector<double>{1, 1, 4, 2}));
}

}  // namespace
}  // namespace zelv::graphtheory

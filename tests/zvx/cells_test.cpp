// Cells: borrowed elements, stored handles taken over, and RW access that reaches no other cell.
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/structure.hpp>

#include <gtest/gtest.h>

#include "zvx_support.hpp"

using namespace zvx_test;
using zelv::za_obj;

TEST(ZvxCells, NewElementsAreEmptyDoubles)
{
    owned c(zxCreateCellMatrix(2, 2));
    for (int k = 0; k < 4; ++k) {
        const zxArray* e = zxGetCell(c.get(), k);
        ASSERT_NE(e, nullptr) << k;
        EXPECT_TRUE(zxIsRealDouble(e) && zxIsEmpty(e)) << k;
    }
    EXPECT_EQ(zxGetCell(c.get(), 4), nullptr);
    EXPECT_EQ(zxGetCellRO(c.get(), -1), nullptr);
    owned d(zxCreateDoubleScalar(1));
    EXPECT_EQ(zxGetCell(d.get(), 0), nullptr);
    EXPECT_EQ(zxGetCellRW(d.get(), 0), nullptr);
    EXPECT_THROW(zxCreateCellArray(-1, nullptr), std::length_error);
}

TEST(ZvxCells, SetCellTakesTheHandleAndLeavesTheSharerAlone)
{
    owned source(zxCreateCellMatrix(1, 2));
    za_obj input(value(source.get()));
    zxArray* stored = zxCreateDoubleScalar(3);
    zxSetCell(handle(input), 1, stored);
    EXPECT_EQ(zxGetCell(handle(input), 1), stored);
    EXPECT_TRUE(zxIsEmpty(zxGetCell(source.get(), 1)));

    owned kept(zxCreateDoubleScalar(4));
    zxSetCell(handle(input), -1, kept.get());
    zxSetCell(handle(input), 2, kept.get());
    EXPECT_EQ(zxGetScalar(kept.get()), 4);  // still the caller's: destroyed by the owner
}

TEST(ZvxCells, RwElementIsPrivateToTheCell)
{
    owned source(zxCreateCellMatrix(1, 1));
    zxSetCell(source.get(), 0, zxCreateDoubleScalar(1));
    // Two inputs sharing the caller's cell; writes through either must reach neither the
    // caller nor the other.
    za_obj first(value(source.get()));
    za_obj second(value(source.get()));
    zxGetDoublesRW(zxGetCellRW(handle(first), 0))[0] = 2;
    std::vector<zxArray*> all = zelv::zxGetCellsVRW(handle(second));
    ASSERT_EQ(all.size(), 1u);
    zxGetDoublesRW(all[0])[0] = 3;
    EXPECT_EQ(zxGetScalar(zxGetCell(source.get(), 0)), 1);
    EXPECT_EQ(zxGetScalar(zxGetCell(handle(first), 0)), 2);
    EXPECT_EQ(zxGetScalar(zxGetCell(handle(second), 0)), 3);

    // The element object itself is shared with no other cell after an RW access.
    za_obj unshared(value(source.get()));
    unshared.copy_on_write(false);
    auto& slots = unshared.payload<zelv::cell_array>().data();
    std::shared_ptr<za_obj> alias = slots[0];
    zxArray* e = zxGetCellRW(handle(unshared), 0);
    zxGetDoublesRW(e)[0] = 8;
    EXPECT_EQ(alias->payload<zelv::matrix<double>>()[0], 1);
}

TEST(ZvxCells, VectorViews)
{
    owned c(zxCreateCellMatrix(2, 3));
    for (int k = 0; k < 6; ++k) zxSetCell(c.get(), k, zxCreateDoubleScalar(k));
    const std::vector<zxArray*> all = zelv::zxGetCellsV(c.get());
    ASSERT_EQ(all.size(), 6u);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(zxGetScalar(all[k]), k);
    EXPECT_EQ(zelv::zxGetCellsVRO(c.get()).size(), 6u);
    owned d(zxCreateDoubleScalar(1));
    EXPECT_TRUE(zelv::zxGetCellsV(d.get()).empty());
    EXPECT_TRUE(zelv::zxGetCellsVRW(d.get()).empty());

    auto* s = new zelv::structure(1, 1);
    s->create_field_table("b");
    s->create_field_table("a");
    const za_obj st(zelv::ZA_STRUCT, s);
    EXPECT_EQ(zelv::zxGetFieldNames(handle(st)), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(zelv::zxGetFieldNames(d.get()).empty());
}

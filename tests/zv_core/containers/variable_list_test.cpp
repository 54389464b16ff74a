// Comma-separated lists.

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/variable_list.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <gtest/gtest.h>

using namespace zelv;

TEST(VariableList, ConstructionAndCopies)
{
    EXPECT_TRUE(VariableList(std::vector<VariableList::element>{}).data().empty());
    EXPECT_TRUE(VariableList({}).data().empty());
    EXPECT_TRUE(VariableList(VariableList({}), true).data().empty());

    auto a = std::make_shared<za_obj>(1.0);
    auto b = std::make_shared<za_obj>(2.0);
    std::vector<VariableList::element> v{a, b};
    VariableList moved(std::move(v));
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(moved.data()[0], a);

    VariableList src{a, b};
    long const before = a.use_count();
    VariableList shallow(src, false);
    EXPECT_EQ(shallow.data()[0], a);
    EXPECT_EQ(a.use_count(), before + 1);
    shallow.data()[1] = std::make_shared<za_obj>(3.0);
    EXPECT_EQ(src.data()[1], b);

    long const payload_before = a->payload_use_count();
    VariableList deep(src, true);
    EXPECT_NE(deep.data()[0], a);
    EXPECT_EQ(deep.data()[0]->type(), a->type());
    EXPECT_EQ(deep.data()[0]->payload_ptr(), a->payload_ptr());
    EXPECT_EQ(a->payload_use_count(), payload_before + 1);
}

TEST(VariableList, CopyOnWriteGivesOwnElementHandles)
{
    for (bool deep : {false, true}) {
        auto a = std::make_shared<za_obj>(1.0);
        za_obj v(ZA_VARIABLE_LIST, new VariableList{a});
        za_obj w(v);
        EXPECT_EQ(w.payload_ptr(), v.payload_ptr());
        w.copy_on_write(deep);
        EXPECT_NE(w.payload_ptr(), v.payload_ptr());
        auto& lw = w.payload<VariableList>();
        EXPECT_NE(lw.data()[0], a);
        // A write through the copy's element never reaches the source's element.
        lw.data()[0]->copy_on_write(false);
        lw.data()[0]->payload<matrix<double>>()[0] = 5;
        EXPECT_EQ(a->payload<matrix<double>>()[0], 1.0);
    }
}

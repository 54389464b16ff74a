// Variable lists: borrowed elements, bounded reads, and a single value as a list of one.
#include <zelvara/zv_core/variable_list.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "zvx_support.hpp"

using namespace zvx_test;
using zelv::za_obj;

TEST(ZvxVariableLists, ElementsAndReads)
{
    std::vector<std::shared_ptr<za_obj>> elems;
    for (int k = 0; k < 5; ++k) elems.push_back(std::make_shared<za_obj>(static_cast<double>(k)));
    za_obj list(zelv::ZA_VARIABLE_LIST, new zelv::VariableList(elems));
    const zxArray* l = handle(list);
    EXPECT_TRUE(zxIsVariableList(l));
    EXPECT_EQ(zxGetVariableListLength(l), 5);
    EXPECT_EQ(zxGetVariableListElement(l, 4), handle(*elems[4]));
    EXPECT_EQ(zxGetVariableListElement(l, 5), nullptr);
    EXPECT_EQ(zxGetVariableListElement(l, -1), nullptr);

    struct read {
        std::int64_t max;
        std::int64_t got;
    } const cases[] = {{2, 2}, {9, 5}, {0, 0}, {-3, 0}};
    for (const read& c : cases) {
        std::vector<zxArray*> out(10, nullptr);
        std::vector<const zxArray*> out_ro(10, nullptr);
        EXPECT_EQ(zxReadVariableList(l, out.data(), c.max), c.got) << c.max;
        EXPECT_EQ(zxReadVariableListConst(l, out_ro.data(), c.max), c.got) << c.max;
        for (std::int64_t k = 0; k < 10; ++k) {
            EXPECT_EQ(out[k], k < c.got ? handle(*elems[k]) : nullptr) << c.max << " " << k;
            EXPECT_EQ(out_ro[k], out[k]);
        }
    }

    owned d(zxCreateDoubleMatrix(2, 2, 0));
    zxArray* out[1] = {nullptr};
    EXPECT_FALSE(zxIsVariableList(d.get()));
    EXPECT_EQ(zxGetVariableListLength(d.get()), -1);
    EXPECT_EQ(zxReadVariableList(d.get(), out, 1), -1);
    EXPECT_EQ(out[0], nullptr);
    EXPECT_EQ(zxGetVariableListElement(d.get(), 0), d.get());
    EXPECT_EQ(zxGetVariableListElement(d.get(), 1), nullptr);
}

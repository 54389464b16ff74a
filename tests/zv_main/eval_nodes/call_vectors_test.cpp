// The reused call vectors and output slots: an object handed out as a call's output slot is
// filled in place, so it must be one that nothing else holds.

#include "eval/nodes/evaluator.hpp"

#include <zelvara/zv_core/matrix.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace {

using zelv::call_vectors;
using zelv::value_ptr;
using zelv::za_obj;

TEST(CallVectors, AKeptResultSlotIsOnlyAnUnheldDoubleScalar) {
    struct slot_case {
        const char* what;
        value_ptr (*make)();
        bool held_elsewhere;
        bool reused;
    };
    const slot_case cases[] = {
        {"double scalar", [] { return std::make_shared<za_obj>(2.0); }, false, true},
        {"double scalar held elsewhere", [] { return std::make_shared<za_obj>(2.0); }, true, false},
        {"double row", [] { return za_obj::make_matrix<double>(1, 2, {2.0, 2.0}); }, false, false},
        {"logical scalar", [] { return std::make_shared<za_obj>(true); }, false, false},
        {"void", [] { return za_obj::make_void(0); }, false, false},
    };
    for (const auto& c : cases) {
        call_vectors lists;
        value_ptr value = c.make();
        const za_obj* object = value.get();
        const value_ptr other = c.held_elsewhere ? value : nullptr;
        lists.keep_result_slot(std::move(value));
        const value_ptr slot = lists.result_slot();
        ASSERT_TRUE(slot) << c.what;
        EXPECT_EQ(slot.get() == object, c.reused) << c.what;
        // Otherwise a new slot: the void output of one result.
        if (!c.reused) {
            EXPECT_EQ(slot->type(), zelv::ZA_VOID) << c.what;
        }
        if (other) {
            EXPECT_EQ(other->as_double(), 2.0) << c.what;
        }
    }
}

}  // namespace

// Spare scalar payloads: a payload goes to the spares only when nothing else can see it change,
// and a spare comes back as a double scalar of the asked value.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/spare_scalars.hpp>
#include <zelvara/zv_core/za_obj.hpp>

using namespace zelv;

namespace {

double first(const za_obj& v) { return v.payload<matrix<double>>().data()[0]; }

}  // namespace

TEST(SpareScalars, OnlyAPayloadNothingElseHoldsIsKept) {
    struct keep_case {
        const char* what;
        za_obj (*make)(za_obj& other);  // the value, and in other what else holds part of it
        bool kept;
    };
    const keep_case cases[] = {
        {"own double scalar", [](za_obj&) { return za_obj(4.0); }, true},
        {"payload shared by a copy", [](za_obj& other) { za_obj v(4.0); other = v; return v; }, false},
        {"storage shared by a view",
         [](za_obj& other) {
             za_obj v(4.0);
             other = za_obj(ZA_DOUBLE, new matrix<double>(v.payload<matrix<double>>().dup(true)));
             return v;
         },
         false},
        {"one element of a larger block",
         [](za_obj&) {
             matrix<double> big(1, 4);
             big.data()[2] = 4.0;
             return za_obj(ZA_DOUBLE, new matrix<double>(big.view(1, 1, 2, 1, 1)));
         },
         false},
        {"double row", [](za_obj&) { double d[2] = {4.0, 4.0}; return za_obj(d, 1, 2); }, false},
        {"single scalar", [](za_obj&) { return za_obj(4.0f); }, false},
        {"void", [](za_obj&) { return za_obj(); }, false},
    };
    for (const auto& c : cases) {
        za_obj other;
        za_obj v = c.make(other);
        EXPECT_EQ(keep_spare_scalar(v), c.kept) << c.what;
        EXPECT_EQ(v.has_payload(), !c.kept) << c.what;
        // A spare, or a new scalar: either way one of its own holding the value asked for.
        za_obj made = spare_scalar(7.0);
        ASSERT_EQ(made.type(), ZA_DOUBLE) << c.what;
        EXPECT_EQ(first(made), 7.0) << c.what;
        EXPECT_EQ(made.payload_use_count(), 1) << c.what;
        if (other.type() == ZA_DOUBLE) {
            EXPECT_EQ(first(other), 4.0) << c.what;
        }
    }
}

TEST(SpareScalars, GatewayOutputKeepsOnlyAScalarNothingElseHolds) {
    // The target's old value is kept with the output object only when no one else can see it
    // change; whatever else holds part of it keeps its value when the kept object is reused.
    struct take_case {
        const char* what;
        za_obj (*make)(za_obj& other);
    };
    const take_case cases[] = {
        {"own double scalar", [](za_obj&) { return za_obj(4.0); }},
        {"payload shared by a copy", [](za_obj& other) { za_obj v(4.0); other = v; return v; }},
        {"storage shared by a view",
         [](za_obj& other) {
             za_obj v(4.0);
             other = za_obj(ZA_DOUBLE, new matrix<double>(v.payload<matrix<double>>().dup(true)));
             return v;
         }},
        {"one element of a larger block",
         [](za_obj& other) {
             matrix<double> big(1, 4);
             big.data()[2] = 4.0;
             other = za_obj(ZA_DOUBLE, new matrix<double>(big));
             return za_obj(ZA_DOUBLE, new matrix<double>(big.view(1, 1, 2, 1, 1)));
         }},
        {"void", [](za_obj&) { return za_obj(); }},
    };
    for (const auto& c : cases) {
        delete new_scalar_handle(0.0);  // no object kept from before
        za_obj other;
        za_obj target = c.make(other);
        take_gateway_output(new za_obj(5.0), target);
        ASSERT_EQ(target.type(), ZA_DOUBLE) << c.what;
        EXPECT_EQ(first(target), 5.0) << c.what;
        // Two made in a row: the kept object at most once, each of its own with its own value.
        za_obj* a = new_scalar_handle(7.0);
        za_obj* b = new_scalar_handle(8.0);
        EXPECT_NE(a, b) << c.what;
        EXPECT_EQ(first(*a), 7.0) << c.what;
        EXPECT_EQ(first(*b), 8.0) << c.what;
        EXPECT_EQ(a->payload_use_count(), 1) << c.what;
        EXPECT_EQ(first(target), 5.0) << c.what;
        if (other.type() == ZA_DOUBLE) {
            const auto& m = other.payload<matrix<double>>();
            EXPECT_EQ(m.data()[m.size() == 1 ? 0 : 2], 4.0) << c.what;
        }
        take_gateway_output(a, target);
        EXPECT_EQ(first(target), 7.0) << c.what;
        delete b;
    }
}

TEST(SpareScalars, TheKeptOutputObjectBelongsToItsThread) {
    // Each thread reuses only the object its own calls kept; one still kept goes with its thread.
    delete new_scalar_handle(0.0);
    za_obj* kept_here = new za_obj(1.0);
    za_obj target_here(2.0);
    take_gateway_output(kept_here, target_here);
    za_obj* kept_there = nullptr;
    za_obj* made_there = nullptr;
    za_obj* reused_there = nullptr;
    std::thread worker([&] {
        made_there = new_scalar_handle(3.0);
        kept_there = new za_obj(4.0);
        za_obj target(5.0);
        take_gateway_output(kept_there, target);
        reused_there = new_scalar_handle(6.0);
        // Left kept when the thread ends.
        take_gateway_output(new_scalar_handle(7.0), target);
    });
    worker.join();
    EXPECT_NE(made_there, kept_here);
    EXPECT_EQ(first(*made_there), 3.0);
    EXPECT_EQ(reused_there, kept_there);
    EXPECT_EQ(first(*reused_there), 6.0);
    delete made_there;
    delete reused_there;
    za_obj* again_here = new_scalar_handle(8.0);
    EXPECT_EQ(again_here, kept_here);
    EXPECT_EQ(first(*again_here), 8.0);
    delete again_here;
}

TEST(SpareScalars, GatewayOutputReplacesAScalarTargetWhole) {
    // A target holding a scalar of its own takes whatever the gateway made, of any type or size
    // (the output's payload is shared here, so it is the one the target must end up with).
    struct output_case {
        const char* what;
        za_obj (*make)();
    };
    const output_case cases[] = {
        {"double scalar", [] { return za_obj(5.0); }},
        {"double column", [] { double d[3] = {5.0, 6.0, 7.0}; return za_obj(d, 3, 1); }},
        {"single scalar", [] { return za_obj(5.0f); }},
        {"text", [] { return za_obj("five"); }},
    };
    for (const auto& c : cases) {
        za_obj target(4.0);
        const za_obj made = c.make();
        take_gateway_output(new za_obj(made), target);
        ASSERT_EQ(target.type(), made.type()) << c.what;
        EXPECT_EQ(target.payload_ptr(), made.payload_ptr()) << c.what;
    }
}

// The call the per-element builtins set up once and run for every element: each run behaves as
// one feval, whatever the earlier runs gave, kept or failed.

#include "eval_test_support.hpp"

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_main/repeated_call.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using zelv::za_obj;
using zv_eval_test::session;
using inputs = std::vector<std::shared_ptr<const za_obj>>;
using outputs = std::vector<std::shared_ptr<za_obj>>;

// Hands its argument object itself back: the caller then holds the very object the call bound.
void hand_back(inputs& in, outputs& out) { out[0] = std::const_pointer_cast<za_obj>(in[0]); }

const bool registered = [] {
    zv_eval_test::install_test_runtime();
    zelv::register_shared_function("hand_back_test", hand_back);
    return true;
}();

double first_element(const za_obj& v) { return v.payload<zelv::matrix<double>>().data()[0]; }

std::shared_ptr<const za_obj> number(double x) { return std::make_shared<za_obj>(x); }

bool no_hidden_variables(session& s) {
    for (const auto& [name, sym] : *s.frame().symbols)
        if (!name.empty() && name.front() == '\x1b') return false;
    return true;
}

TEST(RepeatedCall, EachRunGivesResultsOfItsOwn) {
    ASSERT_TRUE(registered);
    session s;
    // The builtin's handle, called straight, and an anonymous function's, by the general call.
    s.run("f = @hand_back_test; g = @(x) hand_back_test(x);");
    for (const char* name : {"f", "g"}) {
        SCOPED_TRACE(name);
        std::vector<std::shared_ptr<za_obj>> kept;
        {
            zelv::repeated_call call(s.variable(name), 1, 1);
            ASSERT_TRUE(call.available());
            inputs args{nullptr, nullptr};
            outputs results(1);
            for (double x : {1.0, 2.0, 3.0}) {
                args[1] = number(x);
                ASSERT_TRUE(call.run(args, 1, results));
                // The callee was given an object of the call's own, never the caller's.
                EXPECT_NE(results[0].get(), args[1].get());
                kept.push_back(results[0]);
            }
            // The general call's results pass through hidden variables while the call lives.
            EXPECT_EQ(no_hidden_variables(s), name[0] == 'f');
        }
        // A result the caller kept is not rewritten by the runs after it.
        ASSERT_EQ(kept.size(), 3u);
        for (std::size_t k = 0; k < kept.size(); ++k) EXPECT_EQ(first_element(*kept[k]), static_cast<double>(k + 1));
        EXPECT_TRUE(no_hidden_variables(s));
    }
}

TEST(RepeatedCall, AFailedRunLeavesTheCallUsable) {
    session s;
    s.run("f = @(x) x(2);");
    zelv::repeated_call call(s.variable("f"), 1, 1);
    inputs args{nullptr, nullptr};
    outputs results(1);
    const double pair[] = {3, 4};
    args[1] = std::make_shared<za_obj>(pair, 1L, 2L);
    ASSERT_TRUE(call.run(args, 1, results));
    EXPECT_EQ(first_element(*results[0]), 4.0);
    args[1] = number(1);
    EXPECT_FALSE(call.run(args, 1, results));
    EXPECT_EQ(results[0]->type(), zelv::ZA_ERROR);
    const double other[] = {5, 6};
    args[1] = std::make_shared<za_obj>(other, 1L, 2L);
    ASSERT_TRUE(call.run(args, 1, results));
    EXPECT_EQ(first_element(*results[0]), 6.0);
}

TEST(RepeatedCall, StatementRunKeepsTheSlotWhenNothingIsGiven) {
    session s;
    s.run("f = @hand_back_test;");
    zelv::repeated_call call(s.variable("f"), 1, 0);
    inputs args{nullptr, number(7)};
    auto marker = za_obj::make_void(1);
    outputs results{marker};
    ASSERT_TRUE(call.run(args, 1, results));
    // The value given comes back; a statement call has no result variables at all.
    EXPECT_EQ(first_element(*results[0]), 7.0);
    EXPECT_TRUE(no_hidden_variables(s));
}

TEST(RepeatedCall, ANameThatIsAVariableIsRefused) {
    session s;
    s.run("v = 1;");
    EXPECT_THROW(zelv::repeated_call(std::make_shared<za_obj>("v", zelv::ZA_CHAR), 0, 1), std::runtime_error);
    EXPECT_THROW(zelv::repeated_call(number(1), 0, 1), std::runtime_error);
    EXPECT_TRUE(no_hidden_variables(s));
}

}  // namespace

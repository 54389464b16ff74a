/*
 * Checks how feval_overload turns a function name into a call. Small builtins registered at
 * startup each leave a recognisable result, so a test can tell which one ran. The tests cover
 * plain, builtin:: and class-qualified names, names that cannot be resolved, and registrations
 * that change between calls.
 */
#include "misc_test_support.hpp"

#include <zelvara/zv_core/overload_check_failure.hpp>

#include <gtest/gtest.h>

using namespace misc_test;
using zelv::za_obj;

namespace {

// Test builtins that tell which implementation ran.
void twice(inputs& in, outputs& out) { *out[0] = za_obj(2 * in[0]->as_double()); }
void point_norm(inputs&, outputs& out) { *out[0] = za_obj("Point::norm", zelv::ZA_CHAR); }
// Reports that this overload does not apply, so the search goes on to the next class.
void declines(inputs&, outputs&) { zelv::return_overload_check_fail(); }
void class_b(inputs&, outputs& out) { *out[0] = za_obj(std::string("B")); }
// Starts at a value no test requests, so reading 0 later proves that count_outputs really ran.
std::size_t seen_outputs = 99;
void count_outputs(inputs&, outputs& out) { seen_outputs = out.size(); }

// The constant exists for its initializer, which registers the functions during static
// initialization, before the tests run.
const bool registered = [] {
    zelv::register_shared_function("zvtest_twice", &twice);
    zelv::register_shared_function("zvtest_outputs", &count_outputs);
    zelv::register_overload_function("zvtest_norm", "Point", &point_norm);
    zelv::register_overload_function("zvtest_pick", "A", &declines);
    zelv::register_overload_function("zvtest_pick", "B", &class_b);
    return true;
}();

outputs feval(inputs in, std::size_t nout = 1) { return call(shared_fn("feval_overload"), std::move(in), nout); }

std::string not_found(const char* name)
{
    return std::string("未能从内建函数库中找到名称 ") + name + " 所对应的函数。";
}

}  // namespace

TEST(FevalOverload, ResolvesPlainQualifiedAndClassNames)
{
    EXPECT_EQ(feval({text("zvtest_twice"), num(4)})[0]->as_double(), 8.0);
    EXPECT_EQ(feval({str("zvtest_twice"), num(4)})[0]->as_double(), 8.0);
    EXPECT_EQ(feval({text("builtin::zvtest_twice"), num(5)})[0]->as_double(), 10.0);
    EXPECT_EQ(feval({text("Point::zvtest_norm"), num(1)})[0]->as_string(), "Point::norm");
    // Class overloads of the unqualified name, ascending by class: A declines, B answers.
    EXPECT_EQ(feval({text("zvtest_pick")})[0]->as_string(), "B");
    // The requested output count must reach the called function unchanged, even when it is 0.
    feval({text("zvtest_outputs")}, 0);
    EXPECT_EQ(seen_outputs, 0u);
}

TEST(FevalOverload, Failures)
{
    // The message names the function without its builtin:: prefix, whereas a class prefix stays in
    // it.
    EXPECT_EQ(error_of([] { feval({text("builtin::zvtest_none")}); }), not_found("zvtest_none"));
    // Without a class overload the whole qualified name goes on through the plain procedure.
    EXPECT_EQ(error_of([] { feval({text("Circle::zvtest_norm")}); }), not_found("Circle::zvtest_norm"));
    // Empty text is a valid name argument that finds nothing, so it gets the not-found message and
    // not the one for a bad argument.
    EXPECT_EQ(error_of([] { feval({text("")}); }), not_found(""));
    const char* bad_name = "参数 1 必须字符向量或字符串标量";
    EXPECT_EQ(error_of([] { feval({num(5)}); }), bad_name);
    EXPECT_EQ(error_of([] { feval({mat<char>(2, 3, {'a', 'b', 'c', 'd', 'e', 'f'})}); }), bad_name);
    EXPECT_EQ(error_of([] { feval({mat<std::string>(1, 2, {"a", "b"})}); }), bad_name);
    EXPECT_EQ(error_of([] { feval({}); }), "输入参数过少。");
}

TEST(FevalOverload, SeesRegistrationsMadeBetweenCalls)
{
    zelv::register_shared_function("zvtest_changing", &twice);
    EXPECT_EQ(feval({text("zvtest_changing"), num(3)})[0]->as_double(), 6.0);
    // The repeated call gives a remembered lookup the chance to be used before the registration
    // changes.
    EXPECT_EQ(feval({text("zvtest_changing"), num(3)})[0]->as_double(), 6.0);
    zelv::register_shared_function("zvtest_changing", &class_b);
    EXPECT_EQ(feval({text("zvtest_changing"), num(3)})[0]->as_string(), "B");
    // The shared function is still registered, so this shows that a class overload is preferred to
    // it.
    zelv::register_overload_function("zvtest_changing", "Point", &point_norm);
    EXPECT_EQ(feval({text("zvtest_changing"), num(3)})[0]->as_string(), "Point::norm");
    // Both registrations have to go before the name becomes unknown, which also leaves the
    // registry clean for other tests.
    zelv::unregister_overload_function("zvtest_changing", "Point");
    zelv::unregister_shared_function("zvtest_changing");
    EXPECT_EQ(error_of([] { feval({text("zvtest_changing"), num(3)}); }), not_found("zvtest_changing"));
}

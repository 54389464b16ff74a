// gallery leaves the caller's input list as it was, whether the generator succeeds or fails, and
// a refused orthog kind 0 leaves the first output untouched.
#include <gtest/gtest.h>

#include "arith_support.hpp"

namespace arith_test {
namespace {

// Calls the builtin found under the name "gallery" on argument lists that must succeed and on ones
// that must throw, then compares the list passed in with a copy kept aside. The second test hands
// over an output slot already holding 7 and checks that a refused call leaves it alone.
struct Case {
    const char* what;
    std::vector<value> in;
    bool fails;
};

TEST(Gallery, InputListUnchanged) {
    const Case cases[] = {
        {"name, parameter and class", {chars("minij"), scalar(3.0), chars("single")}, false},
        {"number form with class", {scalar(3.0), str("double")}, false},
        {"random data, several parameters", {chars("integerdata"), scalar(10.0), scalar(2.0), scalar(1.0)}, false},
        {"generator error", {chars("orthog"), scalar(3.0), scalar(8.0)}, true},
        {"unknown name", {chars("nope"), scalar(3.0)}, true},
    };
    for (const Case& c : cases) {
        // The call gets this copy, so c.in stays as the reference for the comparison below.
        std::vector<value> in = c.in;
        std::vector<std::shared_ptr<za_obj>> out{std::make_shared<za_obj>()};
        bool failed = false;
        try {
            zelv::lookup_builtin_function("gallery")(in, out);
        } catch (const std::exception&) {
            failed = true;
        }
        EXPECT_EQ(failed, c.fails) << c.what;
        ASSERT_EQ(in.size(), c.in.size()) << c.what;
        for (std::size_t i = 0; i < in.size(); ++i) EXPECT_EQ(in[i], c.in[i]) << c.what << " input " << i;
    }
}

TEST(Gallery, RefusedKindZeroKeepsOutput) {
    std::vector<value> in{chars("orthog"), scalar(3.0), scalar(0.0)};
    const auto before = std::make_shared<za_obj>(za_obj(7.0));
    std::vector<std::shared_ptr<za_obj>> out{before};
    EXPECT_THROW(zelv::lookup_builtin_function("gallery")(in, out), std::invalid_argument);
    // Pointer equality shows the slot was not replaced; the two checks below catch a change made
    // inside the object.
    ASSERT_EQ(out[0], before);
    EXPECT_EQ(out[0]->type(), zelv::ZA_DOUBLE);
    EXPECT_EQ(out[0]->as_double(), 7.0);
}

}  // namespace
}  // namespace arith_test

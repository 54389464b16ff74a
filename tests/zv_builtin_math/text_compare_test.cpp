// The text comparisons through their registered builtins: what the language cannot reach
// (strided char views, a result slot that is also an operand or already holds a result).
#include <gtest/gtest.h>

#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

#include "arith_support.hpp"

namespace arith_test {
namespace {

zelv::BuiltinFunction fn(const char* name) {
    zelv::BuiltinFunction f = nullptr;
    zelv::lookup_shared_function(name, f);
    return f;
}

TEST(TextCompare, RegisteredUnderBothNamesWithHelp) {
    for (const char* name : {"strcmp", "strcmpi", "strncmp", "strncmpi"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(fn(name), nullptr);
        EXPECT_EQ(fn((std::string("builtin::") + name).c_str()), fn(name));
        ASSERT_NE(zelv::lookup_help(name), nullptr);
        EXPECT_EQ(std::string(zelv::lookup_help(name)).rfind(std::string("\n") + name + " ", 0), 0u);
    }
}

TEST(TextCompare, StridedCharViewsReadTheirOwnElements) {
    // Rows "ace" and "bdf"; the second row alone is a 1x3 view with column stride 2.
    const zelv::matrix<char> whole = mat<char>(2, 3, {'a', 'b', 'c', 'd', 'e', 'f'})->payload<zelv::matrix<char>>();
    const value row2 = from_matrix(whole.view(std::vector<long>{1, 3}, std::vector<long>{1, 2}, 1));
    EXPECT_EQ(text(*call("strcmp", {row2, chars("bdf")})), "1");
    EXPECT_EQ(text(*call("strncmp", {row2, chars("bdx"), scalar(2.0)})), "1");
    EXPECT_EQ(text(*call("strcmp", {strs(1, 2, {"x", "bdf"}), row2})), "0 1");
}

TEST(TextCompare, ResultSlotThatIsAnOperand) {
    auto slot = std::make_shared<zelv::za_obj>(zelv::za_obj(std::vector<std::string>{"a", "b", "a"}, 1, 3));
    std::vector<std::shared_ptr<const zelv::za_obj>> in{slot, chars("a")};
    std::vector<std::shared_ptr<zelv::za_obj>> out{slot};
    fn("strcmp")(in, out);
    EXPECT_EQ(out[0]->type(), zelv::ZA_LOGICAL);
    EXPECT_EQ(text(*out[0]), "1 0 1");
}

TEST(TextCompare, ResultSlotHoldingAnEarlierResultIsRewritten) {
    std::vector<std::shared_ptr<const zelv::za_obj>> all_a{strs(1, 3, {"a", "a", "a"}), chars("a")};
    std::vector<std::shared_ptr<const zelv::za_obj>> last_c{strs(1, 3, {"a", "b", "c"}), chars("c")};
    std::vector<std::shared_ptr<zelv::za_obj>> out{std::make_shared<zelv::za_obj>()};
    fn("strcmp")(all_a, out);
    EXPECT_EQ(text(*out[0]), "1 1 1");
    // Same size, payload held by the slot alone: no earlier element may survive.
    fn("strcmp")(last_c, out);
    EXPECT_EQ(text(*out[0]), "0 0 1");
    // A payload shared with another value is not written into.
    fn("strcmp")(all_a, out);
    const zelv::za_obj kept = *out[0];
    fn("strcmp")(last_c, out);
    EXPECT_EQ(text(*out[0]), "0 0 1");
    EXPECT_EQ(text(kept), "1 1 1");
}

}  // namespace
}  // namespace arith_test

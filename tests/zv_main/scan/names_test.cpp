// Names: the node an identifier carries, and the check of names that are assigned to.

#include "scan_support.hpp"

#include "parse/scan_services.hpp"

#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_ast_base/symref.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace {

// Holds only names that passed the check; "sin" throws before it is added.
std::vector<std::string> checked;
// Gets one entry per call, including the call that throws.
std::vector<bool> flags;

// Replaces the name check in the shared scanner services with one that records its calls. Tests
// read the two vectors above, which are emptied before each test.
class AssignedNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = zelv::scanp::services();
        checked.clear();
        flags.clear();
        zelv::scanp::services().check_variable_name =
            [](zelv::pcdata*, const std::shared_ptr<zelv::symref>& name, bool as_variable) {
                flags.push_back(as_variable);
                if (name->name == "sin")
                    throw std::runtime_error("不支持声明与导入的函数 'sin' 同名的变量。");
                checked.push_back(name->name);
            };
    }
    // Puts the earlier services back, since the replacement would otherwise stay in force for
    // later tests in the same process.
    void TearDown() override { zelv::scanp::services() = saved; }

    zelv::scanp::scanner_services saved;
    zelv::pcdata scope;
    std::ostringstream sink;
};

TEST_F(AssignedNames, CheckedOnlyWhenAskedAndNotAfterADot)
{
    // Of the four names only x and w are assigned: y follows a dot, even with a blank between, and
    // "z == 3" compares.
    zelv::scanp::language_engine s("x = 1; s. y = 2; z == 3; w := 4", &sink);
    s.scope = &scope;
    s.check_names = true;
    scan_test::render_all(s, false);
    EXPECT_EQ(checked, (std::vector<std::string>{"x", "w"}));
    EXPECT_EQ(flags, (std::vector<bool>{true, true}));

    checked.clear();
    // This scanner has a scope but check_names is not set, so the assignment goes unreported.
    zelv::scanp::language_engine unchecked("x = 1", &sink);
    unchecked.scope = &scope;
    scan_test::render_all(unchecked, false);
    EXPECT_TRUE(checked.empty());
}

TEST_F(AssignedNames, SourceFilesAlwaysCheck)
{
    // check_names is not touched here, yet "a" is reported; "b == 2" is no assignment.
    zelv::scanp::mfile_engine s("a = 1;\nb == 2;\n", &sink);
    s.scope = &scope;
    scan_test::render_all(s, true);
    EXPECT_EQ(checked, (std::vector<std::string>{"a"}));
    // Source files declare the name without forcing it.
    EXPECT_EQ(flags, (std::vector<bool>{false}));
}

// The check's own error is no syntax error: it leaves the scanner as it was.
TEST_F(AssignedNames, ClashIsNotALexicalError)
{
    zelv::scanp::language_engine s("if x\nsin = 1", &sink);
    s.scope = &scope;
    s.check_names = true;
    // Three calls consume "if", "x" and the line end, so the fourth reaches "sin" and its check.
    s.next_token();
    s.next_token();
    s.next_token();
    EXPECT_THROW(s.next_token(), std::runtime_error);
    // 320 is the language scanner's number for "if": the open block must survive the exception.
    EXPECT_EQ(s.nesting_stack, (std::vector<int>{320}));
}

TEST(IdentifierValues, NamesCarryTheirNodes)
{
    std::ostringstream sink;
    zelv::scanp::language_engine s("abc.def", &sink);
    s.source_name = "f.m";
    auto name = s.next_token();
    auto ref = std::dynamic_pointer_cast<zelv::symref>(name.value);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->name, "abc");
    EXPECT_EQ(ref->loc.begin.filename, "f.m");
    EXPECT_EQ(ref->loc.end.column, 4);
    // Skips the dot, so that the next token is the member name.
    s.next_token();
    // A member name is not resolved and has no range of its own.
    auto member = std::dynamic_pointer_cast<zelv::symref>(s.next_token().value);
    ASSERT_TRUE(member);
    EXPECT_EQ(member->name, "def");
    EXPECT_EQ(member->kind, zelv::node_name);
    EXPECT_EQ(member->loc.begin.filename, "");
}

}  // namespace

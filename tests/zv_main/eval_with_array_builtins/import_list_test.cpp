// import in the command-line workspace: additions, refusals and the listed order.

#include "eval_test_support.hpp"

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zv_eval_test::session;

// Expects a one-column cell whose elements are all text and gives them in storage order. A wrong
// column count is only recorded, not fatal, so the loop still runs and the caller's comparison
// shows what came back.
std::vector<std::string> texts_of(const zelv::za_obj& cell) {
    std::vector<std::string> texts;
    const auto& c = cell.payload<zelv::cell_array>();
    EXPECT_EQ(c.cols(), 1);
    for (long i = 0; i < c.size(); ++i) texts.push_back(c.data().data()[i]->as_string());
    return texts;
}

struct ImportList : ::testing::Test {
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    // Runs on both sides of each test and empties the three import containers of the frame
    // together, so no name added by one test can satisfy or spoil a check in another.
    void clear() {
        s.frame().imports.clear();
        s.frame().import_packages.clear();
        s.frame().imported_functions.clear();
    }
    session s;
};

TEST_F(ImportList, NamespacesAreListedInOrderWithoutRepeats) {
    auto r = s.run("L = import;");
    EXPECT_EQ(r.err, "");
    ASSERT_TRUE(s.variable("L"));
    // With nothing imported the statement still assigns a value: a cell with zero rows, not an
    // unset variable.
    EXPECT_EQ(s.variable("L")->payload<zelv::cell_array>().rows(), 0);
    // tools.* comes twice with other.* between. The repeat neither adds a row nor moves the first
    // one to the end, so the list stays tools.*, other.*.
    r = s.run("import tools.*\nimport('other.*');\nimport tools.*\nL = import;");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.warnings, "");
    ASSERT_TRUE(s.variable("L"));
    EXPECT_EQ(texts_of(*s.variable("L")), (std::vector<std::string>{"tools.*", "other.*"}));
    // Without an argument the statement hands the list back as ans.
    s.run("import");
    ASSERT_TRUE(s.variable("ans"));
    EXPECT_EQ(texts_of(*s.variable("ans")), (std::vector<std::string>{"tools.*", "other.*"}));
    // clear import at the command line empties the list.
    r = s.run("clear import");
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(s.frame().import_packages.empty());
}

TEST_F(ImportList, MalformedNamesAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"import('a')", "无法找到或导入 'a'。导入的名称必须以 '.*' 结尾或是完全限定的名称。"},
        {"import('ab*')", "无法找到或导入 'ab*'。导入的名称必须以 '.*' 结尾或是完全限定的名称。"},
        {"import('nosuch.fn')", "无法找到或导入 'nosuch.fn'。导入的名称必须以 '.*' 结尾或是完全限定的名称。"},
        {"import('a.*', 'b.*')", "输入参数过多。"},
        {"[p, q] = import;", "输出参数过多。"},
    };
    for (const auto& [program, message] : cases) {
        auto r = s.run(program);
        EXPECT_NE(r.err.find(message), std::string::npos) << program << ": " << r.err;
    }
    // A refused statement leaves nothing behind: in import('a.*', 'b.*') both names are well
    // formed, yet neither is kept.
    EXPECT_TRUE(s.frame().imports.empty());
    EXPECT_TRUE(s.frame().import_packages.empty());
    auto r = s.run("import(5)");
    EXPECT_NE(r.err, "");
}

}  // namespace

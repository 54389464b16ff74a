// The editor's source checks through their query keys: syntax, variable names, message calls.
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_main/query_records.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zelv;

void fake_sin(std::vector<std::shared_ptr<const za_obj>>&, std::vector<std::shared_ptr<za_obj>>&) {}

struct source_checks : testing::Test {
    static void SetUpTestSuite() { register_shared_function("sin", fake_sin); }

    static std::string ask(const char* key, const char* text) {
        std::string answer = "unchanged";
        EXPECT_TRUE(F2KQueryInplace(key, const_cast<char*>(text), &answer));
        return answer;
    }
};

TEST_F(source_checks, grammar) {
    EXPECT_EQ(ask("check_grammar", ""), "OK");
    EXPECT_EQ(ask("check_grammar", nullptr), "OK");
    EXPECT_EQ(ask("check_grammar", "x = 1;\nif x, y = 2; end\n"), "OK");

    EXPECT_EQ(ask("check_grammar", "a = 1;\nb = (2 + ;\n"), "文件：.，行：2，列：10\n(A;B) 这样的写法是错误的。");
    const std::string open = ask("check_grammar", "x = [1 2");
    EXPECT_EQ(open.rfind("文件：.，行：1，列：", 0), 0u) << open;
}

TEST_F(source_checks, process_wide_answer_without_a_slot) {
    void* out = F2KQuery("check_grammar", const_cast<char*>("x = 1"));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(*static_cast<std::string*>(out), "OK");
}

TEST_F(source_checks, variable_names) {
    struct Case {
        const char* text;
        const char* names;
    };
    const Case cases[] = {
        {"a = 1;\nb = a + c;\n", "a,b,c"},
        {"y = sin(x);", "y,x"},
        {"s.f = 1;\nt = s.g;", "s,t"},
        {"q = s.(k);", "q,s,k"},
        {"[m, n] = size(z);", "m,n,size,z"},
        {"c{2} = 5; v(3) = 1;", "c,v"},
        {"h = @pkg.func;", "h"},
        {"1 + 2", ""},
        {"function [o1, o2] = f(i1, i2)\n  t = i1 + w;\nend\n", "i1,i2,o1,o2,t,w"},
        {"x = 1; x = x + 1;", "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(ask("check_symbol", c.text), c.names) << c.text;
    EXPECT_EQ(ask("check_symbol", "x = (").rfind("-文件：.，行：1，列：", 0), 0u);
}

TEST_F(source_checks, message_calls) {
    const char* text =
        "x = 1;\n"
        "y = 2;\n"
        "message('app:first');\n"
        "message(\"app:second\", x);\n"
        "id = 'app:third';\n"
        "message(id);\n"
        "message('app:first', message('app:inner'));\n";
    check_message_record request{"/src/tool.m", text};
    message_table table;
    std::string status;
    check_message_answer reply{&table, &status};
    ASSERT_TRUE(F2KQueryInplace("check_message", &request, &reply));
    EXPECT_EQ(status, "OK");
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table["app:first"].has_arguments, 0);
    EXPECT_EQ(table["app:first"].locations, (std::vector<std::string>{"/src/tool.m:3", "/src/tool.m:7"}));
    EXPECT_EQ(table["app:second"].has_arguments, 1);
    EXPECT_EQ(table["app:second"].id, "app:second");
    EXPECT_EQ(table["app:inner"].locations, (std::vector<std::string>{"/src/tool.m:7"}));

    // A text that does not parse leaves the caller's table as it was.
    check_message_record broken{"/src/tool.m", "message('a:b'\nx = [\n"};
    ASSERT_TRUE(F2KQueryInplace("check_message", &broken, &reply));
    EXPECT_EQ(status.rfind("文件：/src/tool.m，行：", 0), 0u) << status;
    EXPECT_EQ(table.size(), 3u);
}

}  // namespace

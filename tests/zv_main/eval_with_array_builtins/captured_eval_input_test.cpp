// Captured evaluation through the keys "evalc_internal", "evalc_internal_mo" and
// "evalc_internal_destroy", and input driven through the command mailbox as a front-end does.

#include "eval_test_support.hpp"

#include "eval/input_builtin.hpp"

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/variable_list.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/query_records.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using zv_eval_test::session;
using namespace std::chrono_literals;

// The four answer fields, copied out, and the record released.
struct captured {
    int type = -1;
    std::string output, warnings, errors;
    std::vector<int> list_types;  // element types of a variable list
};

captured take(zelv::evalc_answer& a) {
    captured c;
    EXPECT_TRUE(a.value && a.output && a.warnings && a.errors);
    if (a.value) {
        c.type = a.value->type();
        if (c.type == zelv::ZA_VARIABLE_LIST)
            for (const auto& v : a.value->payload<zelv::VariableList>().data()) c.list_types.push_back(v->type());
    }
    if (a.output) c.output = *a.output;
    if (a.warnings) c.warnings = *a.warnings;
    if (a.errors) c.errors = *a.errors;
    F2KQueryInplace("evalc_internal_destroy", &a, nullptr);
    EXPECT_EQ(a.value, nullptr);
    return c;
}

captured evalc(const char* text, std::int32_t scope = 2) {
    zelv::evalc_record rec{text, &scope};
    zelv::evalc_answer answer{};
    EXPECT_TRUE(F2KQueryInplace("evalc_internal", &rec, &answer));
    return take(answer);
}

TEST(CapturedEvaluation, StreamsAreCapturedApart) {
    session s;
    struct row {
        const char* text;
        const char* printed;  // a text the output holds, or null for an empty output
        bool failed;          // a value of type 0 and a message in the errors text
    };
    const row rows[] = {
        // An assignment prints nothing and does not show its value.
        {"x = 3;", nullptr, false},
        {"x = 4", nullptr, false},
        {"disp(7)", "7", false},
        // What was printed before the failure stays captured.
        {"disp(1); error('boom')", "1", true},
        {"x = (", nullptr, true},
    };
    for (const auto& r : rows) {
        captured c = evalc(r.text);
        if (r.printed) EXPECT_NE(c.output.find(r.printed), std::string::npos) << r.text << ": " << c.output;
        else EXPECT_EQ(c.output, "") << r.text;
        EXPECT_EQ(c.type == zelv::ZA_ERROR, r.failed) << r.text;
        EXPECT_EQ(!c.errors.empty(), r.failed) << r.text << ": " << c.errors;
        EXPECT_EQ(c.warnings, "") << r.text;
    }
    // Nothing reached the command window, and ans was not assigned.
    auto shown = s.run("");
    EXPECT_EQ(shown.out, "");
    EXPECT_EQ(shown.err, "");
    ASSERT_TRUE(s.variable("x"));
    EXPECT_EQ(s.variable("x")->as_double(), 4);
    EXPECT_FALSE(s.variable("ans"));
    EXPECT_NE(evalc("error('boom')").errors.find("boom"), std::string::npos);
}

TEST(CapturedEvaluation, WantedCountGivesAVariableList) {
    session s;
    std::int32_t scope = 2;
    const std::pair<std::int32_t, std::vector<int>> cases[] = {
        {2, {zelv::ZA_DOUBLE, zelv::ZA_CHAR}},
        {1, {}},
    };
    for (const auto& [count, types] : cases) {
        zelv::evalc_mo_record rec{"deal(5, 'a')", &count, &scope};
        zelv::evalc_answer answer{};
        ASSERT_TRUE(F2KQueryInplace("evalc_internal_mo", &rec, &answer));
        captured c = take(answer);
        if (types.empty()) {
            EXPECT_EQ(c.type, zelv::ZA_DOUBLE);
        } else {
            EXPECT_EQ(c.type, zelv::ZA_VARIABLE_LIST);
            EXPECT_EQ(c.list_types, types);
        }
        EXPECT_EQ(c.errors, "");
    }
}

TEST(CapturedEvaluation, ProcessAnswerAndDestroyOfNothing) {
    session s;
    zelv::evalc_record rec{"y = 1;", nullptr};
    void* answer = F2KQuery("evalc_internal", &rec);
    ASSERT_NE(answer, nullptr);
    auto* a = static_cast<zelv::evalc_answer*>(answer);
    EXPECT_EQ(a->value->type(), zelv::ZA_DOUBLE);
    take(*a);
    // Null, and a record of null fields, are accepted.
    EXPECT_TRUE(F2KQueryInplace("evalc_internal_destroy", nullptr, nullptr));
    zelv::evalc_answer empty{};
    EXPECT_TRUE(F2KQueryInplace("evalc_internal_destroy", &empty, nullptr));
}

TEST(CapturedEvaluation, NullTextIsRefused) {
    zelv::evalc_record rec{nullptr, nullptr};
    zelv::evalc_answer answer{};
    EXPECT_THROW(F2KQueryInplace("evalc_internal", &rec, &answer), std::logic_error);
    // The lock was released: the next evaluation runs.
    session s;
    EXPECT_EQ(evalc("z = 2;").type, zelv::ZA_DOUBLE);
}

TEST(InputPrompt, EscapesAreExpanded) {
    const std::pair<const char*, const char*> cases[] = {
        {"a\\nb: ", "a\nb: "}, {"50\\% ", "50\\% "}, {"a\\\\b", "a\\b"}, {"\\t|\\v|\\f|\\r", "\t|\v|\f|\r"},
        {"end\\", "end\\"},    {"\\q\\n", "\\q\n"},
    };
    for (const auto& [text, expanded] : cases) EXPECT_EQ(zelv::expand_prompt_escapes(text), expanded) << text;
}

// Plays the front-end: answers each prompt that input shows with the next line, and records
// the prompts.
class typed_lines {
public:
    explicit typed_lines(std::vector<std::string> lines)
        : worker_(std::async(std::launch::async, [this, lines] { return serve(lines); })) {}
    std::vector<std::string> prompts() { return worker_.get(); }

private:
    static std::vector<std::string> serve(const std::vector<std::string>& lines) {
        auto& box = zelv::CommandMailbox::instance();
        std::vector<std::string> prompts;
        for (const auto& line : lines) {
            const auto deadline = std::chrono::steady_clock::now() + 5s;
            while (!(box.get_state_is_uprompt() && !box.get_state_in() && box.get_state_out()))
                if (std::chrono::steady_clock::now() > deadline) return prompts;
                else std::this_thread::sleep_for(1ms);
            prompts.push_back(box.get_state_uprompt());
            box.set_state_out(false);
            box.commit_input(line);
            box.set_state_in(true);
        }
        return prompts;
    }
    std::future<std::vector<std::string>> worker_;
};

TEST(InputPrompt, EvaluatesTheTypedLine) {
    struct row {
        const char* program;
        std::vector<std::string> lines;
        const char* prompt;
        const char* variable;
        const char* shown;
    };
    const row rows[] = {
        {"r = input('> ');", {"1 + 2"}, "> ", "r", "\n   3\n\n"},
        {"r = input('> ');", {""}, "> ", "r", "\n    []\n\n"},
        {"[p, q] = input('> ');", {""}, "> ", "q", "\n    []\n\n"},
        {"[p, q] = input('> ');", {"deal(4, 5)"}, "> ", "q", "\n   5\n\n"},
        // A failing line is reported and the same prompt comes again.
        {"r = input('n:\\t');", {"undefined_thing + 1", "v + 1"}, "n:\t", "r", "\n   11\n\n"},
        {"t = input('name? ', 's');", {"abc\n\n"}, "name? ", "t", "\n    'abc'\n\n"},
    };
    for (const auto& r : rows) {
        session s;
        s.run("v = 10;");
        typed_lines front(r.lines);
        auto result = s.run(r.program);
        const auto prompts = front.prompts();
        EXPECT_EQ(prompts, std::vector<std::string>(r.lines.size(), r.prompt)) << r.program;
        EXPECT_EQ(s.shown(r.variable), r.shown) << r.program << "\n" << result.err;
        // The prompt is withdrawn on the way out.
        EXPECT_FALSE(zelv::CommandMailbox::instance().get_state_is_uprompt());
        EXPECT_EQ(zelv::CommandMailbox::instance().get_state_uprompt(), "");
        if (r.lines.size() == 2) {
            EXPECT_NE(result.err.find("undefined_thing"), std::string::npos) << result.err;
        }
    }
}

TEST(InputPrompt, EmptyLineInTextMode) {
    session s;
    {
        // As a statement nothing is handed back.
        typed_lines front({""});
        s.run("input('? ', 's')");
        front.prompts();
        EXPECT_FALSE(s.variable("ans"));
    }
    typed_lines front({"\n"});
    s.run("t = input('? ', 's');");
    front.prompts();
    auto t = s.variable("t");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->type(), zelv::ZA_CHAR);
    EXPECT_TRUE(t->payload<zelv::matrix<char>>().is_empty());
}

}  // namespace

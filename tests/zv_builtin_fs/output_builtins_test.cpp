// disp, doc, error, warning, error_bk, warning_bk and assert.
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/display.hpp>
#include <zelvara/zv_core/overload_check_failure.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "fs_support.hpp"

namespace {

using namespace fs_test;

// Runs disp on one value and returns the text it wrote. The one output slot is marked as not
// requested, because disp refuses a call that asks for a result, yet it also refuses a call with
// no slot at all.
std::string disp_text(value v) {
    capture c;
    std::vector<value> in{v};
    auto out = slots(1, false);
    zelv::lookup_builtin_function("disp")(in, out);
    return c.out;
}

value cell_of(long rows, long cols) {
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, new zelv::cell_array(rows, cols)));
}

// Builds a scalar struct with one numeric and one text field, so that disp is tried on a value
// whose parts differ in type.
value struct_scalar() {
    auto* s = new zelv::structure();
    s->set_field("a", num(1), false);
    s->set_field("name", chars("x"), false);
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_STRUCT, s));
}

TEST(Disp, TextEmptyAndValues) {
    struct Case { const char* what; value v; const char* expected; };
    // An empty char still counts as text and gives its line end, while the empty double, cell and
    // struct give no output at all, not even a newline.
    const Case cases[] = {
        {"char row", chars("hello"), "hello\n"},
        {"string scalar", str("hello"), "hello\n"},
        {"empty char", chars(""), "\n"},
        {"0x3 double", empty_double(0, 3), ""},
        {"empty cell", cell_of(0, 0), ""},
        {"0x1 struct", std::make_shared<const za_obj>(za_obj(zelv::ZA_STRUCT, new zelv::structure(0, 1))), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(disp_text(c.v), c.expected);
    }
}

// Everything that is not a text row shows in the command-window form, without a name.
TEST(Disp, ValuesUseTheCommandWindowForm) {
    // The 2x2 char belongs here although it is text: with two rows it is no longer a text row, so
    // disp formats it like a matrix.
    const value values[] = {num(3.5), mat<double>(2, 2, {1, 2, 3, 4}), logical(true),
                            std::make_shared<const za_obj>(za_obj("abcd", 2, 2)),
                            strs(1, 2, {"a", "b"}), cell_of(1, 2), struct_scalar(), mat<int>(1, 3, {1, -2, 3})};
    for (const value& v : values) {
        SCOPED_TRACE(v->brief_type_str());
        const std::string shown = disp_text(v);
        EXPECT_FALSE(shown.empty());
        // The expected text comes from obj2str itself, so the layout may change without breaking
        // this test. The check for non-empty output above keeps two empty strings from passing as
        // a match.
        EXPECT_EQ(shown, zelv::internal::obj2str(*v, 80));
    }
    // One literal is pinned down as well, since a change in obj2str would alter both sides of the
    // comparison above in the same way.
    EXPECT_NE(disp_text(num(3.5)).find("3.5000"), std::string::npos);
}

TEST(Disp, CountsAndSlots) {
    EXPECT_EQ(failure("disp", {}), "输入参数过少。");
    EXPECT_EQ(failure("disp", {num(1), num(2)}), "输入参数过多。");
    // Asking for a result of disp.
    EXPECT_EQ(failure("disp", {num(1)}, 1, true), "输出参数过多。");
    EXPECT_EQ(failure("disp", {num(1)}, 2), "输出参数过多。");
    // Callers must hand over one slot even when they want no result; an empty slot list is an
    // error of its own.
    EXPECT_EQ(failure("disp", {num(1)}, 0), "输出参数过少。");
    EXPECT_EQ(failure("builtin::disp", {chars("x")}), "");
}

TEST(Disp, TwoValueOverload) {
    zelv::BuiltinFunction extra = zelv::lookup_overload_function("disp", "builtin_extra");
    // Stops the test here when the lookup finds nothing, as the calls below would go through a
    // null function.
    ASSERT_NE(extra, nullptr);
    capture c;
    std::vector<value> two{chars("ab"), num(2)};
    auto out = slots(1, false);
    extra(two, out);
    // Both values use the command-window form, printed one after the other. The char row "ab" is
    // therefore not written as the plain line that one-argument disp would give.
    EXPECT_EQ(c.out, zelv::internal::obj2str(*two[0], 80) + zelv::internal::obj2str(*two[1], 80));
    // One and three inputs lie on either side of the two that are accepted, so both a missing and
    // a surplus argument are covered.
    for (std::size_t n : {1u, 3u}) {
        std::vector<value> in(n, num(1));
        try {
            extra(in, out);
            ADD_FAILURE() << "accepted " << n << " inputs";
        } catch (const zelv::overload_check_failure& e) {
            EXPECT_STREQ(e.what(), "需要有两个输入参数");
        }
    }
    // Under a trial of its own argument list it declines by returning, once; any other list throws.
    std::vector<value> one{num(1)};
    // Equal in content to the list above but a separate vector. The trial is given the address of
    // its list, so this one must not be taken for it.
    std::vector<value> other{num(1)};
    {
        const zelv::overload_trial trial(&one);
        EXPECT_FALSE(trial.declined());
        EXPECT_THROW(extra(other, out), zelv::overload_check_failure);
        // The same wrong count that threw for the other list now returns quietly and marks the
        // trial as declined. That uses up the one silent refusal, so the repeat below throws
        // again.
        extra(one, out);
        EXPECT_TRUE(trial.declined());
        EXPECT_THROW(extra(one, out), zelv::overload_check_failure);
    }
    // The trial ended with its block, so the list it was watching gets the ordinary exception
    // again.
    EXPECT_THROW(extra(one, out), zelv::overload_check_failure);
    {
        // An accepted call leaves the trial undeclined.
        const zelv::overload_trial trial(&two);
        extra(two, out);
        EXPECT_FALSE(trial.declined());
    }
}

TEST(Doc, SendsTheName) {
    capture c;
    EXPECT_EQ(failure("doc", {}), "");
    EXPECT_EQ(c.doc_name, "");
    EXPECT_EQ(failure("doc", {str("plot")}), "");
    EXPECT_EQ(c.doc_name, "plot");
    EXPECT_EQ(failure("doc", {num(5)}), "输入的 name 参数必须为字符向量或字符串标量。");
    EXPECT_EQ(failure("doc", {chars("a"), chars("b")}), "输入参数过多。");
}

TEST(Error, RaisesTheMessage) {
    struct Case { const char* what; std::vector<value> in; const char* expected; };
    // The doubled backslash in these literals puts a backslash and a letter into the message, not
    // a control character. The expected text holds the same two characters, which shows that error
    // passes lone text on without formatting it.
    const Case cases[] = {
        {"plain", {chars("abc")}, "abc"},
        {"lone text keeps directives", {chars("value %d\\n")}, "value %d\\n"},
        {"lone text keeps escapes", {chars("bad input\\tnow")}, "bad input\\tnow"},
        {"string scalar", {str("s")}, "s"},
        // Only error(msg) exists: a format, an identifier or values are one input too many.
        {"format", {chars("x = %d"), num(3)}, "输入参数过多。"},
        {"identifier and format", {chars("a:b"), chars("x = %d"), num(3)}, "输入参数过多。"},
        {"identifier and plain text", {chars("tool:sub:bad"), chars("bad input")}, "输入参数过多。"},
        {"two texts", {chars("a"), chars("b")}, "输入参数过多。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(failure("error", c.in), c.expected);
    }
    // The raised error is a runtime error, not an argument error.
    std::vector<value> in{chars("boom")};
    auto out = slots(1, false);
    EXPECT_THROW(zelv::lookup_builtin_function("error")(in, out), std::runtime_error);
}

TEST(Error, EmptyMessagesAndBadArguments) {
    struct Case { const char* what; std::vector<value> in; const char* expected; };
    // An empty double is taken as an empty message, but an empty int8 is refused like any other
    // non-text value. The count is checked before the content: empty text followed by a value
    // reports too many inputs.
    const Case cases[] = {
        {"empty char", {chars("")}, ""},
        {"empty string", {str("")}, ""},
        {"0x3 double", {empty_double(0, 3)}, ""},
        {"empty text with a value", {chars(""), num(1)}, "输入参数过多。"},
        {"empty int8", {std::make_shared<const za_obj>(za_obj(zelv::ZA_INT8, new zelv::matrix<signed char>(0, 0)))},
         "参数 1 必须为字符串或字符数组。"},
        {"number", {num(5)}, "参数 1 必须为字符串或字符数组。"},
        {"two-row char", {std::make_shared<const za_obj>(za_obj("abcd", 2, 2))}, "参数 1 必须为字符串或字符数组。"},
        {"cell", {cell_of(1, 1)}, "参数 1 必须为字符串或字符数组。"},
        {"string array", {strs(1, 2, {"a", "b"})}, "参数 1 必须为字符串或字符数组。"},
        {"no input", {}, "输入参数过少。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(failure("error", c.in), c.expected);
    }
}

// The on and off settings outlive each call, so the steps below depend on their order. The test
// turns warnings back on before it ends, because the tests that follow would otherwise run with
// them silenced.
TEST(Warning, WritesAndSwitches) {
    capture c;
    EXPECT_EQ(failure("warning", {chars("循环达到了最大次数")}), "");
    EXPECT_EQ(failure("warning", {chars("x = %d"), num(3)}), "");
    EXPECT_EQ(failure("warning", {chars("my:id"), chars("n = %d"), num(7)}), "");
    // A leading identifier is dropped from the output and the rest is formatted: "my:id", "n = %d"
    // and 7 give "n = 7" after the prefix. Each warning ends its own line.
    EXPECT_EQ(c.channels[zelv::ZELV_IO_WARNING], "警告: 循环达到了最大次数\n警告: x = 3\n警告: n = 7\n");
    c.channels.clear();

    // One identifier off: only its warnings go.
    EXPECT_EQ(failure("warning", {chars("off"), chars("my:id")}), "");
    EXPECT_EQ(failure("warning", {chars("my:id"), chars("hidden")}), "");
    EXPECT_EQ(failure("warning", {chars("other:id"), chars("shown")}), "");
    EXPECT_EQ(c.channels[zelv::ZELV_IO_WARNING], "警告: shown\n");
    auto state = call("warning", {chars("on"), chars("my:id")});
    ASSERT_EQ(state->type(), zelv::ZA_STRUCT);
    // Switching returns the setting from before the call, hence "off" as the answer to a request
    // for "on".
    EXPECT_EQ(state->payload<zelv::structure>().get_field("state")->as_string(), "off");
    EXPECT_EQ(state->payload<zelv::structure>().get_field("identifier")->as_string(), "my:id");
    c.channels.clear();

    // All off, then on again; OFF in capitals is a message.
    state = call("warning", {chars("off")});
    EXPECT_EQ(state->payload<zelv::structure>().get_field("state")->as_string(), "on");
    EXPECT_EQ(failure("warning", {chars("quiet")}), "");
    // Without inputs, warning reports the current setting and leaves it alone.
    EXPECT_EQ(call("warning", {})->payload<zelv::structure>().get_field("state")->as_string(), "off");
    EXPECT_EQ(failure("warning", {chars("on")}), "");
    EXPECT_EQ(failure("warning", {chars("OFF")}), "");
    EXPECT_EQ(c.channels[zelv::ZELV_IO_WARNING], "警告: OFF\n");
    EXPECT_EQ(failure("warning", {num(1)}), "参数 1 必须为字符串。");
}

TEST(SimulationChannels, ErrorAndWarning) {
    capture c;
    EXPECT_EQ(failure("warning_bk", {chars("done")}), "");
    EXPECT_EQ(c.channels[4], "done\n");
    EXPECT_EQ(failure("error_bk", {chars("")}), "仿真过程出现错误。");
    EXPECT_EQ(failure("error_bk", {chars("bad block")}), "仿真过程出现错误。");
    // error_bk raises the same fixed message whatever its text, and the text itself goes to this
    // channel. Unlike warning_bk it adds no line end, so the empty text sent first leaves no trace
    // here.
    EXPECT_EQ(c.channels[5], "bad block");
    c.channels.clear();
    EXPECT_EQ(failure("error_bk", {empty_double(0, 0)}), "参数 1 必须为字符串或字符数组。");
    // The argument is checked before anything is written, so a refused call leaves the channels
    // untouched.
    EXPECT_TRUE(c.channels.empty());
    EXPECT_EQ(failure("warning_bk", {chars("a"), chars("b")}), "输入参数过多。");
}

TEST(Assert, ConditionsMessagesAndCounts) {
    struct Case { const char* what; std::vector<value> in; std::size_t outputs; const char* expected; };
    const char* cond_error = "条件输入参数必须可转换为标量逻辑值。";
    const char* msg_error = "错误信息输入参数必须可转换为字符串标量。";
    // NaN counts as true, while a char, a complex number and a two-element array are refused as
    // conditions rather than converted. The message is checked even when the condition holds, so a
    // numeric message fails next to a true condition.
    const Case cases[] = {
        {"1", {num(1)}, 1, ""},
        {"true", {logical(true)}, 1, ""},
        {"-3", {num(-3)}, 1, ""},
        {"int8(5)", {scalar<signed char>(5)}, 1, ""},
        {"NaN", {num(std::nan(""))}, 1, ""},
        {"0", {num(0)}, 1, "断言失败！"},
        {"false", {logical(false)}, 1, "断言失败！"},
        {"[]", {empty_double(0, 0)}, 1, cond_error},
        {"[1 1]", {mat<double>(1, 2, {1, 1})}, 1, cond_error},
        {"'a'", {chars("a")}, 1, cond_error},
        {"1+2i", {scalar(std::complex<double>(1, 2))}, 1, cond_error},
        {"string with message", {str("x"), chars("m")}, 1, cond_error},
        {"numeric message, true condition", {logical(true), num(5)}, 1, msg_error},
        {"empty message", {logical(false), chars("")}, 1, ""},
        {"message unchanged", {logical(false), chars("value %d")}, 1, "value %d"},
        {"two-row message", {logical(false), std::make_shared<const za_obj>(za_obj("abcd", 2, 2))}, 1, msg_error},
        {"no input", {}, 1, "输入参数过少。"},
        {"three inputs", {num(1), chars("m"), num(3)}, 1, "输入参数过多。"},
        {"two results", {num(0)}, 2, "输出参数过多。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(failure("assert", c.in, c.outputs), c.expected);
    }
    // A failed assertion with an empty message still fails.
    std::vector<value> in{logical(false), chars("")};
    auto out = slots(1, false);
    // The table cannot show this: its empty-message row expects "", which is also what a call that
    // returns normally gives. The exception type settles it.
    EXPECT_THROW(zelv::lookup_builtin_function("assert")(in, out), std::invalid_argument);
    // A requested result slot is left as it was.
    auto requested = slots(1, true);
    std::vector<value> ok{num(1)};
    // Unlike disp, assert accepts a slot that is marked as requested and raises nothing about
    // outputs.
    zelv::lookup_builtin_function("assert")(ok, requested);
    EXPECT_EQ(requested[0]->type(), zelv::ZA_VOID);
}

}  // namespace

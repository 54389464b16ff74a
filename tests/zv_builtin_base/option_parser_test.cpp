/*
 * These tests pin how two parsers turn the tail of an argument list into option values.
 * NameValueParser reads name and value pairs, StringArgParser reads bare keywords, and both are
 * used in the same order: declare options, call parse with the index of the first argument to
 * read, then look results up under the declared name. The parser object also remembers what the
 * last parse was given, which the is_default_value and index checks query afterwards. Rejected
 * input is compared by its complete message text, so rewording a message in the parsers breaks
 * these tests.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/string_arg_parser.hpp>

#include "value_helpers.hpp"

using namespace zelv;
using namespace zelv::internal;
using namespace testing_values;

namespace {

using args_t = std::vector<value>;

// SampleRate and StartTime share the first letter on purpose, so "s" is ambiguous while "sa", "st"
// and "time" each select one option. The flags go straight to the parser constructor.
NameValueParser time_options(int flags = 0) {
    NameValueParser p(flags);
    p.add_double_option("SampleRate", 1.0);
    p.add_double_option("StartTime", 0.0);
    p.add_double_option("TimeStep", 0.5);
    return p;
}

}  // namespace

TEST(NameValueParser, DefaultsWhenNothingIsGiven) {
    auto p = time_options();
    // Parsing starts at index 1, so the number at index 0 is skipped as a positional argument.
    // With a start of 0 it would be read as an option name and rejected.
    auto r = p.parse(args_t{row<double>({1})}, 1);
    EXPECT_EQ(std::get<double>(r["SampleRate"]), 1.0);
    EXPECT_EQ(std::get<double>(r["TimeStep"]), 0.5);
    for (const char* name : {"SampleRate", "StartTime", "TimeStep"}) EXPECT_TRUE(p.is_default_value(name));
    // The lookup needs the exact declared spelling, unlike parse, which ignores case. False
    // therefore does not prove that an option was given: it is also the answer for a name that was
    // not declared.
    EXPECT_FALSE(p.is_default_value("samplerate"));
    EXPECT_FALSE(p.is_default_value("Unknown"));
}

TEST(NameValueParser, PrefixMatching) {
    auto p = time_options();
    struct Case { const char* name; const char* selected; };
    // Matching ignores case and accepts a prefix that fits one option only. The result stays keyed
    // by the declared spelling, so "time" fills "TimeStep".
    const Case cases[] = {{"time", "TimeStep"}, {"SAMPLERATE", "SampleRate"}, {"st", "StartTime"}, {"Sa", "SampleRate"}};
    for (const auto& c : cases) {
        auto r = p.parse(args_t{text(c.name), row<double>({42})}, 0);
        EXPECT_EQ(std::get<double>(r[c.selected]), 42.0) << c.name;
        EXPECT_FALSE(p.is_default_value(c.selected));
    }
    // The message quotes the lowercased name, so the input "S" is reported as "s".
    EXPECT_EQ(error_of([&] { p.parse(args_t{text("S"), row<double>({1})}, 0); }),
              "s 可能匹配多个选项名，请输入完整选项名以消除歧义。");
    EXPECT_EQ(error_of([&] { p.parse(args_t{str("x"), row<double>({1})}, 0); }), "输入中含有未识别的选项 x。");
    // An empty name counts as unknown, not as a prefix of each option, whether it comes as a char
    // vector or as a string scalar.
    EXPECT_EQ(error_of([&] { p.parse(args_t{text(""), row<double>({1})}, 0); }), "输入中含有未识别的选项 。");
    EXPECT_EQ(error_of([&] { p.parse(args_t{str(""), row<double>({1})}, 0); }), "输入中含有未识别的选项 。");

    // An exact name beats a longer one that it begins: "row" selects "row" although "rows" matches
    // too.
    NameValueParser rows;
    rows.add_logical_option("row", false);
    rows.add_logical_option("rows", false);
    EXPECT_TRUE(std::get<bool>(rows.parse(args_t{text("row"), row<bool>({true})}, 0)["row"]));
    EXPECT_TRUE(std::get<bool>(rows.parse(args_t{text("rows"), row<bool>({true})}, 0)["rows"]));
    // Here "row" is only a prefix, of both "rows" and "rowsAll", so without an exact match it
    // stays ambiguous.
    NameValueParser longer;
    longer.add_logical_option("rows", false);
    longer.add_logical_option("rowsAll", false);
    EXPECT_EQ(error_of([&] { longer.parse(args_t{text("row"), row<bool>({true})}, 0); }),
              "row 可能匹配多个选项名，请输入完整选项名以消除歧义。");
}

TEST(NameValueParser, NameAndValueErrors) {
    auto p = time_options();
    // The first pair is complete, so the error concerns the last name, which has no argument after
    // it.
    EXPECT_EQ(error_of([&] { p.parse(args_t{text("SampleRate"), row<double>({1}), text("TimeStep")}, 0); }),
              "选项 TimeStep 没有提供选项值。");
    EXPECT_EQ(error_of([&] { p.parse(args_t{row<double>({1}), row<double>({1})}, 0); }),
              "选项名称必须为字符向量或字符串标量。");
    // A 2x1 char array is a column, not a row of text, so it is refused as a name just like a
    // number.
    EXPECT_EQ(error_of([&] { p.parse(args_t{array<char>({2, 1}, {'a', 'b'}), row<double>({1})}, 0); }),
              "选项名称必须为字符向量或字符串标量。");
    // With char_vector_names a string scalar no longer works as a name, even when its text is a
    // declared option.
    auto strict = time_options(char_vector_names);
    EXPECT_EQ(error_of([&] { strict.parse(args_t{str("TimeStep"), row<double>({1})}, 0); }), "选项名称必须为字符向量。");
    EXPECT_EQ(error_of([&] { p.parse(args_t{text("TimeStep"), text("abc")}, 0); }), "选项 TimeStep 的值必须为实数标量。");

    NameValueParser kinds;
    kinds.add_integer_option("Count", 3);
    kinds.add_logical_option("Flag", false);
    kinds.add_string_option("Name", "x");
    kinds.add_string_vec_option("Names");
    EXPECT_EQ(error_of([&] { kinds.parse(args_t{text("Count"), row<double>({2.5})}, 0); }), "选项 Count 的值必须为整数标量。");
    // 3e9 is a whole number but lies above the int maximum of 2147483647, so it gets the same
    // error as 2.5.
    EXPECT_EQ(error_of([&] { kinds.parse(args_t{text("Count"), row<double>({3e9})}, 0); }), "选项 Count 的值必须为整数标量。");
    // NaN has its own message because it is numeric but has no truth value; text fails the type
    // check instead. Other numbers convert, so 2 gives true.
    EXPECT_EQ(error_of([&] { kinds.parse(args_t{text("Flag"), row<double>({std::nan("")})}, 0); }), "NaN 不可以转换为逻辑值。");
    EXPECT_EQ(error_of([&] { kinds.parse(args_t{text("Flag"), text("yes")}, 0); }), "选项 Flag 的值必须为逻辑类型标量。");
    EXPECT_TRUE(std::get<bool>(kinds.parse(args_t{text("Flag"), row<double>({2})}, 0)["Flag"]));
    EXPECT_EQ(error_of([&] { kinds.parse(args_t{text("Name"), row<double>({1})}, 0); }),
              "选项 Name 的值必须为字符向量或字符串标量。");
    EXPECT_EQ(error_of([&] { kinds.parse(args_t{text("Names"), row<double>({1})}, 0); }),
              "选项 Names 的值必须为字符向量、字符串数组或字符向量元胞数组。");
    // Two options are read in one call, and Count takes an int value here as well as the double
    // values tried above.
    auto r = kinds.parse(args_t{text("Names"), std::make_shared<za_obj>(std::vector<std::string>{"a", "b"}, 1, 2),
                                text("Count"), row<int>({7})},
                         0);
    EXPECT_EQ(std::get<std::vector<std::string>>(r["Names"]), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(std::get<int>(r["Count"]), 7);
}

TEST(NameValueParser, RepeatsAndValidators) {
    auto p = time_options();
    // Without no_repeat the last value wins: both spellings resolve to TimeStep, which ends up as
    // 2.
    auto r = p.parse(args_t{text("TimeStep"), row<double>({1}), text("timestep"), row<double>({2})}, 0);
    EXPECT_EQ(std::get<double>(r["TimeStep"]), 2.0);
    auto once = time_options(no_repeat);
    // The repeat check works on the resolved option, so the abbreviation "time" collides with the
    // earlier "TimeStep", and the message shows the declared name.
    EXPECT_EQ(error_of([&] { once.parse(args_t{text("TimeStep"), row<double>({1}), text("time"), row<double>({2})}, 0); }),
              "不能重复指定选项 TimeStep。");

    NameValueParser v;
    // The validator's return value decides, and the text it leaves in why only chooses the
    // message. For -1 it returns false with a reason, which is quoted; for 2 it returns false with
    // why empty, which gives the generic message.
    v.add_double_option("Alpha", 0.5, [](double x, std::string& why) {
        if (x < 0) why = "必须为非负数";
        return x >= 0 && x <= 1;
    });
    // An empty std::function means no validation, so -4 is accepted below instead of a call
    // through an empty function.
    v.add_integer_option("Order", 1, std::function<bool(int, std::string&)>());
    EXPECT_EQ(error_of([&] { v.parse(args_t{text("Alpha"), row<double>({-1})}, 0); }), "选项 Alpha 设置出错：必须为非负数");
    EXPECT_EQ(error_of([&] { v.parse(args_t{text("Alpha"), row<double>({2})}, 0); }), "选项 Alpha 值验证失败。");
    EXPECT_EQ(std::get<int>(v.parse(args_t{text("Order"), row<double>({-4})}, 0)["Order"]), -4);
    // A second declaration under the same key is ignored.
    v.add_double_option("alpha", 9.0);
    // Keys ignore case, so "alpha" collides with "Alpha" and the first default of 0.5 survives.
    EXPECT_EQ(std::get<double>(v.parse(args_t{}, 0)["Alpha"]), 0.5);
}

TEST(NameValueParser, StringChoices) {
    NameValueParser p;
    // The result of such an option is the position of the chosen text in this list, not the text
    // itself. Without an argument it is 0, the first choice.
    p.add_string_opt_option("Method", {"linear", "nearest", "next", "previous"});
    struct Case { const char* input; int index; };
    // "nea" reaches only "nearest", while the "ne" tested below fits both "nearest" and "next" and
    // is refused.
    const Case cases[] = {{"NEAREST", 1}, {"nea", 1}, {"p", 3}, {"linear", 0}, {"next", 2}};
    for (const auto& c : cases) EXPECT_EQ(std::get<int>(p.parse(args_t{text("Method"), text(c.input)}, 0)["Method"]), c.index) << c.input;
    EXPECT_EQ(std::get<int>(p.parse(args_t{}, 0)["Method"]), 0);
    EXPECT_EQ(error_of([&] { p.parse(args_t{text("Method"), text("ne")}, 0); }),
              "ne 可能匹配多个选项值，请输入完整的字符串以消除歧义。");
    // An empty value is not taken as a prefix of the choices; it gets the same error as an unknown
    // word.
    for (const char* bad : {"", "cubic"})
        EXPECT_EQ(error_of([&] { p.parse(args_t{text("Method"), text(bad)}, 0); }),
                  "选项 Method 的值只能是如下之一：'linear'|'nearest'|'next'|'previous' 。");
    EXPECT_EQ(error_of([&] { p.parse(args_t{text("Method"), row<double>({1})}, 0); }),
              "选项 Method 的值必须为字符向量或字符串标量。");

    // Declaration order matters for an exact match. In order1 the input "ab" meets two longer
    // choices before the exact one and is ambiguous; in order2 the exact choice comes first and
    // gives index 0.
    NameValueParser order1, order2;
    order1.add_string_opt_option("V", {"abc", "abd", "ab"});
    order2.add_string_opt_option("V", {"ab", "abc", "abd"});
    EXPECT_EQ(error_of([&] { order1.parse(args_t{text("V"), text("ab")}, 0); }),
              "ab 可能匹配多个选项值，请输入完整的字符串以消除歧义。");
    EXPECT_EQ(std::get<int>(order2.parse(args_t{text("V"), text("ab")}, 0)["V"]), 0);
}

// Lowercasing must not follow the process locale: in a locale whose tolower maps bytes of
// UTF-8 text, names with such bytes would stop matching.
TEST(NameValueParser, LowercasingIgnoresTheProcessLocale) {
    // In ISO-8859-1 the byte C3 is a capital letter whose lowercase is E3, so a locale-aware
    // tolower would change the first byte of this UTF-8 text.
    const std::string name = "\xC3\x89tat";  // État
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // A null argument to setlocale only queries the locale. The returned text may be overwritten
    // by the next setlocale call, so it is copied before the switch.
    const std::string saved = previous ? previous : "C";
    // Neither locale is sure to be installed. If both calls fail, the checks still run under the
    // current locale.
    const bool switched = std::setlocale(LC_ALL, "de_DE.ISO-8859-1") || std::setlocale(LC_ALL, "C.UTF-8");
    NameValueParser p;
    p.add_double_option(name + "A", 1.0);
    p.add_double_option(name + "B", 1.0);
    // Only the ASCII letters are folded: the argument and the declared name both become the bytes
    // C3 89 followed by "tata".
    auto r = p.parse(args_t{text("\xC3\x89TATa"), row<double>({5})}, 0);
    EXPECT_EQ(std::get<double>(r[name + "A"]), 5.0);
    EXPECT_EQ(error_of([&] { p.parse(args_t{text("\xC3\x89TAT"), row<double>({5})}, 0); }),
              name + " 可能匹配多个选项名，请输入完整选项名以消除歧义。");
    EXPECT_EQ(ascii_lower("ABC\xC3\x89z"), "abc\xC3\x89z");
    // The locale belongs to the whole process, so it is put back for later tests. A failed EXPECT
    // does not leave the function, so this line is still reached.
    std::setlocale(LC_ALL, saved.c_str());
    (void)switched;
}

TEST(StringArgParser, KeywordsAndFlags) {
    StringArgParser p;
    // An option with choices yields the index of the chosen word, while one without choices is a
    // flag that yields 0 or 1.
    p.add_option("order", {"ascend", "descend"});
    p.add_option("stable");
    struct Case { std::vector<const char*> words; int order, stable; };
    const Case cases[] = {{{"desc"}, 1, 0}, {{"ASCEND"}, 0, 0}, {{}, 0, 0}, {{"stable", "descend"}, 1, 1}};
    for (const auto& c : cases) {
        // The three numbers stand for positional arguments and are skipped by the start index 3;
        // the keywords after them may come in any order.
        args_t a{row<double>({1}), row<double>({2}), row<double>({3})};
        for (const char* w : c.words) a.push_back(text(w));
        auto r = p.parse(a, 3);
        EXPECT_EQ(r["order"], c.order);
        EXPECT_EQ(r["stable"], c.stable);
    }
    auto r = p.parse(args_t{row<double>({1}), row<double>({2}), row<double>({3}), text("stable")}, 3);
    // index reports the position in the complete argument list, not relative to the start index,
    // and -1 for an option that was not given.
    EXPECT_EQ(p.index("stable"), 3);
    EXPECT_TRUE(p.is_default_value("order"));
    EXPECT_EQ(p.index("order"), -1);
    EXPECT_EQ(error_of([&] { p.parse(args_t{text("foo")}, 0); }), "无效的选项。选项必须为：'ascend'，'descend'，'stable'");
    // Keywords take no value, so a number after "stable" is checked as a keyword itself and fails
    // like an unknown word.
    EXPECT_EQ(error_of([&] { p.parse(args_t{text("stable"), row<double>({1})}, 0); }),
              "无效的选项。选项必须为：'ascend'，'descend'，'stable'");
    // Without no_repeat the later word of the same option wins, giving index 1 for "descend". The
    // parser below refuses the same input.
    EXPECT_EQ(p.parse(args_t{text("ascend"), text("descend")}, 0)["order"], 1);

    StringArgParser once(no_repeat);
    once.add_option("order", {"ascend", "descend"});
    EXPECT_EQ(error_of([&] { once.parse(args_t{text("ascend"), text("descend")}, 0); }),
              "选项值 'descend' 重复指定或与其它值冲突。");
}

TEST(StringArgParser, AbbreviationsAndEdgeDeclarations) {
    StringArgParser p;
    p.add_option("sorted");
    p.add_option("stable");
    EXPECT_EQ(error_of([&] { p.parse(args_t{text("s")}, 0); }), "s 可能匹配多个选项值，请输入完整选项以消除歧义。");
    EXPECT_EQ(p.parse(args_t{text("so")}, 0)["sorted"], 1);
    // Unlike in NameValueParser, an empty word counts as a prefix of each keyword: ambiguous with
    // two declared, and a match for the single keyword below.
    EXPECT_EQ(error_of([&] { p.parse(args_t{text("")}, 0); }), " 可能匹配多个选项值，请输入完整选项以消除歧义。");

    StringArgParser one;
    one.add_option("rows");
    EXPECT_EQ(one.parse(args_t{text("")}, 0)["rows"], 1);

    // The word "x" belongs to both options, and the one declared later takes it. Since 0 is also
    // the result of an option that was not given, index("b") is what shows that b received the
    // word.
    StringArgParser shared;
    shared.add_option("a", {"x", "y"});
    shared.add_option("b", {"x"});
    shared.add_option("none", {});
    auto r = shared.parse(args_t{text("x")}, 0);
    EXPECT_EQ(r["b"], 0);
    EXPECT_EQ(shared.index("b"), 0);
    EXPECT_EQ(r.count("a"), 1u);
    // An option with an empty choice list gets no entry in the result, while "a", which was merely
    // not selected, still has one.
    EXPECT_EQ(r.count("none"), 0u);
}

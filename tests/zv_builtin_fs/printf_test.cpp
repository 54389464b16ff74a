// The format engine through sprintf, fprintf and message; format.
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/display.hpp>

#include "fs_support.hpp"
#include "printf_engine.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using namespace fs_test;

// Runs the sprintf, fprintf, format and message builtins by name with real argument vectors, then
// calls the parser behind the formats directly. Most tests walk a table: the format goes in as the
// first argument, its values follow, and the returned text, the captured stream or the error
// message is compared. With two outputs, sprintf hands a format problem back as text beside what
// it had already written, while a refused argument raises. The format test changes display state
// that the whole process shares, so it saves that state first and restores it last.
struct Formatted {
    std::string text;
    // Empty when the format ran through without a problem; otherwise the message that sprintf
    // returned as its second output.
    std::string error;
};

// Asks for two outputs, so a problem in the format comes back in the second slot and the text made
// before it stays in the first. An argument error is not caught here and reaches the calling test
// as an exception.
Formatted run_sprintf(std::vector<value> in) {
    auto out = slots(2, true);
    zelv::lookup_builtin_function("sprintf")(in, out);
    return {out[0]->as_string(), out[1]->as_string()};
}

TEST(Sprintf, Conversions) {
    // The expected text is a std::string rather than a C string because several results hold NUL
    // bytes, which would end a C string early.
    struct Case { const char* fmt; std::vector<value> values; std::string expected; };
    // Integer conversions drop the fraction towards zero, so -2.5 gives -2. A negative value under
    // %x or %u wraps to 32 bits, so -1 gives ffffffff. Under %s a number that is no character code
    // is written as %e would: 65 gives A, but 2.5 and 129 give 2.500000e+00 and 1.290000e+02. Text
    // of type string under %f gives NaN instead of an error. Infinities and NaN are spelled Inf
    // and NaN under %d, but in the C formatter's own spelling under %g, %f and %e.
    const Case cases[] = {
        {"%d", {num(2.5)}, "2"},
        {"%d", {num(-2.5)}, "-2"},
        {"%d", {scalar<long>(-7)}, "-7"},
        {"%i|%5d|%-5d|%05d|%+d", {num(1), num(2), num(3), num(4), num(5)}, "1|    2|3    |00004|+5"},
        {"%x", {num(-1)}, "ffffffff"},
        {"%u", {num(-1)}, "4294967295"},
        {"%u", {scalar<unsigned int>(4294967295u)}, "4294967295"},
        {"%o %x %X %#x", {num(8), num(255), num(255), num(255)}, "10 ff FF 0xff"},
        {"%f %.2f %8.3f %-8.1f|", {num(3.14159), num(3.14159), num(3.14159), num(2.0)},
         "3.141590 3.14    3.142 2.0     |"},
        {"%e %.3E", {num(12345.678), num(0.000123)}, "1.234568e+04 1.230E-04"},
        {"%g %g %G", {num(0.0001), num(1e10), num(1e-10)}, "0.0001 1e+10 1E-10"},
        {"%c%c%c", {num(72), num(105), num(33)}, "Hi!"},
        {"%3c|", {num(65)}, "  A|"},
        {"%d", {chars("abc")}, "97"},
        {"%c", {chars("abc")}, "a"},
        {"%s", {chars("abc")}, "abc"},
        {"%f", {str("abc")}, "NaN"},
        {"%10.2f", {str("abc")}, "NaN"},
        {"%s", {num(65)}, "A"},
        {"%3s", {num(65)}, "  A"},
        // NUL is a character like any other: the width counts it.
        {"%s", {num(0)}, std::string(1, '\0')},
        {"%5s", {num(0)}, std::string("    \0", 5)},
        {"%s", {num(2.5)}, "2.500000e+00"},
        {"%8s", {num(2.5)}, "2.500000e+00"},
        {"%s", {num(129)}, "1.290000e+02"},
        {"%.1s", {chars("abc")}, "a"},
        {"%s", {bytes(std::string("a\0b", 3))}, std::string("a\0b", 3)},
        {"%7s|%.3s", {bytes(std::string("ab\0cd", 5)), bytes(std::string("ab\0cd", 5))},
         std::string("  ab\0cd|ab\0", 11)},
        {"%c%c%c", {num(65), num(0), num(66)}, std::string("A\0B", 3)},
        {"%d", {scalar(std::complex<double>(3.7, 2))}, "3"},
        // Wide integers print in full rather than wrapping to 32 bits.
        {"%d", {num(1099511627776.0)}, "1099511627776"},
        {"%d", {scalar<unsigned long>(18446744073709551615ul)}, "18446744073709551615"},
        {"%d %d %i", {num(INFINITY), num(-INFINITY), num(NAN)}, "Inf -Inf NaN"},
        {"%5d|", {num(NAN)}, "  NaN|"},
        // A NaN prints alike whatever its sign bit.
        {"%g %f %e", {num(NAN), num(-NAN), num(std::copysign(NAN, -1.0))}, "nan nan nan"},
        {"%G|%5.1F|%E", {num(-NAN), num(-NAN), num(-NAN)}, "NAN|  NAN|NAN"},
        {"%d", {num(1e20)}, "100000000000000000000"},
        {"%s and %s", {str("one"), chars("two")}, "one and two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fmt);
        // The builtin takes one flat vector, so the format has to be element 0 with its values
        // after it in order.
        std::vector<value> in{chars(c.fmt)};
        in.insert(in.end(), c.values.begin(), c.values.end());
        const Formatted f = run_sprintf(in);
        EXPECT_EQ(f.text, c.expected);
        EXPECT_EQ(f.error, "");
    }
}

// While values are left the format starts again. A later pass ends right after the last value if
// another conversion would follow, so "%d,%d;" over 1, 2, 3 gives "1,2;3" without a second comma.
// On the first pass the literal is still written and the shortage is reported: "%d %d" over 1
// gives "1 " and a message. Mixing "%1$d" with "%d" ends the text at the point of the mix, without
// a message.
TEST(Sprintf, ReuseStarsPositionsAndErrors) {
    struct Case { const char* fmt; std::vector<value> values; std::string expected; const char* error; };
    // Reported when the first pass meets a conversion with no value left for it; running out in a
    // later pass is the normal end.
    const char* short_of_values = "格式的参数数目不足。";
    // Reported for a conversion that cannot be parsed, such as %ld or a lone % at the end. Text
    // before it is kept, so "ab%" still yields "ab".
    const char* invalid = "格式无效。";
    // A star takes its number from the value before the one printed. A negative width pads on the
    // right, so -3 and 1 give "1  ", and a negative precision counts as none. A fractional or NaN
    // star ends the text without a message. Known escapes such as \t and \0 are translated, while
    // \q, \x41 and \101 stay as written. An empty array supplies no value, and the rest of the
    // format is still written.
    const Case cases[] = {
        {"%d\\n", {num(1), num(2), num(3)}, "1\n2\n3\n", ""},
        {"%d%d", {num(1), num(2), num(3)}, "123", ""},
        {"%d,%d;", {num(1), num(2), num(3)}, "1,2;3", ""},
        {"abc", {num(1), num(2)}, "abc", ""},
        {"%d,", {num(1), num(2), num(3), num(4)}, "1,2,3,4,", ""},
        {"%d %s\\n", {num(1), num(2), chars("ab")}, "1 \x02\n97", ""},
        {"%d %s\\n", {num(1), chars("ab"), num(2), chars("cd")}, "1 ab\n2 cd\n", ""},
        {"x = %d ", {scalar<int>(1), scalar<int>(2), scalar<int>(3)}, "x = 1 x = 2 x = 3 ", ""},
        {"%d %d", {num(1)}, "1 ", short_of_values},
        {"a%db", {}, "a", short_of_values},
        {"%2$s %1$s", {chars("a"), chars("b")}, "b a", ""},
        {"%1$d %d", {num(5), num(6)}, "5 ", ""},
        {"%d %1$d", {num(5), num(6)}, "5 ", ""},
        {"%*d", {num(5), num(42)}, "   42", ""},
        {"%-*d|", {num(4), num(7)}, "7   |", ""},
        {"%.*f", {num(2), num(3.14159)}, "3.14", ""},
        {"%*.*f|", {num(7), num(1), num(2.25)}, "    2.2|", ""},
        {"%*d", {num(2.5), num(1)}, "", ""},
        {"%ld", {num(1)}, "", invalid},
        {"%.f", {num(1)}, "", invalid},
        {"%1$5d", {num(1)}, "", invalid},
        {"%0$d", {num(1)}, "", invalid},
        {"ab%", {}, "ab", invalid},
        {"%q", {num(1)}, "", invalid},
        // A width or precision of any size is taken; under %g and %s a larger one adds nothing.
        {"%.67108865g|%.2147483647g", {num(1), num(1.5)}, "1|1.5", ""},
        {"%.99999999999999999999s|", {chars("abc")}, "abc|", ""},
        {"a%.*f", {num(-67108865), num(1)}, "a1.000000", ""},
        {"a%*d|%*d", {num(-3), num(1), num(NAN), num(2)}, "a1  |", ""},
        {"100%%", {}, "100%", ""},
        {"a\\tb", {}, "a\tb", ""},
        {"\\q\\x41\\101", {}, "\\q\\x41\\101", ""},
        {"a\\0b", {}, std::string("a\0b", 3), ""},
        {"end\\", {}, "end\\", ""},
        {"\\\\n", {}, "\\n", ""},
        {"%d\\n", {empty_double(0, 0)}, "\n", ""},
        {"", {num(1)}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fmt);
        std::vector<value> in{chars(c.fmt)};
        in.insert(in.end(), c.values.begin(), c.values.end());
        const Formatted f = run_sprintf(in);
        // Text and message are both checked because a format that fails part way still returns
        // what it wrote before.
        EXPECT_EQ(f.text, c.expected);
        EXPECT_EQ(f.error, c.error);
    }
}

// The result takes the type of the format argument, string for string and char for char. Arguments
// of an unsupported type or shape raise an error instead of filling the second output.
TEST(Sprintf, ResultTypesAndArgumentErrors) {
    auto s = call("sprintf", {str("%d-%d"), num(1), num(2)});
    ASSERT_EQ(s->type(), zelv::ZA_STRING);
    EXPECT_EQ(s->as_string(), "1-2");
    auto c = call("sprintf", {chars("")});
    ASSERT_EQ(c->type(), zelv::ZA_CHAR);
    // An empty char format gives a char matrix with no rows, not one row of length zero.
    EXPECT_EQ(c->payload<zelv::matrix<char>>().rows(), 0);
    // A NUL byte is kept in the returned text.
    EXPECT_EQ(call("sprintf", {chars("a%cb"), num(0)})->as_string(), std::string("a\0b", 3));
    EXPECT_EQ(call("sprintf", {str("a%cb"), num(0)})->as_string(), std::string("a\0b", 3));
    // A NUL inside the format does not end it, so the %d behind it is still converted. The
    // expected literal is split in two because "\05" would be read as a single octal escape.
    EXPECT_EQ(call("sprintf", {bytes(std::string("a\0%d", 4)), num(5)})->as_string(), std::string("a\0" "5", 3));

    // The label names the row in a failure, as several rows share the format "%d".
    struct Case { const char* what; std::vector<value> in; const char* expected; };
    const Case cases[] = {
        {"logical", {chars("%d"), logical(true)}, "不支持输入 'logical' 类型。"},
        {"cell", {chars("%d"), std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, new zelv::cell_array(1, 1)))},
         "不支持输入 'cell' 类型。"},
        {"number as format", {num(5)}, "参数 1 不是合法的格式串。"},
        {"%c of a long string", {chars("%c"), str("ab")}, "无法将 'string' 元素转换为恰好是一个 'char' 类型的元素。"},
        {"%d of a string", {chars("%d"), str("ab")}, "无法从 string 转换为 int64。"},
        {"%x of a string", {chars("%x"), str("ab")}, "无法从 string 转换为 uint64。"},
        // Arrays are refused, whatever their shape or type; empty ones are taken.
        {"row", {chars("%d"), mat<double>(1, 2, {1, 2})}, "输入参数必须为标量类型。"},
        {"int matrix", {chars("x = %d "), mat<int>(2, 2, {1, 2, 3, 4})}, "输入参数必须为标量类型。"},
        {"array after a scalar", {chars("%d %d"), num(1), mat<double>(2, 1, {1, 2})}, "输入参数必须为标量类型。"},
        {"no input", {}, "输入参数过少。"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(failure("sprintf", k.in, 1, true), k.expected);
    }
    // Two outputs are the most sprintf gives: the text and the message.
    EXPECT_EQ(failure("sprintf", {chars("x")}, 3, true), "输出参数过多。");
}

TEST(Fprintf, DestinationsCountsAndErrors) {
    // Collects both output streams while it lives. The text adds up over the calls until a test
    // clears it, which is why a later check still expects the first "3\n" in front.
    capture c;
    auto n = call("fprintf", {num(1), chars("%d\\n"), num(3)});
    EXPECT_EQ(c.out, "3\n");
    // The count is of characters written after escapes are translated: "3" and the newline make 2.
    EXPECT_EQ(n->as_double(), 2);
    // The helper returns an empty string when the call raises nothing, so this checks success; the
    // text itself is looked up in the error stream.
    EXPECT_EQ(failure("fprintf", {num(2), chars("oops %s\\n"), chars("x")}), "");
    EXPECT_EQ(c.err, "oops x\n");
    // Without a leading file number the text goes to standard output.
    EXPECT_EQ(failure("fprintf", {chars("%d %f %e %g|"), num(1), num(2), num(3), num(4)}), "");
    EXPECT_EQ(c.out, "3\n1 2.000000 3.000000e+00 4|");
    // The whole text reaches the stream, NUL bytes included, and the count covers it.
    c.out.clear();
    EXPECT_EQ(call("fprintf", {chars("a%cb"), num(0)})->as_double(), 3);
    EXPECT_EQ(c.out, std::string("a\0b", 3));
    c.out.clear();

    struct Case { const char* what; std::vector<value> in; const char* expected; };
    // Covers a first argument that is neither a format nor the number of a file that can be
    // written. It also replaces the invalid-format message when a bad format follows a valid
    // number, as with 1 and "%ld".
    const char* bad_fid = "参数 1 不是合法的格式串或文件 ID。";
    // A number with no format after it gets a message of its own, whether one number or two are
    // given. Arrays are refused here as in sprintf, but with different wording.
    const Case cases[] = {
        {"short of values", {chars("%d %d"), num(1)}, "格式的参数数目不足。"},
        {"invalid format", {chars("%ld"), num(1)}, "格式无效。"},
        {"file not open", {num(7), chars("%d"), num(1)}, bad_fid},
        {"fid 0", {num(0), chars("x")}, bad_fid},
        {"bad format after fid", {num(1), chars("%ld"), num(1)}, bad_fid},
        {"fractional fid", {num(1.5), chars("x")}, bad_fid},
        {"no format", {num(5)}, "输入中没有格式串。"},
        {"two numbers", {num(1), num(2)}, "输入中没有格式串。"},
        {"logical value", {chars("%d"), logical(false)}, "不支持输入 'logical' 类型。"},
        {"string value under %d", {chars("%d"), str("s")}, "无法从 string 转换为 int64。"},
        {"row", {chars("%d\\n"), mat<double>(1, 2, {1, 2})}, "暂只支持输入标量数据。"},
        {"array after fid", {num(1), chars("%d\\n"), mat<double>(3, 1, {1, 2, 3})}, "暂只支持输入标量数据。"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(failure("fprintf", k.in), k.expected);
    }
    // Nothing is written when formatting fails.
    EXPECT_EQ(c.out, "");
    EXPECT_EQ(failure("fprintf", {chars("x")}, 2), "输出参数过多。");
    // Used as a statement, nothing is assigned.
    auto statement = slots(1, false);
    std::vector<value> in{chars("abc")};
    zelv::lookup_builtin_function("fprintf")(in, statement);
    EXPECT_EQ(statement[0]->type(), zelv::ZA_VOID);
    EXPECT_EQ(call("fprintf", {chars("abc")})->as_double(), 3);
}

TEST(Format, WordsStateAndErrors) {
    // A reference to the live setting, so each check below sees what the builtin just changed.
    zelv::global::display_format& state = zelv::global::fmt_fl;
    // A copy by value; the calls below change the live setting but not this.
    const zelv::global::display_format saved = state;
    state = {};
    struct Case { std::vector<value> in; int mode; int spacing; };
    // The rows build on each other and must stay in order. A spacing word leaves the mode alone:
    // "compact" after "rational" keeps 11 and sets 512, and "loose" brings back 256 with 11 still
    // in place. Words match in any case, and an empty second word is accepted.
    const Case cases[] = {
        {{chars("LONG")}, 1, 256},       {{chars("Long")}, 1, 256},        {{chars("short"), chars("e")}, 2, 256},
        {{chars("long"), chars("g")}, 5, 256}, {{chars("long"), chars("eng")}, 7, 256}, {{str("hex")}, 8, 256},
        {{chars("+")}, 9, 256},          {{chars("bank")}, 10, 256},       {{chars("rat")}, 11, 256},
        {{chars("rational")}, 11, 256},  {{chars("compact")}, 11, 512},    {{chars("loose"), chars("")}, 11, 256},
        {{}, 0, 256},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failure("format", c.in), "");
        EXPECT_EQ(state.mode, c.mode);
        EXPECT_EQ(state.spacing, c.spacing);
    }
    // The result is the state before the call.
    EXPECT_EQ(call("format", {chars("compact")})->as_int(), 256);
    EXPECT_EQ(call("format", {chars("long")})->as_int(), 512);
    EXPECT_EQ(call("format", {})->as_int(), 513);
    EXPECT_EQ(state.mode, 0);
    // A call without words puts the mode back to 0 but keeps the spacing, so compact is still in
    // force.
    EXPECT_EQ(state.spacing, 512);
    // A word has to match whole: a trailing space, an empty first word and two words run together
    // are all refused.
    for (const char* bad : {"short ", "", "shortcompact"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(failure("format", {chars(bad)}), "无效的格式类型");
    }
    // Both words are valid alone, but a second word can only refine the mode, not add a spacing.
    EXPECT_EQ(failure("format", {chars("short"), chars("compact")}), "无效的格式类型");
    EXPECT_EQ(failure("format", {num(1)}), "参数必须为字符数组或字符串");
    EXPECT_EQ(failure("format", {chars("a"), chars("b"), chars("c")}), "输入参数过多。");
    // The refused calls above must leave the setting as it was.
    EXPECT_EQ(state.mode, 0);

    // The display follows the switch.
    state = {};
    const za_obj pi(3.141592653589793);
    // The text is made here, before the switch, because the display reads the shared setting at
    // the moment it runs.
    const std::string shown_short = zelv::internal::obj2str(pi, 80);
    call("format", {chars("long")});
    const std::string shown_long = zelv::internal::obj2str(pi, 80);
    EXPECT_NE(shown_short.find("3.1416"), std::string::npos);
    EXPECT_NE(shown_long.find("3.141592653589793"), std::string::npos);
    // Tests that run later in this process read the same setting.
    state = saved;
}

// The result has the type of the message argument. Values decide whether the text is formatted at
// all: alone it is returned as given, with values it goes through the format engine.
TEST(Message, TranslationAndFormat) {
    auto s = call("message", {str("abc")});
    EXPECT_EQ(s->type(), zelv::ZA_STRING);
    EXPECT_EQ(s->as_string(), "abc");
    EXPECT_EQ(call("message", {chars("abc")})->type(), zelv::ZA_CHAR);
    EXPECT_EQ(call("message", {str("a%db"), num(5)})->as_string(), "a5b");
    EXPECT_EQ(call("message", {chars("a%db"), num(5)})->type(), zelv::ZA_CHAR);
    // With no values the backslash and the n stay two characters; the next call adds a value, and
    // the same text gets a newline.
    EXPECT_EQ(call("message", {chars("x\\ny")})->as_string(), "x\\ny");
    EXPECT_EQ(call("message", {chars("x\\ny"), num(1)})->as_string(), "x\ny");
    // Running out of values is no error here: the text up to the missing value is returned.
    EXPECT_EQ(call("message", {chars("%d %d"), num(1)})->as_string(), "1 ");
    EXPECT_EQ(failure("message", {chars("%d"), std::make_shared<const za_obj>(za_obj(true))}), "输入参数错误");
    EXPECT_EQ(failure("message", {num(5)}), "输入参数错误");
    EXPECT_EQ(failure("message", {num(0x3A9C5E17 + 1)}), "输入参数错误");
    EXPECT_EQ(failure("message", {}), "输入参数过少。");
    EXPECT_EQ(failure("message", {chars("a")}, 2), "输出参数过多。");
}

// The engine's pieces on their own: what a parse keeps when it stops early.
TEST(FormatEngine, ParseItems) {
    // The second field is how many values the parse may count on, not the values themselves; it
    // decides where the parse stops.
    struct Case { const char* fmt; long values; std::vector<std::string> items; bool positional; bool sequential; };
    // An item's text loses its position, so "%2$s" is kept as "%s". With one value "x%d y%d" stops
    // at the second conversion but keeps the literal " y" before it. "%*d" needs two values.
    // "%3$d" with two values leaves no item, yet the positional flag is already set.
    const Case cases[] = {
        {"a%db%5.2fc", 2, {"a", "%d", "b", "%5.2f", "c"}, false, true},
        {"%2$s-%1$s", 2, {"%s", "-", "%s"}, true, false},
        {"x%d y%d", 1, {"x", "%d", " y"}, false, true},
        {"%*d", 2, {"%*d"}, false, true},
        {"%3$d", 2, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fmt);
        zelv::fs::FormatParse p;
        zelv::fs::parseFormat(c.fmt, c.values, p);
        std::vector<std::string> texts;
        for (const auto& item : p.items) texts.push_back(item.text);
        EXPECT_EQ(texts, c.items);
        EXPECT_EQ(p.positionalSeen, c.positional);
        EXPECT_EQ(p.sequentialSeen, c.sequential);
    }
    EXPECT_EQ(zelv::fs::conversionClassOf('d'), zelv::fs::SignedInt);
    EXPECT_EQ(zelv::fs::conversionClassOf('X'), zelv::fs::UnsignedInt);
    EXPECT_EQ(zelv::fs::conversionClassOf('G'), zelv::fs::Floating);
    EXPECT_EQ(zelv::fs::conversionClassOf('c'), zelv::fs::Character);
    EXPECT_EQ(zelv::fs::conversionClassOf('s'), zelv::fs::Text);
    // Letters that are no conversion fall into the literal class, including D, although d is a
    // conversion.
    for (char ch : {'l', 'a', 'D', 'y', '%'}) EXPECT_EQ(zelv::fs::conversionClassOf(ch), zelv::fs::Literal);
}

// A conversion of any width fits: the text is never cut to a fixed buffer.
TEST(FormatEngine, LongConversions) {
    const std::string widest = run_sprintf({chars("%1000000d"), num(7)}).text;
    EXPECT_EQ(widest.size(), 1000000u);
    // A negative star pads on the right instead, so the total length is the same.
    EXPECT_EQ(run_sprintf({chars("%*d"), num(-1000000), num(7)}).text.size(), 1000000u);
    const std::string padded = run_sprintf({chars("%5000d|"), num(7)}).text;
    ASSERT_EQ(padded.size(), 5001u);
    // The 7 ends the field of 5000 characters at index 4999, and the bar follows it.
    EXPECT_EQ(padded.substr(4999), "7|");
    std::string big(100000, 'z');
    EXPECT_EQ(run_sprintf({chars("<%s>"), chars(big)}).text, "<" + big + ">");
    const std::string many = run_sprintf({chars("%d,"), num(1), num(22), num(333), num(4444), num(55555)}).text;
    EXPECT_EQ(many, "1,22,333,4444,55555,");
}

// Large widths and precisions: the text is the C formatter's, padding and digits alike.
TEST(FormatEngine, LargeFieldsMatchTheFormatter) {
    // Past the digits of a double, a larger precision adds nothing to %g.
    for (double v : {0.1, M_PI, 1e300, 5e-324}) {
        SCOPED_TRACE(v);
        char expected[1200];
        std::snprintf(expected, sizeof expected, "%.1100g", v);
        EXPECT_EQ(run_sprintf({chars("%.100000000g"), num(v)}).text, expected);
    }
    const char* integer_specs[] = {"%5000d|", "%-5000d|", "%05000d|", "%+05000d|", "% 05000d|", "%.5000d|",
                                   "%6000.5000d|", "%-6000.5000d|", "%05000x|", "%#05000x|", "%#-5000o|", "%#.5000X|"};
    for (const char* spec : integer_specs) {
        for (int v : {-42, 42, 0}) {
            SCOPED_TRACE(std::string(spec) + " " + std::to_string(v));
            // Each spec ends in a bar, so the conversion letter is the last but one character. The
            // C formatter needs an unsigned argument for x, X and o, so -42 is passed as
            // 4294967254; the builtin gets the signed value and must wrap it alike.
            const bool is_unsigned = std::strchr("xXo", spec[std::strlen(spec) - 2]) != nullptr;
            // The widest field is 6000 characters and the longest number, 1e300 with 5000
            // decimals, needs 5302, so 7000 holds every result and its terminator.
            std::string expected(7000, '\0');
            const int n = is_unsigned ? std::snprintf(expected.data(), expected.size(), spec, static_cast<unsigned>(v))
                                      : std::snprintf(expected.data(), expected.size(), spec, v);
            expected.resize(static_cast<std::size_t>(n));
            EXPECT_EQ(run_sprintf({chars(spec), scalar<int>(v)}).text, expected);
        }
    }
    const char* floating_specs[] = {"%5000f|", "%-5000.3f|", "%05000.2f|", "%+05000e|", "%.5000f|", "%.5000e|",
                                    "%#.5000g|", "%.5000g|", "%6000.5000e|", "%06000.5000f|", "%-+6000.5000E|",
                                    "%#06000.5000G|", "% 05000.4999e|"};
    for (const char* spec : floating_specs) {
        // Infinity and NaN matter with the 0 flag, where the C formatter pads them with spaces and
        // not zeros.
        for (double v : {-1.5, 3.25e-300, 1e300, 0.1, double(INFINITY), double(NAN)}) {
            SCOPED_TRACE(std::string(spec) + " " + std::to_string(v));
            std::string expected(7000, '\0');
            // The formatter fills the string first and returns the length, then the resize cuts
            // off the unused rest.
            expected.resize(static_cast<std::size_t>(std::snprintf(expected.data(), expected.size(), spec, v)));
            EXPECT_EQ(run_sprintf({chars(spec), num(v)}).text, expected);
        }
    }
}

// A field that no memory holds is the out-of-memory error; an infinite star is no size.
TEST(FormatEngine, FieldsBeyondMemory) {
    // The size in the message is 2^24 TiB, which is 2^64 bytes. Requests beyond that range report
    // this same size, and 2^64 - 1 rounds to it at one decimal.
    const std::string beyond = "无法分配 16777216.0 TiB 大小的内存";
    struct Case { const char* fmt; std::vector<value> values; std::string expected; };
    // With # the zeros of %g are kept, so a huge precision there needs the memory that plain %g
    // does not. The sign of a star does not matter: -1e20 asks for as much as 1e20. An infinite
    // star is refused as an invalid format instead.
    const Case cases[] = {
        {"%99999999999999999999d", {num(1)}, beyond},
        {"%.99999999999999999999f", {num(1)}, beyond},
        {"%#.99999999999999999999g", {num(1)}, beyond},
        {"%.99999999999999999999d", {num(1)}, beyond},
        {"%99999999999999999999s", {chars("abc")}, beyond},
        {"%99999999999999999999c", {num(65)}, beyond},
        {"a%*d", {num(1e20), num(1)}, beyond},
        {"a%-*d", {num(-1e20), num(1)}, beyond},
        {"a%*d", {scalar<unsigned long>(18446744073709551615ul), num(1)}, beyond},
        {"a%*d", {num(INFINITY), num(1)}, "格式无效。"},
        {"a%.*f", {num(-INFINITY), num(1)}, "格式无效。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fmt);
        std::vector<value> in{chars(c.fmt)};
        in.insert(in.end(), c.values.begin(), c.values.end());
        // Both builtins must raise the same error, since the failure comes from the formatting
        // they share and not from the place the text goes.
        EXPECT_EQ(failure("sprintf", in, 1, true), c.expected);
        EXPECT_EQ(failure("fprintf", in), c.expected);
    }
}

}  // namespace

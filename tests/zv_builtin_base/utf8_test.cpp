/*
 * Checks the UTF-8 helpers on strings that mix one-byte and three-byte characters, so that
 * character positions and byte positions differ. Failing calls go through error_of, which turns
 * the exception into its message for exact comparison. The last test first registers a callback
 * under "is_varname" and then calls is_identifier, which gets its answer from it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/utf8.hpp>

using namespace zelv::internal;

namespace {

const std::string zhong = "\xE4\xB8\xAD";  // 中
const std::string wen = "\xE6\x96\x87";    // 文

// Only std::invalid_argument is turned into text; another exception type escapes and fails the
// test. A call that does not throw yields "<no error>", which matches none of the expected
// messages.
template <class F>
std::string error_of(F f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "<no error>";
}

}  // namespace

TEST(Utf8, LeadByteLengths) {
    struct Case { unsigned char byte; int len; };
    // 0x80 and 0xBF are continuation bytes and 0xF8 would announce five bytes, so none of them can
    // start a character and the length is -1.
    const Case cases[] = {{0x41, 1}, {0xC3, 2}, {0xE4, 3}, {0xF0, 4}, {0x80, -1}, {0xF8, -1}, {0xBF, -1}};
    for (const auto& c : cases) EXPECT_EQ(byteCount(static_cast<char>(c.byte)), c.len) << int(c.byte);
}

TEST(Utf8, LengthAndBadEncoding) {
    EXPECT_EQ(Utf8StringLength(zhong + wen + "ab"), 4);
    EXPECT_EQ(Utf8StringLength(std::string()), 0);
    // 0xE4 announces three bytes, but the string ends right after it.
    EXPECT_EQ(error_of([] { Utf8StringLength(std::string("ab\xE4")); }), "不支持的 UTF-8 编码!");
    EXPECT_EQ(error_of([] { Utf8StringLength(std::string("\x80")); }), "不支持的 UTF-8 编码!");
    EXPECT_TRUE(isASCIIString(std::string("abc")));
    EXPECT_FALSE(isASCIIString(zhong));
}

TEST(Utf8, CharAndByteIndices) {
    // Eight bytes, four characters: the first character takes bytes 0 to 2, the second 3 to 5,
    // then "a" is byte 6 and "b" byte 7. The last two arguments are a known character index and
    // its byte index, from which the walk starts.
    const std::string t = zhong + wen + "ab";
    EXPECT_EQ(CharIndex2ByteIndex(t, 4, 2, 0, 0), 6);
    EXPECT_EQ(CharIndex2ByteIndex(t, 4, 3, 0, 0), 7);
    EXPECT_EQ(CharIndex2ByteIndex(t, 4, 1, 2, 6), 6);  // never walks backward
    EXPECT_EQ(error_of([&] { CharIndex2ByteIndex(t, 4, 4, 0, 0); }), "字符索引或字节索引越界!");
    EXPECT_EQ(ByteIndex2CharIndex(t, 4, 6, 0, 0), 2);
    EXPECT_EQ(ByteIndex2CharIndex(t, 4, 7, 2, 6), 3);
    // Byte 4 lies inside the second character, which is an encoding error; byte 8 is the end of
    // the string, which is a range error.
    EXPECT_EQ(error_of([&] { ByteIndex2CharIndex(t, 4, 4, 0, 0); }), "不支持的 UTF-8 编码!");
    EXPECT_EQ(error_of([&] { ByteIndex2CharIndex(t, 4, 8, 0, 0); }), "字符索引或字节索引越界!");
}

TEST(Utf8, SplitAndJoin) {
    const auto chars = StdString2Utf8Char("a" + zhong);
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0], "a");
    EXPECT_EQ(chars[1], zhong);
    EXPECT_EQ(Utf8Char2StdString(chars), "a" + zhong);
    EXPECT_EQ(Utf8Char2StdString({"a", "", "b"}), "ab");
    EXPECT_EQ(error_of([] { StdString2Utf8Char(std::string("a\xE4\xB8")); }), "不支持的 UTF-8 编码!");
    EXPECT_EQ(error_of([] { Utf8Char2StdString({"\x80"}); }), "不支持的 UTF-8 编码!");
}

TEST(Utf8, FindFirstOfAndNotOf) {
    constexpr unsigned long npos = std::string::npos;
    using P = std::pair<unsigned long, unsigned long>;
    // The result pairs the byte position of the match with the index of the matching set element:
    // "b" is at byte 1 and is element 1.
    EXPECT_EQ(find_first_utf8char_of("abcabc", {"c", "b"}, 0), P(1, 1));
    EXPECT_EQ(find_first_utf8char_of("abcabc", {"c", "b"}, 2), P(2, 0));
    EXPECT_EQ(find_first_utf8char_of("abcabc", {"c", "b"}, 6), P(npos, npos));
    EXPECT_EQ(find_first_utf8char_of("abc", {}, 0), P(npos, npos));
    EXPECT_EQ(find_first_utf8char_of(zhong + "x" + wen, {wen, "x"}, 0), P(3, 1));
    EXPECT_EQ(find_first_utf8char_not_of("  ab", {" "}, 0), 2u);
    EXPECT_EQ(find_first_utf8char_not_of("   ", {" "}, 0), npos);
    EXPECT_EQ(find_first_utf8char_not_of(zhong + zhong + "a", {zhong}, 0), 6u);
    // An empty set element matches with no width: no endless loop.
    EXPECT_EQ(find_first_utf8char_not_of("ab", {""}, 0), 0u);
}

TEST(Utf8, TrimSpace) {
    EXPECT_EQ(strtrim_space(" \t ab c \n"), "ab c");
    EXPECT_EQ(strtrim_space(" \t\r\n\v\f"), "");
    EXPECT_EQ(strtrim_space(""), "");
}

TEST(Utf8, EscapeSequences) {
    struct Case { std::string in, out; };
    // \x needs exactly two hex digits, so \x4 stays as written and \x414 is "A" then "4". Digit
    // escapes count in base 8 yet accept 8 and 9: \18 is 1*8+8 = 16. \400 would be 256, too large
    // for a byte, and stays as written.
    const Case cases[] = {
        {"a\\tb", "a\tb"},
        {"\\x41\\x4", "A\\x4"},
        {"\\x4g", "\\x4g"},
        {"\\x414", "A4"},
        {"\\101", "A"},
        {"\\012", std::string("\0", 1) + "12"},
        {"\\9", "\x09"},
        {"\\18", std::string(1, '\x10')},
        {"\\400", "\\400"},
        {"\\q", "\\q"},
        {"end\\", "end\\"},
        {"\\'\\\"\\?\\\\", "'\"?\\"},
        {"\\a\\b\\f\\n\\r\\v", "\a\b\f\n\r\v"},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_escape_string(c.in), c.out) << c.in;
}

#include <zelvara/zv_worker/query_registry.hpp>

// The answer comes from whoever registered "is_varname"; the text reaches it unchanged.
TEST(Utf8, IdentifierTestAsksTheInterpreter) {
    // The callback reads its input as a NUL-terminated string and writes its verdict through out,
    // which must already point to a bool.
    zelv::register_export_function("is_varname", [](void* in, void*& out) {
        const std::string name = static_cast<const char*>(in);
        *static_cast<bool*>(out) = !name.empty() && std::isalpha(static_cast<unsigned char>(name[0])) &&
                                   name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") ==
                                       std::string::npos;
        return true;
    });
    EXPECT_TRUE(is_identifier(std::string("x_1")));
    EXPECT_FALSE(is_identifier(std::string("1x")));
    EXPECT_FALSE(is_identifier(std::string_view("a b")));
}

// Char and string arrays: creation, element texts, copying text out into a bounded buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zvx_support.hpp"

using namespace zvx_test;
using zelv::za_obj;

TEST(ZvxText, CreatedShapes)
{
    owned abc(zxCreateString("abc"));
    EXPECT_TRUE(zxIsChar(abc.get()));
    EXPECT_EQ(zxGetM(abc.get()), 1u);
    EXPECT_EQ(zxGetN(abc.get()), 3u);
    owned empty(zxCreateString(""));
    EXPECT_EQ(zxGetM(empty.get()), 0u);
    EXPECT_EQ(zxGetN(empty.get()), 0u);

    const char* texts[] = {"ab", "wxyz"};
    owned m(zxCreateCharMatrixFromStrings(2, texts));
    ASSERT_EQ(zxGetM(m.get()), 2u);
    ASSERT_EQ(zxGetN(m.get()), 4u);
    const char* c = zxGetChars(m.get());
    const char expected[] = {'a', 'w', 'b', 'x', '\0', 'y', '\0', 'z'};
    EXPECT_EQ(std::memcmp(c, expected, 8), 0);
    owned none(zxCreateCharMatrixFromStrings(0, texts));
    EXPECT_EQ(zxGetNumberOfElements(none.get()), 0u);

    const char* four[] = {"a", "b", "c", "d"};
    owned s(zxCreateStringMatrixFromStrings(2, 2, four));
    EXPECT_STREQ(zxGetString(s.get(), 3), "d");
    EXPECT_EQ(zxGetString(s.get(), 4), nullptr);
    EXPECT_EQ(zxGetString(s.get(), -1), nullptr);
    EXPECT_EQ(zxGetStringLength(s.get(), 4), -1);
    EXPECT_EQ(zxGetStringLength(s.get(), 0), 1);
    EXPECT_EQ(zxGetString(abc.get(), 0), nullptr);
    owned blank(zxCreateStringMatrix(1, 2));
    EXPECT_STREQ(zxGetString(blank.get(), 1), "");
}

TEST(ZvxText, SetStringChangesOnlyTheHandle)
{
    za_obj caller("old");
    za_obj input(caller);
    zxSetString(handle(input), 0, "new");
    zxSetStringFromCStr(handle(input), "newer");
    zxSetString(handle(input), 5, "ignored");
    EXPECT_EQ(caller.as_string(), "old");
    EXPECT_STREQ(zxGetStringDataPr(handle(input)), "newer");
    EXPECT_EQ(zxGetStringLen(handle(input)), 5);
}

TEST(ZvxText, AsCStrCutsToTheBuffer)
{
    const za_obj hello("hello", zelv::ZA_CHAR);
    const za_obj two_strings(std::vector<std::string>{"first", "second"}, 1, 2);
    const za_obj empty_strings(std::vector<std::string>{}, 0, 0);
    const za_obj number(1.0);
    owned rows(zxCreateNumericMatrix(2, 3, zxDOUBLE_CLASS, 0));
    const std::int64_t dims[] = {2, 3};
    owned char_rows(zxCreateCharArray(2, dims));
    struct Case {
        const zxArray* a;
        std::int64_t buflen;
        const char* text;
        int result;
    };
    const Case cases[] = {
        {handle(hello), 3, "he", 1},       {handle(hello), 6, "hello", 0}, {handle(hello), 5, "hell", 1},
        {handle(hello), 1, "", 1},         {handle(two_strings), 16, "first", 0},
        {handle(empty_strings), 4, "", 0}, {char_rows.get(), 8, "", -1},   {handle(number), 8, "", -1},
    };
    for (const auto& c : cases) {
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(zxAsCStr(c.a, buffer, c.buflen), c.result) << c.text;
        EXPECT_STREQ(buffer, c.text);
    }
    EXPECT_EQ(zxAsCStr(handle(hello), nullptr, 4), -1);
}

TEST(ZvxText, AsStringAcceptsOnlyOneText)
{
    const za_obj two(std::vector<std::string>{"a", "b"}, 1, 2);
    EXPECT_THROW(zelv::zxAsString(handle(two)), std::invalid_argument);
    owned empty(zxCreateString(""));
    EXPECT_EQ(zelv::zxAsString(empty.get()), "");
    EXPECT_EQ(*(zelv::zxGetStringPr(handle(two)) + 1), "b");
    EXPECT_EQ(zelv::zxGetStringPr(empty.get()), nullptr);
}

// Token streams of the language scanner: separators in brackets, quotes, braces, command syntax.

#include "scan_support.hpp"

#include <gtest/gtest.h>

namespace {

using scan_test::language_tokens;

// One row: a source text and the token line it must give. In that line a token appears as its
// name, followed by its recorded text in quotes when that text is not empty and differs from the
// name.
struct Case {
    const char* input;
    // Tokens are joined by single blanks, and quotes inside a text are not escaped, so a fragment
    // holding one double quote reads STR""".
    const char* tokens;
};

// Walks the half-open range from begin to end. EXPECT_EQ lets the later rows run after a mismatch,
// and the input is printed because all rows share one assertion.
void check(const Case* begin, const Case* end, int condition = 0)
{
    // Each call builds its own scanner, so brackets or blocks left open by one row cannot affect
    // the next.
    for (const Case* c = begin; c != end; ++c)
        EXPECT_EQ(language_tokens(c->input, condition), c->tokens) << "input: " << c->input;
}

// Inside square brackets a blank separates elements only where a new element can start. "[1 -2]"
// is two elements, while "[1 - 2]" is one subtraction because a blank also follows the minus. The
// token's text is "," even when the source had only a blank, whereas in braces and parentheses the
// comma token keeps the source text, as in ," ".
TEST(LanguageScanner, SeparatorsInsideBrackets)
{
    // Separators with nothing to separate vanish: the comma in "[,1]", the last semicolon in
    // "[1;2;]" and the line feed in "[1 2\n]". A continuation counts as a blank, so "[1 ...\n2]"
    // still gives ELEM. The @ token of an anonymous function records the text from the @ to the
    // end of the input, not just the one character.
    const Case cases[] = {
        {"[1 -2]", "[ NUM\"1\" ELEM\",\" - NUM\"2\" ] EOL QUIB"},
        {"[1 - 2]", "[ NUM\"1\" - NUM\"2\" ] EOL QUIB"},
        {"[1 -  2]", "[ NUM\"1\" - NUM\"2\" ] EOL QUIB"},
        {"[1 +2]", "[ NUM\"1\" ELEM\",\" + NUM\"2\" ] EOL QUIB"},
        {"[1 2]", "[ NUM\"1\" ELEM\",\" NUM\"2\" ] EOL QUIB"},
        {"[1,2]", "[ NUM\"1\" ELEM\",\" NUM\"2\" ] EOL QUIB"},
        {"[1 , 2]", "[ NUM\"1\" ELEM\",\" NUM\"2\" ] EOL QUIB"},
        {"[ 1]", "[ NUM\"1\" ] EOL QUIB"},
        {"[1 ]", "[ NUM\"1\" ] EOL QUIB"},
        {"[,1]", "[ NUM\"1\" ] EOL QUIB"},
        {"[a .*b]", "[ ID\"a\" .* ID\"b\" ] EOL QUIB"},
        {"[a .5]", "[ ID\"a\" ELEM\",\" NUM\".5\" ] EOL QUIB"},
        {"[x ~y]", "[ ID\"x\" ELEM\",\" ~ ID\"y\" ] EOL QUIB"},
        {"[x ~= y]", "[ ID\"x\" ~= ID\"y\" ] EOL QUIB"},
        {"[a 'x']", "[ ID\"a\" ELEM\",\" BCHAR STR\"x\" ECHAR ] EOL QUIB"},
        {"{1 2}", "{ NUM\"1\" ,\" \" NUM\"2\" } EOL QUIB"},
        {"f(1, 2)", "ID\"f\" ( NUM\"1\" ,\", \" NUM\"2\" ) EOL QUIB"},
        {"f(1 ,2)", "ID\"f\" ( NUM\"1\" , NUM\"2\" ) EOL QUIB"},
        {"[1;2]", "[ NUM\"1\" ROW\";\" NUM\"2\" ] EOL QUIB"},
        {"[1;2;]", "[ NUM\"1\" ROW\";\" NUM\"2\" ] EOL QUIB"},
        {"{1;2}", "{ NUM\"1\" CROW\";\" NUM\"2\" } EOL QUIB"},
        {"[1 2\n3 4]", "[ NUM\"1\" ELEM\",\" NUM\"2\" ROW\"\n\" NUM\"3\" ELEM\",\" NUM\"4\" ] EOL QUIB"},
        {"[1 2\n]", "[ NUM\"1\" ELEM\",\" NUM\"2\" ] EOL QUIB"},
        {"[1 ...\n2]", "[ NUM\"1\" ELEM\",\" NUM\"2\" ] EOL QUIB"},
        {"[1 2 % note\n3]", "[ NUM\"1\" ELEM\",\" NUM\"2\" ROW\"\n\" NUM\"3\" ] EOL QUIB"},
        {"[x(end) 1]", "[ ID\"x\" ( end ) ELEM\",\" NUM\"1\" ] EOL QUIB"},
        {"{@(x) x+1, 2}", "{ @\"@(x) x+1, 2}\" ( ID\"x\" ) ID\"x\" + NUM\"1\" ,\", \" NUM\"2\" } EOL QUIB"},
        {"x = 1;;  ; y = 2", "ID\"x\" = NUM\"1\" SEMI\";\" ID\"y\" = NUM\"2\" EOL QUIB"},
    };
    check(std::begin(cases), std::end(cases));
}

// What precedes a single quote decides its meaning: after a name or a number it transposes, after
// "=" it opens a character vector. The closing parenthesis of an anonymous function's parameter
// list does not count as an operand, so "@() 'a'" opens a character vector while "@(x) x'"
// transposes.
TEST(LanguageScanner, QuotesAndTransposes)
{
    // A doubled quote becomes a fragment of its own: 'it''s' gives "it", "'" and "s". Four double
    // quotes in a row are therefore a string holding one quote character.
    const Case cases[] = {
        {"x = a'", "ID\"x\" = ID\"a\" CTR\"'\" EOL QUIB"},
        {"x = 'ab'", "ID\"x\" = BCHAR STR\"ab\" ECHAR EOL QUIB"},
        {"x = a''", "ID\"x\" = ID\"a\" CTR\"'\" CTR\"'\" EOL QUIB"},
        {"x = a.'", "ID\"x\" = ID\"a\" TR\".'\" EOL QUIB"},
        {"c = 'it''s';", "ID\"c\" = BCHAR STR\"it\" STR\"'\" STR\"s\" ECHAR SEMI\";\" EOL QUIB"},
        {"s = \"ab\"\"c\";", "ID\"s\" = BSTR STR\"ab\" STR\"\"\" STR\"c\" ESTR SEMI\";\" EOL QUIB"},
        {"\"\"\"\"", "BSTR STR\"\"\" ESTR EOL QUIB"},
        {"\"it's\"", "BSTR STR\"it's\" ESTR EOL QUIB"},
        {"x = 'ab'\n", "ID\"x\" = BCHAR STR\"ab\" ECHAR EOL\"\n\" QUIB"},
        {"@() 'a'", "@\"@() 'a'\" ( ) BCHAR STR\"a\" ECHAR EOL QUIB"},
        {"@(x) x'", "@\"@(x) x'\" ( ID\"x\" ) ID\"x\" CTR\"'\" EOL QUIB"},
        {"@(x) {x}", "@\"@(x) {x}\" ( ID\"x\" ) { ID\"x\" } EOL QUIB"},
        {"1.'", "NUM\"1.\" CTR\"'\" EOL QUIB"},
    };
    check(std::begin(cases), std::end(cases));
}

// The same character gets different tokens by context. A brace right after a name or a closing
// parenthesis is IDX{, but after "=" it starts a cell. Lowercase end is the index value and END
// closes a block, so "x(end)" and "if a, b, end" must differ. A colon alone in an argument is
// COLON_ALL, while "1:3" keeps the plain colon.
TEST(LanguageScanner, BracesEndAndColons)
{
    // Names after a dot show as a bare ID because no text is recorded for them, and there even end
    // is an ordinary name. Full-width marks give the same tokens as their ASCII forms but keep
    // their own text.
    const Case cases[] = {
        {"c{1}", "ID\"c\" IDX{\"{\" NUM\"1\" } EOL QUIB"},
        {"f(1){2}", "ID\"f\" ( NUM\"1\" ) IDX{\"{\" NUM\"2\" } EOL QUIB"},
        {"x = {1}", "ID\"x\" = { NUM\"1\" } EOL QUIB"},
        {"x(end)", "ID\"x\" ( end ) EOL QUIB"},
        {"c{end}", "ID\"c\" IDX{\"{\" end } EOL QUIB"},
        {"x(f(end))", "ID\"x\" ( ID\"f\" ( end ) ) EOL QUIB"},
        {"if a, b, end", "if ID\"a\" ,\", \" ID\"b\" ,\", \" END\"end\" EOL QUIB"},
        {"x(:)", "ID\"x\" ( COLON_ALL\":\" ) EOL QUIB"},
        {"x(:, 1)", "ID\"x\" ( COLON_ALL\":\" ,\", \" NUM\"1\" ) EOL QUIB"},
        {"x(: )", "ID\"x\" ( COLON_ALL\":\" ) EOL QUIB"},
        {"1:3", "NUM\"1\" : NUM\"3\" EOL QUIB"},
        {"s.end = 1", "ID\"s\" . ID = NUM\"1\" EOL QUIB"},
        {"a.b.c", "ID\"a\" . ID . ID EOL QUIB"},
        {"a。b", "ID\"a\" .\"。\" ID EOL QUIB"},
        {"a；b", "ID\"a\" SEMI\"；\" ID\"b\" EOL QUIB"},
        {"s.(f)", "ID\"s\" . ( ID\"f\" ) EOL QUIB"},
        {"disp@Base(obj)", "ID\"disp\" SUPER\"@\" ID\"Base\" ( ID\"obj\" ) EOL QUIB"},
        {"x = a @b", "ID\"x\" = ID\"a\" SUPER\"@\" ID\"b\" EOL QUIB"},
        {"x = [a @b]", "ID\"x\" = [ ID\"a\" ELEM\",\" @\"@b]\" ID\"b\" ] EOL QUIB"},
    };
    check(std::begin(cases), std::end(cases));
}

// Blanks decide between a command and an expression: "a -b" passes the word "-b", while "a - b"
// subtracts. The name matters too, since "pi -1" stays a subtraction. After "=" or inside brackets
// the words are ordinary names.
TEST(LanguageScanner, CommandSyntax)
{
    // CMD_SEP stands between words, not before the first. Each single quote that opens or closes a
    // quoted part yields an empty STR, while double quotes are plain text. A comma ends the
    // command in "format long g, x" but is text inside parentheses, and also after the unmatched
    // one in "disp a) b, c".
    const Case cases[] = {
        {"hold on;x=1", "ID\"hold\" STR\"on\" SEMI\";\" ID\"x\" = NUM\"1\" EOL QUIB"},
        {"a -b", "ID\"a\" STR\"-b\" EOL QUIB"},
        {"a - b", "ID\"a\" - ID\"b\" EOL QUIB"},
        {"a -1", "ID\"a\" STR\"-1\" EOL QUIB"},
        {"pi -1", "ID\"pi\" - NUM\"1\" EOL QUIB"},
        {"format long g, x", "ID\"format\" STR\"long\" CMD_SEP\" \" STR\"g\" , ID\"x\" EOL QUIB"},
        {"disp 'a b'c", "ID\"disp\" STR\"\" STR\"a b\" STR\"\" STR\"c\" EOL QUIB"},
        {"f x(1, 2)", "ID\"f\" STR\"x\" STR\"(\" STR\"1\" STR\",\" CMD_SEP\" \" STR\"2\" STR\")\" EOL QUIB"},
        {"disp \"a b\"", "ID\"disp\" STR\"\"a\" CMD_SEP\" \" STR\"b\"\" EOL QUIB"},
        {"disp 50% done", "ID\"disp\" STR\"50\" EOL QUIB"},
        {"disp a) b, c", "ID\"disp\" STR\"a\" STR\")\" CMD_SEP\" \" STR\"b\" STR\",\" CMD_SEP\" \" STR\"c\" EOL QUIB"},
        {"disp it''s", "ID\"disp\" STR\"it\" STR\"\" STR\"\" STR\"s\" EOL QUIB"},
        {"hold on\n", "ID\"hold\" STR\"on\" EOL\"\n\" QUIB"},
        {"cd ..", "ID\"cd\" STR\"..\" EOL QUIB"},
        {"a = hold on", "ID\"a\" = ID\"hold\" ID\"on\" EOL QUIB"},
        {"[disp on]", "[ ID\"disp\" ELEM\",\" ID\"on\" ] EOL QUIB"},
        {"a (1)", "ID\"a\" ( NUM\"1\" ) EOL QUIB"},
        {"a ...\n", "ID\"a\" EOL QUIB"},
        {"!ls -l", "! STR\"ls -l\" EOL QUIB"},
        {"! ls", "! STR\" ls\" EOL QUIB"},
        {"a = !b", "ID\"a\" = ! STR\"b\" EOL QUIB"},
    };
    check(std::begin(cases), std::end(cases));
}

TEST(LanguageScanner, NumbersNamesAndKeywords)
{
    // A number takes only what completes it: "1e" and "0x" split into a number and a name, and the
    // dot of "1.*2" goes to the operator. Line ends inside an open block are SEMI_EOL, outside it
    // EOL. The end of the text adds an EOL of its own unless an EOL has just been given, so "for
    // k=1:3\n" ends with SEMI_EOL, EOL and QUIB.
    const Case cases[] = {
        {"0x1F 0b101u8 0x7Fs16", "NUM\"0x1F\" NUM\"0b101u8\" NUM\"0x7Fs16\" EOL QUIB"},
        {"x = 1.5D-3", "ID\"x\" = NUM\"1.5D-3\" EOL QUIB"},
        {"y = 1。5", "ID\"y\" = NUM\"1。5\" EOL QUIB"},
        {"3i+2.5j", "NUM\"3i\" + NUM\"2.5j\" EOL QUIB"},
        {"1I", "NUM\"1\" ID\"I\" EOL QUIB"},
        {"1.*2", "NUM\"1\" .* NUM\"2\" EOL QUIB"},
        {"1./x", "NUM\"1\" ./ ID\"x\" EOL QUIB"},
        {"1.2.3", "NUM\"1.2\" NUM\".3\" EOL QUIB"},
        {"1e", "NUM\"1\" ID\"e\" EOL QUIB"},
        {"0x", "NUM\"0\" ID\"x\" EOL QUIB"},
        {"变量1 = 2", "ID\"变量1\" = NUM\"2\" EOL QUIB"},
        {"[ifx endpoint]", "[ ID\"ifx\" ELEM\",\" ID\"endpoint\" ] EOL QUIB"},
        {"exit", "EXIT\"exit\" EOL QUIB"},
        {"quit", "EXIT\"quit\" EOL QUIB"},
        {"x == 1", "ID\"x\" == NUM\"1\" EOL QUIB"},
        {"x := 1", "ID\"x\" : = NUM\"1\" EOL QUIB"},
        {"x = 3 % note", "ID\"x\" = NUM\"3\" EOL QUIB"},
        {"%{\ntext\n%}\nx", "EOL\"\n\" ID\"x\" EOL QUIB"},
        {"%{ a %} x = 1", "EOL QUIB"},
        {"x = a /* b", "ID\"x\" = ID\"a\" / * ID\"b\" EOL QUIB"},
        {"y = a /* b */ + c", "ID\"y\" = ID\"a\" + ID\"c\" EOL QUIB"},
        {"QUIB_END_OF_STRING", "QUIB\"QUIB_END_OF_STRING\""},
        {"", "EOL QUIB"},
        {"\n", "EOL\"\n\" QUIB"},
        {"a = 1;\n", "ID\"a\" = NUM\"1\" SEMI\";\" EOL\"\n\" QUIB"},
        {"if a\nend\n", "if ID\"a\" SEMI_EOL\"\n\" END\"end\" EOL\"\n\" QUIB"},
        {"for k=1:3\n", "for ID\"k\" = NUM\"1\" : NUM\"3\" SEMI_EOL\"\n\" EOL QUIB"},
        {"function y = f(x)\ny = x;\nend\n",
         "FUNCTION\"function\" ID\"y\" = ID\"f\" ( ID\"x\" ) SEMI_EOL\"\n\" ID\"y\" = ID\"x\" SEMI\";\" "
         "SEMI_EOL\"\n\" END\"end\" EOL\"\n\" QUIB"},
    };
    check(std::begin(cases), std::end(cases));
}

}  // namespace

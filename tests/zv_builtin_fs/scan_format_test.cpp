// How sscanf's and textscan's formats split into items and fields.
#include <unistd.h>

#include <cstdio>
#include <random>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>

#include "fs_support.hpp"
#include "scan_engine.hpp"
#include "textscan.hpp"

namespace {

using namespace fs_test;

// Items written as "L:<literal>" or "<type>:<text>" joined by '|'.
std::string describe(const zelv::fs::ScanFormat& f) {
    std::string s;
    for (const auto& item : f.items) {
        if (!s.empty()) s += '|';
        // Type 0 marks a literal; other items show their type number, so a wrong type fails the
        // comparison even when the text agrees.
        s += item.type == 0 ? "L:" + item.text : std::to_string(item.type) + ":" + item.text;
    }
    // Items split off before the bad part are kept, so they are shown along with the mark.
    return s + (f.valid ? "" : " (invalid)");
}

// Each conversion gets %n appended, which tells the scanner how many characters it took, and
// floating ones get an l because they are stored as double. The table also pins the class of the
// whole result, derived from all the items together.
TEST(ScanFormat, Split) {
    struct Case { const char* format; const char* items; int cls; };
    // "%%" becomes a plain percent and joins the literal after it, so "%d%%,%d" has the one
    // literal "%,". For the class, %ld beside %s stays 4, but %ld beside %lu gives 9. A plain %d
    // has item type 3 yet also gives 9, and a format without conversions gives 17.
    const Case cases[] = {
        {"%d%%", "3:%d%n|L:%", 9},
        {"%%d", "L:%d", 17},
        {"%%%d", "L:%|3:%d%n", 9},
        {"abc%", "L:abc", 17},
        {"%d%%,%d", "3:%d%n|L:%,|3:%d%n", 9},
        {"%d, %d", "3:%d%n|L:, |3:%d%n", 9},
        {"%f %e %g %E %G", "9:%lf%n|9:%le%n|9:%lg%n|9:%lE%n|9:%lG%n", 9},
        {"%5f%*s", "9:%5lf%n|17:%*s%n", 9},
        {"%ld%s", "4:%ld%n|17:%s%n", 4},
        {"%lu%c", "8:%lu%n|13:%c%n", 8},
        {"%ld%lu", "4:%ld%n|8:%lu%n", 9},
        {"%s%c", "17:%s%n|13:%c%n", 17},
        {"%d%5.2f", "3:%d%n (invalid)", 9},
        {"x%hd", " (invalid)", 17},
        {"%d%[abc]", "3:%d%n (invalid)", 9},
        {"a %0d", "L:a  (invalid)", 17},
        {"%*00s", " (invalid)", 17},
    };
    for (const Case& c : cases) {
        zelv::fs::ScanFormat f;
        zelv::fs::splitScanFormat(c.format, f);
        EXPECT_EQ(describe(f), c.items) << c.format;
        EXPECT_EQ(zelv::fs::scanResultType(f), c.cls) << c.format;
    }
}

// Writes base and width for each conversion, with width -1 when none was given. Precision and skip
// appear only when set, which keeps the expected strings short. The number after F is the column
// count.
std::string describe(const zelv::fs::TextscanFormat& f) {
    std::string s;
    for (const auto& field : f.fields) {
        if (!s.empty()) s += '|';
        s += std::to_string(field.type) + ":" + field.spec;
        if (field.type != 0) {
            s += " b" + std::to_string(field.base) + " w" + std::to_string(field.width);
            if (field.precision >= 0) s += " p" + std::to_string(field.precision);
            if (field.skip) s += " skip";
        }
    }
    return s + " F" + std::to_string(f.columns);
}

TEST(TextscanFormat, Fields) {
    struct Case { const char* format; const char* fields; };
    // A size after the letter belongs to the conversion only where it is known: "%d84" is read as
    // %d8 and a literal 4, and "%f16" leaves 16 as a literal. Precision is kept for %f but dropped
    // for %d. Blanks right after a conversion vanish, while those after a comma stay in the
    // literal. Skipped fields and literals add no column, so "%*d %f" has one.
    const Case cases[] = {
        {"%d", "3:%d b10 w-1 F1"},
        {"%d8%d16%d64", "1:%d b10 w-1|2:%d b10 w-1|4:%d b10 w-1 F3"},
        {"%d1", "3:%d b10 w-1|0:1 F1"},
        {"%d84", "1:%d b10 w-1|0:4 F1"},
        {"%f32", "10:%lf b10 w-1 F1"},
        {"%f16", "9:%lf b10 w-1|0:16 F1"},
        {"%5.2f", "9:%5lf b10 w5 p2 F1"},
        {"%.2f", "9:%lf b10 w-1 p2 F1"},
        {"%5.2d", "3:%5d b10 w5 F1"},
        {"%-5d", "3:%-5d b10 w5 F1"},
        {"%-5f", "9:%-5lf b10 w5 F1"},
        {"%*d %f", "3:%d b10 w-1 skip|9:%lf b10 w-1 F1"},
        {"%%d", "0:%d F0"},
        {"%%%d", "0:%|3:%d b10 w-1 F1"},
        {"%d%%", "3:%d b10 w-1|0:% F1"},
        {"%d, %d", "3:%d b10 w-1|0:, |3:%d b10 w-1 F2"},
        {"%d ,%d", "3:%d b10 w-1|0:,|3:%d b10 w-1 F2"},
        {"%d ", "3:%d b10 w-1 F1"},
        {"%xs16", "2:%x b16 w-1 F1"},
        {"%bu8", "5:%b b2 w-1 F1"},
        {"%x8", "8:%x b16 w-1|0:8 F1"},
        {"%c%3c", "13:%c b10 w1|13:%3c b10 w3 F2"},
        {"%s8", "17:%s b10 w-1|0:8 F1"},
        {"%n", "9:%lf b10 w-1 F1"},
        {"a, b", "0:a, b F0"},
    };
    for (const Case& c : cases) {
        // The parser takes the text by reference, so it needs a variable even where the format
        // alone decides the fields.
        std::string text = "unused";
        EXPECT_EQ(describe(zelv::fs::parseTextscanFormat(c.format, text)), c.fields) << c.format;
    }
    // With an empty format the fields come from the text: each word, split at blanks or tabs,
    // becomes one floating field.
    std::string words = "1 2\t3";
    EXPECT_EQ(describe(zelv::fs::parseTextscanFormat("", words)), "9:%lf b10 w-1|9:%lf b10 w-1|9:%lf b10 w-1 F3");
    std::string blank = " \n ";
    EXPECT_EQ(describe(zelv::fs::parseTextscanFormat("", blank)), " F0");
    // The length is given so that the string keeps its NUL. The parser counts the words before it
    // and also cuts the caller's text there.
    std::string cut("1 2\0 3", 6);
    EXPECT_EQ(zelv::fs::parseTextscanFormat("", cut).columns, 2);
    EXPECT_EQ(cut, "1 2");
}

TEST(TextscanFormat, Errors) {
    struct Case { const char* format; const char* message; };
    // For a lone % at the end the message quotes the text between the last conversion and that
    // sign: nothing for "%d%", and " x" for "%d x%".
    const Case cases[] = {
        {"%xs", "不支持格式设定符 '%xs'"},
        {"%*bu", "不支持格式设定符 '%*bu'"},
        {"%i", "不支持格式设定符 '%i'"},
        {"a %5.3e b", "不支持格式设定符 'a %5.3e b'"},
        {"%d%", "不支持格式设定符 ''"},
        {"%d x%", "不支持格式设定符 ' x'"},
    };
    for (const Case& c : cases) {
        std::string text = "1";
        try {
            zelv::fs::parseTextscanFormat(c.format, text);
            // Reached only when the parse raised nothing, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.format << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message) << c.format;
        }
    }
}

}  // namespace

namespace {

// Random formats over random texts: every call ends, raises only argument errors, and reports
// a position inside the text.
TEST(ScanRobustness, RandomFormatsAndTexts) {
    // A fixed seed repeats the same rounds on each run, so a failure can be reproduced.
    std::mt19937 rng(52);
    // Percent is listed three times so that it is drawn more often; otherwise most short formats
    // would be plain literals.
    const std::string format_alphabet = "%%%*dfsclxuibn8163240.-+, \t";
    const std::string text_alphabet = "0123456789+-.eEixXabfF ,\t\n%";
    // Lengths start at 0, so empty formats and empty texts occur too.
    auto pick = [&](const std::string& alphabet, int max_length) {
        std::string s;
        const int n = std::uniform_int_distribution<int>(0, max_length)(rng);
        for (int i = 0; i < n; ++i) s += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
        return s;
    };
    for (int round = 0; round < 4000; ++round) {
        const std::string format = pick(format_alphabet, 8);
        const std::string text = pick(text_alphabet, 24);
        SCOPED_TRACE("format '" + format + "' text '" + text + "'");
        auto out = slots(4, true);
        std::vector<value> in{bytes(text), chars(format)};
        // sscanf must accept any format here, even one that textscan refuses below.
        ASSERT_NO_THROW(zelv::lookup_builtin_function("sscanf")(in, out));
        const double next = out[3]->as_double();
        EXPECT_GE(next, 1);
        // The fourth output is the next position counted from 1, so a text read to its end gives
        // its size plus one.
        EXPECT_LE(next, static_cast<double>(text.size()) + 1);
        if (text.empty()) continue;
        auto tout = slots(2, true);
        std::vector<value> tin{bytes(text), chars(format)};
        try {
            zelv::lookup_builtin_function("textscan")(tin, tout);
            // textscan counts its position from 0, so the upper limit is the size itself.
            EXPECT_LE(tout[1]->as_double(), static_cast<double>(text.size()));
        } catch (const std::invalid_argument&) {
        } catch (const std::out_of_range&) {
        }
    }
}

}  // namespace

namespace {

// Brings results of different numeric types to one form, so one comparison serves every format.
// The matrix is held in a local so that its data outlives the copy into the vector.
std::vector<double> as_doubles(const std::shared_ptr<const za_obj>& v) {
    const auto d = zelv::internal::matrix_numeric_cast(v, zelv::ZA_DOUBLE)->payload<zelv::matrix<double>>().contiguous();
    return std::vector<double>(d.data(), d.data() + d.size());
}

// fscanf reads a file through growing windows; whatever the window edges cut, it gives what a
// scan of the whole text gives, and leaves the file where that scan stopped.
TEST(ScanRobustness, FileWindowsMatchWholeText) {
    std::mt19937 rng(7);
    // Sixty rounds over ten formats give each format six different texts.
    const char* const formats[] = {"%d", "%f", "%s", "%c", "%d,", "%s %d", "%3c", "%*s %f", "%d abc", "%ld"};
    const std::string alphabet = "0123456789      ,,..-+eaxbc\n";
    // Named per process: test runs of several build trees share the temporary folder.
    const std::string path = testing::TempDir() + "scan_windows_" + std::to_string(getpid()) + ".txt";
    for (int round = 0; round < 60; ++round) {
        std::string text;
        const int n = std::uniform_int_distribution<int>(3000, 40000)(rng);
        for (int i = 0; i < n; ++i) text += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
        const char* format = formats[round % (sizeof formats / sizeof formats[0])];
        SCOPED_TRACE(std::string("format ") + format + " round " + std::to_string(round));
        // Binary mode keeps the bytes as they are, so file offsets match positions in the text. It
        // also empties the file left by the round before.
        std::FILE* w = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), w);
        // Closing flushes the buffered bytes; fscanf opens the file again by name and has to find
        // all of it.
        std::fclose(w);

        zelv::fs::ScanFormat items;
        zelv::fs::splitScanFormat(format, items);
        zelv::fs::ScanValues values;
        // The class has to be set before the scan that fills these values.
        values.cls = zelv::fs::scanResultType(items);
        zelv::fs::ScanState state;
        // The reference result: one scan over the whole text, with no window edges. The state
        // keeps the position where it stopped.
        zelv::fs::scanTextItems(text, state, items, -1, -1, values, true);
        const auto expected = zelv::fs::storeScanResult(values, values.size() ? -1 : 0, values.size() ? -1 : 0);

        const auto fid = call("fopen", {chars(path)});
        const auto got = call("fscanf", {fid, chars(format)});
        // The position has to be read before the file is closed.
        const double at = call("ftell", {fid})->as_double();
        call("fclose", {fid});
        // Stops the round on a type mismatch, which the conversion to double below would hide.
        ASSERT_EQ(got->type(), expected->type());
        EXPECT_EQ(zelv::internal::getDimVec(got), zelv::internal::getDimVec(expected));
        EXPECT_EQ(as_doubles(got), as_doubles(expected));
        EXPECT_EQ(at, static_cast<double>(state.pos));
    }
    std::remove(path.c_str());
}

}  // namespace

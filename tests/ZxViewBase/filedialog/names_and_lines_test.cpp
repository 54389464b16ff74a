/*
 * Checks the text side of the file dialog: size texts, filter patterns, save and copy names,
 * parent paths and the line files that hold settings. Tables pair an input with the expected text,
 * and the loops stream the input so a failure names its row. The line-file cases work in a scratch
 * folder and read the file back after writing. The last case changes two global paths and leaves
 * both empty for the cases after it.
 */
#include "support.hpp"

namespace {

using fdtest::Scratch;

// The unit changes at 1024, so 1023 stays in bytes and 1536 / 1024 gives 1.50 KB. TB is the last
// unit: 1024 TB is not carried further.
TEST(FileDialogNames, SizeTexts) {
    struct Case {
        qint64 bytes;
        const char* text;
    } cases[] = {{0, "0.00 B"},
                 {1023, "1023.00 B"},
                 {1024, "1.00 KB"},
                 {1536, "1.50 KB"},
                 {1048576, "1.00 MB"},
                 {1099511627776LL, "1.00 TB"},
                 {1125899906842624LL, "1024.00 TB"}};
    ZxFileListShowModel model;
    for (const Case& c : cases) EXPECT_EQ(model.formatSize(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}

// The brackets are full-width characters, and the text between them is the pattern. "*.*" becomes
// "*", since as a wildcard it would miss names without a dot, and "*" then yields no suffix.
TEST(FileDialogNames, FilterPatternAndSuffix) {
    struct Case {
        const char* filter;
        const char* pattern;
        const char* suffix;
    } cases[] = {
        {"M文件 （*.m）", "*.m", ".m"},
        {"所有文件 （*.*）", "*", ""},
        {"Mat文件 （*.mat）", "*.mat", ".mat"},
        // A text without the bracket is its own pattern.
        {"*.csv", "*.csv", ".csv"},
        {"readme", "readme", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const QString filter = QString::fromUtf8(c.filter);
        EXPECT_EQ(zxfile::filterPattern(filter), QString::fromUtf8(c.pattern)) << c.filter;
        EXPECT_EQ(zxfile::filterSuffix(filter), QString::fromUtf8(c.suffix)) << c.filter;
    }
}

// Only the wanted suffix at the end of the name counts: "data.txt" with ".mat" becomes
// "data.txt.mat". A lone "." adds nothing.
TEST(FileDialogNames, SaveTargetAddsTheSuffixOnce) {
    struct Case {
        const char* name;
        const char* suffix;
        const char* path;
    } cases[] = {
        {"data", ".mat", "/d/data.mat"},      {"data.mat", ".mat", "/d/data.mat"},
        {"data.txt", ".mat", "/d/data.txt.mat"}, {"data.txt", "", "/d/data.txt"},
        {"a.b.m", ".m", "/d/a.b.m"},          {"x", ".", "/d/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zxfile::saveTarget(QStringLiteral("/d"), QString::fromUtf8(c.name), QString::fromUtf8(c.suffix)),
                  QString::fromUtf8(c.path))
            << c.name;
}

TEST(FileDialogNames, NumberedNamesAndCopyNames) {
    const QStringList taken = {"n", "n (1)", "n (3)"};
    // The lowest free number wins: "n" and "n (1)" are taken, so the gap before "n (3)" is filled.
    EXPECT_EQ(zxfile::numberedName("n", [&](const QString& s) { return taken.contains(s); }), "n (2)");
    EXPECT_EQ(zxfile::numberedName("m", [&](const QString& s) { return taken.contains(s); }), "m");
    struct Case {
        const char* source;
        const char* copy;
    } cases[] = {{"a.tar.gz", "a-副本.tar.gz"}, {"Makefile", "Makefile-副本."}, {".cfg", "-副本.cfg"}, {"x.m", "x-副本.m"}};
    // The marker goes before the first dot, not the last. A name without a dot gains a trailing
    // one, and ".cfg" has an empty stem.
    for (const Case& c : cases)
        EXPECT_EQ(zxfile::copyName(QString::fromUtf8(c.source)), QString::fromUtf8(c.copy)) << c.source;
}

// The path is cut after its last slash, which is kept, so "/a/b/" comes back unchanged.
TEST(FileDialogNames, CdUp) {
    struct Case {
        const char* path;
        const char* up;
    } cases[] = {{"/a/b/c", "/a/b/"}, {"/a/b/", "/a/b/"}, {"/a", "/"}, {"a/b", "a/"}, {"abc", ""}};
    for (const Case& c : cases) EXPECT_EQ(ReadWriteTxt().cdUp(c.path), QString::fromLatin1(c.up)) << c.path;
}

class LineFiles : public Scratch {};

TEST_F(LineFiles, WriteRefusesPresentEmptyAndSingleBlankLines) {
    ReadWriteTxt txt;
    const QString file = root + "/lines.txt";
    EXPECT_TRUE(txt.WriteTxt(file, "abc"));  // a missing file is created
    EXPECT_EQ(fdtest::readAll(file), "abc\n");
    // The rows build on each other and must keep their order: `after` is the whole file so far,
    // also after a refused line.
    struct Case {
        const char* text;
        bool written;
        const char* after;
    } cases[] = {
        {"abc", false, "abc\n"},
        {"abc ", true, "abc\nabc \n"},
        {" ", false, "abc\nabc \n"},
        {"", false, "abc\nabc \n"},
        {"  ", true, "abc\nabc \n  \n"},
        {"中文 路径", true, "abc\nabc \n  \n中文 路径\n"},
        {"中文 路径", false, "abc\nabc \n  \n中文 路径\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(txt.WriteTxt(file, QString::fromUtf8(c.text)), c.written) << '"' << c.text << '"';
        EXPECT_EQ(fdtest::readAll(file), QString::fromUtf8(c.after)) << '"' << c.text << '"';
    }
    // An unset setting names no file: nothing is written anywhere.
    EXPECT_FALSE(txt.WriteTxt(QString(), "abc"));
}

TEST_F(LineFiles, ReadKeepsALastLineWithoutLineFeedAndClearCreates) {
    ReadWriteTxt txt;
    const QString file = root + "/r.txt";
    fdtest::writeAll(file, "one\r\n\ntwo\nlast");
    EXPECT_EQ(txt.ReadTxt(file), QStringList({"one", "", "two", "last"}));
    EXPECT_TRUE(txt.ReadTxt(root + "/missing.txt").isEmpty());
    // The last line counts as present although no line feed ends it.
    EXPECT_FALSE(txt.WriteTxt(file, "last"));

    const QString fresh = root + "/fresh.txt";
    txt.ClearTxt(fresh);
    // QFileInfo reports size 0 for a missing file too, so existence is checked first.
    ASSERT_TRUE(QFile::exists(fresh));
    EXPECT_EQ(QFileInfo(fresh).size(), 0);
    txt.ClearTxt(file);
    EXPECT_EQ(QFileInfo(file).size(), 0);
}

TEST(FileDialogEntryPoints, PathSettersReadUtf8AndNullEmpties) {
    ZxPublicFileDialog::SetSearchPath("/tmp/搜索.txt");
    EXPECT_EQ(WHOLE_SEARCH_PATH, QString::fromUtf8("/tmp/搜索.txt"));
    ZxPublicFileDialog::SetSearchPath(nullptr);
    EXPECT_TRUE(WHOLE_SEARCH_PATH.isEmpty());
    ZxPublicFileDialog::SetCommonUsedPath("/tmp/c.txt");
    EXPECT_EQ(WHOLE_COMON_USED_PATH, "/tmp/c.txt");
    ZxPublicFileDialog::SetCommonUsedPath(nullptr);
    EXPECT_TRUE(WHOLE_COMON_USED_PATH.isEmpty());
}

}  // namespace

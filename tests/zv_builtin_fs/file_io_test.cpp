// The open-file table, the stopwatch's printed line, and the scan readers' bounds and cost.
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <regex>

#include <zelvara/zv_worker/help_registry.hpp>

#include "../support/temp_folder.hpp"
#include "fs_support.hpp"
#include "open_file_table.hpp"
#include "scan_engine.hpp"

namespace {

using namespace fs_test;
using zelv::fs::OpenFileTable;

// The files these tests open lie in a folder of this process's own, removed at its end.
std::string temp_path(const char* name) {
    // Being static, the folder is made on the first call and shared by all later ones, so a file
    // stays in place from one open to the next.
    static const zvtest::temp_folder folder;
    return (folder.path() / name).string();
}

TEST(Registration, FileIoNamesAndHelp) {
    const char* const names[] = {"fopen", "fclose", "feof", "ferror", "fgets", "fgetl", "fread", "fwrite", "frewind",
                                 "fseek", "ftell", "sscanf", "fscanf", "textscan", "fileread", "csvread", "tic", "toc"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        zelv::BuiltinFunction plain = nullptr, prefixed = nullptr;
        ASSERT_TRUE(zelv::lookup_shared_function(name, plain));
        ASSERT_TRUE(zelv::lookup_shared_function((std::string("builtin::") + name).c_str(), prefixed));
        // The name with the builtin:: prefix must lead to the very same function pointer, not to a
        // second copy.
        EXPECT_EQ(plain, prefixed);
        const char* help = zelv::lookup_help(name);
        ASSERT_NE(help, nullptr);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the help opens with a line break, the name and a space.
        EXPECT_EQ(std::string(help).rfind(std::string("\n") + name + " ", 0), 0u);
    }
    EXPECT_EQ(std::string(zelv::lookup_help("csvread")).rfind("\ncsvread 只适合用来读取逗号分隔的纯数字文件。", 0), 0u);
    // A wrong call of csvread is answered with its help text.
    EXPECT_EQ(failure("csvread", {chars("a.csv"), chars("b")}), zelv::lookup_help("csvread"));
}

// Identifiers 0, 1 and 2 count as open but are not listed by openIds, so the first opened file
// gets 3. Closing 4 leaves a gap: the next open gives 6, not 4. Only after closeAll does the
// numbering return to 3.
TEST(OpenFileTable, IdentifiersRiseAndResetOnlyWithCloseAll) {
    OpenFileTable table;
    for (int id : {0, 1, 2}) EXPECT_TRUE(table.isOpen(id)) << id;
    EXPECT_TRUE(table.openIds().empty());
    EXPECT_EQ(table.open(temp_path("no/such/dir/x.txt"), "rb"), -1);
    EXPECT_NE(table.lastMessage(), std::strerror(0));
    // A failed open uses up no identifier.
    EXPECT_EQ(table.open(temp_path("t_a"), "wb"), 3);
    // A successful open puts the message back to the text of error 0, so the earlier failure no
    // longer shows.
    EXPECT_EQ(table.lastMessage(), std::strerror(0));
    EXPECT_EQ(table.open(temp_path("t_b"), "wb"), 4);
    EXPECT_EQ(table.open(temp_path("t_c"), "wb"), 5);
    EXPECT_EQ(table.close(4), 0);
    EXPECT_EQ(table.close(4), -1);
    EXPECT_EQ(table.open(temp_path("t_d"), "wb"), 6);
    EXPECT_EQ(table.openIds(), (std::vector<std::int32_t>{3, 5, 6}));
    EXPECT_EQ(table.entry(3).name, temp_path("t_a"));
    EXPECT_EQ(table.entry(3).mode, "wb");
    EXPECT_EQ(table.entry(3).error, 0);
    // Closing a standard stream is refused with -1 and leaves it open, as the next check shows.
    EXPECT_EQ(table.close(1), -1);
    EXPECT_TRUE(table.isOpen(1));
    EXPECT_EQ(table.stream(1), stdout);
    // An unknown identifier is answered with a null stream and an entry whose fid is -1 and whose
    // name is empty.
    EXPECT_EQ(table.stream(40), nullptr);
    EXPECT_EQ(table.entry(40).fid, -1);
    EXPECT_TRUE(table.entry(40).name.empty());
    EXPECT_EQ(table.closeAll(), 0);
    EXPECT_TRUE(table.openIds().empty());
    EXPECT_TRUE(table.isOpen(2));
    // The file exists because the same name was opened for writing above, so this read succeeds
    // and shows the restarted numbering.
    EXPECT_EQ(table.open(temp_path("t_a"), "rb"), 3);
}

// The stream has one owner at a time: each move empties the source entry. Two entries holding the
// same FILE would close it twice, which is undefined behaviour. The test does not close f itself.
TEST(OpenFileTable, MovedEntryClosesItsStreamOnce) {
    std::FILE* f = std::fopen(temp_path("t_move").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    zelv::fs::OpenFile a(3, "n", "wb", f);
    zelv::fs::OpenFile b(std::move(a));
    EXPECT_FALSE(a.isOpen());
    EXPECT_EQ(b.stream, f);
    a = std::move(b);
    EXPECT_EQ(a.stream, f);
    EXPECT_FALSE(b.isOpen());
}

TEST(Stopwatch, TocPrintsOneLineWithSixDecimals) {
    // The capture has to be in place before toc runs, as the printed line is read from it. tic
    // comes first so that toc has a start to measure from.
    capture c;
    auto none = slots(1, false);
    std::vector<value> no_inputs;
    zelv::lookup_builtin_function("tic")(no_inputs, none);
    zelv::lookup_builtin_function("toc")(no_inputs, none);
    EXPECT_TRUE(std::regex_match(c.out, std::regex("时间经过了 [0-9]+\\.[0-9]{6} 秒。\n"))) << c.out;
    // A reading returned by tic does not restart the stopwatch and times from itself.
    const auto reading = call("tic", {});
    ASSERT_EQ(reading->type(), zelv::ZA_INT64);
    const double since = call("toc", {reading})->as_double();
    EXPECT_GE(since, 0.0);
    EXPECT_LT(since, 60.0);
    EXPECT_EQ(failure("toc", {num(5)}, 1, true), "输入参数必须是 int64 类型的标量（tic 返回值）。");
    EXPECT_EQ(failure("tic", {num(1)}), "输入参数过多。");
}

// A text that ends at an unreadable page: a reader that looks past what it consumes faults.
class GuardedText {
public:
    // Maps two pages, makes the second unreadable and puts the text right against it. With
    // 4096-byte pages, "5 km" starts at offset 4092. The text must fit in one page, or the copy
    // would begin before the mapping.
    explicit GuardedText(const std::string& text) {
        page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        base_ = static_cast<char*>(mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        mprotect(base_ + page_, page_, PROT_NONE);
        begin_ = base_ + page_ - text.size();
        // The terminating null is left out, so a reader that relies on one touches the guarded
        // page and faults.
        std::memcpy(begin_, text.data(), text.size());
    }
    // Views handed out by view() point into these pages and end with the object.
    ~GuardedText() { munmap(base_, 2 * page_); }
    std::string_view view() const { return {begin_, static_cast<std::size_t>(base_ + page_ - begin_)}; }

private:
    std::size_t page_ = 0;
    char* base_ = nullptr;
    char* begin_ = nullptr;
};

TEST(ScanReaders, ReadNothingBeyondTheText) {
    struct Case {
        const char* text;
        const char* format;
        std::vector<double> values;
    };
    // A format is reused until the text runs out, so "%3d" cuts 123456 into 123 and 456. "%s"
    // gives character codes, 97 and 98 for "ab", in the same list as the numbers. In "5 km" the
    // literal kmh matches only as far as the text goes, and the reader must stop there.
    const Case cases[] = {
        {"12 -7 0x1f", "%i", {12, -7, 31}},
        {"1.5 2e3 -inf 0x1p4 7", "%f", {1.5, 2000, -HUGE_VAL, 16, 7}},
        {"ab 12", "%s%d", {97, 98, 12}},
        {"5 km", "%d kmh", {5}},
        {"123456", "%3d", {123, 456}},
    };
    for (const auto& c : cases) {
        GuardedText text(c.text);
        zelv::fs::ScanFormat format;
        ASSERT_TRUE(zelv::fs::splitScanFormat(c.format, format)) << c.format;
        zelv::fs::ScanValues values;
        values.cls = 9;
        zelv::fs::ScanState state;
        zelv::fs::scanTextItems(text.view(), state, format, -1, -1, values, false);
        EXPECT_EQ(values.doubles, c.values) << c.text;
        // The position must reach the end of the text, so the last item was read right up to the
        // guarded page.
        EXPECT_EQ(state.pos, std::strlen(c.text)) << c.text;
    }
}

// Each conversion costs what it consumes: many numbers scan in about the time of one pass.
TEST(ScanReaders, CostIsLinearInTheText) {
    std::string text;
    for (int i = 0; i < 400000; ++i) text += std::to_string(i % 1000) + ".25 ";
    // The clock starts after the text is built and covers both sscanf and textscan, so the limit
    // below holds for the two together.
    const auto start = std::chrono::steady_clock::now();
    auto out = slots(2, true);
    std::vector<value> in{bytes(text), chars("%f")};
    zelv::lookup_builtin_function("sscanf")(in, out);
    std::vector<value> tin{bytes(text), chars("%f")};
    auto tout = slots(1, true);
    zelv::lookup_builtin_function("textscan")(tin, tout);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The second output of sscanf is the count of values, one for each number in the text.
    EXPECT_EQ(out[1]->as_double(), 400000);
    // A reader that measured the rest of the text on every call would take minutes here.
    EXPECT_LT(seconds, 10.0);
}

}  // namespace

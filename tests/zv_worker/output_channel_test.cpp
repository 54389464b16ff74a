#include "worker_test_support.hpp"

#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

using zelv::io::attach_record;
using zelv::io::write_record;

void write_io(int index, const std::string& text)
{
    write_record rec{&index, &text};
    ASSERT_TRUE(F2KQueryInplace("write_io_flush", &rec, nullptr));
}

std::string read_io(int index)
{
    std::string out;
    EXPECT_TRUE(F2KQueryInplace("read_io_clear", &index, &out));
    return out;
}

bool io_empty(int index)
{
    return *static_cast<bool*>(F2KQuery("io_is_empty", &index));
}

class Channels : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 6; ++i) {
            zelv::io::channel_at(i).detach_all_buffers();
            zelv::io::channel_at(i).read_clear();
        }
        zelv::io::diary::instance().disable();
    }
    void TearDown() override { SetUp(); }
};

}  // namespace

TEST_F(Channels, ReadTakesEverythingOnce)
{
    const std::string a = "a", b = "b";
    int one = 1;
    write_io(1, a);
    write_io(1, b);
    EXPECT_FALSE(io_empty(1));
    auto* plain = static_cast<std::string*>(F2KQuery("read_io_clear", &one));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(*plain, "ab");
    EXPECT_TRUE(io_empty(1));
    EXPECT_EQ(read_io(1), "");
}

TEST_F(Channels, DisplayedTextKeepsTheOrderOfWriting)
{
    write_io(0, "one ");
    write_io(1, "warn ");
    write_io(0, "two ");
    write_io(0, "three ");
    write_io(2, "err ");
    write_io(3, "aside");
    std::vector<zelv::io::pending_text> pending;
    ASSERT_TRUE(F2KQueryInplace("read_displayed_io_clear", nullptr, &pending));
    ASSERT_EQ(pending.size(), 4u);
    const std::pair<int, std::string> want[] = {{0, "one "}, {1, "warn "}, {0, "two three "}, {2, "err "}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(pending[i].channel, want[i].first);
        EXPECT_EQ(pending[i].text, want[i].second);
    }
    EXPECT_TRUE(io_empty(0) && io_empty(1) && io_empty(2));
    EXPECT_EQ(read_io(3), "aside");
    // Reading one channel takes its text only; the others keep theirs in order.
    write_io(1, "a");
    write_io(0, "b");
    write_io(1, "c");
    write_io(2, "d");
    EXPECT_EQ(read_io(1), "ac");
    pending = zelv::io::read_displayed_clear();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].text, "b");
    EXPECT_EQ(pending[1].text, "d");
}

TEST_F(Channels, IndicesOutsideTheTableMeanChannelZero)
{
    for (int index : {7, -1, 6, 1000}) {
        SCOPED_TRACE(index);
        write_io(index, "x");
        EXPECT_FALSE(io_empty(index));
        EXPECT_EQ(zelv::io::out_channel().read_clear(), "x");
        EXPECT_TRUE(io_empty(index));
    }
}

TEST_F(Channels, CoutAndCerrKeys)
{
    const std::string out = "to out", err = "to err";
    F2KQuery("write_to_cout", const_cast<std::string*>(&out));
    F2KQuery("write_to_cerr", const_cast<std::string*>(&err));
    EXPECT_FALSE(*static_cast<bool*>(F2KQuery("cout_is_empty", nullptr)));
    EXPECT_FALSE(*static_cast<bool*>(F2KQuery("cerr_is_empty", nullptr)));
    std::string got;
    EXPECT_TRUE(F2KQueryInplace("read_from_cout_clear", nullptr, &got));
    EXPECT_EQ(got, out);
    EXPECT_EQ(*static_cast<std::string*>(F2KQuery("read_from_cerr_clear", nullptr)), err);
    EXPECT_TRUE(*static_cast<bool*>(F2KQuery("cerr_is_empty", nullptr)));
}

TEST_F(Channels, CapturesNestAndPop)
{
    int zero = 0;
    std::string first, second;
    attach_record a1{&zero, &first}, a2{&zero, &second};
    const std::string t1 = "1", t2 = "2", t3 = "3", t4 = "4";

    F2KQuery("io_attach_buf", &a1);
    F2KQuery("write_to_cout", const_cast<std::string*>(&t1));
    F2KQuery("io_attach_buf", &a2);
    F2KQuery("write_to_cout", const_cast<std::string*>(&t2));
    F2KQuery("io_detach_buf", &zero);
    F2KQuery("write_to_cout", const_cast<std::string*>(&t3));
    EXPECT_TRUE(io_empty(0)) << "captured text never reaches the channel";
    F2KQuery("io_attach_buf", &a2);
    F2KQuery("io_detach_buf_all", &zero);
    F2KQuery("write_to_cout", const_cast<std::string*>(&t4));

    EXPECT_EQ(first, "13");
    EXPECT_EQ(second, "2");
    EXPECT_EQ(read_io(0), "4");
    F2KQuery("io_detach_buf", &zero);  // an empty stack: nothing happens
    EXPECT_FALSE(zelv::io::out_channel().capturing());
}

TEST_F(Channels, ConcurrentWritersLoseNothing)
{
    constexpr int per_thread = 20000;
    std::atomic<int> running{2};
    auto writer = [&](char letter) {
        const std::string text(1, letter);
        for (int i = 0; i < per_thread; ++i)
            F2KQuery("write_to_cout", const_cast<std::string*>(&text));
        --running;
    };
    std::string drained;
    std::thread reader([&] {
        int zero = 0;
        for (;;) {
            const bool done = running == 0;
            if (!io_empty(0))
                drained += *static_cast<std::string*>(F2KQuery("read_io_clear", &zero));
            if (done)
                break;
        }
    });
    std::thread a(writer, 'a'), b(writer, 'b');
    a.join();
    b.join();
    reader.join();
    drained += read_io(0);
    EXPECT_EQ(std::count(drained.begin(), drained.end(), 'a'), per_thread);
    EXPECT_EQ(std::count(drained.begin(), drained.end(), 'b'), per_thread);
    EXPECT_EQ(drained.size(), 2u * per_thread);
}

TEST_F(Channels, StoredAnswersArePerThread)
{
    const std::string from_a = "text of a", from_b = "text of b";
    write_io(3, from_a);
    write_io(4, from_b);
    std::string* seen_a = nullptr;
    std::thread a([&] {
        int three = 3;
        seen_a = static_cast<std::string*>(F2KQuery("read_io_clear", &three));
    });
    a.join();
    int four = 4;
    auto* seen_b = static_cast<std::string*>(F2KQuery("read_io_clear", &four));
    ASSERT_NE(seen_b, nullptr);
    EXPECT_EQ(*seen_b, from_b);
    EXPECT_NE(seen_a, seen_b) << "another thread's query must not overwrite this thread's answer";
}

TEST_F(Channels, DiaryCopiesUncapturedText)
{
    zvtest::temp_folder dir;
    const auto file = (dir.path() / "session.txt").string();
    zvtest::write_file(file, "before\n");

    int status = -1;
    ASSERT_TRUE(F2KQueryInplace("enable_diary", const_cast<char*>(file.c_str()), &status));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(*static_cast<bool*>(F2KQuery("get_diary_status", nullptr)));
    std::string name;
    F2KQueryInplace("get_diary_filename", nullptr, &name);
    EXPECT_EQ(name, file);

    F2KQuery("write_diary", const_cast<char*>("x = 1\n"));
    write_io(1, "warning text\n");
    int zero = 0;
    std::string captured;
    attach_record cap{&zero, &captured};
    F2KQuery("io_attach_buf", &cap);
    write_io(0, "captured\n");
    F2KQuery("io_detach_buf", &zero);
    F2KQuery("write_flush_diary", const_cast<char*>("end\n"));
    EXPECT_EQ(zvtest::read_file(file), "before\nx = 1\nwarning text\nend\n");

    // On while on with an empty name: no change.
    EXPECT_EQ(*static_cast<int*>(F2KQuery("enable_diary", nullptr)), 0);
    EXPECT_EQ(*static_cast<int*>(F2KQuery("enable_diary", const_cast<char*>((dir.path() / "no/such/f").c_str()))), 2);
    EXPECT_TRUE(zelv::io::diary::instance().is_on());
    F2KQuery("write_flush_diary", const_cast<char*>("still here\n"));
    EXPECT_EQ(*static_cast<int*>(F2KQuery("disable_diary", nullptr)), 0);
    EXPECT_FALSE(*static_cast<bool*>(F2KQuery("get_diary_status", nullptr)));
    EXPECT_EQ(*static_cast<std::string*>(F2KQuery("get_diary_filename", nullptr)), file);

    // Reopening with the empty name appends to the last file.
    EXPECT_EQ(*static_cast<int*>(F2KQuery("enable_diary", nullptr)), 0);
    write_io(0, "again\n");
    zelv::io::diary::instance().disable();
    EXPECT_EQ(zvtest::read_file(file), "before\nx = 1\nwarning text\nend\nstill here\nagain\n");
    EXPECT_THROW(F2KQuery("write_diary", nullptr), std::logic_error);
}

TEST_F(Channels, DiaryDefaultNameIsInTheCurrentFolder)
{
    zvtest::temp_folder dir;
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    zelv::io::diary& d = zelv::io::diary::instance();
    // A fresh diary is named "diary"; earlier tests may have renamed it, so name it again.
    EXPECT_EQ(d.enable("diary"), 0);
    d.write("line\n", true);
    d.disable();
    std::filesystem::current_path(cwd);
    EXPECT_EQ(d.file_name(), (std::filesystem::canonical(dir.path()) / "diary").string());
    EXPECT_EQ(zvtest::read_file(dir.path() / "diary"), "line\n");
}

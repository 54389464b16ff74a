// Whole-file replacement through symbolic links: the file at the end of the links is replaced
// in its own folder, the links and the replaced file's permissions stay.
#include "../support/temp_folder.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include <zelvara/zv_core/file_replacement.hpp>

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& p)
{
    // A file that cannot be opened reads as an empty string, which differs from the non-empty
    // contents the tests expect.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& p, const std::string& text, mode_t mode)
{
    // The temporary stream is closed at the end of this statement, so the text is on file before
    // the mode changes. chmod sets the mode exactly, where creation alone would be subject to the
    // umask.
    std::ofstream(p, std::ios::binary) << text;
    chmod(p.c_str(), mode);
}

bool put(zelv::file_replacement& r, const std::string& text)
{
    // The order matters: commit is reached only with a valid descriptor and after the full text
    // was written, so a short write does not replace the target.
    return r.fd() >= 0 && ::write(r.fd(), text.data(), text.size()) == static_cast<ssize_t>(text.size()) && r.commit();
}

mode_t mode_of(const fs::path& p)
{
    struct stat st {};
    stat(p.c_str(), &st);
    // stat follows links, so this is the mode of the file at their end. The mask drops the file
    // type and keeps the permission bits with setuid, setgid and sticky.
    return st.st_mode & 07777;
}

std::size_t entries(const fs::path& dir)
{
    // Counts links as entries of their own and leaves out "." and "..", so a leftover temporary
    // file raises the number.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

}  // namespace

TEST(FileReplacement, WritesWhereTheLinksEnd)
{
    zvtest::temp_folder tmp;
    const fs::path d = tmp.path();
    fs::create_directories(d / "a");
    fs::create_directories(d / "b");
    // Fixes the umask so that a newly made file has a known mode: 0666 without 022 is 0644. It
    // applies to the whole process and is put back after the loop.
    const mode_t mask = umask(022);
    struct Case {
        const char* what;
        std::function<void()> setup;
        fs::path given, target;
        mode_t mode;  // of the target afterwards
    } cases[] = {
        {"plain file", [&] { write_file(d / "plain", "old", 0640); }, d / "plain", d / "plain", 0640},
        {"new file", [] {}, d / "fresh", d / "fresh", 0644},
        {"relative link into another folder",
         [&] {
             write_file(d / "b" / "t1", "old", 0600);
             // A relative link is read from the folder the link stands in, here a, and not from
             // the working directory.
             fs::create_symlink("../b/t1", d / "a" / "l1");
         },
         d / "a" / "l1", d / "b" / "t1", 0600},
        {"chain of links, absolute and relative",
         [&] {
             write_file(d / "b" / "t2", "old", 0604);
             fs::create_symlink("t2", d / "b" / "mid");
             fs::create_symlink(d / "b" / "mid", d / "a" / "l2");
         },
         d / "a" / "l2", d / "b" / "t2", 0604},
        {"dangling link, folder there", [&] { fs::create_symlink("../b/t3", d / "a" / "l3"); }, d / "a" / "l3",
         d / "b" / "t3", 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setup();
        // Taken after the setup and before the replacement, to show afterwards that a link is
        // still a link and a plain path did not become one.
        const bool link = fs::is_symlink(c.given);
        zelv::file_replacement r(c.given.string());
        // weakly_canonical accepts a path whose last part does not exist yet, as with the new file
        // and the dangling link.
        EXPECT_EQ(fs::weakly_canonical(r.target()), fs::weakly_canonical(c.target));
        ASSERT_TRUE(put(r, "new"));
        EXPECT_EQ(fs::is_symlink(c.given), link);
        // symlink_status does not follow links, so the target itself must be a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.target)));
        EXPECT_EQ(read_file(c.target), "new");
        EXPECT_EQ(mode_of(c.target), c.mode);
    }
    umask(mask);
    EXPECT_EQ(entries(d / "a"), 3u) << "only the links";
    // t1, t2, t3 and mid.
    EXPECT_EQ(entries(d / "b"), 4u) << "the targets and the middle link, no temporary file";
}

TEST(FileReplacement, RefusalsAndFailuresLeaveTheOldFile)
{
    zvtest::temp_folder tmp;
    const fs::path d = tmp.path();
    // The folder a dangling link names is not there: nothing is made.
    fs::create_symlink("missing/t", d / "dangling");
    {
        zelv::file_replacement r((d / "dangling").string());
        EXPECT_LT(r.fd(), 0);
        // errno has to be read straight after the failed construction, before another call can
        // change it.
        EXPECT_EQ(errno, ENOENT);
        EXPECT_FALSE(r.commit());
    }
    // Links that never end.
    fs::create_symlink("loop2", d / "loop1");
    fs::create_symlink("loop1", d / "loop2");
    {
        zelv::file_replacement r((d / "loop1").string());
        EXPECT_LT(r.fd(), 0);
        // Resolving loop1 leads to loop2 and back, so the search has to give up with ELOOP and not
        // run forever.
        EXPECT_EQ(errno, ELOOP);
    }
    // A replacement given up before its commit removes its temporary file.
    write_file(d / "kept", "old", 0644);
    fs::create_symlink("kept", d / "link");
    {
        // r goes out of scope with a partial text written and no commit, and the file behind the
        // link must still read "old".
        zelv::file_replacement r((d / "link").string());
        ASSERT_GE(r.fd(), 0);
        ASSERT_EQ(::write(r.fd(), "partial", 7), 7);
    }
    EXPECT_EQ(read_file(d / "kept"), "old");
    // A descriptor handed over is closed by its new owner; the commit still renames.
    {
        zelv::file_replacement r((d / "link").string());
        FILE* f = fdopen(r.release(), "wb");
        ASSERT_NE(f, nullptr);
        EXPECT_LT(r.fd(), 0);
        std::fputs("stream", f);
        // fclose flushes the buffered text and closes the descriptor. It must come before the
        // commit, or the renamed file could lack its contents.
        ASSERT_EQ(std::fclose(f), 0);
        EXPECT_TRUE(r.commit());
        EXPECT_FALSE(r.commit()) << "once only";
    }
    EXPECT_EQ(read_file(d / "kept"), "stream");
    EXPECT_TRUE(fs::is_symlink(d / "link"));
    // dangling, loop1, loop2, kept and link.
    EXPECT_EQ(entries(d), 5u) << "no temporary file stayed";
    // A device is written, never replaced by a plain file.
    fs::create_symlink("/dev/null", d / "sink");
    {
        zelv::file_replacement r((d / "sink").string());
        EXPECT_TRUE(put(r, "gone"));
    }
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(entries(d), 6u);
    // rfind from position 0 can match only at the start, so this looks for names in /dev that
    // begin with ".null.", the trace of a temporary file made beside the device.
    for (const auto& e : fs::directory_iterator("/dev"))
        EXPECT_NE(e.path().filename().string().rfind(".null.", 0), 0u) << "made beside the device: " << e.path();
}

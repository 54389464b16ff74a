// Repository look-up, the path queries, branches, remotes and the status scan on real repositories.
#include "git_fixture.hpp"

#include <set>

namespace zvtest::git {
namespace {

using zelv::git::Repository;
using zelv::git::file::Status;

// Using a set makes comparisons independent of the scan order, but it also hides duplicates, so a
// test that cares about those must compare sizes as well.
std::set<std::pair<QString, int>> entries(const QList<Status>& states) {
    std::set<std::pair<QString, int>> out;
    for (const Status& s : states) out.insert({s.filePath(), s.status()});
    return out;
}

class RepositoryTest : public GitFixture {
protected:
    // Opens a new Repository for the scan and starts from an empty list, so the result holds
    // nothing from an earlier call.
    QList<Status> scan(const QString& folder) {
        auto repo = open();
        QList<Status> states;
        QString error;
        EXPECT_TRUE(repo->GetDiffStates(folder, states, error)) << error.toStdString();
        return states;
    }
};

TEST_F(RepositoryTest, DiscoveryFindsTheWorkingFolderOrReportsLibgit2sMessage) {
    write("src/a.m");
    QString result;
    // The search starts in a subfolder and has to climb to the root; the result carries no
    // trailing slash.
    EXPECT_TRUE(Repository::DiscoverRepository(path("src"), result));
    EXPECT_EQ(result, work_);

    const QString outside = QFileInfo(tmp_.path()).canonicalFilePath() + QStringLiteral("/outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    // The same output parameter carries the folder on success and the error message on failure, so
    // the return value must be checked before it is used as a path.
    EXPECT_FALSE(Repository::DiscoverRepository(outside, result));
    EXPECT_TRUE(result.contains(QStringLiteral("could not find repository"))) << result.toStdString();

    QString error;
    EXPECT_FALSE(Repository::OpenRepository(outside, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_NE(error, QStringLiteral("unknown error"));
}

TEST_F(RepositoryTest, PathQueriesMatchWholeComponents) {
    auto repo = open();
    EXPECT_EQ(repo->WorkDirectory(), work_);
    EXPECT_TRUE(repo->Equals(work_));
    EXPECT_TRUE(repo->Equals(work_ + "/"));
    // One trailing slash is tolerated, two are not: the comparison does not normalise the path.
    EXPECT_FALSE(repo->Equals(work_ + "//"));
    EXPECT_TRUE(repo->Contains(work_));
    EXPECT_TRUE(repo->Contains(work_ + "/a.m"));
    // As plain text this path starts with work_, yet it lies in the sibling folder "w2". A prefix
    // test without a component boundary would accept it.
    EXPECT_FALSE(repo->Contains(work_ + "2/a.m"));
    // Dropping the last character of ".../w" leaves the parent folder, which the repository does
    // not contain.
    EXPECT_FALSE(repo->Contains(work_.chopped(1)));
}

TEST_F(RepositoryTest, InitCreatesAWorkingRepositoryAndReopensAnExistingOne) {
    const QString fresh = QFileInfo(tmp_.path()).canonicalFilePath() + QStringLiteral("/fresh");
    QString error;
    auto repo = Repository::InitRepository(fresh, error);
    ASSERT_TRUE(repo) << error.toStdString();
    EXPECT_EQ(repo->WorkDirectory(), fresh);
    EXPECT_TRUE(QFileInfo(fresh + "/.git").isDir());
    // The second call meets an existing repository and must still succeed, here also with a
    // trailing slash.
    EXPECT_TRUE(Repository::InitRepository(fresh + "/", error));
}

TEST_F(RepositoryTest, BranchesAndStateFollowHead) {
    auto repo = open();
    // HEAD points at a branch with no commit yet: both names are empty and the state has a
    // description of its own.
    EXPECT_EQ(repo->CurrentLocalBranch(), QString());
    EXPECT_EQ(repo->CurrentRemoteBranch(), QString());
    EXPECT_EQ(repo->CurrentStateDescription(), QStringLiteral("Initialized"));

    write("a.m");
    // The commit goes through raw_ while repo is already open. The checks below pass only if repo
    // reads HEAD at the time of the call instead of keeping what it saw on opening.
    commitAll();
    // Read back rather than assumed, since the name of the first branch can depend on the git
    // configuration.
    const QString branch = headBranch();
    ASSERT_FALSE(branch.isEmpty());
    EXPECT_EQ(repo->CurrentLocalBranch(), branch);
    EXPECT_EQ(repo->CurrentStateDescription(), QStringLiteral("Normal"));
    EXPECT_EQ(repo->CurrentRemoteBranch(), QString());  // no upstream yet

    QString error;
    // This only writes configuration; nothing is fetched, so the address need not exist.
    ASSERT_TRUE(repo->ConfigRemoteRepository("https://example.invalid/team/p.git", "origin", error));
    git_reference* head = nullptr;
    ASSERT_EQ(git_repository_head(&head, raw_), 0);
    git_reference* tracking = nullptr;
    const QByteArray ref = "refs/remotes/origin/" + branch.toUtf8();
    // Setting an upstream requires the remote-tracking reference to exist. With no fetch to create
    // it, refs/remotes/origin/<branch> is made by hand and points at the current commit.
    ASSERT_EQ(git_reference_create(&tracking, raw_, ref.constData(), git_reference_target(head), 0, "t"), 0);
    ASSERT_EQ(git_branch_set_upstream(head, ("origin/" + branch).toUtf8().constData()), 0);
    git_reference_free(tracking);
    git_reference_free(head);
    EXPECT_EQ(repo->CurrentRemoteBranch(), "origin/" + branch);

    // A detached HEAD is named by libgit2's shorthand and still counts as a head.
    git_reference* current = nullptr;
    ASSERT_EQ(git_repository_head(&current, raw_), 0);
    // Detaching at the same commit changes no files; it only removes the branch, and with it the
    // upstream name.
    ASSERT_EQ(git_repository_set_head_detached(raw_, git_reference_target(current)), 0);
    git_reference_free(current);
    EXPECT_EQ(repo->CurrentRemoteBranch(), QString());
    EXPECT_EQ(repo->CurrentStateDescription(), QStringLiteral("Normal"));
}

TEST_F(RepositoryTest, ASecondRemoteOfOneNameFailsAndKeepsTheFirst) {
    auto repo = open();
    EXPECT_EQ(repo->RemoteUrl("origin"), QString());
    QString error;
    ASSERT_TRUE(repo->ConfigRemoteRepository("https://example.invalid/team/a.git", "origin", error));
    // The first address must survive the refused call, which the RemoteUrl check below confirms.
    EXPECT_FALSE(repo->ConfigRemoteRepository("https://example.invalid/team/b.git", "origin", error));
    EXPECT_TRUE(error.contains("origin") && error.contains("exists")) << error.toStdString();
    EXPECT_EQ(repo->RemoteUrl("origin"), QStringLiteral("https://example.invalid/team/a.git"));

    error.clear();
    // A space is not allowed in a remote name, so this fails for the name and not for a duplicate;
    // looking the name up afterwards gives an empty string rather than an error.
    EXPECT_FALSE(repo->ConfigRemoteRepository("https://example.invalid/team/c.git", "bad name", error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(repo->RemoteUrl("bad name"), QString());
}

TEST_F(RepositoryTest, ScanOfACleanRepositoryIsEmpty) {
    write("a.m");
    write("src/b.m");
    commitAll();
    EXPECT_TRUE(scan(work_).isEmpty());
}

TEST_F(RepositoryTest, ScanEntersUntrackedFoldersAndSplitsAMove) {
    write("a.m");
    write("old.m", "moved\n");
    commitAll();
    write("fresh/deeper/n.m");
    // The file is renamed on disk only and its content stays the same, which rename detection
    // would pair up. The scan has to give two records instead, one deleted and one new.
    ASSERT_TRUE(QFile::rename(path("old.m"), path("new.m")));
    // The trailing slash must not turn up doubled in the reported paths.
    const auto states = scan(work_ + "/");
    EXPECT_EQ(entries(states), (std::set<std::pair<QString, int>>{
                                   {path("fresh/deeper/n.m"), GIT_STATUS_WT_NEW},
                                   {path("new.m"), GIT_STATUS_WT_NEW},
                                   {path("old.m"), GIT_STATUS_WT_DELETED}}));
    // isFile is true for the two files present on disk and false for the deleted one.
    for (const Status& s : states) EXPECT_EQ(s.isFile(), s.status() == GIT_STATUS_WT_NEW) << s.filePath().toStdString();
}

TEST_F(RepositoryTest, AnIgnoredFolderIsOneFolderRecord) {
    write(".gitignore", "build/\n");
    // .gitignore is committed first; left untracked, it would add a second record to the scan.
    commitAll();
    write("build/x.o");
    write("build/y/z.o");
    const auto states = scan(work_);
    ASSERT_EQ(states.size(), 1);
    // The two files below build/ get no records of their own. The folder stands for them, and its
    // path keeps the trailing slash.
    EXPECT_EQ(states[0].filePath(), path("build/"));
    EXPECT_EQ(states[0].status(), GIT_STATUS_IGNORED);
    EXPECT_FALSE(states[0].isFile());
}

TEST_F(RepositoryTest, ScanOfASubfolderListsOnlyItsOwnFiles) {
    write("a.m");
    commitAll();
    // The names are chosen to catch wrong matching: "src2" shares a prefix with "src", while
    // "a[1]" and "x*" read as patterns would match "a1" and "xy".
    for (const char* f : {"top.m", "src/in.m", "src/sub/deep.m", "src2/sibling.m", "a1/x.m", "a[1]/y.m", "x*/z.m",
                          "xy/w.m"})
        write(f);
    // 0x80 is the value of GIT_STATUS_WT_NEW, an untracked file.
    const std::set<std::pair<QString, int>> src{{path("src/in.m"), 0x80}, {path("src/sub/deep.m"), 0x80}};
    EXPECT_EQ(entries(scan(work_ + "/src/")), src);
    EXPECT_EQ(entries(scan(work_ + "/src")), src);
    // Folder names are literal, never patterns.
    EXPECT_EQ(entries(scan(path("a[1]"))), (std::set<std::pair<QString, int>>{{path("a[1]/y.m"), 0x80}}));
    EXPECT_EQ(entries(scan(path("x*"))), (std::set<std::pair<QString, int>>{{path("x*/z.m"), 0x80}}));
    // A folder outside the working folder lists nothing.
    EXPECT_TRUE(scan(work_ + "2").isEmpty());
}

TEST_F(RepositoryTest, ScanKeepsTheListOnFailureAndAppendsOnSuccess) {
    write("n.m");
    auto repo = open();
    // The seeded record tells appending from replacing: one kept plus one found gives 2.
    QList<Status> states{Status(QStringLiteral("/kept"), 0x80, true)};
    QString error;
    ASSERT_TRUE(repo->GetDiffStates(work_, states, error));
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states[0].filePath(), QStringLiteral("/kept"));
    EXPECT_EQ(states[1].filePath(), path("n.m"));

    // A broken HEAD makes the scan fail; the list is left as it was.
    QFile head(work_ + "/.git/HEAD");
    ASSERT_TRUE(head.open(QIODevice::WriteOnly));
    // This is neither a "ref: " line nor an object id, so HEAD cannot be resolved, and the scan
    // needs it to compare against.
    head.write("not a reference\n");
    // Closing flushes the buffered text, so the scan below reads the broken content.
    head.close();
    EXPECT_FALSE(repo->GetDiffStates(work_, states, error));
    EXPECT_FALSE(error.isEmpty());
    // Still 2: the failed scan neither cleared the list nor added n.m a second time.
    EXPECT_EQ(states.size(), 2);
}

// What one status list of libgit2 gives for the literal path (none: the whole working folder).
std::set<std::pair<QString, int>> directStatus(git_repository* raw, const QString& work, const char* literal) {
    // This is the reference result for the large scan. The flags decide which records appear, so a
    // change in what GetDiffStates includes has to be mirrored here. No rename flags are set, so a
    // move stays a deletion and a new file.
    git_status_options options = GIT_STATUS_OPTIONS_INIT;
    options.show = GIT_STATUS_SHOW_INDEX_AND_WORKDIR;
    options.flags = GIT_STATUS_OPT_INCLUDE_UNTRACKED | GIT_STATUS_OPT_INCLUDE_IGNORED |
                    GIT_STATUS_OPT_RECURSE_UNTRACKED_DIRS | GIT_STATUS_OPT_DISABLE_PATHSPEC_MATCH;
    // The pathspec field takes non-const strings, hence the cast. spec must outlive the status
    // call, because options stores its address.
    char* spec = const_cast<char*>(literal);
    if (literal) {
        options.pathspec.strings = &spec;
        options.pathspec.count = 1;
    }
    std::set<std::pair<QString, int>> out;
    git_status_list* list = nullptr;
    EXPECT_EQ(git_status_list_new(&list, raw, &options), 0);
    // The list is still null if the call above failed; the check keeps the loop from touching it.
    for (size_t i = 0; list && i < git_status_list_entrycount(list); ++i) {
        const git_status_entry* e = git_status_byindex(list, i);
        // index_to_workdir is null when the only difference lies between HEAD and the index; the
        // path then comes from the other half of the entry.
        const char* rel = e->index_to_workdir ? e->index_to_workdir->new_file.path : e->head_to_index->old_file.path;
        out.insert({work + QLatin1Char('/') + QString::fromUtf8(rel), static_cast<int>(e->status)});
    }
    git_status_list_free(list);
    return out;
}

// A folder with thousands of tracked files is listed in parts on several threads; the parts together
// hold exactly what one list holds: files only on disk, files only in the index, sibling names
// sharing a prefix (d1 and d10) and the ignored folder record.
TEST_F(RepositoryTest, ALargeFolderScanListsWhatOneStatusListDoes) {
    // Spreads the files over 20 folders of 300 each: i = 21 becomes src/d1/f21.m.
    for (int i = 0; i < 6000; ++i) write(QStringLiteral("src/d%1/f%2.m").arg(i % 20).arg(i));
    write(QStringLiteral("top.m"));
    write(QStringLiteral(".gitignore"), "build/\n");
    commitAll();
    // Touches 62 files. As 97 and 20 share no factor, the changes reach all 20 folders. The new
    // text also has another length, so the change shows without relying on timestamps.
    for (int i = 0; i < 6000; i += 97) write(QStringLiteral("src/d%1/f%2.m").arg(i % 20).arg(i), "changed\n");
    ASSERT_TRUE(QDir(path(QStringLiteral("src/d3"))).removeRecursively());  // only in the index now
    write(QStringLiteral("src/new/a.m"));                                  // only on disk
    write(QStringLiteral("src/d10x.m"));
    write(QStringLiteral("build/o.o"));
    write(QStringLiteral("top.m"), "changed\n");

    auto repo = open();
    ASSERT_TRUE(repo);
    struct Case {
        QString folder;
        // GetDiffStates takes the absolute folder, while the reference list takes the path
        // relative to the working folder; null stands for the whole of it.
        const char* literal;
    };
    for (const Case& c : {Case{work_, nullptr}, Case{path(QStringLiteral("src")), "src"},
                          Case{path(QStringLiteral("src/d1")), "src/d1"}}) {
        QList<Status> states;
        QString error;
        ASSERT_TRUE(repo->GetDiffStates(c.folder, states, error)) << error.toStdString();
        const auto got = entries(states);
        // The set would swallow a record delivered by two parts, so the raw list must be exactly
        // as long as the set.
        EXPECT_EQ(static_cast<size_t>(states.size()), got.size()) << c.folder.toStdString();  // nothing twice
        const auto expected = directStatus(raw_, work_, c.literal);
        // Keeps two empty results from passing as equal. The limit is tight for src/d1: of the
        // changed files just 1261, 3201 and 5141 leave remainder 1 when divided by 20.
        EXPECT_GE(expected.size(), 3u) << c.folder.toStdString();
        EXPECT_EQ(got, expected) << c.folder.toStdString();
    }
}

}  // namespace
}  // namespace zvtest::git

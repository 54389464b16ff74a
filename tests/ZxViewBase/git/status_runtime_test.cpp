// The status categories and the worker runtime: results on the worker thread, nothing after Stop.
#include "git_fixture.hpp"

#include "zelvara/ZxViewBase/git/file_status.hpp"

#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zvtest::git {
namespace {

using zelv::git::file::Status;
using zelv::git::context::Runtime;

struct Case {
    int flags;
    const char* description;
    const char* icon;
};

// Rows with two bits fix the order of the categories. 0x100 | 0x200 gives the modified text, so
// modified is matched before deleted; 0x4000 | 0x1 gives the added text, so added is matched
// before ignored. Reordering the checks behind Status changes these rows.
TEST(GitStatusTable, FlagsPickTheFirstMatchingCategory) {
    const Case cases[] = {
        {0x0, "已提交", ":/git/images/status/indexed.svg"},
        {0x80, "未管理", ":/git/images/status/untracked.svg"},
        {0x8000, "未管理", ":/git/images/status/untracked.svg"},
        {0x1000, "未管理", ":/git/images/status/untracked.svg"},
        {0x1 | 0x100, "已添加", ":/git/images/status/added.svg"},
        {0x2 | 0x100, "已修改", ":/git/images/status/index_modified.svg"},
        {0x8, "已修改", ":/git/images/status/index_modified.svg"},
        {0x800, "已修改", ":/git/images/status/index_modified.svg"},
        {0x200, "已删除", ":/git/images/status/index_removed.svg"},
        {0x4, "已删除", ":/git/images/status/index_removed.svg"},
        {0x4000, "已忽略", ":/git/images/status/ignored.svg"},
        {0x4000 | 0x1, "已添加", ":/git/images/status/added.svg"},
        {0x100 | 0x200, "已修改", ":/git/images/status/index_modified.svg"},
    };
    for (const Case& c : cases) {
        const Status s(QStringLiteral("/p/f.m"), c.flags, true);
        EXPECT_EQ(s.descritpion(), QString::fromUtf8(c.description)) << std::hex << c.flags;
        EXPECT_EQ(s.iconPath(), QString::fromUtf8(c.icon)) << std::hex << c.flags;
        // The icons are Qt resources, so this fails when an icon is missing from the resources
        // linked into the test program.
        EXPECT_TRUE(QFileInfo::exists(s.iconPath())) << s.iconPath().toStdString();
    }
}

TEST(GitStatusTable, SharedRecordsAndSharedTexts) {
    const Status& d = Status::defaultStatus();
    EXPECT_EQ(d.status(), 0);
    EXPECT_TRUE(d.filePath().isEmpty());
    EXPECT_TRUE(d.isFile());
    EXPECT_EQ(d.descritpion(), QStringLiteral("已提交"));
    EXPECT_EQ(d.iconPath(), QStringLiteral(":/git/images/status/indexed.svg"));
    const Status& dir = Status::directoryStatus();
    // Status -1 sets this record apart from the default one; isFile is true in both, so it cannot
    // be used to recognise the directory record.
    EXPECT_EQ(dir.status(), -1);
    EXPECT_TRUE(dir.filePath().isEmpty());
    EXPECT_TRUE(dir.isFile());
    // Records of one category share one text; a copy keeps it.
    const Status a(0x80), b(QStringLiteral("/x"), 0x1000, false);
    const Status copy = a;
    // Addresses are compared, not contents: 0x80 and 0x1000 fall into the same category, and their
    // accessors must return references to one shared string.
    EXPECT_EQ(&a.descritpion(), &b.descritpion());
    EXPECT_EQ(&copy.iconPath(), &a.iconPath());
}

TEST(GitResources, DialogIconsAndSheetsAreBundled) {
    for (const char* p : {":/git/images/git_12.svg", ":/git/images/branch_12.svg",
                          ":/git/css/dialog/config_remote_repo_dialog.css", ":/git/css/dialog/view_repo_dialog.css"}) {
        QFile f(QString::fromLatin1(p));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p;
        EXPECT_GT(f.size(), 0) << p;
    }
}

// Waits, with a limit, until a count reaches a value.
struct Counter {
    std::mutex m;
    std::condition_variable cv;
    // A running total that is not reset between waits: a test that has already waited for 2 and
    // starts three more operations waits for 5.
    int n = 0;
    void bump() {
        std::lock_guard l(m);
        ++n;
        cv.notify_all();
    }
    bool waitFor(int value) {
        std::unique_lock l(m);
        // The predicate is checked before sleeping, so a bump that came earlier is not missed, and
        // spurious wake-ups are ignored. After 20 seconds the result is false, so a lost callback
        // fails the test instead of hanging it.
        return cv.wait_for(l, std::chrono::seconds(20), [&] { return n >= value; });
    }
};

class GitRuntimeTest : public GitFixture {
protected:
    void SetUp() override {
        // The base set-up comes first: the worker starts only once the library is initialised and
        // the repository exists.
        GitFixture::SetUp();
        Runtime::Instance().Start();
    }
    void TearDown() override {
        // The worker is stopped before the base class frees the handle and shuts the library down,
        // so no task is still using them. Some tests have already called Stop by then, so a second
        // call has to be harmless.
        Runtime::Instance().Stop();
        GitFixture::TearDown();
    }
};

TEST_F(GitRuntimeTest, OperationsCallBackOnTheWorker) {
    write("src/n.m");
    Runtime& rt = Runtime::Instance();
    Counter done;
    QThread* caller = QThread::currentThread();
    // Starts true and turns false if the discovery callback runs on the calling thread.
    std::atomic<bool> on_worker{true};
    QString found;
    std::shared_ptr<zelv::git::Repository> repo;
    QList<Status> states;
    bool remote_ok = false;
    QString remote_error;

    // Callbacks write the captured locals first and call bump() last. Since bump() and waitFor()
    // lock the same mutex, the test thread sees those values once its wait returns.
    rt.DiscoverRepository(path("src"), [&](bool ok, const QString& where) {
        if (QThread::currentThread() == caller) on_worker = false;
        if (ok) found = where;
        done.bump();
    });
    rt.OpenRepository(work_, [&](std::shared_ptr<zelv::git::Repository> r, const QString&) {
        repo = std::move(r);
        done.bump();
    });
    ASSERT_TRUE(done.waitFor(2));
    EXPECT_EQ(found, work_);
    // The later operations use this repository, so there is no point in going on without it.
    ASSERT_TRUE(repo);
    EXPECT_TRUE(on_worker.load());

    rt.UpdatePathFileStatusDIff(repo, work_, [&](bool ok, QList<Status>&& list, const QString&) {
        if (ok) states = std::move(list);
        done.bump();
    });
    rt.ConfigRemoteRepository(repo, "https://example.invalid/t/p.git", "origin", [&](bool ok, const QString&) {
        remote_ok = ok;
        done.bump();
    });
    // Relies on the operations running in the order they were queued: the request before this one
    // takes the name "origin", so this one must fail with a message that mentions it.
    rt.ConfigRemoteRepository(repo, "https://example.invalid/t/q.git", "origin", [&](bool ok, const QString& e) {
        if (!ok) remote_error = e;
        done.bump();
    });
    ASSERT_TRUE(done.waitFor(5));
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(states[0].filePath(), path("src/n.m"));
    EXPECT_TRUE(remote_ok);
    EXPECT_TRUE(remote_error.contains("exists")) << remote_error.toStdString();

    // The placeholder separates two outcomes: it stays "unset" if no failure is reported, and
    // becomes empty if the failure brings no message.
    QString init_error = "unset";
    const QString bad = path("src/n.m/inside");  // below a file: cannot be created
    rt.InitRepository(bad, [&](std::shared_ptr<zelv::git::Repository> r, const QString& e) {
        if (!r) init_error = e;
        done.bump();
    });
    ASSERT_TRUE(done.waitFor(6));
    EXPECT_NE(init_error, QStringLiteral("unset"));
    EXPECT_FALSE(init_error.isEmpty());
}

TEST_F(GitRuntimeTest, StopLetsTheRunningTaskFinishAndDropsTheWaitingOnes) {
    write("a.m");
    auto repo = open();
    Runtime& rt = Runtime::Instance();
    Counter started;
    std::atomic<int> first{0}, later{0};
    std::atomic<bool> first_finished{false};
    rt.UpdatePathFileStatusDIff(repo, work_, [&](bool, QList<Status>&&, const QString&) {
        ++first;
        started.bump();
        // Keeps the worker busy for 300 ms, so that Stop is called while this callback is still
        // running and two more tasks are waiting behind it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        first_finished = true;
    });
    for (int i = 0; i < 2; ++i)
        rt.UpdatePathFileStatusDIff(repo, work_, [&](bool, QList<Status>&&, const QString&) { ++later; });
    // Without this wait Stop could come before the first task starts and drop it along with the
    // others.
    ASSERT_TRUE(started.waitFor(1));
    rt.Stop();
    EXPECT_TRUE(first_finished.load());  // Stop waited for the running callback
    // Gives a task that was wrongly kept some time to show up in the counters.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(first.load(), 1);
    EXPECT_EQ(later.load(), 0);

    // Stopped: nothing is queued, nothing calls back; a later Start runs new work again.
    rt.DiscoverRepository(work_, [&](bool, const QString&) { ++later; });
    rt.Start();
    Counter again;
    rt.DiscoverRepository(work_, [&](bool ok, const QString&) {
        if (ok) again.bump();
    });
    ASSERT_TRUE(again.waitFor(1));
    // Checked once the new task has reported back; a request kept from the stopped period would
    // have had its chance to run by then.
    EXPECT_EQ(later.load(), 0);
}

TEST_F(GitRuntimeTest, EmptyCallbacksAndRepositoriesQueueNothing) {
    Runtime& rt = Runtime::Instance();
    rt.DiscoverRepository(work_, {});
    rt.OpenRepository(work_, {});
    rt.InitRepository(path("never"), {});
    std::atomic<int> calls{0};
    // With a null repository the callback is not called at all, not even to report an error, so a
    // caller must not wait for it.
    rt.UpdatePathFileStatusDIff(nullptr, work_, [&](bool, QList<Status>&&, const QString&) { ++calls; });
    rt.ConfigRemoteRepository(nullptr, "https://example.invalid/a/b", "origin", [&](bool, const QString&) { ++calls; });
    rt.Stop();  // waits for anything queued
    EXPECT_EQ(calls.load(), 0);
    // An empty callback cancels the work itself: the folder for the new repository was not
    // created.
    EXPECT_FALSE(QFileInfo::exists(path("never")));
}

}  // namespace
}  // namespace zvtest::git

// The git windows: the remote address form (validation, confirmation through the worker, failure
// message), the single window per kind, and the repository information window.
#include "git_fixture.hpp"

#include "zelvara/ZxViewBase/git/dialogs.hpp"
#include "zelvara/ZxViewBase/queue.hpp"
#include "zelvara/ZxViewBase/widgetlib/label.hpp"
#include "zelvara/ZxViewBase/widgetlib/line_edit.hpp"
#include "zelvara/ZxViewBase/zx_buttons.hpp"
#include "zelvara/ZxViewBase/zx_message_box.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QStackedLayout>
#include <QTest>
#include <QTimer>

namespace {

using zelv::git::context::Runtime;
using zelv::git::dialog::ConfigRemoteRepoDialog;
using zelv::git::dialog::ViewRepoDialog;

// Gives each test a git repository, the event queue of the user interface and a running worker.
// Tests open windows through showConfig or showRepo, and TearDown closes whatever they leave open.
class GitDialogs : public zvtest::git::GitFixture {
protected:
    void SetUp() override {
        GitFixture::SetUp();
        // The context is shared by the process, so it is created only if there is none yet, and
        // owns_context_ records that this fixture must destroy it.
        if (!zelv::context::RuntimeContext::uiEventQueue) {
            zelv::context::RuntimeContext::Initialize(qApp);
            owns_context_ = true;
        }
        Runtime::Instance().Start();
    }
    void TearDown() override {
        // Passing null closes the current window. The deferred deletions are then run by hand, so
        // the dialogs are gone before the worker, the context and the repository they may use are
        // taken down in the reverse order of SetUp.
        ConfigRemoteRepoDialog::showConfig(nullptr);
        ViewRepoDialog::showRepo(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Runtime::Instance().Stop();
        if (owns_context_) zelv::context::RuntimeContext::Destroy();
        GitFixture::TearDown();
    }

    static bool confirmEnabled(ConfigRemoteRepoDialog* d) { return d->confirmButton()->button->isEnabled(); }
    // A property that was never set reads as an invalid QVariant, whose toBool is false, so an
    // untouched field counts as free of error.
    static bool fieldError(ConfigRemoteRepoDialog* d) { return d->addressEdit()->property("error").toBool(); }
    // Also false when the indicator has no stacked layout, so a true result means that the error
    // page is the one on show.
    static bool indicatorShowsError(ConfigRemoteRepoDialog* d) {
        auto* stack = qobject_cast<QStackedLayout*>(d->addressIndicator()->layout());
        return stack && stack->currentWidget() == d->addressIndicator()->errorPage();
    }

    bool owns_context_ = false;
};

TEST_F(GitDialogs, WithoutARemoteTheFieldIsEmptyAndConfirmDisabled) {
    ConfigRemoteRepoDialog::showConfig(open());
    ConfigRemoteRepoDialog* d = ConfigRemoteRepoDialog::current();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->GetTitleText(), QStringLiteral("Git远程仓库配置"));
    EXPECT_TRUE(d->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(d->addressEdit()->text().isEmpty());
    EXPECT_EQ(d->addressEdit()->placeholderText(), QStringLiteral("请输入远程仓库地址"));
    // An empty field is a state of its own: confirm is off, yet nothing is marked as an error.
    EXPECT_FALSE(confirmEnabled(d));
    EXPECT_FALSE(fieldError(d));
}

TEST_F(GitDialogs, AddressesAreAcceptedOnlyInTheFourForms) {
    struct Case {
        const char* address;
        bool accepted;
    };
    const Case cases[] = {
        {"https://git.example.com/team/project.git", true},
        {"https://git.example.com/project.git", false},  // one path segment
        {"ftp://git.example.com/team/project.git", false},
        {"git@git.example.com:team/project.git", true},
        {"ssh://user@10.1.2.3:2222/team/project", true},
        {"HTTPS://GIT.EXAMPLE.COM/TEAM/PROJECT.GIT", true},
        {"https://[fe80::1]/team/project.git", true},
        {"http://git.example.c/team/project.git", false},  // one-letter last label
        {"git://host.example.org:9418/a/b", true},
        {"https://git.example.com:123456/team/project", false},  // six-digit port
        {"git@git.example.com/team/project.git", false},         // the short form needs ":"
        {"https://git.example.com/team/project.git trailing", false},
    };
    ConfigRemoteRepoDialog::showConfig(open());
    ConfigRemoteRepoDialog* d = ConfigRemoteRepoDialog::current();
    ASSERT_TRUE(d);
    // One dialog takes all the addresses in turn, so the cases also check the change between
    // states: an accepted address after a rejected one must clear the field's mark and the
    // indicator and enable confirm again.
    for (const Case& c : cases) {
        d->addressEdit()->setText(QString::fromLatin1(c.address));
        EXPECT_EQ(confirmEnabled(d), c.accepted) << c.address;
        EXPECT_EQ(fieldError(d), !c.accepted) << c.address;
        EXPECT_EQ(indicatorShowsError(d), !c.accepted) << c.address;
        if (!c.accepted) {
            EXPECT_EQ(d->addressIndicator()->errorLabel()->text(), QStringLiteral("请输入正确的远程仓库地址"))
                << c.address;
        }
    }
    d->addressEdit()->setText(QString());  // clearing removes the marks
    EXPECT_FALSE(confirmEnabled(d));
    EXPECT_FALSE(fieldError(d));
    EXPECT_FALSE(indicatorShowsError(d));
}

TEST_F(GitDialogs, ConfirmingAddsTheRemoteAndCloses) {
    ConfigRemoteRepoDialog::showConfig(open());
    // The dialog deletes itself on closing. QPointer then turns null, which the wait below uses as
    // its sign; a raw pointer would dangle.
    QPointer<ConfigRemoteRepoDialog> d = ConfigRemoteRepoDialog::current();
    ASSERT_TRUE(d);
    d->addressEdit()->setText(QStringLiteral("https://git.example.com/team/project.git"));
    ASSERT_TRUE(confirmEnabled(d));
    d->confirmButton()->button->click();
    // Checked before the event loop runs again: click itself must lock the form, so that a second
    // confirm cannot start while the first is under way.
    EXPECT_FALSE(d->addressEdit()->isEnabled());  // applying
    EXPECT_FALSE(confirmEnabled(d));
    // The wait runs the event loop, which the outcome needs in order to reach the dialog and close
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.isNull(); }, 5000));
    // Read through a newly opened handle, so the remote must be in the repository itself and not
    // just in the dialog's object.
    EXPECT_EQ(open()->RemoteUrl(QStringLiteral("origin")), QStringLiteral("https://git.example.com/team/project.git"));

    // A new window shows the configured address and keeps confirm off until it changes.
    ConfigRemoteRepoDialog::showConfig(open());
    ConfigRemoteRepoDialog* again = ConfigRemoteRepoDialog::current();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->addressEdit()->text(), QStringLiteral("https://git.example.com/team/project.git"));
    EXPECT_FALSE(confirmEnabled(again));
}

TEST_F(GitDialogs, AFailingRemoteShowsLibgit2sTextAndReenablesTheForm) {
    git_remote* remote = nullptr;
    // With origin already present, the attempt to add it again is refused by libgit2, which gives
    // a failure without any network.
    ASSERT_EQ(git_remote_create(&remote, raw_, "origin", "https://first.example.com/a/b.git"), 0);
    // Frees only the handle; the remote stays in the repository's configuration.
    git_remote_free(remote);
    ConfigRemoteRepoDialog::showConfig(open());
    QPointer<ConfigRemoteRepoDialog> d = ConfigRemoteRepoDialog::current();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->addressEdit()->text(), QStringLiteral("https://first.example.com/a/b.git"));
    d->addressEdit()->setText(QStringLiteral("https://second.example.com/a/b.git"));
    ASSERT_TRUE(confirmEnabled(d));

    QString title, message;
    // The box appears at a moment the test cannot predict, and a modal one would hold the event
    // loop until it is closed. A repeating timer also ticks inside such a loop, so it can find the
    // box, copy its texts and close it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<ZxMessageBox*>(w); box && box->isVisible()) {
                title = box->GetTitleText();
                // The text is copied before close, because the box may not outlive it.
                if (auto* form = box->findChild<Form*>()) message = form->label()->text();
                box->close();
            }
    });
    poll.start(10);
    d->confirmButton()->button->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !message.isEmpty(); }, 5000));
    poll.stop();
    // A failure must leave the window open so that the user can correct the address.
    ASSERT_TRUE(d);
    EXPECT_FALSE(title.isEmpty());
    EXPECT_TRUE(message.startsWith(QStringLiteral("Git远程仓库配置失败："))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("origin"))) << message.toStdString();  // libgit2's text names it
    // The form may come back only after the box has closed, so its state is waited for and not
    // checked at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->addressEdit()->isEnabled(); }, 2000));
    EXPECT_TRUE(confirmEnabled(d));
    EXPECT_EQ(open()->RemoteUrl(QStringLiteral("origin")), QStringLiteral("https://first.example.com/a/b.git"));
}

TEST_F(GitDialogs, AStoppedRuntimeLeavesTheFormUsable) {
    ConfigRemoteRepoDialog::showConfig(open());
    QPointer<ConfigRemoteRepoDialog> d = ConfigRemoteRepoDialog::current();
    ASSERT_TRUE(d);
    d->addressEdit()->setText(QStringLiteral("https://git.example.com/team/project.git"));
    // Stopped after the address was accepted, so confirm is enabled and the click meets a runtime
    // that takes no work. TearDown stops it a second time, which Stop has to tolerate.
    Runtime::Instance().Stop();
    bool boxed = false;
    // The test runs no event loop between click and the check of boxed. The shot can therefore
    // fire only inside a loop started by the box, and boxed being true shows that the failure was
    // reported before click returned.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<ZxMessageBox*>(w); box && box->isVisible()) {
                boxed = true;
                box->close();
            }
    });
    d->confirmButton()->button->click();
    EXPECT_TRUE(boxed);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->addressEdit()->isEnabled());
    EXPECT_TRUE(confirmEnabled(d));
    EXPECT_TRUE(open()->RemoteUrl(QStringLiteral("origin")).isEmpty());
}

TEST_F(GitDialogs, OneWindowPerKindFollowsTheRepository) {
    auto first = open();
    ConfigRemoteRepoDialog::showConfig(first);
    QPointer<ConfigRemoteRepoDialog> a = ConfigRemoteRepoDialog::current();
    // Windows are matched by working folder, not by the pointer passed in, so the same dialog must
    // stay current.
    ConfigRemoteRepoDialog::showConfig(open());  // another handle, same working folder
    EXPECT_EQ(ConfigRemoteRepoDialog::current(), a.data());

    QTemporaryDir other_dir;
    QString error;
    auto other = zelv::git::Repository::InitRepository(other_dir.path(), error);
    ASSERT_TRUE(other) << error.toStdString();
    ConfigRemoteRepoDialog::showConfig(other);
    // The old window goes through deleteLater, so a becomes null only once the deferred deletions
    // have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull());
    ASSERT_TRUE(ConfigRemoteRepoDialog::current());
    EXPECT_EQ(ConfigRemoteRepoDialog::current()->repo(), other);

    // Closes the window on the second repository while its temporary folder still exists;
    // other_dir removes it when the test ends.
    ConfigRemoteRepoDialog::showConfig(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ConfigRemoteRepoDialog::current(), nullptr);

    int windows = 0;
    ViewRepoDialog::showRepo(first);
    ViewRepoDialog::showRepo(first);
    // Counts the real top-level windows, since current() returns one pointer and would not reveal
    // a second dialog.
    for (QWidget* w : QApplication::topLevelWidgets()) windows += qobject_cast<ViewRepoDialog*>(w) ? 1 : 0;
    EXPECT_EQ(windows, 1);
}

TEST_F(GitDialogs, InformationWindowOfANewRepository) {
    ViewRepoDialog::showRepo(open());
    ViewRepoDialog* v = ViewRepoDialog::current();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->GetTitleText(), QStringLiteral("Git仓库信息查看"));
    EXPECT_TRUE(v->remoteAddressText().isEmpty());
    // Before the first commit HEAD points to a branch that does not exist yet, so there is no
    // local branch to show.
    EXPECT_TRUE(v->localBranchText().isEmpty());
    EXPECT_EQ(v->stateText(), QStringLiteral("Initialized"));
    EXPECT_TRUE(v->remoteBranchText().isEmpty());
}

TEST_F(GitDialogs, InformationWindowShowsBranchAndRemote) {
    write(QStringLiteral("a.m"));
    // The commit brings the branch into being; without it the branch text would be empty, as in
    // the test above.
    commitAll();
    git_remote* remote = nullptr;
    ASSERT_EQ(git_remote_create(&remote, raw_, "origin", "git@git.example.com:team/project.git"), 0);
    git_remote_free(remote);
    ViewRepoDialog v(open());
    EXPECT_EQ(v.remoteAddressText(), QStringLiteral("git@git.example.com:team/project.git"));
    EXPECT_EQ(v.localBranchText(), headBranch());
    // Keeps the comparison above from passing merely because both names are empty.
    EXPECT_FALSE(v.localBranchText().isEmpty());
}

}  // namespace

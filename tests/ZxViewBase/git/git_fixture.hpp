/*
 * Gives a test a fresh repository in a temporary folder. The same folder is reachable two ways:
 * through the raw libgit2 handle raw_, which shapes it, and through open(), which returns the
 * Repository under test. SetUp has to run first, because it starts the library and fills work_,
 * the root that path(), write() and open() build on.
 */
#pragma once
// A temporary working folder with a libgit2 repository, and the few libgit2 steps the cases need
// to shape it (files, commits, remotes, upstreams).
#include "zelvara/ZxViewBase/git/repository.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <git2.h>
#include <gtest/gtest.h>

namespace zvtest::git {

class GitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        zelv::git::InitializeLibrary();
        ASSERT_TRUE(tmp_.isValid());
        // The canonical form resolves symbolic links in the temporary path, so it can be compared
        // as text with the paths libgit2 reports. The extra "/w" level leaves room for sibling
        // folders outside the repository.
        work_ = QFileInfo(tmp_.path()).canonicalFilePath() + QStringLiteral("/w");
        ASSERT_TRUE(QDir().mkpath(work_));
        ASSERT_EQ(git_repository_init(&raw_, work_.toUtf8().constData(), 0), 0);
    }
    void TearDown() override {
        // The handle is freed while the library is still up; it is null when SetUp stopped before
        // creating the repository.
        if (raw_) git_repository_free(raw_);
        zelv::git::ShutdownLibrary();
    }

    QString path(const QString& relative) const { return work_ + QLatin1Char('/') + relative; }

    void write(const QString& relative, const QByteArray& text = "x\n") const {
        const QString full = path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(full).path()));
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Stages every file of the working folder and commits it on HEAD.
    void commitAll() {
        git_index* index = nullptr;
        ASSERT_EQ(git_repository_index(&index, raw_), 0);
        ASSERT_EQ(git_index_add_all(index, nullptr, GIT_INDEX_ADD_DEFAULT, nullptr, nullptr), 0);
        // Brings entries already in the index in line with the disk, dropping those whose file is
        // gone.
        ASSERT_EQ(git_index_update_all(index, nullptr, nullptr, nullptr), 0);
        ASSERT_EQ(git_index_write(index), 0);
        git_oid tree_id, commit_id;
        ASSERT_EQ(git_index_write_tree(&tree_id, index), 0);
        git_index_free(index);
        git_tree* tree = nullptr;
        ASSERT_EQ(git_tree_lookup(&tree, raw_, &tree_id), 0);
        git_signature* who = nullptr;
        ASSERT_EQ(git_signature_now(&who, "tester", "tester@example.invalid"), 0);
        git_commit* parent = nullptr;
        git_reference* head = nullptr;
        // Before the first commit HEAD has no target and this call fails, so parent stays null and
        // the commit is created with 0 parents.
        if (git_repository_head(&head, raw_) == 0) {
            git_commit_lookup(&parent, raw_, git_reference_target(head));
            git_reference_free(head);
        }
        const git_commit* parents[] = {parent};
        ASSERT_EQ(git_commit_create(&commit_id, raw_, "HEAD", who, who, nullptr, "snapshot", tree, parent ? 1 : 0, parents), 0);
        git_commit_free(parent);
        git_signature_free(who);
        git_tree_free(tree);
    }

    QString headBranch() const {
        git_reference* head = nullptr;
        if (git_repository_head(&head, raw_) != 0) return {};
        QString name = QString::fromUtf8(git_reference_shorthand(head));
        git_reference_free(head);
        return name;
    }

    std::shared_ptr<zelv::git::Repository> open() const {
        QString error;
        auto repo = zelv::git::Repository::OpenRepository(work_, error);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; callers can therefore receive null.
        EXPECT_TRUE(repo) << error.toStdString();
        return repo;
    }

    QTemporaryDir tmp_;
    QString work_;
    git_repository* raw_ = nullptr;
};

}  // namespace zvtest::git

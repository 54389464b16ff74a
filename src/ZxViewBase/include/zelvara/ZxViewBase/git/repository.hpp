#pragma once
// One libgit2 repository and the worker that runs its slow operations off the GUI thread.

#include "zelvara/ZxViewBase/git/file_status.hpp"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

struct git_repository;

namespace zelv::asyn::queue::qt {
class TaskQueue;
}

namespace zelv::git {

// Counted by libgit2: every InitializeLibrary is matched by one ShutdownLibrary, after the runtime
// has been stopped.
void InitializeLibrary();
void ShutdownLibrary();

class Repository : public std::enable_shared_from_this<Repository> {
public:
    ~Repository();
    Repository(const Repository&) = delete;
    Repository& operator=(const Repository&) = delete;

    static std::shared_ptr<Repository> OpenRepository(const QString& path, QString& error);
    // Creates a repository with a working folder at the path, or reopens the one there.
    static std::shared_ptr<Repository> InitRepository(const QString& path, QString& error);
    // True with the working folder of the repository holding the path, or false with the error.
    static bool DiscoverRepository(const QString& path, QString& result);

    // Without a trailing "/" (a working folder at the root stays "/").
    QString WorkDirectory() const;
    // Whether the path is the working folder or lies below it, by whole path components.
    bool Contains(const QString& path) const;
    // Whether the path, less one trailing "/", is the working folder.
    bool Equals(const QString& path) const;
    QString RemoteUrl(const QString& name) const;
    QString CurrentLocalBranch() const;
    QString CurrentRemoteBranch() const;
    QString CurrentStateDescription() const;

    bool ConfigRemoteRepository(const QString& url, const QString& name, QString& error);
    // Appends one record per listed file below the folder (taken literally, not as a pattern).
    bool GetDiffStates(const QString& path, QList<file::Status>& states, QString& error);

private:
    explicit Repository(git_repository* handle);
    QString workDirectoryLocked() const;

    git_repository* handle_;
    // libgit2 forbids using one handle from two threads at once: the GUI thread's queries and the
    // worker's tasks take turns.
    mutable std::mutex mutex_;
};

namespace context {

class Runtime {
public:
    using RepositoryCallback = std::function<void(std::shared_ptr<Repository>, const QString&)>;
    using DiscoveryCallback = std::function<void(bool, const QString&)>;
    using StatusCallback = std::function<void(bool, QList<file::Status>&&, const QString&)>;
    using RemoteCallback = std::function<void(bool, const QString&)>;

    static Runtime& Instance();

    void Start();
    // Waits for the running task and its callback; pending tasks never run.
    void Stop();

    // Each returns at once, true when the task was queued; the callback runs on the worker thread.
    // Nothing is queued for an empty callback or repository, or while the runtime is stopped.
    bool InitRepository(const QString& path, const RepositoryCallback& callback);
    bool OpenRepository(const QString& path, const RepositoryCallback& callback);
    bool DiscoverRepository(const QString& path, const DiscoveryCallback& callback);
    bool UpdatePathFileStatusDIff(const std::shared_ptr<Repository>& repository, const QString& path,
                                  const StatusCallback& callback);
    bool ConfigRemoteRepository(const std::shared_ptr<Repository>& repository, const QString& url,
                                const QString& name, const RemoteCallback& callback);

private:
    Runtime() = default;
    ~Runtime() = default;
    bool queue(std::function<void()> task);

    std::mutex mutex_;
    asyn::queue::qt::TaskQueue* queue_ = nullptr;
};

}  // namespace context

}  // namespace zelv::git

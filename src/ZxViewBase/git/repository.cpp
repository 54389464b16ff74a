/*
 * Wraps a libgit2 repository handle behind a mutex and offers its operations both directly and as
 * queued tasks. Repository methods lock, call libgit2 and turn failures into text; a status scan
 * of a large folder is spread over several threads with handles of their own. Runtime puts the
 * same operations on a task queue and hands their results to a callback. InitializeLibrary has to
 * run before any other call here that reaches libgit2, and Runtime::Start before a task can be
 * queued.
 */
#include "zelvara/ZxViewBase/git/repository.hpp"

#include "zelvara/ZxViewBase/queue.hpp"
#include "zelvara/ZxViewBase/utils.hpp"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <thread>
#include <vector>

#include <git2.h>

namespace zelv::git {

namespace {

using utils::path::JoinPath;
using utils::path::TrimPath;

QString fromGit(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// libgit2 keeps its last error per thread, so call this on the thread that failed and before
// another libgit2 call can replace the message.
QString lastError() {
    const git_error* error = git_error_last();
    return error && error->message ? QString::fromUtf8(error->message) : QStringLiteral("unknown error");
}

// Frees a libgit2 object on every path out of a scope.
template <typename T, void (*Free)(T*)>
struct Owned {
    // Filled through its address by libgit2's out parameters; it stays null when the call fails,
    // and then nothing is freed.
    T* p = nullptr;
    Owned() = default;
    // A copy would free the same object twice.
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() {
        if (p) Free(p);
    }
};
using Reference = Owned<git_reference, git_reference_free>;
using Remote = Owned<git_remote, git_remote_free>;
using StatusList = Owned<git_status_list, git_status_list_free>;

// Whether path is folder itself or lies below it; "/" holds every absolute path.
bool isWithin(const QString& path, const QString& folder) {
    if (folder.isEmpty() || !path.startsWith(folder)) return false;
    // The character after the prefix must be a separator: "/a/bc" starts with "/a/b" but is not
    // within it, while "/a/b/c" is.
    return path.size() == folder.size() || folder.endsWith(QLatin1Char('/')) || path.at(folder.size()) == QLatin1Char('/');
}

}  // namespace

// libgit2 counts these calls, so each initialization needs its own shutdown.
void InitializeLibrary() { git_libgit2_init(); }
void ShutdownLibrary() { git_libgit2_shutdown(); }

// Takes ownership of the handle; the destructor frees it.
Repository::Repository(git_repository* handle) : handle_(handle) {}

Repository::~Repository() {
    if (handle_) git_repository_free(handle_);
}

// Opens the repository at this path without searching parent folders. On failure the result is
// null and error holds the reason; on success error is left as it was.
std::shared_ptr<Repository> Repository::OpenRepository(const QString& path, QString& error) {
    git_repository* handle = nullptr;
    if (git_repository_open(&handle, TrimPath(path).toUtf8().constData()) != 0) {
        error = lastError();
        return {};
    }
    return std::shared_ptr<Repository>(new Repository(handle));
}

std::shared_ptr<Repository> Repository::InitRepository(const QString& path, QString& error) {
    git_repository* handle = nullptr;
    // The final 0 asks for a repository with a working folder rather than a bare one.
    if (git_repository_init(&handle, TrimPath(path).toUtf8().constData(), 0) != 0) {
        error = lastError();
        return {};
    }
    return std::shared_ptr<Repository>(new Repository(handle));
}

// Searches from path upwards, stopping at a file system boundary. The one output string has two
// meanings: the folder found when the result is true, the error message when it is false.
bool Repository::DiscoverRepository(const QString& path, QString& result) {
    git_buf buffer = GIT_BUF_INIT;
    if (git_repository_discover(&buffer, path.toUtf8().constData(), 0, nullptr) != 0) {
        result = lastError();
        git_buf_dispose(&buffer);
        return false;
    }
    QString found = QString::fromUtf8(buffer.ptr, static_cast<qsizetype>(buffer.size));
    git_buf_dispose(&buffer);
    // "/p/.git/" loses six characters and "/p/.git" five, both giving "/p". A location that ends
    // otherwise is returned as found.
    if (found.endsWith(QLatin1String("/.git"))) {
        found.chop(5);
    } else if (found.endsWith(QLatin1String("/.git/"))) {
        found.chop(6);
    }
    result = found;
    return true;
}

// The caller must already hold mutex_. Gives an empty string when there is no handle or the
// repository is bare.
QString Repository::workDirectoryLocked() const {
    if (!handle_) return {};
    QString folder = fromGit(git_repository_workdir(handle_));
    // libgit2 ends the folder with a slash, which the path comparisons here do not expect; a lone
    // "/" is kept.
    if (folder.size() > 1) folder.chop(1);
    return folder;
}

QString Repository::WorkDirectory() const {
    std::lock_guard lock(mutex_);
    return workDirectoryLocked();
}

// Without a working folder this is false, as isWithin rejects an empty folder.
bool Repository::Contains(const QString& path) const { return isWithin(path, WorkDirectory()); }

bool Repository::Equals(const QString& path) const { return TrimPath(path) == WorkDirectory(); }

QString Repository::RemoteUrl(const QString& name) const {
    std::lock_guard lock(mutex_);
    if (!handle_) return {};
    Remote remote;
    if (git_remote_lookup(&remote.p, handle_, name.toUtf8().constData()) != 0) return {};
    // The URL belongs to the remote, so it is copied into the returned string before the remote is
    // freed on leaving the scope.
    return fromGit(git_remote_url(remote.p));
}

QString Repository::CurrentLocalBranch() const {
    std::lock_guard lock(mutex_);
    // A repository without a commit on its branch has an unborn HEAD, which git_repository_head
    // would report as an error, so it is sorted out first.
    if (!handle_ || git_repository_head_unborn(handle_) == 1) return {};
    Reference head;
    if (git_repository_head(&head.p, handle_) != 0) return QStringLiteral("HEAD detached");
    const char* name = git_reference_shorthand(head.p);
    return name ? QString::fromUtf8(name) : QStringLiteral("Unknown");
}

// Gives the short name of the tracked branch, such as "origin/main". An unborn HEAD, a missing
// upstream and a failed lookup all give an empty string.
QString Repository::CurrentRemoteBranch() const {
    std::lock_guard lock(mutex_);
    if (!handle_ || git_repository_head_unborn(handle_) == 1) return {};
    Reference head;
    if (git_repository_head(&head.p, handle_) != 0) return {};
    Reference upstream;
    if (git_branch_upstream(&upstream.p, head.p) != 0) return {};
    return fromGit(git_reference_shorthand(upstream.p));
}

QString Repository::CurrentStateDescription() const {
    std::lock_guard lock(mutex_);
    if (!handle_) return QStringLiteral("Unknown");
    // The answer has three cases: 1 for unborn, 0 for an existing HEAD and a negative value for an
    // error, so it cannot be treated as a plain boolean.
    const int unborn = git_repository_head_unborn(handle_);
    if (unborn == 1) return QStringLiteral("Initialized");
    if (unborn != 0) return QStringLiteral("Unknown");
    Reference head;
    return git_repository_head(&head.p, handle_) != 0 ? QStringLiteral("Detached") : QStringLiteral("Normal");
}

bool Repository::ConfigRemoteRepository(const QString& url, const QString& name, QString& error) {
    std::lock_guard lock(mutex_);
    if (!handle_) {
        error = QStringLiteral("unknown error");
        return false;
    }
    Remote remote;
    // Fails when a remote of this name already exists, so an existing URL is not overwritten. This
    // writes configuration and does not contact the remote.
    if (git_remote_create(&remote.p, handle_, name.toUtf8().constData(), url.toUtf8().constData()) != 0) {
        error = lastError();
        return false;
    }
    return true;
}

namespace {

using Index = Owned<git_index, git_index_free>;
using Handle = Owned<git_repository, git_repository_free>;

// One status list over the literal paths (none: the whole working folder), appended in libgit2's order.
bool listStatus(git_repository* handle, const QString& work, const std::vector<QByteArray>& paths,
                QList<file::Status>& states, QString& error) {
    // These pointers borrow the bytes held by paths, which must stay unchanged until the list is
    // built. The cast is needed because git_strarray holds non-const pointers.
    std::vector<char*> specs;
    specs.reserve(paths.size());
    for (const QByteArray& p : paths) specs.push_back(const_cast<char*>(p.constData()));
    git_status_options options = GIT_STATUS_OPTIONS_INIT;
    options.show = GIT_STATUS_SHOW_INDEX_AND_WORKDIR;
    // Untracked folders are expanded to their files, while an ignored folder stays one entry.
    // Turning pathspec matching off makes a name such as "a[1].txt" match itself instead of acting
    // as a pattern.
    options.flags = GIT_STATUS_OPT_INCLUDE_UNTRACKED | GIT_STATUS_OPT_INCLUDE_IGNORED |
                    GIT_STATUS_OPT_RECURSE_UNTRACKED_DIRS | GIT_STATUS_OPT_DISABLE_PATHSPEC_MATCH;
    options.pathspec.strings = specs.data();
    options.pathspec.count = specs.size();

    StatusList list;
    if (git_status_list_new(&list.p, handle, &options) != 0) {
        error = lastError();
        return false;
    }
    const std::size_t count = git_status_list_entrycount(list.p);
    states.reserve(states.size() + static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const git_status_entry* entry = git_status_byindex(list.p, i);
        if (!entry) continue;
        const char* relative = nullptr;
        // The working folder side is preferred. A change that exists only in the index, such as a
        // staged deletion, has no such side and takes its path from the comparison with HEAD.
        if (entry->index_to_workdir && entry->index_to_workdir->new_file.path) {
            relative = entry->index_to_workdir->new_file.path;
        } else if (entry->head_to_index) {
            relative = entry->head_to_index->old_file.path;
        }
        if (!relative || !*relative) continue;
        const QString full = JoinPath({work, QString::fromUtf8(relative)});
        // The disk is asked here, so a deleted file and an ignored folder both get false for
        // is_file.
        states.append(file::Status(full, static_cast<std::int32_t>(entry->status), QFileInfo(full).isFile()));
    }
    return true;
}

// Below this many tracked files one list is as quick as several.
constexpr std::size_t kParallelScanEntries = 4096;

// The names directly below the folder (relative prefix, empty for the working folder) that can carry
// a status: those on disk and those the index holds, each weighted by its tracked files.
std::map<QByteArray, std::size_t> scanChildren(git_index* index, const QString& folder, const QByteArray& prefix,
                                               std::size_t& tracked) {
    std::map<QByteArray, std::size_t> children;
    tracked = 0;
    const std::size_t n = git_index_entrycount(index);
    for (std::size_t i = 0; i < n; ++i) {
        const git_index_entry* e = git_index_get_byindex(index, i);
        if (!e || !e->path) continue;
        const char* path = e->path;
        if (!prefix.isEmpty()) {
            // With prefix "src", "src/gui/b.c" is kept and "src2/x" is dropped by the slash test.
            // Reading path[prefix.size()] stays in bounds because the preceding match proves the
            // path is at least that long.
            if (std::strncmp(path, prefix.constData(), static_cast<std::size_t>(prefix.size())) != 0 ||
                path[prefix.size()] != '/')
                continue;
            path += prefix.size() + 1;
        }
        const char* slash = std::strchr(path, '/');
        // What remains is cut at its first slash: "gui/b.c" counts towards "gui", and "a.c" is its
        // own child.
        ++children[slash ? QByteArray(path, slash - path) : QByteArray(path)];
        ++tracked;
    }
    // The disk adds untracked names the index lacks, and the index keeps deleted files the disk
    // lacks. A folder with 10 tracked files weighs 11 once seen on disk, an untracked name weighs
    // 1, and tracked is not raised here. If the folder cannot be opened, the index names still
    // stand.
    if (DIR* dir = opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* d = readdir(dir)) {
            const QByteArray name(d->d_name);
            if (name == "." || name == ".." || (prefix.isEmpty() && name == ".git")) continue;
            ++children[name];
        }
        closedir(dir);
    }
    return children;
}

}  // namespace

// Appends the status entries for path to states, and only once the whole scan has succeeded; on
// failure states is untouched and error is set. The mutex is held throughout, including while the
// worker threads run, so other locking calls on this repository wait.
bool Repository::GetDiffStates(const QString& path, QList<file::Status>& states, QString& error) {
    std::lock_guard lock(mutex_);
    if (!handle_) {
        error = QStringLiteral("unknown error");
        return false;
    }
    const QString work = workDirectoryLocked();
    const QString folder = TrimPath(path);
    // The folder goes to libgit2 as a literal path, which matches itself and everything below it;
    // the whole working folder needs no path at all.
    QByteArray literal;
    bool inside = true;
    if (folder != work) {
        if (isWithin(folder, work)) {
            // For "/p" and "/p/src" this skips the folder and its slash, leaving "src". A working
            // folder of "/" already ends in the slash, so no extra character is skipped.
            literal = folder.mid(work.endsWith(QLatin1Char('/')) ? work.size() : work.size() + 1).toUtf8();
        } else {
            literal = folder.toUtf8();
            inside = false;
        }
    }
    const auto single = [&] {
        QList<file::Status> found;
        if (!listStatus(handle_, work, literal.isEmpty() ? std::vector<QByteArray>{} : std::vector{literal}, found,
                        error))
            return false;
        states.append(std::move(found));
        return true;
    };

    // A large folder is split into runs of its children, each listed on its own handle and thread.
    Index index;
    const unsigned cores = std::thread::hardware_concurrency();
    // The split needs a path within the working folder, a libgit2 built with thread support, at
    // least two cores and a readable index. If one of these is lacking, the plain single list does
    // the job.
    if (!inside || !(git_libgit2_features() & GIT_FEATURE_THREADS) || cores < 2 ||
        git_repository_index(&index.p, handle_) != 0)
        return single();
    std::size_t tracked = 0;
    const std::map<QByteArray, std::size_t> children = scanChildren(index.p, folder, literal, tracked);
    if (tracked < kParallelScanEntries || children.size() < 2) return single();
    // Aims for at least 1024 tracked files per run and at most 8 runs: 5000 files in 20 children
    // on 16 cores give 5000 / 1024 = 4. The checks above keep the result at 2 or more.
    const std::size_t runs = std::min<std::size_t>({8, cores, children.size(), tracked / (kParallelScanEntries / 4)});
    std::size_t total = 0;
    for (const auto& [name, weight] : children) total += weight;
    std::vector<std::vector<QByteArray>> groups(1);
    std::size_t filled = 0;
    for (const auto& [name, weight] : children) {
        // With a total weight of 8000 and 4 runs, new groups open once 2000, 4000 and 6000 have
        // been handed out. A group is opened just before a child is put in it, so none stays
        // empty; that matters because listStatus reads an empty path list as the whole working
        // folder.
        if (filled >= total * groups.size() / runs && groups.size() < runs) groups.emplace_back();
        groups.back().push_back(literal.isEmpty() ? name : literal + '/' + name);
        filled += weight;
    }

    std::vector<QList<file::Status>> found(groups.size());
    std::vector<QString> errors(groups.size());
    // A vector of bool would pack several flags into one byte, and threads writing neighbouring
    // flags would race. Here, as in found and errors, each run writes its own element of a vector
    // that is not resized meanwhile.
    std::vector<char> ok(groups.size(), 0);
    const QByteArray work_bytes = QFile::encodeName(work);
    const auto run = [&](std::size_t g) {
        Handle handle;
        // A separate handle per run keeps the threads from using handle_ at the same time.
        // NO_SEARCH opens exactly this folder instead of a repository further up.
        if (git_repository_open_ext(&handle.p, work_bytes.constData(), GIT_REPOSITORY_OPEN_NO_SEARCH, nullptr) != 0) {
            errors[g] = lastError();
            return;
        }
        ok[g] = listStatus(handle.p, work, groups[g], found[g], errors[g]);
    };
    std::vector<std::thread> threads;
    for (std::size_t g = 1; g < groups.size(); ++g) threads.emplace_back(run, g);
    // The calling thread takes the first group itself. The others must be joined before the
    // results are read and before the locals they capture by reference go away.
    run(0);
    for (std::thread& t : threads) t.join();
    // All groups are checked before anything is appended, so one failure discards the whole scan;
    // the first failing group supplies the message.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (!ok[g]) {
            error = errors[g];
            return false;
        }
    }
    // Joined in group order, so the result does not depend on which thread finished first.
    for (QList<file::Status>& part : found) states.append(std::move(part));
    return true;
}

namespace context {

Runtime& Runtime::Instance() {
    // Never destroyed: worker threads may still call back while statics are torn down at exit.
    static Runtime* runtime = new Runtime;
    return *runtime;
}

// A second call while running changes nothing; after Stop it makes a new queue.
void Runtime::Start() {
    std::lock_guard lock(mutex_);
    if (!queue_) queue_ = new asyn::queue::qt::TaskQueue(QThread::InheritPriority, nullptr);
}

void Runtime::Stop() {
    asyn::queue::qt::TaskQueue* queue = nullptr;
    {
        std::lock_guard lock(mutex_);
        // Taking the pointer out under the lock makes later requests fail at once, and a repeated
        // Stop just deletes null.
        std::swap(queue, queue_);
    }
    // Outside the lock: the running task's callback may itself call the runtime.
    delete queue;
}

// False means the runtime is not started; the task is dropped and its callback will not be called.
bool Runtime::queue(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    if (!queue_) return false;
    queue_->Queue(task);
    return true;
}

// The task copies path and callback, so the caller's own may go away. On failure the callback gets
// a null repository with the error text. An empty callback is refused before queueing.
bool Runtime::InitRepository(const QString& path, const RepositoryCallback& callback) {
    if (!callback) return false;
    return queue([path, callback] {
        QString error;
        auto repository = Repository::InitRepository(path, error);
        callback(std::move(repository), error);
    });
}

bool Runtime::OpenRepository(const QString& path, const RepositoryCallback& callback) {
    if (!callback) return false;
    return queue([path, callback] {
        QString error;
        auto repository = Repository::OpenRepository(path, error);
        callback(std::move(repository), error);
    });
}

bool Runtime::DiscoverRepository(const QString& path, const DiscoveryCallback& callback) {
    if (!callback) return false;
    return queue([path, callback] {
        QString result;
        const bool found = Repository::DiscoverRepository(path, result);
        // On failure, result carries the error message instead of a folder.
        callback(found, result);
    });
}

bool Runtime::UpdatePathFileStatusDIff(const std::shared_ptr<Repository>& repository, const QString& path,
                                       const StatusCallback& callback) {
    if (!callback || !repository) return false;
    // The captured shared pointer keeps the repository alive until the task is done, even if the
    // caller lets go of it.
    return queue([repository, path, callback] {
        QString error;
        QList<file::Status> states;
        const bool ok = repository->GetDiffStates(path, states, error);
        callback(ok, std::move(states), error);
    });
}

bool Runtime::ConfigRemoteRepository(const std::shared_ptr<Repository>& repository, const QString& url,
                                     const QString& name, const RemoteCallback& callback) {
    if (!callback || !repository) return false;
    return queue([repository, url, name, callback] {
        QString error;
        const bool ok = repository->ConfigRemoteRepository(url, name, error);
        callback(ok, error);
    });
}

}  // namespace context

}  // namespace zelv::git

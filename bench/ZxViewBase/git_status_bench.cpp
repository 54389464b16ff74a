// The status scan of a 20,000-file working folder (200 files changed, 200 new, one ignored folder)
// side by side with libgit2's status list made directly with the same options and with the
// command-line git's porcelain status of the same tree, in one run. The tree is made under TMPDIR
// (or /tmp) and removed at exit.
#include "zelvara/ZxViewBase/git/repository.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <git2.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <memory>

// Builds one repository on disk and times three ways of listing its changes. tree() keeps it in a
// function-local static, so it is made once, before the timed loop of whichever benchmark asks
// first, and all three look at the same files. BM_Scan goes through Repository,
// BM_StatusListDirect through a libgit2 handle of its own, and BM_GitPorcelain starts a process
// and waits for it. The first two also report their entry counts, so that equal work can be
// checked.
extern char** environ;

namespace {

constexpr int kFiles = 20000;

struct Tree {
    QTemporaryDir dir;
    QString work;
    std::shared_ptr<zelv::git::Repository> repo;
    git_repository* raw = nullptr;

    Tree() {
        // Has to come before the first libgit2 call, which is git_repository_init below.
        zelv::git::InitializeLibrary();
        work = dir.path() + QStringLiteral("/w");
        QDir().mkpath(work);
        git_repository_init(&raw, work.toUtf8().constData(), 0);
        auto put = [&](const QString& rel, const QByteArray& text) {
            QFile f(work + QLatin1Char('/') + rel);
            f.open(QIODevice::WriteOnly);
            f.write(text);
        };
        // Opening a QFile for writing does not create folders, so they are all made first.
        for (int d = 0; d < 200; ++d) QDir().mkpath(work + QStringLiteral("/d%1/s").arg(d));
        // Each folder gets 100 files. Odd numbers go into s: file 201 becomes d1/s/f201.m and file
        // 200 becomes d0/f200.m.
        for (int i = 0; i < kFiles; ++i)
            put(QStringLiteral("d%1/%2f%3.m").arg(i % 200).arg(i % 2 ? "s/" : "").arg(i), QByteArray::number(i) + "\n");
        put(".gitignore", "build/\n");
        commit();
        // Steps of 100 pick 200 files, and i % 200 is then 0 or 100, so the changes all fall in d0
        // and d100. They come after the commit and so count as modified.
        for (int i = 0; i < kFiles; i += kFiles / 200)
            put(QStringLiteral("d%1/%2f%3.m").arg(i % 200).arg(i % 2 ? "s/" : "").arg(i), "changed\n");
        for (int i = 0; i < 200; ++i) put(QStringLiteral("d%1/new%2.m").arg(i).arg(i), "new\n");
        QDir().mkpath(work + "/build");
        for (int i = 0; i < 50; ++i) put(QStringLiteral("build/o%1.o").arg(i), "o\n");
        QString error;
        repo = zelv::git::Repository::OpenRepository(work, error);
    }
    ~Tree() {
        // Both repository handles are released before the library is shut down.
        repo.reset();
        git_repository_free(raw);
        zelv::git::ShutdownLibrary();
    }

    void commit() {
        git_index* index = nullptr;
        git_repository_index(&index, raw);
        // No path list means every file, and with flags 0 ignored ones are left out.
        git_index_add_all(index, nullptr, 0, nullptr, nullptr);
        // Stores the index on disk, where handles opened later read it. The tree object is written
        // separately below.
        git_index_write(index);
        git_oid tree_id, id;
        git_index_write_tree(&tree_id, index);
        git_index_free(index);
        git_tree* tree = nullptr;
        git_tree_lookup(&tree, raw, &tree_id);
        git_signature* who = nullptr;
        git_signature_now(&who, "bench", "bench@example.invalid");
        // Has no parents, so this is a root commit, and updating HEAD creates the branch it names.
        git_commit_create(&id, raw, "HEAD", who, who, nullptr, "tree", tree, 0, nullptr);
        git_signature_free(who);
        git_tree_free(tree);
    }
};

Tree& tree() {
    static Tree t;
    return t;
}

void BM_Scan(benchmark::State& state) {
    Tree& t = tree();
    for (auto _ : state) {
        // A fresh list for each pass, so entries cannot add up across passes.
        QList<zelv::git::file::Status> states;
        QString error;
        if (!t.repo->GetDiffStates(t.work, states, error)) state.SkipWithError("scan failed");
        benchmark::DoNotOptimize(states.size());
        state.counters["entries"] = static_cast<double>(states.size());
    }
}

void BM_StatusListDirect(benchmark::State& state) {
    Tree& t = tree();
    git_repository* raw = nullptr;
    git_repository_open(&raw, t.work.toUtf8().constData());
    for (auto _ : state) {
        git_status_options options = GIT_STATUS_OPTIONS_INIT;
        options.show = GIT_STATUS_SHOW_INDEX_AND_WORKDIR;
        // Ignored folders are not recursed into, so build counts as one entry despite its 50
        // files: 200 changed, 200 new and 1 ignored make 401.
        options.flags = GIT_STATUS_OPT_INCLUDE_UNTRACKED | GIT_STATUS_OPT_INCLUDE_IGNORED |
                        GIT_STATUS_OPT_RECURSE_UNTRACKED_DIRS;
        git_status_list* list = nullptr;
        if (git_status_list_new(&list, raw, &options) != 0) state.SkipWithError("status failed");
        const size_t n = git_status_list_entrycount(list);
        size_t paths = 0;
        for (size_t i = 0; i < n; ++i) {
            const git_status_entry* e = git_status_byindex(list, i);
            // Reads every entry as a caller would; the bool adds 1 for an entry with a delta on
            // either side.
            paths += e && (e->index_to_workdir || e->head_to_index);
        }
        benchmark::DoNotOptimize(paths);
        state.counters["entries"] = static_cast<double>(n);
        git_status_list_free(list);
    }
    git_repository_free(raw);
}

void BM_GitPorcelain(benchmark::State& state) {
    Tree& t = tree();
    // argv keeps a pointer into this array, so it must outlive the loop.
    const QByteArray work = t.work.toUtf8();
    char* argv[] = {const_cast<char*>("git"), const_cast<char*>("-C"), const_cast<char*>(work.constData()),
                    const_cast<char*>("status"), const_cast<char*>("--porcelain"), const_cast<char*>("--ignored"),
                    const_cast<char*>("-uall"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends the child's standard output to /dev/null, so that neither a terminal nor a pipe slows
    // it.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        pid_t pid = 0;
        // posix_spawn does not search PATH, hence the full path. On failure there is no child to
        // wait for, so the loop ends.
        if (posix_spawn(&pid, "/usr/bin/git", &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("git not found");
            break;
        }
        int status = 0;
        // Waiting brings the child's whole run into the measured time and leaves no zombie behind.
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("git failed");
    }
    posix_spawn_file_actions_destroy(&actions);
}

BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StatusListDirect)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GitPorcelain)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

// A file written in the moment between its classification and the watch of its folder: the
// watch is put in its place here, standing in for a writer that runs while the loader works.
#include "worker_test_support.hpp"

#include <gtest/gtest.h>

#include <zelvara/zv_worker/path_loader.hpp>

#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Run once, just before the watch of this folder is made.
std::string write_before_watch_of;
std::function<void()> writer;

}  // namespace

// Takes the place of the C library's function for the loader; every other watch goes through as it is.
extern "C" int inotify_add_watch(int fd, const char* path, std::uint32_t mask) noexcept
{
    using add_watch = int (*)(int, const char*, std::uint32_t);
    static const auto next = reinterpret_cast<add_watch>(dlsym(RTLD_NEXT, "inotify_add_watch"));
    if (writer && path && fs::path(path) == fs::path(write_before_watch_of)) {
        auto write = std::move(writer);
        writer = nullptr;
        write();
    }
    return next(fd, path, mask);
}

namespace {

int kind_of(zelv::PathLoader& loader, const std::string& name)
{
    zelv::NameFacts facts;
    loader.name_facts(name, name.c_str(), ~0, facts);
    return facts.kind;
}

// The loader's own index sees the change once rebuilt: of a file in the folder, whose watch is
// made after the files were classified (a loader with a watcher watches nothing at first), and
// of a file in a package folder, watched only once the listing found it.
TEST(PathLoaderWatchOrder, AFileWrittenJustBeforeItsFolderIsWatchedIsClassifiedAgain)
{
    struct change {
        const char* what;
        std::string file, watched_folder, name;
        bool late_watches;
    };
    const change changes[] = {
        {"a file of the folder", "f.m", ".", "f", true},
        {"a file of a package folder", "+pkg/g.m", "+pkg", "pkg.g", false},
    };
    for (const auto& [what, file, watched_folder, name, late_watches] : changes) {
        zvtest::temp_folder dir;
        const fs::path root = fs::canonical(dir.path());
        fs::create_directories((root / file).parent_path());
        zvtest::write_file(root / file, "x = 1;\n");
        // The folders' times before the listing's: no change of the listing to look at again.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        zelv::PathLoader loader{late_watches};
        loader.add_folder(root.string(), true, false);
        if (late_watches) {
            loader.rebuild_index();
            ASSERT_EQ(kind_of(loader, name), zelv::m_script) << what;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
        write_before_watch_of = fs::weakly_canonical(root / watched_folder).string();
        writer = [target = root / file] { zvtest::write_file(target, "function r = g(x)\n  r = x;\nend\n"); };
        loader.rebuild_index();
        EXPECT_FALSE(writer) << what << ": the folder was not watched in this rebuild";
        writer = nullptr;
        loader.rebuild_index();
        EXPECT_EQ(kind_of(loader, name), zelv::m_function) << what;
    }
}

}  // namespace

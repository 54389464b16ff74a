// Cost of "pl_rehash", sent on every command line, with 10,000 .m files on the search path.

#include <benchmark/benchmark.h>

#include <zelvara/zv_worker/path_loader.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int file_count = 10000;

// The constructor writes the files, puts the folder on the path and runs a first rehash, so the
// timed calls start from a path that has already been read once.
struct path_of_many_files {
    fs::path folder;

    path_of_many_files()
    {
        std::string tmpl = (fs::temp_directory_path() / "zvbench.XXXXXX").string();
        // mkdtemp replaces the X characters in place, hence the writable buffer, which holds the
        // real name afterwards.
        if (!mkdtemp(tmpl.data()))
            std::abort();
        folder = tmpl;
        for (int i = 0; i < file_count; ++i)
            std::ofstream(folder / ("f" + std::to_string(i) + ".m")) << "% Help of f.\nfunction y = f(x)\ny = x;\n";
        F2KQuery("pl_appendpath", const_cast<char*>(folder.c_str()));
        F2KQuery("pl_rehash", nullptr);
    }
    ~path_of_many_files()
    {
        // With an error code remove_all reports failure without throwing, which matters in a
        // destructor run at program exit.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

// Built on first use and shared by the benchmarks here, so edits one of them makes to the folder
// stay for the next.
path_of_many_files& fixture()
{
    static path_of_many_files instance;
    return instance;
}

void rehash_unchanged(benchmark::State& state)
{
    // Called before the loop to keep writing 10,000 files out of the timing.
    fixture();
    for (auto _ : state)
        F2KQuery("pl_rehash", nullptr);
}
BENCHMARK(rehash_unchanged)->Unit(benchmark::kMicrosecond);

void rehash_after_one_edit(benchmark::State& state)
{
    const fs::path file = fixture().folder / "f17.m";
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Odd rounds write a 7-byte script and even rounds a 13-byte function, so size and kind
        // change every time. The temporary stream closes at the end of the statement, before
        // timing resumes.
        std::ofstream(file) << (++round % 2 ? "x = 1;\n" : "function f17\n");
        state.ResumeTiming();
        F2KQuery("pl_rehash", nullptr);
    }
    std::pair<bool, std::string> found;
    if (!zelv::lookup_script("f17", found))
        state.SkipWithError("f17 not found");
}
BENCHMARK(rehash_after_one_edit)->Unit(benchmark::kMicrosecond);

void rehash_after_new_file(benchmark::State& state)
{
    const fs::path file = fixture().folder / "added.m";
    for (auto _ : state) {
        state.PauseTiming();
        // Adding and removing take turns, so every timed rehash finds the folder's file list
        // changed.
        if (fs::exists(file))
            fs::remove(file);
        else
            std::ofstream(file) << "function added\n";
        state.ResumeTiming();
        F2KQuery("pl_rehash", nullptr);
    }
}
BENCHMARK(rehash_after_new_file)->Unit(benchmark::kMillisecond);

}  // namespace

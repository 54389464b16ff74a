// which, exist and type with 1,000 folders on the search path, each beside the kernel key that
// answers it called directly: the builtins should add little to one registry query. For which
// and type the key is also timed with the same result made by plain code (the cell, the printed
// line, the file opened, read and printed). The folders are made under TMPDIR: the registry reads
// the changes of the folders above them on each query, so a busy /tmp adds its own traffic to the
// figures.

#include <benchmark/benchmark.h>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/compact_value.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/path_loader.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ZV_BENCH_FOLDERS changes the count, to see that the builtins' cost does not grow with it.
const int folder_count = std::getenv("ZV_BENCH_FOLDERS") ? std::atoi(std::getenv("ZV_BENCH_FOLDERS")) : 1000;

// ZV_BENCH_ITERATIONS fixes each row's iteration count, so that two instruction counts of
// different lengths can be subtracted.
void unit_and_length(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMicrosecond);
    if (const char* n = std::getenv("ZV_BENCH_ITERATIONS"))
        b->Iterations(std::atoll(n));
}

void* kernel(const std::string& key, void* arg)
{
    // Output goes nowhere; everything else to the real keys. Compared as views, so that a key
    // of another length costs no text comparison (every query of both sides passes here).
    const std::string_view k = key;
    if (k == "write_to_cout" || k == "write_to_cerr" || k == "write_io_flush")
        return nullptr;
    // No workspace here: no variable has the name. Unanswered, the key would format and print
    // its missing-handler message on every call and be timed with the builtins.
    if (k == "variable_detail")
        return nullptr;
    return ::F2KQuery(key, arg);
}

struct thousand_folders {
    fs::path root;

    thousand_folders()
    {
        std::string tmpl = (fs::temp_directory_path() / "zvpathbench.XXXXXX").string();
        if (!mkdtemp(tmpl.data()))
            std::abort();
        root = tmpl;
        for (int i = 0; i < folder_count; ++i) {
            const fs::path folder = root / ("p" + std::to_string(i));
            fs::create_directories(folder);
            std::ofstream(folder / ("f" + std::to_string(i) + ".m")) << "function y = f(x)\ny = x;\n";
            ::F2KQuery("pl_appendpath", const_cast<char*>(folder.c_str()));
        }
        // As in a session past its first moments: the registry watches the folders (it starts
        // watching a little after it starts, and a rehash then sets the watches).
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::F2KQuery("pl_rehash", nullptr);
        zelv::global::set_core_query_function(&kernel, nullptr);
    }
    ~thousand_folders()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

thousand_folders& fixture()
{
    static thousand_folders instance;
    return instance;
}

using inputs = std::vector<std::shared_ptr<const zelv::za_obj>>;
using outputs = std::vector<std::shared_ptr<zelv::za_obj>>;

// The name of the last folder's file: the worst case of a walk over the folders.
const std::string name = "f" + std::to_string(folder_count - 1);

// The keys' texts are made once, as the builtins make theirs.
const std::string which_key = "pl_which", lookup_key = "pl_lookup_m", facts_key = "pl_name_facts", dirs_key = "pl_name_dirs";

// As the interpreter calls a builtin: the output list is kept between calls; a requested output
// gets the caller's spare void slot, which the caller still holds (so the builtin makes its own
// result value), and an unrequested one the void slot that lets the callee give nothing. The
// result is released when the next call's slot takes its place.
void call(const char* builtin, inputs in, bool requested, benchmark::State& state)
{
    fixture();
    const auto fn = zelv::lookup_builtin_function(builtin);
    const std::shared_ptr<zelv::za_obj> spare = zelv::za_obj::make_void(requested ? 0 : 1);
    outputs out(1);
    for (auto _ : state) {
        out[0] = spare;
        fn(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
}

void key_pl_which(benchmark::State& state)
{
    fixture();
    if (const auto* t = static_cast<const std::string*>(zelv::global::F2KQuery_fwd(which_key, const_cast<char*>(name.c_str()))))
        state.SetLabel(*t);
    for (auto _ : state)
        benchmark::DoNotOptimize(zelv::global::F2KQuery_fwd(which_key, const_cast<char*>(name.c_str())));
}
BENCHMARK(key_pl_which)->Apply(unit_and_length);

// What which hands back, built from the key's text with plain code: the line without its
// newline as a char row in a 1x1 cell, a new result value released at the next call.
void key_pl_which_cell(benchmark::State& state)
{
    fixture();
    outputs out(1);
    for (auto _ : state) {
        const auto* t = static_cast<const std::string*>(zelv::global::F2KQuery_fwd(which_key, const_cast<char*>(name.c_str())));
        std::vector<std::shared_ptr<zelv::za_obj>> rows{zelv::make_char_row(std::string_view(*t).substr(0, t->size() - 1))};
        out[0] = std::make_shared<zelv::za_obj>(zelv::ZA_CELL, new zelv::cell_array(std::vector<long>{1, 1}, std::move(rows)));
        benchmark::DoNotOptimize(out[0]);
    }
}
BENCHMARK(key_pl_which_cell)->Apply(unit_and_length);

// What which prints, from the key's text with plain code.
void key_pl_which_printed(benchmark::State& state)
{
    fixture();
    for (auto _ : state) {
        outputs out{zelv::za_obj::make_void(1)};
        const auto* t = static_cast<const std::string*>(zelv::global::F2KQuery_fwd(which_key, const_cast<char*>(name.c_str())));
        zelv::write_to_cout_flush(*t);
        benchmark::DoNotOptimize(out[0]);
    }
}
BENCHMARK(key_pl_which_printed)->Apply(unit_and_length);

void builtin_which(benchmark::State& state)
{
    call("which", {std::make_shared<const zelv::za_obj>(name.c_str(), zelv::ZA_CHAR)}, true, state);
}
BENCHMARK(builtin_which)->Apply(unit_and_length);

void builtin_which_printed(benchmark::State& state)
{
    call("which", {std::make_shared<const zelv::za_obj>(name.c_str(), zelv::ZA_CHAR)}, false, state);
}
BENCHMARK(builtin_which_printed)->Apply(unit_and_length);

void key_pl_lookup_m(benchmark::State& state)
{
    fixture();
    struct name_and_mask {
        const char* name;
        const int* mask;
    };
    const int mask = 1 | 2 | 32 | 4 | 16;
    name_and_mask record{name.c_str(), &mask};
    for (auto _ : state)
        benchmark::DoNotOptimize(zelv::global::F2KQuery_fwd(lookup_key, &record));
}
BENCHMARK(key_pl_lookup_m)->Apply(unit_and_length);

// The one query exist makes of the registry for a name: the current folder, the folder tail and
// the lookup together.
struct facts_record {
    const char* name;
    const char* lookup_name;
    const int* mask;
    zelv::NameFacts* facts;
};
constexpr int any_kind = 1 | 2 | 32 | 4 | 16;

void key_pl_name_facts(benchmark::State& state)
{
    fixture();
    std::vector<std::string> holding;
    zelv::NameFacts facts;
    facts.holding = &holding;
    facts_record record{name.c_str(), name.c_str(), &any_kind, &facts};
    for (auto _ : state)
        benchmark::DoNotOptimize(zelv::global::F2KQuery_fwd(facts_key, &record));
    state.SetLabel(facts.current_known ? "current folder followed" : "current folder not followed");
}
BENCHMARK(key_pl_name_facts)->Apply(unit_and_length);

// The key and the result a caller of exist gets, with plain code: a new 1x1 double holding the
// code, released at the next call (what the builtin rows pay for their result too).
void name_facts_result(const std::string& asked, benchmark::State& state)
{
    fixture();
    std::vector<std::string> holding;
    zelv::NameFacts facts;
    facts.holding = &holding;
    facts_record record{asked.c_str(), asked.c_str(), &any_kind, &facts};
    outputs out(1);
    for (auto _ : state) {
        holding.clear();
        zelv::global::F2KQuery_fwd(facts_key, &record);
        out[0] = std::make_shared<zelv::za_obj>(facts.kind ? 2.0 : 0.0);
        benchmark::DoNotOptimize(out[0]);
    }
}

void key_pl_name_facts_result(benchmark::State& state) { name_facts_result(name, state); }
BENCHMARK(key_pl_name_facts_result)->Apply(unit_and_length);

void key_pl_name_facts_missing_result(benchmark::State& state) { name_facts_result("nosuch", state); }
BENCHMARK(key_pl_name_facts_missing_result)->Apply(unit_and_length);

void builtin_exist(benchmark::State& state)
{
    call("exist", {std::make_shared<const zelv::za_obj>(name.c_str(), zelv::ZA_CHAR)}, true, state);
}
BENCHMARK(builtin_exist)->Apply(unit_and_length);

// With the slot of the call's last result handed back, held by nothing else (as the interpreter
// does for a call of one output to an extension module): the code only goes into its element.
void builtin_exist_kept_slot(benchmark::State& state)
{
    fixture();
    const auto fn = zelv::lookup_builtin_function("exist");
    inputs in{std::make_shared<const zelv::za_obj>(name.c_str(), zelv::ZA_CHAR)};
    outputs out{std::make_shared<zelv::za_obj>()};
    for (auto _ : state) {
        fn(in, out);
        benchmark::DoNotOptimize(out[0]);
    }
}
BENCHMARK(builtin_exist_kept_slot)->Apply(unit_and_length);

// A name that is nothing: each folder could hold it as a plain file.
void builtin_exist_missing(benchmark::State& state)
{
    call("exist", {std::make_shared<const zelv::za_obj>("nosuch", zelv::ZA_CHAR)}, true, state);
}
BENCHMARK(builtin_exist_missing)->Apply(unit_and_length);

// What the key "pl_name_dirs" fills in for a name.
struct holding_record {
    const char* name;
    std::vector<std::string>* exact;
    std::vector<std::string>* with_m;
    bool* here;
};

// The key type asks: the folders holding the name and the name + ".m".
void key_pl_folders_holding(benchmark::State& state)
{
    fixture();
    std::vector<std::string> exact, with_m;
    bool here[2] = {true, true};
    holding_record record{name.c_str(), &exact, &with_m, here};
    for (auto _ : state)
        benchmark::DoNotOptimize(zelv::global::F2KQuery_fwd(dirs_key, &record));
    state.SetLabel(with_m.empty() ? "not followed" : with_m.front());
}
BENCHMARK(key_pl_folders_holding)->Apply(unit_and_length);

// What type does for the name, with plain code: the key, then the found folder's file opened,
// read and printed after an empty line.
void key_pl_folders_holding_printed(benchmark::State& state)
{
    fixture();
    for (auto _ : state) {
        outputs out{zelv::za_obj::make_void(1)};
        std::vector<std::string> exact, with_m;
        bool here[2] = {true, true};
        holding_record record{name.c_str(), &exact, &with_m, here};
        zelv::global::F2KQuery_fwd(dirs_key, &record);
        const std::string path = with_m.front() + "/" + name + ".m";
        const int fd = ::open(path.c_str(), O_RDONLY);
        std::string text = "\n";
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        ::close(fd);
        zelv::write_to_cout_flush(text);
        benchmark::DoNotOptimize(out[0]);
    }
}
BENCHMARK(key_pl_folders_holding_printed)->Apply(unit_and_length);

void builtin_type(benchmark::State& state)
{
    call("type", {std::make_shared<const zelv::za_obj>(name.c_str(), zelv::ZA_CHAR)}, false, state);
}
BENCHMARK(builtin_type)->Apply(unit_and_length);

}  // namespace

#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <libintl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const missing_in_fixture[] = {"libzv_builtin_math.so", "libzv_builtin_array.so", "libzv_builtin_fs.so",
                                         "libzv_builtin_dtt.so",  "libzv_builtin_sf.so",    "libzv_builtin_gt.so"};

// A folder holding a copy of the aggregator and, of the builtin libraries, only the base and
// language-construct ones: every other library of the list is missing there.
class fixture_folder {
public:
    fixture_folder()
    {
        path_ = fs::temp_directory_path() / ("zv_aggregator_" + std::to_string(getpid()));
        fs::create_directories(path_);
        fs::copy_file(ZV_AGGREGATOR_LIBRARY, path_ / "libzv_builtin.so", fs::copy_options::overwrite_existing);
        for (const char* name : {"libzv_builtin_base.so", "libzv_builtin_misc.so"})
            fs::create_symlink(fs::path(ZV_LIBRARY_DIR) / name, path_ / name);
    }
    ~fixture_folder() { fs::remove_all(path_); }
    std::string aggregator() const { return (path_ / "libzv_builtin.so").string(); }

private:
    fs::path path_;
};

struct child_result {
    std::string stderr_text;
    int status = -1;
};

// Runs body in a child process whose standard error is captured; the exit status is body's.
template <class Body>
child_result in_child(Body body)
{
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipe_fds[0]);
        dup2(pipe_fds[1], STDERR_FILENO);
        _exit(body());
    }
    close(pipe_fds[1]);
    child_result r;
    char buffer[4096];
    for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
        r.stderr_text.append(buffer, static_cast<std::size_t>(n));
    close(pipe_fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 100 + status;
    return r;
}

// Names in the order in which their open-failure warnings appear.
std::vector<std::string> warned_libraries(const std::string& text)
{
    std::vector<std::string> names;
    const std::string head = "警告：无法打开 ";
    for (std::size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) {
        const std::size_t start = at + head.size();
        names.push_back(text.substr(start, text.find(" - ", start) - start));
    }
    return names;
}

int load_aggregator(const std::string& path, std::optional<std::string> frontend)
{
    if (frontend)
        setenv("ZELV_FRONTEND", frontend->c_str(), 1);
    else
        unsetenv("ZELV_FRONTEND");
    // As the interpreter does it: through the runtime services' loader.
    zelv::load_shared_library(path);
    if (!zelv::lookup_internal_function("if_expr") || !zelv::lookup_internal_function("foreach_init"))
        return 2;
    zelv::BuiltinFunction fn = nullptr;
    if (!zelv::lookup_shared_function("magic_end", fn))
        return 3;
    return 0;
}

}  // namespace

TEST(Aggregator, OpensThePresentLibrariesAndWarnsOfTheMissingOnesInOrder)
{
    const fixture_folder folder;
    struct Case {
        std::optional<std::string> frontend;
        bool graphical;
    };
    const Case cases[] = {
        {std::nullopt, true},
        {std::string(""), true},
        {std::string("libzv_io_console.so"), false},
        {std::string("libzv_io_noninteractive.so"), false},
        {std::string("libzv_io_Console.so"), true},
    };
    for (const auto& c : cases) {
        const std::string label = c.frontend ? "'" + *c.frontend + "'" : "unset";
        const child_result r = in_child([&] { return load_aggregator(folder.aggregator(), c.frontend); });
        EXPECT_EQ(r.status, 0) << label << "\n" << r.stderr_text;
        std::vector<std::string> expected(std::begin(missing_in_fixture), std::end(missing_in_fixture));
        if (c.graphical) {
            expected.emplace_back("libzv_builtin_graph.so");
            expected.emplace_back("libzv_builtin_simulation.so");
        }
        EXPECT_EQ(warned_libraries(r.stderr_text), expected) << label << "\n" << r.stderr_text;
    }
}

TEST(Aggregator, WarningCarriesTheLoaderText)
{
    const fixture_folder folder;
    const child_result r = in_child([&] { return load_aggregator(folder.aggregator(), std::string("console")); });
    EXPECT_NE(r.stderr_text.find("警告：无法打开 libzv_builtin_fs.so - libzv_builtin_fs.so: cannot open shared object file"),
              std::string::npos)
        << r.stderr_text;
}

TEST(Aggregator, CataloguesAreBoundUnderTheProgramsRoot)
{
    const fixture_folder folder;
    const std::string program = fs::canonical("/proc/self/exe").string();
    const std::string root = fs::path(program).parent_path().parent_path().string();
    const child_result r = in_child([&] {
        if (!dlopen(folder.aggregator().c_str(), RTLD_NOW))
            return 2;
        for (const char* domain : {"zelv_builtin", "zelv_scripts"}) {
            const char* bound = bindtextdomain(domain, nullptr);
            if (!bound || root + "/locale" != bound)
                return 3;
        }
        return 0;
    });
    EXPECT_EQ(r.status, 0) << r.stderr_text;
}

TEST(Aggregator, TheBuildTreeAggregatorRegistersTheLanguageConstructs)
{
    const child_result r = in_child([] { return load_aggregator(ZV_AGGREGATOR_LIBRARY, std::string("console")); });
    EXPECT_EQ(r.status, 0) << r.stderr_text;
    for (const std::string& name : warned_libraries(r.stderr_text)) {
        EXPECT_NE(name, "libzv_builtin_base.so");
        EXPECT_NE(name, "libzv_builtin_misc.so");
    }
}

TEST(LanguageConstructLibrary, UnloadingWithdrawsEveryName)
{
    const child_result r = in_child([] {
        const std::string misc = std::string(ZV_LIBRARY_DIR) + "/libzv_builtin_misc.so";
        void* handle = dlopen(misc.c_str(), RTLD_NOW);
        if (!handle)
            return 2;
        const char* const shared[] = {"feature", "builtin::feature", "feval_overload", "builtin::feval_overload",
                                      "magic_end", "builtin::magic_end"};
        const char* const internal[] = {"dotAssign", "dotReference", "foreach_init", "foreach_iterate",
                                        "if_expr", "switch_case_match"};
        zelv::BuiltinFunction fn = nullptr;
        for (const char* name : shared)
            if (!zelv::lookup_shared_function(name, fn))
                return 3;
        for (const char* name : internal)
            if (!zelv::lookup_internal_function(name))
                return 4;
        if (!zelv::lookup_help("feature"))
            return 5;
        dlclose(handle);
        for (const char* name : shared)
            if (zelv::lookup_shared_function(name, fn))
                return 6;
        for (const char* name : internal)
            if (zelv::lookup_internal_function(name))
                return 7;
        return zelv::lookup_help("feature") ? 8 : 0;
    });
    EXPECT_EQ(r.status, 0) << r.stderr_text;
}

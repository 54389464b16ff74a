#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <libintl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A folder holding a copy of the aggregator and, under each of the given names, a copy of the
// stand-in library, which reports on standard error when it is opened and closed.
class fixture_folder {
public:
    explicit fixture_folder(const std::vector<std::string>& stand_ins = {})
    {
        path_ = fs::temp_directory_path() / ("zv_aggregator_" + std::to_string(getpid()) + "_" + std::to_string(++count_));
        fs::create_directories(path_);
        fs::copy_file(ZV_AGGREGATOR_LIBRARY, path_ / "libzv_builtin.so", fs::copy_options::overwrite_existing);
        for (const std::string& name : stand_ins)
            fs::copy_file(ZV_STAND_IN_LIBRARY, path_ / name, fs::copy_options::overwrite_existing);
    }
    ~fixture_folder() { fs::remove_all(path_); }
    std::string aggregator() const { return (path_ / "libzv_builtin.so").string(); }

private:
    static inline int count_ = 0;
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

// The library names of the lines that begin with head, in their order.
std::vector<std::string> named_in_lines(const std::string& text, const std::string& head)
{
    std::vector<std::string> names;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        if (text.compare(at, head.size(), head) == 0)
            names.push_back(text.substr(at + head.size(), end - at - head.size()));
        at = end + 1;
    }
    return names;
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

// The builtin libraries this build makes, from the build's own list.
std::set<std::string> built_builtin_libraries()
{
    std::set<std::string> names;
    std::string list = ZV_BUILT_BUILTIN_LIBRARIES;
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t end = std::min(list.find(',', at), list.size());
        if (end > at)
            names.insert(list.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

// Loads the aggregator and ends the process the ordinary way, so that it closes its libraries.
int load_and_exit(const std::string& aggregator, const std::optional<std::string>& frontend)
{
    if (frontend)
        setenv("ZELV_FRONTEND", frontend->c_str(), 1);
    else
        unsetenv("ZELV_FRONTEND");
    zelv::load_shared_library(aggregator);
    std::exit(0);
}

TEST(Aggregator, OpensThePresentLibrariesAndWarnsOfTheMissingOnesInOrder)
{
    const std::vector<std::string> graphical = {"libzv_builtin_graph.so", "libzv_builtin_simulation.so"};
    // The libraries of the build that every front-end opens: the graphical ones are asked for
    // apart, by name, whether this build makes them or not.
    std::set<std::string> built = built_builtin_libraries();
    ASSERT_TRUE(built.count("libzv_builtin_base.so")) << ZV_BUILT_BUILTIN_LIBRARIES;
    for (const std::string& name : graphical) built.erase(name);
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
        // Without any builtin library beside it, the aggregator warns of each one it opens.
        const fixture_folder empty;
        child_result r = in_child([&] { return load_and_exit(empty.aggregator(), c.frontend); });
        ASSERT_EQ(r.status, 0) << label << "\n" << r.stderr_text;
        const std::vector<std::string> asked = warned_libraries(r.stderr_text);
        ASSERT_FALSE(asked.empty()) << label << "\n" << r.stderr_text;
        // Each once, the base library first, every library of the build, and the graphical
        // ones, last, only for a graphical front-end.
        const std::set<std::string> distinct(asked.begin(), asked.end());
        EXPECT_EQ(distinct.size(), asked.size()) << label << "\n" << r.stderr_text;
        EXPECT_EQ(asked.front(), "libzv_builtin_base.so") << label;
        std::vector<std::string> others = asked;
        if (c.graphical) {
            ASSERT_GE(asked.size(), 2u) << label;
            EXPECT_EQ(std::vector<std::string>(asked.end() - 2, asked.end()), graphical) << label;
            others.resize(asked.size() - 2);
        }
        EXPECT_EQ(std::set<std::string>(others.begin(), others.end()), built) << label << "\n" << r.stderr_text;

        // With every library present: opened in that order, no warning, closed in the same order
        // at exit, the base library first.
        const fixture_folder full(asked);
        r = in_child([&] { return load_and_exit(full.aggregator(), c.frontend); });
        EXPECT_EQ(r.status, 0) << label << "\n" << r.stderr_text;
        EXPECT_EQ(named_in_lines(r.stderr_text, "opened "), asked) << label << "\n" << r.stderr_text;
        EXPECT_EQ(named_in_lines(r.stderr_text, "closed "), asked) << label << "\n" << r.stderr_text;
        EXPECT_TRUE(warned_libraries(r.stderr_text).empty()) << label << "\n" << r.stderr_text;

        // One library missing: one warning for it, the others still opened in order.
        for (const std::size_t gone : {std::size_t(0), std::size_t(1), asked.size() - 1}) {
            std::vector<std::string> present = asked;
            present.erase(present.begin() + static_cast<long>(gone));
            const fixture_folder partial(present);
            r = in_child([&] { return load_and_exit(partial.aggregator(), c.frontend); });
            EXPECT_EQ(r.status, 0) << label << "\n" << r.stderr_text;
            EXPECT_EQ(warned_libraries(r.stderr_text), std::vector<std::string>{asked[gone]}) << label << "\n" << r.stderr_text;
            EXPECT_EQ(named_in_lines(r.stderr_text, "opened "), present) << label << "\n" << r.stderr_text;
        }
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

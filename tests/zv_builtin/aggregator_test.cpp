#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <libintl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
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

// The names of a comma-separated list.
std::set<std::string> listed_libraries(const std::string& list)
{
    std::set<std::string> names;
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t end = std::min(list.find(',', at), list.size());
        if (end > at)
            names.insert(list.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

// The builtin libraries this build makes, from the build's own list.
std::set<std::string> built_builtin_libraries() { return listed_libraries(ZV_BUILT_BUILTIN_LIBRARIES); }

// Those opened on first use rather than at start.
std::set<std::string> deferred_builtin_libraries() { return listed_libraries(ZV_DEFERRED_BUILTIN_LIBRARIES); }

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
    for (const std::string& name : deferred_builtin_libraries()) built.erase(name);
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
            if (gone >= asked.size())
                continue;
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
    EXPECT_NE(r.stderr_text.find("警告：无法打开 libzv_builtin_base.so - libzv_builtin_base.so: cannot open shared object file"),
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

namespace {

// Calls the builtin registered under name with one text input; the error's text when it raises
// one, else "ok" followed by the number of outputs.
std::string call_with_text(const char* name)
{
    zelv::BuiltinFunction fn = nullptr;
    if (!zelv::lookup_shared_function(name, fn) || !fn)
        return "unregistered";
    std::vector<std::shared_ptr<const zelv::za_obj>> in{std::make_shared<const zelv::za_obj>("abc", zelv::ZA_CHAR)};
    std::vector<std::shared_ptr<zelv::za_obj>> out(1);
    try {
        fn(in, out);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "ok " + std::to_string(out.size());
}

bool loaded_from(const std::string& folder, const std::string& file)
{
    const std::string path = folder + "/" + file;
    void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

}  // namespace

TEST(Aggregator, NamesOfTheDeferredLibrariesAreRegisteredAndTheirLibrariesOpenOnTheFirstCall)
{
    ASSERT_TRUE(deferred_builtin_libraries().count("libzv_builtin_array.so")) << ZV_DEFERRED_BUILTIN_LIBRARIES;
    const child_result r = in_child([] {
        if (load_aggregator(ZV_AGGREGATOR_LIBRARY, std::string("console")) != 0)
            return 2;
        for (const std::string& file : deferred_builtin_libraries())
            if (loaded_from(ZV_LIBRARY_DIR, file)) {
                std::fprintf(stderr, "%s loaded at start\n", file.c_str());
                return 3;
            }
        // Shared names (plain and qualified), an overload, internals and helps, before any call.
        zelv::BuiltinFunction stub = nullptr, qualified = nullptr;
        if (!zelv::lookup_shared_function("numel", stub) || !zelv::lookup_shared_function("builtin::numel", qualified))
            return 4;
        if (!zelv::lookup_overload_function("plot", "graphtheory") || !zelv::lookup_internal_function("setfield_inplace"))
            return 5;
        if (!zelv::lookup_help("strsplit") || !zelv::lookup_help("graphtheory::plot"))
            return 6;
        // The stub's first call opens the library, whose own entry then stands under the name;
        // the stub, held by callers that looked it up before, goes on into it.
        const std::string first = call_with_text("numel");
        if (first != "ok 1") {
            std::fprintf(stderr, "numel: %s\n", first.c_str());
            return 7;
        }
        if (!loaded_from(ZV_LIBRARY_DIR, "libzv_builtin_array.so") || loaded_from(ZV_LIBRARY_DIR, "libzv_builtin_gt.so"))
            return 8;
        zelv::BuiltinFunction own = nullptr;
        Dl_info where{};
        if (!zelv::lookup_shared_function("numel", own) || own == stub || !dladdr(reinterpret_cast<void*>(own), &where) ||
            !where.dli_fname || !std::strstr(where.dli_fname, "libzv_builtin_array.so"))
            return 9;
        std::vector<std::shared_ptr<const zelv::za_obj>> in{std::make_shared<const zelv::za_obj>("abcd", zelv::ZA_CHAR)};
        std::vector<std::shared_ptr<zelv::za_obj>> out(1);
        stub(in, out);
        return out.size() == 1 && out[0] && out[0]->as_double() == 4 ? 0 : 10;
    });
    EXPECT_EQ(r.status, 0) << r.stderr_text;
}

TEST(Aggregator, ADeferredLibraryThatCannotBeOpenedIsAnErrorOfItsBuiltins)
{
    const fixture_folder folder;
    const std::string aggregator = folder.aggregator();
    const std::string expected = "无法加载 " + fs::path(aggregator).parent_path().string() + "/libzv_builtin_array.so - ";
    const child_result r = in_child([&] {
        if (load_aggregator(aggregator, std::string("console")) != 0)
            return 2;
        // Every call raises it, the second as the first.
        for (int k = 0; k < 2; ++k) {
            const std::string text = call_with_text("numel");
            if (text.compare(0, expected.size(), expected) != 0) {
                std::fprintf(stderr, "%s\n", text.c_str());
                return 3;
            }
        }
        return 0;
    });
    EXPECT_EQ(r.status, 0) << r.stderr_text;
}

// Calls into the interpreter through a stand-in kernel, output to the command window, and the
// installation root of a program reached through a symbolic link.
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "zvx_support.hpp"

using namespace zvx_test;
using zelv::za_obj;

namespace {

using inputs_t = std::vector<std::shared_ptr<const za_obj>>;
using outputs_t = std::vector<std::shared_ptr<za_obj>>;

struct stand_in_kernel {
    std::vector<std::string> keys;
    std::string printed;
    za_obj base_x = za_obj(42.0);
} kernel;

// feval of "sin" and "evalin"; any other name is an error of the call.
void fake_feval(inputs_t& in, outputs_t& out)
{
    const std::string name = in[0]->as_string();
    if (name == "sin") {
        out[0] = std::make_shared<za_obj>(std::sin(in[1]->as_double()));
    } else if (name == "evalin" && in[1]->as_string() == "base" && in[2]->as_string() == "x") {
        out[0] = std::make_shared<za_obj>(kernel.base_x);
    } else {
        throw std::runtime_error("未定义函数或变量 '" + name + "'。");
    }
}

void fake_eval(inputs_t& in, outputs_t& out)
{
    if (in[0]->as_string() == "1 + 1") {
        out[0] = std::make_shared<za_obj>(2.0);
        return;
    }
    throw std::runtime_error("错误");
}

void* query(const std::string& key, void* arg)
{
    static zelv::builtin_function feval_entry = &fake_feval;
    static zelv::builtin_function eval_entry = &fake_eval;
    kernel.keys.push_back(key);
    if (key == "feval_ptr") return &feval_entry;
    if (key == "eval_ptr") return &eval_entry;
    if (key == "write_to_cout") kernel.printed += *static_cast<const std::string*>(arg);
    if (key == "flush_cout") kernel.printed += "<flush>";
    return nullptr;
}

}  // namespace

TEST(ZvxInterpreter, CallsWithoutAndWithAKernel)
{
    owned zero(zxCreateDoubleScalar(0));
    const zxArray* in[] = {zero.get()};
    zxArray* out[2] = {nullptr, nullptr};
    // No kernel yet: every call reports failure and stores nothing.
    EXPECT_EQ(zxCallZelvara(1, out, 1, in, "sin"), 1);
    EXPECT_EQ(zxCallZelvaraF(1, out, 1, in, zero.get()), 1);
    EXPECT_EQ(zxEvalString("1 + 1"), 1);
    zxArray* result = nullptr;
    EXPECT_EQ(zxEvalIn("base", "x", &result), 1);
    EXPECT_EQ(out[0], nullptr);
    EXPECT_EQ(result, nullptr);

    zelv::global::set_core_query_function(&query, nullptr);
    EXPECT_EQ(zxCallZelvara(1, out, 1, in, "sin"), 0);
    ASSERT_NE(out[0], nullptr);
    EXPECT_TRUE(zxIsRealDouble(out[0]));
    EXPECT_EQ(zxGetScalar(out[0]), 0);
    zxDestroyArray(out[0]);

    zxArray* untouched = reinterpret_cast<zxArray*>(&kernel);
    out[0] = untouched;
    EXPECT_EQ(zxCallZelvara(1, out, 1, in, "no_such_function"), 1);
    EXPECT_EQ(out[0], untouched);

    // nlhs 0 still stores a returned value; no slots, nothing stored.
    out[0] = nullptr;
    EXPECT_EQ(zxCallZelvara(0, out, 1, in, "sin"), 0);
    ASSERT_NE(out[0], nullptr);
    zxDestroyArray(out[0]);
    EXPECT_EQ(zxCallZelvara(0, nullptr, 1, in, "sin"), 0);

    owned name(zxCreateString("sin"));
    out[0] = nullptr;
    EXPECT_EQ(zxCallZelvaraF(1, out, 1, in, name.get()), 0);
    ASSERT_NE(out[0], nullptr);
    zxDestroyArray(out[0]);

    kernel.printed.clear();
    EXPECT_EQ(zxEvalString("error('x')"), 1);
    EXPECT_EQ(kernel.printed, "");
    EXPECT_EQ(zxEvalString("1 + 1"), 0);

    EXPECT_EQ(zxEvalIn("global", "x", &result), 1);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(zxEvalIn("base", "x", &result), 0);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(zxGetScalar(result), 42);
    zxDestroyArray(result);
    EXPECT_EQ(kernel.base_x.as_double(), 42);

    // The input handed to the interpreter is never changed.
    EXPECT_EQ(zxGetScalar(zero.get()), 0);
    zelv::global::set_core_query_function(nullptr, nullptr);
}

TEST(ZvxInterpreter, OutputGoesToTheCommandWindowAtOnce)
{
    zelv::global::set_core_query_function(&query, nullptr);
    kernel.printed.clear();
    EXPECT_EQ(zxPrintf("%s=%03d\n", "abc", 7), 8);
    EXPECT_EQ(kernel.printed, "abc=007\n<flush>");
    zelv::global::set_core_query_function(nullptr, nullptr);

    owned v(zxCreateDoubleScalar(5));
    const std::int64_t n = zxArrayToCStr(v.get(), 80, 0, nullptr, 0);
    ASSERT_GT(n, 0);
    std::string full(static_cast<std::size_t>(n) + 1, '#');
    EXPECT_EQ(zxArrayToCStr(nullptr, 80, 1, full.data(), n + 1), n);
    EXPECT_EQ(full[static_cast<std::size_t>(n)], '\0');
    EXPECT_NE(full.find('5'), std::string::npos);
    std::string cut(static_cast<std::size_t>(n) + 1, '#');
    EXPECT_EQ(zxArrayToCStr(nullptr, 80, 1, cut.data(), n), n);
    EXPECT_EQ(cut[static_cast<std::size_t>(n)], '#');
    EXPECT_EQ(cut.substr(0, static_cast<std::size_t>(n)), full.substr(0, static_cast<std::size_t>(n)));

    // The process's standard output gets the same display text, not the command window.
    testing::internal::CaptureStdout();
    zxArrayToStdout(v.get(), 80);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), full.substr(0, static_cast<std::size_t>(n)));
}

TEST(ZvxInterpreter, RootIsTheFolderAboveTheProgramsOwn)
{
    namespace fs = std::filesystem;
    const fs::path scratch = fs::temp_directory_path() / ("zvx_root_" + std::to_string(::getpid()));
    fs::create_directories(scratch / "R" / "bin");
    fs::copy_file(ZVX_ROOT_PROBE, scratch / "R" / "bin" / "probe");
    fs::create_symlink(scratch / "R" / "bin" / "probe", scratch / "link");
    const std::string command =
        "LD_LIBRARY_PATH='" + std::string(ZVX_LIBRARY_DIR) + "' '" + (scratch / "link").string() + "'";
    FILE* p = ::popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char line[4096] = {};
    const bool got = std::fgets(line, sizeof line, p) != nullptr;
    const int status = ::pclose(p);
    const std::string expected = fs::canonical(scratch / "R").string() + "\n";
    fs::remove_all(scratch);
    ASSERT_TRUE(got);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(line, expected);
    // Computed once: the same text ever after.
    EXPECT_EQ(zxGetZelvaraRoot(), zxGetZelvaraRoot());
}

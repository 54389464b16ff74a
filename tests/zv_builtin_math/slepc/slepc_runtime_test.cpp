// The SLEPc runtime under zelv_eig and zelv_svd: the caller's signal handlers survive its start,
// it starts once per process, and a failing solver call raises the library's message with no
// output written.
#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <dlfcn.h>

#include <gtest/gtest.h>
#include <slepcsys.h>

#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../../support/builtin_calls.hpp"

namespace {

int starts = 0;

}  // namespace

// Seen by the library ahead of SLEPc's own definition; counts and forwards.
extern "C" PetscErrorCode SlepcInitialize(int* argc, char*** args, const char file[], const char help[])
{
    ++starts;
    using start_fn = PetscErrorCode (*)(int*, char***, const char*, const char*);
    static const auto next = reinterpret_cast<start_fn>(dlsym(RTLD_NEXT, "SlepcInitialize"));
    return next(argc, args, file, help);
}

namespace {

using zelv::za_obj;
using value = std::shared_ptr<const za_obj>;

// The n x n tridiagonal [-1 2 -1] matrix.
value tridiagonal(long n)
{
    std::vector<zelv::triplet<double>> t;
    for (long i = 0; i < n; ++i) {
        t.push_back({2.0, i, i});
        if (i + 1 < n) t.push_back({-1.0, i + 1, i}), t.push_back({-1.0, i, i + 1});
    }
    return std::make_shared<const za_obj>(zelv::ZA_SPARSE_DOUBLE, new zelv::sparse_matrix<double>(t, n, n));
}

value scalar(double v) { return std::make_shared<const za_obj>(za_obj(v)); }

// Runs the builtin with `outputs` fresh slots; the message it raised, or "".
std::string run(const char* name, std::vector<value> in, std::vector<std::shared_ptr<za_obj>>& out)
{
    try {
        zelv::lookup_builtin_function(name)(in, out);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

void on_signal(int) {}
void on_signal_info(int, siginfo_t*, void*) {}

TEST(SlepcRuntime, SignalDispositionsSurviveTheFirstSolve)
{
    enum kind { plain, with_info, ignored, left_default };
    struct case_t {
        int signal;
        kind how;
    };
    // Handlers the interpreter sets, and dispositions left at their default, which the libraries
    // would otherwise take for their own.
    const case_t cases[] = {{SIGINT, plain},      {SIGSEGV, with_info},    {SIGPIPE, ignored},
                            {SIGFPE, with_info},  {SIGHUP, plain},         {SIGQUIT, plain},
                            {SIGCHLD, plain},     {SIGBUS, left_default},  {SIGILL, left_default},
                            {SIGABRT, left_default}, {SIGTERM, left_default}};
    struct sigaction before[std::size(cases)] = {};
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        struct sigaction sa {};
        if (cases[c].how == with_info) {
            sa.sa_sigaction = on_signal_info;
            sa.sa_flags = SA_SIGINFO;
        } else {
            sa.sa_handler = cases[c].how == ignored ? SIG_IGN : cases[c].how == left_default ? SIG_DFL : on_signal;
        }
        if (cases[c].how != left_default) sigaddset(&sa.sa_mask, SIGTERM);
        ASSERT_EQ(sigaction(cases[c].signal, &sa, nullptr), 0);
        sigaction(cases[c].signal, nullptr, &before[c]);
    }
    ASSERT_EQ(starts, 0) << "the runtime must start in this test";
    ASSERT_EQ(builtin_calls::failure("zelv_eig", {tridiagonal(10), scalar(2)}), "");
    ASSERT_EQ(starts, 1);
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        struct sigaction after {};
        sigaction(cases[c].signal, nullptr, &after);
        SCOPED_TRACE(strsignal(cases[c].signal));
        EXPECT_EQ(reinterpret_cast<void*>(after.sa_handler), reinterpret_cast<void*>(before[c].sa_handler));
        EXPECT_EQ(after.sa_flags & (SA_SIGINFO | SA_RESTART | SA_ONSTACK), before[c].sa_flags & (SA_SIGINFO | SA_RESTART | SA_ONSTACK));
        EXPECT_EQ(sigismember(&after.sa_mask, SIGTERM), sigismember(&before[c].sa_mask, SIGTERM));
    }
}

TEST(SlepcRuntime, StartsOncePerProcess)
{
    ASSERT_EQ(starts, 0) << "the runtime must start in this test";
    EXPECT_EQ(builtin_calls::failure("zelv_svd", {tridiagonal(8), scalar(1)}), "");
    EXPECT_EQ(builtin_calls::failure("zelv_eig", {tridiagonal(8), scalar(2)}), "");
    EXPECT_EQ(builtin_calls::failure("zelv_eig", {tridiagonal(9), scalar(1)}, 2), "");
    EXPECT_EQ(starts, 1);
}

// An option naming a solver type that does not exist makes the set-up call fail.
TEST(SlepcRuntime, SolverFailureRaisesAndWritesNoOutput)
{
    ASSERT_EQ(builtin_calls::failure("zelv_eig", {tridiagonal(6), scalar(1)}), "");
    struct case_t {
        const char* builtin;
        const char* option;
        std::size_t outputs;
    };
    const case_t cases[] = {{"zelv_eig", "-eps_type", 2}, {"zelv_svd", "-svd_type", 3}};
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.builtin);
        ASSERT_EQ(PetscOptionsSetValue(nullptr, c.option, "no_such_solver"), 0);
        std::vector<std::shared_ptr<za_obj>> out;
        for (std::size_t k = 0; k < c.outputs; ++k) out.push_back(std::make_shared<za_obj>());
        const std::vector<std::shared_ptr<za_obj>> fresh = out;
        const std::string message = run(c.builtin, {tridiagonal(6), scalar(2)}, out);
        ASSERT_EQ(PetscOptionsClearValue(nullptr, c.option), 0);
        EXPECT_NE(message.find("no_such_solver"), std::string::npos) << message;
        for (std::size_t k = 0; k < c.outputs; ++k) EXPECT_EQ(out[k], fresh[k]) << "output " << k << " was written";
        // With the option gone the same call succeeds again.
        EXPECT_EQ(run(c.builtin, {tridiagonal(6), scalar(2)}, out), "");
    }
}

}  // namespace
